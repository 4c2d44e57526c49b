#pragma once
#include "Construction/IArchitectServices.h"

namespace Build {

// What the level's architect asks of the game: the start-up's materials
// switch, the scene's depths, the building manager's floors, the current
// project's sector types, the level's task master and the input modes it
// asks the engine for.
class GameArchitectServices : public IArchitectServices {
public:
    explicit GameArchitectServices(TaskMaster* taskMaster) : m_taskMaster(taskMaster) {}

    TaskMaster* GetTaskMaster() const override { return m_taskMaster; }
    bool AreMaterialsEnabled() const override;
    int16_t GetHardRockDepth() const override;
    int16_t GetGroundWaterDepth() const override;
    int16_t GetGroundFloor() const override;
    int16_t GetLowestFloor() const override;
    int16_t GetPlannedTopFloor() const override;
    ISectorInfo& GetSectorInfo(const std::string& name) override;
    ISectorInfo& AddSectorTypeCopy(ISectorInfo& type, const std::string& newName) override;
    void RemoveSectorInfo(ISectorInfo& type) override;
    void RemoveSectorTypeFromFloors(ISectorInfo& type) override;
    void EnterSectorMode(void* sectorType) override;
    void OnMoveCrane(Tarnwick::BaseActor* actor, const Tarnwick::Vector3D<short>& block,
                     const Tarnwick::Vector3D<float>& direction) override;
    void EnterScouringMode(const std::string& diggingType, int16_t depth, int32_t tool) override;
    void EnterZoneMode(void* zoneKind) override;
    void EnterLandscapingZoneMode(void* type, int32_t flag) override;
    void EnterCranePlacement(const std::string& model, const std::string& name, int32_t panelValue) override;
    void EnterFacilityPlacement(int32_t type) override;
    void EnterItemPlacement(int32_t type, int16_t width) override;

private:
    TaskMaster* m_taskMaster;
};

} // namespace Build

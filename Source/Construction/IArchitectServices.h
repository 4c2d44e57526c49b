#pragma once
#include <cstdint>
#include <string>
#include "Tools/Vector.h"

namespace Tarnwick {
class BaseActor;
}

namespace Build {

class ISectorInfo;
class TaskMaster;

// What the architect asks of the game around it: the shell's switches and input
// modes, the scene's ground, the building manager's floors, the current
// project's sector types and the task master that takes its jobs. The game
// provides one; tests give their own.
class IArchitectServices {
public:
    virtual ~IArchitectServices() = default;

    // Off with the command-line word "nomaterials".
    virtual bool AreMaterialsEnabled() const { return true; }

    // The level's depths in floors (its hardRockDepth and groundWaterDepth).
    virtual int16_t GetHardRockDepth() const { return 127; }
    virtual int16_t GetGroundWaterDepth() const { return 127; }
    virtual int16_t GetGroundFloor() const { return 0; }
    virtual int16_t GetLowestFloor() const { return 0; }
    virtual int16_t GetPlannedTopFloor() const { return 0; }

    // The level's task master; null when there is none to take jobs.
    virtual TaskMaster* GetTaskMaster() const { return nullptr; }

    // The project's sector type of that name; throws for an unknown name.
    virtual ISectorInfo& GetSectorInfo(const std::string& name) = 0;
    // The project adds a copy of the type under the new name and returns it.
    virtual ISectorInfo& AddSectorTypeCopy(ISectorInfo& type, const std::string& newName) = 0;
    virtual void RemoveSectorInfo(ISectorInfo& type) = 0;
    // The building manager learns of a new type, and takes one off its floors.
    virtual void OnSectorTypeAdded(ISectorInfo&) {}
    virtual void RemoveSectorTypeFromFloors(ISectorInfo&) {}

    // The input modes that the interface asks for through the architect.
    virtual void OnMoveCrane(Tarnwick::BaseActor*, const Tarnwick::Vector3D<short>&, const Tarnwick::Vector3D<float>&) {
    }
    virtual void EnterScouringMode(const std::string&, int16_t, int32_t) {}
    virtual void EnterSectorMode(void* sectorType) { (void)sectorType; }
    virtual void EnterZoneMode(void* zoneKind) { (void)zoneKind; }
    virtual void EnterFacilityPlacement(int32_t) {}
    virtual void EnterCranePlacement(const std::string&, const std::string&, int32_t) {}
    virtual void EnterItemPlacement(int32_t, int16_t) {}
    // A landscaping type (or none) and the flag of message 116.
    virtual void EnterLandscapingZoneMode(void* type, int32_t flag) { (void)type, (void)flag; }
};

} // namespace Build

#pragma once
#include <memory>
#include "UI/Interface/InfoNavigator.h"

namespace Build {

class Crew;
class ItemVehicle;
class ItemWorker;

// The members of one crew, page by page: a worker in a worker item, a
// machine in a vehicle item; when the kind changes, the new item takes the
// old one's place in its container.
class CrewMemberNavigator : public InfoNavigator {
public:
    static constexpr const char* WorkerItemName = "WorkerInfo";
    static constexpr const char* VehicleItemName = "VehicleInfo";

    explicit CrewMemberNavigator(int32_t displayMode);
    ~CrewMemberNavigator() override;

    // The crew has a member.
    bool HasNext() const override;
    bool HasPrevious() const override;
    void Next() override;
    void Previous() override;
    IItem* GetPanel() const override;
    void Refresh() override;

    // The crew's position in the crew list; the members' position is not changed.
    void SetCrewPosition(uint8_t position) { m_crewPosition = position; }
    uint8_t GetCrewPosition() const { return m_crewPosition; }
    // The position without showing it.
    void SetPositionOnly(uint16_t position) { m_position = position; }
    bool IsShowingWorker() const { return m_memberIsWorker; }
    ItemWorker* GetWorkerItem() const { return m_worker.get(); }
    ItemVehicle* GetVehicleItem() const { return m_vehicle.get(); }

private:
    const Crew* GetCrew() const;
    void HideBoth();

    uint8_t m_crewPosition = 0;
    bool m_memberIsWorker = true;
    std::unique_ptr<ItemWorker> m_worker;
    std::unique_ptr<ItemVehicle> m_vehicle;
};

} // namespace Build

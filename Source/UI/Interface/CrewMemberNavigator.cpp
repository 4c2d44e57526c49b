/*
 * Pages through the members of one crew in a ring and shows the current one in a worker or a
 * vehicle item. Next and Previous move the position and call Refresh, which looks the member up
 * again, fills the matching item and swaps the two items in their container when the kind changes.
 * Both items are created on first need and then reused.
 */
#include "UI/Interface/CrewMemberNavigator.h"
#include <CEGUI/Window.h>
#include "Entities/Vehicle.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/Worker.h"
#include "UI/Items/ItemServices.h"
#include "UI/Items/ItemVehicle.h"
#include "UI/Items/ItemWorker.h"

namespace Build {

CrewMemberNavigator::CrewMemberNavigator(int32_t displayMode) : InfoNavigator(displayMode) {}

CrewMemberNavigator::~CrewMemberNavigator() = default;

const Crew* CrewMemberNavigator::GetCrew() const {
    const CrewManagement* crews = ItemServices::Get().crews;
    // The position is checked against the crew list on each call, so a missing crew list or a
    // position past its end gives null, which the callers test for.
    return crews && m_crewPosition < crews->GetCrewCount() ? crews->GetCrewAt(m_crewPosition) : nullptr;
}

bool CrewMemberNavigator::HasNext() const {
    const Crew* crew = GetCrew();
    return crew && !crew->GetMembers().empty();
}

bool CrewMemberNavigator::HasPrevious() const { return HasNext(); }

void CrewMemberNavigator::Next() {
    const Crew* crew = GetCrew();
    if (!crew || crew->GetMembers().empty()) return;
    // Wraps to the first member: with 3 members, position 2 goes to 0.
    m_position = uint16_t(m_position + 1u >= crew->GetMembers().size() ? 0 : m_position + 1);
    Refresh();
}

void CrewMemberNavigator::Previous() {
    const Crew* crew = GetCrew();
    if (!crew || crew->GetMembers().empty()) return;
    // From the first member it wraps to the last, so with 3 members position 0 goes to 2. A
    // position beyond the list, as after the crew shrank, also lands on the last.
    m_position = uint16_t(m_position == 0 || m_position > crew->GetMembers().size() ? crew->GetMembers().size() - 1
                                                                                    : m_position - 1u);
    Refresh();
}

IItem* CrewMemberNavigator::GetPanel() const {
    return m_memberIsWorker ? static_cast<IItem*>(m_worker.get()) : static_cast<IItem*>(m_vehicle.get());
}

void CrewMemberNavigator::HideBoth() {
    if (m_worker) m_worker->Hide();
    if (m_vehicle) m_vehicle->Hide();
}

void CrewMemberNavigator::Refresh() {
    const Crew* crew = GetCrew();
    if (!crew) return;
    CrewMember* member = crew->GetMemberAt(m_position);
    if (!member) {
        HideBoth();
        return;
    }
    // Must be taken before m_memberIsWorker changes, because GetPanel chooses the item by that
    // flag. It is null if the item of the old kind was never created.
    IItem* previous = GetPanel();
    bool isWorker = true;
    if (Worker* worker = member->AsWorker()) {
        if (m_worker) {
            m_worker->SetWorker(worker->GetRecord());
        } else {
            m_worker = std::make_unique<ItemWorker>(worker->GetRecord(), WorkerItemName);
            ApplyMode(*m_worker);
        }
        m_worker->Show();
    } else if (auto* vehicle = dynamic_cast<Vehicle*>(member)) {
        isWorker = false;
        if (m_vehicle) {
            m_vehicle->SetVehicle(*vehicle);
        } else {
            m_vehicle = std::make_unique<ItemVehicle>(*vehicle, VehicleItemName);
            ApplyMode(*m_vehicle);
        }
        m_vehicle->Show();
    } else {
        HideBoth();
        return;
    }
    // While the kind stays the same, the item already sits in its container and needs no move.
    if (isWorker == m_memberIsWorker) return;
    m_memberIsWorker = isWorker;
    // The container of the info window holds the item of the member shown.
    CEGUI::Window* container = previous && previous->GetWindow() ? previous->GetWindow()->getParent() : nullptr;
    if (!container) return;
    previous->DetachFrom(container);
    GetPanel()->AttachTo(container);
}

} // namespace Build

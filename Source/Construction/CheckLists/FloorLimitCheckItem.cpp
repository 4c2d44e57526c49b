/*
 * Fails a floor that is at or above the height limit and still has room to build. The limit and
 * its text are cached by Read, while the areas are taken from the grid at each check.
 */
#include "Construction/CheckLists/FloorLimitCheckItem.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/CheckLists/FloorCheckAreas.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Core/Messages/MessageIds.h"
#include "Messenger.h"

namespace Build {

using BuildingConstruction::BuildingManager;

FloorLimitCheckItem::FloorLimitCheckItem(int16_t floor, const FloorNameSource& floorName)
    : m_floor(floor), m_floorName(floorName), m_grid(BuildingManager::GetInstance().GetSectorGrid(floor)) {
    Read();
    Tarnwick::Messenger::GetInstance().Subscribe(this);
}

FloorLimitCheckItem::~FloorLimitCheckItem() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
}

void FloorLimitCheckItem::Read() {
    m_highestAllowed = BuildingManager::GetInstance().GetMaxFloor();
    // The text names the limit, not this item's own floor.
    m_text = FloorCheckAreas::FloorText("_2095", m_highestAllowed, m_floorName);
    SetTitle(m_text);
}

// With a limit of 4, floor 4 with zone 20 and unbuildable 5 is checkable and fails; with
// unbuildable 20 it is checkable and passes; floor 3 with unbuildable 5 is not checkable.
bool FloorLimitCheckItem::IsCheckable() const {
    const FloorCheckAreas areas(*m_grid);
    if (areas.unbuildable == areas.zone) return true;
    return m_floor >= m_highestAllowed && areas.IsOpen();
}

bool FloorLimitCheckItem::IsSatisfied() const {
    const FloorCheckAreas areas(*m_grid);
    if (areas.unbuildable == areas.zone) return true;
    return !(m_floor >= m_highestAllowed && areas.IsOpen());
}

bool FloorLimitCheckItem::IsInterestedIn(unsigned id) const { return id == MSG_FLOORS_CHANGED; }

void FloorLimitCheckItem::HandleMessage(const Tarnwick::Message& message) {
    if (message.GetId() == MSG_FLOORS_CHANGED) Read();
}

} // namespace Build

/*
 * Pages through the sectors of the current floor, wrapping at both ends, and shows the chosen one
 * in a single reused item. SetFloor only stores the floor, so Refresh must follow it to show the
 * change.
 */
#include "UI/Interface/SectorNavigator.h"
#include "Construction/Building/BuildingManager.h"
#include "UI/Items/ItemSector.h"

namespace Build {

using BuildingConstruction::BuildingManager;

SectorNavigator::SectorNavigator(int32_t displayMode) : InfoNavigator(displayMode) {}

SectorNavigator::~SectorNavigator() = default;

int SectorNavigator::SectorCount() const {
    if (!BuildingManager::HasInstance()) return 0;
    const BuildingManager& building = BuildingManager::GetInstance();
    return building.HasFloor(m_floor) ? building.GetSectorCount(m_floor) : 0;
}

bool SectorNavigator::HasNext() const { return SectorCount() > 0; }

bool SectorNavigator::HasPrevious() const { return HasNext(); }

void SectorNavigator::Next() {
    const int count = SectorCount();
    if (count == 0) return;
    // With 3 sectors, position 2 goes on to 0.
    m_position = uint16_t(m_position + 1 >= count ? 0 : m_position + 1);
    Refresh();
}

void SectorNavigator::Previous() {
    const int count = SectorCount();
    if (count == 0) return;
    // With 3 sectors, position 0 goes to 2, and so does a stale 7 left from a floor with more.
    m_position = uint16_t(m_position == 0 || m_position > count ? count - 1 : m_position - 1);
    Refresh();
}

IItem* SectorNavigator::GetPanel() const { return m_item.get(); }

void SectorNavigator::Refresh() {
    if (SectorCount() == 0) {
        if (m_item) m_item->Hide();
        return;
    }
    if (m_item) {
        m_item->SetSector(m_position, m_floor);
    } else {
        // Made on first need; the display mode is applied only at this point.
        m_item = std::make_unique<ItemSector>(m_position, m_floor, ItemName);
        ApplyMode(*m_item);
    }
    m_item->Show();
}

} // namespace Build

/*
 * Moves a floor position up and down, shows that floor's item if the floor has a grid, and takes
 * the sectors navigator along. Next and Previous move without a check, so HasNext and HasPrevious
 * are to be asked first.
 */
#include "UI/Interface/FloorNavigator.h"
#include "Construction/Building/BuildingManager.h"
#include "UI/Interface/SectorNavigator.h"
#include "UI/Items/ItemFloor.h"

namespace Build {

using BuildingConstruction::BuildingManager;

namespace {
bool HasGrid(int floor) {
    return BuildingManager::HasInstance() && BuildingManager::GetInstance().HasFloor(int16_t(floor));
}
} // namespace

FloorNavigator::FloorNavigator(int32_t displayMode, SectorNavigator& sectors)
    : InfoNavigator(displayMode), m_sectors(&sectors) {}

FloorNavigator::~FloorNavigator() = default;

bool FloorNavigator::HasNext() const { return HasGrid(GetFloor() + 1); }

bool FloorNavigator::HasPrevious() const { return GetFloor() != 0 && HasGrid(GetFloor() - 1); }

void FloorNavigator::Next() {
    ++m_position;
    Refresh();
}

void FloorNavigator::Previous() {
    --m_position;
    Refresh();
}

IItem* FloorNavigator::GetPanel() const { return m_item.get(); }

void FloorNavigator::Refresh() {
    if (HasGrid(GetFloor())) {
        if (m_item) {
            m_item->SetFloor(GetFloor());
        } else {
            m_item = std::make_unique<ItemFloor>(GetFloor(), ItemName);
            ApplyMode(*m_item);
        }
        m_item->Show();
    } else if (m_item) {
        m_item->Hide();
    }
    // A refresh on the same floor ends here and keeps the sector index; only a change of floor
    // sends the sectors back to index 0.
    if (m_sectors->GetFloor() == GetFloor()) return;
    m_sectors->SetFloor(GetFloor());
    m_sectors->SetIndex(0);
}

} // namespace Build

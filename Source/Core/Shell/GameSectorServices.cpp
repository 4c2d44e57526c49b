/*
 * Passes what a sector asks for to the building manager, the fixed sector itself or the decoration
 * manager, and keeps at most one label per sector in m_views. A request whose manager is absent
 * does nothing. The map is keyed by the sector's address, so DetachView has to run before a sector
 * is destroyed: a stale entry would make AttachView skip a new sector placed at the same address.
 */
#include "Core/Shell/GameSectorServices.h"
#include "Construction/Decorations/DecorableManager.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Sectors/Sector.h"
#include "Construction/Sectors/SectorFixed.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Mechanics/Logistics/Storage/SupplyArea.h"
#include "UI/Interface/GameUI.h"
#include "UI/Interface/SectorView.h"

namespace Build {

using BuildingConstruction::BuildingManager;

GameSectorServices::GameSectorServices(GameUI* ui, DecorableManager* decorations)
    : m_ui(ui), m_decorations(decorations) {}

void GameSectorServices::RegisterDecorable(IDecorable& decorable) {
    if (m_decorations) m_decorations->RegisterDecorable(decorable);
}

void GameSectorServices::UnregisterDecorable(IDecorable& decorable) {
    if (m_decorations) m_decorations->UnregisterDecorable(decorable);
}

bool GameSectorServices::IsDecorableRegistered(const IDecorable& decorable) const {
    return m_decorations && m_decorations->IsDecorableRegistered(decorable);
}

// The labels go while the interface still stands.
GameSectorServices::~GameSectorServices() { m_views.clear(); }

void GameSectorServices::CreateStackedSectors(const std::shared_ptr<Sector>& sector) {
    if (BuildingManager::HasInstance()) BuildingManager::GetInstance().CreateStackedSectors(sector);
}

// Adds to the zone handed in without emptying it first. The grid's first default supply area is
// added even when no area is near the point; without a building manager or a grid for the floor,
// the zone stays as it was.
void GameSectorServices::CollectSupplyAreaZones(int16_t floor, const GridPoint& point, RectZone& zone) {
    if (!BuildingManager::HasInstance()) return;
    std::shared_ptr<SectorGrid> grid = BuildingManager::GetInstance().FindSectorGrid(floor);
    if (!grid) return;
    if (SupplyArea* nearest = grid->GetNearestSupplyArea(point)) zone.AddZone(nearest->GetZone());
    zone.AddZone(grid->GetFirstDefaultSupplyArea().GetZone());
}

void GameSectorServices::MoveView(Sector& sector) {
    SectorView* view = FindView(sector);
    if (!view) return;
    // The label takes its new place before the interface refreshes its attached widgets.
    view->UpdatePlacement();
    // Shown or not as the mode and the floor call for.
    if (m_ui) m_ui->RefreshAttachedWidgets();
}

void GameSectorServices::AttachView(Sector& sector) {
    // A second attach keeps the existing label, so pointers from FindView stay valid.
    if (m_views.count(&sector)) return;
    m_views[&sector] = std::make_unique<SectorView>(sector, m_ui);
}

void GameSectorServices::DetachView(Sector& sector) { m_views.erase(&sector); }

SectorView* GameSectorServices::FindView(const Sector& sector) const {
    auto found = m_views.find(&sector);
    return found == m_views.end() ? nullptr : found->second.get();
}

void GameSectorServices::ShowFixedSector(SectorFixed& fixed) { fixed.Place(); }

void GameSectorServices::RestoreCells(SectorFixed& fixed, const Rectangle& rectangle, SectorCategory category) {
    fixed.ClearMarks(false, rectangle, category);
}

void GameSectorServices::SetFixedSectorPlanVisible(SectorFixed& fixed, bool visible) {
    if (visible)
        fixed.ShowPlanGraphics();
    else
        fixed.HidePlanGraphics();
}

} // namespace Build

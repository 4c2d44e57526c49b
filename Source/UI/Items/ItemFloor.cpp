/*
 * Fills a CEGUI panel with live figures for one floor. SetFloor stores the floor number, derives
 * the registered name from it and ends in Refresh, which reads the building manager and the crews
 * afresh, so the panel keeps no copy of those figures. BindWidgets looks up the child windows and
 * ResetWidgets drops the pointers; Refresh does nothing while the floor text is unbound. The
 * constructor subscribes last and the destructor unsubscribes.
 */
#include "UI/Items/ItemFloor.h"
#include <CEGUI/CEGUI.h>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/FloorState.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Serializer.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Interface/GameUI.h"
#include "UI/Items/ItemServices.h"
#include "UI/Items/ItemWidgets.h"

namespace Build {

using BuildingConstruction::BuildingManager;
using BuildingConstruction::FloorState;

namespace {
Tarnwick::LocalizedWidgetManager& Texts() { return Tarnwick::LocalizedWidgetManager::GetInstance(); }
} // namespace

ItemFloor::ItemFloor(int16_t floor, const std::string& itemName) : IItem(itemName) {
    // The panel is created before SetFloor, because SetFloor's Refresh would return at once with
    // no floor text bound.
    Create(ModeInfo);
    SetFloor(floor);
    Subscribe();
}

ItemFloor::~ItemFloor() { Unsubscribe(); }

void ItemFloor::SetFloor(int16_t floor) {
    m_floor = floor;
    // The floor number is part of the name, so the name has to be rebuilt whenever the floor
    // changes.
    m_registeredName = ItemWidgets::Join({"_ItemFloor", m_itemName, std::to_string(floor)});
    Refresh();
}

void ItemFloor::Serialize(Tarnwick::Serializer& s) {
    IItem::Serialize(s);
    s.Mark("ItemFloor");
    s.ReadWrite16(m_floor);
    s.Mark("EndItemFloor");
}

void ItemFloor::BindWidgets() {
    m_icon = GetChildWidget("_itemFloor_floorIcon");
    m_floorText = GetChildWidget("_itemFloor_floorText");
    m_infoPanel = GetChildWidget("_itemFloor_infoPanel");
    m_surface = GetChildWidget("_itemFloor_itemSizeText");
    m_progress = GetChildWidget("_itemFloor_itemWorkAdvanceText");
    m_workers = GetChildWidget("_itemFloor_itemWorkersText");
}

void ItemFloor::ResetWidgets() { m_icon = m_floorText = m_infoPanel = m_surface = m_progress = m_workers = nullptr; }

void ItemFloor::Refresh() {
    if (!m_floorText) return;
    m_floorText->setText(Texts().GetTextWithValue("_522", "%d", GameUI::GetFloorName(m_floor)));
    BuildingManager* building = BuildingManager::HasInstance() ? &BuildingManager::GetInstance() : nullptr;
    // Without a building manager the panel still shows a surface of 0.
    const int surface = building ? building->GetFloorSurface(m_floor) : 0;
    m_surface->setText(Texts().GetTextWithValue("_523", "%d", std::to_string(surface)));
    int workers = 0;
    if (CrewManagement* crews = ItemServices::Get().crews)
        for (uint8_t position = 0; position < crews->GetCrewCount(); ++position) {
            const Crew* crew = crews->GetCrewAt(position);
            // A crew counts by the floor of its rally block; empty positions are skipped.
            if (!crew || crew->GetRallyBlock().floor != m_floor) continue;
            int crewWorkers = 0, vehicles = 0;
            // CountMembers fills both counts, but the vehicles are left out of the total.
            crew->CountMembers(crewWorkers, vehicles);
            workers += crewWorkers;
        }
    m_workers->setText(Texts().GetTextWithValue("_524", "%d", std::to_string(workers)));
    const std::shared_ptr<FloorState> state = building ? building->GetFloorState(m_floor) : nullptr;
    // With no state for this floor the progress text stays as it was.
    if (!state) return;
    const int32_t step = state->GetStep();
    // The conversion cuts the fraction off: a progress of 0.379 shows as 37%. The step's text
    // number is 526 plus the step, so step 2 reads "_528".
    const auto percent = uint16_t(state->GetStepProgress(step) * 100.0f);
    m_progress->setText(Texts().GetTextWithValue("_525", "%w", ItemWidgets::Text("_" + std::to_string(526 + step))) +
                        " " + std::to_string(percent) + "%");
}

} // namespace Build

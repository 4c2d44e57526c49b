/*
 * Joins a floor bar, a crew bar and a work bar into one control bar with two pages, crews and
 * works. The page buttons change m_openPages, from which UpdatePanels decides which panel shows.
 * Layout gives the bars a common height, places the panels below them and records the expanded
 * size that SetCollapsed restores. Loading reads the pages and the bars first and then lays
 * everything out again, collapsed.
 */
#include "UI/Interface/ControlBar/BuildingControlBar.h"
#include <CEGUI/CEGUI.h>
#include <algorithm>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Graphics/GUIWidgetHandler.h"
#include "RadioButtonEx.h"
#include "Serializer.h"
#include "TLMetrics.h"
#include "UI/Interface/ControlBar/BuildingCrewBar.h"
#include "UI/Interface/ControlBar/BuildingFloorBar.h"
#include "UI/Interface/ControlBar/BuildingWorkBar.h"
#include "UI/Interface/MouseTransparency.h"

namespace Build::BuildingConstruction {

namespace TL = CEGUI::TLMetrics;

namespace {
// The least bytes of a saved page.
constexpr uint64_t PageBytes = 4;
} // namespace

BuildingControlBar::BuildingControlBar(int16_t bottomFloor, int16_t topFloor, int16_t groundFloor)
    : m_widgets(&Tarnwick::GUIWidgetHandler::GetInstance()) {
    m_floorBar = std::make_unique<BuildingFloorBar>(bottomFloor, topFloor, groundFloor);
    m_crewBar = std::make_unique<BuildingCrewBar>(bottomFloor, topFloor, groundFloor);
    m_openPages = {CrewsPage};
    // Needs the floor bar, whose height it takes over, and must precede Layout, which measures all
    // three bars.
    CreateWorkBar(bottomFloor, topFloor, groundFloor);
    Layout();
    for (const char* name : {CrewsButtonName, WorksButtonName})
        AddConnection(m_widgets->GetWidget(name)->subscribeEvent(
            CEGUI::RadioButtonEx::EventSelectStateChanged,
            CEGUI::Event::Subscriber(&BuildingControlBar::OnPageButtonChanged, this)));
    static_cast<CEGUI::RadioButtonEx*>(m_widgets->GetWidget(WorksButtonName))->setSelected(true);
    // Set directly as well, so the works page is open whether or not the selection raised an
    // event.
    m_openPages = {WorksPage};
    UpdatePanels();
    for (const char* name : {ContainerName, CrewsPanelName, WorksPanelName})
        SetMouseTransparent(m_widgets->GetWidget(name), true);
}

BuildingControlBar::~BuildingControlBar() {
    // Undoes the mouse transparency set by the constructor, skipping widgets that are already
    // gone.
    for (const char* name : {WorksPanelName, CrewsPanelName, ContainerName})
        if (m_widgets->HasWidget(name)) SetMouseTransparent(m_widgets->GetWidget(name), false);
    // The page handler is bound to this object and must be off before the bars go.
    DisconnectAll();
    m_workBar.reset();
    m_crewBar.reset();
    m_floorBar.reset();
    m_openPages.clear();
}

void BuildingControlBar::CreateWorkBar(int16_t bottomFloor, int16_t topFloor, int16_t groundFloor) {
    BuildingManager& manager = BuildingManager::GetInstance();
    std::vector<std::shared_ptr<FloorState>> states;
    // Both ends are included: floors -2 to 5 give 8 states, the first for floor -2. The int
    // counter can pass the highest int16_t without wrapping.
    for (int f = bottomFloor; f <= topFloor; ++f) states.push_back(manager.GetFloorState(int16_t(f)));
    // The old bar goes before the new one is built, so the two never exist together.
    m_workBar.reset();
    m_workBar = std::make_unique<BuildingWorkBar>(bottomFloor, topFloor, groundFloor, states);
    m_workBar->SetHeight(m_floorBar->GetSize().d_height);
}

void BuildingControlBar::Layout() {
    const float floorWidth = m_floorBar->GetSize().d_width;
    // Crew and work bars share one place, so only the wider counts: a floor bar of 40 with bars of
    // 200 and 260 gives 300.
    const uint16_t width = uint16_t(floorWidth + std::max(m_crewBar->GetSize().d_width, m_workBar->GetSize().d_width));
    const int16_t height = int16_t(
        std::max({m_crewBar->GetSize().d_height, m_workBar->GetSize().d_height, m_floorBar->GetSize().d_height}));
    m_floorBar->SetHeight(height);
    m_workBar->SetHeight(height);
    m_crewBar->SetHeight(height);
    // Both bars move left by the floor bar's width and a gap of 2, so a width of 40 gives -42.
    // Their y stays as it was.
    const float x = -floorWidth - 2.0f;
    m_workBar->SetPosition(CEGUI::Vector2f(x, m_workBar->GetPosition().d_y));
    m_crewBar->SetPosition(CEGUI::Vector2f(x, m_crewBar->GetPosition().d_y));
    CEGUI::Window* waiting = m_widgets->GetWidget(WaitingPanelName);
    CEGUI::Window* buttons = m_widgets->GetWidget(ButtonsPanelName);
    waiting->setPosition(TL::AbsolutePoint(0, float(height) + 5));
    // Heights are cut to whole pixels: bars of 300 and a waiting panel of 60.7 put the buttons at
    // 365.
    const float buttonsY = float(height) + 5 + float(int(waiting->getPixelSize().d_height));
    buttons->setPosition(TL::AbsolutePoint(0, buttonsY));
    m_expandedSize = CEGUI::Sizef(float(width), buttonsY + float(int(buttons->getPixelSize().d_height)));
    // Layout always ends collapsed; whoever wants the bar open must call SetCollapsed(false)
    // afterwards.
    Collapse();
    UpdatePanels();
}

void BuildingControlBar::Collapse() {
    m_widgets->GetWidget(ContainerName)->setSize(TL::AbsoluteSize(0, 0));
    m_crewBar->SetCollapsed(true);
    m_workBar->SetCollapsed(true);
}

void BuildingControlBar::SetCollapsed(bool collapsed) {
    // The expanded size comes from the last Layout, which the constructor has already run once.
    m_widgets->GetWidget(ContainerName)->setSize(collapsed ? TL::AbsoluteSize(0, 0) : TL::AbsoluteSize(m_expandedSize));
    m_crewBar->SetCollapsed(collapsed);
    m_workBar->SetCollapsed(collapsed);
}

void BuildingControlBar::RefreshFloorStateView(int16_t floor, bool needsOnly) {
    m_workBar->RefreshFloorStateView(floor, needsOnly);
}

void BuildingControlBar::SetFloorStates(const std::map<int16_t, std::shared_ptr<FloorState>>& states) {
    // Floors absent from the map keep their present state.
    for (const auto& [floor, state] : states) m_workBar->SetFloorState(floor, state);
}

void BuildingControlBar::SelectFloorButton(int16_t floor) { m_floorBar->SelectFloor(floor); }

void BuildingControlBar::UpdatePanels() {
    m_widgets->GetWidget(CrewsPanelName)->setVisible(m_openPages.count(CrewsPage) != 0);
    m_widgets->GetWidget(WorksPanelName)->setVisible(m_openPages.count(WorksPage) != 0);
}

void BuildingControlBar::ShowPage(int page) {
    // Replaces the whole set, so choosing a page closes the other.
    m_openPages = {page};
    UpdatePanels();
}

bool BuildingControlBar::OnPageButtonChanged(const CEGUI::EventArgs& args) {
    auto* button = static_cast<CEGUI::RadioButtonEx*>(static_cast<const CEGUI::WindowEventArgs&>(args).window);
    // The event also comes from the button that loses its selection; only the one gaining it
    // chooses the page.
    if (!button->isSelected()) return true;
    if (button == m_widgets->GetWidget(CrewsButtonName))
        ShowPage(CrewsPage);
    else if (button == m_widgets->GetWidget(WorksButtonName))
        ShowPage(WorksPage);
    return true;
}

// Pages, floor bar, work bar and crew bar follow each other in this order in the stream, for
// writing and reading alike.
void BuildingControlBar::Serialize(Tarnwick::Serializer& s) {
    s.Mark("BuildingControlBar");
    uint32_t count = uint32_t(m_openPages.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (int page : m_openPages) {
            int32_t value = page;
            s.SerializeInt(value);
        }
    } else {
        // The count is checked before the loop below relies on it.
        s.RequireCount(count, PageBytes, "open pages");
        m_openPages.clear();
        for (uint32_t i = 0; i < count; ++i) {
            int32_t page = 0;
            s.SerializeInt(page);
            m_openPages.insert(page);
        }
    }
    m_floorBar->Serialize(s);
    m_workBar->Serialize(s);
    m_crewBar->Serialize(s);
    if (s.IsReading()) {
        // Waits until all three bars are read, because it works from their sizes.
        Layout();
        UpdatePanels();
        // Crews wins if both pages were saved as open; works is the choice for everything else, an
        // empty set included.
        const char* selected = m_openPages.count(CrewsPage) ? CrewsButtonName : WorksButtonName;
        // If this changes the button's state, OnPageButtonChanged runs and leaves only that page
        // open.
        static_cast<CEGUI::RadioButtonEx*>(m_widgets->GetWidget(selected))->setSelected(true);
        Collapse();
    }
    s.Mark("BuildingControlBarEnd");
}

} // namespace Build::BuildingConstruction

#pragma once
#include <CEGUI/EventArgs.h>
#include <CEGUI/Size.h>
#include <memory>
#include <set>
#include "Construction/Building/IControlBar.h"
#include "Graphics/GUIEventSubscriber.h"

namespace Tarnwick {
class GUIWidgetHandler;
}

namespace Build::BuildingConstruction {

class BuildingCrewBar;
class BuildingFloorBar;
class BuildingWorkBar;

// The HUD panel that shows the building floor by floor: the floor bar, and
// beside it one of two pages chosen by two radio buttons, the crews page and
// the works page. Collapsed, its container takes no room (what stands outside
// it stays); expanded while a crew is dragged. Owns its three bars; the
// building manager owns it.
class BuildingControlBar : public Tarnwick::GUIEventSubscriber, public IControlBar {
public:
    enum Page { CrewsPage = 0, WorksPage = 1 };
    static constexpr const char* ContainerName = "_BuildingControlBar";
    static constexpr const char* CrewsPanelName = "_panelCrews";
    static constexpr const char* WorksPanelName = "_panelWorks";
    static constexpr const char* CrewsButtonName = "_buttonCrews";
    static constexpr const char* WorksButtonName = "_buttonWorks";
    static constexpr const char* ButtonsPanelName = "_panelButtons";
    static constexpr const char* WaitingPanelName = "_panelUnassignedCrews";

    BuildingControlBar(int16_t bottomFloor, int16_t topFloor, int16_t groundFloor);
    ~BuildingControlBar() override;

    // "BuildingControlBar", the open pages, the floor, work and crew bars, "BuildingControlBarEnd".
    void Serialize(Tarnwick::Serializer& serializer) override;
    void SetCollapsed(bool collapsed) override;
    void RefreshFloorStateView(int16_t floor, bool needsOnly) override;
    void SetFloorStates(const std::map<int16_t, std::shared_ptr<FloorState>>& states) override;
    void SelectFloorButton(int16_t floor) override;

    // The floor bar's width and the wider page side by side, the bars as high
    // as the highest, the pages left of the floor bar, the waiting crews and
    // the page buttons under them; then collapsed.
    void Layout();
    void ShowPage(int page);

    BuildingFloorBar& GetFloorBar() const { return *m_floorBar; }
    BuildingCrewBar& GetCrewBar() const { return *m_crewBar; }
    BuildingWorkBar& GetWorkBar() const { return *m_workBar; }
    const std::set<int>& GetOpenPages() const { return m_openPages; }
    const CEGUI::Sizef& GetExpandedSize() const { return m_expandedSize; }

private:
    // The work bar of the floors' states, in place of the one it had.
    void CreateWorkBar(int16_t bottomFloor, int16_t topFloor, int16_t groundFloor);
    void UpdatePanels();
    void Collapse();
    bool OnPageButtonChanged(const CEGUI::EventArgs& args);

    std::set<int> m_openPages;
    Tarnwick::GUIWidgetHandler* m_widgets;
    CEGUI::Sizef m_expandedSize;
    std::unique_ptr<BuildingFloorBar> m_floorBar;
    std::unique_ptr<BuildingCrewBar> m_crewBar;
    std::unique_ptr<BuildingWorkBar> m_workBar;
};

} // namespace Build::BuildingConstruction

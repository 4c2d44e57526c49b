#pragma once
#include <cstdint>
#include <memory>
#include "Construction/Geometry/GridPosition.h"
#include "UI/Interface/AttachedWidgets.h"

namespace CEGUI {
class Window;
}

namespace Build {

class ArchitectButton;
class AttachedWidget;
class GameEngine;
class ShellLayout;
class TraceToolsWindow;

// The in-game interface while it is being built: a clock, the five game
// speed buttons, a way back to the menu and the budget's money and time left.
class GameUI {
public:
    static constexpr const char* SpeedButtons[5] = {"Pause", "Slow", "Play", "Fast", "Turbo"};
    // The clock's text: day and month, hour and minute in its placeholders.
    static constexpr const char* ClockText = "ClockText_9007";
    // The text of the window that closes a finished level.
    static constexpr const char* TerminateMissionTextId = "2264";

    explicit GameUI(GameEngine& engine);
    ~GameUI();
    GameUI(const GameUI&) = delete;
    GameUI& operator=(const GameUI&) = delete;

    void LoadLayout();
    void Update() {}
    void SetClockTime(uint32_t seconds);
    // Selects the button whose game speed is the factor ("Play" when none is),
    // which applies its speed.
    void SelectGameSpeedButton(float factor);
    // The pinned widgets over their points, shown as the mode and the floor call for.
    void RefreshAttachedWidgets();
    void RegisterAttachedWidget(AttachedWidget& widget) { m_attachedWidgets.Register(widget); }
    void UnregisterAttachedWidget(AttachedWidget& widget) { m_attachedWidgets.Unregister(widget); }
    AttachedWidgets& GetAttachedWidgets() { return m_attachedWidgets; }
    // The window the in-game windows go under; null before the layout.
    CEGUI::Window* GetRootWindow() const;
    // Behind the root's other children.
    void AddWindowToRoot(CEGUI::Window* window);
    void ShowTraceToolsWindow(int mode, int flag);
    void HideTraceToolsWindow();
    // The level is over: its closing window shows.
    void ShowTerminateMission();
    TraceToolsWindow* GetTraceToolsWindow() const { return m_traceTools.get(); }
    // What lies at the block; the site has no facilities or sectors to show
    // yet, so the block only goes to the log.
    void InspectBlock(const GridPosition& block);
    int GetSelectedSpeed() const { return m_selectedSpeed; }

private:
    void SelectSpeed(int index);

    GameEngine& m_engine;
    AttachedWidgets m_attachedWidgets;
    std::unique_ptr<ShellLayout> m_layout;
    std::unique_ptr<TraceToolsWindow> m_traceTools;
    std::unique_ptr<ArchitectButton> m_architectButton;
    int m_selectedSpeed = -1;
};

} // namespace Build

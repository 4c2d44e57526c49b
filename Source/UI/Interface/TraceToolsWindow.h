#pragma once
#include <CEGUI/Event.h>
#include <array>
#include <vector>

namespace CEGUI {
class Window;
}

namespace Build {

// The row of drawing tools of the tracing modes: one button per tool, each
// posting its message (82 + the tool's number) for the mode and the engine
// to act on, showing the tools of the set that the mode and its flag select.
// A stand-in until the interface's trace tools come: the sets are the sector
// mode's, fixed here, and the buttons show their names.
class TraceToolsWindow {
public:
    static constexpr const char* LayoutFile = "TraceTools.layout";
    static constexpr const char* Prefix = "TraceTools_";
    static constexpr int ToolCount = 8;
    // The tool item names, by tool.
    static const std::array<const char*, ToolCount> ToolNames;

    // The window goes under the parent, hidden.
    explicit TraceToolsWindow(CEGUI::Window* parent);
    ~TraceToolsWindow();
    TraceToolsWindow(const TraceToolsWindow&) = delete;
    TraceToolsWindow& operator=(const TraceToolsWindow&) = delete;

    // The tools of the set: the sector mode (3) shows its traced set, or with
    // the flag its fixed-size set; other modes have none here.
    void Show(int mode, int flag);
    void Hide();
    bool IsShown() const;
    int GetMode() const { return m_mode; }
    int GetFlag() const { return m_flag; }
    CEGUI::Window* GetToolButton(int tool) const { return m_buttons[size_t(tool)]; }
    // The tools of a mode and flag, in their row's order.
    static std::vector<int> ToolsOf(int mode, int flag);

private:
    CEGUI::Window* m_root = nullptr;
    std::array<CEGUI::Window*, ToolCount> m_buttons{};
    std::vector<CEGUI::Event::Connection> m_connections;
    int m_mode = 10;
    int m_flag = 0;
};

} // namespace Build

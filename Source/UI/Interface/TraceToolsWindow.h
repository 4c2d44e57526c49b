#pragma once
#include <CEGUI/EventArgs.h>
#include <CEGUI/String.h>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Graphics/GUIEventSubscriber.h"

namespace CEGUI {
class Window;
}

namespace Tarnwick {
class Serializer;
}

namespace Build {

// One button of the trace tools window: a tool (a radio button of the tools'
// panel, which posts its message when it becomes selected) or an action (a
// push button, which posts its message on a left click). Owns its button's
// connections; gives the button back, kept, when it goes.
class TraceToolItem : public Tarnwick::GUIEventSubscriber {
public:
    enum Kind { Tool, Action };

    TraceToolItem(Kind kind, int32_t name, const std::string& image, uint32_t message);
    ~TraceToolItem() override;
    TraceToolItem(const TraceToolItem&) = delete;
    TraceToolItem& operator=(const TraceToolItem&) = delete;

    virtual void CreateButtonWindow(const CEGUI::String& type, const CEGUI::String& name);
    virtual void DestroyButton();
    virtual void PostItemMessage();

    CEGUI::Window* GetButton() const { return m_button; }
    int32_t GetName() const { return m_name; }
    uint32_t GetMessage() const { return m_message; }
    const std::string& GetImage() const { return m_image; }

private:
    bool OnSelectStateChanged(const CEGUI::EventArgs& args);
    bool OnMouseClick(const CEGUI::EventArgs& args);

    std::string m_image;
    uint32_t m_message;
    CEGUI::Window* m_button = nullptr;
    int32_t m_name;
};

// A tool set: its title's text id name and its tools, in file order.
struct TraceToolMode {
    int32_t name = 0;
    CEGUI::String title;
    std::vector<std::shared_ptr<TraceToolItem>> tools;
};

// The small window of the drawing tools of the tracing input modes: the
// tools of the current mode's set in a row of image radio buttons, then the
// actions (undo, confirm). Tools, actions and sets come from its
// configuration file, read in two passes so that sets may stand before the
// tools they name. Owns the items and sets; the window's widgets belong to
// the in-game sheet.
class TraceToolsWindow {
public:
    static constexpr const char* ConfigurationFile = "Data/Configuration/TraceTools.xml";
    static constexpr const char* WindowName = "_traceToolsWindow";
    static constexpr const char* ToolsPanelName = "_toolItemsPanel";
    static constexpr const char* ActionsPanelName = "_actionItemsPanel";
    static constexpr const char* HighlighterLayout = "standardLayouts/globalmarkee.layout";
    static constexpr const char* HighlighterPrefix = "TraceToolsHighLighter_";
    static const char* const ToolNames[];
    static const char* const ActionNames[];
    static const char* const ModeNames[];
    // The message of a message word; the conversion error for another word.
    static uint32_t MessageOf(const std::string& word);
    // The tool set an input mode shows with its flag.
    static int32_t GetModeFor(int32_t inputMode, int32_t flag);

    explicit TraceToolsWindow(const std::string& configuration = ConfigurationFile);
    ~TraceToolsWindow();
    TraceToolsWindow(const TraceToolsWindow&) = delete;
    TraceToolsWindow& operator=(const TraceToolsWindow&) = delete;

    void Show(int32_t inputMode, int32_t flag);
    void Hide();
    bool IsShown() const;
    // The buttons of the current set, then the actions, in a row.
    void Layout();
    void Serialize(Tarnwick::Serializer& serializer);

    int32_t GetMode() const { return m_inputMode; }
    int32_t GetToolSet() const { return m_toolSet; }
    int32_t GetFlag() const { return m_flag; }
    const TraceToolMode* FindToolSet(int32_t name) const;
    TraceToolItem* FindTool(int32_t name) const;
    const std::vector<std::shared_ptr<TraceToolItem>>& GetActions() const { return m_actions; }

private:
    void ReadConfiguration(const std::string& file);
    CEGUI::Window* Widget(const char* name) const;

    int32_t m_inputMode = 10;
    int32_t m_toolSet = 0;
    uint8_t m_flag = 0;
    CEGUI::Window* m_highlighter = nullptr;
    std::map<int32_t, std::shared_ptr<TraceToolItem>> m_tools;
    std::vector<std::shared_ptr<TraceToolItem>> m_actions;
    std::shared_ptr<TraceToolMode> m_reading;
    std::map<int32_t, std::shared_ptr<TraceToolMode>> m_toolSets;
};

} // namespace Build

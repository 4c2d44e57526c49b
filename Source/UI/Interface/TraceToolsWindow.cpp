/*
 * Builds the tool and action buttons from a configuration file, groups the tools into sets by
 * mode, and shows the set that fits the current input mode. Show picks the set, selects its first
 * tool and lays out the row; from then on each button posts its own message through the Messenger.
 * The panels, the window and their parent are looked up by name in the widget handler, so they
 * must be loaded before this window is constructed. Saving and loading run through one Serialize,
 * which ends a load with Show or Hide.
 */
#include "UI/Interface/TraceToolsWindow.h"
#include <CEGUI/CEGUI.h>
#include "ButtonEx.h"
#include "Core/Messages/MessageIds.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Message.h"
#include "Messenger.h"
#include "RadioButtonEx.h"
#include "Serializer.h"
#include "TLImageFill.h"
#include "Text/LocalizedWidgetManager.h"
#include "Tools/Toolbox.h"
#include "Tools/Zobrel.h"
#include "UI/Interface/ControlBar/HudElement.h"
#include "UI/Interface/StateButtonSuffixes.h"

namespace Build {

namespace {
constexpr const char* ImagesetName = "Advisors";
constexpr float ButtonSize = 50.0f;

// A word's position is its offset from MSG_TRACE_TOOL_0, so reordering the list changes the
// messages posted: "pipette" gives + 7 and "undo" gives + 8.
const char* const MessageWords[] = {"traceArea", "placeFixed", "fillArea", "traceWall", "clearWall", "moveWall",
                                    "clearArea", "pipette",    "undo",     "confirm",   "end"};

Tarnwick::GUIWidgetHandler& Widgets() { return Tarnwick::GUIWidgetHandler::GetInstance(); }

CEGUI::TLImageFill Fill(const CEGUI::Image& image) {
    CEGUI::TLImageFill fill;
    fill.setImage(&image);
    fill.setHorzFormatting(CEGUI::HF_STRETCHED);
    fill.setVertFormatting(CEGUI::VF_STRETCHED);
    return fill;
}
} // namespace

// Positions here are the keys of m_tools. They are separate from the message offsets, which come
// from the "message" attribute of the element.
const char* const TraceToolsWindow::ToolNames[] = {"traceArea", "placeFixed", "fillArea", "traceWall", "clearWall",
                                                   "moveWall",  "clearArea",  "pipette",  "end"};
const char* const TraceToolsWindow::ActionNames[] = {"undo", "confirm", "end"};
// Positions must agree with the numbers GetModeFor returns, such as 1 for "sector" and 4 for
// "landscaping".
const char* const TraceToolsWindow::ModeNames[] = {"scouring",    "sector",           "sectorFixed", "externalLinking",
                                                   "landscaping", "landscapingFixed", "end"};

// ---- items

TraceToolItem::TraceToolItem(Kind kind, int32_t name, const std::string& image, uint32_t message)
    : m_image(image), m_message(message), m_name(name) {
    // The kind is part of the widget name, so tool 0 ("ToolItem0") and action 0 ("ActionItem0") do
    // not clash.
    if (kind == Tool)
        CreateButtonWindow("TambleLook/RadioButton", "ToolItem" + CEGUI::PropertyHelper<int>::toString(name));
    else
        CreateButtonWindow("TambleLook/ButtonEx", "ActionItem" + CEGUI::PropertyHelper<int>::toString(name));
    if (kind == Tool) {
        // A button kept from an earlier level may still be selected: the first
        // selection of this level must post its message.
        auto* radio = static_cast<CEGUI::RadioButtonEx*>(m_button);
        radio->setMutedState(true);
        radio->setSelected(false);
        radio->setMutedState(false);
    }
    // A tool listens for the change of selection and not for the click, so a selection made by
    // code, as in Show, posts its message too.
    if (kind == Tool)
        AddConnection(m_button->subscribeEvent(CEGUI::RadioButtonEx::EventSelectStateChanged,
                                               CEGUI::Event::Subscriber(&TraceToolItem::OnSelectStateChanged, this)));
    else
        AddConnection(m_button->subscribeEvent(CEGUI::Window::EventMouseClick,
                                               CEGUI::Event::Subscriber(&TraceToolItem::OnMouseClick, this)));
}

TraceToolItem::~TraceToolItem() {
    // The handlers hold a plain pointer to this item and the button is kept after it, so they must
    // be cut before the button is given back.
    DisconnectAll();
    DestroyButton();
}

// The constructor calls this while the object is still a TraceToolItem, so an override in a
// derived class is not reached from there.
void TraceToolItem::CreateButtonWindow(const CEGUI::String& type, const CEGUI::String& name) {
    m_button = Widgets().CreateWidget(type, name);
    m_button->setSize(CEGUI::USize(CEGUI::UDim(0, ButtonSize), CEGUI::UDim(0, ButtonSize)));
    m_button->setVisible(true);
    Tarnwick::LocalizedWidgetManager::GetInstance().LocalizeWindow(m_button, "");
    auto* button = dynamic_cast<CEGUI::ClassicPushButton*>(m_button);
    // A widget that is no ClassicPushButton keeps the square default size and gets no images.
    if (!button) return;
    const std::string states[4] = {StateButtonSuffixes::Get(StateButtonSuffixes::Normal),
                                   StateButtonSuffixes::Get(StateButtonSuffixes::Focus),
                                   StateButtonSuffixes::Get(StateButtonSuffixes::Pushed),
                                   StateButtonSuffixes::Get(StateButtonSuffixes::Desactived)};
    const CEGUI::Image* images[4];
    // The names are put together once, here, so the state suffixes must have been read before the
    // items are created.
    for (int i = 0; i < 4; ++i) images[i] = &FindImage(ImagesetName, m_image + states[i]);
    button->setStandardImageryEnabled(false);
    const CEGUI::TLImageFill normal = Fill(*images[0]), hover = Fill(*images[1]), pushed = Fill(*images[2]),
                             disabled = Fill(*images[3]);
    button->setNormalImage(&normal);
    button->setHoverImage(&hover);
    button->setPushedImage(&pushed);
    button->setDisabledImage(&disabled);
    // The disabled image alone sets the button's size, and the other three are stretched to it.
    // Layout later measures this size to build the row.
    m_button->setSize(CEGUI::USize(CEGUI::UDim(0, images[3]->getRenderedSize().d_width),
                                   CEGUI::UDim(0, images[3]->getRenderedSize().d_height)));
}

void TraceToolItem::DestroyButton() {
    if (m_button && CEGUI::WindowManager::getSingletonPtr()) Widgets().DestroyWidget(m_button, true);
    // Cleared even when the window manager is gone, so a second call does nothing.
    m_button = nullptr;
}

void TraceToolItem::PostItemMessage() {
    Tarnwick::Message message(m_message);
    Tarnwick::Messenger::GetInstance().Post(message);
}

bool TraceToolItem::OnSelectStateChanged(const CEGUI::EventArgs&) {
    // The event comes for deselection as well. When the selection moves from one tool to another,
    // the check keeps the old tool silent and only the new one posts.
    if (static_cast<CEGUI::RadioButtonEx*>(m_button)->isSelected()) PostItemMessage();
    return false;
}

bool TraceToolItem::OnMouseClick(const CEGUI::EventArgs& args) {
    // The click event comes for every mouse button, so the others are filtered out here.
    if (static_cast<const CEGUI::MouseEventArgs&>(args).button == CEGUI::LeftButton) PostItemMessage();
    return true;
}

// ---- the window

uint32_t TraceToolsWindow::MessageOf(const std::string& word) {
    return uint32_t(MSG_TRACE_TOOL_0 + Toolbox::GetEnumFromString(MessageWords, word));
}

// Only input mode 3 chooses by the flag: (3, 0) gives 1, "sector", and (3, 1) gives 2,
// "sectorFixed". Modes 2, 4, 8 and 9 ignore it. Any other mode takes the flag itself as the set's
// number, which may name no set, so callers must expect FindToolSet to return null.
int32_t TraceToolsWindow::GetModeFor(int32_t inputMode, int32_t flag) {
    switch (inputMode) {
    case 2: return 0;
    case 3: return flag ? 2 : 1;
    case 4: return 4;
    case 8: return 3;
    case 9: return 5;
    default: return flag;
    }
}

TraceToolsWindow::TraceToolsWindow(const std::string& configuration) {
    m_highlighter = Widgets().LoadLayout(HighlighterLayout, HighlighterPrefix);
    ReadConfiguration(configuration);
}

TraceToolsWindow::~TraceToolsWindow() {
    if (m_highlighter && CEGUI::WindowManager::getSingletonPtr()) Widgets().DestroyWidget(m_highlighter, true);
    // The sets share ownership of the tools, so clearing them destroys no tool that m_tools still
    // holds; its button is given back when m_tools is cleared.
    m_toolSets.clear();
    m_actions.clear();
    m_tools.clear();
}

CEGUI::Window* TraceToolsWindow::Widget(const char* name) const { return Widgets().GetWidget(name); }

void TraceToolsWindow::ReadConfiguration(const std::string& file) {
    using Attributes = Tarnwick::Zobrel::AttributeMap;
    using Item = Tarnwick::ZobrelItem;
    // The tools and actions first, so that a set may name a tool that stands after it.
    {
        Tarnwick::Zobrel reader(this);
        // The handlers capture nothing and reach this window through the reader's owner.
        reader.RegisterHandler("TOOL").function = [](Tarnwick::Zobrel* r, Item*, bool*, Attributes& a) {
            auto* self = r->GetOwner<TraceToolsWindow>();
            const int32_t name = Toolbox::GetEnumFromString(ToolNames, a["name"]);
            auto item = std::make_shared<TraceToolItem>(TraceToolItem::Tool, name, a["image"], MessageOf(a["message"]));
            self->Widget(ToolsPanelName)->addChild(item->GetButton());
            self->m_tools[name] = item;
            return static_cast<Item*>(nullptr);
        };
        reader.RegisterHandler("ACTION").function = [](Tarnwick::Zobrel* r, Item*, bool*, Attributes& a) {
            auto* self = r->GetOwner<TraceToolsWindow>();
            const int32_t name = Toolbox::GetEnumFromString(ActionNames, a["name"]);
            auto item =
                std::make_shared<TraceToolItem>(TraceToolItem::Action, name, a["image"], MessageOf(a["message"]));
            self->Widget(ActionsPanelName)->addChild(item->GetButton());
            // Actions keep their file order, which is their order in the row. Tools are keyed by
            // name instead, and their order comes from each set.
            self->m_actions.push_back(item);
            return static_cast<Item*>(nullptr);
        };
        reader.Read(file);
    }
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("MODE").function = [](Tarnwick::Zobrel* r, Item*, bool*, Attributes& a) {
        auto* self = r->GetOwner<TraceToolsWindow>();
        auto mode = std::make_shared<TraceToolMode>();
        mode->name = Toolbox::GetEnumFromString(ModeNames, a["name"]);
        mode->title = CEGUI::String(a["text"]);
        self->m_toolSets[mode->name] = mode;
        // The PRESENCE_TOOL elements that follow go to this set until the next MODE.
        self->m_reading = mode;
        return static_cast<Item*>(nullptr);
    };
    reader.RegisterHandler("PRESENCE_TOOL").function = [](Tarnwick::Zobrel* r, Item*, bool*, Attributes& a) {
        auto* self = r->GetOwner<TraceToolsWindow>();
        const int32_t name = Toolbox::GetEnumFromString(ToolNames, a["name"]);
        const auto tool = self->m_tools.find(name);
        // An entry before any MODE, or one naming a tool that the first pass did not create, is
        // skipped.
        if (self->m_reading && tool != self->m_tools.end()) self->m_reading->tools.push_back(tool->second);
        return static_cast<Item*>(nullptr);
    };
    reader.Read(file);
    // Leaves m_toolSets as the only owner of the last set.
    m_reading.reset();
}

const TraceToolMode* TraceToolsWindow::FindToolSet(int32_t name) const {
    const auto found = m_toolSets.find(name);
    return found == m_toolSets.end() ? nullptr : found->second.get();
}

TraceToolItem* TraceToolsWindow::FindTool(int32_t name) const {
    const auto found = m_tools.find(name);
    return found == m_tools.end() ? nullptr : found->second.get();
}

void TraceToolsWindow::Show(int32_t inputMode, int32_t flag) {
    m_inputMode = inputMode;
    m_toolSet = GetModeFor(inputMode, flag);
    m_flag = uint8_t(flag);
    const TraceToolMode* set = FindToolSet(m_toolSet);
    // Selecting a tool that was not selected posts its message, so showing the window also starts
    // the set's first tool.
    if (set && !set->tools.empty())
        static_cast<CEGUI::RadioButtonEx*>(set->tools.front()->GetButton())->setSelected(true);
    Layout();
    CEGUI::Window* window = Widget(WindowName);
    // With an unknown set the window keeps its former title, but it is still shown with the
    // actions.
    if (set) window->setText(Tarnwick::LocalizedWidgetManager::GetInstance().GetText(set->title));
    // Visibility is switched on the parent, and IsShown and Hide use the same parent; the three
    // must stay together.
    window->getParent()->setVisible(true);
    window->activate();
    window->moveToFront();
    if (m_highlighter && m_highlighter->getParent()) m_highlighter->getParent()->removeChild(m_highlighter);
}

void TraceToolsWindow::Hide() { Widget(WindowName)->getParent()->setVisible(false); }

bool TraceToolsWindow::IsShown() const { return Widget(WindowName)->getParent()->isVisible(); }

void TraceToolsWindow::Layout() {
    CEGUI::Window* tools = Widget(ToolsPanelName);
    // The panel holds the tools of all sets, so everything is hidden first and only the current
    // set is shown again.
    for (size_t i = 0; i < tools->getChildCount(); ++i) tools->getChildAtIdx(i)->setVisible(false);
    // With three tools and two actions, each 50 wide, the tools stand at 0, 50 and 100 and the
    // actions at 0 and 50 of their own panel. The panels become 150 and 100 wide, and the window
    // 250.
    int16_t x = 0, h = 0;
    auto place = [&](CEGUI::Window* button) {
        button->setPosition(CEGUI::UVector2(CEGUI::UDim(0, x), CEGUI::UDim(0, 0)));
        button->setVisible(true);
        const CEGUI::Sizef size = button->getPixelSize();
        x = int16_t(x + int16_t(size.d_width));
        h = std::max(h, int16_t(size.d_height));
    };
    if (const TraceToolMode* set = FindToolSet(m_toolSet))
        for (const auto& tool : set->tools) place(tool->GetButton());
    const int16_t toolsWidth = x;
    // Only x starts again, as the actions are placed relative to their own panel. The height runs
    // on, so both panels get that of the tallest button.
    x = 0;
    for (const auto& action : m_actions) place(action->GetButton());
    const int16_t actionsWidth = x;
    tools->setSize(CEGUI::USize(CEGUI::UDim(0, toolsWidth), CEGUI::UDim(0, h)));
    tools->setPosition(CEGUI::UVector2(CEGUI::UDim(0, 0), CEGUI::UDim(0, 0)));
    CEGUI::Window* actions = Widget(ActionsPanelName);
    actions->setSize(CEGUI::USize(CEGUI::UDim(0, actionsWidth), CEGUI::UDim(0, h)));
    actions->setPosition(CEGUI::UVector2(CEGUI::UDim(0, toolsWidth), CEGUI::UDim(0, 0)));
    Widget(WindowName)->setSize(CEGUI::USize(CEGUI::UDim(0, float(toolsWidth + actionsWidth)), CEGUI::UDim(0, h)));
}

void TraceToolsWindow::Serialize(Tarnwick::Serializer& s) {
    s.Mark("TraceToolsWindow");
    s.SerializeInt(m_inputMode);
    s.SerializeInt(m_toolSet);
    s.SerializeByte(m_flag);
    // One byte per tool follows, so the set must be known first, and the configuration must list
    // as many tools for it as when the data was written.
    if (const TraceToolMode* set = FindToolSet(m_toolSet)) {
        for (const auto& tool : set->tools) {
            auto* button = static_cast<CEGUI::RadioButtonEx*>(tool->GetButton());
            uint8_t selected = button->isSelected() ? 1 : 0;
            s.SerializeByte(selected);
            if (s.IsReading()) button->setSelected(selected != 0);
        }
    } else if (s.IsReading()) {
        s.Refuse("The trace tools window names the tool set " + std::to_string(m_toolSet) + ", which does not exist");
    }
    // When writing, this is the present state; when reading, the stored byte replaces it and
    // decides between Show and Hide below.
    uint8_t visible = IsShown() ? 1 : 0;
    s.SerializeByte(visible);
    s.Mark("TraceToolsWindowEnd");
    if (!s.IsReading()) return;
    if (visible)
        Show(m_inputMode, m_flag);
    else
        Hide();
}

} // namespace Build

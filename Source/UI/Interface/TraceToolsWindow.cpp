#include "UI/Interface/TraceToolsWindow.h"
#include <CEGUI/CEGUI.h>
#include "Core/Messages/MessageIds.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Message.h"
#include "Messenger.h"
#include "Tools/Error.h"
#ifdef TERVANE_WITH_WIDGETS
#include "TLSoundification.h"
#endif

namespace Build {

namespace {
// The sector mode and the tools of its two sets.
constexpr int SectorMode = 3;
constexpr float ButtonWidth = 84.0f, ButtonGap = 6.0f;
} // namespace

const std::array<const char*, TraceToolsWindow::ToolCount> TraceToolsWindow::ToolNames = {
    "traceArea", "placeFixed", "fillArea", "traceWall", "clearWall", "moveWall", "clearArea", "pipette"};

std::vector<int> TraceToolsWindow::ToolsOf(int mode, int flag) {
    if (mode != SectorMode) return {};
    if (flag) return {1, 6, 7};
    return {0, 2, 3, 4, 5, 6, 7};
}

TraceToolsWindow::TraceToolsWindow(CEGUI::Window* parent) {
    Tarnwick::GUIWidgetHandler& widgets = Tarnwick::GUIWidgetHandler::GetInstance();
    m_root = widgets.LoadLayout(LayoutFile, Prefix);
    if (!m_root)
        throw TARNWICK_ERROR(Tarnwick::Error, std::string("The layout ") + LayoutFile + " could not be loaded");
    for (int tool = 0; tool < ToolCount; ++tool) {
        CEGUI::Window* button = widgets.GetWidget(std::string(Prefix) + ToolNames[size_t(tool)]);
        m_buttons[size_t(tool)] = button;
        m_connections.push_back(
            button->subscribeEvent(CEGUI::PushButton::EventClicked, [button, tool](const CEGUI::EventArgs&) {
#ifdef TERVANE_WITH_WIDGETS
                CEGUI::TLSoundification::GetInstance().PlaySound(button, "clic");
#else
                (void)button;
#endif
                Tarnwick::Message selected(unsigned(MSG_TRACE_TOOL_0 + tool));
                Tarnwick::Messenger::GetInstance().Post(selected);
                return true;
            }));
    }
    m_root->setVisible(false);
    if (parent) parent->addChild(m_root);
}

TraceToolsWindow::~TraceToolsWindow() {
    for (auto& connection : m_connections) connection->disconnect();
    if (CEGUI::WindowManager::getSingletonPtr()) Tarnwick::GUIWidgetHandler::GetInstance().DestroyWidget(m_root, false);
}

void TraceToolsWindow::Show(int mode, int flag) {
    m_mode = mode;
    m_flag = flag;
    for (CEGUI::Window* button : m_buttons) button->setVisible(false);
    const std::vector<int> tools = ToolsOf(mode, flag);
    float x = ButtonGap;
    for (int tool : tools) {
        CEGUI::Window* button = m_buttons[size_t(tool)];
        button->setXPosition(CEGUI::UDim(0, x));
        button->setVisible(true);
        x += ButtonWidth + ButtonGap;
    }
    m_root->setWidth(CEGUI::UDim(0, x));
    m_root->setVisible(!tools.empty());
}

void TraceToolsWindow::Hide() { m_root->setVisible(false); }

bool TraceToolsWindow::IsShown() const { return m_root->isVisible(); }

} // namespace Build

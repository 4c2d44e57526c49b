/*
 * Loads one layout under a name prefix, finds its windows through that prefix, ties button clicks
 * to actions and puts the layout up as the GUI sheet. The destructor goes in a fixed order: click
 * handlers first, then the sheet, then the windows.
 */
#include "UI/Interface/ShellLayout.h"
#include <CEGUI/CEGUI.h>
#include "Graphics/Engine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Tools/Error.h"
#ifdef TERVANE_WITH_WIDGETS
#include "TLSoundification.h"
#endif

namespace Build {

// A file name without a dot is used whole, since substr then runs to its end.
ShellLayout::ShellLayout(const std::string& file) : m_prefix(file.substr(0, file.find('.')) + "_") {
    m_root = Tarnwick::GUIWidgetHandler::GetInstance().LoadLayout(file, m_prefix);
    if (!m_root) throw TARNWICK_ERROR(Tarnwick::Error, "The layout " + file + " could not be loaded");
}

ShellLayout::~ShellLayout() {
    for (auto& connection : m_connections) connection->disconnect();
    Tarnwick::Graphics::Engine& engine = Tarnwick::Graphics::Engine::GetInstance();
    // Another layout shown since then stays up, because the sheet is cleared only while it is
    // still this root.
    if (engine.GetGUISheet() == m_root) engine.SetGUISheet(nullptr);
    if (CEGUI::WindowManager::getSingletonPtr()) Tarnwick::GUIWidgetHandler::GetInstance().DestroyWidget(m_root, false);
}

CEGUI::Window* ShellLayout::Get(const std::string& name) const {
    return Tarnwick::GUIWidgetHandler::GetInstance().GetWidget(m_prefix + name);
}

void ShellLayout::OnClicked(const std::string& name, std::function<void()> action) {
    CEGUI::Window* button = Get(name);
    // The connection is kept so that the destructor can cut it before the button goes.
    m_connections.push_back(
        button->subscribeEvent(CEGUI::PushButton::EventClicked, [button, action](const CEGUI::EventArgs&) {
#ifdef TERVANE_WITH_WIDGETS
            CEGUI::TLSoundification::GetInstance().PlaySound(button, "clic");
#else
            (void)button;
#endif
            action();
            return true;
        }));
}

void ShellLayout::Show() { Tarnwick::Graphics::Engine::GetInstance().SetGUISheet(m_root); }

} // namespace Build

/*
 * Loads a small layout with one button whose click plays a sound, where the widgets are built in,
 * and posts the sector mode message with a null pointer. The root window belongs to this object
 * from the constructor to the destructor.
 */
#include "UI/Interface/ArchitectButton.h"
#include <CEGUI/CEGUI.h>
#include <string>
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PointerMessage.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Messenger.h"
#include "Tools/Error.h"
#ifdef TERVANE_WITH_WIDGETS
#include "TLSoundification.h"
#endif

namespace Build {

ArchitectButton::ArchitectButton(CEGUI::Window* parent) {
    Tarnwick::GUIWidgetHandler& widgets = Tarnwick::GUIWidgetHandler::GetInstance();
    m_root = widgets.LoadLayout(LayoutFile, Prefix);
    if (!m_root)
        throw TARNWICK_ERROR(Tarnwick::Error, std::string("The layout ") + LayoutFile + " could not be loaded");
    m_button = widgets.GetWidget(std::string(Prefix) + ButtonName);
    // The handler captures this local pointer, not the object, so it reads no member when it runs.
    CEGUI::Window* button = m_button;
    m_connection = button->subscribeEvent(CEGUI::PushButton::EventClicked, [button](const CEGUI::EventArgs&) {
#ifdef TERVANE_WITH_WIDGETS
        CEGUI::TLSoundification::GetInstance().PlaySound(button, "clic");
#else
        (void)button;
#endif
        PointerMessage enter(MSG_MODE_SECTOR, nullptr);
        Tarnwick::Messenger::GetInstance().Post(enter);
        return true;
    });
    // A null parent is allowed and leaves the root unattached.
    if (parent) parent->addChild(m_root);
}

ArchitectButton::~ArchitectButton() {
    // Disconnected even when the GUI is already down; only destroying the window needs the window
    // manager.
    m_connection->disconnect();
    if (CEGUI::WindowManager::getSingletonPtr()) Tarnwick::GUIWidgetHandler::GetInstance().DestroyWidget(m_root, false);
}

} // namespace Build

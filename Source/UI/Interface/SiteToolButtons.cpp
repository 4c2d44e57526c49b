/*
 * Loads a small layout with two buttons and turns each click into a message for the Messenger, one
 * for the zone mode and one for placing a crane. The constructor finds both buttons by their
 * prefixed names and hangs the root under the parent last. The destructor cuts both connections
 * before it gives the root up.
 */
#include "UI/Interface/SiteToolButtons.h"
#include <CEGUI/CEGUI.h>
#include <cstdint>
#include <string>
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/MessageTextPair.h"
#include "Core/Messages/PointerMessage.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Messenger.h"
#include "Tools/Error.h"
#ifdef TERVANE_WITH_WIDGETS
#include "TLSoundification.h"
#endif

namespace Build {

namespace {
void Click(CEGUI::Window* button) {
#ifdef TERVANE_WITH_WIDGETS
    CEGUI::TLSoundification::GetInstance().PlaySound(button, "clic");
#else
    (void)button;
#endif
}
} // namespace

SiteToolButtons::SiteToolButtons(CEGUI::Window* parent) {
    Tarnwick::GUIWidgetHandler& widgets = Tarnwick::GUIWidgetHandler::GetInstance();
    m_root = widgets.LoadLayout(LayoutFile, Prefix);
    // Thrown before anything is subscribed: the destructor does not run for a failed constructor,
    // and there is nothing yet to disconnect.
    if (!m_root)
        throw TARNWICK_ERROR(Tarnwick::Error, std::string("The layout ") + LayoutFile + " could not be loaded");
    CEGUI::Window* stock = widgets.GetWidget(std::string(Prefix) + StockAreaButton);
    m_stockConnection = stock->subscribeEvent(CEGUI::PushButton::EventClicked, [stock](const CEGUI::EventArgs&) {
        Click(stock);
        int32_t kind = 0; // the stock areas
        PointerMessage enter(MSG_MODE_ZONE, &kind);
        Tarnwick::Messenger::GetInstance().Post(enter);
        return true;
    });
    CEGUI::Window* crane = widgets.GetWidget(std::string(Prefix) + CraneButton);
    m_craneConnection = crane->subscribeEvent(CEGUI::PushButton::EventClicked, [crane](const CEGUI::EventArgs&) {
        Click(crane);
        MessageTextPair place(MSG_MODE_PLACE_CRANE, CraneModel, CraneModel, 0);
        Tarnwick::Messenger::GetInstance().Post(place);
        return true;
    });
    // Without a parent the root stays loaded but unattached; the destructor still destroys it.
    if (parent) parent->addChild(m_root);
}

SiteToolButtons::~SiteToolButtons() {
    m_stockConnection->disconnect();
    m_craneConnection->disconnect();
    // When the window manager is already gone, its windows went with it and must not be touched.
    if (CEGUI::WindowManager::getSingletonPtr()) Tarnwick::GUIWidgetHandler::GetInstance().DestroyWidget(m_root, false);
}

} // namespace Build

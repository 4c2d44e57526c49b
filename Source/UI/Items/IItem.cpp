/*
 * Loads an item's windows under its name, switches them between display modes and hands them back
 * to the widget cache at the end. Create drives the derived kind: it resets and binds the kind's
 * widgets, then applies a mode through SetDisplayMode, which gets its file from GetModeLayout.
 * Bound widgets must therefore be in place before a mode is set. Event connections and the
 * messenger subscription both point at the item, so they end before its windows go.
 */
#include "UI/Items/IItem.h"
#include <CEGUI/CEGUI.h>
#include "Core/Messages/MessageIds.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Messenger.h"
#include "Serializer.h"
#include "Settings.h"
#include "StaticLayout.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Items/ItemManager.h"
#include "UI/Items/ItemStringMessage.h"

namespace Build {

namespace {
const std::string LargeSuffix = "_large.layout";
const std::string InfoSuffix = "_info.layout";
} // namespace

IItem::IItem(const std::string& itemName)
    : m_widgets(&Tarnwick::GUIWidgetHandler::GetInstance()), m_itemName(itemName),
      m_forceReparse(Tarnwick::Settings::GetInstance().GetBool(ForceReparseKey, false)) {}

// Messages and events are cut off first, so that giving the windows back cannot call into a
// half-destroyed item. The window manager is tested because an item may outlive the interface,
// whose windows are then gone.
IItem::~IItem() {
    Unsubscribe();
    DisconnectAll();
    // Kept: a later item of the same name takes these windows again.
    if (CEGUI::WindowManager::getSingletonPtr()) {
        // The frame is a child of the item's window, so it goes back before its parent does.
        if (m_markee) m_widgets->DestroyWidget(m_markee, true);
        if (m_window) m_widgets->DestroyWidget(m_window, true);
    }
}

void IItem::Subscribe() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    // The messenger refuses a second subscription with an exception, hence the test.
    if (!messenger.IsSubscribed(this)) messenger.Subscribe(this);
}

void IItem::Unsubscribe() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
}

bool IItem::IsSubscribed() const { return Tarnwick::Messenger::GetInstance().IsSubscribed(const_cast<IItem*>(this)); }

void IItem::Create(int32_t mode) {
    // Drops the old pointers and connections, or binding again would leave a button with two
    // handlers.
    ResetWidgets();
    // The same file and name give the cached windows back.
    m_window = m_widgets->LoadLayout(GetCreationLayout(), m_itemName, "");
    BindWidgets();
    Tarnwick::LocalizedWidgetManager::GetInstance().LocalizeWindow(m_window, m_itemName);
    // Forced, because m_displayMode starts as ModeNormal: an unforced request for that mode would
    // return early and leave its layout unapplied.
    SetDisplayMode(mode == ModeDefault ? GetDefaultDisplayMode() : mode, true);
    Show();
}

// Reading and writing share this one sequence, so the order of the calls is the save format. Only
// values read are checked.
void IItem::Serialize(Tarnwick::Serializer& s) {
    s.Mark("IItem");
    s.ReadWriteString(m_registeredName);
    s.ReadWriteString(m_itemName);
    s.SerializeInt(m_displayMode);
    s.Mark("EndIItem");
    if (!s.IsReading()) return;
    // The item name prefixes window names, in which CEGUI takes '/' for a path.
    if (m_itemName.find('/') != std::string::npos) s.Refuse("An item is named \"" + m_itemName + "\"");
    // ModeDefault (4) is refused too: it is a request that Create resolves, never a stored mode.
    if (m_displayMode < ModeNormal || m_displayMode > ModeInfo)
        s.Refuse("An item shows the display mode " + std::to_string(m_displayMode));
}

void IItem::AttachTo(CEGUI::Window* parent) {
    if (m_window && parent) parent->addChild(m_window);
}

void IItem::AttachTo(const std::string& widgetName) { AttachTo(m_widgets->GetWidget(widgetName)); }

void IItem::DetachFrom(CEGUI::Window* parent) {
    // Only the actual parent lets go of the window; an item moved elsewhere meanwhile stays where
    // it is.
    if (m_window && parent && m_window->getParent() == parent) parent->removeChild(m_window);
}

void IItem::DetachFrom(const std::string& widgetName) { DetachFrom(m_widgets->GetWidget(widgetName)); }

std::string IItem::GetModeLayout(int32_t mode) const {
    std::string layout;
    switch (mode) {
    case ModeNormal: layout = GetNormalLayout(); break;
    case ModeLarge: layout = GetLargeLayout(); break;
    case ModeMaximum: layout = GetMaximumLayout(); break;
    case ModeInfo: {
        // Info has no getter of its own; its file sits beside the large one. "worker_large.layout"
        // becomes "worker_info.layout", and a large name without that suffix means no info mode.
        layout = GetLargeLayout();
        const size_t at = layout.find(LargeSuffix);
        if (at == std::string::npos) return std::string();
        layout.replace(at, LargeSuffix.size(), InfoSuffix);
        break;
    }
    default: return std::string();
    }
    return layout.empty() ? layout : LayoutFolder + layout;
}

void IItem::SetDisplayMode(int32_t mode, bool force) {
    const bool forced = force || m_forceReparse;
    if (mode == m_displayMode && !forced) return;
    const std::string layout = GetModeLayout(mode);
    // A mode without a layout is never selected.
    if (layout.empty()) return;
    // Set before the message is posted, so receivers that ask the item find the new mode.
    m_displayMode = mode;
    if (m_window)
        Tarnwick::LocalizedWidgetManager::GetInstance().RestoreLayoutProperties(layout, m_window, m_itemName, forced);
    if (!ItemManager::HasInstance() || !ItemManager::GetInstance().IsRegistered(m_registeredName)) return;
    ItemStringMessage changed(MSG_ORGANIZATION_ITEM, m_registeredName);
    Tarnwick::Messenger::GetInstance().Post(changed);
}

// The target mode always differs from the current one, so this works unforced. A kind without a
// maximum layout simply stays large.
void IItem::ToggleLargeAndMaximum() {
    if (m_displayMode == ModeLarge)
        SetDisplayMode(ModeMaximum, m_forceReparse);
    else if (m_displayMode == ModeMaximum)
        SetDisplayMode(ModeLarge, m_forceReparse);
}

void IItem::BindChangeModeButton(CEGUI::Window* button) {
    // The handler captures this, so the connection is stored for DisconnectAll to end. It returns
    // true for the other mouse buttons as well, which marks their clicks as handled.
    AddConnection(button->subscribeEvent(CEGUI::Window::EventMouseClick, [this](const CEGUI::EventArgs& args) {
        if (static_cast<const CEGUI::MouseEventArgs&>(args).button == CEGUI::LeftButton) ToggleLargeAndMaximum();
        return true;
    }));
}

void IItem::ShowMarkee(bool show) {
    // Hiding a frame that was never shown loads nothing.
    if (show && !m_markee && m_window) {
        m_markee = m_widgets->LoadLayout(MarkeeLayout, m_itemName, "");
        m_window->addChild(m_markee);
    }
    if (m_markee) m_markee->setVisible(show);
}

bool IItem::IsMarkeeShown() const { return m_markee && m_markee->isVisible(); }

CEGUI::Window* IItem::GetChildWidget(const std::string& suffix) const {
    return m_widgets->GetWidget(m_itemName + suffix);
}

void IItem::Show() {
    if (m_window) m_window->setVisible(true);
}

void IItem::Hide() {
    if (m_window) m_window->setVisible(false);
}

void IItem::SetDragInformation(const std::vector<std::string>& parameters) {
    // The cast also gives null when there is no window yet.
    auto* layout = dynamic_cast<CEGUI::StaticLayout*>(m_window);
    if (!layout) return;
    layout->ClearSourceDragInfo();
    layout->GetSourceDragInfo() = parameters;
}

} // namespace Build

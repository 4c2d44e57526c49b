/*
 * Runs an order panel that posts its order on a left click and keeps no state of its own.
 * BindWidgets connects the button, and Refresh, which needs the widgets bound, fills the texts and
 * the button's single image.
 */
#include "UI/Items/ItemPunctualOrder.h"
#include <CEGUI/CEGUI.h>
#include "UI/Items/ItemWidgets.h"

namespace Build {

void ItemPunctualOrder::BindWidgets() {
    m_icon = GetChildWidget("_itemPunctualOrder_orderIcon");
    m_text = GetChildWidget("_itemPunctualOrder_orderText");
    m_button = GetChildWidget("_itemPunctualOrder_orderButton");
    m_description = GetChildWidget("_itemPunctualOrder_orderDescriptionText");
    m_state = GetChildWidget("_itemPunctualOrder_orderStateText");
    AddConnection(m_button->subscribeEvent(CEGUI::Window::EventMouseButtonDown,
                                           CEGUI::Event::Subscriber(&ItemPunctualOrder::OnButtonDown, this)));
}

void ItemPunctualOrder::ResetWidgets() {
    DisconnectAll();
    m_icon = m_text = m_button = m_description = m_state = nullptr;
}

void ItemPunctualOrder::Refresh() {
    ShowOrder(m_icon, m_text, m_description);
    ItemWidgets::ClearImages(m_button);
    ItemWidgets::AddImage(m_button, ItemWidgets::Advisors, "ButtonHookNormal");
}

bool ItemPunctualOrder::OnButtonDown(const CEGUI::EventArgs& args) {
    // The cast holds because the handler is subscribed to a mouse button event, whose arguments
    // are MouseEventArgs. Other buttons post nothing.
    if (static_cast<const CEGUI::MouseEventArgs&>(args).button == CEGUI::LeftButton) PostOrder();
    return true;
}

} // namespace Build

/*
 * Runs an order panel whose button flips a saved on/off state. Refresh puts both button images in
 * place and ApplySelected shows the one that fits the state. A click flips the state, updates the
 * images and posts the order through the base class. BindWidgets must run before Refresh, which
 * uses the widgets without testing them.
 */
#include "UI/Items/ItemOptionOrder.h"
#include <CEGUI/CEGUI.h>
#include "Mechanics/Workforce/CrewOrderCatalog.h"
#include "Serializer.h"
#include "UI/Items/ItemWidgets.h"

namespace Build {

void ItemOptionOrder::Serialize(Tarnwick::Serializer& s) {
    ItemOrder::Serialize(s);
    s.Mark("ItemOptionOrder_Begin");
    s.SerializeByte(m_selected);
    s.Mark("ItemOptionOrder_End");
}

void ItemOptionOrder::BindWidgets() {
    m_icon = GetChildWidget("_itemOptionOrder_orderIcon");
    m_text = GetChildWidget("_itemOptionOrder_orderText");
    m_button = GetChildWidget("_itemOptionOrder_orderButton");
    m_description = GetChildWidget("_itemOptionOrder_orderDescriptionText");
    m_state = GetChildWidget("_itemOptionOrder_orderStateText");
    AddConnection(m_button->subscribeEvent(CEGUI::Window::EventMouseButtonDown,
                                           CEGUI::Event::Subscriber(&ItemOptionOrder::OnButtonDown, this)));
}

void ItemOptionOrder::ResetWidgets() {
    // The click handler is disconnected before the button pointer is dropped.
    DisconnectAll();
    m_icon = m_text = m_button = m_description = m_state = nullptr;
}

void ItemOptionOrder::Refresh() {
    ShowOrder(m_icon, m_text, m_description);
    const CrewOrderCatalog& catalog = CrewOrderCatalog::GetInstance();
    m_selectedImage = catalog.GetImage(OptionOrder, "selected");
    m_notSelectedImage = catalog.GetImage(OptionOrder, "not_selected");
    // Old images are removed first, so repeated refreshes do not pile them up.
    ItemWidgets::ClearImages(m_button);
    ItemWidgets::AddImage(m_button, ItemWidgets::Advisors, m_selectedImage);
    ItemWidgets::AddImage(m_button, ItemWidgets::Advisors, m_notSelectedImage);
    ApplySelected();
}

void ItemOptionOrder::ApplySelected() {
    ItemWidgets::SetImageVisible(m_button, ItemWidgets::Advisors, m_selectedImage, m_selected);
    ItemWidgets::SetImageVisible(m_button, ItemWidgets::Advisors, m_notSelectedImage, !m_selected);
}

bool ItemOptionOrder::OnButtonDown(const CEGUI::EventArgs&) {
    // The flip comes before PostOrder, which reads IsSelected: a click on an order that is off
    // posts 1.
    m_selected = !m_selected;
    ApplySelected();
    PostOrder();
    return true;
}

} // namespace Build

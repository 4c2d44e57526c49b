/*
 * Holds what the order panels share: saving the crew and order, showing the catalogue's entry and
 * posting the order. Derived classes supply the category and the selected state, which PostOrder
 * reads when it builds the message.
 */
#include "UI/Items/ItemOrder.h"
#include <CEGUI/Window.h>
#include "Core/Messages/FlagsMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Mechanics/Workforce/CrewOrder.h"
#include "Mechanics/Workforce/CrewOrderCatalog.h"
#include "Messenger.h"
#include "Serializer.h"
#include "UI/Items/ItemServices.h"
#include "UI/Items/ItemWidgets.h"

namespace Build {

void ItemOrder::Serialize(Tarnwick::Serializer& s) {
    s.Mark("ItemOrder_Begin");
    IItem::Serialize(s);
    s.SerializeByte(m_crew);
    s.SerializeInt(m_order);
    s.Mark("ItemWork_End");
}

void ItemOrder::PostOrder() {
    ItemServices::Get().CrewVoice(OrderVoice, m_crew);
    // For crew 3 and order 10, an option order just switched on sends 3, 0, 10, 1; a punctual
    // order sends 3, 1, 10, 0.
    FlagsMessage order(MSG_CREW_ORDER_GIVEN, m_crew, GetOrderCategory(), m_order, IsSelected() ? 1 : 0);
    Tarnwick::Messenger::GetInstance().Post(order);
}

void ItemOrder::ShowOrder(CEGUI::Window* icon, CEGUI::Window* text, CEGUI::Window* description) {
    const CrewOrder& order = CrewOrderCatalog::GetInstance().GetOrder(m_order);
    ItemWidgets::SetImage(icon, ItemWidgets::Advisors, order.image);
    text->setText(ItemWidgets::Text(order.text));
    description->setText(ItemWidgets::Text(order.description));
}

} // namespace Build

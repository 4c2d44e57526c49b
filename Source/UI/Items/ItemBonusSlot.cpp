/*
 * Draws the placeholder for a crew's free bonus place, a panel whose look comes wholly from its
 * layout. Crew and slot number only identify it, so construction ends once the widgets are
 * created, with no refresh and no subscription.
 */
#include "UI/Items/ItemBonusSlot.h"
#include "Serializer.h"
#include "UI/Items/ItemWidgets.h"

namespace Build {

ItemBonusSlot::ItemBonusSlot(const std::string& itemName, int32_t slot, uint8_t crew)
    : ItemBase(itemName), m_crew(crew), m_slot(slot) {
    m_registeredName = BuildRegisteredName({Key, itemName, std::to_string(crew), std::to_string(slot)});
    Create(ModeNormal);
}

std::string ItemBonusSlot::BuildRegisteredName(const std::vector<std::string>& p) {
    return ItemWidgets::Join({Key, ItemWidgets::Entry(p, 1), "crewNum", std::to_string(ItemWidgets::Number(p, 2)),
                              "slotNum", std::to_string(ItemWidgets::Number(p, 3))});
}

// The list holds the crew before the slot, while the constructor takes the slot first.
// {"_ItemBonusSlot", "column", "2", "4"} thus gives slot 4 of crew 2.
std::unique_ptr<IItem> ItemBonusSlot::CreateFrom(const std::vector<std::string>& p) {
    return std::make_unique<ItemBonusSlot>(ItemWidgets::Entry(p, 1), ItemWidgets::Number(p, 3),
                                           uint8_t(ItemWidgets::Number(p, 2)));
}

void ItemBonusSlot::Serialize(Tarnwick::Serializer& s) {
    s.Mark("ItemBonusSlot_Begin");
    IItem::Serialize(s);
    s.SerializeByte(m_crew);
    s.SerializeInt(m_slot);
    s.Mark("ItemBonusSlot_End");
}

void ItemBonusSlot::BindWidgets() {
    m_slotIcon = GetChildWidget("_itemBonusSlot_slotIcon");
    m_normalText = GetChildWidget("_itemBonusSlot_bonusNormalText");
}

// No events are connected in BindWidgets, so clearing the pointers is enough.
void ItemBonusSlot::ResetWidgets() {
    m_slotIcon = nullptr;
    m_normalText = nullptr;
}

} // namespace Build

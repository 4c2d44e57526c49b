// The item kinds the item manager makes, by kind number.
#include <map>
#include "UI/Items/ItemAdvisor.h"
#include "UI/Items/ItemBonus.h"
#include "UI/Items/ItemBonusSlot.h"
#include "UI/Items/ItemManager.h"
#include "UI/Items/ItemOptionOrder.h"
#include "UI/Items/ItemPunctualOrder.h"
#include "UI/Items/ItemWork.h"
#include "UI/Items/ItemWorker.h"

namespace Build {

namespace {
// The unused sub-kind parameter gives each instance the signature of KindEntry::make, so plain
// kinds and orders are built through the same pointer.
template <typename Item>
std::unique_ptr<IItem> MakeDefault(int32_t) {
    return std::make_unique<Item>();
}

// Orders share one kind number, so the saved sub-kind picks the class. ReadBody refuses the save
// when this returns null.
std::unique_ptr<IItem> MakeOrder(int32_t subKind) {
    if (subKind == ItemOrder::OptionOrder) return std::make_unique<ItemOptionOrder>();
    if (subKind == ItemOrder::PunctualOrder) return std::make_unique<ItemPunctualOrder>();
    return nullptr;
}

// The table is built on the first call and never changes after that. Orders have neither a name
// nor a create function, so GetRegisteredName throws for them and they can be made by loading
// alone.
const std::map<int32_t, ItemManager::KindEntry>& Kinds() {
    static const std::map<int32_t, ItemManager::KindEntry> kinds = {
        {IItem::KindWorker, {&ItemWorker::BuildRegisteredName, &ItemWorker::CreateFrom, &MakeDefault<ItemWorker>}},
        {IItem::KindAdvisor, {&ItemAdvisor::BuildRegisteredName, &ItemAdvisor::CreateFrom, &MakeDefault<ItemAdvisor>}},
        {IItem::KindBonus, {&ItemBonus::BuildRegisteredName, &ItemBonus::CreateFrom, &MakeDefault<ItemBonus>}},
        {IItem::KindBonusSlot,
         {&ItemBonusSlot::BuildRegisteredName, &ItemBonusSlot::CreateFrom, &MakeDefault<ItemBonusSlot>}},
        {IItem::KindOrder, {nullptr, nullptr, &MakeOrder}},
        {IItem::KindWork, {&ItemWork::BuildRegisteredName, &ItemWork::CreateFrom, &MakeDefault<ItemWork>}},
    };
    return kinds;
}
} // namespace

const ItemManager::KindEntry* ItemManager::FindKind(int32_t kind) {
    const auto found = Kinds().find(kind);
    // The pointer goes into the static map and stays valid after the call.
    return found == Kinds().end() ? nullptr : &found->second;
}

} // namespace Build

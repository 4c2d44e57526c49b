#pragma once
#include <memory>
#include <vector>
#include "UI/Items/IItem.h"

namespace Build {

// An empty bonus place of a crew, as the bonus columns show it until a
// bonus fills it. It hears no message.
class ItemBonusSlot : public ItemBase {
public:
    static constexpr const char* Key = "_ItemBonusSlot";

    // For loading.
    ItemBonusSlot() : ItemBase("") {}
    ItemBonusSlot(const std::string& itemName, int32_t slot, uint8_t crew);

    // "_ItemBonusSlot", item name, crew number, slot number.
    static std::string BuildRegisteredName(const std::vector<std::string>& parameters);
    static std::unique_ptr<IItem> CreateFrom(const std::vector<std::string>& parameters);

    void HandleMessage(const Tarnwick::Message& message) override { (void)message; }
    bool IsInterestedIn(unsigned id) const override { return (void)id, false; }
    // "ItemBonusSlot_Begin", the item, crew, slot, "ItemBonusSlot_End".
    void Serialize(Tarnwick::Serializer& serializer) override;
    int32_t GetItemType() const override { return KindBonusSlot; }
    void Refresh() override {}
    void RegisterReceiver() override {}
    std::string GetCreationLayout() const override { return "Items/itemBonusSlotCreation.layout"; }
    std::string GetNormalLayout() const override { return "itemBonusSlot_normal.layout"; }
    std::string GetLargeLayout() const override { return "itemBonusSlot_large.layout"; }
    std::string GetMaximumLayout() const override { return std::string(); }
    void BindWidgets() override;
    void ResetWidgets() override;

    uint8_t GetCrew() const { return m_crew; }
    int32_t GetSlot() const { return m_slot; }

private:
    uint8_t m_crew = 0;
    int32_t m_slot = 0;
    CEGUI::Window* m_slotIcon = nullptr;
    CEGUI::Window* m_normalText = nullptr;
};

} // namespace Build

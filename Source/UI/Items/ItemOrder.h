#pragma once
#include "UI/Items/IItem.h"

namespace Build {

// A crew order as an item panel: the crew and the order of the crew-order
// catalogue. Its option and punctual kinds come only from saves; they hear
// no message.
class ItemOrder : public ItemBase {
public:
    enum Category : int32_t { OptionOrder = 0, PunctualOrder = 1 };
    // The crew chief's voice when an order is given.
    static constexpr const char* OrderVoice = "OrgaWin09_";

    explicit ItemOrder(const std::string& itemName) : ItemBase(itemName) {}

    void HandleMessage(const Tarnwick::Message& message) override { (void)message; }
    // "ItemOrder_Begin", the item, crew, order, "ItemWork_End".
    void Serialize(Tarnwick::Serializer& serializer) override;
    int32_t GetItemType() const override { return KindOrder; }
    void RegisterReceiver() override {}
    std::string GetMaximumLayout() const override { return std::string(); }
    // Also the sub-kind the item manager saves.
    virtual int32_t GetOrderCategory() const = 0;
    // The voice of the crew's chief, then the crew's order (95) with the
    // category and the order.
    virtual void PostOrder();

    uint8_t GetCrew() const { return m_crew; }
    int32_t GetOrder() const { return m_order; }

protected:
    // The order's picture, text and description on the widgets given.
    void ShowOrder(CEGUI::Window* icon, CEGUI::Window* text, CEGUI::Window* description);
    virtual bool IsSelected() const { return false; }

    uint8_t m_crew = 0;
    int32_t m_order = 10;
};

} // namespace Build

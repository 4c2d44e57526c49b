/*
 * Declares an order panel without a lasting state. It adds nothing to the base's saved data and
 * keeps the base's IsSelected, so its messages carry 0 as the last flag.
 */
#pragma once
#include <CEGUI/EventArgs.h>
#include "UI/Items/ItemOrder.h"

namespace Build {

// A crew order the player gives once from its button.
class ItemPunctualOrder : public ItemOrder {
public:
    ItemPunctualOrder() : ItemOrder("") {}

    void Refresh() override;
    std::string GetCreationLayout() const override { return "Items/itemPunctualOrderCreation.layout"; }
    std::string GetNormalLayout() const override { return "itemPunctualOrder_normal.layout"; }
    std::string GetLargeLayout() const override { return "itemPunctualOrder_large.layout"; }
    void BindWidgets() override;
    void ResetWidgets() override;
    // Saved as the sub-kind, this value makes the loader build this class again.
    int32_t GetOrderCategory() const override { return PunctualOrder; }

private:
    bool OnButtonDown(const CEGUI::EventArgs& args);

    CEGUI::Window* m_icon = nullptr;
    CEGUI::Window* m_text = nullptr;
    CEGUI::Window* m_button = nullptr;
    CEGUI::Window* m_description = nullptr;
    CEGUI::Window* m_state = nullptr;
};

} // namespace Build

/*
 * Declares an order panel that carries a lasting on/off state on top of the base order. The base
 * class posts the order and asks IsSelected for the state to send.
 */
#pragma once
#include <CEGUI/EventArgs.h>
#include "UI/Items/ItemOrder.h"

namespace Build {

// A crew order the player switches on and off from its button.
class ItemOptionOrder : public ItemOrder {
public:
    // The name starts empty; the crew, the order and the state come from Serialize afterwards.
    ItemOptionOrder() : ItemOrder("") {}

    // The order part, then "ItemOptionOrder_Begin", selected, "ItemOptionOrder_End".
    void Serialize(Tarnwick::Serializer& serializer) override;
    void Refresh() override;
    std::string GetCreationLayout() const override { return "Items/itemOptionOrderCreation.layout"; }
    std::string GetNormalLayout() const override { return "itemOptionOrder_normal.layout"; }
    std::string GetLargeLayout() const override { return "itemOptionOrder_large.layout"; }
    void BindWidgets() override;
    void ResetWidgets() override;
    int32_t GetOrderCategory() const override { return OptionOrder; }
    // Overrides the base's constant false, so that the posted message tells on from off.
    bool IsSelected() const override { return m_selected; }

private:
    void ApplySelected();
    bool OnButtonDown(const CEGUI::EventArgs& args);

    bool m_selected = false;
    CEGUI::Window* m_icon = nullptr;
    CEGUI::Window* m_text = nullptr;
    CEGUI::Window* m_button = nullptr;
    CEGUI::Window* m_description = nullptr;
    CEGUI::Window* m_state = nullptr;
    // Catalogue image names kept by Refresh, so that ApplySelected can switch the images without
    // another lookup.
    std::string m_selectedImage, m_notSelectedImage;
};

} // namespace Build

/*
 * Declares an info window panel that holds no data about the site, only pointers to its two
 * widgets. Its named constructor builds and subscribes the panel at once, while the default one
 * leaves both to later calls.
 */
#pragma once
#include "UI/Items/IItem.h"

namespace Build {

// The building site as a whole in the info window.
class ItemBuildingSite : public IItem {
public:
    // Creates no widgets and does not subscribe; RegisterReceiver does the latter for an item made
    // this way.
    ItemBuildingSite() : IItem("") {}
    explicit ItemBuildingSite(const std::string& itemName);
    ~ItemBuildingSite() override;

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    // The item, "ItemBuildingSite", "EndItemBuildingSite".
    void Serialize(Tarnwick::Serializer& serializer) override;
    int32_t GetItemType() const override { return KindBuildingSite; }
    void Refresh() override;
    void RegisterReceiver() override { Subscribe(); }
    std::string GetCreationLayout() const override { return "Items/itemBuildingSiteCreation.layout"; }
    std::string GetNormalLayout() const override { return std::string(); }
    std::string GetLargeLayout() const override { return "itemBuildingSite_large.layout"; }
    std::string GetMaximumLayout() const override { return std::string(); }
    void BindWidgets() override;
    void ResetWidgets() override;
    int32_t GetDefaultDisplayMode() const override { return ModeInfo; }

private:
    // Both pointers are set by BindWidgets and cleared by ResetWidgets; in between they refer to
    // widgets of the current layout.
    CEGUI::Window* m_text = nullptr;
    CEGUI::Window* m_icon = nullptr;
};

} // namespace Build

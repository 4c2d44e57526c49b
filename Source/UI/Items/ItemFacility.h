#pragma once
#include <array>
#include "Construction/Placeables/ISiteBuyable.h"
#include "UI/Items/IItem.h"

namespace Build {

class Facility;

// A placed site facility in the info window: its type, its running cost and
// the facility credits it uses (minus) or provides (plus), one small widget
// each. It hears no message.
class ItemFacility : public IItem {
public:
    static constexpr int32_t NoType = 14;

    ItemFacility() : IItem("") {}
    ItemFacility(const Facility& facility, const std::string& itemName);

    void HandleMessage(const Tarnwick::Message& message) override { (void)message; }
    bool IsInterestedIn(unsigned id) const override { return (void)id, false; }
    // The item, "ItemFacility", index, "EndItemFacility".
    void Serialize(Tarnwick::Serializer& serializer) override;
    int32_t GetItemType() const override { return KindFacility; }
    void Refresh() override;
    void RegisterReceiver() override {}
    std::string GetCreationLayout() const override { return "Items/itemFacilityCreation.layout"; }
    std::string GetNormalLayout() const override { return std::string(); }
    std::string GetLargeLayout() const override { return "itemFacility_large.layout"; }
    std::string GetMaximumLayout() const override { return std::string(); }
    void BindWidgets() override;
    void ResetWidgets() override;
    int32_t GetDefaultDisplayMode() const override { return ModeInfo; }

    void SetFacility(const Facility& facility);
    int32_t GetIndex() const { return m_index; }
    int32_t GetFacilityType() const { return m_type; }
    // The credit's widget container, or null when the credit is not shown.
    CEGUI::Window* GetCreditWidget(size_t credit) const { return m_credits[credit].container; }

private:
    struct CreditWidgets {
        CEGUI::Window* container = nullptr;
        CEGUI::Window* image = nullptr;
        CEGUI::Window* text = nullptr;
    };

    int32_t m_index = 0;
    int32_t m_type = NoType;
    std::array<CreditWidgets, ISiteBuyable::KindCount> m_credits{};
    CEGUI::Window* m_icon = nullptr;
    CEGUI::Window* m_text = nullptr;
    CEGUI::Window* m_infoPanel = nullptr;
    CEGUI::Window* m_costPanel = nullptr;
    CEGUI::Window* m_regularCost = nullptr;
};

} // namespace Build

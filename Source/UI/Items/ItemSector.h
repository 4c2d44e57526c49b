#pragma once
#include "UI/Items/IItem.h"

namespace Build {

// A sector of a floor in the info window, by its running index on the
// floor's sector grid: its type, its surface and its key-factor scores.
class ItemSector : public IItem {
public:
    // The key factors' names by score index.
    static const char* const KeyFactorTexts[9];

    ItemSector() : IItem("") {}
    ItemSector(int32_t index, int16_t floor, const std::string& itemName);
    ~ItemSector() override;

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    // The item, "ItemSector", floor, index, "EndItemSector".
    void Serialize(Tarnwick::Serializer& serializer) override;
    int32_t GetItemType() const override { return KindSector; }
    // Nothing for a floor out of range or an index without a sector.
    void Refresh() override;
    void RegisterReceiver() override { Subscribe(); }
    std::string GetCreationLayout() const override { return "Items/itemSectorCreation.layout"; }
    std::string GetNormalLayout() const override { return std::string(); }
    std::string GetLargeLayout() const override { return "itemSector_large.layout"; }
    std::string GetMaximumLayout() const override { return std::string(); }
    void BindWidgets() override;
    void ResetWidgets() override;
    int32_t GetDefaultDisplayMode() const override { return ModeInfo; }

    void SetSector(int32_t index, int16_t floor);
    int32_t GetIndex() const { return m_index; }
    int16_t GetFloor() const { return m_floor; }

private:
    int16_t m_floor = 0;
    int32_t m_index = 0;
    CEGUI::Window* m_icon = nullptr;
    CEGUI::Window* m_name = nullptr;
    CEGUI::Window* m_surface = nullptr;
};

} // namespace Build

#pragma once
#include "UI/Items/IItem.h"

namespace Build {

// A floor of the building in the info window: its name, its surface, the
// workers of the crews that rally on it and how far its construction step is.
class ItemFloor : public IItem {
public:
    ItemFloor() : IItem("") {}
    ItemFloor(int16_t floor, const std::string& itemName);
    ~ItemFloor() override;

    void HandleMessage(const Tarnwick::Message& message) override { (void)message; }
    // The item, "ItemFloor", floor, "EndItemFloor".
    void Serialize(Tarnwick::Serializer& serializer) override;
    int32_t GetItemType() const override { return KindFloor; }
    void Refresh() override;
    void RegisterReceiver() override { Subscribe(); }
    std::string GetCreationLayout() const override { return "Items/itemFloorCreation.layout"; }
    std::string GetNormalLayout() const override { return std::string(); }
    std::string GetLargeLayout() const override { return "itemFloor_large.layout"; }
    std::string GetMaximumLayout() const override { return std::string(); }
    void BindWidgets() override;
    void ResetWidgets() override;
    int32_t GetDefaultDisplayMode() const override { return ModeInfo; }

    void SetFloor(int16_t floor);
    int16_t GetFloor() const { return m_floor; }

private:
    int16_t m_floor = 0;
    CEGUI::Window* m_icon = nullptr;
    CEGUI::Window* m_floorText = nullptr;
    CEGUI::Window* m_infoPanel = nullptr;
    CEGUI::Window* m_surface = nullptr;
    CEGUI::Window* m_progress = nullptr;
    CEGUI::Window* m_workers = nullptr;
};

} // namespace Build

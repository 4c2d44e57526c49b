#pragma once
#include "UI/Items/IItem.h"

namespace Build {

class Crew;

// A crew in the info window: its icon, its name and the counts of its
// workers and machines as they were when the crew was last set.
class ItemCrew : public IItem {
public:
    ItemCrew() : IItem("") {}
    ItemCrew(const Crew& crew, const std::string& itemName);
    ~ItemCrew() override;

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    // The item, "ItemCrew", name, icon, crew, counts, "EndItemCrew".
    void Serialize(Tarnwick::Serializer& serializer) override;
    int32_t GetItemType() const override { return KindCrew; }
    // Nothing when the crew is gone; the counts are not counted again.
    void Refresh() override;
    void RegisterReceiver() override { Subscribe(); }
    std::string GetCreationLayout() const override { return "Items/itemCrewCreation.layout"; }
    std::string GetNormalLayout() const override { return "itemCrew_normal.layout"; }
    std::string GetLargeLayout() const override { return "itemCrew_large.layout"; }
    std::string GetMaximumLayout() const override { return std::string(); }
    void BindWidgets() override;
    void ResetWidgets() override;
    int32_t GetDefaultDisplayMode() const override { return ModeInfo; }

    // Another crew, its members counted.
    void SetCrew(const Crew& crew);
    uint8_t GetCrew() const { return m_crew; }
    int GetWorkerCount() const { return m_workers; }
    int GetVehicleCount() const { return m_vehicles; }

private:
    uint8_t m_crew = 0;
    std::string m_name, m_icon;
    int32_t m_workers = 0;
    int32_t m_vehicles = 0;
    CEGUI::Window* m_iconWidget = nullptr;
    CEGUI::Window* m_nameText = nullptr;
    CEGUI::Window* m_workersText = nullptr;
    CEGUI::Window* m_vehiclesText = nullptr;
};

} // namespace Build

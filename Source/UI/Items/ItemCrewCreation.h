#pragma once
#include <CEGUI/EventArgs.h>
#include <memory>
#include <vector>
#include "UI/Items/IItem.h"

namespace Build {

// A crew the player may create, as an item panel: the free crew icon and
// the button that creates the crew. Always in the normal mode.
class ItemCrewCreation : public IItem {
public:
    static constexpr const char* Key = "_ItemCrewCreation";

    ItemCrewCreation() : IItem("") {}
    ItemCrewCreation(const std::string& crewName, const std::string& crewIcon, const std::string& itemName);
    ~ItemCrewCreation() override;

    // "_ItemCrewCreation", crew name, crew icon, item name.
    static std::string BuildRegisteredName(const std::vector<std::string>& parameters);
    static std::unique_ptr<IItem> CreateFrom(const std::vector<std::string>& parameters);

    void HandleMessage(const Tarnwick::Message& message) override { (void)message; }
    bool IsInterestedIn(unsigned id) const override { return (void)id, false; }
    // The item, "ItemCrewCreation", crew name, crew icon, "EndItemCrewCreation".
    void Serialize(Tarnwick::Serializer& serializer) override;
    int32_t GetItemType() const override { return KindCrewCreation; }
    void Refresh() override;
    void RegisterReceiver() override { Subscribe(); }
    // The normal mode, whatever is asked.
    void SetDisplayMode(int32_t mode, bool force) override;
    std::string GetCreationLayout() const override { return "Items/itemCrewCreationCreation.layout"; }
    std::string GetNormalLayout() const override { return "itemCrewCreation_normal.layout"; }
    std::string GetLargeLayout() const override { return std::string(); }
    std::string GetMaximumLayout() const override { return std::string(); }
    void BindWidgets() override;
    void ResetWidgets() override;

    const std::string& GetCrewName() const { return m_crewName; }
    const std::string& GetCrewIcon() const { return m_crewIcon; }

private:
    bool OnCreate(const CEGUI::EventArgs& args);

    std::string m_crewName, m_crewIcon;
    CEGUI::Window* m_icon = nullptr;
    CEGUI::Window* m_button = nullptr;
};

} // namespace Build

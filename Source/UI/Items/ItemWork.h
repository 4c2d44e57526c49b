#pragma once
#include <CEGUI/EventArgs.h>
#include <memory>
#include <vector>
#include "UI/Items/IItem.h"

namespace Build {

class WorkModel;

// One work type of a crew as an item panel: its picture, texts and the
// crew's priority for it, which a click on its button raises by one (3 back
// to 0).
class ItemWork : public ItemBase {
public:
    static constexpr const char* Key = "_ItemWork";
    static constexpr int32_t NoWorkType = 8;
    // By priority 0 to 3.
    static const char* const PriorityImages[4];
    static const char* const PriorityTexts[4];

    ItemWork() : ItemBase("") {}
    ItemWork(const std::string& itemName, int32_t workType, uint8_t crew);
    ~ItemWork() override;

    // "_ItemWork", item name, work type, crew number.
    static std::string BuildRegisteredName(const std::vector<std::string>& parameters);
    static std::unique_ptr<IItem> CreateFrom(const std::vector<std::string>& parameters);
    // The work types' texts and pictures, read on first use.
    static const WorkModel& GetWorkModel();

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    // The registered name again, the windows, then Refresh.
    void Create(int32_t mode) override;
    // The item, "ItemWork_Begin", work type, crew, "ItemWork_End".
    void Serialize(Tarnwick::Serializer& serializer) override;
    int32_t GetItemType() const override { return KindWork; }
    // Nothing when the crew is gone.
    void Refresh() override;
    void RegisterReceiver() override;
    std::string GetCreationLayout() const override { return "Items/itemWorkCreation.layout"; }
    std::string GetNormalLayout() const override { return "itemWork_normal.layout"; }
    std::string GetLargeLayout() const override { return "itemWork_large.layout"; }
    std::string GetMaximumLayout() const override { return std::string(); }
    void BindWidgets() override;
    void ResetWidgets() override;

    int32_t GetWorkType() const { return m_workType; }
    uint8_t GetCrew() const { return m_crew; }

private:
    bool OnPriorityClicked(const CEGUI::EventArgs& args);

    int32_t m_workType = NoWorkType;
    uint8_t m_crew = 0;
    bool m_subscribed = false;
    CEGUI::Window* m_icon = nullptr;
    CEGUI::Window* m_text = nullptr;
    CEGUI::Window* m_button = nullptr;
    CEGUI::Window* m_description = nullptr;
    CEGUI::Window* m_priorityText = nullptr;
};

} // namespace Build

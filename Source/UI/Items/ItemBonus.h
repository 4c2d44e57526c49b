#pragma once
#include <CEGUI/EventArgs.h>
#include <memory>
#include <vector>
#include "UI/Items/IItem.h"
#include "UI/Items/ItemWidgets.h"

namespace Build {

class BonusModel;

// A bonus of the bonus catalogue as an item panel: offered (crew 0) or owned
// by a crew, with the facility credit it needs and, for a crew's bonus that
// has a meeting, the button that starts the meeting and its hook: 0 the
// meeting can start, 1 asked for, 2 under way.
class ItemBonus : public ItemBase {
public:
    static constexpr const char* Key = "_ItemBonus";
    // The crew chief's voice when a meeting is asked for.
    static constexpr const char* MeetingVoice = "OrgaWin09_";
    enum HookState : int32_t { HookReady = 0, HookAsked = 1, HookRunning = 2 };

    ItemBonus() : ItemBase("") {}
    ItemBonus(const std::string& itemName, int32_t bonus, uint8_t crew);
    ~ItemBonus() override;

    // "_ItemBonus", item name, bonus id, crew number.
    static std::vector<std::string> BuildParameters(const std::string& itemName, int32_t bonus, uint8_t crew);
    static std::string BuildRegisteredName(const std::vector<std::string>& parameters);
    static std::unique_ptr<IItem> CreateFrom(const std::vector<std::string>& parameters);

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    // Then the drag information.
    void Create(int32_t mode) override;
    // The item, "ItemBonus_Begin", bonus, hook state, crew, "ItemBonusSlot_End".
    void Serialize(Tarnwick::Serializer& serializer) override;
    int32_t GetItemType() const override { return KindBonus; }
    void Refresh() override;
    void RegisterReceiver() override { Subscribe(); }
    std::string GetCreationLayout() const override { return "Items/itemBonusCreation.layout"; }
    std::string GetNormalLayout() const override { return "itemBonus_normal.layout"; }
    std::string GetLargeLayout() const override { return "itemBonus_large.layout"; }
    std::string GetMaximumLayout() const override { return std::string(); }
    void BindWidgets() override;
    void ResetWidgets() override;

    void SetHookState(int32_t state);
    int32_t GetHookState() const { return m_hookState; }
    int32_t GetBonus() const { return m_bonus; }
    uint8_t GetCrew() const { return m_crew; }

private:
    const BonusModel& Model() const;
    bool OnStartMeeting(const CEGUI::EventArgs& args);

    int32_t m_bonus = 0;
    CEGUI::Window* m_icon = nullptr;
    CEGUI::Window* m_normalText = nullptr;
    CEGUI::Window* m_largeText = nullptr;
    CEGUI::Window* m_description = nullptr;
    CEGUI::Window* m_startMeeting = nullptr;
    int32_t m_hookState = HookReady;
    uint8_t m_crew = 0;
    ItemWidgets::ShownCost m_shownCost;
};

} // namespace Build

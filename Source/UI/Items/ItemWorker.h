#pragma once
#include <CEGUI/EventArgs.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "UI/Items/IItem.h"
#include "UI/Items/ItemWidgets.h"

namespace Build {

class WorkerInfo;

// A worker or a candidate as an item panel, found again by his record's
// names: portrait, motivation, medals, career, salary choice, chief controls
// and, for a candidate, the facility credit hiring him takes. It follows him
// from candidate to hired.
class ItemWorker : public ItemBase {
public:
    static constexpr const char* Key = "_ItemWorker";
    // Whether the authority icon shows, and its picture.
    struct Authority {
        bool shown;
        std::string image;
    };

    ItemWorker() : ItemBase("") {}
    ItemWorker(const WorkerInfo& record, const std::string& itemName);
    ~ItemWorker() override;

    // "_ItemWorker", first name, last name, item name.
    static std::vector<std::string> BuildParameters(const WorkerInfo& record, const std::string& itemName);
    static std::string BuildRegisteredName(const std::vector<std::string>& parameters);
    static std::unique_ptr<IItem> CreateFrom(const std::vector<std::string>& parameters);
    // The pictures of the ratings, imageset "Advisors".
    static std::string GetMotivationImage(float motivation, bool hurt);
    // "<prefix>00" to "<prefix>04" by the level cut toward zero, "<prefix>05" above.
    static std::string GetLevelImage(const std::string& prefix, float value);
    static Authority GetAuthority(int32_t rank, float gold);

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    // Then the drag information.
    void Create(int32_t mode) override;
    // The item, "ItemWorker_Begin", first name, last name, "ItemWorker_End".
    void Serialize(Tarnwick::Serializer& serializer) override;
    int32_t GetItemType() const override { return KindWorker; }
    // Nothing when the record is gone.
    void Refresh() override;
    void RegisterReceiver() override { Subscribe(); }
    std::string GetCreationLayout() const override { return "Items/itemWorkerCreation.layout"; }
    std::string GetNormalLayout() const override { return "itemWorker_normal.layout"; }
    std::string GetLargeLayout() const override { return "itemWorker_large.layout"; }
    std::string GetMaximumLayout() const override { return "itemWorker_maximum.layout"; }
    // "career" is the worker's career.
    bool MatchesCriteria(const ParameterMap& criteria) const override;
    void BindWidgets() override;
    void ResetWidgets() override;

    // Another record in the same windows.
    void SetWorker(const WorkerInfo& record);
    const std::string& GetFirstName() const { return m_firstName; }
    const std::string& GetLastName() const { return m_lastName; }
    // The record, or null when it is gone.
    WorkerInfo* FindRecord() const;
    void UpdateCost();

private:
    bool OnChiefClicked(const CEGUI::EventArgs& args);
    bool OnSalaryDown(const CEGUI::EventArgs& args, int32_t level);
    bool OnChangeMode(const CEGUI::EventArgs& args);
    bool IsOwnWorker(const void* worker) const;
    bool IsOwnCrew(uint8_t crew) const;

    std::string m_firstName, m_lastName;
    ItemWidgets::ShownCost m_shownCost;
    std::optional<bool> m_costVisible; // unknown until first set
    CEGUI::Window* m_item = nullptr;
    CEGUI::Window* m_portrait = nullptr;
    CEGUI::Window* m_motivation = nullptr;
    CEGUI::Window* m_gold = nullptr;
    CEGUI::Window* m_silver = nullptr;
    CEGUI::Window* m_bronze = nullptr;
    CEGUI::Window* m_career = nullptr;
    CEGUI::Window* m_name = nullptr;
    CEGUI::Window* m_salary = nullptr;
    CEGUI::Window* m_salaryButtons[3] = {nullptr, nullptr, nullptr}; // low, middle, high
    CEGUI::Window* m_chiefButton = nullptr;
    CEGUI::Window* m_chiefImage = nullptr;
    CEGUI::Window* m_authority = nullptr;
    CEGUI::Window* m_description = nullptr;
    CEGUI::Window* m_changeMode = nullptr;
};

} // namespace Build

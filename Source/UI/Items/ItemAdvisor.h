#pragma once
#include <memory>
#include <vector>
#include "UI/Items/IItem.h"

namespace Build {

class HireableAdvisor;

// A hireable advisor as an item panel: portrait, name, title, salary and,
// while he is locked, the points that unlock him.
class ItemAdvisor : public ItemBase {
public:
    static constexpr const char* Key = "_ItemAdvisor";
    static constexpr int32_t NoType = 6;

    ItemAdvisor() : ItemBase("") {}
    ItemAdvisor(int32_t type, int32_t id, const std::string& itemName);
    ~ItemAdvisor() override;

    // "_ItemAdvisor", advisor type, advisor id, item name.
    static std::vector<std::string> BuildParameters(int32_t type, int32_t id, const std::string& itemName);
    static std::string BuildRegisteredName(const std::vector<std::string>& parameters);
    static std::unique_ptr<IItem> CreateFrom(const std::vector<std::string>& parameters);

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    void Create(int32_t mode) override;
    // The item, "ItemAdvisor_Begin", type, id, "ItemAdvisor_End".
    void Serialize(Tarnwick::Serializer& serializer) override;
    int32_t GetItemType() const override { return KindAdvisor; }
    void Refresh() override;
    // A second subscription is a warning in the log.
    void RegisterReceiver() override;
    std::string GetCreationLayout() const override { return "Items/itemAdvisorCreation.layout"; }
    std::string GetNormalLayout() const override { return "itemAdvisor_normal.layout"; }
    std::string GetLargeLayout() const override { return "itemAdvisor_large.layout"; }
    std::string GetMaximumLayout() const override { return "itemAdvisor_maximum.layout"; }
    void SetDisplayMode(int32_t mode, bool force) override;
    void BindWidgets() override;
    void ResetWidgets() override;

    int32_t GetAdvisorType() const { return m_type; }
    int32_t GetAdvisorId() const { return m_id; }
    // Null when the manager has no such advisor.
    HireableAdvisor* FindRecord() const;

private:
    int32_t m_type = NoType;
    int32_t m_id = 0;
    CEGUI::Window* m_item = nullptr;
    CEGUI::Window* m_portrait = nullptr;
    CEGUI::Window* m_lock = nullptr;
    CEGUI::Window* m_name = nullptr;
    CEGUI::Window* m_title = nullptr;
    CEGUI::Window* m_salary = nullptr;
    CEGUI::Window* m_points = nullptr;
    CEGUI::Window* m_description = nullptr;
    CEGUI::Window* m_changeMode = nullptr;
};

} // namespace Build

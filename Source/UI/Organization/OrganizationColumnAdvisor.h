#pragma once
#include <cstdint>
#include "UI/Organization/IOrganizationColumn.h"

namespace Build {

class HireableAdvisor;

// The company's hired advisors. An advisor of the catalogue dropped on it is
// hired: at once when he was paid for once or is his type's default, else
// after the player confirms paying his enterprise points. What it shows
// follows the advisors' hire and dismissal messages.
class OrganizationColumnAdvisor : public IOrganizationColumn {
public:
    OrganizationColumnAdvisor(OrganizationWindow& owner, const std::string& name);
    explicit OrganizationColumnAdvisor(OrganizationWindow& owner);
    ~OrganizationColumnAdvisor() override;

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    ColumnKind GetColumnKind() const override { return ColumnKind::Advisor; }
    bool IsDragAuthorized(int32_t) const override { return true; }
    void FillItems(std::list<IItem*>& items) override;
    void CreateHeader() override {}
    void UpdateTitle() override {}
    void SetIcon() override { AddHeaderImage("Advisors", "Advisors"); }
    bool OnItemDropped(CEGUI::StaticLayout& dragged) override;
    // Only the column's own layout: the other columns keep their places.
    void AddItem(IItem* item, bool relayout) override;

    // The yes of the hire box: the advisor is hired when he still may be and
    // the player still has the points; nothing otherwise.
    void OnHireConfirmed(int32_t type, int32_t id);

    // The advisor item of a record in a column of that name.
    static std::vector<std::string> AdvisorParameters(const std::string& column, const HireableAdvisor& advisor);
    // The advisor a dragged advisor item names; null (logged) for another item,
    // too short a drag information, numbers that do not parse or an unknown advisor.
    static HireableAdvisor* DraggedAdvisor(const OrganizationWindow& window, CEGUI::StaticLayout& dragged);
};

} // namespace Build

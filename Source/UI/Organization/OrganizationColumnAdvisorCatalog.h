#pragma once
#include "UI/Organization/IOrganizationColumn.h"

namespace Build {

// The advisors the company may hire. A hired advisor dropped on it is
// dismissed and his type's default hired, unless he is that default.
class OrganizationColumnAdvisorCatalog : public IOrganizationColumn {
public:
    OrganizationColumnAdvisorCatalog(OrganizationWindow& owner, const std::string& name);
    explicit OrganizationColumnAdvisorCatalog(OrganizationWindow& owner);
    ~OrganizationColumnAdvisorCatalog() override;

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    ColumnKind GetColumnKind() const override { return ColumnKind::AdvisorCatalog; }
    bool IsDragAuthorized(int32_t) const override { return true; }
    void FillItems(std::list<IItem*>& items) override;
    void CreateHeader() override {}
    void UpdateTitle() override {}
    void SetIcon() override { AddHeaderImage("Advisors", "IconCVs"); }
    bool OnItemDropped(CEGUI::StaticLayout& dragged) override;
    void AddItem(IItem* item, bool relayout) override;
};

} // namespace Build

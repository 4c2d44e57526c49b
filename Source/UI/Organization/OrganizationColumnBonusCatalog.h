#pragma once
#include "UI/Organization/IOrganizationColumn.h"

namespace Build {

// The bonuses on offer: those of the reserve crew. A crew's bonus dropped on
// it is taken from that crew.
class OrganizationColumnBonusCatalog : public IOrganizationColumn {
public:
    OrganizationColumnBonusCatalog(OrganizationWindow& owner, const std::string& name);
    explicit OrganizationColumnBonusCatalog(OrganizationWindow& owner);
    ~OrganizationColumnBonusCatalog() override;

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    ColumnKind GetColumnKind() const override { return ColumnKind::BonusCatalog; }
    bool IsDragAuthorized(int32_t) const override { return true; }
    void CreateHeader() override {}
    void UpdateTitle() override {}
    void SetIcon() override { AddHeaderImage("Advisors", "IconObjects"); }
    bool OnItemDropped(CEGUI::StaticLayout& dragged) override;

    IItem* GetBonusItem(int32_t bonus);
};

} // namespace Build

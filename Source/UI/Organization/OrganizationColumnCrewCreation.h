#pragma once
#include "UI/Organization/IOrganizationColumn.h"

namespace Build {

// The crews that can still be created: one offer per free crew icon, the
// offer of a created crew removed, that of a deleted crew appended again.
// Nothing is dragged out of it or onto it.
class OrganizationColumnCrewCreation : public IOrganizationColumn {
public:
    OrganizationColumnCrewCreation(OrganizationWindow& owner, const std::string& name);
    explicit OrganizationColumnCrewCreation(OrganizationWindow& owner);
    ~OrganizationColumnCrewCreation() override;

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    ColumnKind GetColumnKind() const override { return ColumnKind::CrewCreation; }
    bool IsDragAuthorized(int32_t) const override { return false; }
    void Serialize(Tarnwick::Serializer& serializer) override;
    void FillItems(std::list<IItem*>& items) override;
    void CreateHeader() override;
    void UpdateTitle() override {}
    void SetIcon() override { AddHeaderImage("Advisors", "NewCrew"); }
    bool OnItemDropped(CEGUI::StaticLayout&) override { return false; }
    void CreateWindow() override;

    static std::string GetCrewNameOfIcon(const std::string& icon);
    IItem* GetCreationItem(const std::string& crewName, const std::string& icon);
    // The offer of a crew; the last one when none matches; null for none.
    IItem* FindCreationItem(const std::string& crewName, const std::string& icon) const;
};

} // namespace Build

#pragma once
#include "UI/Organization/CrewHeaderPanel.h"
#include "UI/Organization/IOrganizationColumn.h"

namespace Build {

// The work priorities of one crew: one work item per work type under the
// crew's header. The window takes no column of this kind, so only its
// work items remain, registered. Nothing is dragged out of it or onto it.
class OrganizationColumnOrder : public IOrganizationColumn {
public:
    static constexpr int32_t WorkTypeCount = 8;

    OrganizationColumnOrder(OrganizationWindow& owner, const std::string& name, uint8_t crew);
    explicit OrganizationColumnOrder(OrganizationWindow& owner);
    ~OrganizationColumnOrder() override;

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    ColumnKind GetColumnKind() const override { return ColumnKind::Order; }
    bool IsDragAuthorized(int32_t) const override { return false; }
    void Serialize(Tarnwick::Serializer& serializer) override;
    bool IsCrewRelated() const override { return true; }
    uint8_t GetCrewNumber() const override { return m_crew; }
    bool IsCrewDeleted() const override { return m_crewDeleted; }
    void MarkCrewDeleted() override { m_crewDeleted = true; }
    bool IsRemovable() const override { return m_removable; }
    void FillItems(std::list<IItem*>& items) override;
    void CreateHeader() override { m_header.Load(GetPrefix(), GetHeaderInfoPanel()); }
    void UpdateTitle() override;
    void SetIcon() override { SetCrewIcon(); }
    bool OnItemDropped(CEGUI::StaticLayout&) override { return false; }

private:
    uint8_t m_crew = 0;
    CrewHeaderPanel m_header;
    bool m_crewDeleted = false;
    bool m_removable = true;
};

} // namespace Build

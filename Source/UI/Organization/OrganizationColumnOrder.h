#pragma once
#include "UI/Organization/CrewRelatedColumn.h"

namespace Build {

// The work priorities of one crew: one work item per work type under the
// crew's header. The window takes no column of this kind, so only its
// work items remain, registered. Nothing is dragged out of it or onto it.
class OrganizationColumnOrder : public CrewRelatedColumn {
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
    void FillItems(std::list<IItem*>& items) override;
    bool OnItemDropped(CEGUI::StaticLayout&) override { return false; }
};

} // namespace Build

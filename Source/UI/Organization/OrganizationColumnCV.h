#pragma once
#include "UI/Organization/IOrganizationColumn.h"

namespace Build {

class WorkerInfo;

// The job market: the CVs of the workers the company may hire, sorted by
// career. A CV dragged onto a crew or career column hires its worker; a
// worker dragged onto it is dismissed and his CV comes back.
class OrganizationColumnCV : public IOrganizationColumn {
public:
    static constexpr int32_t HurtBoxKind = 2;

    OrganizationColumnCV(OrganizationWindow& owner, const std::string& name);
    explicit OrganizationColumnCV(OrganizationWindow& owner);
    ~OrganizationColumnCV() override;

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    ColumnKind GetColumnKind() const override { return ColumnKind::CV; }
    bool IsDragAuthorized(int32_t) const override { return true; }
    void Serialize(Tarnwick::Serializer& serializer) override;
    void CreateHeader() override {}
    void UpdateTitle() override {}
    void SetIcon() override { AddHeaderImage("Advisors", "IconCVs"); }
    bool OnItemDropped(CEGUI::StaticLayout& dragged) override;
    void AddItems(const std::list<IItem*>& items, bool relayout) override;

    IItem* GetCVItem(const WorkerInfo& record);
    bool CanDismiss(const WorkerInfo& record) const;
    void Dismiss();
    // The list by career name.
    void SortByCareer();

private:
    // A worker group opened (its candidates' CVs join) or closed (they leave).
    void OnGroupAvailability(const Tarnwick::Message& message);

    std::string m_pendingName;
    WorkerInfo* m_pendingRecord = nullptr;
};

} // namespace Build

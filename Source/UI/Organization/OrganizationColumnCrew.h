#pragma once
#include "UI/Organization/CrewRelatedColumn.h"

namespace Build {

class WorkerInfo;

// The workers of one crew, chief first, under the crew's name and
// coefficients; while the crew is empty its large header offers a button
// that deletes the crew. Workers dropped on it from the CV column are hired
// into the crew, from another crew they move.
class OrganizationColumnCrew : public CrewRelatedColumn {
public:
    static constexpr int32_t TutorialPosition = 1;
    static constexpr int32_t WorkerJoinedText = 2287, OtherJoinedText = 2288;

    OrganizationColumnCrew(OrganizationWindow& owner, const std::string& name, uint8_t crew);
    explicit OrganizationColumnCrew(OrganizationWindow& owner);
    ~OrganizationColumnCrew() override;

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    ColumnKind GetColumnKind() const override { return ColumnKind::Crew; }
    bool IsDragAuthorized(int32_t) const override { return true; }
    void Serialize(Tarnwick::Serializer& serializer) override;
    void MarkCrewDeleted() override;
    void CreateHeader() override;
    void UpdateTitle() override;
    bool OnItemDropped(CEGUI::StaticLayout& dragged) override;
    void CreateWindow() override;
    void Relayout() override;
    // In place of the shared header toggles: an empty crew's large header
    // shows its destroy button instead of the coefficients.
    bool OnMaximizeClicked(const CEGUI::EventArgs& args) override;
    bool OnMinimizeClicked(const CEGUI::EventArgs& args) override;

    void PutChiefFirst();
    IItem* GetWorkerItem(const WorkerInfo& record);

private:
    bool OnDestroyCrewPressed(const CEGUI::EventArgs& args);
    void OnMemberAdded(const Tarnwick::Message& message);
    void OnMemberRemoved(const Tarnwick::Message& message);
    void PostTutorialText(int32_t text);
};

} // namespace Build

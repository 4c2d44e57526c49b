#pragma once
#include "UI/Organization/CrewHeaderPanel.h"
#include "UI/Organization/IOrganizationColumn.h"

namespace Build {

class WorkerInfo;

// The workers of one crew, chief first, under the crew's name and
// coefficients; while the crew is empty its large header offers a button
// that deletes the crew. Workers dropped on it from the CV column are hired
// into the crew, from another crew they move.
class OrganizationColumnCrew : public IOrganizationColumn {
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
    bool IsCrewRelated() const override { return true; }
    uint8_t GetCrewNumber() const override { return m_crew; }
    bool IsCrewDeleted() const override { return m_crewDeleted; }
    void MarkCrewDeleted() override;
    bool IsRemovable() const override { return m_removable; }
    void CreateHeader() override;
    void UpdateTitle() override;
    void SetIcon() override { SetCrewIcon(); }
    bool OnItemDropped(CEGUI::StaticLayout& dragged) override;
    void CreateWindow() override;
    void Relayout() override;
    bool OnMaximizeClicked(const CEGUI::EventArgs& args) override;
    bool OnMinimizeClicked(const CEGUI::EventArgs& args) override;

    void PutChiefFirst();
    IItem* GetWorkerItem(const WorkerInfo& record);
    const CrewHeaderPanel& GetHeader() const { return m_header; }

private:
    bool OnDestroyCrewPressed(const CEGUI::EventArgs& args);
    void OnMemberAdded(const Tarnwick::Message& message);
    void OnMemberRemoved(const Tarnwick::Message& message);
    void PostTutorialText(int32_t text);

    uint8_t m_crew = 0;
    bool m_crewDeleted = false;
    bool m_removable = true;
    CrewHeaderPanel m_header;
};

} // namespace Build

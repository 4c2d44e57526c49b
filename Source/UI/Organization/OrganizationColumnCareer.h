#pragma once
#include <map>
#include <string>
#include "UI/Organization/IOrganizationColumn.h"

namespace Build {

class WorkerInfo;

// The employed workers of one career, whatever their crew; named by the
// career. A candidate dropped on it is hired into crew 1, an employed worker
// moves to crew 1.
class OrganizationColumnCareer : public IOrganizationColumn {
public:
    static constexpr const char* HeaderLayout = "OrganizationColumn_HeaderInfoPanel_Career.layout";
    // The header image of each career, in the imageset "TambleLook".
    static const std::map<std::string, std::string>& CareerIcons();

    OrganizationColumnCareer(OrganizationWindow& owner, const std::string& career, const std::string& textKey);
    explicit OrganizationColumnCareer(OrganizationWindow& owner);
    ~OrganizationColumnCareer() override;

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    ColumnKind GetColumnKind() const override { return ColumnKind::Career; }
    bool IsDragAuthorized(int32_t) const override { return true; }
    void Serialize(Tarnwick::Serializer& serializer) override;
    void CreateHeader() override;
    void UpdateTitle() override;
    void SetIcon() override;
    bool OnItemDropped(CEGUI::StaticLayout& dragged) override;

    const std::string& GetTextKey() const { return m_textKey; }
    CEGUI::Window* GetCareerText() const { return m_careerText; }
    // The item of a worker in this column.
    IItem* GetWorkerItem(const WorkerInfo& record);

private:
    std::string m_textKey;
    CEGUI::Window* m_careerText = nullptr;
};

} // namespace Build

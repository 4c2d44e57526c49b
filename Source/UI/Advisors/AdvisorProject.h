#pragma once
#include "UI/Advisors/Advisor.h"

namespace Build {

// The project advisor: the project's briefings, the diagram of its weekly
// spending, its progress entries and its quality entries (the overview and
// the full balance).
class AdvisorProject : public Advisor {
public:
    static constexpr const char* ButtonName = "ProjectButton";
    static constexpr const char* WindowName = "ProjectWindow";
    static constexpr const char* TreeFile = "Interface/treeCriterionsProject.xml";
    static constexpr const char* DetailsLayout = "standardLayouts/defaultDetails";
    static constexpr const char* DiagramElement = "_160";
    static constexpr const char* QualityDetailsElement = "_1857";
    static constexpr const char* QualityOverviewElement = "_1856";
    // The tree's node of the quality entries, which older saves do not know.
    static constexpr const char* QualityNode = "ProjectWindow_quality";

    AdvisorProject();
    ~AdvisorProject() override;

    void Initialize() override;
    void ReadCriteriaTree(const std::string& fileName) override;
    void Serialize(Tarnwick::Serializer& serializer) override;
    void SerializeElements(Tarnwick::Serializer& serializer) override;
    bool SavesNodeState(const CEGUI::Window& node, uint32_t version) const override;
};

} // namespace Build

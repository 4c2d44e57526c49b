#pragma once
#include "UI/Advisors/Advisor.h"

namespace Build {

// The human-resources advisor: two leaves of its tree open the organisation
// window on the crews (page 1) or the hired advisors (page 4) and keep the
// game paused while it is open; a highlight about a career also marks the
// crew node. It has no elements.
class AdvisorHumanResources : public Advisor {
public:
    static constexpr const char* ButtonName = "HumanResourceButton";
    static constexpr const char* WindowName = "HumanResourceWindow";
    static constexpr const char* TreeFile = "Interface/treeCriterionsHumanResources.xml";
    static constexpr const char* DetailsLayout = "humanResourcesLayouts/defaultDetails";
    static constexpr const char* CrewNode = "_CrewNode";
    static constexpr const char* AdvisorNode = "_AdvisorNode";

    AdvisorHumanResources();
    ~AdvisorHumanResources() override;

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    void Serialize(Tarnwick::Serializer& serializer) override;
    void Initialize() override;
    void ReadCriteriaTree(const std::string& fileName) override;
    void SetHighlighted(const ParameterMap& criteria, bool on) override;

private:
    bool OnOrganizationNodeSelected(const CEGUI::EventArgs& args);
    void EnableOrganizationNodes(bool enabled);
};

} // namespace Build

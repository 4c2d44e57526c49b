#pragma once
#include "UI/Advisors/Advisor.h"

namespace Build {

// The project advisor: the project's spending and quality.
class AdvisorProject : public Advisor {
public:
    static constexpr const char* ButtonName = "ProjectButton";
    static constexpr const char* WindowName = "ProjectWindow";
    static constexpr const char* TreeFile = "Interface/treeCriterionsProject.xml";
    static constexpr const char* DetailsLayout = "projectLayouts/defaultDetails";

    AdvisorProject();
    ~AdvisorProject() override;

    void Initialize() override;
};

} // namespace Build

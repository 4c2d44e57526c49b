#pragma once
#include "UI/Advisors/Advisor.h"

namespace Build {

// The building-site advisor: the site's facilities and special areas.
class AdvisorBuildingSite : public Advisor {
public:
    static constexpr const char* ButtonName = "BuildingSiteButton";
    static constexpr const char* WindowName = "BuildingSiteWindow";
    static constexpr const char* TreeFile = "Interface/treeCriterionsBuildingSite.xml";
    static constexpr const char* DetailsLayout = "buildingSiteLayouts/defaultDetails";

    AdvisorBuildingSite();
    ~AdvisorBuildingSite() override;

    void Initialize() override;
};

} // namespace Build

#pragma once
#include "UI/Advisors/Advisor.h"

namespace Build {

// The logistics advisor: the weekly material deliveries; the game pauses while its window is open.
class AdvisorLogistics : public Advisor {
public:
    static constexpr const char* ButtonName = "LogisticsButton";
    static constexpr const char* WindowName = "LogisticsWindow";
    static constexpr const char* TreeFile = "Interface/treeCriterionsLogistics.xml";
    static constexpr const char* DetailsLayout = "logisticsLayouts/defaultDetails";

    AdvisorLogistics();
    ~AdvisorLogistics() override;

    void Initialize() override;
    bool PausesGameWhenOpen() const override { return true; }
};

} // namespace Build

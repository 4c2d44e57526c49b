#pragma once
#include "UI/Advisors/AdvisorElementLogistics.h"

namespace Build {

// A material the trucks deliver: its figures are the week's planned
// quantity, what arrived over the last five days, what lies on the site
// and the week's cost of the plan.
class AdvisorElementLogisticsMaterial : public AdvisorElementLogistics {
public:
    using AdvisorElementLogistics::AdvisorElementLogistics;

    void FillValues() override;
    int GetCommandKind() const override;
};

} // namespace Build

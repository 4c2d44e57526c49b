#pragma once
#include "UI/Advisors/AdvisorElementLogistics.h"

namespace Build {

// A waste the trucks take away: its figures are the week's planned
// removals, what the site made of it over the last five days, what lies on
// the site and the week's cost of the removals.
class AdvisorElementLogisticsWaste : public AdvisorElementLogistics {
public:
    using AdvisorElementLogistics::AdvisorElementLogistics;

    void FillValues() override;
    int GetCommandKind() const override;
};

} // namespace Build

#pragma once
#include <string>
#include "Construction/Sectors/Checks/SectorRuleCheck.h"

namespace Build {

// Every sector of the type on the floor has at least its type's share of
// walls on the facade.
class FacadeRatioCheck : public SectorRuleCheck {
public:
    using SectorRuleCheck::SectorRuleCheck;
    bool IsCheckable() const override { return FloorHasSectorOfType(); }
    bool IsSatisfied() const override;
    std::string GetText() const override;
};

} // namespace Build

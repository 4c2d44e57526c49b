#pragma once
#include <string>
#include "Construction/Sectors/Checks/SectorRuleCheck.h"

namespace Build {

// A stair or lift type is placed at least once on the floor, up to the
// floor the building must reach against the ground water's uplift.
class VerticalLinkCheck : public SectorRuleCheck {
public:
    using SectorRuleCheck::SectorRuleCheck;
    bool IsCheckable() const override;
    bool IsSatisfied() const override { return Count() >= 1; }
    std::string GetText() const override;

private:
    int16_t Count() const;
};

} // namespace Build

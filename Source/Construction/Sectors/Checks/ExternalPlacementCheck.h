#pragma once
#include <string>
#include "Construction/Sectors/Checks/SectorRuleCheck.h"

namespace Build {

// An item of an outside type placed on the floor's ring must open onto the
// building: the sector at its footprint's corner has a door.
class ExternalPlacementCheck : public SectorRuleCheck {
public:
    using SectorRuleCheck::SectorRuleCheck;
    bool IsCheckable() const override;
    bool IsSatisfied() const override;
    std::string GetText() const override { return Text("_1721"); }
};

} // namespace Build

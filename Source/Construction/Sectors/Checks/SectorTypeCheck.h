#pragma once
#include "Construction/Sectors/Checks/SectorRuleCheck.h"

namespace Build {

// The root of a sector type's rule tree: it applies once the floor has a
// sector of the type, and shows the type's display text.
class SectorTypeCheck : public SectorRuleCheck {
public:
    using SectorRuleCheck::SectorRuleCheck;
    bool IsCheckable() const override { return FloorHasSectorOfType(); }
};

} // namespace Build

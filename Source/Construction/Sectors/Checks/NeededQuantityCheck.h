#pragma once
#include <string>
#include "Construction/Sectors/Checks/SectorRuleCheck.h"

namespace Build {

// The building holds at least the type's needed number of sectors; on a
// floor it applies once it holds, or when no floor above can take the type.
class NeededQuantityCheck : public SectorRuleCheck {
public:
    using SectorRuleCheck::SectorRuleCheck;
    bool IsCheckable() const override;
    bool IsSatisfied() const override;
    std::string GetText() const override;
};

} // namespace Build

#pragma once
#include <string>
#include "Construction/Sectors/Checks/SectorRuleCheck.h"

namespace Build {

// Tells on which floors the type may be traced, when the floor is not one of them.
class FloorSelectionCheck : public SectorRuleCheck {
public:
    using SectorRuleCheck::SectorRuleCheck;
    std::string GetText() const override;
    // The text id for the floors of a selection.
    static const char* TextId(const std::vector<int32_t>& masks);
};

} // namespace Build

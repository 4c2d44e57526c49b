#pragma once
#include <string>
#include "Construction/Sectors/Checks/SectorRuleCheck.h"

namespace Build {

// The floor holds at least the type's needed number of sectors per floor.
class FloorQuantityCheck : public SectorRuleCheck {
public:
    using SectorRuleCheck::SectorRuleCheck;
    bool IsCheckable() const override { return true; }
    bool IsSatisfied() const override;
    std::string GetText() const override;

private:
    int16_t Count() const;
};

} // namespace Build

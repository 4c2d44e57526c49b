#pragma once
#include <string>
#include "Construction/Sectors/Checks/SectorRuleCheck.h"

namespace Build {

// Every sector of the type on the floor has the openings the project's
// mandatory connexions ask toward the other type.
class ConnexionCheck : public SectorRuleCheck {
public:
    ConnexionCheck(ISectorInfo& type, int32_t floorSelector, ISectorInfo& other)
        : SectorRuleCheck(type, floorSelector), m_other(other) {}

    bool IsCheckable() const override { return FloorHasSectorOfType(); }
    bool IsSatisfied() const override;
    std::string GetText() const override;
    ISectorInfo& GetOtherType() const { return m_other; }

private:
    ISectorInfo& m_other;
};

} // namespace Build

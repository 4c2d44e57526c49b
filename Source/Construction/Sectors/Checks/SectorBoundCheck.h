#pragma once
#include <string>
#include "Construction/Sectors/Checks/SectorRuleCheck.h"

namespace Build {

// The base of the checks of a bound of the type's sectors (their area or
// width): it applies as its parent does, and holds when every sector of the
// type on the floor keeps to the bound (always in free projects and outside
// the building's floors).
class SectorBoundCheck : public SectorRuleCheck {
public:
    using Test = bool (Sector::*)() const;

    SectorBoundCheck(ISectorInfo& type, int32_t floorSelector, Test test)
        : SectorRuleCheck(type, floorSelector), m_test(test) {}

    bool IsCheckable() const override { return GetParent() && GetParent()->IsCheckable(); }
    bool IsSatisfied() const override;
    std::string GetText() const override;
    virtual const char* GetTextId() const = 0;
    virtual int32_t GetBound() const = 0;
    virtual const char* GetPlaceholder() const = 0;

private:
    Test m_test;
};

} // namespace Build

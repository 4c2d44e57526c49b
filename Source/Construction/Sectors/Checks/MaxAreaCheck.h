#pragma once
#include "Construction/Sectors/Checks/SectorBoundCheck.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorDefinition.h"

namespace Build {

// Every sector of the type on the floor has at most the maximum area of its type.
class MaxAreaCheck : public SectorBoundCheck {
public:
    MaxAreaCheck(ISectorInfo& type, int32_t floorSelector)
        : SectorBoundCheck(type, floorSelector, &Sector::IsAreaBelowMaximum) {}
    const char* GetTextId() const override { return "_1646"; }
    int32_t GetBound() const override { return GetSectorType().GetDefinition().maxArea; }
    const char* GetPlaceholder() const override { return "%maxarea"; }
};

} // namespace Build

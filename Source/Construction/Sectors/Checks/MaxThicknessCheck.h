#pragma once
#include "Construction/Sectors/Checks/SectorBoundCheck.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorDefinition.h"

namespace Build {

// Every sector of the type on the floor has a length within the maximum width of its type.
class MaxThicknessCheck : public SectorBoundCheck {
public:
    MaxThicknessCheck(ISectorInfo& type, int32_t floorSelector)
        : SectorBoundCheck(type, floorSelector, &Sector::IsLengthBelowMaximum) {}
    const char* GetTextId() const override { return "_1640"; }
    int32_t GetBound() const override { return GetSectorType().GetDefinition().maxThickness; }
    const char* GetPlaceholder() const override { return "%maxthickness"; }
};

} // namespace Build

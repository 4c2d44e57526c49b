#pragma once
#include "Construction/Sectors/Checks/SectorBoundCheck.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorDefinition.h"

namespace Build {

// Every sector of the type on the floor has at least the minimum width of its type.
class MinThicknessCheck : public SectorBoundCheck {
public:
    MinThicknessCheck(ISectorInfo& type, int32_t floorSelector)
        : SectorBoundCheck(type, floorSelector, &Sector::IsThicknessAboveMinimum) {}
    const char* GetTextId() const override { return "_1639"; }
    int32_t GetBound() const override { return GetSectorType().GetDefinition().minThickness; }
    const char* GetPlaceholder() const override { return "%minthickness"; }
};

} // namespace Build

#pragma once
#include "Construction/Sectors/Checks/SectorBoundCheck.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorDefinition.h"

namespace Build {

// Every sector of the type on the floor has at least the minimum area of its type.
class MinAreaCheck : public SectorBoundCheck {
public:
    MinAreaCheck(ISectorInfo& type, int32_t floorSelector)
        : SectorBoundCheck(type, floorSelector, &Sector::IsAreaAboveMinimum) {}
    const char* GetTextId() const override { return "_1641"; }
    int32_t GetBound() const override { return GetSectorType().GetDefinition().minArea; }
    const char* GetPlaceholder() const override { return "%minarea"; }
};

} // namespace Build

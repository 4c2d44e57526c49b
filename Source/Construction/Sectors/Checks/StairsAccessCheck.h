#pragma once
#include "Construction/Sectors/Checks/VerticalAccessCheck.h"

namespace Build {

// Every sector of the type on the floor can be reached from a stair.
class StairsAccessCheck : public VerticalAccessCheck {
public:
    StairsAccessCheck(ISectorInfo& type, int32_t floorSelector) : VerticalAccessCheck(type, floorSelector, "_1645") {}
    int GetAccessKind() const override { return 0; }
};

} // namespace Build

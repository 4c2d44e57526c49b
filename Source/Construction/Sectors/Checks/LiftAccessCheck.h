#pragma once
#include "Construction/Sectors/Checks/VerticalAccessCheck.h"

namespace Build {

// Every sector of the type on the floor can be reached from a lift.
class LiftAccessCheck : public VerticalAccessCheck {
public:
    LiftAccessCheck(ISectorInfo& type, int32_t floorSelector) : VerticalAccessCheck(type, floorSelector, "_1644") {}
    int GetAccessKind() const override { return 1; }
};

} // namespace Build

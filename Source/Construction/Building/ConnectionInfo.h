#pragma once
#include <cstdint>
#include "Construction/Geometry/Rectangle.h"

namespace Build {

// What the jobs of an external linking are made from: its network kind, its
// footprint, the band one cell wide across its middle along its longer side,
// and that band's orientation code (0 for a row, 3 for a column).
struct ConnectionInfo {
    int32_t type = 2;
    Rectangle footprint;
    Rectangle band;
    uint8_t orientation = 0;
};

} // namespace Build

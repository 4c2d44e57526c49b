#pragma once
#include <cstdint>

namespace Build {

// Where a decoration goes: a cell of the decorable's floor, the orientation
// code it faces, and whether to take the component's alternate look (an
// opening of even length, whose middle falls between two cells).
struct DecorationPlacement {
    int16_t x = 0, z = 0;
    int32_t orientation = 0;
    uint8_t alternate = 0;

    bool operator==(const DecorationPlacement& o) const {
        return x == o.x && z == o.z && orientation == o.orientation && alternate == o.alternate;
    }
};

} // namespace Build

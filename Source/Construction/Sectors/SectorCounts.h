#pragma once
#include <cstdint>
#include <map>

namespace Build {

// How many sectors of a type the building holds, in all and per floor.
struct SectorCounts {
    int16_t total = 0;
    std::map<int16_t, int16_t> byFloor;
};

} // namespace Build

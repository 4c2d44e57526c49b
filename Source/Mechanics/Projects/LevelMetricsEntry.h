#pragma once
#include <cstdint>
#include <string>

namespace Build {

// One estate of the city map: its building area, its level, its place on the
// map and the depths of hard rock and groundwater under it.
struct LevelMetricsEntry {
    int32_t area = 0; // index in LevelMetrics::AreaNames
    int16_t hardRockDepth = 4;
    int16_t groundWaterDepth = 3;
    int32_t mapCase = 0;
    std::string name; // the estate's level
};

} // namespace Build

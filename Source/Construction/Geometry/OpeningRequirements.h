#pragma once
#include <cstdint>

namespace Build {

// What one traced outline must carry between its sector and the one across
// it: windows of a size, the window openings to cut for the decorations, and
// a door of a size, which may start at a segment's very end when a
// fixed-size sector takes part.
struct OpeningRequirements {
    bool windowsAllowed = false;
    uint16_t windowSize = 0;
    bool createWindows = false;
    bool doorNeeded = false;
    bool noMargin = false;
    uint16_t doorSize = 0;
};

} // namespace Build

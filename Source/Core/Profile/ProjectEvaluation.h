#pragma once
#include <cstdint>

namespace Build {

// The judgement of a finished project: three partial scores and a total.
struct ProjectEvaluation {
    float budget = 0;
    float delay = 0;
    float quality = 0;
    float total = 0;

    // The total when there is one, else the sum of the partial scores.
    float GetTotalScore() const { return total != 0 ? total : budget + delay + quality; }
};

// What the records measure of the building at the end of a project.
struct SiteFigures {
    int16_t topFloorOverGround = 0; // the planned top floor less the ground floor
    int16_t excavationDepth = 0;    // floors
    int32_t groundSurface = 0;      // cells of the excavation's footprint
    int32_t livingSpace = 0;        // cells of the floors' sector grids
};

} // namespace Build

#pragma once
#include <vector>

namespace Build {
namespace Traffic {

// One rule of a crossing: the segments that have way, may have it and must
// give it, and the rule's length (the stretch round the crossing that a
// vehicle with way holds, besides its approach).
struct PriorityRule {
    std::vector<int32_t> yes, perhaps, no;
    float length = 1.0f;
};

} // namespace Traffic
} // namespace Build

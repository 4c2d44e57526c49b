#pragma once
#include <vector>

namespace Build {
namespace Traffic {

// One rule of a crossing: the segments that have way, may have it and must
// give it, and the rule's length. Read and kept; no driving consults it yet.
struct PriorityRule {
    std::vector<int32_t> yes, perhaps, no;
    float length = 1.0f;
};

} // namespace Traffic
} // namespace Build

#pragma once
#include <memory>
#include <vector>
#include "Mechanics/Logistics/PriorityRule.h"

namespace Build {
namespace Traffic {

// A group of road segments that meet, whether traffic lights rule it, and its
// priority rules with their total length.
class Crossing : public std::enable_shared_from_this<Crossing> {
public:
    std::vector<int32_t> segments;
    bool trafficLight = false;
    std::vector<PriorityRule> rules;
    float totalLength = 0.0f;
};

} // namespace Traffic
} // namespace Build

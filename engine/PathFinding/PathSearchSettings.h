#pragma once
#include <cstdint>
#include <functional>
#include "PathFinding/Grid.h"

namespace Tarnwick {
namespace PathFinding {

class PathNode;

// What an actor asks of a path search.
struct PathSearchSettings {
    using CostCallback = std::function<float(const Point& from, const Point& to)>;
    using HeuristicCallback = std::function<float(const Point& position, const Point& goal)>;
    using SmoothingFilter = std::function<bool(const PathNode* a, const PathNode* b, const PathNode* c)>;

    float width = 0.0f;    // clearance: narrower passages are refused
    float stepCost = 0.0f; // added to the length of every step
    float spareAngle = 360.0f;
    int32_t spareValue = 0;
    CostCallback costCallback;           // replaces a step's length
    HeuristicCallback heuristicCallback; // replaces h where the cost callback gave g
    SmoothingFilter smoothingFilter;     // may forbid dropping b between a and c
    bool stairsAllowed = true;
    bool spareFlag = false;
    // Moving connections (a crane's) may carry the searcher between levels.
    bool craneHops = false;
};

} // namespace PathFinding
} // namespace Tarnwick

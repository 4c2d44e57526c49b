#pragma once
#include <cstdint>
#include <list>
#include "PathFinding/Grid.h"

namespace Tarnwick {

class Serializer;

namespace PathFinding {

class Sector;
struct PathSearchSettings;

// One step of a route. Nodes come from the shared PathNodeStore; a path list
// owns its nodes and gives them back with PathNodeStore::Give.
class PathNode {
public:
    enum Kind : int32_t { Plain = 0, StairStep = 1, SlopeMiddle = 4, Special = 5 };

    PathNode* parent = nullptr;
    float g = 0.0f;
    float h = 0.0f;
    Point position; // grid coordinates during a search, world ones in a returned path
    Sector* sector = nullptr;
    int32_t kind = Plain;
    bool removable = true; // smoothing may drop the node
    bool avoidanceOff = true;

    void Init(int32_t kind, PathNode* parent, const Point& goal, const Point& position,
              const PathSearchSettings& settings, float factor);

    // Block "PathNode": g, h, kind and the sector's index. A node read back has
    // no parent and stands at the centre of its sector (world coordinates).
    void Serialize(Serializer& serializer);
};

using Path = std::list<PathNode*>;

} // namespace PathFinding
} // namespace Tarnwick

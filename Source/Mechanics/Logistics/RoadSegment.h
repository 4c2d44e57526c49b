#pragma once
#include <list>
#include <memory>
#include <string>
#include <vector>
#include "Tools/Vector.h"

namespace Tarnwick {
class BaseActor;
}

namespace Build {
namespace Traffic {

class Crossing;

// One stretch of the level's streets, from a start point to an end point,
// with the segments that start where it ends and the vehicles on it in their
// order of entry. The traffic manager owns it.
struct RoadSegment {
    int32_t index = 0; // of its name in the manager's name table
    std::string name;
    Tarnwick::Vector3D<float> from, to;
    bool backward = false;
    std::vector<int32_t> successors;
    std::list<Tarnwick::BaseActor*> occupants;
    std::shared_ptr<Crossing> crossing;
};

} // namespace Traffic
} // namespace Build

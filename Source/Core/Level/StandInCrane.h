#pragma once
#include <functional>
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Geometry/Rectangle.h"
#include "Tools/Vector.h"

namespace Build {

class Crane;
class RectZone;

// Logistics routes a load through a crane only where its hook reaches the
// node it takes from, and a crane beside the plot does not reach the
// delivery area: the first crane the player rents and its truck sets up is
// queued one lift of a load from the delivery area's side (as far as the jib
// reaches) onto the plot's cell nearest to it two floors up. It also finds a cell beside the plot where a crane may
// stand: east, south, west or north of it (the first side with free ground
// for its base), eight cells off its edge (out of the margin a talus dig two
// floors deep keeps round its footprint).
class StandInCrane {
public:
    static constexpr int16_t Distance = 8;
    static constexpr int32_t LiftMaterial = 13;
    static constexpr uint32_t LiftQuantity = 10;
    static constexpr int16_t LiftFloors = 2;

    // The crane's cell beside the plot, on the free ground; false when no side has room.
    static bool FindCell(const RectZone& plot, const RectZone& free, int16_t floor, GridPosition& cell);
    // The one lift, from toward the point (within the reach) to the plot's
    // cell nearest to the crane the given floors up (within the reach), whose
    // world point `worldOf` gives.
    static void QueueLift(Crane& crane, const Tarnwick::Vector3D<float>& delivery, const Rectangle& plot,
                          const std::function<Tarnwick::Vector3D<float>(const GridPosition&)>& worldOf);
};

} // namespace Build

#pragma once
#include <functional>
#include "Construction/Geometry/GridPosition.h"
#include "Tools/Vector.h"

namespace Tarnwick {
class BaseActor;
}

namespace Build {

class Crane;
class RectZone;

// Until the vehicle park delivers the cranes it rents, a new level stands
// one tower crane beside the plot: east, south, west or north of it (the
// first side with free ground for its base), eight cells off its edge (out of
// the margin a talus dig two floors deep keeps round its footprint), and
// places it as the player's crane placement does, which erects it. Until
// logistics routes loads through cranes, it queues the crane one lift of a
// load from the delivery area's side (as far as the jib reaches) onto the
// plot two floors up.
class StandInCrane {
public:
    static constexpr const char* Model = "Crane";
    static constexpr int16_t Distance = 8;
    static constexpr int32_t LiftMaterial = 13;
    static constexpr uint32_t LiftQuantity = 10;
    static constexpr int16_t LiftFloors = 2;

    // The crane's cell beside the plot, on the free ground; false when no side has room.
    static bool FindCell(const RectZone& plot, const RectZone& free, int16_t floor, GridPosition& cell);
    // The crane made and handed to `place` at the cell; null when the plot has no side free.
    static Crane* Place(const RectZone& plot, const RectZone& free, int16_t floor,
                        const std::function<void(Tarnwick::BaseActor*, const GridPosition&)>& place);
    // The one lift, from toward the point (within the reach) to the plot's
    // nearest cells the given floors up, whose world point `worldOf` gives.
    static void QueueLift(Crane& crane, const Tarnwick::Vector3D<float>& delivery,
                          const std::function<Tarnwick::Vector3D<float>(const GridPosition&)>& worldOf);
};

} // namespace Build

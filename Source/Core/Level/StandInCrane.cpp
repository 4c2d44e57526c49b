/*
 * Finds a standing cell for a crane beside the plot and queues one lift for it, from the delivery
 * side onto the plot. FindCell works purely on grid rectangles, while QueueLift works in world
 * points, which it pulls inside the jib's reach before it hands them to the crane's brain. The two
 * share no state.
 */
#include "Core/Level/StandInCrane.h"
#include "Construction/Geometry/RectZone.h"
#include "Entities/Crane.h"
#include <algorithm>
#include <cmath>
#include "Entities/Brains/BrainCrane.h"
#include "Entities/CraneTask.h"

namespace Build {

// With a plot from x0 = 10 to x1 = 20, whose last cell is 19, the east candidate is x = 28 and the
// west one x = 1. Either way eight cells lie between the crane's cell and the plot.
bool StandInCrane::FindCell(const RectZone& plot, const RectZone& free, int16_t floor, GridPosition& cell) {
    const Rectangle& box = plot.GetBoundingBox();
    if (!box.HasCells()) return false;
    const int16_t midX = int16_t((box.x0 + box.x1) / 2), midZ = int16_t((box.z0 + box.z1) / 2);
    const GridPosition sides[] = {{int16_t(box.x1 + Distance), floor, midZ},
                                  {midX, floor, int16_t(box.z1 + Distance)},
                                  {int16_t(box.x0 - 1 - Distance), floor, midZ},
                                  {midX, floor, int16_t(box.z0 - 1 - Distance)}};
    for (const GridPosition& side : sides) {
        // The base's 2 x 2 cells round the crane's cell.
        const Rectangle base(int16_t(side.x - 1), int16_t(side.z - 1), int16_t(side.x + 1), int16_t(side.z + 1));
        if (free.ContainsRectangle(base)) {
            // Written only on success, so the caller's cell stays as it was when the answer is
            // false.
            cell = side;
            return true;
        }
    }
    return false;
}

namespace {
// The point moved toward the crane until it lies within the reach.
Tarnwick::Vector3D<float> WithinReach(const Crane::Point3& at, float reach, Tarnwick::Vector3D<float> point) {
    const float dx = point.x - at.x, dz = point.z - at.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    // A point straight above or below the crane has distance 0 and returns here, before the
    // division. Only x and z are ever moved; the height stays.
    if (distance <= reach || distance <= 0) return point;
    const float scale = reach / distance;
    point.x = at.x + dx * scale;
    point.z = at.z + dz * scale;
    return point;
}
} // namespace

void StandInCrane::QueueLift(Crane& crane, const Tarnwick::Vector3D<float>& delivery, const Rectangle& plot,
                             const std::function<Tarnwick::Vector3D<float>(const GridPosition&)>& worldOf) {
    BrainCrane* brain = crane.GetCraneBrain();
    // The clamps below need a plot with cells: std::clamp is undefined when the upper bound is
    // less than the lower.
    if (!brain || !plot.HasCells()) return;
    const Crane::Point3 at = crane.GetPosition();
    // Aims at nine tenths of the reach. With a reach of 30 the limit is 27, and a point 54 away is
    // brought halfway in.
    const float reach = crane.GetReach() * 0.9f;
    Tarnwick::Vector3D<float> from = WithinReach(at, reach, delivery);
    from.y = 0;
    const Crane::Block& cell = crane.GetCell();
    // The upper bounds x1 and z1 are exclusive, hence the - 1: for a plot from 10 to 20, a crane
    // at x = 28 gets cell 19.
    const GridPosition nearest(std::clamp(cell.x, plot.x0, int16_t(plot.x1 - 1)), cell.floor,
                               std::clamp(cell.z, plot.z0, int16_t(plot.z1 - 1)));
    const Tarnwick::Vector3D<float> ground = worldOf(nearest);
    Tarnwick::Vector3D<float> to =
        WithinReach(at, reach, worldOf(GridPosition(nearest.x, int16_t(nearest.floor + LiftFloors), nearest.z)));
    // The put height is relative to the ground at the nearest cell, matching the take height of 0.
    to.y -= ground.y;
    brain->QueueHandlingOrder(from, BrainCrane::TakeOrder, LiftMaterial, int32_t(LiftQuantity));
    brain->QueueHandlingOrder(to, BrainCrane::PutOrder, LiftMaterial, int32_t(LiftQuantity));
}

} // namespace Build

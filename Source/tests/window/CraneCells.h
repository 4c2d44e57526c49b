#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/Geometry/Rectangle.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/VehicleMessage.h"
#include "Core/Scene/GameScene.h"
#include "Entities/Brains/BrainCrane.h"
#include "Entities/Crane.h"
#include "Messenger.h"

// Where the window tests stand a crane on the demo level, and a lift they
// queue to one that has no route through it.
namespace GameTests {

// Cells off the plot's edge out of the margin a talus dig two floors deep keeps round its footprint.
constexpr int16_t CraneDistanceFromThePlot = 8;

// Time enough, on a loaded machine, for a crane's truck to bring it and for it to unfold and lift.
constexpr double CranePatience = 240.0;

// A crane rented onto the cell by the vehicle park's message, as its
// placement rents it; the rented machine (none when the park refused).
inline Build::Vehicle* RentACraneAt(const Build::GridPosition& cell) {
    Build::VehicleMessage rent(Build::MSG_RENT_VEHICLE);
    rent.modelName = "Crane";
    rent.blockX = cell.x, rent.blockFloor = cell.floor, rent.blockZ = cell.z;
    Tarnwick::Messenger::GetInstance().Post(rent);
    return rent.vehicle;
}

// The level's one crane.
inline Build::Crane* TheCrane() {
    return Build::Crane::GetCranes().size() == 1 ? Build::Crane::GetCranes().front() : nullptr;
}

// Whether the crane's base (the 2 x 2 cells round its cell) lies on the free ground.
inline bool CraneBaseIsFree(const Build::RectZone& free, const Build::GridPosition& cell) {
    return free.ContainsRectangle(
        Build::Rectangle(int16_t(cell.x - 1), int16_t(cell.z - 1), int16_t(cell.x + 1), int16_t(cell.z + 1)));
}

// A cell beside the plot, east, south, west or north of it (the first side
// with free ground for the base), out of the dig's margin.
inline bool FindCraneCellBesideThePlot(const Build::RectZone& plot, const Build::RectZone& free, int16_t floor,
                                       Build::GridPosition& cell) {
    using Build::GridPosition;
    const Build::Rectangle& box = plot.GetBoundingBox();
    if (!box.HasCells()) return false;
    const int16_t midX = int16_t((box.x0 + box.x1) / 2), midZ = int16_t((box.z0 + box.z1) / 2);
    const int16_t d = CraneDistanceFromThePlot;
    const GridPosition sides[] = {{int16_t(box.x1 + d), floor, midZ},
                                  {midX, floor, int16_t(box.z1 + d)},
                                  {int16_t(box.x0 - 1 - d), floor, midZ},
                                  {midX, floor, int16_t(box.z0 - 1 - d)}};
    for (const GridPosition& side : sides)
        if (CraneBaseIsFree(free, side)) {
            cell = side;
            return true;
        }
    return false;
}

// The plot's cell nearest to the cell, on the floor.
inline Build::GridPosition NearestCellOfThePlot(const Build::Rectangle& plot, const Build::GridPosition& cell,
                                                int16_t floor) {
    return Build::GridPosition(std::clamp(cell.x, plot.x0, int16_t(plot.x1 - 1)), floor,
                               std::clamp(cell.z, plot.z0, int16_t(plot.z1 - 1)));
}

// A cell with free ground for the base within 115 of both the point and the
// plot's nearest cell (the jib reaches 120), at least `margin` cells off the
// plot: scanned south of the plot, row by row from its north edge.
inline bool FindCraneCellReaching(const Build::Rectangle& plot, const Build::RectZone& free, int16_t floor,
                                  const Build::GameScene::Point& point, int16_t margin, Build::GridPosition& cell) {
    using Build::GridPosition;
    const Build::GameScene& scene = Build::GameScene::GetInstance();
    const auto within = [&](const GridPosition& a, const Build::GameScene::Point& b) {
        const Build::GameScene::Point p = scene.GetBlockCentre(a, false);
        return std::hypot(p.x - b.x, p.z - b.z) <= 115.0f;
    };
    for (int16_t z = plot.z0; z < plot.z1 + 30; ++z)
        for (int16_t x = int16_t(plot.x0 - 10); x < plot.x1 + 10; ++x) {
            const GridPosition c(x, floor, z);
            const bool off =
                x < plot.x0 - margin || x >= plot.x1 + margin || z < plot.z0 - margin || z >= plot.z1 + margin;
            if (!off || !CraneBaseIsFree(free, c) || !within(c, point) ||
                !within(c, scene.GetBlockCentre(NearestCellOfThePlot(plot, c, floor), false)))
                continue;
            cell = c;
            return true;
        }
    return false;
}

// One lift queued to the crane as logistics would: from toward the point
// (moved within 0.9 of the reach) to the plot's cell nearest to the crane
// the floors up (likewise).
inline void QueueALift(Build::Crane& crane, Build::GameScene::Point from, const Build::Rectangle& plot, int16_t floors,
                       int32_t material, int32_t quantity) {
    Build::BrainCrane* brain = crane.GetCraneBrain();
    if (!brain || !plot.HasCells()) return;
    const Build::Crane::Point3 at = crane.GetPosition();
    const float reach = crane.GetReach() * 0.9f;
    const auto withinReach = [&](Build::GameScene::Point point) {
        const float dx = point.x - at.x, dz = point.z - at.z;
        const float distance = std::sqrt(dx * dx + dz * dz);
        if (distance > reach && distance > 0) {
            point.x = at.x + dx * reach / distance;
            point.z = at.z + dz * reach / distance;
        }
        return point;
    };
    const Build::GameScene& scene = Build::GameScene::GetInstance();
    const Build::Crane::Block& cell = crane.GetCell();
    const Build::GridPosition nearest =
        NearestCellOfThePlot(plot, Build::GridPosition(cell.x, cell.floor, cell.z), cell.floor);
    const Build::GameScene::Point ground = scene.GetBlockCentre(nearest, false);
    from = withinReach(from);
    from.y = 0;
    Build::GameScene::Point to = withinReach(
        scene.GetBlockCentre(Build::GridPosition(nearest.x, int16_t(nearest.floor + floors), nearest.z), false));
    to.y -= ground.y;
    brain->QueueHandlingOrder(from, Build::BrainCrane::TakeOrder, material, quantity);
    brain->QueueHandlingOrder(to, Build::BrainCrane::PutOrder, material, quantity);
}

} // namespace GameTests

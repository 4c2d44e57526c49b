#pragma once
#include <array>
#include <cstdint>
#include <vector>
#include "Construction/Geometry/GridPosition.h"
#include "Tools/Vector.h"

namespace Build {

// What the lego components' path-finding updates need of the level: where a
// block lies in the world, and the path finder's walkable graph. The game
// gives the game scene and the engine's path finder; tests give a recorder.
class ILegoPathServices {
public:
    using Point = Tarnwick::Vector3D<float>;
    // One byte per side, north, east, west, south; 1 closes the side.
    using SideFlags = std::array<uint8_t, 4>;

    virtual ~ILegoPathServices() = default;

    // The block's centre on its floor, without asking the path finder for ground.
    virtual Point GetBlockCentre(const GridPosition& block) const = 0;
    virtual Point BlockCornerToWorld(const GridPosition& block) const = 0;

    virtual bool HasSectorAt(const Point& world) const = 0;
    // False, leaving `open` as it was, when no sector holds the point.
    virtual bool GetOpenSides(const Point& world, std::array<bool, 4>& open) const = 0;
    virtual void AddBlock(const Point& world, const SideFlags& flags) = 0;
    virtual void RemoveBlock(const Point& world, const SideFlags& flags) = 0;
    virtual void AddStairs(const std::vector<Point>& points, const std::vector<uint8_t>& flags) = 0;
    virtual void RemovePortal(const Point& a, const Point& b) = 0;
};

} // namespace Build

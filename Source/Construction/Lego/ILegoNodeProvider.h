#pragma once
#include <cstdint>
#include "Construction/Geometry/GridPosition.h"

namespace Build {

class ILego;

// Where the site geometry finds the lego cells of the building scene: the game
// scene implements it over its floors, rooms and partitions.
class ILegoNodeProvider {
public:
    virtual ~ILegoNodeProvider() = default;

    // The lego of the block (x, floor, z) on a room layer (0 Default to 8
    // ActorDecoration), creating the missing floor, room, partition and lego.
    virtual ILego& GetPartitionNode(const GridPosition& block, int32_t roomLayer) = 0;
    // The lego of the block on the layer when it exists; nothing is created.
    virtual ILego* FindPartitionNode(const GridPosition& block, int32_t roomLayer) const {
        (void)block, (void)roomLayer;
        return nullptr;
    }
};

} // namespace Build

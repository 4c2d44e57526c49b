#pragma once
#include <cstdint>
#include "Construction/Lego/LegoComponentType.h"

namespace Build {

class ISectorInfo;

// The lego components that draw one sector type in plan view, read once from
// the blueprint catalogue: the tag of its category, its plain wall (also its
// floor mark), its corners and the parts of its doors and windows. Without a
// catalogue or a blueprint every type is 0; a part the blueprint lacks is a
// plain wall.
struct SectorPieceTypes {
    explicit SectorPieceTypes(const ISectorInfo* type);

    int32_t tag = 0;
    LegoComponentType border = 0;
    LegoComponentType convex = 0;
    LegoComponentType concave = 0;
    LegoComponentType doorStart = 0;
    LegoComponentType doorMiddle = 0;
    LegoComponentType doorEnd = 0;
    LegoComponentType windowStart = 0;
    LegoComponentType windowMiddle = 0;
    LegoComponentType windowEnd = 0;
    bool known = false;

    // The component of a piece of the outline tracer (CellWalls::Piece).
    LegoComponentType ForPiece(int32_t piece) const;
};

} // namespace Build

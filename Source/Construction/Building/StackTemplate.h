#pragma once
#include <cstdint>
#include "Construction/Geometry/RectZone.h"
#include "Construction/Geometry/Rectangle.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {
class ISectorInfo;
}

namespace Build::BuildingConstruction {

// The footprint a traced sector or a stacked item leaves on its floor for
// the floor above to carry: its cells, its sector type, a count (at least 1
// to let a sector snap onto it) and the orientation given to what stands over it.
struct StackTemplate {
    // Answers of Match.
    enum MatchResult { Refused = 0, Free = 1, Snapped = 2 };

    RectZone zone;
    ISectorInfo* sectorInfo = nullptr;
    int32_t count = 1;
    int32_t orientation = 8;

    // How a rectangle of a sector type placed over the footprint fits: free
    // when it does not touch it or is of the other geometry, snapped onto it
    // (the rectangle and orientation replaced) when the types stack, refused otherwise.
    int Match(Rectangle& rectangle, const ISectorInfo& type, int32_t& orientationOut) const;
    // The zone, the type's reference, the count and the orientation.
    void Serialize(Tarnwick::Serializer& serializer);
};

} // namespace Build::BuildingConstruction

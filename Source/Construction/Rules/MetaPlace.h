#pragma once
#include <cstdint>
#include "Construction/Rules/PlaceGeometry.h"
#include "Construction/Rules/RuleAttributes.h"
#include "Construction/Rules/RuleVocabulary.h"

namespace Build {

// Where the performer of a sub-task stands on its tile (a PLACE element).
class MetaPlace {
public:
    MetaPlace() = default;
    explicit MetaPlace(const RuleAttributes::AttributeMap& attributes);

    // The tile's anchor for the origin side, plus the offset and the floor offset
    // times (reference floor - floor), turned into the tile's frame.
    BlockVector Resolve(const TileFrame& tile, int16_t floor, int16_t referenceFloor) const;

    int32_t positionKind = PlaceUnset;
    int32_t originSide = SideNone;
    BlockVector offset;
    BlockVector floorOffset;
};

} // namespace Build

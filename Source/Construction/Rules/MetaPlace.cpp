/*
 * Turns a PLACE element into an origin side and offsets, and later into a cell for one concrete
 * tile. The constructor either takes a fixed pair from a table or, for custom places, reads the
 * pair from the attributes. Resolve then finds the anchor cell of that side and adds the turned
 * offset to it, both in the frame of the tile's side.
 */
#include "Construction/Rules/MetaPlace.h"
#include <cstdlib>
#include <string>
#include <vector>

namespace Build {

namespace {
// Three integers separated by any of " ,(){}[]|"; missing ones are 0.
BlockVector ReadOffset(const std::string& text) {
    std::vector<int16_t> numbers;
    size_t start = 0;
    // Adjacent separators give empty pieces, which are skipped: "(1, -2)" yields 1 and -2, then 0
    // for the third. Anything after the third number is ignored.
    while (start < text.size() && numbers.size() < 3) {
        size_t end = text.find_first_of(" ,(){}[]|", start);
        if (end == std::string::npos) end = text.size();
        if (end > start) numbers.push_back(static_cast<int16_t>(std::atoi(text.substr(start, end - start).c_str())));
        start = end + 1;
    }
    numbers.resize(3, 0);
    return BlockVector(numbers[0], numbers[1], numbers[2]);
}

struct FixedPlace {
    int32_t side;
    BlockVector offset;
};
// Places of the kinds before nearest_ground, by kind.
const FixedPlace FixedPlaces[] = {
    {SideFloor, BlockVector(0, 0, 0)},     {SideFloor, BlockVector(0, 0, 0)},
    {SideFloor, BlockVector(0, 0, -1)},    {SideSouthEast, BlockVector(0, 0, 3)},
    {SideSouthEast, BlockVector(3, 0, 2)}, {SideSouthEast, BlockVector(3, -1, 3)},
};
} // namespace

MetaPlace::MetaPlace(const RuleAttributes::AttributeMap& attributes) {
    using namespace RuleAttributes;
    positionKind = ReadWord(PlacePositionNames, Get(attributes, "name"));
    if (positionKind == PlaceNearestGround) {
        originSide = SideNorth;
    } else if (positionKind == PlaceCustom) {
        originSide = ReadWord(OriginSideNames, Get(attributes, "offset_origin_side"));
        offset = ReadOffset(Get(attributes, "offset"));
        if (Has(attributes, "floor_offset")) floorOffset = ReadOffset(Get(attributes, "floor_offset"));
    } else {
        // The kind is used directly as the row number, so rows must stay in the order of
        // PlacePositionNames and this branch needs a kind from 0 to 5.
        originSide = FixedPlaces[positionKind].side;
        offset = FixedPlaces[positionKind].offset;
    }
}

BlockVector MetaPlace::Resolve(const TileFrame& tile, int16_t floor, int16_t referenceFloor) const {
    const BlockVector anchor = GetTileSideAnchor(tile, floor, originSide);
    // The floor offset counts once per floor between the two: reference floor 5 and floor 3 add it
    // twice, and a lower reference floor subtracts it.
    const BlockVector turned =
        RotatePlaceOffset(offset, floorOffset, static_cast<int16_t>(referenceFloor - floor), tile.side);
    return BlockVector(static_cast<int16_t>(anchor.x + turned.x), static_cast<int16_t>(anchor.y + turned.y),
                       static_cast<int16_t>(anchor.z + turned.z));
}

} // namespace Build

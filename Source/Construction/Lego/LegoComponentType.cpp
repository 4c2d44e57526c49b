/*
 * Turns component names into kind numbers and picks the kind shown on a given floor. The name
 * table is generated from the same list as the kind constants, so the two agree.
 */
#include "Construction/Lego/LegoComponentType.h"
#include <unordered_map>

namespace Build {

LegoComponentType GetLegoComponentTypeFromString(const std::string& name) {
    // Built once, on the first call; later calls only search it.
    static const std::unordered_map<std::string, LegoComponentType> byName = {
#define LEGO_KIND(kind, number) {#kind, number},
#include "Construction/Lego/LegoComponentKinds.def"
#undef LEGO_KIND
    };
    auto found = byName.find(name);
    return found == byName.end() ? LegoKind::NoKind : found->second;
}

namespace {
// Kinds shown as the next number away from the reference floor.
bool HasFloorVariant(LegoComponentType k) {
    auto in = [k](int low, int high) { return low <= k && k <= high; };
    return k < 0 || k > LegoKind::Last || in(1, 8) || k == 15 || in(30, 44) || k == 69 || k == 70 || k == 74 ||
           in(152, 189) || in(200, 205) || in(207, 248) || in(401, 548) || in(553, 564) || in(578, 583) || k == 639 ||
           k == 645 || k == 646;
}
} // namespace

// The trench families are matched whole, so any member gives the same answer for a floor. The
// general case adds one per call, 645 to 646 but 646 to 647, so pass the unshifted kind.
LegoComponentType GetComponentTypeForFloor(LegoComponentType kind, int16_t floor, int16_t referenceFloor) {
    const bool below = floor == referenceFloor - 1;
    // Trench walls: one look on the reference floor, one just below, one deeper.
    for (LegoComponentType first : {LegoKind::TrenchWallsCeil01, LegoKind::TrenchWalls01})
        if (kind >= first && kind <= first + 2) return floor == referenceFloor ? first : below ? first + 1 : first + 2;
    // With reference floor 0, floor -1 shows 01, while floors 0 and -2 both show 02.
    if (kind == LegoKind::TrenchWallsWithTrussRod01 || kind == LegoKind::TrenchWallsWithTrussRod02)
        return below ? LegoKind::TrenchWallsWithTrussRod01 : LegoKind::TrenchWallsWithTrussRod02;
    if (HasFloorVariant(kind) && floor != referenceFloor) return kind + 1;
    return kind;
}

} // namespace Build

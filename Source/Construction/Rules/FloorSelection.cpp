/*
 * Decides whether a floor, or some floor in a range, belongs to the categories a rule names. Both
 * public functions end in Matches, which tests one floor against one code, and the first code that
 * fits settles the answer.
 */
#include "Construction/Rules/FloorSelection.h"
#include "Construction/Rules/RuleVocabulary.h"

namespace Build {

namespace {
bool Matches(const FloorLevels& levels, int16_t floor, int32_t code) {
    switch (code) {
    case LowestMask: return floor == levels.lowest;
    case UnderGroundMask: return levels.lowest < floor && floor < levels.ground;
    case GroundMask: return floor == levels.ground;
    case AboveGroundMask: return levels.ground < floor && floor <= levels.plannedTop;
    // The highest floor lies one above the planned top: plannedTop 5 gives 6.
    case HighestMask: return int32_t(floor) == int32_t(levels.plannedTop) + 1;
    case AllFloorsMask: return true;
    default: return false;
    }
}
} // namespace

bool MatchesFloorSelection(const FloorLevels& levels, int16_t floor, const std::vector<int32_t>& codes) {
    if (codes.empty()) return true;
    for (int32_t code : codes)
        if (Matches(levels, floor, code)) return true;
    return false;
}

bool MatchesAnyFloorInRange(const FloorLevels& levels, int16_t first, int16_t last, const std::vector<int32_t>& codes) {
    // The 32-bit counter lets the loop end even when last is 32767.
    for (int32_t floor = first; floor <= last; ++floor)
        if (MatchesFloorSelection(levels, int16_t(floor), codes)) return true;
    return false;
}

} // namespace Build

/*
 * Word tables in which a word's position is its number, so their order must match the header's
 * constants.
 */
#include "Construction/Sectors/SectorTypeWords.h"
#include "Tools/Toolbox.h"

namespace Build {

namespace SectorGeometries {
const char* const Names[] = {"variablesize", "fixedsize", "end"};
}
namespace StackPolicies {
const char* const Names[] = {"none", "side_effect", "auto", "not_erasable", "end"};
}
namespace FloorSelections {
const char* const Names[] = {"lowest", "under_ground", "ground", "above_ground", "highest", "all_floor", "end"};
const int32_t Masks[] = {1, 2, 4, 8, 16, 31};
// The word's index picks the mask: "ground" is at 2 and gives 4; "all_floor" gives 31, which is
// 1+2+4+8+16.
int32_t MaskFromWord(const std::string& word) { return Masks[Toolbox::GetEnumFromString(Names, word)]; }
} // namespace FloorSelections
namespace ConnexionTypes {
const char* const Names[] = {"door", "window", "end"};
}

} // namespace Build

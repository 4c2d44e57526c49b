/*
 * Turns the merged floor masks of a type's definition into one text id.
 */
#include "Construction/Sectors/Checks/FloorSelectionCheck.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorDefinition.h"

namespace Build {

const char* FloorSelectionCheck::TextId(const std::vector<int32_t>& masks) {
    int32_t all = 0;
    // Merging comes first, so {1, 2} gives 3 and {4, 8} gives 12, which reads "_1635"; an empty
    // list gives 0 and falls to the default.
    for (int32_t mask : masks) all |= mask;
    switch (all) {
    case 1:
    case 2:
    case 3: return "_1633";
    case 4: return "_1634";
    case 8:
    case 24: return "_1636";
    case 12:
    case 28: return "_1635";
    default: return "_25";
    }
}

std::string FloorSelectionCheck::GetText() const { return Text(TextId(GetSectorType().GetDefinition().affectFloor)); }

} // namespace Build

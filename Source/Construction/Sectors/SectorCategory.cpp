#include "Construction/Sectors/SectorCategory.h"
#include "Tools/Error.h"
#include "Tools/ExceptionLog.h"

namespace Build {

namespace SectorCategories {
const char* const Names[] = {"SectorCommunication", "SectorPublic",   "SectorEmployee", "SectorService", "SectorHome",
                             "SectorTechnic",       "SectorSecurity", "SectorRoofs",    "SectorEmpty",   "end"};
} // namespace SectorCategories

SectorCategory GetCategoryFromString(const std::string& name) {
    for (SectorCategory c = 0; c < SectorCategories::Count; ++c)
        if (name == SectorCategories::Names[c]) return c;
    Tarnwick::ExceptionLog::GetInstance().LogWarning("GetCategoryFromString failed with category " + name,
                                                     "Source/Mechanics/SectorInfo", TARNWICK_STAMP, __LINE__);
    return SectorCategories::None;
}

const char* GetCategoryName(SectorCategory category) {
    if (category < 0 || category > SectorCategories::None) return SectorCategories::Names[SectorCategories::None];
    return SectorCategories::Names[category];
}

int32_t GetSectorCategoryTag(SectorCategory category) {
    static const int32_t tags[SectorCategories::Count] = {8, 9, 10, 11, 12, 14, 15, 0, 15};
    return category >= 0 && category < SectorCategories::Count ? tags[category] : 0;
}

} // namespace Build

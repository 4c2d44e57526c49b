/*
 * Maps advisor names to enum values by their position in one table, so the table's order must
 * match AdvisorType.
 */
#include "Core/InfoMessages/AdvisorType.h"
#include "Tools/Toolbox.h"

namespace Build {

const char* const AdvisorTypeNames[] = {"human_resources", "vehicles",  "architect", "building_site",
                                        "project",         "logistics", "end"};

AdvisorType GetAdvisorTypeFromString(const std::string& name) {
    return static_cast<AdvisorType>(Toolbox::GetEnumFromString(AdvisorTypeNames, name));
}

} // namespace Build

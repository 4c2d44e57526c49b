/*
 * Turns an element's attributes into a record of numbers, each stored at the position its name has
 * in the table, so "water" goes to index 7.
 */
#include "Mechanics/Catalogues/FacilityRequirements.h"
#include <cstdlib>
#include "Tools/Toolbox.h"

namespace Build {

const char* const FacilityRequirements::Names[Count + 1] = {"office",     "meeting_room", "refectory",   "locker_room",
                                                            "storehouse", "phone",        "electricity", "water",
                                                            "draining",   "end"};

void FacilityRequirements::Read(std::array<int32_t, Count>& record, const Tarnwick::Zobrel::AttributeMap& attributes) {
    for (const auto& [name, value] : attributes) {
        const int index = Toolbox::GetEnumFromString(Names, name);
        // Entries without an attribute keep their earlier value; text that is no number stores 0.
        record[size_t(index)] = int32_t(std::strtol(value.c_str(), nullptr, 10));
    }
}

} // namespace Build

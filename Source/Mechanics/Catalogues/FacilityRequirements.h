#pragma once
#include <array>
#include <cstdint>
#include "Tools/Zobrel.h"

namespace Build {

// What an item needs (or gives) of each site facility kind, indexed by the
// facility names: "office", "meeting_room", "refectory", "locker_room",
// "storehouse", "phone", "electricity", "water", "draining".
struct FacilityRequirements {
    static constexpr size_t Count = 9;
    static const char* const Names[Count + 1];

    // Every attribute names a facility and gives its amount (a text that is
    // not a number gives 0); entries no attribute names keep their values.
    // Another name throws Toolbox::ConversionError.
    static void Read(std::array<int32_t, Count>& record, const Tarnwick::Zobrel::AttributeMap& attributes);
};

} // namespace Build

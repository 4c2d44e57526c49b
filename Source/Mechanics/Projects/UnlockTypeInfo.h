#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace Build {

// The unlock dates a project gives the items of one catalogue type (vehicles,
// professions, bonuses), and whether that type starts locked.
struct UnlockTypeInfo {
    std::string type;
    bool lockedByDefault = false;
    std::map<int32_t, uint32_t> dates; // item id -> game time in seconds
};

} // namespace Build

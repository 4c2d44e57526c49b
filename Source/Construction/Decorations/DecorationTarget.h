#pragma once
#include <cstdint>
#include <vector>

namespace Build {

// The decorables a decoration is for: decoration ids by their index, matched
// position by position with a decorable's key; the wildcard id matches any.
struct DecorationTarget {
    std::vector<int32_t> ids;
    int32_t wildcard = 0;

    // A key shorter than the target never matches; ids past its end are not looked at.
    bool Matches(const std::vector<int32_t>& key) const {
        if (key.size() < ids.size()) return false;
        for (size_t i = 0; i < ids.size(); ++i)
            if (ids[i] != key[i] && ids[i] != wildcard && key[i] != wildcard) return false;
        return true;
    }
};

} // namespace Build

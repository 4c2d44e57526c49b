#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace Build {

// What the facility catalogue knows of one facility type: its category, the
// text ids of its name and description, its picture, the facility credits it
// uses and provides, its running cost and the factor on that cost.
struct FacilityCatalogEntry {
    static constexpr size_t CreditCount = 9;

    int32_t category = 4; // none
    int32_t type = 14;    // none
    std::string text;
    std::string description;
    std::string image;
    std::array<int16_t, CreditCount> costs{};
    std::array<int16_t, CreditCount> gains{};
    int16_t regularCost = 0;
    float costMultiplier = 1.0f;
};

} // namespace Build

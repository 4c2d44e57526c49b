#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Build {

// A dragged bonus item's bonus id and the crew that holds it.
struct OrganizationBonusDrag {
    int32_t bonus = 0;
    uint8_t crew = 0;

    // False (logged) for another item or a drag information too short or not numbers.
    bool Read(const std::vector<std::string>& info);
};

} // namespace Build

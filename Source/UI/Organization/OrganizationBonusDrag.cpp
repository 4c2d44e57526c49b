/*
 * Turns a dropped item's list of strings into a bonus id and a crew number, and writes the two
 * fields only after both texts have parsed and fit their types.
 */
#include "UI/Organization/OrganizationBonusDrag.h"
#include <limits>
#include <stdexcept>
#include "Tools/ExceptionLog.h"

namespace Build {

bool OrganizationBonusDrag::Read(const std::vector<std::string>& info) {
    if (info.empty() || info.front() != "_ItemBonus") return false;
    try {
        if (info.size() < 4) throw std::invalid_argument("too short");
        size_t used = 0;
        const long id = std::stol(info[2], &used);
        // std::stol stops at the first character it cannot use: "12x" gives 12 with used at 2
        // against a size of 3, and is refused here.
        if (used != info[2].size()) throw std::invalid_argument("not a number");
        const unsigned long number = std::stoul(info[3], &used);
        if (used != info[3].size() || number > std::numeric_limits<uint8_t>::max() ||
            id < std::numeric_limits<int32_t>::min() || id > std::numeric_limits<int32_t>::max())
            throw std::out_of_range("out of range");
        bonus = int32_t(id);
        crew = uint8_t(number);
        return true;
    } catch (const std::logic_error& error) {
        Tarnwick::ExceptionLog::GetInstance().Trace(std::string("A dropped bonus item's drag information is bad: ") +
                                                    error.what());
        return false;
    }
}

} // namespace Build

/*
 * Turns attribute text into numbers, flags, lists and grid points without reporting errors:
 * unreadable numbers become 0. The number readers skip leading blanks, take one sign and ignore
 * whatever follows the digits; ReadCommaPair builds on them.
 */
#include "Construction/Sectors/SectorAttributes.h"
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace Build {
namespace SectorAttributes {

namespace {
const char* SkipBlanks(const char* begin, const char* end) {
    while (begin != end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    return begin;
}
} // namespace

int32_t LeadingInteger(const std::string& text) {
    const char* end = text.data() + text.size();
    const char* p = SkipBlanks(text.data(), end);
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    int64_t value = 0;
    for (; p != end && std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        value = value * 10 + (*p - '0');
        // Stops before the 64-bit value can overflow, yet lets 2147483648 through, which a minus
        // sign turns into the smallest int32_t.
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1) break;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

float LeadingNumber(const std::string& text) {
    const char* end = text.data() + text.size();
    const char* p = SkipBlanks(text.data(), end);
    bool negative = false;
    // The sign is read by hand because from_chars does not accept a plus.
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    float value = 0.f;
    if (std::from_chars(p, end, value, std::chars_format::general).ec != std::errc()) return 0.f;
    return negative ? -value : value;
}

bool IsTrueWord(const std::string& text) { return text == "true" || text == "yes"; }

std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        // Empty items are dropped: "a,,b" gives two.
        if (comma > start) items.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return items;
}

GridPoint ReadCommaPair(const std::string& text) {
    const size_t comma = text.find(',');
    const std::string first = text.substr(0, comma);
    const std::string second = comma == std::string::npos ? std::string() : text.substr(comma + 1);
    auto whole = [](const std::string& part) {
        const float value = std::trunc(LeadingNumber(part));
        // Written as negated comparisons so that NaN, which from_chars can read, ends here and not
        // in an undefined cast. Fractions are cut towards zero: "2.9,-2.9" gives 2 and -2, and "7"
        // alone gives 7 and 0.
        if (!(value > -32768.f)) return int16_t(-32768);
        if (!(value < 32767.f)) return int16_t(32767);
        return int16_t(value);
    };
    return GridPoint(whole(first), whole(second));
}

const std::string* Find(const AttributeMap& attributes, const char* name) {
    auto found = attributes.find(name);
    // Points into the map, so it is valid only while the entry stays there.
    return found == attributes.end() ? nullptr : &found->second;
}

} // namespace SectorAttributes
} // namespace Build

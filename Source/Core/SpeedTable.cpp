/*
 * Turns a comma-separated text into a table of speed factors and finds a factor's index again.
 */
#include "Core/SpeedTable.h"
#include <cctype>
#include <charconv>

namespace Build {

namespace {
// The leading number of a piece as atof reads it, whatever the process locale.
float LeadingNumber(const std::string& piece) {
    const char* begin = piece.data();
    const char* end = begin + piece.size();
    while (begin != end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    bool negative = false;
    if (begin != end && (*begin == '+' || *begin == '-')) negative = *begin++ == '-';
    float value = 0.0f;
    // from_chars skips no spaces and takes no plus sign, hence the steps above. A number out of
    // float's range also gives 0.
    if (std::from_chars(begin, end, value).ec != std::errc()) return 0.0f;
    return negative ? -value : value;
}
} // namespace

SpeedTable SpeedTable::Parse(const std::string& text, const Factors& fallback) {
    // With "2,,3" the first entries become 2, 0 and 3, and the last two keep their fallback.
    Factors factors = fallback;
    size_t start = 0;
    for (int i = 0; i < Count; ++i) {
        size_t comma = text.find(',', start);
        factors[i] = LeadingNumber(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return SpeedTable(factors);
}

int SpeedTable::IndexOf(float factor) const {
    // The comparison is exact, so a rounded factor is not found.
    for (int i = 0; i < Count; ++i)
        if (m_factors[i] == factor) return i;
    return Count;
}

} // namespace Build

/*
 * Builds game times from dates or text, moves them forward and serializes them. Text is split into
 * two strictly read numbers, which then go through the same formula as a numeric date. Additions
 * wrap at one year, and reading holds a stored time to that same limit.
 */
#include "Core/GameTime.h"
#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <cctype>
#include <limits>
#include <string>
#include "Serializer.h"

namespace Build {

namespace {
// An unsigned decimal number after optional leading blanks, and nothing after it.
uint32_t ReadNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i == text.size()) throw boost::bad_lexical_cast();
    uint64_t value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') throw boost::bad_lexical_cast();
        value = value * 10 + uint64_t(c - '0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the text is;
        // 4294967295 is the largest number accepted.
        if (value > std::numeric_limits<uint32_t>::max()) throw boost::bad_lexical_cast();
    }
    return static_cast<uint32_t>(value);
}
} // namespace

// Counts whole days since day 1 of month 1. Day 3 of month 2 gives 3 + 40 - 21 = 22 days, or
// 633600 seconds.
GameTime GameTime::FromDate(uint32_t day, uint32_t month) { return GameTime((day + 20 * month - 21) * Day); }

GameTime GameTime::FromText(const std::string& text) {
    // Without '/', both parts are the whole text.
    size_t slash = text.find('/');
    std::string dayText = slash == std::string::npos ? text : text.substr(0, slash);
    std::string monthText = slash == std::string::npos ? text : text.substr(slash + 1);
    uint32_t day = ReadNumber(dayText);
    uint32_t month = ReadNumber(monthText);
    return FromDate(day, month);
}

void GameTime::AddSeconds(uint32_t n) { Add(n, 1); }
void GameTime::AddMinutes(uint32_t n) { Add(n, Minute); }
void GameTime::AddHours(uint32_t n) { Add(n, Hour); }
void GameTime::AddDays(uint32_t n) { Add(n, Day); }

void GameTime::Serialize(Tarnwick::Serializer& serializer) {
    serializer.SerializeInt(m_seconds);
    // Tested only when reading, since the value then comes from the stored data and not from Add.
    if (serializer.IsReading() && m_seconds >= Year)
        serializer.Refuse("A game time of " + std::to_string(m_seconds) + " seconds, past a year,");
}

} // namespace Build

#pragma once
#include <cstdint>
#include <string>

namespace Tarnwick {
class Serializer;
}

namespace Build {

// A count of game seconds on the game calendar: working days of 8 hours, weeks
// of 5 days, months of 20 days, years of 12 months; there are no nights.
// Additions wrap at one year; differences and comparisons are plain unsigned.
class GameTime {
public:
    static constexpr uint32_t Minute = 60;
    static constexpr uint32_t Hour = 3600;
    static constexpr uint32_t Day = 28800;
    static constexpr uint32_t Week = 144000;
    static constexpr uint32_t Month = 576000;
    static constexpr uint32_t Year = 6912000;

    GameTime() = default;
    explicit GameTime(uint32_t seconds) : m_seconds(seconds) {}

    // Day 1 of month 1 is 0.
    static GameTime FromDate(uint32_t day, uint32_t month);
    // "day/month"; throws boost::bad_lexical_cast on a part that is not a number.
    static GameTime FromText(const std::string& text);

    void AddSeconds(uint32_t n);
    void AddMinutes(uint32_t n);
    void AddHours(uint32_t n);
    void AddDays(uint32_t n);

    uint32_t GetSeconds() const { return m_seconds; }
    // 9 to 16 o'clock.
    uint32_t GetHourOfDay() const { return 9 + (m_seconds / Hour) % 8; }
    // 1 to 20.
    uint32_t GetDayOfMonth() const { return (m_seconds / Day) % 20 + 1; }
    // 1 to 12.
    uint32_t GetMonth() const { return (m_seconds / Month) % 12 + 1; }
    // 0 to 4 within the week (days 1-5, 6-10, 11-15, 16-20 of the month).
    uint32_t GetDayOfWeek() const { return ((m_seconds / Day) % 20) % 5; }

    // Seconds from other to this, without wrap correction.
    uint32_t operator-(const GameTime& other) const { return m_seconds - other.m_seconds; }
    bool operator>(const GameTime& other) const { return m_seconds > other.m_seconds; }
    bool operator<=(const GameTime& other) const { return m_seconds <= other.m_seconds; }
    bool operator>=(const GameTime& other) const { return m_seconds >= other.m_seconds; }

    void Serialize(Tarnwick::Serializer& serializer);

private:
    void Add(uint32_t n, uint32_t unit) { m_seconds = (m_seconds + n * unit) % Year; }

    uint32_t m_seconds = 0;
};

} // namespace Build

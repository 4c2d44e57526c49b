#include "Construction/Geometry/ClockSeededRandom.h"
#include <ctime>

namespace Build {

namespace {
uint32_t WallClock() { return static_cast<uint32_t>(std::time(nullptr)); }

ClockSeededRandom::Clock g_clock = &WallClock;
} // namespace

ClockSeededRandom::ClockSeededRandom() : m_state(g_clock()) {}

// The same sequence as the toolbox's generator for the same seed.
int ClockSeededRandom::Next() {
    m_state = m_state * 214013u + 2531011u;
    return static_cast<int>((m_state >> 16) & 0x7FFF);
}

ClockSeededRandom::Clock ClockSeededRandom::SetClock(Clock clock) {
    Clock previous = g_clock;
    g_clock = clock ? clock : &WallClock;
    return previous;
}

} // namespace Build

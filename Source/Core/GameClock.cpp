/*
 * Turns frame time into whole game seconds, carries the fraction over to later calls, and reports
 * when at least an hour has passed since the hour mark.
 */
#include "Core/GameClock.h"

namespace Build {

GameClock::Step GameClock::Advance(float frameSeconds, float multiplier, float speedFactor) {
    Step step;
    m_accumulator += frameSeconds * multiplier * speedFactor;
    // Exactly 1.0 still waits; 2.5 adds 2 seconds and leaves 0.5.
    if (!(m_accumulator > 1.0f)) return step;
    if (m_hourMark.GetSeconds() == 0) m_hourMark = m_time;
    float whole = static_cast<float>(static_cast<uint32_t>(m_accumulator));
    m_time.AddSeconds(static_cast<uint32_t>(whole));
    m_accumulator -= whole;
    step.timeChanged = true;
    if (m_time - m_hourMark >= GameTime::Hour) {
        m_hourMark = m_time;
        step.hourPassed = true;
    }
    return step;
}

} // namespace Build

#pragma once
#include "Core/GameTime.h"

namespace Build {

// The game clock: the game time, the time of the last game-hour message and
// the fraction of a game second not yet added.
class GameClock {
public:
    struct Step {
        bool timeChanged = false; // whole seconds were added
        bool hourPassed = false;  // a game-hour message is due
    };

    // Adds frame time x multiplier x speed game seconds; the time moves only in
    // whole seconds, and at most one hour is reported per call.
    Step Advance(float frameSeconds, float multiplier, float speedFactor);

    const GameTime& GetTime() const { return m_time; }
    void SetTime(const GameTime& time) { m_time = time; }
    const GameTime& GetHourMark() const { return m_hourMark; }
    void SetHourMark(const GameTime& mark) { m_hourMark = mark; }
    float GetAccumulator() const { return m_accumulator; }

private:
    GameTime m_time;
    GameTime m_hourMark;
    float m_accumulator = 0.0f;
};

} // namespace Build

#pragma once
#include <functional>
#include "Core/GameTime.h"

namespace Build {

// The model's one source of the current game time: the game shell points it
// at its clock while it exists; a test points it at a time of its own and puts
// back what it found. Unset, the time is 0.
class GameTimeSource {
public:
    using Source = std::function<GameTime()>;

    static GameTime Now();
    // Replaces the source (null: none) and answers the one it replaced.
    static Source Set(Source source);
    // The time of the clock's last game-hour message; unset, Now().
    static GameTime LastHour();
    static Source SetLastHour(Source source);
};

} // namespace Build

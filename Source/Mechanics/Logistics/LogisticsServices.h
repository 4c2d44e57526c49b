#pragma once
#include <functional>
#include <string>
#include "Core/GameTime.h"

namespace Build {

class Logistics;

// What logistics asks of the running game that the model cannot reach itself:
// the game engine fills these in; tests set their own. Unset, the time is 0,
// no site milestone is reached, sounds are not loaded and there is no logistics.
struct LogisticsServices {
    // The level's logistics while it lives.
    Logistics* logistics = nullptr;
    std::function<GameTime()> gameTime;
    // The last site milestone the building manager has reached.
    std::function<int()> siteMilestone;
    // Loads a sound sample; answers its id.
    std::function<unsigned(const std::string& sample)> loadSound;

    GameTime Now() const { return gameTime ? gameTime() : GameTime(); }
    int SiteMilestone() const { return siteMilestone ? siteMilestone() : 0; }

    static LogisticsServices& Get();
};

} // namespace Build

#pragma once
#include <functional>
#include <string>

namespace Build {

class Logistics;

// What logistics asks of the running game that the model cannot reach itself:
// the game engine fills these in; tests set their own. Unset, no site
// milestone is reached, sounds are not loaded and there is no logistics.
// (The game time comes from GameTimeSource.)
struct LogisticsServices {
    // The level's logistics while it lives.
    Logistics* logistics = nullptr;
    // The last site milestone the building manager has reached.
    std::function<int()> siteMilestone;
    // Loads a sound sample; answers its id.
    std::function<unsigned(const std::string& sample)> loadSound;

    int SiteMilestone() const { return siteMilestone ? siteMilestone() : 0; }

    static LogisticsServices& Get();
};

} // namespace Build

#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Build {

class IMaterialStorage;
class Logistics;

// What logistics asks of the running game that the model cannot reach itself:
// the game engine fills these in; tests set their own. Unset, no site
// milestone is reached, no floor counts material, sounds are not loaded and
// there is no logistics. (The game time comes from GameTimeSource.)
struct LogisticsServices {
    // The level's logistics and delivery area while they live.
    Logistics* logistics = nullptr;
    const IMaterialStorage* deliveryArea = nullptr;
    // The last site milestone the building manager has reached.
    std::function<int()> siteMilestone;
    // Loads a sound sample; answers its id.
    std::function<unsigned(const std::string& sample)> loadSound;
    // Adds to the floor's material total (a negative amount takes away).
    std::function<void(int16_t floor, float amount)> addFloorMaterialAmount;

    int SiteMilestone() const { return siteMilestone ? siteMilestone() : 0; }
    void AddFloorMaterialAmount(int16_t floor, float amount) const {
        if (addFloorMaterialAmount) addFloorMaterialAmount(floor, amount);
    }
    // The level's logistics; a Tarnwick::Error when none lives, naming what needed it.
    Logistics& RequireLogistics(const char* what) const;

    static LogisticsServices& Get();
};

} // namespace Build

#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Build {

namespace BuildingConstruction {
class ClearingEvacuation;
}

// What the building manager and the building site ask of the level's
// workforce, vehicle park, logistics and game engine, which the model cannot
// reach itself: the game engine fills these in while a level runs; tests set
// their own. Unset, the site has no employees, vehicles or deliveries, moves
// nobody and changes nothing of the interface.
struct SiteServices {
    // Human resources: nobody is employed; every employed worker is dismissed.
    std::function<bool()> hasNoEmployees;
    std::function<void()> dismissAll;
    std::function<std::string(int32_t career)> careerName;
    // The vehicle park: empty; its end-of-work test; every rented vehicle goes back.
    std::function<bool()> isParkEmpty;
    std::function<bool()> canEndWork;
    std::function<void()> returnAllRented;
    std::function<std::string(int32_t kind)> vehicleModelName;
    // Logistics: no delivery under way; its orders emptied; the delivery area's ground cleared.
    std::function<bool()> hasNoDeliveryUnderway;
    std::function<void()> resetOrders;
    std::function<void()> clearDeliveryArea;
    // The task master: sends every actor where the record says, at once; whether its sequences run.
    std::function<void(BuildingConstruction::ClearingEvacuation& zone)> evacuateZone;
    std::function<bool()> hasRunningSequences;
    // The game engine: the special-zone mode over the whole level, the
    // landscaping phase, leaving the input mode, the end of the level.
    std::function<void()> applySpecialZoneMode;
    std::function<void()> startLandscaping;
    std::function<void()> quitMode;
    std::function<void()> finishLevel;
    // A fireworks rocket at a world point, launched after a delay in seconds.
    std::function<void(float x, float y, float z, int32_t delay)> launchRocket;
    // The game engine: whole hours on the game clock and its display.
    std::function<void(int32_t hours)> addGameHours;
    // The decoration manager dresses the finished site.
    std::function<void()> decorateAll;

    static bool Ask(const std::function<bool()>& question, bool unset) { return question ? question() : unset; }
    static void Run(const std::function<void()>& action) {
        if (action) action();
    }

    void AddGameHours(int32_t hours) const {
        if (addGameHours) addGameHours(hours);
    }

    static SiteServices& Get();
};

} // namespace Build

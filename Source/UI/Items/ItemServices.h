#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Build {

class AdvisorManager;
class BuildingSite;
class CrewManagement;
class HumanResource;
class VehiclePark;
class WorkerInfo;

// The model objects the item panels read and act on: the level's crews,
// people, hireable advisors, vehicle park and building site. The game
// engine's unless a test installs its own; a missing one is null.
struct ItemServices {
    CrewManagement* crews = nullptr;
    HumanResource* humanResource = nullptr;
    AdvisorManager* advisors = nullptr;
    VehiclePark* vehiclePark = nullptr;
    BuildingSite* buildingSite = nullptr;
    // The window voice of an event for a worker (null for none); unset, silent.
    std::function<void(const std::string& event, const WorkerInfo* worker)> voice;

    // The voice of an event for the chief of the crew of that number, a
    // man's when the crew has no chief or there is no such crew.
    void CrewVoice(const std::string& event, uint8_t crew) const;

    // The installed services, else the game engine's of the moment.
    static ItemServices Get();
    // Null puts the game engine's back.
    static void Install(const ItemServices* services);
};

} // namespace Build

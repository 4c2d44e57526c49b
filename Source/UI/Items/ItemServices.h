#pragma once

namespace Build {

class AdvisorManager;
class BuildingSite;
class CrewManagement;
class HumanResource;
class VehiclePark;

// The model objects the item panels read and act on: the level's crews,
// people, hireable advisors, vehicle park and building site. The game
// engine's unless a test installs its own; a missing one is null.
struct ItemServices {
    CrewManagement* crews = nullptr;
    HumanResource* humanResource = nullptr;
    AdvisorManager* advisors = nullptr;
    VehiclePark* vehiclePark = nullptr;
    BuildingSite* buildingSite = nullptr;

    // The installed services, else the game engine's of the moment.
    static ItemServices Get();
    // Null puts the game engine's back.
    static void Install(const ItemServices* services);
};

} // namespace Build

#pragma once
#include <functional>

namespace Build::BuildingConstruction {

// What the building manager asks of the in-game interface, which fills these
// in while it is set up; tests set their own. Unset, nothing is shown.
struct BuildingServices {
    // The last site milestone: the interface offers to end the project.
    std::function<void()> showTerminateMissionWindow;
    // Sector tracing is offered until the building's top floor is fixed.
    std::function<void(bool enabled)> enableSectorTracing;

    static BuildingServices& Get();
};

} // namespace Build::BuildingConstruction

#pragma once
#include "Entities/Vehicle.h"

namespace Build {

// A rented crane: a machine that stands on its placement. A least actor
// until the game's crane comes: no jobs, no brain of its own.
class Crane : public Vehicle {
public:
    explicit Crane(const std::string& actorModel) : Vehicle(actorModel, true) {}
};

} // namespace Build

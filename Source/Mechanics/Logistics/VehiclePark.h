#pragma once

namespace Build {

class AvailabilityRegistry;

// The level's rented machines. A stand-in until the vehicle park is built: it
// has no vehicle models and rents nothing.
class VehiclePark {
public:
    void RegisterModels(AvailabilityRegistry&) {}
};

} // namespace Build

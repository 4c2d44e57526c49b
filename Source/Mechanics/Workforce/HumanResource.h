#pragma once

namespace Build {

class AvailabilityRegistry;

// The level's worker pool. A stand-in until the workforce is built: it has no
// professions, workers or candidates, and registers no models.
class HumanResource {
public:
    void RegisterModels(AvailabilityRegistry&) {}
};

} // namespace Build

#pragma once
#include <stdexcept>

namespace Build {

// A search for a placed facility found none that qualifies.
class NoFacilityFound : public std::runtime_error {
public:
    NoFacilityFound() : std::runtime_error("No facility found") {}
};

} // namespace Build

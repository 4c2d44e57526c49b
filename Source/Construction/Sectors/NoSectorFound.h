#pragma once
#include <exception>

namespace Build {

// No sector answers the look-up.
class NoSectorFound : public std::exception {
public:
    const char* what() const noexcept override { return "No sector found"; }
};

} // namespace Build

#pragma once
#include <exception>

namespace Build {

// The decorable has no place left for the decoration.
class NoDecorablePosition : public std::exception {
public:
    const char* what() const noexcept override { return "No decorable position left"; }
};

} // namespace Build

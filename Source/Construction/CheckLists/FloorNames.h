#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Build {

// The name the interface gives a floor; the floor's number where no
// interface names it.
using FloorNameSource = std::function<std::string(int16_t floor)>;

} // namespace Build

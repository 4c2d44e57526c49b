#pragma once
#include <string>
#include "Tools/Vector.h"

namespace Build {

// Three numbers separated by ',' (x, y, z), each read from its leading number
// as the C library reads floats. Missing pieces count as 0, pieces past the
// third are ignored.
Tarnwick::Vector3D<float> ParseVector3(const std::string& text);

} // namespace Build

#pragma once

namespace Build {

// The level's site facilities, cranes and landscaping. A stand-in until the
// building site is built: it records nothing.
class BuildingSite {};

} // namespace Build

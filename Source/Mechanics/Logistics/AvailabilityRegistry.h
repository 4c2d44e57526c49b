#pragma once

namespace Build {

// The level's registry of catalogue models. A stand-in until the catalogues
// are built: no model is added, so none is waiting or available.
class AvailabilityRegistry {};

} // namespace Build

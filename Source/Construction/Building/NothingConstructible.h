#pragma once
#include "Tools/Error.h"

namespace Build::BuildingConstruction {

// No floor can be built yet: there is no validated excavation. Not logged.
class NothingConstructible : public Tarnwick::Error {
public:
    NothingConstructible() : Error("NothingConstructible error.", "Mechanics/BuildingManager", 51, TARNWICK_STAMP) {}
};

} // namespace Build::BuildingConstruction

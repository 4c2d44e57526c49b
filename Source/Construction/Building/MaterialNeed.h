#pragma once
#include <cstdint>
#include "Tools/Vector.h"

namespace Build::BuildingConstruction {

// A quantity of one material that the work of a floor will need at a place,
// as the rule model hands it to the building manager.
struct MaterialNeed {
    // What the rule model's needs are: registered, and waiting for the material.
    static constexpr int32_t Registered = 1;

    MaterialNeed(const Tarnwick::Vector3D<float>& position, int32_t state, int32_t material, int32_t quantity)
        : position(position), state(state), material(material), quantity(quantity) {}

    Tarnwick::Vector3D<float> position;
    int32_t state;
    int32_t material;
    int32_t quantity;
};

} // namespace Build::BuildingConstruction

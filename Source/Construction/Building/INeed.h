#pragma once
#include <cstdint>
#include "Tools/Vector.h"

namespace Build::BuildingConstruction {

// What a need view reads of a need of a floor: where it is, how urgent it is
// (its state), what it needs (a material type, a career or a vehicle kind)
// and, for a material, how much. The floor states own their needs.
class INeed {
public:
    virtual ~INeed() = default;
    virtual Tarnwick::Vector3D<float> GetPosition() const = 0;
    virtual int32_t GetState() const = 0;
    virtual int32_t GetItem() const = 0;
    virtual int32_t GetQuantity() const { return 0; }
    // The state and the item in the upper half of the key.
    uint32_t GetKey() const { return ((uint32_t(GetState()) << 8) | uint32_t(GetItem())) << 16; }
};

} // namespace Build::BuildingConstruction

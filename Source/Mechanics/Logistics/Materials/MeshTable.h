#pragma once
#include <cstdint>
#include <map>

namespace Tarnwick {
class Serializer;
}

namespace Build {

// The lego component type shown for each display step of a stack.
class MeshTable {
public:
    static constexpr int NoComponent = 661;

    void SetComponent(int32_t step, int32_t componentType) { m_components[step] = componentType; }
    // NoComponent for a step without an entry.
    int32_t GetComponent(int32_t step) const;
    // The step that shows a stack of the quantity when a full unit holds
    // fullQuantity: up to one step's worth shows step 0, a full stack the last
    // step. A unit too small to split into steps shows step 0.
    int32_t GetStep(int32_t quantity, int32_t fullQuantity) const;
    uint16_t GetStepCount() const { return m_stepCount; }

    void Serialize(Tarnwick::Serializer& serializer);

private:
    std::map<int32_t, int32_t> m_components;
    uint16_t m_stepCount = 4;
    int32_t m_reserved = 0;
};

} // namespace Build

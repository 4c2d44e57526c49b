#pragma once
#include <memory>
#include "Construction/Needs/INeed.h"

namespace Build {

// A quantity of one material that the work of a floor needs at a place, in
// one of the material states (NeedStates).
class MaterialNeed : public INeed {
public:
    MaterialNeed() = default;
    MaterialNeed(const Point& position, int32_t state, int32_t material, uint32_t quantity)
        : INeed(position), m_state(state), m_material(material), m_quantity(quantity) {}

    int32_t GetNeedType() const override { return Material; }
    // The material type, as the need lists file material needs.
    int32_t GetState() const override { return m_material; }
    uint32_t GetKey() const override { return MakeKey(m_state, m_material); }
    // "MaterialNeed_Begin", state, material type, quantity, "MaterialNeed_End";
    // a state or type outside its table is refused.
    void Serialize(Tarnwick::Serializer& serializer) override;

    int32_t GetNeedState() const { return m_state; }
    int32_t GetMaterial() const { return m_material; }
    uint32_t GetQuantity() const { return m_quantity; }
    void SetQuantity(uint32_t quantity) { m_quantity = quantity; }

    // A need read from the stream.
    static std::shared_ptr<MaterialNeed> Load(Tarnwick::Serializer& serializer);

private:
    int32_t m_state = 0;
    int32_t m_material = 0;
    uint32_t m_quantity = 0;
};

} // namespace Build

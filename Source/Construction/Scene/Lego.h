#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Lego/LegoDirection.h"
#include "Graphics/SceneGraphNode.h"

namespace Build {

class LegoComponent;

// The node of one cell of one room: the lego components shown there.
class Lego : public Tarnwick::Graphics::SceneGraphNode {
public:
    static constexpr int32_t DefaultSubtype = 28;

    explicit Lego(const Tarnwick::Graphics::Point3& position);
    ~Lego() override;

    // The component of that kind and direction, created (and shown) when missing.
    LegoComponent& GetOrCreateComponent(LegoComponentType kind, LegoDirection direction);
    LegoComponent* GetComponent(LegoComponentType kind, LegoDirection direction) const;
    size_t GetComponentCount() const { return m_components.size(); }

    void SetSettledTag(int32_t tag) { m_settledTag = tag; }
    int32_t GetSettledTag() const { return m_settledTag; }
    void SetSubtype(int32_t subtype) { m_subtype = subtype; }
    int32_t GetSubtype() const { return m_subtype; }

    std::string GetDescription() override { return "lego"; }
    void Serialize(Tarnwick::Serializer& serializer) override;

private:
    int32_t m_settledTag = 0;
    int32_t m_subtype = DefaultSubtype;
    // Newest first; one per kind and direction.
    std::list<std::unique_ptr<LegoComponent>> m_components;
};

} // namespace Build

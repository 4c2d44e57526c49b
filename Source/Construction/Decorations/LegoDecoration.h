#pragma once
#include <string>
#include "Construction/Decorations/DecorationComponent.h"

namespace Build {

// A decoration that lays a lego component on the decorable's cells of the
// site's Default layer, or its "_Alternate" look where the place asks for it.
class LegoDecoration : public DecorationComponent {
public:
    static constexpr const char* AlternateSuffix = "_Alternate";

    // The component of the name (0 when unknown), and its alternate (the
    // component itself when there is none).
    LegoDecoration(int32_t layout, float ratio, DecorationTarget target, const std::string& componentName);

    void Place(IDecorable& decorable) override;
    int32_t GetKind() const override { return LegoKindOfDecoration; }
    LegoComponentType GetComponentType() const override { return m_componentType; }

    const std::string& GetComponentName() const { return m_componentName; }
    LegoComponentType GetAlternateType() const { return m_alternateType; }

private:
    std::string m_componentName;
    LegoComponentType m_componentType = LegoKind::NoComponent;
    LegoComponentType m_alternateType = LegoKind::NoComponent;
};

} // namespace Build

#pragma once
#include <cstdint>
#include <string>
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/Lego/LegoComponentType.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class ComponentSelector;

// A kind of area the player lays out on the site, from the special-area
// catalogue or from a landscaping zone type: its kind, its lego component,
// its texts and the zone it covers. Placed areas are copies of their
// definition with a zone of their own.
class SpecialArea {
public:
    static constexpr int32_t DefaultKind = 9;
    static constexpr int32_t DefaultSubtype = 28;

    SpecialArea();
    // The minimum size is the component's footprint, read from the catalogue given (the program's by default).
    SpecialArea(int32_t kind, int32_t subtype, LegoComponentType componentType, const std::string& text,
                const std::string& image, const std::string& description, const std::string& category, uint8_t flag,
                const ComponentSelector* selector = nullptr);
    // Everything but the zone, which starts empty, and the placement value.
    SpecialArea(const SpecialArea& other);
    SpecialArea& operator=(const SpecialArea&) = delete;

    // (1, 1) for no component, else its footprint seen unspecified.
    GridPoint GetComponentSize() const;
    void SetMinimumSize(const GridPoint& size);
    // From the last underscore of the text on, the underscore included; empty without one.
    std::string GetTextSuffix() const;
    void Serialize(Tarnwick::Serializer& serializer);

    int32_t GetKind() const { return m_kind; }
    const std::string& GetCategory() const { return m_category; }
    int32_t GetSubtype() const { return m_subtype; }
    LegoComponentType GetComponentType() const { return m_componentType; }
    const std::string& GetText() const { return m_text; }
    const std::string& GetImage() const { return m_image; }
    const std::string& GetDescription() const { return m_description; }
    // Set by the placement mode when it starts placing the area.
    int16_t GetPlacementValue() const { return m_placementValue; }
    void SetPlacementValue(int16_t value) { m_placementValue = value; }
    RectZone& GetZone() { return m_zone; }
    const RectZone& GetZone() const { return m_zone; }
    GridPoint GetMinimumSize() const { return GridPoint(m_minimumWidth, m_minimumDepth); }
    // 1 for the areas made from landscaping zone types.
    uint8_t GetFlag() const { return m_flag; }

private:
    int32_t m_kind = DefaultKind;
    std::string m_category;
    int32_t m_subtype = DefaultSubtype;
    LegoComponentType m_componentType = LegoKind::NoKind;
    std::string m_text, m_image, m_description;
    int16_t m_placementValue = 0;
    RectZone m_zone;
    int16_t m_minimumWidth = 0, m_minimumDepth = 0;
    uint8_t m_flag = 0;
    // Null for the program's catalogue.
    const ComponentSelector* m_selector = nullptr;
};

} // namespace Build

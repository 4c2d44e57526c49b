#pragma once
#include <cstdint>
#include <string>
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/Lego/LegoComponentType.h"

namespace Build {

// A kind of area the player lays out on the site (storage, ballast, vehicle
// way, crane, cut, landscaping zones): its kind, its lego component, its texts
// and the zone it covers. The catalogue holds one definition per kind; each
// area traced is a copy of its definition with a zone of its own.
class SpecialArea {
public:
    static constexpr int32_t NoKind = 9;
    static constexpr int32_t NewLegoSubtype = 28;

    SpecialArea() = default;
    // The minimum size is that of the component: 1 by 1 without one.
    SpecialArea(int32_t kind, int32_t legoSubtype, LegoComponentType legoComponentType, const std::string& text,
                const std::string& image, const std::string& description, const std::string& category,
                bool landscaping);
    // The copy starts with an empty zone.
    SpecialArea(const SpecialArea& other);
    SpecialArea& operator=(const SpecialArea& other) = default;

    // The footprint of the component in cells; 1 by 1 without one.
    GridPoint GetComponentSize() const;
    void SetMinimumSize(const GridPoint& size) {
        minimumWidth = size.x;
        minimumDepth = size.z;
    }
    GridPoint GetMinimumSize() const { return {minimumWidth, minimumDepth}; }
    // The text from its last underscore on ("_2301"); the whole text without one.
    std::string GetTextSuffix() const;

    int32_t kind = NoKind;
    std::string category;
    int32_t legoSubtype = NewLegoSubtype;
    LegoComponentType legoComponentType = LegoKind::NoKind;
    std::string text;
    std::string image;
    std::string description;
    // Set by the special-area mode when it starts placing the area.
    int16_t placement = 0;
    RectZone zone;
    int16_t minimumWidth = 0;
    int16_t minimumDepth = 0;
    bool landscaping = false;
};

} // namespace Build

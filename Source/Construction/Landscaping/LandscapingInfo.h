#pragma once
#include <cstdint>
#include <map>
#include <string>
#include "Construction/Lego/LegoComponentType.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

// The kinds of landscaping; Unfilled is a record no file has filled.
enum LandscapingKind : int32_t { LandscapingZoneKind = 0, LandscapingElementKind = 1, LandscapingUnfilled = 2 };

// One landscaping type: a ground cover laid out as a zone of cells, or an
// element placed with a footprint. Landscaping.xml gives its look and size;
// the project file makes it available and gives its costs and the least
// presence the player must lay out.
class LandscapingInfo {
public:
    using Attributes = std::map<std::string, std::string>;
    static constexpr LegoComponentType NoComponentType = 661;

    LandscapingInfo() = default;
    // From a LANDSCAPING element under a LANDSCAPING_TYPE of the kind's text;
    // a kind text other than "zone" and "element" throws the conversion error.
    LandscapingInfo(const std::string& kindText, const Attributes& attributes);

    bool IsZone() const { return m_kind == LandscapingZoneKind; }
    bool IsElement() const { return m_kind == LandscapingElementKind; }
    // Available, then the costs and the least presence (0 when absent).
    void ReadProjectValues(const Attributes& attributes);
    // The ground component type only above version 42; the text and the
    // keep-ground flag are not saved.
    void Serialize(Tarnwick::Serializer& serializer);

    const std::string& GetName() const { return m_name; }
    LandscapingKind GetKind() const { return LandscapingKind(m_kind); }
    const std::string& GetGraphics() const { return m_graphics; }
    LegoComponentType GetComponentType() const { return m_componentType; }
    LegoComponentType GetGroundComponentType() const { return m_groundComponentType; }
    bool HasGroundComponent() const { return m_groundComponentType != NoComponentType; }
    bool KeepsGround() const { return m_keepGround != 0; }
    const std::string& GetText() const { return m_text; }
    void SetText(const std::string& text) { m_text = text; }
    int16_t GetWidth() const { return m_width; }
    int16_t GetDepth() const { return m_depth; }
    const std::string& GetLocalisationId() const { return m_localisationId; }
    bool IsAvailable() const { return m_available != 0; }
    int32_t GetUnitMoneyCost() const { return m_unitMoneyCost; }
    int32_t GetUnitTimeCost() const { return m_unitTimeCost; }
    int32_t GetMinimumPresence() const { return m_minimumPresence; }

private:
    std::string m_name;
    int32_t m_kind = LandscapingUnfilled;
    std::string m_graphics;
    LegoComponentType m_componentType = NoComponentType;
    LegoComponentType m_groundComponentType = NoComponentType;
    std::string m_text;
    uint8_t m_keepGround = 0;
    int16_t m_width = 1, m_depth = 1;
    std::string m_localisationId;
    uint8_t m_available = 0;
    int32_t m_unitMoneyCost = 0;
    int32_t m_unitTimeCost = 0;
    int32_t m_minimumPresence = 0;
};

} // namespace Build

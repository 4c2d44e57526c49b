/*
 * Builds a landscaping type from the attributes of its catalogue element and completes it from the
 * project's attributes. The constructor sets look and size, ReadProjectValues adds availability
 * and costs later, and Serialize moves the record to or from a save. Absent attributes leave a
 * member default, an empty text or 0.
 */
#include "Construction/Landscaping/LandscapingInfo.h"
#include <cstdlib>
#include "Core/Save/SaveVersions.h"
#include "Serializer.h"
#include "Tools/Toolbox.h"

namespace Build {

namespace {

// A word's place is the kind's number, so the order must match LandscapingKind: "element" stands
// at 1, which is LandscapingElementKind.
const char* const KindNames[] = {"zone", "element", "end"};

// The static empty string keeps the returned reference valid when the attribute is absent.
const std::string& Attribute(const LandscapingInfo::Attributes& attributes, const char* name) {
    static const std::string none;
    auto found = attributes.find(name);
    return found == attributes.end() ? none : found->second;
}

// strtol stops at the first character that is no digit, so "12h" gives 12 and a text without a
// number gives 0.
int32_t Decimal(const LandscapingInfo::Attributes& attributes, const char* name) {
    auto found = attributes.find(name);
    return found == attributes.end() ? 0 : int32_t(std::strtol(found->second.c_str(), nullptr, 10));
}

} // namespace

LandscapingInfo::LandscapingInfo(const std::string& kindText, const Attributes& attributes)
    : m_name(Attribute(attributes, "name")), m_kind(Toolbox::GetEnumFromString(KindNames, kindText)),
      m_graphics(Attribute(attributes, "graphics")), m_localisationId(Attribute(attributes, "localisation_id")) {
    auto size = attributes.find("size");
    if (size != attributes.end()) {
        const Tarnwick::Vector<short> v = Toolbox::ParseVector(size->second);
        m_width = v.x;
        m_depth = v.y;
    }
    auto ground = attributes.find("ground_graphics");
    if (ground != attributes.end()) {
        m_keepGround = ground->second == "keep" ? 1 : 0;
        // With "keep" the ground type stays NoComponentType, so HasGroundComponent is false.
        if (!m_keepGround) m_groundComponentType = GetLegoComponentTypeFromString(ground->second);
    }
    m_componentType = GetLegoComponentTypeFromString(m_graphics);
}

void LandscapingInfo::ReadProjectValues(const Attributes& attributes) {
    m_available = 1;
    m_unitMoneyCost = Decimal(attributes, "unit_money_cost");
    m_unitTimeCost = Decimal(attributes, "unit_time_cost_in_hours");
    m_minimumPresence = Decimal(attributes, "minimum_presence");
}

void LandscapingInfo::Serialize(Tarnwick::Serializer& s) {
    s.Mark("LandscapingInfo_Begin");
    s.ReadWriteString(m_name);
    s.SerializeInt(m_kind);
    // GetKind casts the number to the enum, so a 3 from a save is refused while 2, the unfilled
    // record, passes.
    if (s.IsReading() && (m_kind < LandscapingZoneKind || m_kind > LandscapingUnfilled))
        s.Refuse("A landscaping kind " + std::to_string(m_kind) + ", which is no kind,");
    s.ReadWriteString(m_graphics);
    s.SerializeInt(m_componentType);
    if (s.GetVersion() >= SaveVersion::LandscapingGroundComponent) s.SerializeInt(m_groundComponentType);
    s.ReadWrite16(m_width);
    s.ReadWrite16(m_depth);
    s.ReadWriteString(m_localisationId);
    s.SerializeByte(m_available);
    s.SerializeInt(m_unitMoneyCost);
    s.SerializeInt(m_unitTimeCost);
    s.SerializeInt(m_minimumPresence);
    s.Mark("LandscapingInfo_End");
}

} // namespace Build

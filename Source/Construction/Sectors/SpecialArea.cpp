/*
 * Holds the data of one special area and derives two things from it: a minimum size from the
 * component's footprint, and a suffix from the text. Copies carry the definition's data but start
 * with a fresh zone, and Serialize handles the saved fields in one fixed order.
 */
#include "Construction/Sectors/SpecialArea.h"
#include "Construction/Lego/ComponentSelector.h"
#include "Serializer.h"

namespace Build {

SpecialArea::SpecialArea() = default;

SpecialArea::SpecialArea(int32_t kind, int32_t subtype, LegoComponentType componentType, const std::string& text,
                         const std::string& image, const std::string& description, const std::string& category,
                         uint8_t flag, const ComponentSelector* selector)
    : m_kind(kind), m_category(category), m_subtype(subtype), m_componentType(componentType), m_text(text),
      m_image(image), m_description(description), m_flag(flag), m_selector(selector) {
    // Runs after every member is initialised, since the footprint depends on both m_componentType
    // and m_selector.
    SetMinimumSize(GetComponentSize());
}

// The minimum size is copied as stored, not worked out again, so a size set after construction
// carries over. The selector pointer is shared and not owned, so the selector must outlive the
// copies too.
SpecialArea::SpecialArea(const SpecialArea& other)
    : m_kind(other.m_kind), m_category(other.m_category), m_subtype(other.m_subtype),
      m_componentType(other.m_componentType), m_text(other.m_text), m_image(other.m_image),
      m_description(other.m_description), m_minimumWidth(other.m_minimumWidth), m_minimumDepth(other.m_minimumDepth),
      m_flag(other.m_flag), m_selector(other.m_selector) {}

GridPoint SpecialArea::GetComponentSize() const {
    // Values from NoComponent upward have no footprint to look up, so the selector is not asked.
    if (m_componentType >= LegoKind::NoComponent) return GridPoint(1, 1);
    const ComponentSelector& selector = m_selector ? *m_selector : ComponentSelector::GetInstance();
    return selector.GetComponentSize(m_componentType, LegoDirections::Unspecified);
}

void SpecialArea::SetMinimumSize(const GridPoint& size) {
    m_minimumWidth = size.x;
    m_minimumDepth = size.z;
}

std::string SpecialArea::GetTextSuffix() const {
    // Searching from the end keeps only the last part: "AREA_GREEN_12" gives "_12".
    const size_t underscore = m_text.rfind('_');
    return underscore == std::string::npos ? std::string() : m_text.substr(underscore);
}

// The order and widths of these fields are the save layout. The selector is not part of it, so a
// loaded area keeps the one it had.
void SpecialArea::Serialize(Tarnwick::Serializer& s) {
    s.SerializeInt(m_kind);
    s.SerializeInt(m_subtype);
    s.SerializeInt(m_componentType);
    s.ReadWriteString(m_text);
    s.ReadWriteString(m_image);
    s.ReadWriteString(m_description);
    s.ReadWriteString(m_category);
    s.ReadWrite16(m_placementValue);
    m_zone.Serialize(s);
    s.SerializeByte(m_flag);
    s.ReadWrite16(m_minimumWidth);
    s.ReadWrite16(m_minimumDepth);
}

} // namespace Build

#include "Construction/Sectors/SectorBlueprint.h"
#include "Construction/Sectors/SectorAttributes.h"

namespace Build {

const char* const SectorBlueprint::AttributeNames[FieldCount] = {
    "legoComponentTypeBorder",
    "legoComponentTypeConvex",
    "legoComponentTypeConcav",
    "legoComponentTypeDoorFirstPart",
    "legoComponentTypeDoorSecondPart",
    "legoComponentTypeDoorInternal",
    "legoComponentTypeWindowFirstPart",
    "legoComponentTypeWindowSecondPart",
    "legoComponentTypeWindowInternal",
    "legoComponentTypeNotOk",
    "legoComponentTypeArrowSectorFixedOk",
    "legoComponentTypeArrowFirstPartSectorFixedOk",
    "legoComponentTypeArrowSecondPartSectorFixedOk",
    "legoComponentTypeArrowCornerFirstPartSectorFixedOk",
    "legoComponentTypeArrowCornerSecondPartSectorFixedOk",
    "legoComponentTypeArrowBorderFirstPartSectorFixedOk",
    "legoComponentTypeArrowBorderSecondPartSectorFixedOk",
};

SectorBlueprint::SectorBlueprint(Shape shape, const Tarnwick::Zobrel::AttributeMap& attributes) : m_shape(shape) {
    for (int field = 0; field < FieldCount; ++field) {
        if (!HasField(Field(field))) continue;
        const std::string* name = SectorAttributes::Find(attributes, AttributeNames[field]);
        m_types[size_t(field)] = GetLegoComponentTypeFromString(name ? *name : std::string());
    }
}

bool SectorBlueprint::HasField(Field field) const {
    if (field <= Concave) return true;
    if (field <= WindowInternal) return m_shape == VariableSizeSet;
    return field < FieldCount && m_shape == FixedSizeSet;
}

LegoComponentType SectorBlueprint::Get(Field field) const {
    return HasField(field) ? m_types[size_t(field)] : LegoKind::NoKind;
}

} // namespace Build

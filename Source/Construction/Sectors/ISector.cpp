/*
 * Builds a decoration key whose two fields stay empty while the type is null, and passes floor and
 * type reference through one serializer routine for both loading and saving.
 */
#include "Construction/Sectors/ISector.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Construction/Sectors/SectorInfoRef.h"
#include "Serializer.h"

namespace Build {

std::string ISector::GetDecorationKey() const {
    if (!m_type) return "Sector;;";
    return "Sector;" + m_type->GetDefinition().category + ";" + m_type->GetName();
}

void ISector::Serialize(Tarnwick::Serializer& s) {
    s.Mark("ISector");
    s.ReadWrite16(m_floor);
    SerializeSectorInfoRef(s, m_type);
    s.Mark("EndISector");
}

} // namespace Build

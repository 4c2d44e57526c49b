#include "Construction/Building/ExcavationArea.h"
#include "Serializer.h"

namespace Build {

void ExcavationArea::Serialize(Tarnwick::Serializer& s) {
    s.Mark("ExcavationArea");
    m_footprint.Serialize(s);
    s.ReadWrite16(m_depth);
    s.SerializeByte(m_validated);
    s.SerializeByte(m_groundWater);
    s.Mark("EndExcavationArea");
}

} // namespace Build

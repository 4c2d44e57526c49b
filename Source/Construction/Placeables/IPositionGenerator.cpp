/*
 * Reads or writes a generator's origin as x, floor and z, in that fixed order.
 */
#include "Construction/Placeables/IPositionGenerator.h"
#include "Serializer.h"

namespace Build {

void IPositionGenerator::Serialize(Tarnwick::Serializer& serializer) {
    serializer.ReadWrite16(m_origin.x);
    serializer.ReadWrite16(m_origin.floor);
    serializer.ReadWrite16(m_origin.z);
}

} // namespace Build

/*
 * Saves the facility credits as cost and gain pairs by kind index, so reordering the kinds would
 * change what existing saves mean.
 */
#include "Construction/Placeables/ISiteBuyable.h"
#include "Serializer.h"

namespace Build {

void ISiteBuyable::Serialize(Tarnwick::Serializer& serializer) {
    serializer.Mark("ISiteBuyable");
    for (size_t kind = 0; kind < KindCount; ++kind) {
        serializer.SerializeInt(m_cost[kind]);
        serializer.SerializeInt(m_gain[kind]);
    }
    serializer.Mark("EndISiteBuyable");
}

} // namespace Build

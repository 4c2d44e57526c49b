#include "Construction/Placeables/ISiteBuyable.h"
#include "Serializer.h"

namespace Build {

const char* const ISiteBuyable::KindNames[] = {"office", "meeting_room", "refectory", "locker_room", "storehouse",
                                               "phone",  "electricity",  "water",     "draining",    "end"};

void ISiteBuyable::Serialize(Tarnwick::Serializer& s) {
    s.Mark("ISiteBuyable");
    for (size_t kind = 0; kind < KindCount; ++kind) {
        s.SerializeInt(m_cost[kind]);
        s.SerializeInt(m_gain[kind]);
    }
    s.Mark("EndISiteBuyable");
}

} // namespace Build

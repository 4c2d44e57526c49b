#include "Construction/Building/FloorState.h"
#include "Serializer.h"

namespace Build::BuildingConstruction {

void FloorState::Serialize(Tarnwick::Serializer& s) {
    s.Mark("FloorState");
    s.ReadWrite16(m_floor);
    s.SerializeInt(m_step);
    s.Mark("EndFloorState");
}

} // namespace Build::BuildingConstruction

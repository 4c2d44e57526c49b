#include "Mechanics/Logistics/Materials/MeshTable.h"
#include "Serializer.h"

namespace Build {

int32_t MeshTable::GetComponent(int32_t step) const {
    auto found = m_components.find(step);
    return found == m_components.end() ? NoComponent : found->second;
}

int32_t MeshTable::GetStep(int32_t quantity, int32_t fullQuantity) const {
    if (m_stepCount == 0) return 0;
    const int32_t unit = fullQuantity / m_stepCount;
    if (unit <= 0 || quantity <= 0) return 0;
    int32_t step = quantity / unit;
    if (step > 0 && quantity % unit == 0) --step;
    // An overfull stack shows as full rather than as a step that has no look.
    const int32_t last = int32_t(m_stepCount) - 1;
    return step > last ? last : step;
}

void MeshTable::Serialize(Tarnwick::Serializer& serializer) {
    serializer.SerializeMapCollectionEnumEnum(m_components);
    serializer.ReadWrite16(m_stepCount);
    serializer.SerializeInt(m_reserved);
}

} // namespace Build

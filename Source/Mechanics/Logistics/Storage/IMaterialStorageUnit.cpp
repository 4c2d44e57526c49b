/*
 * Keeps a stack and the unit holding it linked both ways, when the stack is set and again after a
 * save is read.
 */
#include "Mechanics/Logistics/Storage/IMaterialStorageUnit.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Serializer.h"

namespace Build {

void IMaterialStorageUnit::SetContent(std::shared_ptr<Material> stack) {
    m_content = std::move(stack);
    if (m_content) m_content->SetHolder(this);
}

void IMaterialStorageUnit::RelinkContent() {
    if (m_content) m_content->SetHolder(this);
}

void IMaterialStorageUnit::Serialize(Tarnwick::Serializer& serializer) {
    // Relinking waits for post-load because derived units may read their stack after this base
    // part.
    if (serializer.IsReading()) serializer.ConnectPostLoad([this](Tarnwick::Serializer&) { RelinkContent(); });
}

void IMaterialStorageUnit::UpdateLifetime(const GameTime& now, int weather) {
    if (m_content) m_content->Refresh(now, weather);
}

} // namespace Build

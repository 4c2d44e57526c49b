#include "Construction/Scene/Lego.h"
#include "Construction/Scene/LegoComponent.h"
#include "Serializer.h"

namespace Build {

Lego::Lego(const Tarnwick::Graphics::Point3& position) {
    m_typeText = "lego";
    SetPosition(position);
}

Lego::~Lego() {
    SceneGraphNode::RemoveAllChildren();
    m_components.clear();
}

LegoComponent* Lego::GetComponent(LegoComponentType kind, LegoDirection direction) const {
    for (const auto& component : m_components)
        if (component->GetKind() == kind && component->GetComponentDirection() == direction) return component.get();
    return nullptr;
}

LegoComponent& Lego::GetOrCreateComponent(LegoComponentType kind, LegoDirection direction) {
    if (LegoComponent* existing = GetComponent(kind, direction)) return *existing;
    m_components.push_front(std::make_unique<LegoComponent>(kind, direction));
    AddChild(m_components.front().get());
    return *m_components.front();
}

// The cell's tags and components. A cell of the ground has no current or
// preview component: both are written as absent.
void Lego::Serialize(Tarnwick::Serializer& serializer) {
    serializer.Mark("Lego");
    SceneGraphNode::Serialize(serializer);
    int32_t currentTag = 0, previewTag = 0;
    serializer.SerializeInt(m_settledTag);
    serializer.SerializeInt(m_subtype);
    serializer.SerializeInt(currentTag);
    serializer.SerializeInt(previewTag);
    uint8_t previewIsCurrent = 0, settled = 0;
    serializer.SerializeByte(previewIsCurrent);
    serializer.SerializeByte(settled);
    uint32_t count = uint32_t(m_components.size());
    serializer.SerializeInt(count);
    if (serializer.IsReading()) {
        serializer.RequireCount(count, 8, "lego components");
        for (uint32_t i = 0; i < count; ++i) {
            int32_t kind = 0, direction = 0;
            serializer.SerializeInt(kind);
            serializer.SerializeInt(direction);
            GetOrCreateComponent(kind, direction).Serialize(serializer);
        }
    } else {
        for (auto& component : m_components) {
            int32_t kind = component->GetKind(), direction = component->GetComponentDirection();
            serializer.SerializeInt(kind);
            serializer.SerializeInt(direction);
            component->Serialize(serializer);
        }
    }
    uint8_t hasCurrent = 0, hasPreview = 0;
    serializer.SerializeByte(hasCurrent);
    serializer.SerializeByte(hasPreview);
    if (serializer.IsReading() && (hasCurrent || hasPreview)) {
        serializer.SetFailed();
        throw Tarnwick::Serializer::InvalidStream("A cell in " + serializer.GetFileName() +
                                                  " has a current or preview component, which this game cannot show");
    }
    serializer.Mark("EndLego");
}

} // namespace Build

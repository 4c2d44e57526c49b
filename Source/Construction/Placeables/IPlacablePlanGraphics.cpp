/*
 * Holds the state that both sorts of plan graphics share and saves it between two markers, and
 * constructs the right class for a save before its fields are read.
 */
#include "Construction/Placeables/IPlacablePlanGraphics.h"
#include "Construction/Placeables/IPlacablePlanGraphicsLego.h"
#include "Construction/Placeables/IPlacablePlanGraphicsMesh.h"
#include "Serializer.h"

namespace Build {

void IPlacablePlanGraphics::Hide(IPlacable&) { m_visible = false; }

void IPlacablePlanGraphics::Serialize(Tarnwick::Serializer& s) {
    s.Mark("IPlacablePlanGraphics_Begin");
    // Reading replaces the temporary kind 2, so saving the item again still names the right class.
    s.SerializeInt(m_kind);
    s.SerializeInt(m_layer);
    s.SerializeByte(m_visible);
    s.SerializeByte(m_lowered);
    s.Mark("IPlacablePlanGraphics_End");
}

std::unique_ptr<IPlacablePlanGraphics> IPlacablePlanGraphics::CreateForLoading(int32_t kind) {
    constexpr int32_t loadedLayer = 9;
    if (kind == MeshKind) return IPlacablePlanGraphicsMesh::CreateForLoading(LoadedKind, loadedLayer);
    return std::make_unique<IPlacablePlanGraphicsLego>(LoadedKind, loadedLayer, false);
}

} // namespace Build

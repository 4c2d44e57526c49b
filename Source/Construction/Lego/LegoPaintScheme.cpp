/*
 * Puts one component on a lego cell in the way the mode asks, then textures the component the cell
 * hands back.
 */
#include "Construction/Lego/LegoPaintScheme.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoComponent.h"

namespace Build {

void ApplyLegoComponent(ILego& lego, int32_t mode, int32_t tag, int32_t subtype, LegoComponentType kind,
                        LegoDirection direction, const std::string& texture) {
    if (kind >= LegoKind::NoComponent || direction >= LegoDirections::None) return;
    // Written before the mode is examined, so an unknown mode still changes the subtype, and
    // nothing else.
    lego.SetSubtype(subtype);
    ILegoComponent* component = nullptr;
    switch (mode) {
    case LegoPaintScheme::GetOrCreate:
        lego.SetSettledTag(tag);
        component = lego.GetOrCreateComponent(kind, direction);
        break;
    case LegoPaintScheme::SetAsCurrent:
        lego.SetComponent(tag, kind, direction);
        // SetComponent returns nothing, so the component is fetched afterwards; when null, the
        // texture is skipped.
        component = lego.GetCurrentComponent();
        break;
    case LegoPaintScheme::Preview:
        lego.SetPreviewComponent(tag, kind, direction);
        component = lego.GetPreviewComponent();
        break;
    default: return;
    }
    if (component && !texture.empty()) component->SetFaceMaterial(texture, ILegoComponent::FaceWhole);
}

} // namespace Build

/*
 * Swaps the lego plan graphics made by the base constructor for two meshes that both stretch to
 * the one-cell footprint.
 */
#include "Construction/Placeables/HangingPreview.h"
#include <utility>
#include "Construction/Placeables/IPlacablePlanGraphicsMesh.h"

namespace Build {

HangingPreview::HangingPreview(const GridPosition& corner, int32_t layer, Hooks hooks)
    : IPlacable(corner, GridPoint(1, 1), NoComponent, layer, false), m_hooks(std::move(hooks)) {
    SetPlanGraphics(std::make_unique<IPlacablePlanGraphicsMesh>(layer, false, "", true, "", true));
}

} // namespace Build

/*
 * Rolls a decoration's chance, then asks the decorable for cells; a lost roll and a full decorable
 * both give an empty list.
 */
#include "Construction/Decorations/DecorationComponent.h"
#include "Construction/Decorations/IDecorable.h"
#include "Construction/Decorations/NoDecorablePosition.h"
#include "Tools/Toolbox.h"

namespace Build {

std::vector<DecorationPlacement> DecorationComponent::AskPlacements(IDecorable& decorable) const {
    std::vector<DecorationPlacement> placements;
    const int32_t roll = Toolbox::RandomInt(0, 99);
    if (roll >= int32_t(m_ratio * 100.0f)) return placements;
    try {
        decorable.PlaceDecoration(*this, placements);
    } catch (const NoDecorablePosition&) {
        // Cells appended before the throw are dropped too.
        placements.clear();
    }
    return placements;
}

} // namespace Build

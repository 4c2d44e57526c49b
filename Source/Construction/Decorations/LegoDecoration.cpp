/*
 * Lays a lego component on the cells that a decorable hands out. The constructor resolves the
 * component and its alternate from the name once, so that Place only has to ask for placements and
 * pick one of the two for each.
 */
#include "Construction/Decorations/LegoDecoration.h"
#include "Construction/Decorations/IDecorable.h"
#include "Construction/Geometry/Orientation.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Scene/RoomLayer.h"

namespace Build {

LegoDecoration::LegoDecoration(int32_t layout, float ratio, DecorationTarget target, const std::string& componentName)
    : DecorationComponent(layout, ratio, std::move(target)), m_componentName(componentName),
      m_componentType(GetLegoComponentTypeFromString(componentName)) {
    const LegoComponentType alternate = GetLegoComponentTypeFromString(componentName + AlternateSuffix);
    // A name without an alternate falls back to the plain component, so Place needs no check of
    // its own.
    m_alternateType = alternate != LegoKind::NoKind ? alternate : m_componentType;
}

void LegoDecoration::Place(IDecorable& decorable) {
    const std::vector<DecorationPlacement> placements = AskPlacements(decorable);
    ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes();
    if (!legos) return;
    for (const DecorationPlacement& p : placements) {
        ILego& lego = legos->GetPartitionNode(GridPosition(p.x, decorable.GetFloor(), p.z), RoomLayer::Default);
        lego.GetOrCreateComponent(p.alternate ? m_alternateType : m_componentType,
                                  OrientationToCompassIndex(p.orientation));
    }
}

} // namespace Build

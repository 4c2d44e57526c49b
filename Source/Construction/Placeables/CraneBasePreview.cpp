/*
 * Decides whether a crane's base may stand on its footprint and, once it is placed, enters it in
 * the scene: a component at the footprint's corner, a range on the site and the release of the
 * footprint's zone.
 */
#include "Construction/Placeables/CraneBasePreview.h"
#include "Construction/BuildingSite.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Lego/LegoDirection.h"

namespace Build {

CraneBasePreview::CraneBasePreview(const GridPosition& corner, const GridPoint& size, int32_t component, int32_t layer,
                                   int16_t radius, BuildingSite* site)
    : IPlacable(corner, size, component, layer, false), m_radius(radius), m_site(site) {}

bool CraneBasePreview::IsPlacementValid() {
    if (!m_allowedZone.ContainsRectangle(GetFootprint())) return false;
    // The centre must lie outside the crane ranges of the site; without a site the allowed zone
    // alone decides.
    return !m_site || !m_site->IsInCraneRange(GetCentre().ToPoint());
}

void CraneBasePreview::OnPlaced() {
    ISiteScene& scene = ISiteScene::Get();
    const Rectangle footprint = GetFootprint();
    if (ILegoNodeProvider* legos = scene.GetLegoNodes())
        legos->GetPartitionNode(GridPosition(footprint.x0, GetFloor(), footprint.z0), GetSceneLayer())
            .GetOrCreateComponent(GetComponentType(), LegoDirections::Unspecified);
    if (m_site) m_site->AddCraneRange(GetCentre().ToPoint(), int16_t(m_radius + RangeMargin));
    scene.ReleaseZone(RectZone(footprint), false);
}

} // namespace Build

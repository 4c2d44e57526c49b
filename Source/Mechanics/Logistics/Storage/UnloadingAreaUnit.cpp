/*
 * Places one storage unit on the site grid and keeps its visible stack and its obstacle in step
 * with the content it holds. Setup fixes where the unit stands; after that, RefreshDisplay takes
 * down the old look and puts up either the bare unit component or the look for the current
 * quantity. The displayed quantity links the calls: it records which look is in the scene, so that
 * HideDisplay can find and remove that same one. Loading runs through Setup too, then restores the
 * displayed quantity and the obstacle.
 */
#include "Mechanics/Logistics/Storage/UnloadingAreaUnit.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Scene/RoomLayer.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Serializer.h"

namespace Build {

namespace {
// The unloading-area component that a unit's cells keep until the landscaping milestone.
constexpr int LandscapingMilestone = 4;
} // namespace

UnloadingAreaUnit::UnloadingAreaUnit() { ResetObstacle(); }

// Leaves a degenerate obstacle at the origin rather than none, because Serialize dereferences it
// without a check.
void UnloadingAreaUnit::ResetObstacle() { m_obstacle.emplace(Tarnwick::Immobile::Point3(0, 0, 0), 0.0f); }

void UnloadingAreaUnit::Setup(const GridPoint& key, const GridPosition& anchor, const GridPosition& corner,
                              LegoDirection direction, int16_t floor, LegoComponentType componentType) {
    m_key = key;
    m_anchor = anchor;
    m_corner = corner;
    m_direction = direction;
    m_floor = floor;
    m_componentType = componentType;
    m_initialised = true;
    ISiteScene& scene = ISiteScene::Get();
    ILegoNodeProvider* legos = scene.GetLegoNodes();
    // The fields above are set even when this returns early; only the work on the cells is
    // skipped, from milestone 4 onwards or without a node provider.
    if (!legos || LogisticsServices::Get().SiteMilestone() >= LandscapingMilestone) return;
    const GridPoint size = scene.GetComponentSize(componentType, LegoDirections::Unspecified);
    // Covers the cells from the corner upwards: a 3 by 3 component at x 10, z 5 takes x 10 to 12
    // and z 5 to 7.
    for (int dx = 0; dx < size.x; ++dx)
        for (int dz = 0; dz < size.z; ++dz)
            legos
                ->GetPartitionNode(GridPosition(int16_t(corner.x + dx), corner.floor, int16_t(corner.z + dz)),
                                   RoomLayer::Default)
                .KeepOnlyComponent(LegoKind::Discharge3x3_01, direction);
}

// The look to remove is derived from the content and the old quantity, so the content that was
// displayed must still be held when this runs.
void UnloadingAreaUnit::HideDisplay() {
    if (m_displayedQuantity > 0) {
        if (ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes(); legos && m_content)
            legos->GetPartitionNode(m_corner, RoomLayer::Material)
                .RemoveComponent(m_content->GetStepComponent(m_displayedQuantity), m_direction);
        ResetObstacle();
    }
    m_displayedQuantity = 0;
}

void UnloadingAreaUnit::RefreshDisplay() {
    HideDisplay();
    ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes();
    if (!m_content || m_content->GetQuantity() <= 0) {
        if (legos)
            legos->GetPartitionNode(m_corner, RoomLayer::Markers).GetOrCreateComponent(m_componentType, m_direction);
        return;
    }
    const LegoComponentType look = m_content->GetStepComponent(m_content->GetQuantity());
    if (legos) {
        // The bare unit component gives way to the stack; looking the nodes up with Find avoids
        // creating them just to remove something.
        for (int32_t layer : {RoomLayer::Default, RoomLayer::Markers})
            if (ILego* lego = legos->FindPartitionNode(m_corner, layer))
                lego->RemoveComponent(m_componentType, m_direction);
        legos->GetPartitionNode(m_corner, RoomLayer::Material).GetOrCreateComponent(look, m_direction);
    }
    RebuildObstacle(look);
    // Set even without a node provider. The cast holds for quantities up to 32767, the area's
    // maximum.
    m_displayedQuantity = int16_t(m_content->GetQuantity());
}

// The box over the look from the corner cell's centre to the centre of the
// cell past the look's far corner, one floor up.
void UnloadingAreaUnit::RebuildObstacle(LegoComponentType look) {
    const ISiteScene& scene = ISiteScene::Get();
    const GridPoint size = scene.GetComponentSize(look, m_direction);
    ISiteScene::Point p1 = scene.GetBlockCentre(m_corner);
    p1.y = 0;
    ISiteScene::Point p2 = scene.GetBlockCentre(
        GridPosition(int16_t(m_corner.x + size.x), int16_t(m_corner.floor + 1), int16_t(m_corner.z + size.z)));
    const float half = float(scene.GetBlockUnitSize()) / 2.0f;
    // An odd size pushes the far side out by another half block: from cell 10, size 2 ends at the
    // centre of cell 12, size 3 half a block beyond the centre of cell 13.
    if (size.x % 2 != 0) p2.x += half;
    if (size.z % 2 != 0) p2.z += half;
    m_obstacle.reset();
    m_obstacle.emplace(Tarnwick::Immobile::FromCorners(Tarnwick::Immobile::Point3(p1.x, p1.y, p1.z),
                                                       Tarnwick::Immobile::Point3(p2.x, p2.y, p2.z)));
}

void UnloadingAreaUnit::Serialize(Tarnwick::Serializer& s) {
    s.Mark("UnloadingAreaUnit");
    IMaterialStorageUnit::Serialize(s);
    // Local copies serve both directions: writing leaves the members alone, and reading hands the
    // complete set to Setup.
    GridPoint key = m_key;
    GridPosition anchor = m_anchor, corner = m_corner;
    for (int16_t* value : {&key.x, &key.z, &anchor.x, &anchor.floor, &anchor.z, &corner.x, &corner.floor, &corner.z})
        s.ReadWrite16(*value);
    int32_t direction = m_direction, type = m_componentType;
    int16_t floor = m_floor;
    s.SerializeInt(direction);
    s.ReadWrite16(floor);
    s.SerializeInt(type);
    if (s.IsReading()) Setup(key, anchor, corner, direction, floor, type);
    s.ReadWrite16(m_displayedQuantity);
    m_obstacle->Serialize(s);
    s.Mark("EndUnloadingAreaUnit");
}

} // namespace Build

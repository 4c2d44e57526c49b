/*
 * Puts a landscaping element on the site, takes it off again and hands its cell to decorations.
 * Place drives the installation: it hides the plan, tags the cells, lays ground and component
 * through OnPlaced, and last adds a cell to m_freeCells. PlaceDecoration uses up those cells, and
 * Uninstall removes the component again. The lego work goes through the scene's node provider and
 * is skipped when there is none.
 */
#include "Construction/Landscaping/LandscapingPlacable.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Decorations/NoDecorablePosition.h"
#include "Construction/Geometry/Orientation.h"
#include "Construction/Geometry/OrientedRect.h"
#include "Construction/ISiteScene.h"
#include "Construction/Landscaping/LandscapingInfo.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Placeables/IPlacablePlanGraphicsMesh.h"
#include "Construction/Sectors/ISectorServices.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveVersions.h"
#include "Serializer.h"

namespace Build {

namespace {

// A type named "Oak" gives "LandscapingPlacable;Oak"; a null type gives the prefix and the
// semicolon alone.
std::string KeyOf(const LandscapingInfo* type) {
    return std::string(LandscapingPlacable::KeyPrefix) + ";" + (type ? type->GetName() : std::string());
}

} // namespace

LandscapingPlacable::LandscapingPlacable(const LandscapingInfo* type, const GridPosition& corner, const GridPoint& size,
                                         int32_t layer)
    : IPlacable(corner, size, type ? type->GetComponentType() : NoComponent, layer, false), m_type(type),
      m_key(KeyOf(type)) {
    SetPlanGraphics(std::make_unique<IPlacablePlanGraphicsMesh>(layer, false, "", true, "", true));
}

LandscapingPlacable::LandscapingPlacable() : m_type(nullptr) {}

LandscapingPlacable::LandscapingPlacable(const LandscapingPlacable& other)
    : IPlacable(other), IDecorable(other), m_type(other.m_type), m_key(other.m_key), m_freeCells(other.m_freeCells) {}

LandscapingPlacable::~LandscapingPlacable() {
    ISectorServices& services = ISectorServices::Get();
    if (services.IsDecorableRegistered(*this)) services.UnregisterDecorable(*this);
}

bool LandscapingPlacable::IsPlacementValid() {
    const Rectangle footprint = GetFootprint();
    const auto excavation = BuildingConstruction::BuildingManager::GetInstance().GetExcavationArea();
    // Excavations of another kind skip this test; for a vertical one, a single cell shared with
    // the footprint is enough to refuse the place.
    if (excavation && excavation->GetKind() == ExcavationArea::Vertical) {
        RectZone dug;
        excavation->AddFootprintTo(dug, 0);
        if (dug.IntersectsRectangle(footprint)) return false;
    }
    const ISiteScene& scene = ISiteScene::Get();
    const RectZone* available = scene.GetFreeZone();
    // Without a free zone the place is refused, and the whole footprint must lie in the zone, not
    // just its corner.
    return GetFloor() == scene.GetGroundFloor() && available && available->ContainsRectangle(footprint);
}

void LandscapingPlacable::MarkFootprintCells() {
    ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes();
    if (!legos) return;
    const Rectangle r = GetFootprint();
    // x1 and z1 are exclusive: a footprint with x0 3 and x1 5 covers the cells 3 and 4.
    for (int z = r.z0; z < r.z1; ++z)
        for (int x = r.x0; x < r.x1; ++x)
            legos->GetPartitionNode(GridPosition(int16_t(x), GetFloor(), int16_t(z)), GetSceneLayer())
                .SetSettledTag(SettledTag);
}

void LandscapingPlacable::Place(int32_t tag, int32_t subtype) {
    (void)tag, (void)subtype; // an element marks its cells its own way
    HidePlanGraphics();
    MarkFootprintCells();
    OnPlaced();
    OnPlacedLast();
    OfferPlacedCell();
}

void LandscapingPlacable::OfferPlacedCell() {
    const Rectangle r = GetFootprint();
    OrientedRect frame;
    frame.Init(GetOrientation(), r, GetFloor());
    // Local cell (0, 0) is taken in the element's own frame, so the cell offered follows the
    // orientation instead of being fixed to r.x0, r.z0.
    const GridPosition cell = frame.GetFootprintCorner(frame.LocalToCell(0, 0), GetComponentType());
    m_freeCells.AddCell(cell);
    m_freeCells.Normalize();
}

void LandscapingPlacable::OnPlaced() {
    ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes();
    if (!legos || !m_type) return;
    const Rectangle r = GetFootprint();
    // A type that keeps its ground skips the loop, and just the component below is added.
    if (!m_type->KeepsGround())
        for (int z = r.z0; z < r.z1; ++z)
            for (int x = r.x0; x < r.x1; ++x) {
                ILego& lego =
                    legos->GetPartitionNode(GridPosition(int16_t(x), GetFloor(), int16_t(z)), GetSceneLayer());
                lego.Reset();
                if (m_type->HasGroundComponent())
                    lego.GetOrCreateComponent(m_type->GetGroundComponentType(), LegoDirections::Unspecified);
            }
    // The component goes in after the loop, on the lowest corner alone, since the loop resets that
    // same cell.
    legos->GetPartitionNode(GridPosition(r.x0, GetFloor(), r.z0), GetSceneLayer())
        .GetOrCreateComponent(GetComponentType(), GetOrientation());
}

void LandscapingPlacable::Uninstall() {
    ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes();
    if (!legos || !m_type) return;
    const Rectangle r = GetFootprint();
    // The component is removed by cell, kind and orientation, so these must still be what OnPlaced
    // used.
    legos->GetPartitionNode(GridPosition(r.x0, GetFloor(), r.z0), GetSceneLayer())
        .RemoveComponent(GetComponentType(), GetOrientation());
    for (int z = r.z0; z < r.z1; ++z)
        for (int x = r.x0; x < r.x1; ++x) {
            ILego& lego = legos->GetPartitionNode(GridPosition(int16_t(x), GetFloor(), int16_t(z)), GetSceneLayer());
            if (!m_type->KeepsGround()) {
                // The cell is reset just when the type laid a ground component; the plain floor is
                // added in both cases.
                if (m_type->HasGroundComponent()) lego.Reset();
                lego.GetOrCreateComponent(LegoKind::Floor01, LegoDirections::Unspecified);
            }
            lego.SetSettledTag(SettledTag);
            lego.SetSubtype(DefaultSubtype);
        }
}

void LandscapingPlacable::PlaceDecoration(const DecorationComponent&, std::vector<DecorationPlacement>& placements) {
    if (m_freeCells.IsEmpty()) throw NoDecorablePosition();
    const GridPoint cell = m_freeCells.GetRandomPoint();
    // The cell is taken out so that no second decoration gets it: after one Place the second
    // request throws.
    m_freeCells.RemoveCell(cell);
    DecorationPlacement placement;
    placement.x = cell.x;
    placement.z = cell.z;
    placement.orientation = OrientationFromCompassIndex(GetOrientation());
    placements.push_back(placement);
}

void LandscapingPlacable::Serialize(Tarnwick::Serializer& s) {
    IPlacable::Serialize(s);
    GameSerializer::Of(s).SerializeLandscapingTypeRef(m_type);
    // An object made by the default constructor keeps an empty key and no free cells when the save
    // is older than this version.
    if (s.GetVersion() >= SaveVersion::LandscapingElementCells) {
        s.ReadWriteString(m_key);
        m_freeCells.Serialize(s);
    }
}

} // namespace Build

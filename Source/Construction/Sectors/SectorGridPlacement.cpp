// The placement of fixed-size sectors on a floor's sector grid: the preview
// that follows the pointer, the fitting on the ground floor's ring and the
// stacking into the floor's sectors.
#include <cstdlib>
#include "Construction/Building/BuildingManager.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Scene/RoomLayer.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Construction/Sectors/SectorFixed.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"

namespace Build {

namespace {
// A type flagged both external and inside is not external-only, so it takes the stacking path in
// CanPlaceFixedSector and PlaceFixedSector.
bool IsExternalOnly(const SectorDefinition& d) { return d.external && !d.inside; }

// The rectangle turned a quarter round its own centre cell.
Rectangle TurnedAboutCentre(const Rectangle& r) {
    // Width and depth change places while the centre cell stays put: (10,20)-(14,22) has centre
    // (12,21) and becomes (11,19)-(13,23). The halves are cut to whole cells.
    const int16_t w = r.GetWidth(), d = r.GetDepth();
    const int16_t cx = int16_t(r.x0 + w / 2), cz = int16_t(r.z0 + d / 2);
    const int16_t left = int16_t(cx - d / 2), top = int16_t(cz - w / 2);
    return Rectangle(left, top, int16_t(left + d), int16_t(top + w));
}

Rectangle Moved(const Rectangle& r, int dx, int dz) {
    return Rectangle(int16_t(r.x0 + dx), int16_t(r.z0 + dz), int16_t(r.x1 + dx), int16_t(r.z1 + dz));
}
} // namespace

// Builds an item and returns it without storing it, so the caller has to assign m_preview. The
// corner lies half the size before the centre: a size of 4 by 3 round (10,10) starts at (8,9).
std::shared_ptr<SectorFixed> SectorGrid::CreateFixedSectorPreview(const GridPoint& centre, ISectorInfo& type) {
    const GridPoint& size = type.GetDefinition().size;
    const GridPosition corner(int16_t(centre.x - size.x / 2), m_floor, int16_t(centre.z - size.z / 2));
    // The target belonged to the previous item. CanPlaceFixedSector tries a stored target before
    // it searches, so an old one could be taken up by the new item.
    m_stackTarget = SectorArea::NoSector;
    auto fixed = std::make_shared<SectorFixed>(type, corner);
    fixed->ShowPlanGraphics();
    return fixed;
}

void SectorGrid::MoveFixedSectorPreview(const GridPoint& centre, ISectorInfo& type) {
    // The type is compared by address. While it stays the same the preview object is kept, so a
    // turned item is not replaced by a fresh one whenever the pointer moves.
    if (!m_preview || m_preview->GetSectorType() != &type) m_preview = CreateFixedSectorPreview(centre, type);
    m_preview->ShowPlanGraphics();
    m_preview->SetPositionOnFloor(centre);
}

void SectorGrid::RotateFixedSectorPreview() {
    if (!m_preview) return;
    m_preview->Rotate();
    m_preview->SetPositionOnFloor(m_preview->GetCentre().ToPoint());
}

bool SectorGrid::CanPlaceFixedSector(const SectorFixed& fixed, Rectangle& rectangle, int32_t& orientation) {
    const ISectorInfo* type = fixed.GetSectorType();
    if (!type) return false;
    const SectorDefinition& d = type->GetDefinition();
    if (IsExternalOnly(d)) {
        if (!FitFixedSectorOutside(fixed, rectangle, orientation)) return false;
        m_stackTarget = SectorArea::NoSector;
        return true;
    }
    // The place asked for, not where the item stood before.
    if (m_stackTarget == SectorArea::NoSector || !IsStackTargetValid(fixed, rectangle, m_stackTarget)) {
        uint32_t found = SectorArea::NoSector;
        if (!FindStackTarget(fixed, rectangle, found)) {
            m_stackTarget = SectorArea::NoSector;
            return false;
        }
        m_stackTarget = found;
    }
    // A target sector is not enough, the floor's stack templates have a say too. Snapped is
    // accepted outright, Free depends on the type's own stacking list, and other answers refuse
    // the place.
    switch (BuildingConstruction::BuildingManager::GetInstance().MatchStackTemplates(m_floor, rectangle, *type,
                                                                                     orientation)) {
    case BuildingConstruction::BuildingManager::Snapped: return true;
    case BuildingConstruction::BuildingManager::Free: return d.stackedOver.empty() || d.IsStackedOver(*type);
    default: return false;
    }
}

// Takes the facing from the ring mark under the centre of the rectangle, turns the rectangle to
// match, nudges it into the ring and then checks both long neighbours. The rectangle and the
// orientation may already be changed when it returns false.
bool SectorGrid::FitFixedSectorOutside(const SectorFixed& fixed, Rectangle& r, int32_t& orientation) const {
    ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes();
    if (!legos) return false;
    const GridPosition centre(int16_t(r.x0 + (r.x1 - r.x0) / 2), m_floor, int16_t(r.z0 + (r.z1 - r.z0) / 2));
    const ILego* lego = legos->FindPartitionNode(centre, RoomLayer::Blueprint);
    // RingSubtype is what PutOutsideMark sets, so the centre must lie on a marked ring cell.
    if (!lego || lego->GetSubtype() != RingSubtype) return false;
    LegoDirection facing = LegoDirections::None;
    lego->FindComponent(m_outsideMark, &facing);
    // The item is turned round the place asked for, not round where it stood before.
    if (facing != orientation && facing != GetOppositeDirection(orientation)) r = TurnedAboutCentre(r);
    (void)fixed;
    // The steps add up. From the place asked for they visit (-1,-1), (0,-1), (1,-1), (1,0), (1,1),
    // (0,1), (-1,1) and (-1,0), the eight neighbouring places. The loop tests before it moves, so
    // a place that already fits is not shifted, and the last place is tested in the return below.
    static const int steps[8][2] = {{-1, -1}, {1, 0}, {1, 0}, {0, 1}, {0, 1}, {-1, 0}, {-1, 0}, {0, -1}};
    for (int i = 0; i < 8 && !m_ringZone.ContainsRectangle(r); ++i) r = Moved(r, steps[i][0], steps[i][1]);
    orientation = facing;
    Rectangle front, back;
    if (!GetFrontAndBackStrips(r, facing, front, back)) return false;
    // The front strip is the one towards the building and must lie in a floor zone. The back strip
    // must not lie wholly in the floor zone, or the item would stand between parts of the
    // building.
    return m_ringZone.ContainsRectangle(r) && IsInFloorZone(front) && !m_floorZone.ContainsRectangle(back);
}

// Turns the preview into a built sector and puts a new preview of the same type in its place, so
// the next one can be set at once. Without a preview, or when its placement is refused, nothing is
// built.
bool SectorGrid::PlaceFixedSector() {
    if (!m_preview) {
        m_stackTarget = SectorArea::NoSector;
        return false;
    }
    if (!m_preview->UpdatePlacement(false)) return false;
    ISectorInfo& type = *m_preview->GetSectorType();
    const SectorDefinition& d = type.GetDefinition();
    // A copy, because m_preview is replaced below and the old footprint is still needed to centre
    // the new preview.
    const Rectangle footprint = m_preview->GetFootprint();
    if (!IsExternalOnly(d)) {
        // The item goes into the one sector named by the target, in the area
        // that holds it: another area may have a sector at the same (type, index).
        for (const auto& area : m_areas)
            if (area->IsStackTargetValid(*m_preview, m_stackTarget)) {
                area->StackFixedSector(m_preview, m_stackTarget);
                break;
            }
    } else {
        m_fixedSectors.push_back(m_preview);
        m_preview->Place();
        // Taking the cells out of the ring makes ContainsRectangle fail for a later external item
        // that would overlap this one.
        m_ringZone.RemoveRectangle(footprint);
        if (Project* project = ProjectManager::GetInstance().GetCurrentProject())
            project->ChangeSectorCount(type, m_floor, 1);
        AddSectorRectangle(footprint, type, false);
    }
    m_preview->HidePlanGraphics();
    // Adds half the size just as CreateFixedSectorPreview subtracts it: the footprint
    // (8,9)-(12,12) gives (10,10), which leads back to the corner (8,9).
    const GridPoint centre(int16_t(footprint.x0 + footprint.GetWidth() / 2),
                           int16_t(footprint.z0 + footprint.GetDepth() / 2));
    m_preview = CreateFixedSectorPreview(centre, type);
    RefreshAreas(m_preview->GetFootprint());
    return true;
}

bool SectorGrid::FindStackTarget(const SectorFixed& fixed, const Rectangle& footprint, uint32_t& reference) const {
    for (const auto& area : m_areas)
        if (area->FindStackTarget(fixed, footprint, reference)) return true;
    // Overwrites whatever an area may have left in the reference during a failed search.
    reference = SectorArea::NoSector;
    return false;
}

bool SectorGrid::IsStackTargetValid(const SectorFixed& fixed, const Rectangle& footprint, uint32_t reference) const {
    for (const auto& area : m_areas)
        if (area->IsStackTargetValid(fixed, footprint, reference)) return true;
    return false;
}

// Zones are tested one by one, so a rectangle that lies across two adjoining zones is refused even
// if together they cover it.
bool SectorGrid::IsInFloorZone(const Rectangle& rectangle) const {
    for (const RectZone& zone : m_floorZones)
        if (zone.ContainsRectangle(rectangle)) return true;
    return false;
}

// The strips are one cell deep and lie just outside the rectangle. For (10,20)-(14,22) facing
// North the front is (10,22)-(14,23) and the back (10,19)-(14,20). A direction other than the four
// sides returns false and leaves both outputs untouched.
bool SectorGrid::GetFrontAndBackStrips(const Rectangle& r, int32_t orientation, Rectangle& front, Rectangle& back) {
    const Rectangle north(r.x0, int16_t(r.z0 - 1), r.x1, r.z0), south(r.x0, r.z1, r.x1, int16_t(r.z1 + 1));
    const Rectangle west(int16_t(r.x0 - 1), r.z0, r.x0, r.z1), east(r.x1, r.z0, int16_t(r.x1 + 1), r.z1);
    switch (orientation) {
    case LegoDirections::North: front = south, back = north; return true;
    case LegoDirections::South: front = north, back = south; return true;
    case LegoDirections::East: front = west, back = east; return true;
    case LegoDirections::West: front = east, back = west; return true;
    default: return false;
    }
}

} // namespace Build

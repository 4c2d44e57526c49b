// The marks of a floor's building zones on the blueprint layer: the empty
// marks of the zone cells, the boundary just outside, and on the ground floor
// the outside marks of the two-cell ring where external items are placed.
#include <cstdlib>
#include <optional>
#include "Construction/Building/BuildingManager.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Scene/RoomLayer.h"
#include "Construction/Sectors/SectorGrid.h"

namespace Build {

namespace {
constexpr LegoComponentType StackMark = 30;          // BlockMark_Stack
constexpr LegoComponentType DoubleConcaveMark = 640; // BlockMark_SectorEmptyUConcaveCorner

GridPosition Offset(const GridPosition& cell, int dx, int dz) {
    return GridPosition(int16_t(cell.x + dx), cell.floor, int16_t(cell.z + dz));
}

int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }
} // namespace

// The floor of the given cell is ignored in favour of m_floor. The result is null when the scene
// has no node provider, which the callers test.
ILego* SectorGrid::Lego(const GridPosition& cell) const {
    ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes();
    return legos ? &legos->GetPartitionNode(GridPosition(cell.x, m_floor, cell.z), RoomLayer::Blueprint) : nullptr;
}

// Runs once for a grid: m_ringDrawn stops later calls, which would otherwise mark the cells and
// extend m_ringZone again.
void SectorGrid::DrawRing() {
    if (m_ringDrawn) return;
    for (const RectZone& zone : m_floorZones) {
        bool classified = false;
        for (int code = 0; code < RectZone::CellSetCount; ++code)
            classified = classified || !zone.GetCellSet(code).empty();
        // A zone given without its classified cells is classified on this floor.
        std::optional<RectZone> copy;
        // The zone is const here, so the classification is done on a copy that lives for this turn
        // of the loop, and the stored zone stays unclassified.
        if (!classified) {
            copy.emplace(zone);
            copy->ComputeOrientationCells(m_floor);
        }
        for (Orientation code = Orientations::North; code <= Orientations::Inner; ++code)
            MarkRingOrientation(copy ? *copy : zone, code);
    }
    BuildingConstruction::BuildingManager::GetInstance().CreateStackedSectorsOnGrid(*this, m_floor);
    m_ringDrawn = true;
}

// Writes to empty cells and to boundary cells. A cell that already has a ring mark is left alone,
// so where strips overlap the first direction written stays. Zone cells are kept for the same
// reason.
void SectorGrid::PutOutsideMark(const GridPosition& cell, LegoDirection direction) {
    ILego* lego = Lego(cell);
    if (!lego || (lego->HasComponents() && lego->GetSubtype() != BoundarySubtype)) return;
    lego->Reset();
    lego->SetSettledTag(RingTag);
    lego->SetSubtype(RingSubtype);
    lego->GetOrCreateComponent(m_outsideMark, direction);
}

// Works in two passes over the cells. The first lays the boundary and the zone's own marks, the
// second the ring between them on the ground floor. By the second pass the cells of this set have
// ZoneSubtype, so PutOutsideMark does not overwrite them.
void SectorGrid::MarkRingOrientation(const RectZone& zone, Orientation code) {
    const RectZone::CellSet& cells = zone.GetCellSet(code);
    if (cells.empty()) return;
    const LegoDirection a = OrientationToCompassIndex(code);
    const int32_t group = GetOrientationGroup(code);
    const GridPosition step = GetOrientationDirection(code, 0);
    // The boundary is three steps out on the ground floor, which leaves two cells for the ring,
    // and one step out elsewhere. With a step of (0,-1) the cell (10,20) gets its boundary at
    // (10,17) and ring cells at (10,19) and (10,18).
    const int f = group != 0 && m_floor == m_groundFloor ? 3 : 1;
    // The cells may carry the floor they were classified for. One shift, taken from the first
    // cell, brings them to m_floor, so the cells of a set must share a floor. Cells of floor 0
    // drawn on floor 3 are lifted by 3.
    const int16_t lift = int16_t(m_floor - cells.begin()->floor);
    BuildingConstruction::BuildingManager& manager = BuildingConstruction::BuildingManager::GetInstance();
    for (GridPosition c : cells) {
        c.floor = int16_t(c.floor + lift);
        const GridPosition out = Offset(c, f * step.x, f * step.z);
        if (group == 1) MarkRingCell(out, a);
        if (group == 2) MarkRingSide(c, GridPosition(int16_t(f * step.x), 0, int16_t(f * step.z)), a);
        if (group == 3) MarkRingConcaveCorner(out, a);
        if (ILego* lego = Lego(c)) {
            // Also clears a boundary or ring mark that another zone left on this cell.
            lego->Reset();
            lego->SetSubtype(ZoneSubtype);
            const bool stacked = manager.HasStackTemplateAt(m_floor, c.ToPoint());
            lego->SetSettledTag(stacked ? StackedZoneTag : ZoneTag);
            // The Unspecified direction tells a zone cell from a boundary cell: MarkRingCell
            // leaves a border without direction as it is, so the boundary of a neighbouring zone
            // cannot run over this one.
            lego->GetOrCreateComponent(stacked ? StackMark : m_borderType, LegoDirections::Unspecified);
        }
    }
    if (f != 3) return;
    for (GridPosition c : cells) {
        c.floor = int16_t(c.floor + lift);
        LegoDirection d1 = a, d2 = a;
        // A corner cell has ring cells along both of its sides besides the diagonal strip, and the
        // two sides face different ways.
        if (group == 2) {
            Orientation northOrSouth, westOrEast;
            GetCornerSides(code, northOrSouth, westOrEast);
            d1 = OrientationToCompassIndex(northOrSouth);
            d2 = OrientationToCompassIndex(westOrEast);
            for (Orientation side : {northOrSouth, westOrEast}) {
                const GridPosition out = GetOrientationDirection(side, 0);
                for (int k = 1; k <= 2; ++k)
                    PutOutsideMark(Offset(c, k * out.x, k * out.z), OrientationToCompassIndex(side));
            }
        }
        // Steps may be negative, hence the minimum and maximum. For (10,20) and a step of (0,-1)
        // the strip is (10,18)-(11,20), its upper ends exclusive.
        const GridPosition near = Offset(c, step.x, step.z), far = Offset(c, 2 * step.x, 2 * step.z);
        const Rectangle strip(std::min(near.x, far.x), std::min(near.z, far.z), int16_t(std::max(near.x, far.x) + 1),
                              int16_t(std::max(near.z, far.z) + 1));
        // This zone is what FitFixedSectorOutside fits external items into.
        m_ringZone.AddRectangle(strip);
        for (int z = strip.z0; z < strip.z1; ++z)
            for (int x = strip.x0; x < strip.x1; ++x)
                PutOutsideMark(GridPosition(int16_t(x), m_floor, int16_t(z)), x - strip.x0 < z - strip.z0 ? d1 : d2);
    }
}

// An empty cell or a convex corner is cleared and becomes a straight boundary. Otherwise the cell
// must already have a border with a direction; zone cells and other contents stay as they are.
void SectorGrid::MarkRingCell(const GridPosition& cell, LegoDirection direction) {
    ILego* lego = Lego(cell);
    if (!lego) return;
    if (!lego->HasComponents() || lego->FindComponent(m_convexType)) {
        lego->Reset();
    } else {
        LegoDirection border = LegoDirections::None;
        if (!lego->FindComponent(m_borderType, &border) || border == LegoDirections::Unspecified) return;
    }
    lego->SetSettledTag(RingTag);
    lego->SetSubtype(BoundarySubtype);
    lego->GetOrCreateComponent(m_borderType, direction);
}

// Walks the two legs round a corner and then sets the corner piece. For the corner (10,20), an
// offset of (3,-3) and NorthEast, the cells (13,20), (13,19) and (13,18) face East, (10,17),
// (11,17) and (12,17) face North, and (13,17) gets the convex piece. A zero offset gives a leg
// without cells.
void SectorGrid::MarkRingSide(const GridPosition& corner, const GridPosition& offset, LegoDirection direction) {
    const LegoDirection alongZ = direction == LegoDirections::NorthWest || direction == LegoDirections::SouthWest
                                     ? LegoDirections::West
                                     : LegoDirections::East;
    for (int k = 0; std::abs(k) < std::abs(offset.z); k += Sign(offset.z))
        MarkRingCell(Offset(corner, offset.x, k), alongZ);
    const LegoDirection alongX = direction == LegoDirections::NorthWest || direction == LegoDirections::NorthEast
                                     ? LegoDirections::North
                                     : LegoDirections::South;
    for (int k = 0; std::abs(k) < std::abs(offset.x); k += Sign(offset.x))
        MarkRingCell(Offset(corner, k, offset.z), alongX);
    ILego* lego = Lego(Offset(corner, offset.x, offset.z));
    // A straight boundary is not replaced by a corner, while MarkRingCell does replace a corner by
    // a straight piece. The straight piece therefore wins in whatever order the two come.
    if (!lego || (lego->HasComponents() && !lego->FindComponent(m_convexType))) return;
    lego->SetSettledTag(RingTag);
    lego->SetSubtype(BoundarySubtype);
    lego->GetOrCreateComponent(m_convexType, direction);
}

void SectorGrid::MarkRingConcaveCorner(const GridPosition& cell, LegoDirection direction) {
    // Done before the checks below, so the cell leaves the ring zone even when its mark is kept.
    m_ringZone.RemoveRectangle(Rectangle(cell.x, cell.z, int16_t(cell.x + 1), int16_t(cell.z + 1)));
    ILego* lego = Lego(cell);
    if (!lego || (lego->HasComponents() && lego->GetSubtype() != BoundarySubtype)) return;
    LegoDirection other = LegoDirections::None;
    LegoComponentType mark = m_concaveType;
    LegoDirection facing = direction;
    // Two concave corners met on one cell merge into the double mark, which faces the side between
    // their diagonals. The old direction must be read before Reset clears it.
    if (lego->FindComponent(m_concaveType, &other)) {
        mark = DoubleConcaveMark;
        facing = GetSideBetweenDiagonals(direction, other);
    }
    lego->Reset();
    lego->SetSettledTag(RingTag);
    lego->SetSubtype(BoundarySubtype);
    lego->GetOrCreateComponent(mark, facing);
}

} // namespace Build

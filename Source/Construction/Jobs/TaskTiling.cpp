// The tiling of a task: its zones cut into tiles by the where kind, filtered,
// merged into sections and ordered.
#include <algorithm>
#include <cmath>
#include <utility>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Geometry/GridMeasures.h"
#include "Construction/Geometry/Tile.h"
#include "Construction/ISiteScene.h"
#include "Construction/Jobs/RuleContext.h"
#include "Construction/Jobs/Schema.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Jobs/TilePredicates.h"
#include "Construction/Lego/LegoDirection.h"
#include "Construction/Rules/MetaTask.h"
#include "Construction/Rules/PlaceGeometry.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/Sector.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Storage/IMaterialStorage.h"

namespace Build {

namespace {

// These ids become the lego value of a tile's cells. The scaffold kinds use ScaffoldWall for
// straight and convex cells and ScaffoldConcaveWall for concave ones, while the Banch kinds give
// their concave id to a different corner type depending on which face of the wall is bordered.
constexpr int32_t ScaffoldWall = 168;
constexpr int32_t ScaffoldConcaveWall = 170;
constexpr int32_t BanchWall = 572;
constexpr int32_t BanchWallConcave = 573;
constexpr int SectorsCanBuildOn = 3;
constexpr int32_t BlueprintDoor = 3;
constexpr int32_t BlueprintWindow = 4;

// Arithmetic on int16_t coordinates promotes to int, so each sum is narrowed back here. Nothing
// checks the range: callers must keep coordinates and floors within 16 bits.
int16_t S(int v) { return static_cast<int16_t>(v); }

// The tile starts with empty presence words, so the SetCell call is what makes its one cell count
// as present. The side is stored twice, as the tile's id and as the cell's value, because later
// steps read either one.
std::shared_ptr<Tile> OneCellTile(const GridPoint& cell, int32_t side, int32_t lego, uint8_t flag) {
    auto tile = std::make_shared<Tile>(cell, Tile::PresenceWords{}, GridPoint(1, 1), side, std::string());
    tile->SetCell(cell, true, side, lego, flag);
    return tile;
}

// Takes the smallest x and the smallest z separately, so the result is the corner of the bounding
// box and may lie outside the zone. Rectangles starting at (5,0) and (2,3) give (2,0). An empty
// zone gives (-1,-1), which callers use as an ordinary origin without testing for it.
GridPoint ZoneTopLeft(const Job::Rectangles& zone) {
    if (zone.empty()) return GridPoint(-1, -1);
    GridPoint corner(zone.front().x0, zone.front().z0);
    for (const Rectangle& r : zone) corner.x = std::min(corner.x, r.x0), corner.z = std::min(corner.z, r.z0);
    return corner;
}

GridPoint ZoneTopLeft(const RectZone& zone) {
    const Job::Rectangles rectangles(zone.GetRectangles().begin(), zone.GetRectangles().end());
    return ZoneTopLeft(rectangles);
}

Job::Rectangles RectanglesOf(const RectZone& zone) {
    return Job::Rectangles(zone.GetRectangles().begin(), zone.GetRectangles().end());
}

// Normalizes after the last rectangle is added, so callers can query the zone or read its
// rectangles straight away.
RectZone ZoneOf(const Job::Rectangles& rectangles) {
    RectZone zone;
    for (const Rectangle& r : rectangles) zone.AddRectangle(r);
    zone.Normalize();
    return zone;
}

// The unit step of the four sides, by OriginSide.
GridPoint SideStep(int32_t side) {
    switch (side) {
    case SideNorth: return GridPoint(0, -1);
    case SideEast: return GridPoint(1, 0);
    case SideSouth: return GridPoint(0, 1);
    case SideWest: return GridPoint(-1, 0);
    default: return GridPoint(0, 0);
    }
}

GridPoint Plus(const GridPoint& a, const GridPoint& b) { return GridPoint(S(a.x + b.x), S(a.z + b.z)); }

// The unit offset of a side code, the corners' and floor's too.
GridPoint UnitOffset(int32_t side) { return GetDirectionOffset(OriginSideToLegoDirection(side)); }

// The predicate says which tiles stay, not which go. Survivors keep their relative order, which
// matters when the task's order kind leaves the list as generated. Each pointer is dereferenced,
// so the list must hold no null tile.
template <typename Keep>
void KeepTiles(Task::Tiles& tiles, Keep keep) {
    tiles.erase(std::remove_if(tiles.begin(), tiles.end(), [&](const auto& t) { return !keep(*t); }), tiles.end());
}

} // namespace

const Job& Task::GetJob() const { return *m_schema->GetJob(); }

int16_t Task::GetTilingFloor() const { return S(GetJob().GetFloor() + m_definition->floorTilingModifier); }

// Gives null when the building reports no sector at the position, so callers have to test the
// result or pass it to IsInsideSector, which accepts null.
std::shared_ptr<Sector> Task::SectorAt(int16_t floor, const GridPoint& cell) const {
    std::shared_ptr<Sector> sector;
    if (!RuleContext::Building().IsPositionInSector(GridPosition(cell.x, floor, cell.z), sector)) return nullptr;
    return sector;
}

// A null sector and a sector without a type both count as not inside. The outside wall kind relies
// on this to keep tiles that stand over no sector at all.
bool Task::IsInsideSector(const std::shared_ptr<Sector>& sector) const {
    return sector && sector->GetSectorType() && sector->GetSectorType()->GetDefinition().inside;
}

// TileZones trims its arguments in place, so it is given copies and the caller's zones stay as
// they were.
void Task::GenerateTiles(const Job::Rectangles& zone1, const Job::Rectangles& zone2, const Job::Rectangles& zone3) {
    Job::Rectangles a = zone1, b = zone2, c = zone3;
    TileZones(a, b, c);
}

// The order of steps matters. Exclusions are cut out first so that no generator sees those cells,
// then the where kind fills m_tiles, and ordering comes last because the even and odd kinds pick
// by position in the ordered list.
void Task::TileZones(Job::Rectangles& zone1, Job::Rectangles& zone2, Job::Rectangles& zone3) {
    m_tiles.clear();
    m_tilingCounters[0] = m_tilingCounters[1] = 0;
    ExcludeFromTiling(zone1);
    ExcludeFromTiling(zone2);
    ExcludeFromTiling(zone3);
    GenerateByWhereKind(zone1, zone2, zone3);
    OrderTiles(zone1);
    const int32_t where = m_definition->where;
    // Positions are counted after sections are merged and sorted, so whole sections alternate, not
    // cells. Of five sections the even kind keeps 0, 2 and 4 and the odd kind 1 and 3; with the
    // same zone and the same definition otherwise, the two share no section and leave none out.
    if (where == WhereBoundaryWallOuterEven || where == WhereBoundaryWallOuterOdd) {
        Tiles kept;
        for (size_t i = where == WhereBoundaryWallOuterEven ? 0 : 1; i < m_tiles.size(); i += 2)
            kept.push_back(m_tiles[i]);
        m_tiles.swap(kept);
    }
}

// Even with no exclusion names the zone is rebuilt and normalized, so the generators work on
// normalized rectangles, and the front rectangle they look at may differ from the first one the
// caller passed. A zone that is excluded completely comes back empty.
void Task::ExcludeFromTiling(Job::Rectangles& rectangles) const {
    RectZone zone = ZoneOf(rectangles);
    BuildingConstruction::BuildingManager& manager = RuleContext::Building();
    for (size_t i = 0; i < m_definition->tilingExclusionNames.size(); ++i) {
        const std::string& name = m_definition->tilingExclusionNames[i];
        // Names and floor offsets are parallel lists: entry i of one belongs to entry i of the
        // other, so both need the same length. The offset counts from the work floor, not from the
        // tiling floor. A floor out of range or without a grid excludes nothing.
        const int16_t floor = S(GetWorkFloor() + m_definition->tilingExclusionFloorOffsets[i]);
        if (!manager.IsFloorInRange(floor)) continue;
        const auto grid = manager.FindSectorGrid(floor);
        if (!grid) continue;
        for (int index = 0; index < grid->GetSectorCount(); ++index) {
            const auto sector = grid->GetSectorByIndex(index);
            if (!sector) continue;
            // A name can match in two ways. When it is the sector's type, the sector's whole zone
            // goes; otherwise only the fixed sectors of that name inside the sector are cut out
            // and the rest of it stays tileable.
            if (sector->GetSectorType() && sector->GetSectorType()->GetName() == name) {
                zone.RemoveZone(*sector->GetZone());
            } else {
                RectZone fixed;
                sector->CollectFixedSectorZone(name, fixed);
                zone.RemoveZone(fixed);
            }
        }
    }
    zone.Normalize();
    rectangles = RectanglesOf(zone);
}

void Task::GenerateByWhereKind(const Job::Rectangles& zone1, const Job::Rectangles& zone2,
                               const Job::Rectangles& zone3) {
    // Sections are laid out on a grid that starts at one of these two corners. Both come from
    // zone1 even for kinds that tile zone2, zone3 or the excavation, so those cells can lie west
    // or north of the origin and give negative offsets.
    const GridPoint tl = ZoneTopLeft(zone1);
    // A border grown by one cell starts one cell further north and west, so its section grid has
    // to shift with it for the first section to begin at the border's corner.
    const GridPoint outer(S(tl.x - 1), S(tl.z - 1));
    const Job& job = GetJob();
    const int16_t tilingFloor = GetTilingFloor();
    BuildingConstruction::BuildingManager& manager = RuleContext::Building();
    CellMap cells;
    const BorderLegos scaffold{ScaffoldWall, ScaffoldWall, ScaffoldConcaveWall};
    switch (m_definition->where) {
    case WhereOnce:
        if (!zone1.empty()) {
            // Only the first corner of the first normalized rectangle is used, whatever the size
            // of the zone. The tile's side is the job's direction.
            const Rectangle& first = zone1.front();
            m_tiles.push_back(OneCellTile(GridPoint(first.x0, first.z0), job.GetDirection(), 0, 0));
        }
        break;
    case WhereNearestDelivery: AddNearestDeliveryTile(zone1); break;
    case WhereEach:
    case WhereEachLowest:
    case WhereParallelBeam: AddCellTiles(zone1, 0); break;
    case WhereEachInsider: AddCellTiles(zone1, 1); break;
    case WhereEachExternal:
    case WhereEachExternalWithDecrease: {
        // The ring reaches out over the dig's slope band: two cells for a talus, one for a vertical dig.
        const auto excavation = manager.GetExcavationArea();
        const int16_t border = !excavation ? 0 : excavation->GetKind() == ExcavationArea::Vertical ? 1 : 2;
        // A negative shrink makes the zone grow. With job floor 0, both modifiers 0, m_floor -2, a
        // span of 3 and a border of 2, the sum is 0 + 2 - 3 - 2 = -3, so the zone grows by three
        // cells. One floor higher it grows by four.
        AddCellTiles(zone1, S(job.GetFloor() - m_definition->floorWorkModifier - m_floor +
                              m_definition->floorTilingModifier - job.GetFloorSpan() - border));
        // The grown zone still covers the dig itself; taking out the excavated cells leaves the
        // ring around it.
        RemoveExcavatedCells();
        break;
    }
    case WhereEachWithDecrease:
        // The shrink drops by one for each floor going up, so the zone widens in steps. With the
        // lowest floor at -3 and no modifier, floor -3 is cut by one cell, floor -2 is left alone
        // and floor -1 grows by one.
        AddCellTiles(zone1, S(manager.GetLowestFloor() - m_definition->floorWorkModifier - m_floor + 1));
        break;
    case WhereEachLowestWithDecrease: AddCellTiles(zone1, S(job.GetFloorSpan() + 1)); break;
    case WhereBoundaryWallInner:
        AddBorderTiles(zone1, false, 0, true, true, false, cells);
        RemoveHiddenBoundaryTiles();
        AddSections(tl, 1);
        break;
    case WhereBoundaryWallOuter:
        AddBorderTiles(zone1, false, 1, true, true, true, cells);
        RemoveHiddenBoundaryTiles();
        AddSections(outer, 1);
        break;
    case WhereBoundaryWallOuterEven:
    case WhereBoundaryWallOuterOdd:
        AddBorderTiles(zone1, false, 1, true, true, true, cells);
        AddSections(outer, 1);
        break;
    case WhereSectorWallInner:
        AddBorderTiles(zone1, false, 0, true, true, true, cells);
        AddSections(tl, 1);
        break;
    case WhereSectorWallOuter:
        AddBorderTiles(zone1, true, 1, true, true, true, cells);
        AddSections(outer, 1);
        break;
    case WhereFixedSectorWallOuter: {
        AddBorderTiles(zone1, true, 1, true, false, true, cells);
        if (!zone1.empty()) {
            std::shared_ptr<Sector> sector = SectorAt(tilingFloor, GridPoint(zone1.front().x0, zone1.front().z0));
            if (sector)
                KeepTiles(m_tiles, [&](const Tile& t) { return sector->GetZone()->ContainsPoint(t.GetOrigin()); });
        }
        AddSections(tl, 1);
        break;
    }
    case WhereFixedSectorOutsideWallOuter: {
        if (zone1.empty()) break;
        const auto sector = SectorAt(tilingFloor, GridPoint(zone1.front().x0, zone1.front().z0));
        // Tests for a missing sector separately, because IsInsideSector answers false for null and
        // would let it through.
        if (!sector || IsInsideSector(sector)) break;
        AddBorderTiles(zone1, true, 1, true, false, true, cells);
        KeepTiles(m_tiles, [&](const Tile& t) { return !IsInsideSector(SectorAt(tilingFloor, t.GetOrigin())); });
        AddSections(tl, 1);
        break;
    }
    case WhereInternalWallInner:
        AddInternalWallTiles(zone1, 0, false, true, true, false, cells, {NoLego, NoLego, NoLego});
        AddSections(tl, 1);
        break;
    case WhereInternalWallOuter:
        AddPartitionWallTiles(zone1, 2, false, true, true, false, cells, {NoLego, NoLego, NoLego});
        AddSections(outer, 1);
        break;
    case WhereEnveloppeWallInner:
        // The cells come from zone2 but the sections start at zone1's corner. The thickness of 2
        // lets one section hold cells from two neighbouring rows.
        AddBorderTiles(zone2, false, 0, true, true, false, cells);
        AddSections(tl, 2);
        break;
    case WhereEnveloppeWallOuter:
        AddBorderTiles(zone3, true, 1, true, true, true, cells);
        AddSections(outer, 1);
        break;
    case WhereScaffoldOutsideStairs: AddScaffoldStairsTiles(zone3, true); break;
    case WhereScaffoldInsideStairs: AddScaffoldStairsTiles(zone3, false); break;
    case WherePiers:
    case WherePiersInternal:
        AddPierTiles(m_definition->where == WherePiersInternal);
        // Runs after all the tiles exist because it compares them in pairs, and the earlier tile
        // of a facing pair keeps its cells.
        RemoveFacingCells(m_tiles);
        break;
    case WhereFoundationPiles: AddFoundationPileTiles(zone1); break;
    case WhereCrossBeam:
        AddCrossBeamTiles();
        RemoveFacingCells(m_tiles);
        break;
    case WhereBetweenBeam:
        AddBetweenBeamTiles();
        RemoveFacingCells(m_tiles);
        break;
    case WhereEachInnerWindow:
        AddPartitionWallTiles(zone1, 2, false, true, true, true, cells, {NoLego, NoLego, NoLego});
        KeepTiles(m_tiles, [&](const Tile& t) { return HasBlueprintSubtype(BlueprintWindow, m_floor, t); });
        break;
    case WhereEachOuterWindow:
        AddBorderTiles(zone1, false, 0, true, true, true, cells);
        KeepTiles(m_tiles, [&](const Tile& t) { return HasRegisteredWindow(m_floor, t, false); });
        break;
    case WhereEachInnerDoor:
        AddPartitionWallTiles(zone1, 2, false, true, true, true, cells, {NoLego, NoLego, NoLego});
        KeepTiles(m_tiles, [&](const Tile& t) { return HasRegisteredOpening(m_floor, t, false); });
        break;
    case WhereEachOuterDoor:
        AddBorderTiles(zone1, false, 0, true, true, true, cells);
        KeepTiles(m_tiles, [&](const Tile& t) { return HasBlueprintSubtype(BlueprintDoor, m_floor, t); });
        break;
    case WhereFreeNearShaft:
    case WhereFreeNearChimney:
    case WhereFreeAtWindow:
    case WhereFreeNearDoor:
    case WhereFreeSolitary:
    case WhereFreeAtCorner:
        AddFreePlacementTile(zone1, m_definition->where);
        // These kinds change state outside the task: the chosen cell is recorded with the building
        // under m_floor. Generating the tiles again therefore records a placement again.
        if (!m_tiles.empty()) manager.AddPlacementCell(m_floor, m_tiles.front()->GetOrigin());
        break;
    case WhereBanchAllWalls: {
        // For the Banch kinds the cell map is the real result of the border passes. The map
        // gathers cells over several passes, m_tiles is cleared after each one, and
        // PairFormworkCells then fills m_tiles from the map. Without the clearing, every face
        // would appear twice, alone and in its pair.
        AddBorderTiles(zone1, false, 1, true, true, true, cells, {BanchWall, BanchWall, BanchWallConcave});
        m_tiles.clear();
        if (const auto grid = manager.FindSectorGrid(m_floor))
            for (int index = 0; index < grid->GetSectorCount(); ++index)
                if (const auto sector = grid->GetSectorByIndex(index)) {
                    RectZone zone = *sector->GetZone();
                    zone.Normalize();
                    // The second and third lego entries change places compared with the outer
                    // pass, since this pass borders the sectors with inward set. A cell already in
                    // the map from an earlier pass is overwritten.
                    AddBorderTiles(RectanglesOf(zone), true, 0, true, true, true, cells,
                                   {BanchWall, BanchWallConcave, BanchWall});
                    m_tiles.clear();
                }
        PairFormworkCells(cells);
        AddSections(outer, 1);
        break;
    }
    case WhereBanchInternalWalls:
        AddPartitionWallTiles(zone1, 2, true, true, true, true, cells, {BanchWall, BanchWallConcave, BanchWall});
        m_tiles.clear();
        PairFormworkCells(cells);
        AddSections(outer, 2);
        break;
    case WhereBanchEnveloppeWalls:
        AddBorderTiles(zone1, false, 1, true, true, true, cells, {BanchWall, BanchWall, BanchWallConcave});
        m_tiles.clear();
        AddBorderTiles(zone1, true, 0, true, true, true, cells, {BanchWall, BanchWallConcave, BanchWall});
        m_tiles.clear();
        PairFormworkCells(cells);
        AddSections(tl, 2);
        break;
    case WhereScaffoldWallInner:
        AddBorderTiles(zone3, false, 0, true, true, true, cells, scaffold);
        AddSections(tl, 1);
        break;
    case WhereScaffoldWallOuter:
        AddBorderTiles(zone3, true, 1, true, true, true, cells, scaffold);
        AddSections(outer, 1);
        break;
    case WhereBalconyWall: {
        RectZone buildable;
        if (const auto grid = manager.FindSectorGrid(tilingFloor)) buildable = grid->GetSectorsZone(SectorsCanBuildOn);
        buildable.Normalize();
        // Borders the whole buildable zone first and then keeps the part within zone1. Bordering
        // zone1 directly would also put walls along its edges that lie in the middle of the
        // buildable area.
        AddBorderTiles(RectanglesOf(buildable), false, 0, true, true, true, cells);
        const RectZone zone = ZoneOf(zone1);
        KeepTiles(m_tiles, [&](const Tile& t) { return zone.ContainsPoint(t.GetOrigin()); });
        AddSections(tl, 1);
        break;
    }
    case WhereGroundSmallWallOuter:
        AddBorderTiles(zone3, true, 1, true, false, true, cells);
        AddSections(outer, 1);
        break;
    case WhereGroundScaffoldWallOuter:
    case WhereGroundScaffoldOutsideStairs: {
        RectZone excavation;
        // Without an excavation area the footprint stays an empty zone, so there is no edge to put
        // scaffolding on.
        if (manager.GetExcavationArea()) excavation = manager.GetExcavationArea()->GetFootprint();
        excavation.Normalize();
        if (m_definition->where == WhereGroundScaffoldOutsideStairs) {
            AddScaffoldStairsTiles(RectanglesOf(excavation), true);
            break;
        }
        AddBorderTiles(RectanglesOf(excavation), true, 1, true, true, true, cells, scaffold);
        AddSections(outer, 1);
        break;
    }
    default: break;
    }
}

// ---- the border and cell generators

void Task::AddBorderTiles(const Job::Rectangles& zone, bool inward, int16_t margin, bool sides, bool convex,
                          bool concave, CellMap& cells, const BorderLegos& legos) {
    // A margin of 1 becomes the deltas (-1,-1,1,1), moving each of the four sides out by one cell;
    // a margin of 0 leaves the border on the zone's own edge cells.
    AddBorderTiles(ZoneOf(zone), inward, Rectangle(S(-margin), S(-margin), margin, margin), sides, convex, concave,
                   cells, legos);
}

void Task::AddBorderTiles(const RectZone& source, bool inward, const Rectangle& deltas, bool sides, bool convex,
                          bool concave, CellMap& cells, const BorderLegos& legos) {
    // Works on a copy, so the caller's zone is neither inflated nor normalized. The orientation
    // cells must be computed after both steps, since they describe the edge of the grown shape.
    RectZone zone(source.GetRectangles());
    zone.InflateSides(deltas);
    zone.Normalize();
    if (zone.IsEmpty()) return;
    zone.ComputeOrientationCells(GetTilingFloor());
    // Orientations before Inner fall into three groups: 1 for straight sides, 2 for convex corners
    // and 3 for concave ones. The three flags choose among them, so a caller can ask for corners
    // alone. Concave cells also carry the flag value 1.
    for (Orientation o = 0; o < Orientations::Inner; ++o) {
        const int32_t group = GetOrientationGroup(o);
        const bool taken = group == 1 ? sides : group == 2 ? convex : group == 3 && concave;
        if (!taken) continue;
        const int32_t lego = group == 1 ? legos.side : group == 2 ? legos.convex : legos.concave;
        const int32_t side = GetOppositeOriginSide(OrientationToOriginSide(o), inward);
        for (const GridPosition& cell : zone.GetCellSet(o)) {
            auto tile = OneCellTile(cell.ToPoint(), side, lego, group == 3 ? 1 : 0);
            m_tiles.push_back(tile);
            // The list and the map share the same tile object, so a cell cleared through one is
            // cleared in the other. If a cell comes up twice, the map holds only the last tile
            // while the list holds both.
            cells[cell.ToPoint()] = tile;
        }
    }
}

void Task::AddCellTiles(const Job::Rectangles& rectangles, int16_t shrink) {
    RectZone zone = ZoneOf(rectangles);
    if (shrink) zone.Inflate(S(-shrink));
    zone.Normalize();
    if (zone.IsEmpty()) return;
    // Taken after the shrink, so the patch grid starts at the corner of the zone as it is really
    // cut.
    const GridPoint tl = ZoneTopLeft(zone);
    // The rules' reader refuses patch sides below 1; a definition made otherwise cuts nothing.
    const int16_t w = m_definition->patchWidth, d = m_definition->patchDepth;
    if (w < 1 || d < 1) return;
    if (w == 1 && d == 1) {
        for (const Rectangle& r : zone.GetRectangles())
            for (int16_t x = r.x0; x < r.x1; ++x)
                for (int16_t z = r.z0; z < r.z1; ++z) m_tiles.push_back(OneCellTile(GridPoint(x, z), SideFloor, 0, 0));
        return;
    }
    std::map<std::pair<int, int>, std::shared_ptr<Tile>> patches; // by column, then row
    for (const Rectangle& r : zone.GetRectangles())
        for (int16_t x = r.x0; x < r.x1; ++x)
            for (int16_t z = r.z0; z < r.z1; ++z) {
                // No cell lies west or north of tl, so plain division is enough. With tl.x 10 and
                // a width of 3, x 14 falls in patch 1, whose origin is 10 + 3 = 13.
                const std::pair<int, int> patch((x - tl.x) / w, (z - tl.z) / d);
                std::shared_ptr<Tile>& tile = patches[patch];
                // A patch is created at its full size when its first cell is met, and only cells
                // of the zone are marked present. At a ragged edge the tile is therefore partly
                // empty rather than smaller.
                if (!tile)
                    tile = std::make_shared<Tile>(GridPoint(S(tl.x + w * patch.first), S(tl.z + d * patch.second)),
                                                  Tile::PresenceWords{}, GridPoint(w, d), SideFloor, std::string());
                tile->SetCell(GridPoint(x, z), true, SideFloor, 0, 0);
            }
    for (auto& entry : patches) m_tiles.push_back(entry.second);
}

void Task::AddCellTile(const GridPoint& cell, int32_t side, CellMap& cells, int32_t lego) {
    auto tile = OneCellTile(cell, side, lego, 0);
    m_tiles.push_back(tile);
    cells[cell] = tile;
}

// One patch at the convex corner nearest to the delivery area that the zone
// holds it from, lying or turned; no tile without a delivery area or a corner
// that takes the patch.
void Task::AddNearestDeliveryTile(const Job::Rectangles& zone1) {
    CellMap cells;
    AddBorderTiles(zone1, false, 0, false, true, false, cells);
    Tiles candidates;
    // The corner tiles serve only as candidate positions. Swapping them out leaves m_tiles empty,
    // so each early return below gives no tile.
    candidates.swap(m_tiles);
    const IMaterialStorage* delivery = LogisticsServices::Get().deliveryArea;
    if (candidates.empty() || !delivery || m_definition->patchWidth < 1 || m_definition->patchDepth < 1) return;
    const GridPosition target = ISiteScene::Get().WorldToBlock(delivery->GetPosition());
    const RectZone zone = ZoneOf(zone1);
    const int16_t w = m_definition->patchWidth, d = m_definition->patchDepth;
    std::shared_ptr<Tile> accepted;
    Rectangle rectangle;
    int16_t best = 0;
    for (const auto& candidate : candidates) {
        const GridPoint c = candidate->GetOrigin();
        const int16_t distance = GridLength(target.x - c.x, target.z - c.z);
        // Skips a corner that is no nearer before testing the fit, so on equal distance the
        // earlier one stays. The best distance is updated only when a patch fits, so a close
        // corner without room does not block a farther one.
        if (accepted && distance >= best) continue;
        // Both forms extend east and south from the corner cell, so the corner has to be the
        // patch's north-west cell. The lying form is preferred when both fit.
        const Rectangle lying(c.x, c.z, S(c.x + w), S(c.z + d)), turned(c.x, c.z, S(c.x + d), S(c.z + w));
        if (zone.ContainsRectangle(lying))
            rectangle = lying;
        else if (zone.ContainsRectangle(turned))
            rectangle = turned;
        else
            continue;
        accepted = candidate;
        best = distance;
    }
    if (!accepted) return;
    auto tile =
        std::make_shared<Tile>(GridPoint(rectangle.x0, rectangle.z0), Tile::PresenceWords{},
                               GridPoint(rectangle.GetWidth(), rectangle.GetDepth()), accepted->GetId(), std::string());
    for (int16_t x = rectangle.x0; x < rectangle.x1; ++x)
        for (int16_t z = rectangle.z0; z < rectangle.z1; ++z) {
            const bool top = z == rectangle.z0, bottom = z == rectangle.z1 - 1;
            int32_t side = SideFloor;
            // Only the first and last columns get wall or corner sides; the columns between are
            // floor. A 2 by 3 patch at (5,5) gets north-west, west and south-west at x 5, and
            // north-east, east and south-east at x 6.
            if (x == rectangle.x0)
                side = top ? SideNorthWest : bottom ? SideSouthWest : SideWest;
            else if (x == rectangle.x1 - 1)
                side = top ? SideNorthEast : bottom ? SideSouthEast : SideEast;
            tile->SetCell(GridPoint(x, z), true, side, 0, 0);
        }
    m_tiles.push_back(tile);
}

// ---- filters

void Task::RemoveHiddenBoundaryTiles() {
    KeepTiles(m_tiles, [this](const Tile& t) { return !IsWallBetweenSectors(t); });
}

void Task::RemoveExcavatedCells() {
    BuildingConstruction::BuildingManager& manager = RuleContext::Building();
    Tiles kept;
    for (const auto& tile : m_tiles) {
        const GridPoint o = tile->GetOrigin();
        for (int16_t z = o.z; z < o.z + tile->GetDepth(); ++z)
            for (int16_t x = o.x; x < o.x + tile->GetWidth(); ++x) {
                const GridPoint cell(x, z);
                // Clears single cells instead of dropping the tile, so a patch half over the dig
                // keeps its size and loses just those cells. It goes only when no cell is left.
                if (tile->GetCell(cell) && manager.IsInExcavation(cell)) tile->SetCell(cell, false, 0, 0, 0);
            }
        if (tile->CountPresentCells() > 0) kept.push_back(tile);
    }
    m_tiles.swap(kept);
}

void Task::RemoveFacingCells(Tiles& tiles) {
    for (size_t a = 0; a < tiles.size(); ++a) {
        const Tile& first = *tiles[a];
        const int32_t code = first.GetId();
        // Only the four straight side codes have a step; tiles with corner or floor codes are
        // passed over.
        if (code < SideNorth || code > SideWest) continue;
        // North and south look for their own side, east and west for the opposite one.
        const int32_t wanted = code == SideEast ? SideWest : code == SideWest ? SideEast : code;
        const GridPoint step = SideStep(code);
        const GridPoint o = first.GetOrigin();
        for (size_t b = a + 1; b < tiles.size(); ++b) {
            Tile& later = *tiles[b];
            if (later.GetId() != wanted) continue;
            // Checks each cell of the earlier tile's extent and clears the one across from it in
            // the later tile. A long tile can therefore take a few cells out of another and leave
            // the rest.
            for (int16_t i = o.x; i < o.x + first.GetWidth(); ++i)
                for (int16_t j = o.z; j < o.z + first.GetDepth(); ++j) {
                    const GridPoint neighbour = Plus(GridPoint(i, j), step);
                    if (later.Contains(neighbour)) later.SetCell(neighbour, false, 0, 0, 0);
                }
        }
        // Emptied tiles are removed before the outer loop moves on, so they cannot clear cells of
        // others in their turn. Erasing starts behind position a, which keeps the index and the
        // reference to the first tile valid.
        tiles.erase(std::remove_if(tiles.begin() + long(a) + 1, tiles.end(),
                                   [](const auto& t) { return t->CountPresentCells() == 0; }),
                    tiles.end());
    }
}

// Each face of a wall paired with the cell across it, against its side.
void Task::PairFormworkCells(CellMap& cells) {
    for (auto entry = cells.begin(); entry != cells.end();) {
        const GridPoint c = entry->first;
        const Tile& t = *entry->second;
        // The partner lies against the cell's side. A cell at (5,5) facing north, offset (0,-1),
        // looks for (5,6), and the two become a tile at (5,5) one cell wide and two deep.
        const GridPoint step = UnitOffset(t.GetCellValue(c));
        const GridPoint n(S(c.x - step.x), S(c.z - step.z));
        auto partner = cells.find(n);
        // A cell with a zero offset would find itself as its partner, hence the second test. Cells
        // left alone here stay in the map, where a later cell may still claim them.
        if (partner == cells.end() || n == c) {
            ++entry;
            continue;
        }
        const Tile& t2 = *partner->second;
        // The box spans both cells. With a diagonal offset it is 2 by 2 with only two cells
        // present. Each cell keeps its own side and lego, while the tile's id comes from the
        // partner.
        const GridPoint origin(std::min(c.x, n.x), std::min(c.z, n.z));
        auto pair = std::make_shared<Tile>(origin, Tile::PresenceWords{},
                                           GridPoint(S(std::abs(c.x - n.x) + 1), S(std::abs(c.z - n.z) + 1)),
                                           t2.GetCellValue(n), std::string());
        pair->SetCell(c, true, t.GetCellValue(c), t.GetCellValue2(c), 0);
        pair->SetCell(n, true, t2.GetCellValue(n), t2.GetCellValue2(n), 0);
        m_tiles.push_back(pair);
        // The partner goes first. Erasing the entry first could return an iterator to the partner,
        // which the second erase would then invalidate.
        cells.erase(partner);
        entry = cells.erase(entry);
    }
    // Faces without a cell across them are still built, as the one-cell tiles they were.
    for (const auto& entry : cells) m_tiles.push_back(entry.second);
}

} // namespace Build

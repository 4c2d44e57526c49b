// The tiling's tests of the sectors around a cell, and the structure's
// kinds: piers, foundation piles, the beams between piers and the quarters
// order of digs.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Geometry/GridMeasures.h"
#include "Construction/Geometry/Tile.h"
#include "Construction/Jobs/PierNeighbours.h"
#include "Construction/Jobs/RuleContext.h"
#include "Construction/Jobs/Schema.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Jobs/TilePredicates.h"
#include "Construction/Jobs/TileQuarterIndex.h"
#include "Construction/Lego/LegoDirection.h"
#include "Construction/Rules/PlaceGeometry.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Construction/Sectors/Sector.h"
#include "Tools/ExceptionLog.h"

namespace Build {

namespace {

// Sums of int16_t coordinates are computed as int, and GridPoint's braced initialisers refuse a
// narrowing conversion, so every computed coordinate here passes through this cast.
int16_t S(int v) { return static_cast<int16_t>(v); }

GridPoint Plus(const GridPoint& a, const GridPoint& b) { return GridPoint(S(a.x + b.x), S(a.z + b.z)); }

// Corner sides count for both of their directions. The beam code uses these two tests to see
// whether a pier's grid point lies past its cell in z or in x.
bool IsSouthward(int32_t side) { return side == SideSouth || side == SideSouthEast || side == SideSouthWest; }
bool IsEastward(int32_t side) { return side == SideEast || side == SideNorthEast || side == SideSouthEast; }

GridPoint PierCell(const BuildingConstruction::BuildingManager::Pier& pier) { return GridPoint(pier.x, pier.z); }
// The pier's id serves as the side that selects which corner of its cell is meant. Spans between
// piers are measured between these points, while border tests use the cells.
GridPoint PierPoint(const BuildingConstruction::BuildingManager::Pier& pier) {
    return GetSideCornerPoint(PierCell(pier), pier.id);
}

// The tile starts with no cell present. FillAll then marks its cells and gives them the side,
// which later steps read back with GetCellValue.
std::shared_ptr<Tile> FilledTile(const GridPoint& origin, const GridPoint& size, int32_t side) {
    auto tile = std::make_shared<Tile>(origin, Tile::PresenceWords{}, size, side, std::string());
    tile->FillAll(true, side);
    return tile;
}

} // namespace

// ---- the sectors around a cell

bool Task::IsSurroundedBySectors(const GridPoint& c) const {
    // Only the four direct neighbours count. Neither the diagonals nor the cell itself is tested.
    const GridPoint around[4] = {{c.x, S(c.z + 1)}, {S(c.x + 1), c.z}, {c.x, S(c.z - 1)}, {S(c.x - 1), c.z}};
    for (const GridPoint& p : around)
        if (!SectorAt(m_floor, p)) return false;
    return true;
}

// The exact opposite of IsSurroundedBySectors for the same cell: one missing neighbour is enough.
bool Task::HasNeighbourWithoutSector(const GridPoint& c) const {
    const GridPoint around[4] = {{c.x, S(c.z - 1)}, {c.x, S(c.z + 1)}, {S(c.x + 1), c.z}, {S(c.x - 1), c.z}};
    for (const GridPoint& p : around)
        if (!SectorAt(m_floor, p)) return true;
    return false;
}

std::shared_ptr<Sector> Task::GetSectorBeyond(const Tile& tile) const {
    const GridPoint origin = tile.GetOrigin();
    const GridPoint step = GetDirectionOffset(OriginSideToLegoDirection(tile.GetCellValue(origin)));
    return SectorAt(m_floor, Plus(origin, step));
}

bool Task::IsWallBetweenSectors(const Tile& tile) const {
    const std::shared_ptr<Sector> beyond = GetSectorBeyond(tile);
    // This must come first: for an origin cell that is not inside, the expression below would be
    // true even with nothing across.
    if (!beyond) return false;
    return !IsInsideSector(SectorAt(m_floor, tile.GetOrigin())) || IsInsideSector(beyond);
}

bool Task::IsOnSectorBorder(const GridPoint& cell, bool& southEdge, bool& eastEdge) const {
    southEdge = eastEdge = false;
    // The first sector in the job's order whose border holds the cell ends the search, so with
    // adjoining sectors the edge flags come from that one.
    for (const auto& sector : GetJob().GetSectors())
        if (sector->GetZone()->IsBorderPointWithEdges(cell, southEdge, eastEdge)) return true;
    return false;
}

// Scans the piers after the current one and compares grid points, not cells. A short match returns
// at once, while a long one is only remembered, since a short one may still follow. The caller may
// use longSpan only when the result is true.
bool Task::FindBeamPartner(int32_t side, size_t current, const PierList& piers, bool& longSpan) const {
    // Indexed by side: 0 is toward smaller z, 1 larger x, 2 larger z and 3 smaller x. Both tables
    // must keep the same order.
    static const GridPoint shortOffsets[4] = {{0, -3}, {3, 0}, {0, 3}, {-3, 0}};
    static const GridPoint longOffsets[4] = {{0, -4}, {4, 0}, {0, 4}, {-4, 0}};
    longSpan = false;
    if (side < 0 || side > 3 || current >= piers.size()) return false;
    const auto& a = piers[current];
    const GridPoint pa = PierPoint(a);
    bool found = false;
    for (size_t k = current + 1; k < piers.size(); ++k) {
        const auto& b = piers[k];
        const GridPoint pb = PierPoint(b);
        const bool isShort = pb == Plus(pa, shortOffsets[side]), isLong = pb == Plus(pa, longOffsets[side]);
        if (!isShort && !isLong) continue;
        longSpan = isLong;
        // A pair with neither cell surrounded is passed over and the search goes on, unlike a
        // break in the border below, which ends it.
        if (!IsSurroundedBySectors(PierCell(a)) && !IsSurroundedBySectors(PierCell(b))) continue;
        bool south, east;
        if (a.x == b.x) {
            // Only the cells strictly between the two piers are tested: for z 10 and 13 these are
            // 11 and 12. One cell off every job sector's border rejects the whole search, even if
            // a long partner was found before.
            for (int z = std::min(a.z, b.z) + 1; z < std::max(a.z, b.z); ++z)
                if (!IsOnSectorBorder(GridPoint(a.x, S(z)), south, east)) return false;
        } else {
            for (int x = std::min(a.x, b.x) + 1; x < std::max(a.x, b.x); ++x)
                if (!IsOnSectorBorder(GridPoint(S(x), a.z), south, east)) return false;
        }
        if (isShort) {
            longSpan = false;
            return true;
        }
        found = true;
    }
    // A short partner has already returned, so anything found is long. The flag is set again
    // because a short candidate passed over after the long one would have left it false.
    longSpan = true;
    return found;
}

// ---- piers

void Task::AddPierTiles(bool internal) {
    // Corner piers come first for each sector, then those along its sides. The filters run over
    // the collected tiles, and only the survivors are recorded as piers.
    const int16_t workFloor = GetWorkFloor();
    for (const auto& sector : GetJob().GetSectors()) {
        if (!IsInsideSector(sector)) continue;
        RectZone zone(sector->GetZone()->GetRectangles());
        zone.Normalize();
        zone.ComputeOrientationCells(workFloor);
        for (Orientation o = Orientations::ConvexNorthWest; o <= Orientations::ConcaveSouthEast; ++o) {
            const int32_t side = OrientationToOriginSide(o);
            for (const GridPosition& cell : zone.GetCellSet(o))
                m_tiles.push_back(FilledTile(cell.ToPoint(), {1, 1}, side));
        }
        std::map<Orientation, std::vector<Border>> runs;
        zone.GenerateSideBorders(runs);
        for (const auto& [orientation, borders] : runs)
            for (const Border& run : borders) {
                const GridPoint direction = run.GetRunDirection();
                const GridPoint step(S(3 * direction.x), S(3 * direction.z));
                // Piers stand every 3 cells and stop short of the far corner. A run along x from 0
                // to 10 has its limit at 7, so it gets piers at 3 and 6; a run of 6 cells or less
                // gets none.
                const GridPoint last(S(run.GetHigh().x - step.x), S(run.GetHigh().z - step.z));
                const int32_t side = OrientationToOriginSide(orientation);
                // The walk is over grid points. The orientation offset turns each into the cell
                // whose corner it is, and the side keeps track of which corner.
                for (GridPoint p = Plus(run.GetLow(), step); p < last; p = Plus(p, step))
                    m_tiles.push_back(FilledTile(SubtractOrientationOffset(p, orientation), {1, 1}, side));
            }
    }
    // Internal piers need a sector on all four sides of their cell, so those along the edge of the
    // sectored area drop out.
    if (internal)
        m_tiles.erase(std::remove_if(m_tiles.begin(), m_tiles.end(),
                                     [this](const auto& t) { return HasNeighbourWithoutSector(t->GetOrigin()); }),
                      m_tiles.end());
    m_tiles.erase(std::remove_if(m_tiles.begin(), m_tiles.end(),
                                 [workFloor](const auto& t) { return HasRegisteredOpening(workFloor, *t, false); }),
                  m_tiles.end());
    // Different cells with different sides can name the same grid point, for instance where two
    // sectors meet. Uniqueness is therefore judged by the point, and the first tile stays, so
    // within a sector a corner pier wins over one on a side.
    Tiles unique;
    std::set<GridPoint> points;
    for (const auto& t : m_tiles)
        if (points.insert(GetSideCornerPoint(t->GetOrigin(), t->GetCellValue(t->GetOrigin()))).second)
            unique.push_back(t);
    m_tiles.swap(unique);
    // Recording comes last so that piers dropped by the filters above are not recorded.
    for (const auto& t : m_tiles) RecordPier(*t, GetJob().GetFloor());
}

// Four piles at the zone's extreme corners, once it is shrunk by a cell; none when nothing is left.
void Task::AddFoundationPileTiles(const Job::Rectangles& rectangles) {
    RectZone zone(std::list<Rectangle>(rectangles.begin(), rectangles.end()));
    zone.Inflate(-1);
    zone.Normalize();
    // Without cells both lists below would be empty, and front() and back() would be undefined.
    if (zone.IsEmpty()) return;
    using Keyed = std::vector<std::pair<int, GridPoint>>;
    // Sorting by x - z and x + z finds the diagonal extremes without knowing the zone's shape, so
    // it also works for zones of several rectangles.
    Keyed differences, sums;
    for (const Rectangle& r : zone.GetRectangles())
        for (int16_t x = r.x0; x < r.x1; ++x)
            for (int16_t z = r.z0; z < r.z1; ++z) {
                differences.emplace_back(x - z, GridPoint(x, z));
                sums.emplace_back(x + z, GridPoint(x, z));
            }
    // Equal keys end up in the reverse of their order of insertion.
    for (Keyed* list : {&differences, &sums}) {
        // Among equal keys the front is thus the cell inserted last and the back the one inserted
        // first, which decides the pile's place when a slanted outline offers several candidates.
        std::reverse(list->begin(), list->end());
        std::stable_sort(list->begin(), list->end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    // In order: south-west, north-east, north-west, south-east. If the shrunk zone covers cells 1
    // to 4 both ways, the piles stand at (1,4), (4,1), (1,1) and (4,4).
    for (const GridPoint& cell :
         {differences.front().second, differences.back().second, sums.front().second, sums.back().second})
        m_tiles.push_back(FilledTile(cell, {1, 1}, SideNorth));
}

// ---- beams

bool Task::IsBeamOnSectorBorder(const Tile& beam, bool shifted) const {
    const GridPoint o = beam.GetOrigin();
    const bool horizontal = beam.GetDepth() == 1 && beam.GetWidth() > 1;
    const int length = horizontal ? beam.GetWidth() : beam.GetDepth();
    bool south, east;
    // A beam of one or two cells has no middle to test: its own cells must lie
    // on the outline, or every job of the floor would take it.
    const int first = length > 2 ? 1 : 0, last = length > 2 ? length - 1 : length;
    for (int k = first; k < last; ++k) {
        GridPoint cell = horizontal ? GridPoint(S(o.x + k), o.z) : GridPoint(o.x, S(o.z + k));
        // A beam starting from a southward or eastward pier was placed one cell past the pier's
        // own row or column. The test steps back to that row or column, where the border cells
        // are.
        if (shifted) cell = horizontal ? GridPoint(cell.x, S(cell.z - 1)) : GridPoint(S(cell.x - 1), cell.z);
        if (!IsOnSectorBorder(cell, south, east)) return false;
    }
    return true;
}

// Joins each pier to its nearest neighbour in the four directions with a beam from grid point to
// grid point, and keeps the beams that follow a border of the job's sectors.
void Task::AddBetweenBeamTiles() {
    const PierList piers = RuleContext::Building().GetPiers(m_floor);
    const std::vector<std::array<size_t, 4>> neighbours = FindNearestPiers(piers);
    for (size_t p = 0; p < piers.size(); ++p) {
        const auto& P = piers[p];
        // North, east, south, west: the nearest pier, the first on ties.
        const std::array<size_t, 4>& nearest = neighbours[p];
        for (int direction = 0; direction < 4; ++direction) {
            const size_t q = nearest[direction];
            // An index equal to the pier count means no neighbour that way. Taking a pair only
            // from its lower index keeps two piers that are each other's nearest from getting two
            // beams.
            if (q == piers.size() || q <= p) continue;
            const auto& Q = piers[q];
            const bool horizontal = direction == 1 || direction == 3;
            const auto& low = horizontal ? (P.x <= Q.x ? P : Q) : (P.z <= Q.z ? P : Q);
            // Compares addresses, which works because low is a reference to P or Q and not a copy.
            const auto& high = &low == &P ? Q : P;
            const int32_t g = low.id, h = high.id;
            std::shared_ptr<Tile> beam;
            if (horizontal) {
                // The span is half open. With a westward pier at x 2 and an eastward one at x 8, i
                // stays 2 and j becomes 9, giving a beam 7 cells wide over cells 2 to 8.
                int i = low.x, j = high.x, z = P.z;
                if (IsSouthward(g)) ++z;
                if (IsEastward(g)) ++i;
                if (IsEastward(h)) ++j;
                // Drops spans with no length and those longer than a tile can hold.
                if (i >= j || j - i > Tile::CellCapacity) continue;
                beam = FilledTile(GridPoint(S(i), S(z)), GridPoint(S(j - i), 1), SideNorth);
                if (IsBeamOnSectorBorder(*beam, IsSouthward(g))) m_tiles.push_back(beam);
            } else {
                // The same with the axes exchanged: i and j now run along z, and an eastward low
                // pier moves the beam one column over.
                int i = low.z, j = high.z, x = P.x;
                if (IsEastward(g)) ++x;
                if (IsSouthward(g)) ++i;
                if (IsSouthward(h)) ++j;
                if (i >= j || j - i > Tile::CellCapacity) continue;
                beam = FilledTile(GridPoint(S(x), S(i)), GridPoint(1, S(j - i)), SideWest);
                if (IsBeamOnSectorBorder(*beam, IsEastward(g))) m_tiles.push_back(beam);
            }
        }
    }
}

// Starts from piers on a border of the job's sectors and lays a beam of 3 or 4 cells to each
// partner FindBeamPartner accepts. As that looks only at later piers, a pair is tried from one
// end, and all four directions are needed.
void Task::AddCrossBeamTiles() {
    const PierList piers = RuleContext::Building().GetPiers(m_floor);
    Tarnwick::ExceptionLog& log = Tarnwick::ExceptionLog::GetInstance();
    log.Trace("Generating CrossBeam");
    for (const auto& sector : GetJob().GetSectors()) {
        RectZone zone(sector->GetZone()->GetRectangles());
        zone.Normalize();
        for (const Rectangle& r : zone.GetRectangles()) {
            char line[64];
            std::snprintf(line, sizeof line, "Rectangle %d,%d -> %d,%d", r.x0, r.z0, r.x1, r.z1);
            log.Trace(line);
        }
    }
    static const int32_t directions[4] = {SideEast, SideWest, SideNorth, SideSouth};
    for (size_t p = 0; p < piers.size(); ++p) {
        bool south, east;
        // The edge flags set here are used further down to choose the beam's side. FindBeamPartner
        // has flags of its own, so they still describe this pier.
        if (!IsOnSectorBorder(PierCell(piers[p]), south, east)) continue;
        const GridPoint point = PierPoint(piers[p]);
        for (int32_t direction : directions) {
            bool longSpan = false;
            if (!FindBeamPartner(direction, p, piers, longSpan)) continue;
            const int16_t length = longSpan ? 4 : 3;
            // The origin must be the beam's low corner, so west and north beams start their length
            // before the point. From (10,5) a long west beam starts at (6,5) and covers x 6 to 9.
            GridPoint origin = point, size(length, 1);
            if (direction == SideWest) origin.x = S(point.x - length);
            if (direction == SideNorth) origin.z = S(point.z - length);
            if (direction == SideNorth || direction == SideSouth) size = GridPoint(1, length);
            const bool alongX = direction == SideEast || direction == SideWest;
            const int32_t side = alongX ? (south ? SideSouth : SideNorth) : (east ? SideEast : SideWest);
            auto beam = FilledTile(origin, size, side);
            if (!HasRegisteredWindow(m_floor, *beam, true) && !HasRegisteredOpening(m_floor, *beam, true))
                m_tiles.push_back(beam);
        }
    }
}

// ---- the quarters order

void Task::OrderTilesByQuarters(Tiles& tiles, const Job::Rectangles& rectangles) {
    if (tiles.empty()) return;
    RectZone zone(std::list<Rectangle>(rectangles.begin(), rectangles.end()));
    zone.Normalize();
    const Rectangle box = zone.GetBoundingBox();
    // Integer halves round down: a box from 0 to 7 has its middle at 3, and a tile with its origin
    // at 3 counts as east or south.
    const int cx = box.x0 + (box.x1 - box.x0) / 2, cz = box.z0 + (box.z1 - box.z0) / 2;
    TileQuarterIndex northWest, northEast, southWest, southEast;
    for (const auto& t : tiles) {
        const GridPoint o = t->GetOrigin();
        (o.z < cz ? (o.x < cx ? northWest : northEast) : (o.x < cx ? southWest : southEast)).Add(t);
    }
    // Cleared only after every tile has been put in a quarter, because the list is refilled from
    // the quarters.
    tiles.clear();
    const std::pair<TileQuarterIndex*, int32_t> quarters[4] = {
        {&northWest, SideNorth}, {&southWest, SideWest}, {&northEast, SideEast}, {&southEast, SideSouth}};
    // These arrays run parallel to the quarters above. The descending flags make each quarter
    // start at the middle: north-west goes down in x and z, south-west down in x and up in z.
    const int majors[4] = {0, 1, 1, 0};
    const bool xDescending[4] = {true, true, false, false}, zDescending[4] = {true, false, true, false};
    for (int k = 0; k < 4; ++k) {
        Tiles list;
        quarters[k].first->AppendInOrder(list, majors[k], xDescending[k], zDescending[k]);
        for (const auto& t : list) {
            t->SetId(quarters[k].second);
            tiles.push_back(t);
        }
    }
}

} // namespace Build

// The tiling of walls: their cells merged into sections, the walls between
// sectors, a free wall cell for a fitting, scaffold stairs, and the orders
// of reading and along the walls.
#include <algorithm>
#include <set>
#include <utility>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Geometry/GridMeasures.h"
#include "Construction/Geometry/SectorOutline.h"
#include "Construction/Geometry/Tile.h"
#include "Construction/Jobs/RuleContext.h"
#include "Construction/Jobs/Schema.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Jobs/TilePredicates.h"
#include "Construction/Rules/MetaTask.h"
#include "Construction/Rules/PlaceGeometry.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Construction/Sectors/Sector.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Tools/Toolbox.h"

namespace Build {

namespace {

int16_t S(int v) { return static_cast<int16_t>(v); }

// Rounds towards minus infinity where C++ division rounds towards zero. With a step of 4, -1 gives
// 0 - 1 = -1 and -4 gives -1, so cells before the origin form full blocks of their own instead of
// sharing block 0 with the cells after it.
int FloorDivide(int value, int step) { return value / step - ((value % step != 0) && ((value < 0) != (step < 0))); }

GridPoint Plus(const GridPoint& a, const GridPoint& b) { return GridPoint(S(a.x + b.x), S(a.z + b.z)); }

// A code outside the four sides gives a zero step. A neighbour probe would then land on the cell
// itself, so corner codes must be split into their two sides before they come here.
GridPoint SideStep(int32_t side) {
    switch (side) {
    case SideNorth: return GridPoint(0, -1);
    case SideEast: return GridPoint(1, 0);
    case SideSouth: return GridPoint(0, 1);
    case SideWest: return GridPoint(-1, 0);
    default: return GridPoint(0, 0);
    }
}

// Moves the other's present cells that lie in the tile; true when none is left there.
bool MergeCells(Tile& into, Tile& from) {
    const GridPoint o = from.GetOrigin();
    bool left = false;
    for (int16_t x = o.x; x < o.x + from.GetWidth(); ++x)
        for (int16_t z = o.z; z < o.z + from.GetDepth(); ++z) {
            const GridPoint cell(x, z);
            if (!from.GetCell(cell)) continue;
            if (!into.Contains(cell)) {
                left = true;
                continue;
            }
            // The copy has to come before the clearing, since the source cell holds the values
            // being moved. The source tile is changed in place, and each holder of its pointer
            // sees the change.
            into.CopyCell(cell, from);
            from.SetCell(cell, false, 0, 0, 0);
        }
    return !left;
}

std::shared_ptr<Tile> OneCellTile(const GridPoint& cell, int32_t side, int32_t lego) {
    auto tile = std::make_shared<Tile>(cell, Tile::PresenceWords{}, GridPoint(1, 1), side, std::string());
    tile->SetCell(cell, true, side, lego, 0);
    return tile;
}

RectZone ZoneOf(const Job::Rectangles& rectangles) {
    RectZone zone;
    for (const Rectangle& r : rectangles) zone.AddRectangle(r);
    zone.Normalize();
    return zone;
}

// Cells in one column are compared by their z block, other pairs by FloorDivideOffset. Touching
// cells can be in different blocks: from origin 0 with a step of 4, z 3 is in block 0 and z 4 in
// block 1, so they never start a section together.
bool SameBlock(const GridPoint& origin, int16_t step, const GridPoint& a, const GridPoint& b) {
    if (a.x == b.x) return FloorDivide(a.z - origin.z, step) == FloorDivide(b.z - origin.z, step);
    return FloorDivideOffset(origin, step, a) == FloorDivideOffset(origin, step, b);
}

} // namespace

// ---- sections

void Task::AddSections(const GridPoint& origin, int16_t thickness) {
    // A section length below 2 leaves the tiles as generated. The thickness is the section's size
    // across the wall, so it is 2 where two rows of cells are to share one section.
    if (m_definition->section >= 2) MergeIntoSections(origin, m_tiles, m_definition->section, thickness);
}

// Turns FindBuddy's exception into a yes or no. Only NoBuddyFound is caught; anything else passes
// on to the caller.
bool Task::HasBuddy(const GridPoint& origin, int16_t step, const Tiles& pending, const Tile& candidate) {
    try {
        FindBuddy(origin, step, pending, candidate);
        return true;
    } catch (const NoBuddyFound&) {
        return false;
    }
}

// Returns the first waiting tile, in waiting order, whose origin is one step away and in the same
// block. It throws when there is none, so MergeIntoSections asks HasBuddy first.
std::shared_ptr<Tile> Task::FindBuddy(const GridPoint& origin, int16_t step, const Tiles& pending,
                                      const Tile& candidate) {
    const GridPoint c = candidate.GetOrigin();
    for (const auto& tile : pending) {
        // Compares addresses, not positions, so only the candidate itself is skipped.
        if (tile.get() == &candidate) continue;
        const GridPoint p = tile->GetOrigin();
        if (GridLength(p.x - c.x, p.z - c.z) == 1 && SameBlock(origin, step, c, p)) return tile;
    }
    throw NoBuddyFound();
}

// Works in two passes. The first opens a section when two neighbouring tiles of one block meet and
// moves later tiles into sections already open; tiles that find no place wait in pending. The
// second offers each waiting cell to the finished sections, because a section may have been opened
// after its tile was looked at.
void Task::MergeIntoSections(const GridPoint& origin, Tiles& tiles, int16_t length, int16_t thickness) {
    using Key = std::pair<int, int>;
    // A vertical section is keyed by its exact column offset and its block along z, a horizontal
    // one by its block along x and its exact row offset. At most one section exists per key.
    std::map<Key, std::shared_ptr<Tile>> vertical, horizontal; // (dx, cz) and (cx, dz)
    std::set<int> verticalDx, horizontalDz;
    Tiles pending;
    for (const auto& tile : tiles) {
        const GridPoint o = tile->GetOrigin();
        const int dx = o.x - origin.x, dz = o.z - origin.z;
        const Key v(dx, FloorDivide(dz, length)), h(FloorDivide(dx, length), dz);
        auto inVertical = vertical.find(v);
        auto inHorizontal = horizontal.find(h);
        if ((inVertical != vertical.end() && tile->GetDepth() == 1) ||
            (inHorizontal != horizontal.end() && tile->GetWidth() == 1)) {
            // A cell reaching past the section waits with the others.
            if (!MergeCells(inVertical != vertical.end() ? *inVertical->second : *inHorizontal->second, *tile))
                pending.push_back(tile);
            continue;
        }
        // A tile without a neighbour so far must wait: it may be the first cell of a section or a
        // wall piece one cell long, and only later tiles can tell.
        if (!HasBuddy(origin, length, pending, *tile)) {
            pending.push_back(tile);
            continue;
        }
        const std::shared_ptr<Tile> buddy = FindBuddy(origin, length, pending, *tile);
        std::shared_ptr<Tile> section;
        if (buddy->GetOrigin().x == o.x) {
            // The section starts on the block grid, not at the tile. With origin z 10, length 4
            // and a tile at z 17, the offset 7 is in block 1, so the section starts at 14 and
            // covers z 14 to 17. Cells that no tile supplies stay absent.
            section = std::make_shared<Tile>(GridPoint(o.x, S(origin.z + length * v.second)), Tile::PresenceWords{},
                                             GridPoint(thickness, length), tile->GetId(), std::string());
            vertical[v] = section;
            verticalDx.insert(dx);
        } else {
            section = std::make_shared<Tile>(GridPoint(S(origin.x + length * h.first), o.z), Tile::PresenceWords{},
                                             GridPoint(length, thickness), tile->GetId(), std::string());
            horizontal[h] = section;
            horizontalDz.insert(dz);
        }
        // The buddy leaves pending only when all its cells fitted. A tile two cells wide may reach
        // past a section of thickness 1, and it then stays in pending with what is left of it.
        if (MergeCells(*section, *buddy)) pending.erase(std::find(pending.begin(), pending.end(), buddy));
        if (!MergeCells(*section, *tile)) pending.push_back(tile);
    }
    // The list can be emptied now because the sections and pending hold whatever cells remain.
    tiles.clear();
    for (const auto& w : pending) {
        const GridPoint o = w->GetOrigin();
        for (int16_t x = o.x; x < o.x + w->GetWidth(); ++x)
            for (int16_t z = o.z; z < o.z + w->GetDepth(); ++z) {
                const GridPoint cell(x, z);
                if (!w->GetCell(cell)) continue;
                const int cz = FloorDivide(z - origin.z, length), cx = FloorDivide(x - origin.x, length);
                std::shared_ptr<Tile> receiver;
                // The cell's own column offset may not be a key. A section of thickness 2 opened
                // at offset 0 also covers offset 1, so the known offsets are tried in rising order
                // until one contains the cell. Vertical sections are asked before horizontal ones.
                for (int dx : verticalDx) {
                    auto found = vertical.find(Key(dx, cz));
                    if (found != vertical.end() && found->second->Contains(cell)) {
                        receiver = found->second;
                        break;
                    }
                }
                if (!receiver)
                    for (int dz : horizontalDz) {
                        auto found = horizontal.find(Key(cx, dz));
                        if (found != horizontal.end() && found->second->Contains(cell)) {
                            receiver = found->second;
                            break;
                        }
                    }
                if (!receiver) continue;
                receiver->CopyCell(cell, *w);
                w->SetCell(cell, false, 0, 0, 0);
            }
    }
    // The result starts with the vertical sections in key order, then the horizontal ones, then
    // the waiting tiles that still have cells. This is the final order when the task's order kind
    // does not sort.
    for (const auto& entry : vertical) tiles.push_back(entry.second);
    for (const auto& entry : horizontal) tiles.push_back(entry.second);
    for (const auto& w : pending)
        if (w->CountPresentCells() > 0) tiles.push_back(w);
}

// ---- walls between sectors

void Task::AddInternalWallTiles(const Job::Rectangles& zone, int32_t sideMode, bool inward, bool sides, bool convex,
                                bool concave, CellMap& cells, const BorderLegos& legos) {
    // Fixed to inside sectors, while AddPartitionWallTiles lets the job's sectors decide.
    AddWallTilesBetween(zone, true, sideMode, inward, sides, convex, concave, cells, legos);
}

void Task::AddPartitionWallTiles(const Job::Rectangles& zone, int32_t sideMode, bool inward, bool sides, bool convex,
                                 bool concave, CellMap& cells, const BorderLegos& legos) {
    const Job::Sectors& sectors = GetJob().GetSectors();
    // Only the job's first sector decides whether walls between inside or outside sectors are
    // meant. A job without sectors counts as inside.
    const bool inside = sectors.empty() || IsInsideSector(sectors.front());
    AddWallTilesBetween(zone, inside, sideMode, inward, sides, convex, concave, cells, legos);
}

void Task::AddWallTilesBetween(const Job::Rectangles& rectangles, bool inside, int32_t sideMode, bool inward,
                               bool sides, bool convex, bool concave, CellMap& cells, const BorderLegos& legos) {
    if (rectangles.empty()) return;
    const auto grid = RuleContext::Building().FindSectorGrid(m_floor);
    if (!grid) return;
    SectorGrid::SectorList sectors;
    grid->CollectSectors(inside ? 1 : 2, sectors);
    // Collects the edge cells of all chosen sectors by position, so a wall shows up as two
    // neighbouring entries, one from each sector. A cell met twice keeps its last orientation. The
    // map is sorted, so tiles come out by position and not by sector.
    std::map<GridPoint, Orientation> walls;
    for (const auto& sector : sectors)
        for (Orientation o = 0; o < Orientations::Inner; ++o) {
            const int32_t group = GetOrientationGroup(o);
            if (!(group == 1 ? sides : group == 2 ? convex : group == 3 && concave)) continue;
            for (const GridPosition& cell : sector->GetZone()->GetCellSet(o)) walls[cell.ToPoint()] = o;
        }
    const RectZone zone = ZoneOf(rectangles);
    // Mode 0 takes north and east faces, mode 1 south and west, mode 2 both. Where sectors meet
    // with an east face at x 4 and a west face at x 5, mode 0 gives one tile at x 4 and mode 2
    // gives both.
    auto sideOn = [sideMode](int32_t side) {
        const bool northOrEast = side == SideNorth || side == SideEast;
        return northOrEast ? sideMode == 0 || sideMode == 2 : sideMode == 1 || sideMode == 2;
    };
    auto facing = [inward](int32_t side) { return GetOppositeOriginSide(side, inward); };
    for (const auto& [cell, o] : walls) {
        if (!zone.ContainsRectangle(Rectangle(cell.x, cell.z, S(cell.x + 1), S(cell.z + 1)))) continue;
        const int32_t code = OrientationToOriginSide(o);
        const int32_t group = GetOrientationGroup(o);
        if (group == 1) {
            // The face counts only when the cell across it is also an edge cell. An edge with
            // nothing collected behind it is no wall between sectors and gets no tile.
            if (sides && sideOn(code) && walls.count(Plus(cell, SideStep(code))))
                AddCellTile(cell, facing(code), cells, legos.side);
            continue;
        }
        Orientation northOrSouth, westOrEast;
        GetCornerSides(o, northOrSouth, westOrEast);
        const int32_t c1 = OrientationToOriginSide(northOrSouth), c2 = OrientationToOriginSide(westOrEast);
        if (group == 3) {
            // Concave corners are taken without looking at neighbours, but both of their sides
            // must be allowed. With mode 0 that leaves only the north-east one.
            if (concave && sideOn(c1) && sideOn(c2)) AddCellTile(cell, facing(code), cells, legos.concave);
            continue;
        }
        // A convex corner becomes a corner tile only with a neighbour across both sides. With one
        // neighbour, or one allowed side, it becomes a straight tile for that side, so the wall
        // runs on to its end. A north-west corner in mode 0 can give only a north tile.
        const bool a = walls.count(Plus(cell, SideStep(c1))) != 0, b = walls.count(Plus(cell, SideStep(c2))) != 0;
        if (a && b && convex && sideOn(c1) && sideOn(c2))
            AddCellTile(cell, facing(code), cells, legos.convex);
        else if (a && sides && sideOn(c1))
            AddCellTile(cell, facing(c1), cells, legos.side);
        else if (b && sides && sideOn(c2))
            AddCellTile(cell, facing(c2), cells, legos.side);
    }
}

// ---- free placement

void Task::AddFreePlacementTile(const Job::Rectangles& zone, int32_t where) {
    // Candidates are the walls between sectors and the zone's own border. Both generators append
    // to m_tiles, which is then swapped out, so the method ends with one chosen tile or none.
    CellMap walls, borders;
    AddPartitionWallTiles(zone, 0, false, true, true, true, walls, {NoLego, NoLego, NoLego});
    AddBorderTiles(zone, false, 0, true, true, true, borders);
    if (m_tiles.empty()) return;
    Tiles candidates;
    candidates.swap(m_tiles);
    const Job& job = GetJob();
    const int16_t top = job.GetFloor();
    BuildingConstruction::BuildingManager& manager = RuleContext::Building();
    auto removeWhere = [&candidates](auto drop) {
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(), [&](const auto& t) { return drop(*t); }),
                         candidates.end());
    };
    auto reservedOrByDoor = [&](const Tile& t) {
        return !manager.IsPlacementCellFree(top, t.GetOrigin()) || HasRegisteredWallBeside(top, t);
    };
    removeWhere(reservedOrByDoor);
    // Every kind but the window one needs a wall between sectors, which drops the outer border.
    // The window kind keeps those candidates and lets the window test decide.
    if (where != WhereFreeAtWindow) removeWhere([this](const Tile& t) { return !IsWallBetweenSectors(t); });
    for (const auto& sector : job.GetSectors()) removeWhere([&](const Tile& t) { return SectorHasItemAt(*sector, t); });
    // This return also protects the random choice below, where a count of zero would give clamp an
    // upper bound under its lower one.
    if (candidates.empty()) return;
    std::shared_ptr<Tile> chosen;
    switch (where) {
    case WhereFreeNearShaft: chosen = ChooseNearFixed(candidates, "shaft"); break;
    case WhereFreeNearChimney: chosen = ChooseNearFixed(candidates, "chimney"); break;
    case WhereFreeAtWindow:
        for (const auto& t : candidates)
            if (HasRegisteredWindow(top, *t, false)) {
                chosen = t;
                break;
            }
        break;
    case WhereFreeNearDoor: {
        std::list<GridPoint> doors;
        for (const auto& sector : job.GetSectors())
            for (const SectorOutline& run : sector->GetWallRuns()) run.CollectDoorCells(doors);
        // A job without doors gives an empty list, and ChooseNearest then returns the first
        // candidate, so a fitting is still placed.
        chosen = ChooseNearest(std::vector<GridPoint>(doors.begin(), doors.end()), candidates);
        break;
    }
    case WhereFreeSolitary: {
        const int32_t count = int32_t(candidates.size());
        // The clamp keeps the index valid whether or not RandomInt can return its upper bound:
        // with three candidates, a 3 becomes 2.
        chosen = candidates[size_t(std::clamp(Toolbox::RandomInt(0, count), 0, count - 1))];
        break;
    }
    case WhereFreeAtCorner: {
        RectZone corners = ZoneOf(zone);
        corners.ComputeOrientationCells(top);
        removeWhere(reservedOrByDoor);
        for (const auto& t : candidates) {
            const GridPosition cell(t->GetOrigin().x, top, t->GetOrigin().z);
            bool corner = false;
            // The four convex orientations must be consecutive for this loop. If no candidate
            // stands on a convex corner, nothing is chosen and no tile is made; there is no
            // fallback to another wall cell.
            for (Orientation o = Orientations::ConvexNorthWest; o <= Orientations::ConvexSouthEast; ++o)
                corner = corner || corners.GetCellSet(o).count(cell);
            if (corner) {
                chosen = t;
                break;
            }
        }
        break;
    }
    default: break;
    }
    if (chosen) m_tiles.push_back(chosen);
}

// Looks through each sector of the job's floor, not just the job's own. If nothing of that name
// exists, the first candidate is returned, not null.
std::shared_ptr<Tile> Task::ChooseNearFixed(const Tiles& candidates, const std::string& name) const {
    std::list<GridPoint> positions;
    if (const auto grid = RuleContext::Building().FindSectorGrid(GetJob().GetFloor()))
        for (int index = 0; index < grid->GetSectorCount(); ++index)
            if (const auto sector = grid->GetSectorByIndex(index)) sector->CollectFixedSectorPositions(name, positions);
    return ChooseNearest(std::vector<GridPoint>(positions.begin(), positions.end()), candidates);
}

std::shared_ptr<Tile> Task::ChooseNearest(const std::vector<GridPoint>& positions, const Tiles& candidates) {
    if (candidates.empty()) return nullptr;
    if (positions.empty()) return candidates.front();
    std::shared_ptr<Tile> nearest;
    int16_t best = 0;
    for (const auto& t : candidates) {
        const int16_t d = GetNearestDistance(t->GetOrigin(), positions);
        // The comparison is strict, so the earliest candidate wins a tie. The null test makes the
        // first candidate set the starting distance.
        if (!nearest || d < best) nearest = t, best = d;
    }
    return nearest;
}

// ---- scaffold stairs

void Task::AddScaffoldStairsTiles(const Job::Rectangles& zone, bool outside) {
    // From a corner, walk leads along the wall to the next corner, first is the offset of the
    // flight's starting cell, step leads from one flight cell to the next, and code is the side
    // its cells carry.
    struct Way {
        GridPoint walk, first, step;
        int32_t code;
    };
    // By corner code 4 to 7, the inside form then the outside one.
    static const Way ways[4][2] = {
        {{{-1, 0}, {-1, 1}, {-1, 0}, SideSouth}, {{0, 1}, {1, 0}, {0, 1}, SideEast}},
        {{{0, 1}, {1, 1}, {0, 1}, SideEast}, {{1, 0}, {0, -1}, {1, 0}, SideNorth}},
        {{{0, -1}, {-1, -1}, {0, -1}, SideWest}, {{-1, 0}, {0, 1}, {-1, 0}, SideSouth}},
        {{{1, 0}, {1, -1}, {1, 0}, SideNorth}, {{0, -1}, {-1, 0}, {0, -1}, SideWest}},
    };
    static const int32_t flight[5] = {174, 176, 177, 178, 179};
    const int16_t margin = outside ? 1 : 0;
    CellMap scratch;
    // Straight cells and corners are generated in separate passes, with m_tiles emptied between
    // them, so the walk can tell a wall cell from the corner that ends it.
    AddBorderTiles(zone, false, margin, true, false, false, scratch);
    std::set<GridPoint> sideCells;
    for (const auto& t : m_tiles) sideCells.insert(t->GetOrigin());
    m_tiles.clear();
    AddBorderTiles(zone, false, margin, false, true, false, scratch);
    Tiles corners;
    corners.swap(m_tiles);
    std::set<GridPoint> cornerCells;
    for (const auto& t : corners) cornerCells.insert(t->GetOrigin());
    for (const auto& corner : corners) {
        const int32_t code = corner->GetId();
        // The table is indexed from SideNorthEast, so any other code must be turned away before
        // the lookup.
        if (code < SideNorthEast || code > SideSouthWest) continue;
        const Way& way = ways[code - SideNorthEast][outside ? 1 : 0];
        GridPoint probe = Plus(corner->GetOrigin(), way.walk);
        int count = 0;
        while (sideCells.count(probe)) ++count, probe = Plus(probe, way.walk);
        // At least three straight cells are required, and the walk has to end on a convex corner.
        // A wall that is shorter, or that runs into a concave corner, gets no stairs. Each corner
        // that qualifies adds its own flight of five.
        if (count < 3 || !cornerCells.count(probe)) continue;
        const GridPoint f = Plus(corner->GetOrigin(), way.first);
        // The flight is listed from its far end. Outside a north-east corner at (9,0) with
        // straight cells at z 1 to 3 and a corner at z 4, the tiles run from (10,4), with the
        // first flight id, to (10,0), with the last.
        for (int k = 4; k >= 0; --k) {
            const GridPoint cell(S(f.x + k * way.step.x), S(f.z + k * way.step.z));
            m_tiles.push_back(OneCellTile(cell, way.code, flight[4 - k]));
        }
    }
}

// ---- orders

void Task::OrderTiles(const Job::Rectangles& zone1) {
    switch (m_definition->order) {
    case OrderReading:
        // A stable sort keeps tiles with equal origins in the order the generator gave them, so
        // the same input gives the same work order.
        std::stable_sort(m_tiles.begin(), m_tiles.end(), [](const auto& a, const auto& b) {
            return CompareCellsByZThenX(a->GetOrigin(), b->GetOrigin());
        });
        break;
    case OrderReadingChinese:
        std::stable_sort(m_tiles.begin(), m_tiles.end(), [](const auto& a, const auto& b) {
            return CompareCellsByXThenZ(a->GetOrigin(), b->GetOrigin());
        });
        break;
    case OrderWalls: OrderTilesAlongWalls(m_tiles); break;
    case OrderDiggingQuarters: OrderTilesByQuarters(m_tiles, zone1); break;
    // Any other order kind keeps the generator's order.
    default: break;
    }
}

// Each tile is followed by one that continues it when there is one, else by the nearest.
void Task::OrderTilesAlongWalls(Tiles& tiles) {
    auto distance = [](const Tile& a, const Tile& b) {
        return GridLength(b.GetOrigin().x - a.GetOrigin().x, b.GetOrigin().z - a.GetOrigin().z);
    };
    // The first tile stays where it is and each later place is filled once. The search costs
    // quadratic time in the number of tiles.
    for (size_t q = 0; q + 1 < tiles.size(); ++q) {
        const Tile& tile = *tiles[q];
        const size_t s = q + 1;
        if (TileFollows(tile, *tiles[s])) continue;
        for (size_t k = s + 1; k < tiles.size(); ++k) {
            // The first continuing tile found ends the search, even if an earlier swap had already
            // put a nearer one in place.
            if (TileFollows(tile, *tiles[k])) {
                std::swap(tiles[s], tiles[k]);
                break;
            }
            // Place s holds the nearest tile seen so far, and a tie changes nothing. For origins
            // (0,0), (5,0) and (2,0) with no continuation, distance 2 beats 5, so the last two
            // change places.
            if (distance(tile, *tiles[k]) < distance(tile, *tiles[s])) std::swap(tiles[s], tiles[k]);
        }
    }
}

} // namespace Build

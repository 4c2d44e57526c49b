/*
 * Keeps the walkable ground as a graph of box-shaped sectors joined by portals, edits that graph
 * and searches it for paths. Edits by world point are converted to grid space, then create, cut,
 * link or merge sectors; the area and block edits also renew the wall table of their level. The
 * passage test reads the sectors and those tables, while the path search walks from sector to
 * sector through the portals with nodes borrowed from a shared store. The sector list, the portal
 * list and the cell index must agree at all times, so sectors enter and leave through one pair of
 * methods, apart from loading and full deletion. Levels must exist, through a reset or a load,
 * before areas or blocks are edited.
 */
#include "PathFinding/PathFinder.h"
#include <algorithm>
#include <boost/format.hpp>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_set>
#include "PathFinding/DumpText.h"
#include "PathFinding/PathNodeStore.h"
#include "PathFinding/PathQueue.h"
#include "PathFinding/PortalSlope.h"
#include "PathFinding/PortalStair.h"
#include "PathFinding/PortalStandard.h"
#include "PathFinding/PortalStrap.h"
#include "PathFinding/Sector.h"
#include "PathFinding/UnknownPortal.h"
#include "PathFinding/VectorMath.h"
#include "Serializer.h"
#include "Tools/ExceptionLog.h"

namespace Tarnwick {
namespace PathFinding {

namespace {
Point Offset(const Point& p, float dx, float dy) { return Point(p.x + dx, p.y + dy, p.z); }

// The maxima are exclusive, so cell (3, 5, 0) gives x 3 to 4, y 5 to 6 and z 0 to 1.
GridBox CellBox(int x, int y, int z) {
    GridBox b;
    b.minX = int16_t(x);
    b.minY = int16_t(y);
    b.minZ = int16_t(z);
    b.maxX = int16_t(x + 1);
    b.maxY = int16_t(y + 1);
    b.maxZ = int16_t(z + 1);
    return b;
}

bool AllClosed(const SideFlags& flags) {
    return flags[SideMinusY] && flags[SidePlusX] && flags[SideMinusX] && flags[SidePlusY];
}
} // namespace

// ---- lifetime and set-up

PathFinder& PathFinder::GetInstance() {
    // Created on the first call and destroyed at program exit, where the destructor runs Clear.
    static std::unique_ptr<PathFinder> instance(new PathFinder());
    return *instance;
}

PathFinder::PathFinder()
    : m_searchCounter(0), m_segmentTest(VectorMath::SegmentsIntersect), m_defaultSegmentTest(true), m_editDepth(0),
      m_sectorIndexMap(nullptr), m_portalIndexMap(nullptr) {
    m_index.Reset(0);
}

PathFinder::~PathFinder() { Clear(); }

// An empty test brings the built-in one back. The flag is set first because the next line moves
// from the argument, after which its state can no longer be asked.
void PathFinder::SetSegmentTest(SegmentTest test) {
    m_defaultSegmentTest = !test;
    m_segmentTest = test ? std::move(test) : SegmentTest(VectorMath::SegmentsIntersect);
}

// The cell index is left alone and still holds the deleted sectors, so each caller resets it
// before the next look-up.
void PathFinder::DeleteGraph() {
    // Dynamic portals let go of every sector first, so none keeps a deleted one.
    for (Portal* portal : std::vector<Portal*>(m_dynamicPortals)) portal->OnSectorRemoved(nullptr);
    // The path finder owns every sector and every listed portal: both go at
    // once, without following links (which a damaged save may have broken).
    std::vector<Sector*> sectors;
    // The members are emptied before anything is deleted, so a look-up or an unregistering made
    // during the deletes finds empty lists instead of half-deleted ones.
    sectors.swap(m_sectors);
    for (Sector* sector : sectors) {
        sector->ForgetPortals();
        delete sector;
    }
    std::vector<Portal*> portals;
    portals.swap(m_portals);
    for (Portal* portal : portals) delete portal;
}

// Starts an empty graph with the given number of levels; a negative number counts as zero. The
// dynamic portals stay listed, without sectors, and are offered the new ones as CreateSector makes
// them.
void PathFinder::Reset(int levels) {
    levels = std::max(levels, 0);
    m_wallTables.resize(size_t(levels));
    m_staleLevels.assign(size_t(levels), false);
    DeleteGraph();
    m_index.Reset(levels);
    // The store's memory goes back to the system when no path holds a node.
    PathNodeStore::GetInstance().Trim();
}

void PathFinder::Clear() {
    // This has to come before the dynamic portals are forgotten, because it is what tells them to
    // let go of their sectors.
    DeleteGraph();
    m_dynamicPortals.clear();
    m_wallTables.clear();
    m_staleLevels.clear();
    m_pendingHeights.clear();
    // A BeginEdits without its EndEdits must not hold back the table rebuilds of the next graph.
    m_editDepth = 0;
    m_index.Reset(0);
    m_graphChanged.disconnect_all_slots();
}

// ---- conversions and look-ups

Point PathFinder::ToGrid(const Point& world) const {
    // Without a converter, world and grid coordinates are the same.
    if (!m_worldToGrid) return world;
    Point out;
    return m_worldToGrid(out, world);
}

Point PathFinder::ToWorld(const Point& grid) const {
    if (!m_gridToWorld) return grid;
    Point out;
    return m_gridToWorld(out, grid);
}

// The target needs room for count points. Each point is converted by value, so both pointers may
// name the same array.
void PathFinder::ConvertToGrid(const Point* world, Point* grid, int count) const {
    for (int i = 0; i < count; ++i) grid[i] = ToGrid(world[i]);
}

// The index answers when it is usable; otherwise the list is scanned and the earliest sector
// holding the cell wins. Null means that the cell is not walkable.
Sector* PathFinder::SectorAtCell(int x, int y, int z) const {
    if (m_index.IsUsable()) return m_index.Find(x, y, z);
    for (Sector* s : m_sectors)
        if (s->GetBox().HoldsCell(x, y, z)) return s;
    return nullptr;
}

Sector* PathFinder::SectorAt(const Point& grid) const {
    // Coordinates are truncated toward zero, so (3.7, 5.2, 0) falls in cell (3, 5, 0), and -0.5
    // falls in cell 0 as well.
    Cell c = CellOf(grid);
    return SectorAtCell(c.x, c.y, c.z);
}

// Scans the list because the index gives one sector for a cell, and that one could be the excluded
// sector.
Sector* PathFinder::SectorAtExcluding(const Point& grid, const Sector* excluded) const {
    Cell c = CellOf(grid);
    for (Sector* s : m_sectors)
        if (s != excluded && s->GetBox().HoldsCell(c)) return s;
    return nullptr;
}

bool PathFinder::HasSectorAt(const Point& world) const { return SectorAt(ToGrid(world)) != nullptr; }

// Tells which sides of the point's cell can be crossed out of its sector. A side inside the sector
// stays false, since just the sides on the sector's border are tested. Without a sector the result
// is false and the array is left as it was.
bool PathFinder::GetOpenSides(const Point& world, std::array<bool, 4>& open) const {
    Point g = ToGrid(world);
    Sector* s = SectorAt(g);
    if (!s) return false;
    open = {false, false, false, false};
    Cell c = CellOf(g);
    const GridBox& b = s->GetBox();
    if (c.y == b.minY) open[SideMinusY] = IsPassableGrid(g, Offset(g, 0, -1), 0);
    // The maximum is exclusive: in a sector with y 3 to 8 the last row of cells is 7, which is
    // maxY - 1.
    if (c.y == b.maxY - 1) open[SidePlusY] = IsPassableGrid(g, Offset(g, 0, 1), 0);
    if (c.x == b.minX) open[SideMinusX] = IsPassableGrid(g, Offset(g, -1, 0), 0);
    if (c.x == b.maxX - 1) open[SidePlusX] = IsPassableGrid(g, Offset(g, 1, 0), 0);
    return true;
}

int PathFinder::GetSectorIndex(const Sector* sector) const {
    // The map exists while a save is being written and replaces the linear search with a hash
    // look-up. A sector that is not listed throws either way.
    if (m_sectorIndexMap) {
        auto it = m_sectorIndexMap->find(sector);
        if (it != m_sectorIndexMap->end()) return it->second;
    } else {
        auto it = std::find(m_sectors.begin(), m_sectors.end(), sector);
        if (it != m_sectors.end()) return int(it - m_sectors.begin());
    }
    throw TARNWICK_ERROR(UnknownSector, "GetSectorIndex Failed");
}

// The index is the position in the sector list, so removing a sector shifts the indices of those
// after it.
Sector* PathFinder::GetSectorForIndex(int index) const {
    if (index < 0 || index >= GetSectorCount()) throw TARNWICK_ERROR(UnknownSector, "GetSectorForIndex Failed");
    return m_sectors[size_t(index)];
}

int PathFinder::GetPortalIndex(const Portal* portal) const {
    if (m_portalIndexMap) {
        auto it = m_portalIndexMap->find(portal);
        if (it != m_portalIndexMap->end()) return it->second;
    } else {
        auto it = std::find(m_portals.begin(), m_portals.end(), portal);
        if (it != m_portals.end()) return int(it - m_portals.begin());
    }
    throw TARNWICK_ERROR(UnknownPortal, "GetPortalIndex Failed");
}

Portal* PathFinder::GetPortalForIndex(int index) const {
    if (index < 0 || index >= int(m_portals.size())) throw TARNWICK_ERROR(UnknownPortal, "GetPortalForIndex Failed");
    return m_portals[size_t(index)];
}

const std::vector<WallSegment>& PathFinder::GetWallTable(int level) const {
    // Callers get a reference, so an unknown level needs an empty table that outlives the call.
    static const std::vector<WallSegment> none;
    return IsLevelValid(level) ? m_wallTables[size_t(level)].GetSegments() : none;
}

// ---- graph maintenance

Sector* PathFinder::CreateSector(const GridBox& box) {
    auto* sector = new Sector(box);
    m_sectors.push_back(sector);
    m_index.Insert(sector);
    for (Portal* portal : std::vector<Portal*>(m_dynamicPortals))
        if (portal->ConcernsSector(sector)) portal->OnSectorCreated(sector);
    return sector;
}

// Takes the sector out of the list and the index but does not delete it; the caller does that
// afterwards. The dynamic portals are told first, while the sector is still complete.
void PathFinder::RemoveSector(Sector* sector) {
    for (Portal* portal : std::vector<Portal*>(m_dynamicPortals)) portal->OnSectorRemoved(sector);
    auto it = std::find(m_sectors.begin(), m_sectors.end(), sector);
    if (it == m_sectors.end()) return;
    m_sectors.erase(it);
    m_index.Remove(sector);
}

// The position in this list is the portal's index in a save. Duplicates are not looked for.
void PathFinder::RegisterPortal(Portal* portal) { m_portals.push_back(portal); }

void PathFinder::UnregisterPortal(Portal* portal) {
    // Recent portals go first, so look from the end.
    auto it = std::find(m_portals.rbegin(), m_portals.rend(), portal);
    // The base of a reverse iterator points one past its element, so the step forward is needed:
    // with three portals and a match on the last, it.base() is the end and std::next(it).base() is
    // position 2. The portal is not deleted here.
    if (it != m_portals.rend()) m_portals.erase(std::next(it).base());
}

// Offers the portal the sectors that exist now, then lists it so that CreateSector offers it the
// later ones. It is not entered in m_portals, the list that DeleteGraph deletes and a save writes
// out.
void PathFinder::AddPathNode(Portal* portal) {
    for (Sector* sector : std::vector<Sector*>(m_sectors))
        if (portal->ConcernsSector(sector)) portal->OnSectorCreated(sector);
    m_dynamicPortals.push_back(portal);
}

void PathFinder::RemovePathNode(Portal* portal) {
    for (Sector* sector : std::vector<Sector*>(m_sectors)) {
        if (portal->ConcernsSector(sector)) portal->OnSectorRemoved(sector);
        // Catches links that the callback left behind, including those in sectors the portal no
        // longer says it is concerned with.
        if (sector->HasPortal(portal)) sector->RemovePortal(portal);
    }
    m_dynamicPortals.erase(std::remove(m_dynamicPortals.begin(), m_dynamicPortals.end(), portal),
                           m_dynamicPortals.end());
}

// ---- editing, world points

bool PathFinder::CheckLevel(int level, const char* operation) const {
    if (IsLevelValid(level)) return true;
    ExceptionLog::GetInstance().LogWarning(
        (boost::format("%s on level %d ignored: the path finder has %d levels") % operation % level % GetLevelCount())
            .str(),
        __FILE__, TARNWICK_STAMP, __LINE__);
    return false;
}

// The two points are opposite corners in any order, and the level is that of the first. Corners in
// cells (2, 3) and (6, 8) make a sector of the cells x 2 to 5 and y 3 to 7. No portals to
// neighbouring sectors are made here.
void PathFinder::AddWalkableArea(const Point& a, const Point& b) {
    Cell ca = CellOf(ToGrid(a)), cb = CellOf(ToGrid(b));
    if (!CheckLevel(ca.z, "AddWalkableArea")) return;
    GridBox box(ca.x, ca.y, ca.z, cb.x, cb.y, ca.z);
    // Both corners were given the same level, which leaves the box without thickness until this
    // line makes it one level high.
    box.maxZ = int16_t(ca.z + 1);
    AddArea(box, ca.z);
    RebuildWallTable(ca.z);
}

// Makes the cell of the point walkable. A non-zero flag leaves that side closed, so no portal is
// opened across it.
void PathFinder::AddBlock(const Point& point, const SideFlags& flags) {
    Cell c = CellOf(ToGrid(point));
    if (!CheckLevel(c.z, "AddBlock")) return;
    AddBlockCell(c, flags);
    RebuildWallTable(c.z);
}

// Closes the flagged sides of the point's cell, and takes the cell out of the walkable ground when
// all four are flagged. Listeners are then told the world y of the point, not its grid level.
void PathFinder::RemoveBlock(const Point& point, const SideFlags& flags) {
    Cell c = CellOf(ToGrid(point));
    if (!CheckLevel(c.z, "RemoveBlock")) return;
    RemoveBlockCell(c, flags);
    RebuildWallTable(c.z);
    if (m_editDepth > 0) {
        // Inside an edit bracket each height is kept once, compared exactly, and sent out by the
        // outermost EndEdits.
        if (std::find(m_pendingHeights.begin(), m_pendingHeights.end(), point.y) == m_pendingHeights.end())
            m_pendingHeights.push_back(point.y);
        return;
    }
    m_graphChanged(point.y);
}

void PathFinder::SplitArea(const Point& a, const Point& b) { SplitBox(ToGrid(a), ToGrid(b)); }

void PathFinder::AddStairs(const std::vector<Point>& accessPoints, const std::vector<uint8_t>& accessFlags) {
    std::vector<Point> points(accessPoints.size());
    ConvertToGrid(accessPoints.data(), points.data(), int(points.size()));
    AddStairPortal(points, accessFlags);
}

// The first listed portal that holds both cells goes; without a match nothing happens.
void PathFinder::RemovePortal(const Point& a, const Point& b) {
    // The points are those the stairs were added with, so they are converted alike.
    Cell ca = CellOf(ToGrid(a)), cb = CellOf(ToGrid(b));
    for (Portal* portal : m_portals) {
        if (portal->ContainsCell(ca) && portal->ContainsCell(cb)) {
            portal->Detach(nullptr); // leaves the list and destroys itself
            // The loop has to end here, because detaching has changed the list it runs over.
            return;
        }
    }
}

// Brackets may nest. While one is open, wall tables are marked stale instead of rebuilt, and
// height signals are collected.
void PathFinder::BeginEdits() { ++m_editDepth; }

void PathFinder::EndEdits() {
    // With a depth of 2 the first call leaves 1 and returns, and the second reaches 0 and does the
    // work. A call without an open bracket is ignored.
    if (m_editDepth == 0 || --m_editDepth > 0) return;
    for (int level = 0; level < GetLevelCount(); ++level)
        if (m_staleLevels[size_t(level)]) RebuildWallTable(level);
    std::vector<float> heights;
    // The stale tables were rebuilt above, so listeners test passages against the new walls.
    // Swapping the list out lets a listener start edits of its own without disturbing the loop
    // below.
    heights.swap(m_pendingHeights);
    for (float height : heights) m_graphChanged(height);
}

// ---- editing, grid space

Sector* PathFinder::AddArea(const GridBox& box, int level) {
    GridBox b = box;
    b.minZ = int16_t(level);
    b.maxZ = int16_t(level + 1);
    return CreateSector(b);
}

// A cell that is already walkable stays as it is and its flags are ignored. A new one starts as a
// sector of a single cell, which LinkCell joins to its neighbours and may merge with them.
void PathFinder::AddBlockCell(const Cell& cell, const SideFlags& flags) {
    if (SectorAtCell(cell.x, cell.y, cell.z)) return;
    CreateSector(CellBox(cell.x, cell.y, cell.z));
    LinkCell(cell, flags);
}

// Works in a fixed order: cut the sector along the closed sides, link the pieces to each other,
// hand them the old sector's links, drop that sector, shut the portals that still cross a closed
// side, and finally open the sides that are not flagged.
void PathFinder::RemoveBlockCell(const Cell& cell, const SideFlags& flags) {
    Sector* s = SectorAtCell(cell.x, cell.y, cell.z);
    std::vector<Sector*> pieces;
    if (s && CutCell(cell, s, flags, pieces)) {
        LinkPieces(cell, flags, pieces);
        // The pieces take over from the old sector while it still exists; it can be removed and
        // deleted only afterwards.
        for (Sector* piece : pieces) piece->RelinkFrom(s, cell, flags);
        RemoveSector(s);
        delete s;
    }
    // A closed side of the cell that lies on its sector's border closes the
    // portals across it: walls along a border already cut, and portals that
    // the re-linking above carried over a closed side, give up the cell.
    if (Sector* holder = SectorAtCell(cell.x, cell.y, cell.z)) {
        // The portals are gathered first, each one once, because giving up a cell or detaching can
        // change the holder's own list. Stairs and the other kinds are left alone.
        std::vector<Portal*> portals;
        for (Portal* p : holder->GetPortals())
            if (p->GetKind() == Portal::Standard && std::find(portals.begin(), portals.end(), p) == portals.end())
                portals.push_back(p);
        for (Portal* p : portals)
            if (p->RemoveCell(cell, flags)) p->Detach(nullptr);
    }
    LinkCell(cell, flags);
    // Four closed sides have cut the cell down to a sector of its own, which is now removed so
    // that the cell is no longer walkable.
    if (AllClosed(flags)) {
        if (Sector* holder = SectorAtCell(cell.x, cell.y, cell.z)) {
            RemoveSector(holder);
            delete holder;
        }
    }
}

// Cuts the sector's box along each closed side of the cell, right across the box. For a box of x 0
// to 5 and y 0 to 5, cell (2, 2) and all four sides closed, the y cuts leave strips y 0 to 2 and y
// 3 to 5, and the x cuts split the row between them into x 0 to 2, x 2 to 3 and x 3 to 5: five
// pieces.
bool PathFinder::CutCell(const Cell& cell, Sector* sector, const SideFlags& flags, std::vector<Sector*>& pieces) {
    std::vector<GridBox> boxes{sector->GetBox()};
    static const Side order[SideCount] = {SideMinusY, SidePlusY, SidePlusX, SideMinusX};
    for (int side : order) {
        if (!flags[side]) continue;
        std::vector<GridBox> made;
        std::vector<GridBox> kept;
        for (GridBox b : boxes) {
            // A cut goes through the box that holds the cell; pieces split off by an earlier side
            // pass on unchanged.
            if (!b.HoldsCell(cell)) {
                kept.push_back(b);
                continue;
            }
            GridBox piece = b;
            switch (side) {
            case SideMinusY:
                piece.maxY = cell.y;
                b.minY = cell.y;
                break;
            case SidePlusY:
                piece.maxY = int16_t(cell.y + 1);
                b.minY = int16_t(cell.y + 1);
                break;
            case SidePlusX:
                piece.minX = int16_t(cell.x + 1);
                b.maxX = int16_t(cell.x + 1);
                break;
            default:
                piece.maxX = cell.x;
                b.minX = cell.x;
                break;
            }
            // A closed side on the edge of the box makes a piece without width, such as y 0 to 0
            // for a cell in row 0. It is dropped here.
            if (!piece.IsEmpty() && piece.minX < piece.maxX && piece.minY < piece.maxY) made.push_back(piece);
            if (!b.IsEmpty() && b.minX < b.maxX && b.minY < b.maxY) kept.push_back(b);
        }
        kept.insert(kept.end(), made.begin(), made.end());
        boxes.swap(kept);
    }
    // One box left means that the closed sides lie on the sector's own border: no sector is made,
    // and the caller deals with the portals alone.
    if (boxes.size() < 2) return false;
    // From here until the caller removes the old sector, the pieces and that sector cover the same
    // cells.
    for (const GridBox& b : boxes) pieces.push_back(CreateSector(b));
    return true;
}

// Each pair of pieces that shares a border first gets a portal along the whole of it, from which
// the closed sides of the cell are then taken away.
void PathFinder::LinkPieces(const Cell& cell, const SideFlags& flags, const std::vector<Sector*>& pieces) {
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            GridBox border;
            if (!SharedBorder(pieces[i], pieces[j], border)) continue;
            auto* portal = new PortalStandard(pieces[i], pieces[j], border);
            // Registered before the test below, because Detach takes the portal out of the list as
            // it destroys it; the other order would list a destroyed portal.
            RegisterPortal(portal);
            if (portal->RemoveCell(cell, flags)) portal->Detach(nullptr);
        }
}

// The border is a box without width across the line: x 0 to 3 beside x 3 to 5, both with y 2 to 5,
// give x 3 to 3 and y 2 to 5. The level is taken from the first sector.
bool PathFinder::SharedBorder(const Sector* sa, const Sector* sb, GridBox& border) {
    const GridBox& a = sa->GetBox();
    const GridBox& b = sb->GetBox();
    border = GridBox();
    border.minZ = a.minZ;
    border.maxZ = a.maxZ;
    if (a.maxX == b.minX || a.minX == b.maxX) {
        border.minX = border.maxX = a.maxX == b.minX ? a.maxX : a.minX;
        border.minY = std::max(a.minY, b.minY);
        border.maxY = std::min(a.maxY, b.maxY);
        // Boxes that only meet at a corner, or not at all, share no border.
        return border.minY <= border.maxY;
    }
    if (a.maxY == b.minY || a.minY == b.maxY) {
        border.minY = border.maxY = a.maxY == b.minY ? a.maxY : a.minY;
        border.minX = std::max(a.minX, b.minX);
        border.maxX = std::min(a.maxX, b.maxX);
        return border.minX <= border.maxX;
    }
    return false;
}

// Opens each unflagged side that leads into a different sector. Merging comes last because it
// finds its candidates through the portals made here, and because it deletes sectors.
void PathFinder::LinkCell(const Cell& cell, const SideFlags& flags) {
    for (int i = 0; i < SideCount; ++i) {
        if (flags[i]) continue;
        Sector* a = SectorAtCell(cell.x, cell.y, cell.z);
        Sector* b = SectorAtCell(cell.x + DirectionX[i], cell.y + DirectionY[i], cell.z);
        if (a && b && a != b) ConnectAcross(cell, a, b);
    }
    MergeAround(cell, flags);
}

// A standing portal between the two takes the cell when it holds it or runs
// up to it; a cell elsewhere on their border (a door in a wall) opens a
// portal of its own.
void PathFinder::ConnectAcross(const Cell& cell, Sector* a, Sector* b) {
    for (Portal* p : std::vector<Portal*>(a->GetPortals())) {
        if (p->GetKind() != Portal::Standard || !p->Connects(b)) continue;
        auto* standard = static_cast<PortalStandard*>(p);
        // A copy, not a reference, since the comparison below has to see whether ExtendByCell
        // changed the area.
        const GridBox before = standard->GetArea();
        // Only the coordinate along the border is compared. A portal with y 2 to 4 holds a cell in
        // row 3 but not one in row 4, which it is then asked to take in. If its area stays the
        // same, the search goes on to the next portal.
        const bool holds = standard->RunsAlongY() ? before.minY <= cell.y && cell.y < before.maxY
                                                  : before.minX <= cell.x && cell.x < before.maxX;
        if (holds) return;
        standard->ExtendByCell(cell);
        const GridBox& after = standard->GetArea();
        if (after.minX != before.minX || after.maxX != before.maxX || after.minY != before.minY ||
            after.maxY != before.maxY)
            return;
    }
    AddCellPortal(cell, a, b);
}

// True when the boxes meet at a line of constant y. Their x ranges overlap when either end of a
// lies within b, or when b lies wholly inside a, which the first two tests would miss.
bool PathFinder::TouchAlongY(const Sector* sa, const Sector* sb) {
    const GridBox& a = sa->GetBox();
    const GridBox& b = sb->GetBox();
    bool overlap = (b.minX <= a.minX && a.minX <= b.maxX) || (b.minX <= a.maxX && a.maxX <= b.maxX) ||
                   (a.minX < b.minX && b.maxX < a.maxX);
    return overlap && (a.minY == b.maxY || a.maxY == b.minY);
}

// Makes a portal one cell wide on the line where the two sectors meet. With y 0 to 2 against y 2
// to 5 and cell (2, 2), the portal lies at y 2 and covers x 2 to 3.
void PathFinder::AddCellPortal(const Cell& cell, Sector* sa, Sector* sb) {
    const GridBox& a = sa->GetBox();
    const GridBox& b = sb->GetBox();
    GridBox area;
    area.minZ = cell.z;
    area.maxZ = int16_t(cell.z + 1);
    if (TouchAlongY(sa, sb)) {
        int16_t y = a.maxY == b.minY ? a.maxY : (a.minY == b.maxY ? a.minY : cell.y);
        area.minY = area.maxY = y;
        area.minX = cell.x;
        area.maxX = int16_t(cell.x + 1);
    } else {
        int16_t x = a.maxX == b.minX ? a.maxX : (a.minX == b.maxX ? a.minX : cell.x);
        area.minX = area.maxX = x;
        area.minY = cell.y;
        area.maxY = int16_t(cell.y + 1);
    }
    RegisterPortal(new PortalStandard(sa, sb, area));
}

// Repeats until a full round merges nothing; it ends because each merge deletes a sector. For an
// open side the cell's own sector is tried, for a closed one the sector beyond the wall, which the
// cut may have left in a shape that fits a neighbour.
void PathFinder::MergeAround(const Cell& cell, const SideFlags& flags) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (int i = 0; i < SideCount; ++i) {
            Sector* q = flags[i] ? SectorAtCell(cell.x + DirectionX[i], cell.y + DirectionY[i], cell.z)
                                 : SectorAtCell(cell.x, cell.y, cell.z);
            if (!q) continue;
            for (size_t k = 0; k < q->GetPortals().size();) {
                Portal* p = q->GetPortals()[k];
                // Sectors joined by stairs or another kind of portal are not candidates.
                Sector* other =
                    p->GetKind() == Portal::Standard ? static_cast<PortalStandard*>(p)->OtherSector(q) : nullptr;
                if (other && other != q && q->TryMerge(other)) {
                    // A successful TryMerge leaves the other sector redundant. The portal list of
                    // q may have changed as well, so the scan starts again from its first entry.
                    RemoveSector(other);
                    delete other;
                    merged = true;
                    k = 0;
                    continue;
                }
                ++k;
            }
        }
    }
}

// The portal spans the whole edge of the first sector, so that edge must not be longer than the
// second one's. SplitSector keeps to this: the neighbours it links come from one grid and have
// equal edges.
void PathFinder::LinkAdjacent(Sector* sa, Sector* sb) {
    const GridBox& a = sa->GetBox();
    const GridBox& b = sb->GetBox();
    GridBox border;
    border.minZ = a.minZ;
    border.maxZ = a.maxZ;
    if (a.maxY == b.minY || a.minY == b.maxY) {
        border.minY = border.maxY = a.maxY == b.minY ? a.maxY : a.minY;
        border.minX = a.minX;
        border.maxX = a.maxX;
    } else if (a.maxX == b.minX || a.minX == b.maxX) {
        border.minX = border.maxX = a.maxX == b.minX ? a.maxX : a.minX;
        border.minY = a.minY;
        border.maxY = a.maxY;
    } else {
        return;
    }
    RegisterPortal(new PortalStandard(sa, sb, border));
}

// Cuts the sector along the four lines of a box into up to nine pieces. Lines x 3 and 6, y 4 and
// 10 in a sector of 0 to 10 both ways give columns 0-3, 3-6 and 6-10 and rows 0-4 and 4-10; the
// third row has no height, so six pieces result.
void PathFinder::SplitSector(Sector* s, int x0, int x1, int y0, int y1, int level) {
    const GridBox& b = s->GetBox();
    // Clamping puts a line outside the sector onto its edge, where it makes a strip without width
    // instead of a piece beyond the sector.
    int xs[4] = {b.minX, std::clamp<int>(x0, b.minX, b.maxX), std::clamp<int>(x1, b.minX, b.maxX), b.maxX};
    int ys[4] = {b.minY, std::clamp<int>(y0, b.minY, b.maxY), std::clamp<int>(y1, b.minY, b.maxY), b.maxY};
    if (xs[2] < xs[1]) xs[2] = xs[1];
    if (ys[2] < ys[1]) ys[2] = ys[1];
    int present = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) present += (xs[i] < xs[i + 1] && ys[j] < ys[j + 1]);
    // Counted before anything is created. A box that covers the whole sector, or just touches it
    // from outside, yields one piece, and the sector stays as it is.
    if (present < 2) return; // nothing to split
    Sector* grid[3][3] = {};
    auto make = [&](int i, int j) {
        // A strip without width leaves its place in the grid null, and the linking below passes
        // over it.
        if (xs[i] < xs[i + 1] && ys[j] < ys[j + 1])
            grid[i][j] = CreateSector(GridBox(int16_t(xs[i]), int16_t(ys[j]), int16_t(level), int16_t(xs[i + 1]),
                                              int16_t(ys[j + 1]), int16_t(level + 1)));
    };
    // The middle box, the four sides, the four corners.
    static const int order[9][2] = {{1, 1}, {1, 0}, {0, 1}, {2, 1}, {1, 2}, {0, 0}, {2, 0}, {0, 2}, {2, 2}};
    std::vector<Sector*> made;
    for (const auto& o : order) {
        make(o[0], o[1]);
        if (grid[o[0]][o[1]]) made.push_back(grid[o[0]][o[1]]);
    }
    // Each corner with its two sides, then each side with the middle.
    static const int links[12][4] = {{0, 0, 1, 0}, {0, 0, 0, 1}, {2, 0, 1, 0}, {2, 0, 2, 1},
                                     {0, 2, 0, 1}, {0, 2, 1, 2}, {2, 2, 2, 1}, {2, 2, 1, 2},
                                     {1, 0, 1, 1}, {0, 1, 1, 1}, {2, 1, 1, 1}, {1, 2, 1, 1}};
    for (const auto& l : links)
        if (grid[l[0]][l[1]] && grid[l[2]][l[3]]) LinkAdjacent(grid[l[0]][l[1]], grid[l[2]][l[3]]);
    // The pieces take the portals over while the old sector still exists, so this must come before
    // its removal.
    s->TransferPortalsToPieces(made);
    RemoveSector(s);
    delete s;
}

// The higher coordinates are exclusive cut lines, and the level is that of the first point. If
// either corner lies outside all sectors, nothing is split.
void PathFinder::SplitBox(const Point& p, const Point& q) {
    Sector* a = SectorAt(p);
    Sector* b = SectorAt(q);
    int x0 = ToCellCoordinate(std::min(p.x, q.x)), x1 = ToCellCoordinate(std::max(p.x, q.x));
    int y0 = ToCellCoordinate(std::min(p.y, q.y)), y1 = ToCellCoordinate(std::max(p.y, q.y));
    int level = ToCellCoordinate(p.z);
    if (a && a == b) {
        SplitSector(a, x0, x1, y0, y1, level);
        return;
    }
    if (!a || !b) return;
    // Corners in two sectors: every sector the box overlaps or touches on this
    // level is cut once by its own part of the box; the pieces are not cut again.
    std::vector<Sector*> touched;
    for (Sector* s : m_sectors) {
        const GridBox& box = s->GetBox();
        // The comparisons let in sectors that merely touch the box; SplitSector leaves those
        // whole.
        if (box.minZ <= level && level < box.maxZ && box.minX <= x1 && x0 <= box.maxX && box.minY <= y1 &&
            y0 <= box.maxY)
            touched.push_back(s);
    }
    for (Sector* s : touched) SplitSector(s, x0, x1, y0, y1, level);
}

// The first point is the low access and the last the high one, by position and not by height.
// Those two must lie in sectors; the points between are not checked. Otherwise no portal is made,
// and the log gets a warning with a dump of all sectors.
void PathFinder::AddStairPortal(const std::vector<Point>& points, const std::vector<uint8_t>& flags) {
    if (points.empty()) return;
    const Point& first = points.front();
    const Point& last = points.back();
    Sector* low = SectorAt(first);
    Sector* high = SectorAt(last);
    if (low && high) {
        RegisterPortal(new PortalStair(low, high, points, flags));
        return;
    }
    // The coordinates keep their fractions.
    ExceptionLog& log = ExceptionLog::GetInstance();
    log.LogWarning((boost::format("Unable to put stairs Low_Access [%g,%g,%g] High_Access [%g,%g,%g]") % first.x %
                    first.y % first.z % last.x % last.y % last.z)
                       .str(),
                   __FILE__, TARNWICK_STAMP, __LINE__);
    DumpSectors(log);
}

void PathFinder::RebuildWallTable(int level) {
    if (!IsLevelValid(level)) return;
    // Inside an edit bracket the level is just marked, so many edits to one level cost a single
    // rebuild at the outermost EndEdits.
    if (m_editDepth > 0) {
        m_staleLevels[size_t(level)] = true;
        return;
    }
    m_staleLevels[size_t(level)] = false;
    std::vector<WallSegment> segments, edges;
    const std::vector<Sector*>* onLevel = m_index.SectorsOn(level);
    for (Sector* s : onLevel ? *onLevel : m_sectors) {
        // Needed because the fallback above runs over the sectors of all levels.
        if (s->GetBox().minZ != level) continue;
        edges.clear();
        s->CollectEdges(edges);
        segments.insert(segments.end(), edges.begin(), edges.end());
    }
    m_wallTables[size_t(level)].Assign(std::move(segments));
}

// One pass over the sectors fills the tables of all levels, where a rebuild level by level might
// scan the list each time. It does not wait for an open edit bracket, and a level without sectors
// gets an empty table.
void PathFinder::RebuildAllWallTables() {
    std::vector<std::vector<WallSegment>> tables(m_wallTables.size());
    std::vector<WallSegment> edges;
    for (Sector* s : m_sectors) {
        int level = s->GetBox().minZ;
        if (!IsLevelValid(level)) continue;
        edges.clear();
        s->CollectEdges(edges);
        tables[size_t(level)].insert(tables[size_t(level)].end(), edges.begin(), edges.end());
    }
    for (size_t level = 0; level < tables.size(); ++level) {
        m_wallTables[level].Assign(std::move(tables[level]));
        m_staleLevels[level] = false;
    }
}

// ---- passage test and search

bool PathFinder::SegmentMeetsWall(const WallSegment& line, int level) const {
    // An unknown level counts as walled, so nothing passes there.
    if (!IsLevelValid(level)) return true;
    // The built-in test is handed over as a plain function here, without going through the stored
    // test object.
    if (m_defaultSegmentTest) return m_wallTables[size_t(level)].Meets(line, VectorMath::SegmentsIntersect);
    return m_wallTables[size_t(level)].Meets(line, m_segmentTest);
}

bool PathFinder::IsPassable(const Point& a, const Point& b, float width) const {
    return IsPassableGrid(ToGrid(a), ToGrid(b), width);
}

// Tests the centre line and, for a width, both edges of the strip between the points. Identical
// points pass at once, even outside all sectors; otherwise both ends need a sector.
bool PathFinder::IsPassableGrid(const Point& a, const Point& b, float width) const {
    if (a.x == b.x && a.y == b.y && a.z == b.z) return true;
    if (!SectorAt(a) || !SectorAt(b)) return false;
    WallSegment lines[3];
    float dx = b.x - a.x, dy = b.y - a.y;
    float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.0f)) {
        // Same place on another level: a single point, and no direction to divide by.
        for (WallSegment& l : lines) l = {a.x, a.y, a.x, a.y};
    } else {
        // From (2, 2) to (6, 2) with width 1 the length is 4, ox is 0 and oy is -0.5, so the edges
        // run at y 1.5 and y 2.5 beside the centre line at y 2.
        float ox = dy / length * width * 0.5f, oy = -dx / length * width * 0.5f; // turned by -90 degrees
        lines[0] = {a.x + ox, a.y + oy, b.x + ox, b.y + oy};
        lines[1] = {a.x - ox, a.y - oy, b.x - ox, b.y - oy};
        lines[2] = {a.x, a.y, b.x, b.y};
    }
    int level = ToCellCoordinate(a.z);
    // Without a width the three lines are one: testing it once answers the same.
    int count = width == 0.0f ? 1 : 3;
    if (count == 1) lines[0] = lines[2];
    for (int i = 0; i < count; ++i) {
        const WallSegment& l = lines[i];
        // The ends are looked up on the level of the first point, also when the second lies on
        // another one.
        Sector* p = SectorAt(Point(l.x0, l.y0, a.z));
        Sector* q = SectorAt(Point(l.x1, l.y1, a.z));
        // An edge of the strip that starts or ends off the walkable ground blocks the passage,
        // even if the centre line is clear.
        if (!p || !q) return false;
        // A sector is a rectangle, so a line with both ends in the same one stays inside it and
        // needs no wall test.
        if (p != q && SegmentMeetsWall(l, level)) return false;
    }
    return true;
}

// Returns the nodes a search took to the store, except those in the kept path, which now belong to
// the caller. Without a kept path, all of them go back.
void PathFinder::ReleaseSearchNodes(const PathQueue& queue, const Path* kept) {
    PathNodeStore& store = PathNodeStore::GetInstance();
    if (!kept || kept->empty()) {
        store.Give(queue.GetTakenNodes());
        return;
    }
    std::unordered_set<const PathNode*> keep(kept->begin(), kept->end());
    std::vector<PathNode*> unused;
    unused.reserve(queue.GetTakenNodes().size());
    for (PathNode* node : queue.GetTakenNodes())
        if (!keep.count(node)) unused.push_back(node);
    store.Give(unused);
}

// Searches for the cheapest route by cost so far plus estimate (g + h) and appends it to the path;
// what the path held before stays in front. When no route exists it throws, and the path is
// unchanged.
void PathFinder::FindPath(const Point& from, const Point& to, Path& path, const PathSearchSettings& settings) {
    if (m_searchCounter == std::numeric_limits<int32_t>::max()) {
        // The numbers start again: no stale stamp may equal a later search's number.
        m_searchCounter = 0;
        for (Portal* p : m_portals) p->SetSearchStamp(0);
        for (Portal* p : m_dynamicPortals) p->SetSearchStamp(0);
    }
    // This number, stamped on a portal, marks it as expanded in this search, so no visited list
    // has to be cleared between searches.
    const int32_t search = ++m_searchCounter;
    Point f = ToGrid(from), t = ToGrid(to);
    Sector* a = SectorAt(f);
    Sector* b = SectorAt(t);
    if (!a || !b) throw TARNWICK_ERROR(PointNotReachable, "Unable to reach given point, no sector exists for it");

    PathNodeStore& store = PathNodeStore::GetInstance();
    Path route;
    // Inside one sector the way is a straight line, so the route is a single node at the
    // destination.
    if (a == b) {
        PathNode* node = store.Take();
        node->Init(PathNode::Plain, nullptr, t, t, settings, 1.0f);
        node->sector = b;
        route.push_back(node);
    } else {
        PathQueue queue(store);
        PathNode* best = nullptr;
        try {
            // Taken through the queue, so that ReleaseSearchNodes returns this node too if the
            // search fails.
            PathNode* start = queue.TakeNode();
            start->Init(PathNode::Plain, nullptr, t, f, settings, 1.0f);
            start->sector = a;
            queue.Push(start);
            while (!queue.IsEmpty()) {
                PathNode* n = queue.Pop();
                // Once the node at hand is dearer than the best arrival, the search ends: with an
                // arrival at 12, a popped 12.5 stops it.
                if (best && n->g + n->h > best->g + best->h) break;
                if (n->sector != b) {
                    Sector* s = n->sector;
                    if (!s) continue;
                    const std::vector<Portal*>& portals = s->GetPortals();
                    for (size_t i = 0; i < portals.size(); ++i) {
                        Portal* p = portals[i];
                        // A portal is expanded once per search, from the first node that reaches
                        // it.
                        if (p->GetSearchStamp() == search) continue;
                        p->SetSearchStamp(search);
                        p->Expand(queue, n, t, settings);
                    }
                } else if (!best || n->g + n->h < best->g + best->h) {
                    best = n;
                }
            }
            if (best) {
                // The parents lead from the arrival back to the start, so pushing to the front
                // puts the route in walking order.
                for (PathNode* n = best; n; n = n->parent) route.push_front(n);
                PathNode* last = queue.TakeNode();
                last->Init(PathNode::Plain, best, t, t, settings, 1.0f);
                route.push_back(last);
                // The start lies in a different sector from the best arrival, so that arrival and
                // the final node remain and front() below is valid.
                route.pop_front(); // the start node, at `from`
                // The start node goes back to the store: nothing may point at it.
                route.front()->parent = nullptr;
            }
        } catch (...) {
            ReleaseSearchNodes(queue, nullptr);
            throw;
        }
        // Runs before the failure is thrown: with no arrival the route is empty and all nodes go
        // back.
        ReleaseSearchNodes(queue, &route);
        if (!best) throw TARNWICK_ERROR(PointNotReachable, "Unable to reach given point, no path to destination");
    }
    if (m_gridToWorld)
        for (PathNode* node : route) node->position = ToWorld(node->position);
    // Splicing moves the list entries without copying. It comes last, so an earlier exception
    // leaves the caller's path untouched.
    path.splice(path.end(), route);
}

// Puts a temporary node at the starting point in front, so that the first node found can be
// smoothed away as well. Nodes already in the path lie between that node and the new ones and are
// smoothed along with them.
void PathFinder::FindSmoothPath(const Point& from, const Point& to, Path& path, const PathSearchSettings& settings) {
    FindPath(from, to, path, settings);
    PathNode* start = PathNodeStore::GetInstance().Take();
    // World coordinates are right here, because FindPath has converted its nodes back and
    // SmoothPath tests world points.
    start->Init(PathNode::Plain, nullptr, to, from, settings, 1.0f);
    path.push_front(start);
    SmoothPath(path, settings);
    // SmoothPath does not remove the first node, so the temporary one is still there to be taken
    // out.
    path.remove(start);
    PathNodeStore::GetInstance().Give(start);
}

// Drops a middle node when its two neighbours can reach each other directly. In A, B, C, D a clear
// way from A to C drops B, and A is then tried against D; if that way is blocked, the walk moves
// on to C. The first and last nodes stay.
void PathFinder::SmoothPath(Path& path, const PathSearchSettings& settings) {
    if (path.size() < 3) return;
    PathNodeStore& store = PathNodeStore::GetInstance();
    auto a = path.begin();
    while (true) {
        auto b = std::next(a);
        if (b == path.end()) break;
        auto c = std::next(b);
        if (c == path.end()) break;
        bool allowed = settings.smoothingFilter ? settings.smoothingFilter(*a, *b, *c) : true;
        // The passage test runs last, after the two conditions that are already known.
        if ((*b)->removable && allowed && IsPassable((*a)->position, (*c)->position, settings.width)) {
            PathNode* dropped = *b;
            // The parent link is moved before the dropped node returns to the store, where it may
            // be reused.
            if ((*c)->parent == dropped) (*c)->parent = *a;
            path.erase(b);
            store.Give(dropped);
        } else {
            // The middle node stays and becomes the starting point of the next test.
            a = b;
        }
    }
}

// ---- saving and loading

void PathFinder::Serialize(Serializer& serializer) {
    try {
        SerializeRecord(serializer);
    } catch (...) {
        // A failed read marks the serializer as well, before the exception goes on to the caller.
        if (serializer.IsReading()) serializer.SetFailed();
        throw;
    }
}

void PathFinder::SerializeRecord(Serializer& serializer) {
    serializer.Mark("PathFinder");
    // Dynamic portals leave the sectors before writing, since AddPathNode gives them no place in
    // m_portals and GetPortalIndex would throw for one. Before reading, they must let go of
    // sectors that are about to be deleted.
    for (Portal* portal : std::vector<Portal*>(m_dynamicPortals)) portal->OnSectorRemoved(nullptr);
    if (serializer.IsWriting()) {
        std::unordered_map<const Sector*, int> sectorIndices;
        std::unordered_map<const Portal*, int> portalIndices;
        for (size_t i = 0; i < m_sectors.size(); ++i) sectorIndices.emplace(m_sectors[i], int(i));
        for (size_t i = 0; i < m_portals.size(); ++i) portalIndices.emplace(m_portals[i], int(i));
        // The maps are locals. The guard below is declared after them and so destroyed before
        // them, which clears these pointers while the maps still exist.
        m_sectorIndexMap = &sectorIndices;
        m_portalIndexMap = &portalIndices;
        // However the writing ends, the maps go and the dynamic portals get their sectors back.
        struct Restore {
            PathFinder& finder;
            ~Restore() {
                finder.m_sectorIndexMap = nullptr;
                finder.m_portalIndexMap = nullptr;
                for (Portal* portal : std::vector<Portal*>(finder.m_dynamicPortals))
                    for (Sector* sector : std::vector<Sector*>(finder.m_sectors))
                        if (portal->ConcernsSector(sector)) portal->OnSectorCreated(sector);
            }
        } restore{*this};
        {
            serializer.Mark("FactoriedCollection");
            uint32_t count = uint32_t(m_sectors.size());
            serializer.ReadWrite32(count);
            for (Sector* s : m_sectors) s->Serialize(serializer);
            serializer.Mark("EndFactoriedCollection");
            serializer.Mark("FactoriedCollection");
            count = uint32_t(m_portals.size());
            serializer.ReadWrite32(count);
            for (Portal* p : m_portals) {
                // The kind goes ahead of the portal's own data, because ReadGraph has to choose
                // the class before it can read the rest. Any change of order here must be matched
                // there.
                int32_t kind = p->GetKind();
                serializer.ReadWrite32(kind);
                p->Serialize(serializer);
            }
            serializer.Mark("EndFactoriedCollection");
        }
        m_searchCounter = 0;
        return;
    }
    try {
        ReadGraph(serializer);
    } catch (...) {
        // Nothing half-read stays: the graph is left empty.
        DeleteGraph();
        m_index.Reset(GetLevelCount());
        throw;
    }
}

// Replaces the graph with the saved one. Sectors arrive with the indices of their portals, which
// can be turned into links only when both lists are complete.
void PathFinder::ReadGraph(Serializer& serializer) {
    // A save needs the tables of every level of the game.
    if (GetLevelCount() < GameLevelCount) {
        m_wallTables.resize(GameLevelCount);
        m_staleLevels.resize(GameLevelCount, false);
    }
    DeleteGraph();
    m_index.Reset(GetLevelCount());
    // The smallest blocks: a sector is 16 bytes, a portal's kind 4 (and a strap no more).
    serializer.Mark("FactoriedCollection");
    uint32_t count = 0;
    serializer.ReadWrite32(count);
    // The count is checked before the reserve, so a damaged number cannot ask for a huge block of
    // memory.
    serializer.RequireCount(count, 16, "path sectors");
    m_sectors.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        // Listed before it is read, so if reading throws, the clean-up in SerializeRecord finds
        // and deletes it.
        m_sectors.push_back(new Sector());
        m_sectors.back()->Serialize(serializer);
    }
    serializer.Mark("EndFactoriedCollection");
    serializer.Mark("FactoriedCollection");
    serializer.ReadWrite32(count);
    serializer.RequireCount(count, 4, "path portals");
    m_portals.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        int32_t kind = 0;
        serializer.ReadWrite32(kind);
        Portal* portal = nullptr;
        switch (kind) {
        case Portal::Standard: portal = new PortalStandard(); break;
        case Portal::Stair: portal = new PortalStair(); break;
        case Portal::Slope: portal = new PortalSlope(); break;
        case Portal::Strap: portal = new PortalStrap(); break;
        default:
            throw Stream::FileError("Damaged save " + serializer.GetFileName() + ": path portal of kind " +
                                    std::to_string(kind));
        }
        m_portals.push_back(portal);
        portal->Serialize(serializer);
    }
    serializer.Mark("EndFactoriedCollection");
    // The first pass proves that the indices are in range, which the resolving on the next line
    // relies on; the second checks the links that come out of it.
    CheckLoadedGraph(serializer);
    for (Sector* s : m_sectors) s->ResolvePortalIndices();
    CheckLoadedGraph(serializer);
    // The loaded graph does not know the earlier dynamic portals; their owners have to add them
    // again with AddPathNode.
    m_dynamicPortals.clear();
    // The loaded sectors did not pass through CreateSector, so the index and the wall tables are
    // built here in one go.
    m_index.Rebuild(m_sectors);
    RebuildAllWallTables();
    m_searchCounter = 0;
}

// A damaged save must not leave a graph that points at nothing: before the
// sectors' lists are resolved the indices are checked, afterwards the links.
void PathFinder::CheckLoadedGraph(Serializer& serializer) {
    auto damaged = [&](const std::string& what) {
        throw Stream::FileError("Damaged save " + serializer.GetFileName() + ": " + what);
    };
    bool resolved = true;
    for (Sector* s : m_sectors) {
        const GridBox& b = s->GetBox();
        // The path finder makes sectors one level thick.
        if (b.minZ < 0 || b.minZ >= GetLevelCount() || b.maxZ != b.minZ + 1 || b.maxX < b.minX || b.maxY < b.minY)
            damaged("path sector " + DumpText::Rectangle(b));
        for (int32_t index : s->GetPendingPortalIndices()) {
            resolved = false;
            // With 5 portals the valid indices are 0 to 4, so -1 and 5 are both rejected.
            if (index < 0 || index >= int(m_portals.size()))
                damaged("path sector lists portal " + std::to_string(index) + " of " +
                        std::to_string(m_portals.size()));
        }
    }
    if (!resolved) return;
    for (Portal* p : m_portals) {
        // The cast relies on each portal kind that ReadGraph creates being a PortalPair.
        auto* pair = static_cast<PortalPair*>(p);
        // A missing sector on one side is accepted, but one that is present has to list the portal
        // in return.
        for (Sector* s : {pair->GetSectorA(), pair->GetSectorB()})
            if (s && !s->HasPortal(p)) damaged("path portal " + std::to_string(GetPortalIndex(p)) + " unlisted");
    }
    // The reverse check: a portal in a sector's list must connect that sector, so in the end the
    // links hold in both directions.
    for (Sector* s : m_sectors)
        for (Portal* p : s->GetPortals())
            if (!p->Connects(s)) damaged("path sector " + DumpText::Rectangle(s->GetBox()) + " lists a foreign portal");
}

// The address in each heading lets other lines of the log refer to the sector. If the log is not
// open for writing, DumpText drops the heading.
void PathFinder::DumpSectors(Stream& log) const {
    for (Sector* s : m_sectors) {
        DumpText::Write(log, "[" + DumpText::Address(s) + "] Sector");
        s->Dump(log);
    }
}

} // namespace PathFinding
} // namespace Tarnwick

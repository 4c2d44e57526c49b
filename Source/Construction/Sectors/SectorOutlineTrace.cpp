// The walls of a sector's outline: the openings each outline needs, the
// door placed on one of its edges, and the pieces laid along every edge and
// at every turn, into a cell map, onto the blueprint layer and into the
// building manager's cell registry.
#include <cmath>
#include <list>
#include <memory>
#include "Construction/Architect.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/RegistryRow.h"
#include "Construction/Geometry/CellWalls.h"
#include "Construction/Geometry/OpeningRequirements.h"
#include "Construction/Geometry/OutlineEdge.h"
#include "Construction/Geometry/SectorOutline.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Scene/RoomLayer.h"
#include "Construction/Sectors/DecorableWindow.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/Sector.h"
#include "Construction/Sectors/SectorConnexion.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Construction/Sectors/SectorPieceTypes.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Tools/Error.h"

namespace Build {

namespace {

// The outline belongs to the sector on its inside, which takes the windows cut in it.
Sector* OwnerOf(const ISector* inside) { return const_cast<Sector*>(dynamic_cast<const Sector*>(inside)); }

const Sector* SectorOf(const ISector* sector) { return dynamic_cast<const Sector*>(sector); }

// May be null, which both size functions below test for.
Architect* TheArchitect() { return BuildingConstruction::BuildingManager::GetInstance().GetArchitect(); }

// The architect's sizes come from its key factors; without the architect, or
// a key factor it lacks, a door takes the two cells a door spans at least
// and outer walls get no windows.
int32_t DoorSize(const std::string& typeName) {
    Architect* architect = TheArchitect();
    try {
        if (architect) return architect->GetDoorSize(typeName);
    } catch (const Tarnwick::Error&) {}
    return 2;
}

int16_t WindowSize(int16_t floor) {
    Architect* architect = TheArchitect();
    try {
        if (architect) return architect->GetWindowSize(floor);
    } catch (const Tarnwick::Error&) {}
    // A size of 0 makes ComputeOpeningRequirements leave windowsAllowed off.
    return 0;
}

// The registry's kind of a piece.
int32_t RegistryKind(int32_t piece) {
    using Row = BuildingConstruction::RegistryRow;
    // Pieces other than the six of doors and windows count as plain wall.
    switch (piece) {
    case CellWalls::DoorStart: return Row::DoorStart;
    case CellWalls::DoorMiddle: return Row::DoorMiddle;
    case CellWalls::DoorEnd: return Row::DoorEnd;
    case CellWalls::WindowStart: return Row::WindowStart;
    case CellWalls::WindowMiddle: return Row::WindowMiddle;
    case CellWalls::WindowEnd: return Row::WindowEnd;
    default: return Row::Wall;
    }
}

// A segment from its lower to its higher end.
Rectangle Ordered(const Rectangle& s) {
    // Edges going west or north have their higher end first, while door positions and covered
    // ranges count from the lower end.
    return Rectangle(std::min(s.x0, s.x1), std::min(s.z0, s.z1), std::max(s.x0, s.x1), std::max(s.z0, s.z1));
}

// Edges run along one axis, so this is the plain difference: (5,3)-(12,3) gives 7.
int16_t SegmentLength(const Rectangle& s) {
    const int32_t dx = s.x1 - s.x0, dz = s.z1 - s.z0;
    return int16_t(std::sqrt(double(dx * dx + dz * dz)));
}

// Everything one direction of travel decides: where the walk vertices run,
// which cells lie on either side of the line and how the pieces face.
struct Walk {
    // True when the line runs along x, so that walk vertices are x values and the line is a z
    // value.
    bool horizontal;
    // The bounds of the edge along its axis, lower one first whichever way the edge travels.
    int16_t line, lo, hi;
    // The loop runs over vertices from first to last. Adding cellOffset to a vertex gives the
    // index of the cell beside it.
    int first, last, cellOffset;
    Orientation inner, outer;
    LegoDirection facing;

    GridPoint Vertex(int v) const { return horizontal ? GridPoint(int16_t(v), line) : GridPoint(line, int16_t(v)); }
    // The cells on the right (the sector's) and on the left of cell index k.
    GridPoint Right(int k) const { return Cell(k, inner); }
    GridPoint Left(int k) const { return Cell(k, outer); }

private:
    GridPoint Cell(int k, Orientation side) const {
        // The side is that of the cell, not of the line. North gives the cell at z = line, because
        // its north side touches the line, and South gives the cell at line - 1.
        switch (side) {
        case Orientations::North: return GridPoint(int16_t(k), line);
        case Orientations::South: return GridPoint(int16_t(k), int16_t(line - 1));
        case Orientations::East: return GridPoint(int16_t(line - 1), int16_t(k));
        default: return GridPoint(line, int16_t(k));
        }
    }
};

// Every direction is walked from low to high, with the sector on the right hand of travel. The
// edge from (8,5) to (3,5) has direction 1: the vertices 4 to 8 with offset -1 give the cells 3 to
// 7, and the sector's cells are those at z = 4.
Walk WalkOf(const OutlineEdge& e, int direction) {
    using namespace Orientations;
    switch (direction) {
    case 0: return {true, e.z0, e.x0, e.x1, e.x0, e.x1 - 1, 0, North, South, LegoDirections::North};
    case 1: return {true, e.z0, e.x1, e.x0, e.x1 + 1, e.x0, -1, South, North, LegoDirections::South};
    case 2: return {false, e.x0, e.z0, e.z1, e.z0, e.z1 - 1, 0, East, West, LegoDirections::East};
    default: return {false, e.x0, e.z1, e.z0, e.z1 + 1, e.z0, -1, West, East, LegoDirections::West};
    }
}

// Lays the edge's pieces along one walk.
void TraceEdge(OutlineEdge& edge, int direction, const OpeningRequirements& requirements, bool record,
               CellWallsMap& map, bool lego, bool registry) {
    // Walks the edge cell by cell and lays a door, a window or a wall. The door is tested first,
    // so it takes precedence where a window could also start.
    const Walk walk = WalkOf(edge, direction);
    const Sector* owner = SectorOf(edge.inside);
    const SectorPieceTypes pieces(owner ? owner->GetSectorType() : nullptr);
    BuildingConstruction::BuildingManager* manager =
        registry ? &BuildingConstruction::BuildingManager::GetInstance() : nullptr;

    // Sends one piece to whichever targets are asked for. The map and the blueprint get it on the
    // sector's cell alone, while the registry gets it for the cells on both sides of the line,
    // each with the side that faces the wall.
    auto lay = [&](int v, int32_t piece) {
        const int k = v + walk.cellOffset;
        const GridPoint right = walk.Right(k), left = walk.Left(k);
        if (record) map[right].SetSide(walk.inner, piece);
        if (lego)
            if (ILego* cell = edge.GetRightHandLego(walk.Vertex(v)))
                cell->SetComponent(pieces.tag, pieces.ForPiece(piece), walk.facing);
        if (manager) {
            manager->RegisterObject(RegistryKind(piece), right, walk.inner);
            manager->RegisterObject(RegistryKind(piece), left, walk.outer);
        }
    };
    // An opening of n cells from v on, as far as the edge reaches.
    auto open = [&](int& v, int32_t start, int32_t middle, int32_t end, int length) {
        // The vertex is taken by reference and ends on the last piece laid, so the outer loop goes
        // on behind the opening. A length of 4 lays start, middle, middle, end; a length of 2 has
        // no middle. Where the edge ends early the opening is cut short.
        lay(v, start);
        for (int laid = 0; laid < length - 2 && v < walk.last; ++laid) lay(++v, middle);
        if (v < walk.last) lay(++v, end);
    };

    // One cell of wall is kept before the door unless the margin is waived: the position 3 starts
    // the door on cell 4, or on cell 3 without margin. It is compared with the cell index, as the
    // position counts from the lower end.
    const int doorStart = edge.doorPosition + (requirements.noMargin ? 0 : 1);
    for (int v = walk.first; v <= walk.last; ++v) {
        const int k = v + walk.cellOffset;
        if (edge.doorFlag && k == doorStart) {
            // Stores the walk vertex, which on edges going west or north is one higher than the
            // cell index.
            edge.doorCell = walk.Vertex(v);
            open(v, CellWalls::DoorStart, CellWalls::DoorMiddle, CellWalls::DoorEnd, requirements.doorSize);
            continue;
        }
        const bool free = walk.horizontal ? edge.IsFreeOfOpeningsX(int16_t(v)) : edge.IsFreeOfOpeningsZ(int16_t(v));
        // A window leaves wall at both ends: it may not start on the first cell, and at least one
        // cell must remain behind it. With bounds 3 and 8 and size 2 it covers cells 4 and 5. Cell
        // 6 cannot start another, since 2 is not less than 8 - 6.
        if (requirements.windowsAllowed && free && k != walk.lo && requirements.windowSize < walk.hi - k) {
            // The window objects are made in the registry pass alone. A trace for the map or the
            // blueprint lays the same pieces without adding windows to the sector.
            if (requirements.createWindows && registry)
                if (Sector* sector = OwnerOf(edge.inside))
                    sector->AddWindowIfClear(
                        std::make_unique<DecorableWindow>(*sector, walk.Left(k), requirements.windowSize, walk.inner));
            open(v, CellWalls::WindowStart, CellWalls::WindowMiddle, CellWalls::WindowEnd, requirements.windowSize);
            continue;
        }
        lay(v, CellWalls::Wall);
    }
}

} // namespace

// ---- edges

void OutlineEdge::TraceEast(const OpeningRequirements& r, bool record, CellWallsMap& map, bool lego, bool registry) {
    // The direction numbers are shared with WalkOf and GetCornerTransition: 0 goes to higher x, 1
    // to lower x, 2 to higher z and 3 to lower z.
    TraceEdge(*this, 0, r, record, map, lego, registry);
}

void OutlineEdge::TraceWest(const OpeningRequirements& r, bool record, CellWallsMap& map, bool lego, bool registry) {
    TraceEdge(*this, 1, r, record, map, lego, registry);
}

void OutlineEdge::TraceSouth(const OpeningRequirements& r, bool record, CellWallsMap& map, bool lego, bool registry) {
    TraceEdge(*this, 2, r, record, map, lego, registry);
}

void OutlineEdge::TraceNorth(const OpeningRequirements& r, bool record, CellWallsMap& map, bool lego, bool registry) {
    TraceEdge(*this, 3, r, record, map, lego, registry);
}

ILego* OutlineEdge::GetRightHandLego(const GridPoint& vertex) const {
    const Sector* owner = SectorOf(inside);
    ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes();
    if (!owner || !legos) return nullptr;
    // A walk on an edge of no length is enough, because the cell beside a vertex depends just on
    // the line and the direction. For the vertex (8,5) of an edge going west the cell is (7,4).
    const Walk walk = WalkOf(OutlineEdge(vertex.x, vertex.z, vertex.x, vertex.z), GetDirection());
    const int v = walk.horizontal ? vertex.x : vertex.z;
    const GridPoint cell = walk.Right(v + walk.cellOffset);
    return &legos->GetPartitionNode(GridPosition(cell.x, owner->GetFloor(), cell.z), RoomLayer::Blueprint);
}

// ---- the outline

bool GetCornerTransition(int from, int to, LegoDirection& direction, GridPoint& offset) {
    // One way of turning from one direction into the next. The offset leads from the vertex to the
    // cell that takes the corner piece, which lies on the sector's side.
    struct Turn {
        int from, to;
        bool convex;
        LegoDirection direction;
        int16_t dx, dz;
    };
    // Going east and then south at (8,5) is convex and gives the cell (7,5), which has walls on
    // two sides. East and then north is concave and gives (8,5), which touches the outline just at
    // the vertex.
    static const Turn turns[] = {
        {0, 2, true, LegoDirections::NorthEast, -1, 0},   {0, 3, false, LegoDirections::NorthWest, 0, 0},
        {1, 2, false, LegoDirections::SouthEast, -1, -1}, {1, 3, true, LegoDirections::SouthWest, 0, -1},
        {2, 0, false, LegoDirections::NorthEast, -1, 0},  {2, 1, true, LegoDirections::SouthEast, -1, -1},
        {3, 0, true, LegoDirections::NorthWest, 0, 0},    {3, 1, false, LegoDirections::SouthWest, 0, -1},
    };
    for (const Turn& t : turns)
        if (t.from == from && t.to == to) {
            direction = t.direction;
            offset = GridPoint(t.dx, t.dz);
            return t.convex;
        }
    // No turn: the same direction, the opposite one, or none.
    direction = LegoDirections::Unspecified;
    offset = GridPoint();
    return false;
}

// With a sector on the other side, the connexions between the two types decide. With none, the
// outline is an outer wall, which gets no door and may get windows.
OpeningRequirements SectorOutline::ComputeOpeningRequirements() const {
    OpeningRequirements r;
    const Sector* inside = SectorOf(m_inside);
    const ISectorInfo* type = inside ? inside->GetSectorType() : nullptr;
    const Project* project = ProjectManager::GetInstance().GetCurrentProject();
    if (!type || !project) return r;
    if (const Sector* outside = SectorOf(m_outside)) {
        if (!outside->GetSectorType()) return r;
        std::list<const SectorConnexion*> connexions;
        project->GetConnexionsBetween(*type, *outside->GetSectorType(), connexions);
        // Sizes are overwritten as the list goes on, so the last connexion of a kind decides. Once
        // noMargin is set it stays.
        for (const SectorConnexion* c : connexions) {
            if (c->GetType() == ConnexionTypes::Door) {
                r.doorNeeded = true;
                int32_t size = c->GetSize();
                // A connexion size of 0 means that none was given, so the door takes the size for
                // sector A's type.
                if (size == 0) size = DoorSize(c->GetSectorA().GetName());
                r.doorSize = uint16_t(size);
                const bool fixed = c->GetSectorA().GetDefinition().IsFixedSize() ||
                                   (c->GetSectorB() && c->GetSectorB()->GetDefinition().IsFixedSize());
                if (fixed) r.noMargin = true;
            } else {
                r.windowsAllowed = true;
                r.windowSize = uint16_t(c->GetSize() ? c->GetSize() : Architect::DefaultWindowSize);
            }
        }
        return r;
    }
    // Outer walls below the ground floor get no windows.
    if (inside->GetFloor() < ISiteScene::Get().GetGroundFloor()) return r;
    const SectorDefinition& definition = type->GetDefinition();
    if (!definition.isBalcony && definition.inside) {
        r.windowSize = uint16_t(WindowSize(inside->GetFloor()));
        r.windowsAllowed = r.windowSize != 0;
        // Set for outer walls alone. Windows between two sectors are laid as pieces without a
        // window object.
        r.createWindows = true;
    }
    return r;
}

void SectorOutline::PlaceDoor(const OpeningRequirements& r) {
    // An earlier trace may have left its flag, and at most one edge may carry the door.
    for (OutlineEdge& edge : m_edges) edge.doorFlag = false;
    if (!r.doorNeeded) return;
    const Sector* inside = SectorOf(m_inside);
    const Sector* outside = SectorOf(m_outside);
    OutlineEdge* best = nullptr;
    int16_t bestLength = 0, bestKey = 0, position = 0;
    // A segment must be longer than this. A door of 2 needs 4 cells with margins, one of wall at
    // either end, and 2 cells without.
    const int needed = r.noMargin ? r.doorSize - 1 : r.doorSize + 1;
    for (OutlineEdge& edge : m_edges) {
        std::list<Rectangle> segments{Rectangle(edge.x0, edge.z0, edge.x1, edge.z1)};
        if (inside) inside->ClipByOpenings(segments);
        if (outside) outside->ClipByOpenings(segments);
        // Ranks edges of equal segment length by z first and then by x. The edge (3,5)-(8,5) gives
        // 10 * 100 + 11 = 1011, and the lower key wins.
        const int16_t key = int16_t((edge.z1 + edge.z0) * 100 + edge.x1 + edge.x0);
        for (const Rectangle& d : segments) {
            const int16_t u = SegmentLength(d);
            // Looks for the shortest segment that still holds the door, which leaves longer ones
            // free. With a door of 2 and segments of 4 and 6 the one of 4 is taken.
            if (u <= needed || (best && u > bestLength)) continue;
            if (!best || u < bestLength || key < bestKey) {
                best = &edge;
                bestLength = u;
                bestKey = key;
                // The lower end is stored, since TraceEdge compares the door's start with cell
                // indices that count upwards.
                const Rectangle ordered = Ordered(d);
                position = edge.z0 == edge.z1 ? ordered.x0 : ordered.z0;
            }
        }
    }
    // Where no segment is long enough the outline gets no door, even though one is needed.
    if (!best) return;
    best->doorFlag = true;
    best->doorPosition = position;
}

void SectorOutline::ComputeOpeningRanges() {
    const Sector* inside = SectorOf(m_inside);
    const Sector* outside = SectorOf(m_outside);
    for (OutlineEdge& edge : m_edges) {
        std::list<Rectangle> covered;
        if (inside) inside->CollectOpeningsOnEdge(edge, covered);
        if (outside) outside->CollectOpeningsOnEdge(edge, covered);
        // A first range that spans the whole edge empties the list, so the edge is treated as
        // having no covered ranges. The ends are ordered first, or edges going west or north would
        // not compare equal.
        if (!covered.empty() && covered.front() == Ordered(Rectangle(edge.x0, edge.z0, edge.x1, edge.z1)))
            covered.clear();
        edge.SetOpeningRanges(covered);
    }
}

// Does nothing for a straight continuation, a reversal or an unknown direction, which
// GetCornerTransition reports as Unspecified.
void SectorOutline::TraceCorner(const GridPoint& vertex, int from, int to, bool record, CellWallsMap& map,
                                bool lego) const {
    LegoDirection direction;
    GridPoint offset;
    const bool convex = GetCornerTransition(from, to, direction, offset);
    if (direction == LegoDirections::Unspecified) return;
    const GridPoint cell(int16_t(vertex.x + offset.x), int16_t(vertex.z + offset.z));
    // A convex corner shows in the map through the two sides its cell gets from the edges. A
    // concave one gets no side from the edges that meet there, so it needs a flag.
    if (record && !convex) map[cell].SetCornerFlag(1);
    if (!lego) return;
    const Sector* owner = SectorOf(m_inside);
    ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes();
    if (!owner || !legos) return;
    const SectorPieceTypes pieces(owner->GetSectorType());
    legos->GetPartitionNode(GridPosition(cell.x, owner->GetFloor(), cell.z), RoomLayer::Blueprint)
        .SetComponent(pieces.tag, convex ? pieces.convex : pieces.concave, direction);
}

// The order matters: the door needs the requirements, and the edges read the door and the opening
// ranges while they are traced. The last direction is returned, so the caller can pass it on as
// the next outline's incoming one; an outline without edges returns the incoming direction
// unchanged.
int SectorOutline::Trace(int incoming, int final, bool record, CellWallsMap& map, bool lego, bool registry) {
    m_requirements = ComputeOpeningRequirements();
    PlaceDoor(m_requirements);
    ComputeOpeningRanges();
    int previous = incoming;
    for (OutlineEdge& edge : m_edges) {
        const int direction = edge.GetDirection();
        switch (direction) {
        case 0: edge.TraceEast(m_requirements, record, map, lego, registry); break;
        case 1: edge.TraceWest(m_requirements, record, map, lego, registry); break;
        case 2: edge.TraceSouth(m_requirements, record, map, lego, registry); break;
        default: edge.TraceNorth(m_requirements, record, map, lego, registry); break;
        }
        // The corner follows the edge that starts at it, so both edges meeting within the outline
        // have laid their walls before the corner piece is set on a cell they may share.
        if (previous != direction) TraceCorner(edge.GetStart(), previous, direction, record, map, lego);
        previous = direction;
    }
    // The turn into the direction that follows this outline is laid here, as no edge after the
    // last one would do it.
    if (!m_edges.empty() && final != previous) TraceCorner(m_edges.back().GetEnd(), previous, final, record, map, lego);
    return previous;
}

} // namespace Build

/*
 * Keeps a sector as a zone of grid rectangles, together with the fixed sectors, windows, wall runs
 * and designated cells that belong to it. ExtendWith, Merge, CutZone and ResetZone change the zone
 * and move the label, but leave the wall runs and free cells as they were. RebuildWallRuns
 * therefore has to follow a change before BuildWalls or the wall and door queries are used, and
 * ComputeFreeCells before decorations are placed. GenerateJobs registers the walls, posts the jobs
 * and renews the free cells; Commit clears the blueprint and sets up supply area and stack
 * templates.
 */
#include "Construction/Sectors/Sector.h"
#include <algorithm>
#include <array>
#include <cmath>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Decorations/DecorationComponent.h"
#include "Construction/Decorations/NoDecorablePosition.h"
#include "Construction/Geometry/Orientation.h"
#include "Construction/Lego/ComponentSelector.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Lego/LegoDirection.h"
#include "Construction/Building/RegistryRow.h"
#include "Construction/Scene/RoomLayer.h"
#include "Construction/Sectors/DecorableWindow.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/ISectorServices.h"
#include "Construction/Sectors/SectorConnexion.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Construction/Sectors/SectorFixed.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Construction/Sectors/SectorPieceTypes.h"
#include "Construction/Sectors/SharedItems.h"
#include "Mechanics/Logistics/Storage/SupplyArea.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/SectorJobMessage.h"
#include "Core/Save/SaveVersions.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Messenger.h"
#include "Serializer.h"
#include "Settings.h"

namespace Build {

namespace {
// The tutorial's texts for the first fixed sectors of these types.
struct TutorialText {
    const char* typeName;
    int16_t text;
};
const TutorialText TutorialTexts[] = {{"STAIRS_NORMAL", 2276}, {"LIFT_CAGE", 2277}, {"shaft", 2278}, {"chimney", 2279}};

Rectangle CellRectangle(const GridPoint& c) { return Rectangle(c.x, c.z, int16_t(c.x + 1), int16_t(c.z + 1)); }

// Both numbers are compared as unsigned, so a bound stored as -1 counts as 65535; as a maximum it
// lets an area of 400 pass.
bool InBounds(int value, int16_t bound, bool below) {
    const unsigned v = unsigned(value), b = uint16_t(bound);
    return below ? v <= b : v >= b;
}

const SectorDefinition* DefinitionOf(const ISectorInfo* type) { return type ? &type->GetDefinition() : nullptr; }

SectorCategory CategoryOf(const ISectorInfo* type) {
    return type ? type->GetDefinition().categoryIndex : SectorCategories::None;
}

// The grid line a window's opening takes: the wall beside its cells, on the
// side its orientation names.
Rectangle WindowSegment(const DecorableWindow& window) {
    const GridPoint p = window.GetPosition();
    const int16_t n = int16_t(window.GetLength());
    switch (window.GetOrientation()) {
    // A North window at (4, 7) of length 3 takes the line from (4, 8) to (7, 8), a South window at
    // the same place the line from (4, 7) to (7, 7).
    case Orientations::North: return Rectangle(p.x, int16_t(p.z + 1), int16_t(p.x + n), int16_t(p.z + 1));
    case Orientations::South: return Rectangle(p.x, p.z, int16_t(p.x + n), p.z);
    case Orientations::West: return Rectangle(int16_t(p.x + 1), p.z, int16_t(p.x + 1), int16_t(p.z + n));
    case Orientations::East: return Rectangle(p.x, p.z, p.x, int16_t(p.z + n));
    // A segment without length never overlaps another, so a window of some other orientation cuts
    // nothing.
    default: return Rectangle(p.x, p.z, p.x, p.z);
    }
}

// Both segments lie on one grid line: the overlap from its lower end, or
// none when they do not overlap with a length.
bool Overlap(const Rectangle& a, const Rectangle& b, Rectangle& overlap) {
    // The ends of either segment may come in any order, as min and max sort them. On one line, 2
    // to 6 and 9 to 4 give the overlap 4 to 6, while 2 to 4 and 4 to 9 only touch, which makes lo
    // equal to hi and the answer false. The length test on the first segment keeps the two
    // directions from both being true.
    const bool alongX = a.z0 == a.z1 && b.z0 == b.z1 && a.z0 == b.z0 && a.x0 != a.x1;
    const bool alongZ = a.x0 == a.x1 && b.x0 == b.x1 && a.x0 == b.x0 && a.z0 != a.z1;
    if (alongX) {
        const int16_t lo = std::max(std::min(a.x0, a.x1), std::min(b.x0, b.x1));
        const int16_t hi = std::min(std::max(a.x0, a.x1), std::max(b.x0, b.x1));
        overlap = Rectangle(lo, a.z0, hi, a.z0);
        return lo < hi;
    }
    if (alongZ) {
        const int16_t lo = std::max(std::min(a.z0, a.z1), std::min(b.z0, b.z1));
        const int16_t hi = std::min(std::max(a.z0, a.z1), std::max(b.z0, b.z1));
        overlap = Rectangle(a.x0, lo, a.x0, hi);
        return lo < hi;
    }
    return false;
}

// The segment less the stretch, as pieces from their lower ends; pieces of no length go.
void Subtract(const Rectangle& segment, const Rectangle& stretch, std::list<Rectangle>& out) {
    // Taking 4 to 6 out of 2 to 9 leaves 2 to 4 and 6 to 9; taking 0 to 5 out of it leaves only 5
    // to 9. A segment that isn't hit is passed on with its own direction, whereas cut pieces run
    // from the lower end to the higher.
    Rectangle overlap;
    if (!Overlap(segment, stretch, overlap)) {
        out.push_back(segment);
        return;
    }
    const bool alongX = segment.z0 == segment.z1;
    const int16_t lo = alongX ? std::min(segment.x0, segment.x1) : std::min(segment.z0, segment.z1);
    const int16_t hi = alongX ? std::max(segment.x0, segment.x1) : std::max(segment.z0, segment.z1);
    const int16_t cutLo = alongX ? overlap.x0 : overlap.z0, cutHi = alongX ? overlap.x1 : overlap.z1;
    auto piece = [&](int16_t from, int16_t to) {
        if (from >= to) return;
        out.push_back(alongX ? Rectangle(from, segment.z0, to, segment.z0)
                             : Rectangle(segment.x0, from, segment.x0, to));
    };
    piece(lo, cutLo);
    piece(cutHi, hi);
}

// The four sides of a rectangle as segments.
std::array<Rectangle, 4> Sides(const Rectangle& r) {
    return {Rectangle(r.x0, r.z0, r.x1, r.z0), Rectangle(r.x0, r.z1, r.x1, r.z1), Rectangle(r.x0, r.z0, r.x0, r.z1),
            Rectangle(r.x1, r.z0, r.x1, r.z1)};
}

int16_t LengthOf(const Rectangle& s) {
    const int32_t dx = s.x1 - s.x0, dz = s.z1 - s.z0;
    return int16_t(std::lround(std::sqrt(double(dx * dx + dz * dz))));
}
} // namespace

Sector::Sector(ISectorInfo* type, int16_t floor)
    : ISector(type, floor), m_zone(std::make_shared<RectZone>()),
      m_wasteSearchRadius(int16_t(Tarnwick::Settings::GetInstance().GetInt(WasteSearchRadiusKey, 10))) {
    // No shared pointer owns the sector while its constructor runs, so the service gets a plain
    // reference and shared_from_this can't be used during this call.
    ISectorServices::Get().AttachView(*this);
}

// No view is attached here, because type and zone are still to be read; Serialize arranges for
// that after the load. The zone exists from the start, so the methods that dereference m_zone
// don't meet null.
Sector::Sector() : ISector(nullptr, 0), m_zone(std::make_shared<RectZone>()), m_wasteSearchRadius(10) {}

Sector::~Sector() {
    ISectorServices& services = ISectorServices::Get();
    services.DetachView(*this);
    if (services.IsDecorableRegistered(*this)) services.UnregisterDecorable(*this);
    // Clearing the windows here destroys them while the zone and the other members still exist,
    // whatever the order of the members.
    m_windows.clear();
}

std::string Sector::GetDecorationKey() const {
    const SectorDefinition* definition = DefinitionOf(GetSectorType());
    return ISector::GetDecorationKey() + (definition && definition->isBalcony ? ";is_balcony" : "");
}

// Places one decoration per call and takes the chosen cell out of m_freeCells, so the next call
// can't be given the same one. When no place is found it throws before anything is removed or
// added to placements.
void Sector::PlaceDecoration(const DecorationComponent& decoration, std::vector<DecorationPlacement>& placements) {
    if (m_freeCells.IsEmpty()) throw NoDecorablePosition();
    const Orientation orientation = GetRandomOrientationOfGroup(1);
    GridPoint cell;
    GridPoint footprint(1, 1);
    const bool single = decoration.NeedsSingleCell();
    if (!single) footprint = ComponentSelector::GetInstance().GetComponentSize(decoration.GetComponentType(), 1);
    if (single || footprint == GridPoint(1, 1)) {
        cell = m_freeCells.GetRandomPoint();
    } else {
        GridPoint searched(1, 1);
        if (orientation == 0 || orientation == 1) searched = GridPoint(footprint.z, footprint.x);
        try {
            cell = m_freeCells.FindPlacement(searched);
        } catch (const RectZone::NoPositionFound&) {
            // The zone's own exception is replaced by the one thrown for an empty zone, so callers
            // have a single failure to handle.
            throw NoDecorablePosition();
        }
    }
    m_freeCells.RemoveCell(cell);
    DecorationPlacement placement;
    placement.x = cell.x;
    placement.z = cell.z;
    placement.orientation = orientation;
    placements.push_back(placement);
}

// Loading and saving run through the same calls, so their order is the save layout. A new field
// needs a version check like the one for the windows, or older saves no longer line up with the
// reads.
void Sector::Serialize(Tarnwick::Serializer& s) {
    s.Mark("Sector_begin");
    ISector::Serialize(s);
    if (s.IsReading()) {
        // Reading fills a new zone, so another holder of the former pointer keeps its rectangles
        // unchanged.
        m_zone = std::make_shared<RectZone>();
        m_zone->Serialize(s);
        // The callback holds a weak reference, so a sector dropped before the load ends is skipped
        // and not kept alive. The sector must already be owned by a shared pointer when it is
        // read; otherwise self is empty and it gets neither a view nor a registration.
        std::weak_ptr<Sector> self = weak_from_this();
        s.ConnectPostLoad([self](Tarnwick::Serializer&) {
            if (std::shared_ptr<Sector> sector = self.lock()) {
                ISectorServices::Get().AttachView(*sector);
                ISectorServices::Get().RegisterDecorable(*sector);
            }
        });
    } else {
        m_zone->Serialize(s);
    }
    s.SerializeInt(m_qualityCount);
    s.SerializeInt(m_qualityMean);

    SerializeSharedItems(s, m_fixedSectors, 8, "fixed sectors");
    s.ReadWrite16(m_wasteSearchRadius);

    std::list<GridPoint>& list = GetPositionList();
    s.Mark("ListCollection");
    uint32_t count = uint32_t(list.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        // The count comes from the save, so it is checked before the list is sized by it; 4 is the
        // size in bytes of two 16-bit coordinates.
        s.RequireCount(count, 4, "sector positions");
        list.assign(count, GridPoint());
    }
    for (GridPoint& p : list) {
        s.ReadWrite16(p.x);
        s.ReadWrite16(p.z);
    }
    s.Mark("EndListCollection");

    std::set<GridPoint>& set = GetPositionSet();
    count = uint32_t(set.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        s.RequireCount(count, 4, "sector position set");
        set.clear();
        for (uint32_t i = 0; i < count; ++i) {
            GridPoint p;
            s.ReadWrite16(p.x);
            s.ReadWrite16(p.z);
            set.insert(p);
        }
    } else {
        // Elements of a set are const, while ReadWrite16 needs a variable it can also write to, so
        // each point is copied. Loading goes through a local point for the same reason, and
        // inserting it puts it in order.
        for (GridPoint p : set) {
            s.ReadWrite16(p.x);
            s.ReadWrite16(p.z);
        }
    }

    // Saves from before this version hold neither free cells nor windows, and loading one leaves
    // both members as they were.
    if (s.GetVersion() >= SaveVersion::SectorWindows) {
        m_freeCells.Serialize(s);
        ISectorServices& services = ISectorServices::Get();
        s.Mark("VectorCollection");
        count = uint32_t(m_windows.size());
        s.SerializeInt(count);
        if (s.IsReading()) {
            s.RequireCount(count, 1, "sector windows");
            m_windows.clear();
            for (uint32_t i = 0; i < count; ++i) {
                // Each slot starts with a byte that is 1 when the slot is empty, and then nothing
                // more follows for it. Reading keeps the empty slot, so the number and order of
                // slots survive a save and a load.
                uint8_t empty = 0;
                s.SerializeByte(empty);
                if (empty) {
                    m_windows.emplace_back();
                    continue;
                }
                auto window = std::make_unique<DecorableWindow>();
                window->Serialize(s);
                // Whether a window was registered is stored with it, so that loading registers
                // just those windows that were registered when the game was saved.
                bool registered = false;
                s.SerializeByte(registered);
                if (registered) services.RegisterDecorable(*window);
                m_windows.push_back(std::move(window));
            }
        } else {
            for (const auto& window : m_windows) {
                uint8_t empty = window ? 0 : 1;
                s.SerializeByte(empty);
                if (!window) continue;
                window->Serialize(s);
                bool registered = services.IsDecorableRegistered(*window);
                s.SerializeByte(registered);
            }
        }
        s.Mark("EndVectorCollection");
    }
    s.Mark("Sector_end");
}

int Sector::GetArea() const {
    // The method's const covers the pointer, not the zone behind it. Normalize may rearrange the
    // rectangles, so don't hold a reference into GetRectangles across a call to GetArea.
    m_zone->Normalize();
    return int(m_zone->GetArea());
}

bool Sector::ContainsPoint(int16_t x, int16_t z) const { return m_zone->ContainsVertex(GridPoint(x, z)); }

// Asks for a cell where ContainsPoint asks for a grid point. In a zone from (0, 0) to (3, 3) the
// point (3, 3) is the far corner and belongs to it, but the cell (3, 3) lies outside.
bool Sector::ContainsCell(int16_t x, int16_t z) const { return m_zone->ContainsPoint(GridPoint(x, z), 0); }

RectZone Sector::SupplyAreaZones() const {
    RectZone zones;
    const Rectangle box = GetBoundingBox();
    // The middle of the bounding box may lie outside an L-shaped zone. That doesn't matter here,
    // as it only serves as the point from which the nearest supply area is sought.
    const GridPoint centre(int16_t((box.x0 + box.x1) / 2), int16_t((box.z0 + box.z1) / 2));
    ISectorServices::Get().CollectSupplyAreaZones(GetFloor(), centre, zones);
    return zones;
}

bool Sector::CanDesignateCell(int16_t x, int16_t z) const {
    const GridPoint cell(x, z);
    // The list is searched first, which spares the copy of the zone for a cell already taken. The
    // shrinking below works on that copy, since Inflate on m_zone would shrink the sector itself.
    if (std::find(m_designatedCells.begin(), m_designatedCells.end(), cell) != m_designatedCells.end()) return false;
    RectZone inner(*m_zone);
    inner.Inflate(-1);
    return inner.ContainsPoint(cell, 0) && !SupplyAreaZones().ContainsPoint(cell, 0);
}

void Sector::SetCellDesignated(int16_t x, int16_t z, bool remove) {
    const GridPoint cell(x, z);
    if (remove)
        m_designatedCells.remove(cell);
    else if (CanDesignateCell(x, z))
        m_designatedCells.push_back(cell);
}

// Looks for an undesignated inner cell outside the supply areas, then falls back to the designated
// cells in turn, and to a random point of the zone when there are none. A fresh cell is only
// proposed: it stays available until SetCellDesignated is called for it.
GridPoint Sector::GetDesignatedCell() {
    RectZone rest(*m_zone);
    rest.Inflate(-1);
    rest.RemoveZone(SupplyAreaZones());
    for (const GridPoint& cell : m_designatedCells) rest.RemoveRectangle(CellRectangle(cell));
    if (!rest.IsEmpty()) {
        // Shrinks what is left to its core, so that the cell lies away from the edges: a thickness
        // of 7 shrinks by 3, one of 4 by 1, and one of 1 or 2 not at all.
        rest.Inflate(int16_t(-((rest.GetThickness() - 1) / 2)));
        if (!rest.IsEmpty()) {
            rest.Normalize();
            const Rectangle& first = rest.GetRectangles().front();
            return GridPoint(first.x0, first.z0);
        }
    }
    if (m_designatedCells.empty()) return m_zone->GetRandomPoint();
    // The front cell goes to the back, so repeated calls share the work out: A, B, C come up as A,
    // B, C, A.
    const GridPoint next = m_designatedCells.front();
    m_designatedCells.pop_front();
    m_designatedCells.push_back(next);
    return next;
}

bool Sector::IsAreaInBounds() const { return IsAreaAboveMinimum() && IsAreaBelowMaximum(); }

// The measure and the limit come in as member pointers, so the area, length and thickness checks
// share one rule: a sector without a type has no limits and passes.
bool Sector::KeepsTo(int (Sector::*measure)() const, int16_t SectorDefinition::*limit, bool below) const {
    const SectorDefinition* d = DefinitionOf(GetSectorType());
    return !d || InBounds((this->*measure)(), d->*limit, below);
}

bool Sector::IsAreaAboveMinimum() const { return KeepsTo(&Sector::GetArea, &SectorDefinition::minArea, false); }

bool Sector::IsAreaBelowMaximum() const { return KeepsTo(&Sector::GetArea, &SectorDefinition::maxArea, true); }

int Sector::GetThickness() const { return m_zone->GetThickness(); }

int Sector::GetLength() const { return m_zone->GetBoundingBoxLongestSide(); }

bool Sector::IsThicknessInBounds() const { return IsLengthBelowMaximum() && IsThicknessAboveMinimum(); }

// The maximum thickness is held against the longest side of the bounding box, while the minimum
// thickness is held against GetThickness. A corridor of 2 by 30 is thus measured as 30 here and by
// its thickness there.
bool Sector::IsLengthBelowMaximum() const { return KeepsTo(&Sector::GetLength, &SectorDefinition::maxThickness, true); }

bool Sector::IsThicknessAboveMinimum() const {
    return KeepsTo(&Sector::GetThickness, &SectorDefinition::minThickness, false);
}

// The sector shares the caller's zone and doesn't copy it, so a later change through either
// pointer is seen by both. Null is turned into an empty zone, because the other methods use m_zone
// without a check.
void Sector::SetZone(const std::shared_ptr<RectZone>& zone) {
    m_zone = zone ? zone : std::make_shared<RectZone>();
    ISectorServices::Get().MoveView(*this);
}

bool Sector::IsInFixedSector(int16_t x, int16_t z) const {
    for (const auto& fixed : m_fixedSectors)
        if (fixed->ContainsPoint(x, z)) return true;
    return false;
}

// Must be called on a sector owned by a shared pointer, as shared_from_this throws otherwise.
// ExtendWith and Merge end here and so share that condition.
void Sector::Reshaped() {
    ISectorServices& services = ISectorServices::Get();
    services.CreateStackedSectors(shared_from_this());
    services.RedrawFloorMarks(*this);
}

// Takes the candidates that touch the zone and leaves the others in the list. Passes repeat
// because a rectangle taken late can connect one passed over earlier: if C touches only B and B
// touches the zone, the order C, B takes B in the first pass and C in the second. An empty zone
// takes the first candidate as its start.
std::shared_ptr<Sector> Sector::ExtendWith(std::list<Rectangle>& candidates) {
    bool added = false;
    bool pass = true;
    while (pass && !candidates.empty()) {
        pass = false;
        for (auto it = candidates.begin(); it != candidates.end();) {
            if (m_zone->IsEmpty() || m_zone->TouchesRectangle(*it)) {
                // A rectangle without cells is used up too, but it neither counts as growth nor
                // calls for another pass, so a list of such rectangles alone returns null.
                if (it->HasCells()) added = pass = true;
                m_zone->AddRectangle(*it);
                it = candidates.erase(it);
            } else {
                ++it;
            }
        }
    }
    ISectorServices::Get().MoveView(*this);
    if (!added) return nullptr;
    Reshaped();
    return shared_from_this();
}

void Sector::Merge(Sector& other) {
    // Merging a sector with itself would list each of its fixed sectors twice.
    if (&other == this) return;
    m_zone->AddZone(*other.m_zone);
    // The other sector keeps its zone and its list, so both hold the same fixed sectors until the
    // caller gets rid of it. The project's counts stay as they are, since nothing was built or
    // removed.
    m_fixedSectors.insert(m_fixedSectors.end(), other.m_fixedSectors.begin(), other.m_fixedSectors.end());
    ISectorServices::Get().MoveView(*this);
    Reshaped();
}

bool Sector::IsAdjacentSameType(const Sector& other) const {
    // Types are compared by pointer, so an alias and the type it stands for count as different
    // here, unlike in IsSameType. Two sectors without a type count as equal.
    if (GetSectorType() != other.GetSectorType()) return false;
    for (const Rectangle& r : other.m_zone->GetRectangles())
        if (m_zone->TouchesRectangle(r)) return true;
    return false;
}

// The count is kept for this sector's floor, and without a current project or a type nothing is
// counted. Each fixed sector added needs one call with 1 and each one removed a call with -1, or
// the project's totals drift.
void Sector::ChangeCount(ISectorInfo* type, int16_t amount) const {
    Project* project = ProjectManager::GetInstance().GetCurrentProject();
    if (project && type) project->ChangeSectorCount(*type, GetFloor(), amount);
}

void Sector::PostTutorialTexts(const ISectorInfo& type) const {
    for (const TutorialText& t : TutorialTexts) {
        if (type.GetName() != t.typeName) continue;
        BlockMessage done(MSG_TUTORIAL_TEXT_DONE, t.text, 0, 0, 0);
        Tarnwick::Messenger::GetInstance().Post(done);
    }
}

// A new fixed sector replaces those it overlaps. These are counted off, their cells restored and
// their entries erased before the new one is counted, stored and shown.
void Sector::AddFixedSector(const std::shared_ptr<SectorFixed>& fixed) {
    const Rectangle placed = fixed->GetFootprint();
    for (auto it = m_fixedSectors.begin(); it != m_fixedSectors.end();) {
        SectorFixed& old = **it;
        const Rectangle r = old.GetFootprint();
        if (!r.Overlaps(placed)) {
            ++it;
            continue;
        }
        // The reference old points to what the list entry owns, so the count and the cells are
        // settled before the erase can destroy it.
        ChangeCount(old.GetSectorType(), -1);
        old.RestoreCells(r, CategoryOf(old.GetSectorType()));
        it = m_fixedSectors.erase(it);
    }
    ChangeCount(fixed->GetSectorType(), 1);
    m_fixedSectors.push_back(fixed);
    // Shown only after the replaced ones have restored their cells, so that their plan marks can't
    // end up over the new footprint.
    fixed->Show();
    const Project* project = ProjectManager::GetInstance().GetCurrentProject();
    if (project && project->GetKind() == 1 && fixed->GetSectorType()) PostTutorialTexts(*fixed->GetSectorType());
}

// Gives the sector a new zone and hands the fixed sectors that now lie outside to the receiver.
// The receiver must be another sector, since AddFixedSector on this one would change the list
// while it is being walked.
void Sector::ResetZone(const std::shared_ptr<RectZone>& zone, Sector& receiver) {
    SetZone(zone);
    for (auto it = m_fixedSectors.begin(); it != m_fixedSectors.end();) {
        const Rectangle r = (*it)->GetFootprint();
        // Only the first corner of the footprint decides, and by ContainsPoint a corner on the far
        // edge of the zone still counts as inside.
        if (ContainsPoint(r.x0, r.z0)) {
            ++it;
            continue;
        }
        const std::shared_ptr<SectorFixed> fixed = *it;
        receiver.AddFixedSector(fixed);
        // AddFixedSector has already counted one more for the receiver. Taking one off here leaves
        // the total unchanged when both sectors are on the same floor.
        ChangeCount(fixed->GetSectorType(), -1);
        it = m_fixedSectors.erase(it);
    }
}

// Keeps the first connected part of what remains and appends the others to pieces for the caller.
// Cutting a strip through the middle of a long room, for example, leaves one end as this sector
// and the other end in pieces. Fixed sectors no longer wholly inside the kept part are moved to
// dropped, even those that lie in one of the pieces.
void Sector::CutZone(const RectZone& cut, std::list<RectZone>& pieces, FixedSectors& dropped) {
    RectZone rest(*m_zone);
    rest.RemoveZone(cut);
    std::list<RectZone> parts;
    rest.SplitIntoComponents(parts);
    if (parts.empty()) {
        // When nothing remains the sector lives on with an empty zone, and all its fixed sectors
        // that have a footprint with cells are dropped below.
        m_zone = std::make_shared<RectZone>();
    } else {
        m_zone = std::make_shared<RectZone>(parts.front());
        parts.pop_front();
    }
    pieces.splice(pieces.end(), parts);
    const SectorCategory category = CategoryOf(GetSectorType());
    for (auto it = m_fixedSectors.begin(); it != m_fixedSectors.end();) {
        SectorFixed& fixed = **it;
        const Rectangle r = fixed.GetFootprint();
        if (m_zone->ContainsRectangle(r)) {
            ++it;
            continue;
        }
        RectZone overlap;
        // Only the part of the footprint still inside this sector gets its plan marks back; the
        // remaining cells no longer belong to it.
        RectZone(r).Intersection(*m_zone, overlap);
        overlap.Normalize();
        for (const Rectangle& part : overlap.GetRectangles()) fixed.RestoreCells(part, category);
        // The pointer is stored in dropped before the erase, which keeps the fixed sector alive
        // and its reference usable for the count that follows.
        dropped.push_back(*it);
        ChangeCount(fixed.GetSectorType(), -1);
        it = m_fixedSectors.erase(it);
    }
    ISectorServices::Get().MoveView(*this);
}

bool Sector::HasFixedSectorCrossing(const Rectangle& segment) const {
    for (const auto& fixed : m_fixedSectors)
        if (fixed->GetFootprint().IntersectsSegment(segment)) return true;
    return false;
}

void Sector::CollectFixedSectorZone(const std::string& name, RectZone& zone) const {
    for (const auto& fixed : m_fixedSectors) {
        const ISectorInfo* type = fixed->GetSectorType();
        // With AllFixed the footprints of fixed sectors without a type are added too; with a name
        // they are passed over.
        if (name == AllFixed || (type && type->GetName() == name)) zone.AddRectangle(fixed->GetFootprint());
    }
}

void Sector::CollectFixedSectorPositions(const std::string& name, std::list<GridPoint>& positions) const {
    for (const auto& fixed : m_fixedSectors) {
        const ISectorInfo* type = fixed->GetSectorType();
        if (type && type->GetName() == name) positions.push_back(fixed->GetCentre().ToPoint());
    }
}

void Sector::CollectFixedSectorsOfDefinition(const SectorDefinition& definition, FixedSectors& out) const {
    for (const auto& fixed : m_fixedSectors)
        if (DefinitionOf(fixed->GetSectorType()) == &definition) out.push_back(fixed);
}

void Sector::CollectFixedSectorsOfKind(int kind, FixedSectors& out) const {
    // Kind 0 stands for stairs and 1 for lifts; another number leaves the output untouched.
    if (kind != 0 && kind != 1) return;
    for (const auto& fixed : m_fixedSectors) {
        const SectorDefinition* d = DefinitionOf(fixed->GetSectorType());
        if (d && (kind == 0 ? d->isStairs : d->isLift)) out.push_back(fixed);
    }
}

void Sector::AddQualitySample(float quality) {
    // The mean is carried on without keeping the samples: a mean of 4 over 2 samples and a new
    // sample of 1 give (2 * 4 + 1) / 3 = 3. The count may rise only afterwards, as the formula
    // needs the old one.
    m_qualityMean = (m_qualityCount * m_qualityMean + quality) / (m_qualityCount + 1.f);
    m_qualityCount += 1.f;
}

float Sector::GetQualityScore(int kind, int keyFactor) const {
    const ISectorInfo* type = GetSectorType();
    const float typeScore = type ? type->GetKeyFactorScore(keyFactor) : 0.f;
    float score;
    switch (kind) {
    // A mean of 1 leaves the type's score unchanged, and each step away from it counts double:
    // type score 3 and mean 1.5 give 3 + 3 - 2 = 4. The result is limited to 0 to 5 at the end.
    case 0: score = typeScore + 2.f * m_qualityMean - 2.f; break;
    case 1: score = typeScore; break;
    case 2: score = m_qualityMean; break;
    default: return 1.0f;
    }
    return std::min(5.f, std::max(0.f, score));
}

bool Sector::FindNearestOutline(const GridPoint& cell, const OutlineEdge::SectorGrid& grid,
                                OutlineEdge& nearest) const {
    if (!ContainsPoint(cell.x, cell.z)) return false;
    m_zone->Normalize();
    // The zone's boundary, clockwise around each rectangle, cut where the
    // neighbour across it changes, then joined where pieces continue each other.
    std::list<OutlineEdge> edges;
    // Walks one side in unit steps and looks up the cell across each. A step in the negative
    // direction borders the cell one lower than its start, hence the -1: for a rectangle from (0,
    // 0) to (3, 2) the south side starts at x = 3, and the first cell across is (2, 2).
    auto walk = [&](int x, int z, int stepX, int stepZ, int count, int outX, int outZ) {
        for (int i = 0; i < count; ++i, x += stepX, z += stepZ) {
            const int cx = x + outX + (stepX < 0 ? -1 : 0), cz = z + outZ + (stepZ < 0 ? -1 : 0);
            // A neighbour inside the zone means a seam between two of its rectangles, which is no
            // outline.
            if (m_zone->ContainsPoint(GridPoint(int16_t(cx), int16_t(cz)), 0)) continue;
            OutlineEdge unit(int16_t(x), int16_t(z), int16_t(x + stepX), int16_t(z + stepZ));
            unit.inside = this;
            unit.outside = grid.At(cx, cz);
            if (!edges.empty() && edges.back().outside == unit.outside && edges.back().Merge(unit)) continue;
            edges.push_back(unit);
        }
    };
    for (const Rectangle& r : m_zone->GetRectangles()) {
        walk(r.x0, r.z0, 1, 0, r.GetWidth(), 0, -1);  // north side, eastward
        walk(r.x1, r.z0, 0, 1, r.GetDepth(), 0, 0);   // east side, southward
        walk(r.x1, r.z1, -1, 0, r.GetWidth(), 0, 0);  // south side, westward
        walk(r.x0, r.z1, 0, -1, r.GetDepth(), -1, 0); // west side, northward
    }
    for (bool joined = true; joined;) {
        joined = false;
        // The erase ends both loops and the search starts over, because the longer edge may now
        // continue a piece that was tried before. It ends when a full search joins nothing.
        for (auto a = edges.begin(); a != edges.end() && !joined; ++a)
            for (auto b = edges.begin(); b != edges.end(); ++b)
                if (a != b && a->outside == b->outside && a->Merge(*b)) {
                    edges.erase(b);
                    joined = true;
                    break;
                }
    }
    if (edges.empty()) return false;
    const OutlineEdge* best = nullptr;
    int16_t bestDistance = 0;
    for (const OutlineEdge& edge : edges) {
        const int16_t distance = edge.GetDistanceTo(cell);
        // On equal distances the edge found first stays.
        if (!best || distance < bestDistance) best = &edge, bestDistance = distance;
    }
    nearest = *best;
    return true;
}

void Sector::RegisterDecorables() {
    ISectorServices& services = ISectorServices::Get();
    services.RegisterDecorable(*this);
    for (const auto& window : m_windows)
        if (window) services.RegisterDecorable(*window);
    for (const auto& fixed : m_fixedSectors) services.RegisterDecorable(*fixed);
}

void Sector::AddWindowIfClear(std::unique_ptr<DecorableWindow> window) {
    // An empty slot stays one, as saves keep them.
    if (window) {
        const BuildingConstruction::BuildingManager& manager = BuildingConstruction::BuildingManager::GetInstance();
        const GridPoint start = window->GetOutsideStart();
        const GridPoint step = GetOrientationStep(window->GetOrientation());
        const Orientation facing = GetOppositeOrientation(window->GetOrientation());
        const int length = window->GetLength();
        // The count starts at 1, so the window's first outside cell isn't asked about. A window of
        // length 3 checks the offsets 1 and 2, and one of length 1 still checks offset 1.
        for (int i = 1; i < std::max(length, 2); ++i) {
            const GridPoint cell(int16_t(start.x + i * step.x), int16_t(start.z + i * step.z));
            // Not kept: deleting it also takes it off the decoration manager.
            if (manager.HasRegisteredObject(GetFloor(), cell, facing, BuildingConstruction::RegistryRow::Pier)) return;
        }
    }
    m_windows.push_back(std::move(window));
}

void Sector::ClipByOpenings(Segments& segments) const {
    for (const auto& window : m_windows) {
        if (!window) continue;
        const Rectangle stretch = WindowSegment(*window);
        // Each window cuts what the windows before it have left, so one segment can lose several
        // openings.
        Segments clipped;
        for (const Rectangle& segment : segments) Subtract(segment, stretch, clipped);
        segments.swap(clipped);
    }
}

void Sector::CollectOpeningsOnEdge(const OutlineEdge& edge, Segments& out) const {
    const Rectangle segment(edge.x0, edge.z0, edge.x1, edge.z1);
    for (const auto& window : m_windows) {
        Rectangle overlap;
        if (window && Overlap(segment, WindowSegment(*window), overlap)) out.push_back(overlap);
    }
}

void Sector::RemoveWindowsAt(const GridPoint& cell) {
    auto crosses = [&cell](const std::unique_ptr<DecorableWindow>& window) {
        if (!window) return false;
        const GridPoint start = window->GetOutsideStart();
        const GridPoint step = GetOrientationStep(window->GetOrientation());
        // The cells compared are those outside the window. With a start at (5, 2), a step of (1,
        // 0) and length 3, the cells (5, 2), (6, 2) and (7, 2) remove it. Empty slots never match
        // and so stay.
        for (int i = 0; i < window->GetLength(); ++i)
            if (start.x + i * step.x == cell.x && start.z + i * step.z == cell.z) return true;
        return false;
    };
    m_windows.erase(std::remove_if(m_windows.begin(), m_windows.end(), crosses), m_windows.end());
}

// ---- on the site

namespace {
// Null when the scene has no lego nodes, so a caller has to check before drawing.
ILego* BlueprintLego(int16_t x, int16_t floor, int16_t z) {
    ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes();
    return legos ? &legos->GetPartitionNode(GridPosition(x, floor, z), RoomLayer::Blueprint) : nullptr;
}

template <class Visit>
void ForEachCell(RectZone& zone, Visit visit) {
    // The far edges are left out, so a rectangle from (0, 0) to (2, 3) gives 6 cells. The visitor
    // must not change the zone, whose rectangles are being walked.
    zone.Normalize();
    for (const Rectangle& r : zone.GetRectangles())
        for (int z = r.z0; z < r.z1; ++z)
            for (int x = r.x0; x < r.x1; ++x) visit(int16_t(x), int16_t(z));
}

// The cells over a stacked-sector template of the floor below keep their mark.
constexpr int32_t StackedCellTag = SectorGrid::StackedZoneTag;
} // namespace

void Sector::DrawFloorMarks() {
    if (!ISiteScene::Get().GetLegoNodes()) return;
    const SectorPieceTypes pieces(GetSectorType());
    ForEachCell(*m_zone, [&](int16_t x, int16_t z) {
        ILego* lego = BlueprintLego(x, GetFloor(), z);
        if (!lego || lego->GetSettledTag() == StackedCellTag) return;
        lego->RemoveCurrentComponent();
        lego->SetComponent(pieces.tag, pieces.border, LegoDirections::Unspecified);
    });
}

// Cuts the sides of the zone's rectangles into pieces by the sector across and chains them into
// runs. The old runs are thrown away first, so references to them don't outlive this call.
void Sector::RebuildWallRuns(const OutlineEdge::SectorGrid& cells) {
    m_wallRuns.clear();
    m_zone->Normalize();
    for (const Rectangle& r : m_zone->GetRectangles()) {
        // Each side taken with the rectangle on its right: top, right, bottom, left.
        const Rectangle sides[4] = {Rectangle(r.x0, r.z0, r.x1, r.z0), Rectangle(r.x1, r.z0, r.x1, r.z1),
                                    Rectangle(r.x1, r.z1, r.x0, r.z1), Rectangle(r.x0, r.z1, r.x0, r.z0)};
        for (Rectangle side : sides) {
            for (bool more = true; more;) {
                OutlineEdge piece;
                // TakeRun is called again with the same side until it reports that nothing is
                // left, which is why the loop works on a copy of each side. The answer is stored
                // before the continue below, so a skipped piece can't end or prolong the loop.
                more = piece.TakeRun(side, cells);
                // Where this sector itself lies across, the side is a seam between two of its
                // rectangles and gets no wall.
                if (piece.outside == this || piece.GetStart() == piece.GetEnd()) continue;
                piece.inside = this;
                bool joined = false;
                for (SectorOutline& run : m_wallRuns)
                    if (run.AddEdge(piece)) {
                        joined = true;
                        break;
                    }
                if (!joined) {
                    m_wallRuns.emplace_back();
                    m_wallRuns.back().AddEdge(piece);
                }
            }
        }
        for (auto later = m_wallRuns.begin(); later != m_wallRuns.end();) {
            // The search stops short of the run itself, so it finds something only when an equal
            // run comes earlier. The first of several equal runs is the one that stays.
            const bool repeated = std::find(m_wallRuns.begin(), later, *later) != later;
            later = repeated ? m_wallRuns.erase(later) : std::next(later);
        }
    }
}

// Traces the runs made by RebuildWallRuns and appends the fixed sectors to the caller's list. For
// a balcony with place set, Trace is told not to place walls, and the cells it collects are drawn
// as border pieces instead.
void Sector::BuildWalls(FixedSectors& fixed, bool place, bool registerWalls) {
    const ISectorInfo* type = GetSectorType();
    const bool balcony = type && type->GetDefinition().isBalcony && place;
    CellWallsMap cells;
    for (SectorOutline& run : m_wallRuns) {
        // These are the directions of the runs that meet this one at its start and its end, with
        // -1 when none does. The search includes the run itself, so a closed run can find its own
        // last and first direction.
        int incoming = -1, final = -1;
        for (const SectorOutline& other : m_wallRuns) {
            if (other.GetEdges().empty()) continue;
            if (incoming < 0 && other.GetEndPoint() == run.GetStartPoint()) incoming = other.GetLastDirection();
            if (final < 0 && other.GetStartPoint() == run.GetEndPoint()) final = other.GetFirstDirection();
        }
        run.Trace(incoming, final, balcony, cells, place && !balcony, registerWalls);
    }
    fixed.insert(fixed.end(), m_fixedSectors.begin(), m_fixedSectors.end());
    if (!balcony) return;
    const SectorPieceTypes pieces(type);
    for (auto& [cell, walls] : cells) {
        ILego* lego = BlueprintLego(cell.x, GetFloor(), cell.z);
        if (!lego) continue;
        // The plain border is the default. An opening is looked for before the corners, so a
        // corner cell that has one is drawn with the opening's piece.
        LegoComponentType piece = pieces.border;
        Orientation openingSide;
        if (walls.CountOpeningSides() > 0) {
            const int32_t part = walls.GetFirstOpeningSide(openingSide);
            piece =
                part >= CellWalls::DoorStart && part <= CellWalls::WindowEnd ? pieces.ForPiece(part) : pieces.doorStart;
        } else if (walls.GetGroup() == CellWalls::Other) {
            piece = pieces.convex;
        } else if (walls.GetGroup() == CellWalls::ConcaveCorner) {
            piece = pieces.concave;
        }
        lego->RemoveCurrentComponent();
        lego->SetComponent(pieces.tag, piece, OrientationToCompassIndex(walls.GetOrientation()));
    }
}

// Registers the walls without placing them, then posts one job for the sector and one for each
// fixed sector in it. Sectors without a type or of a fixed size post none and keep their free
// cells. The sector must be owned by a shared pointer, as the message takes one.
void Sector::GenerateJobs() {
    const ISectorInfo* type = GetSectorType();
    if (!type || type->GetDefinition().IsFixedSize()) return;
    BuildingConstruction::BuildingManager::GetInstance().SelectFloor(GetFloor());
    FixedSectors fixed;
    BuildWalls(fixed, false, true);
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    SectorJobMessage request(shared_from_this(), GetFloor(), 0);
    messenger.Post(request);
    for (const auto& item : m_fixedSectors) {
        const ISectorInfo* fixedType = item->GetSectorType();
        SectorJobMessage job(fixedType ? fixedType->GetName() : std::string(), GetFloor(), {item->GetFootprint()},
                             GetRingIndex(OrientationFromCompassIndex(item->GetOrientation())));
        messenger.Post(job);
    }
    ComputeFreeCells();
}

void Sector::Commit() {
    m_zone->Normalize();
    // This has to come before CreateSupplyArea, which takes the zone's Inner cells from the
    // result.
    m_zone->ComputeOrientationCells(GetFloor());
    if (ISiteScene::Get().GetLegoNodes())
        ForEachCell(*m_zone, [&](int16_t x, int16_t z) {
            if (ILego* lego = BlueprintLego(x, GetFloor(), z)) lego->Clear();
        });
    ISectorInfo* type = GetSectorType();
    if (type && !type->GetDefinition().IsFixedSize()) CreateSupplyArea();
    BuildingConstruction::BuildingManager& manager = BuildingConstruction::BuildingManager::GetInstance();
    // Only types with a stack policy leave a template: the sector for its whole zone, a fixed
    // sector for its footprint and with its orientation. The fixed ones are handled even when the
    // sector itself has none.
    if (type && type->GetDefinition().GetStackPolicy(nullptr) != StackPolicies::None)
        manager.AddStackTemplate(*m_zone, GetFloor(), type, LegoDirections::Unspecified);
    for (const auto& fixed : m_fixedSectors) {
        ISectorInfo* fixedType = fixed->GetSectorType();
        if (fixedType && fixedType->GetDefinition().GetStackPolicy(nullptr) != StackPolicies::None)
            manager.AddStackTemplate(RectZone(fixed->GetFootprint()), GetFloor(), fixedType, fixed->GetOrientation());
    }
}

// The zone's inner cells, the farthest from its corners first: the first
// ones become storage units, the next ten are where the area may grow.
void Sector::CreateSupplyArea() {
    std::vector<std::pair<GridPosition, int16_t>> scored;
    for (const GridPosition& cell : m_zone->GetCellSet(Orientations::Inner)) {
        int16_t distance = 0;
        if (m_zone->GetDistanceToCorners(cell, distance)) scored.emplace_back(cell, distance);
    }
    // Leaving before AddSupplyArea keeps a sector without scored inner cells from adding an empty
    // area to the floor.
    if (scored.empty()) return;
    SupplyArea& area = BuildingConstruction::BuildingManager::GetInstance().GetSectorGrid(GetFloor())->AddSupplyArea();
    // The stable sort keeps cells of equal distance in the order of the cell set, so the same zone
    // gives the same choice again.
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    const int units =
        Tarnwick::Settings::GetInstance().GetInt(SectorGrid::SupplyAreaBlocksKey, SectorGrid::DefaultSupplyAreaBlocks);
    for (size_t i = 0; i < scored.size(); ++i) {
        const GridPosition cell(scored[i].first.x, GetFloor(), scored[i].first.z);
        if (int(i) < units)
            area.AddUnit(cell);
        else if (int(i) <= units + 10)
            area.AddGrowthCell(cell);
    }
    area.SetAcceptedCategories({true, true, true, true, true, false});
}

// Starts again from the whole zone, so cells that PlaceDecoration had taken become free once more.
// Only a balcony then loses its corner cells.
void Sector::ComputeFreeCells() {
    m_freeCells = RectZone(*m_zone);
    const ISectorInfo* type = GetSectorType();
    if (!type || !type->GetDefinition().isBalcony) return;
    // The cells are classified on a copy, so the orientation cells that m_zone holds aren't
    // replaced.
    RectZone classified(*m_zone);
    classified.ComputeOrientationCells(GetFloor());
    // The loop relies on the convex and concave corner orientations having consecutive numbers
    // from the first to the last named here.
    for (Orientation o = Orientations::ConvexNorthWest; o <= Orientations::ConcaveSouthEast; ++o)
        for (const GridPosition& cell : classified.GetCellSet(o)) m_freeCells.RemoveCell(cell);
}

// ---- the wall runs

float Sector::GetFacadeRatio() const {
    // Walls of 6, 4, 6 and 4, with only one of 6 facing something other than an inside sector,
    // give 6 / 20 = 0.3. Having no sector across counts as facade too.
    int facade = 0, total = 0;
    for (const SectorOutline& run : m_wallRuns) {
        const int16_t length = run.GetTotalLength();
        total += length;
        const auto* across = dynamic_cast<const Sector*>(run.GetOutside());
        const ISectorInfo* acrossType = across ? across->GetSectorType() : nullptr;
        if (!acrossType || !acrossType->GetDefinition().inside) facade += length;
    }
    // A sector without walls has no facade to measure.
    return total > 0 ? float(facade) / float(total) : 0.0f;
}

// True when some wall is long enough for the connexion, first among the wall runs, then along the
// fixed sectors inside. The runs must be up to date, since their lengths and the sectors across
// are read from them.
bool Sector::CanConnect(const SectorConnexion& connexion) const {
    const ISectorInfo* type = GetSectorType();
    if (!type || (!connexion.GetSectorA().IsSameType(*type) &&
                  !(connexion.GetSectorB() && connexion.GetSectorB()->IsSameType(*type))))
        return false;
    // Without a second type the connexion links this type with any.
    const ISectorInfo* other = connexion.GetOther(*type);
    for (const SectorOutline& run : m_wallRuns) {
        const auto* across = dynamic_cast<const Sector*>(run.GetOutside());
        const ISectorInfo* acrossType = across ? across->GetSectorType() : nullptr;
        if (other && (!acrossType || !acrossType->IsSameType(*other))) continue;
        const bool fixed =
            type->GetDefinition().IsFixedSize() || (acrossType && acrossType->GetDefinition().IsFixedSize());
        // Between two sectors of free size the edge needs two cells more than the opening: size 2
        // asks for 4. When either side has a fixed size, 2 is enough.
        if (run.GetLongestEdgeLength() >= connexion.GetSize() + (fixed ? 0 : 2)) return true;
    }
    // A fixed sector stacked inside stands on none of the runs' far sides: the
    // walls between the two are its own sides that this sector borders.
    if (!other || !other->GetDefinition().IsFixedSize()) return false;
    for (const auto& item : m_fixedSectors) {
        const ISectorInfo* itemType = item->GetSectorType();
        if (!itemType || !itemType->IsSameType(*other)) continue;
        // Without a wall in common there is nowhere for an opening, whatever its size.
        const int16_t side = LongestBorderedSide(*item);
        if (side > 0 && side >= connexion.GetSize()) return true;
    }
    return false;
}

int16_t Sector::LongestBorderedSide(const SectorFixed& item) const {
    const Rectangle f = item.GetFootprint();
    // Each side as its first outside cell, the step along it and its length.
    const struct {
        int x, z, dx, dz, length;
    } sides[] = {{f.x0, f.z0 - 1, 1, 0, f.x1 - f.x0},
                 {f.x0, f.z1, 1, 0, f.x1 - f.x0},
                 {f.x0 - 1, f.z0, 0, 1, f.z1 - f.z0},
                 {f.x1, f.z0, 0, 1, f.z1 - f.z0}};
    int longest = 0;
    for (const auto& side : sides) {
        int stretch = 0;
        for (int i = 0; i < side.length; ++i) {
            const auto x = int16_t(side.x + i * side.dx), z = int16_t(side.z + i * side.dz);
            // A cell that breaks the row sets the stretch back to 0, so two bordering cells, a gap
            // and one more give 2 and not 3.
            stretch = ContainsCell(x, z) && !IsInFixedSector(x, z) ? stretch + 1 : 0;
            longest = std::max(longest, stretch);
        }
    }
    return int16_t(longest);
}

bool Sector::HasOpening() const {
    return std::any_of(m_wallRuns.begin(), m_wallRuns.end(), [](const SectorOutline& run) { return run.HasDoor(); });
}

void Sector::CollectOpeningPositions(std::list<GridPoint>& positions) const {
    for (const SectorOutline& run : m_wallRuns) run.CollectDoorCells(positions);
}

void Sector::CollectConnectedSectors(SectorSet& out, const std::string& name) const {
    // Visited sectors are kept apart from the result, because with a name given the walk also
    // passes through sectors that don't match and aren't collected.
    SectorSet visited;
    CollectConnected(out, visited, name);
}

void Sector::CollectConnected(SectorSet& out, SectorSet& visited, const std::string& name) const {
    for (const SectorOutline& run : m_wallRuns) {
        const auto* across = dynamic_cast<const Sector*>(run.GetOutside());
        if (!run.HasDoor() || !across || !across->GetSectorType() || visited.count(across)) continue;
        const SectorDefinition& definition = across->GetSectorType()->GetDefinition();
        // A sector that can't be built on ends the walk there: it is neither collected nor passed
        // through to the sectors behind it.
        if (!definition.canBuildOn) continue;
        // Marked before its own doors are followed, so sectors joined in a ring don't send the
        // walk round without end.
        visited.insert(across);
        if (name.empty() || definition.name == name) out.insert(across);
        across->CollectConnected(out, visited, name);
    }
}

bool Sector::FindNearestWallPoint(const GridPoint& cell, GridPoint& point) const {
    if (!ContainsPoint(cell.x, cell.z) || m_wallRuns.empty()) return false;
    int64_t best = -1;
    for (const SectorOutline& run : m_wallRuns)
        for (const OutlineEdge& edge : run.GetEdges()) {
            // The vertex of the edge nearest to the cell, along its line.
            const int lo = edge.z0 == edge.z1 ? std::min(edge.x0, edge.x1) : std::min(edge.z0, edge.z1);
            const int hi = edge.z0 == edge.z1 ? std::max(edge.x0, edge.x1) : std::max(edge.z0, edge.z1);
            // The cell's coordinate is limited to the edge: on an edge from 2 to 6 a cell at 9
            // gives 6, and one at 4 gives 4.
            const int along = std::max(lo, std::min(hi, int(edge.z0 == edge.z1 ? cell.x : cell.z)));
            const GridPoint near =
                edge.z0 == edge.z1 ? GridPoint(int16_t(along), edge.z0) : GridPoint(edge.x0, int16_t(along));
            // Squared distances are enough for a comparison, and 64 bits hold them even for cells
            // at opposite ends of the 16-bit range.
            const int64_t dx = near.x - cell.x, dz = near.z - cell.z, d = dx * dx + dz * dz;
            if (best < 0 || d < best) best = d, point = near;
        }
    return true;
}

// Gives the stretches of the segment that lie on a footprint's side. Where two fixed sectors share
// that side, the stretch comes out twice.
void Sector::CollectFixedSectorEdges(const Rectangle& segment, Segments& out) const {
    for (const auto& fixed : m_fixedSectors)
        for (const Rectangle& side : Sides(fixed->GetFootprint())) {
            Rectangle overlap;
            if (Overlap(segment, side, overlap) && LengthOf(overlap) > 0) out.push_back(overlap);
        }
}

void Sector::CutSegmentsAtFixedSectors(Segments& segments) const {
    for (const auto& fixed : m_fixedSectors)
        for (const Rectangle& side : Sides(fixed->GetFootprint())) {
            Segments cut;
            // Each side cuts what the earlier ones have left. Only stretches on the same grid line
            // go, so a segment that runs across the middle of a footprint stays whole.
            for (const Rectangle& segment : segments) Subtract(segment, side, cut);
            segments.swap(cut);
        }
}

} // namespace Build

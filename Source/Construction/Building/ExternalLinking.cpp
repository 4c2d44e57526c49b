/*
 * Fits a trench between the border of the connection zone and the dig, and draws, books and saves
 * it. SetPosition does the snapping: it cuts a one-cell line through the given cell down to the
 * connection zone and the allowed zone, then widens what is left to the trench's width. It leaves
 * its verdict in m_refused, which CanPlace reads before it tests the two ends. Place hands the
 * trench to the building manager and computes the allowed zone afresh, while Uninstall turns its
 * cells back to floor. Rectangles are half open throughout: x1 and z1 lie one past the last cell.
 */
#include "Construction/Building/ExternalLinking.h"
#include <string>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Placeables/IPlacablePlanGraphicsMesh.h"
#include "Core/Save/SaveVersions.h"
#include "Serializer.h"

namespace Build {

namespace {
constexpr LegoComponentType TrenchMark = 33;   // BlockMark_ScouringExcavationWhileTracing01
constexpr LegoComponentType TrenchEndMark = 37; // BlockMark_ScouringOuterBorder01
constexpr LegoComponentType FloorComponent = 7; // Floor01
constexpr LegoDirection NoDirection = 8;
constexpr int32_t LinkingLayer = 0;

// Orientations 1 and 5 run along z, 3 and 7 along x. Any other value is neither, so SetPosition
// builds no strip for it and CanPlace answers false.
bool RunsAlongZ(int32_t orientation) { return orientation == 1 || orientation == 5; }
bool RunsAlongX(int32_t orientation) { return orientation == 3 || orientation == 7; }
} // namespace

ExternalLinking::ExternalLinking() = default;

// The half width rounds down: 3 and 4 cells both give 1, 5 gives 2. It must be set before
// ComputeAllowedZone, which shrinks by it. The site's box is read once, here, and bounds the
// strips SetPosition tries.
ExternalLinking::ExternalLinking(int32_t type, int16_t width)
    : IPlacable(GridPosition(0, 0, 0), GridPoint(width, width), NoComponent, LinkingLayer, true), m_type(type),
      m_width(width), m_halfWidth(int16_t((width - 1) / 2)) {
    SetPlanGraphics(std::make_unique<IPlacablePlanGraphicsMesh>(LinkingLayer, true, "Sector05.mesh", true,
                                                                "Sector06.mesh", true));
    if (const RectZone* site = ISiteScene::Get().GetSiteZone()) {
        const Rectangle& box = site->GetBoundingBox();
        m_minX = box.x0, m_minZ = box.z0, m_maxX = box.x1, m_maxZ = box.z1;
    }
    ComputeAllowedZone();
}

ExternalLinking::~ExternalLinking() { m_allowed.Clear(); }

// Cells on which the centre line may lie. The zone is emptied first, so a scene without a free
// zone leaves nothing allowed instead of an outdated zone.
void ExternalLinking::ComputeAllowedZone() {
    m_allowed.Clear();
    const RectZone* free = ISiteScene::Get().GetFreeZone();
    if (!free) return;
    m_allowed.AddZone(*free);
    m_allowed.Normalize();
    // Shrinking keeps the centre line clear of the free zone's edge: at width 5 it stays two cells
    // inside, room for the cells SetPosition adds again later. Widths 1 and 2 have a half width of
    // 0 and need no shrinking.
    if (m_halfWidth > 0) m_allowed.Inflate(int16_t(-m_halfWidth));
    m_allowed.Normalize();
}

// The orientation must change first, since SetPosition picks the strip's direction from it.
// Snapping again from the present centre then fits the trench to the new direction, or marks it
// refused.
void ExternalLinking::SetOrientation(int32_t orientation) {
    IPlacable::SetOrientation(orientation);
    SetPosition(GetCentre());
}

void ExternalLinking::Rotate() {
    IPlacable::Rotate();
    SetPosition(GetCentre());
}

bool ExternalLinking::SetPosition(const GridPosition& cell) {
    // Kept so that a refused move can put the trench back where it stood.
    const GridPosition previous = GetCentre();
    SetPositionRaw(cell);
    Rectangle strip;
    // The strip spans the level's cells (the level may reach below cell 0).
    if (RunsAlongZ(GetOrientation()))
        strip = Rectangle(cell.x, m_minZ, int16_t(cell.x + 1), m_maxZ);
    else if (RunsAlongX(GetOrientation()))
        strip = Rectangle(m_minX, cell.z, m_maxX, int16_t(cell.z + 1));
    Rectangle placed;
    const RectZone* connection = ISiteScene::Get().GetConnectionZone();
    if (strip.HasCells() && connection) {
        RectZone onConnection;
        // A gap in the connection zone can cut the strip into several pieces; only the piece at
        // the cell counts. The same is then done with the allowed zone, so the result is one
        // unbroken run.
        RectZone(strip).Intersection(*connection, onConnection);
        onConnection.Normalize();
        const Rectangle r1 = onConnection.GetRectangleAt(cell);
        if (r1.HasCells()) {
            RectZone allowed;
            m_allowed.Intersection(RectZone(r1), allowed);
            allowed.Normalize();
            placed = allowed.GetRectangleAt(cell);
        }
    }
    if (!placed.HasCells()) {
        SetPositionRaw(previous);
        m_refused = true;
        HidePlanGraphics();
        return false;
    }
    // Cells added on the low and high side of the one-cell line. Width 3 gives 1 and 1, width 4
    // gives 2 and 1, so the line and its additions make up exactly the width.
    const int16_t f = int16_t(m_width / 2), g = int16_t(m_width % 2 == 0 ? f - 1 : f);
    // The longer side tells the direction; a single cell counts as running along z. The ends are
    // lengthened by the half width to make up for the shrinking of the allowed zone: with half
    // width 1, a run from z 5 to 15 becomes 4 to 16.
    if (placed.GetWidth() > placed.GetDepth()) {
        placed.z0 = int16_t(placed.z0 - f), placed.z1 = int16_t(placed.z1 + g);
        placed.x0 = int16_t(placed.x0 - m_halfWidth), placed.x1 = int16_t(placed.x1 + m_halfWidth);
    } else {
        placed.x0 = int16_t(placed.x0 - f), placed.x1 = int16_t(placed.x1 + g);
        placed.z0 = int16_t(placed.z0 - m_halfWidth), placed.z1 = int16_t(placed.z1 + m_halfWidth);
    }
    m_refused = false;
    HidePlanGraphics();
    Resize(GridPoint(placed.GetWidth(), placed.GetDepth()), false);
    // Across the trench this gives the cell's own coordinate again: at width 4, x0 is cell.x - 2
    // and half the width adds 2. Along the trench the position moves to the middle of the run.
    SetPositionRaw(GridPosition(int16_t(placed.x0 + placed.GetWidth() / 2), cell.floor,
                                int16_t(placed.z0 + placed.GetDepth() / 2)));
    return ShowPlanGraphics();
}

bool ExternalLinking::IsOnBorder(const RectZone& zone, const Rectangle& line) {
    return (line.GetWidth() == 1 || line.GetDepth() == 1) && zone.IsBorderStrip(line);
}

// Needs a preceding SetPosition that was not refused. Whichever end lies on the connection zone's
// border, the opposite one must touch the dig without overlapping it. For a trench along z
// covering z 0 to 8 with its low end on the border, row 7 must be clear of the footprint and row 8
// wholly inside it.
bool ExternalLinking::CanPlace() {
    if (m_refused) return false;
    const RectZone* connection = ISiteScene::Get().GetConnectionZone();
    if (!connection) return false;
    const RectZone& dig = BuildingConstruction::BuildingManager::GetInstance().GetExcavationArea()->GetFootprint();
    const Rectangle r = GetFootprint();
    // The end on the border, the other end outside the dig with the line beyond it inside.
    auto ends = [&](const Rectangle& first, const Rectangle& last, const Rectangle& beyondLast,
                    const Rectangle& beforeFirst) {
        // Once the first end is found on the border, its answer is final; the last end is tried as
        // the border end only otherwise.
        if (IsOnBorder(*connection, first))
            return dig.ContainsRectangle(beyondLast) && !dig.IntersectsRectangle(last);
        if (IsOnBorder(*connection, last))
            return dig.ContainsRectangle(beforeFirst) && !dig.IntersectsRectangle(first);
        return false;
    };
    if (RunsAlongZ(GetOrientation()))
        return ends(Rectangle(r.x0, r.z0, r.x1, int16_t(r.z0 + 1)), Rectangle(r.x0, int16_t(r.z1 - 1), r.x1, r.z1),
                    Rectangle(r.x0, r.z1, r.x1, int16_t(r.z1 + 1)), Rectangle(r.x0, int16_t(r.z0 - 1), r.x1, r.z0));
    if (RunsAlongX(GetOrientation()))
        return ends(Rectangle(r.x0, r.z0, int16_t(r.x0 + 1), r.z1), Rectangle(int16_t(r.x1 - 1), r.z0, r.x1, r.z1),
                    Rectangle(r.x1, r.z0, int16_t(r.x1 + 1), r.z1), Rectangle(int16_t(r.x0 - 1), r.z0, r.x0, r.z1));
    return false;
}

void ExternalLinking::Place(int32_t tag, int32_t subtype) {
    IPlacable::Place(tag, subtype);
    // shared_from_this requires that a shared_ptr already owns the linking, so one made on the
    // stack cannot be placed.
    BuildingConstruction::BuildingManager::GetInstance().AddExternalLinking(shared_from_this());
    ISiteScene::Get().ReleaseZone(RectZone(GetFootprint()), true);
    // The scene's zones were changed just above, so the allowed zone is taken from them again.
    ComputeAllowedZone();
}

// The scene's zone is updated even when there are no lego nodes; only the work on the cells is
// skipped.
void ExternalLinking::Uninstall() {
    if (ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes()) {
        const Rectangle r = GetFootprint();
        for (int z = r.z0; z < r.z1; ++z)
            for (int x = r.x0; x < r.x1; ++x) {
                ILego& lego = legos->GetPartitionNode(GridPosition(int16_t(x), GetFloor(), int16_t(z)), LinkingLayer);
                lego.GetOrCreateComponent(FloorComponent, NoDirection);
                lego.SetSettledTag(1);
                lego.SetSubtype(28);
            }
    }
    DrawComponents(1);
    ISiteScene::Get().ReserveZone(RectZone(GetFootprint()), false);
}

void ExternalLinking::DrawComponents(int mode) {
    ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes();
    if (!legos) return;
    const Rectangle r = GetFootprint();
    const bool alongZ = RunsAlongZ(GetOrientation());
    for (int z = r.z0; z < r.z1; ++z)
        for (int x = r.x0; x < r.x1; ++x) {
            ILego& lego = legos->GetPartitionNode(GridPosition(int16_t(x), GetFloor(), int16_t(z)), LinkingLayer);
            // The first and last row across the running direction get the end mark. A trench 3
            // wide and 8 long along z has 6 end cells and 18 plain ones.
            const bool edge = alongZ ? (z == r.z0 || z == r.z1 - 1) : (x == r.x0 || x == r.x1 - 1);
            switch (mode) {
            case 0: lego.SetComponent(TrenchTag, edge ? TrenchEndMark : TrenchMark, NoDirection); break;
            case 1: lego.RemoveCurrentComponent(); break;
            case 2: lego.Clear(); break;
            default: break;
            }
        }
}

// Reduces the footprint to a one-cell line through its middle: x 10 to 13 and z 0 to 8 give the
// band x 11 to 12 over the same z. The orientation here is 0 along x and 3 along z, not the
// placeable's own numbering, and a square counts as along z.
ConnectionInfo ExternalLinking::GetConnectionInfo() const {
    ConnectionInfo info;
    info.type = m_type;
    const Rectangle r = GetFootprint();
    info.footprint = r;
    const int16_t w = r.GetWidth(), h = r.GetDepth();
    if (w > h) {
        info.band = Rectangle(r.x0, int16_t(r.z0 + h / 2), r.x1, int16_t(r.z0 + h / 2 + 1));
        info.orientation = 0;
    } else {
        info.band = Rectangle(int16_t(r.x0 + w / 2), r.z0, int16_t(r.x0 + w / 2 + 1), r.z1);
        info.orientation = 3;
    }
    return info;
}

// Reading and writing share this one sequence, so the order of the fields is the save format.
void ExternalLinking::Serialize(Tarnwick::Serializer& s) {
    if (s.GetVersion() >= SaveVersion::ExternalLinkingPlaceable) IPlacable::Serialize(s);
    s.Mark("ExternalLinking_Begin");
    s.SerializeInt(m_type);
    m_allowed.Serialize(s);
    s.ReadWrite16(m_width);
    s.ReadWrite16(m_halfWidth);
    s.ReadWrite16(m_minX);
    s.ReadWrite16(m_minZ);
    s.ReadWrite16(m_maxX);
    s.ReadWrite16(m_maxZ);
    s.SerializeByte(m_refused);
    if (s.IsReading()) {
        if (m_width < 1) s.Refuse("An external linking " + std::to_string(m_width) + " cells wide");
        // The half width is derived from the width but saved beside it. A mismatch is refused,
        // because SetPosition uses both to size the trench.
        if (m_halfWidth != (m_width - 1) / 2)
            s.Refuse("An external linking " + std::to_string(m_width) + " cells wide with the half width " +
                     std::to_string(m_halfWidth));
    }
    s.Mark("ExternalLinking_End");
}

} // namespace Build

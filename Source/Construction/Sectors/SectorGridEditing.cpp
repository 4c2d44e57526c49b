// The editing of a floor's sectors beyond painting and erasing: the notices
// before the first sector, dragging a border between two sectors, cutting a
// sector in two along a row or a column, and merging two sectors of one type
// by the border between them. None of this state is saved.
#include <algorithm>
#include <cmath>
#include <list>
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Scene/RoomLayer.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/ISectorServices.h"
#include "Construction/Sectors/NoSectorFound.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Construction/Sectors/SectorPieceTypes.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/ParameterMessage.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Messenger.h"

namespace Build {

namespace {
// The vehicle kind of the cranes.
constexpr int32_t CraneKind = 4;

// Cuts toward zero rather than down: 3.9 gives 3 and -0.5 gives 0.
int16_t Truncated(float value) { return int16_t(std::trunc(value)); }

// The amount is signed: ApplyCut passes 1 for the sector it makes, ApplyMerge passes -1 for the
// one absorbed. Without a current project or a type nothing is counted.
void ChangeCount(ISectorInfo* type, int16_t floor, int16_t amount) {
    Project* project = ProjectManager::GetInstance().GetCurrentProject();
    if (project && type) project->ChangeSectorCount(*type, floor, amount);
}

// A null sector or one without a type counts as not using them. StartCut refuses such a sector
// outright, while FindMergeNeighbour still returns it but drops the grab.
bool UsesStackedChoices(const std::shared_ptr<Sector>& sector) {
    const ISectorInfo* type = sector ? sector->GetSectorType() : nullptr;
    return type && type->GetDefinition().useStackedChoiceset;
}

// Some cell of the rectangle lies outside the other.
bool LeavesCells(const Rectangle& r, const Rectangle& other) {
    // With r from (2, 5) to (6, 8) and the other from (2, 5) to (6, 7), 8 > 7 gives true. An empty
    // r leaves nothing; an empty other leaves all of r.
    return r.HasCells() &&
           (r.x0 < other.x0 || r.z0 < other.z0 || r.x1 > other.x1 || r.z1 > other.z1 || !other.HasCells());
}
} // namespace

// ---- zones

bool SectorGrid::AddSectorZone(const RectZone& zone, ISectorInfo& type, bool commit) {
    // Asked before the loop, because the rectangles added there may give the area its first
    // sector. Just the first area is looked at.
    if (!m_areas.empty() && m_areas.front()->GetSectorCount() == 0) PostFirstSectorNotices();
    RectZone normalised(zone);
    normalised.Normalize();
    const RectangleList rectangles = normalised.GetRectangles();
    for (const Rectangle& r : rectangles) AddSectorRectangle(r, type, commit);
    return true;
}

// The highlight-off message goes out in every case; the highlight-on message for the crane follows
// when no vehicle of that kind is rented.
void SectorGrid::PostFirstSectorNotices() const {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    ParameterMap node(1);
    node.Set("CustomNode", "_tracable_sectors");
    ParameterMessage off(MSG_ADVISOR_HIGHLIGHT_OFF, 2, node);
    messenger.Post(off);
    ISectorServices& services = ISectorServices::Get();
    if (services.HasRentedVehicleOfKind(CraneKind)) return;
    ParameterMap crane(1);
    crane.Set("task", services.GetVehicleModelNameOfKind(CraneKind));
    crane.Set("rent", "False");
    ParameterMessage on(MSG_ADVISOR_HIGHLIGHT_ON, 1, crane);
    messenger.Post(on);
}

// ---- previews

void SectorGrid::PreviewMark(const GridPoint& cell, const ISectorInfo* type, LegoDirection direction) {
    // Lego makes a missing cell object, so null here means there is no scene.
    ILego* lego = Lego(GridPosition(cell.x, m_floor, cell.z));
    if (!lego) return;
    if (type) {
        const SectorPieceTypes pieces(type);
        lego->SetPreviewComponent(pieces.tag, pieces.border, direction);
    } else {
        // Without a type the mark is the empty category's tag with the grid's own border piece.
        lego->SetPreviewComponent(GetSectorCategoryTag(SectorCategories::Empty), m_borderType, direction);
    }
}

void SectorGrid::CancelPreview(const GridPoint& cell) {
    if (ILego* lego = Lego(GridPosition(cell.x, m_floor, cell.z))) lego->CancelPreview();
}

void SectorGrid::CancelPreviews(const Rectangle& r) {
    // The far edges are left out, so a rectangle with x0 == x1 or z0 == z1 cancels nothing.
    for (int z = r.z0; z < r.z1; ++z)
        for (int x = r.x0; x < r.x1; ++x) CancelPreview(GridPoint(int16_t(x), int16_t(z)));
}

SectorArea* SectorGrid::AreaOf(const std::shared_ptr<Sector>& sector) const {
    if (!sector) return nullptr;
    for (const auto& area : m_areas) try {
            area->GetSectorIndex(sector);
            return area.get();
        } catch (const NoSectorFound&) {}
    return nullptr;
}

// ---- dragging a border

void SectorGrid::GrabBorder(const GridPoint& cell, ISectorInfo* type) {
    // The anchor is kept even when nothing is grabbed. The drag distance is measured from this
    // cell, not from the border piece.
    m_borderAnchor = cell;
    m_borderGrabbed = false;
    if (!type) return;
    for (const auto& area : m_areas) {
        OutlineEdge piece;
        if (area->GrabBorder(cell, *type, piece)) {
            m_grabbed = piece;
            m_borderGrabbed = true;
            return;
        }
    }
}

void SectorGrid::UpdateBorderDrag(const GridPoint& c, bool held) {
    if (!m_borderGrabbed || c == m_borderAnchor) return;
    const OutlineEdge& s = m_grabbed;
    // In 32 bits: the products of far cells overflow 16.
    const int32_t cross = int32_t(s.x1 - s.x0) * int32_t(c.z - s.z0) - int32_t(s.z1 - s.z0) * int32_t(c.x - s.x0);
    // The sign tells on which side of the directed piece the cell lies. For a piece from (0, 5) to
    // (4, 5), cell (2, 7) gives 4 * 2 = 8 and picks the outside sector; cell (2, 3) gives -8 and
    // picks the inside one. Zero, on the line itself, counts as inside.
    const ISector* side = cross > 0 ? s.outside : s.inside;
    ISectorInfo* type = side ? side->GetSectorType() : nullptr;
    const int dx = c.x - m_borderAnchor.x, dz = c.z - m_borderAnchor.z;
    Rectangle r;
    if (s.x0 != s.x1) {
        if (c.x == m_borderAnchor.x) return;
        // The strip swept by the piece: its full length, widened from its line by the drag
        // distance. A piece from (2, 5) to (6, 5) with anchor (3, 5) and cell (4, 8) gives (2, 5)
        // to (6, 8); min and max keep the corners ordered when the drag goes the other way.
        r = Rectangle(std::min(s.x0, s.x1), int16_t(std::min<int>(s.z0, s.z0 + dz)), std::max(s.x0, s.x1),
                      int16_t(std::max<int>(s.z0, s.z0 + dz)));
    } else {
        if (c.z == m_borderAnchor.z) return;
        r = Rectangle(int16_t(std::min<int>(s.x0, s.x0 + dx)), std::min(s.z0, s.z1),
                      int16_t(std::max<int>(s.x0, s.x0 + dx)), std::max(s.z0, s.z1));
    }
    if (!held) {
        // The sector on the chosen side takes the strip as its own type. With no sector there, the
        // strip's cells leave whatever sectors hold them.
        if (type) {
            // The previews go first: the rectangle's marks are laid anew.
            if (m_previewShown) CancelPreviews(m_previewRect);
            AddSectorRectangle(r, *type, false);
        } else {
            ClearRectangle(r, true);
        }
        m_previewShown = false;
        // Further calls return at the first check until GrabBorder finds a piece again.
        m_borderGrabbed = false;
        return;
    }
    // A strip that only grows is painted over the old marks. One that shrinks or flips sides would
    // leave old marks behind, so they are cancelled before the new ones are laid.
    if (m_previewShown && LeavesCells(m_previewRect, r)) CancelPreviews(m_previewRect);
    for (int z = r.z0; z < r.z1; ++z)
        for (int x = r.x0; x < r.x1; ++x)
            PreviewMark(GridPoint(int16_t(x), int16_t(z)), type, LegoDirections::Unspecified);
    m_previewShown = true;
    m_previewRect = r;
}

// ---- cutting

void SectorGrid::StartCut(float x, float z) {
    // The anchor keeps its fraction, because UpdateSectorCut picks the nearest grid line from it.
    m_cutAnchorX = x;
    m_cutAnchorZ = z;
    // Cleared first, so a point outside every sector leaves no cut under way and UpdateSectorCut
    // does nothing.
    m_cutSector.reset();
    std::shared_ptr<Sector> found;
    if (!FindSectorAt(GridPoint(Truncated(x), Truncated(z)), found) || UsesStackedChoices(found)) return;
    m_cutSector = found;
}

void SectorGrid::UpdateSectorCut(float x, float z) {
    if (!m_cutSector) return;
    // The cut follows the axis along which the point has moved further from the anchor; a tie goes
    // to z.
    const bool alongX = std::fabs(x - m_cutAnchorX) > std::fabs(z - m_cutAnchorZ);
    const float anchorAlong = alongX ? m_cutAnchorX : m_cutAnchorZ, pointAlong = alongX ? x : z;
    const float anchorAcross = alongX ? m_cutAnchorZ : m_cutAnchorX;
    const int16_t line = int16_t(Truncated(anchorAcross) + (anchorAcross - std::floor(anchorAcross) > 0.5f ? 1 : 0));
    const int16_t lower = Truncated(std::min(pointAlong, anchorAlong));
    const int16_t upper = Truncated(std::max(pointAlong, anchorAlong));
    auto inside = [&](int v) {
        return alongX ? m_cutSector->ContainsCell(int16_t(v), line) : m_cutSector->ContainsCell(line, int16_t(v));
    };
    int start = lower, end = upper;
    // From the anchor's end of the line, up to the last cell still in the sector.
    if (anchorAlong <= pointAlong) {
        // With lower 3, upper 9 and cell 7 outside the sector, end becomes 6. If the very first
        // cell is outside, end falls below start: nothing is marked and ApplyCut finds an empty
        // line.
        for (int v = lower; v <= upper; ++v)
            if (!inside(v)) {
                end = v - 1;
                break;
            }
    } else {
        // The same walk downwards when the point lies before the anchor: with cell 5 outside,
        // start becomes 6.
        for (int v = upper; v >= lower; --v)
            if (!inside(v)) {
                start = v + 1;
                break;
            }
    }
    // Must come before the three assignments below, since it finds the old marks through the old
    // direction and end cells.
    ClearCutPreview();
    m_cutAlongX = alongX;
    m_cutStart = alongX ? GridPoint(int16_t(start), line) : GridPoint(line, int16_t(start));
    m_cutEnd = alongX ? GridPoint(int16_t(end), line) : GridPoint(line, int16_t(end));
    for (int v = start; v <= end; ++v)
        PreviewMark(alongX ? GridPoint(int16_t(v), line) : GridPoint(line, int16_t(v)), m_cutSector->GetSectorType(),
                    alongX ? LegoDirections::North : LegoDirections::West);
    m_previewShown = true;
}

void SectorGrid::ClearCutPreview() {
    if (!m_previewShown) return;
    // The end cell is included here, unlike the far edges of rectangles.
    const int from = m_cutAlongX ? m_cutStart.x : m_cutStart.z, to = m_cutAlongX ? m_cutEnd.x : m_cutEnd.z;
    for (int v = from; v <= to; ++v)
        CancelPreview(m_cutAlongX ? GridPoint(int16_t(v), m_cutStart.z) : GridPoint(m_cutStart.x, int16_t(v)));
    m_previewShown = false;
}

// Divides the sector along the stored line into part A before it and part B from it on. The old
// sector keeps A and a new one of the same type gets B. Each check that can refuse the cut comes
// before the new sector is made.
void SectorGrid::ApplyCut() {
    if (!m_cutSector) {
        m_mergeA.reset();
        m_mergeB.reset();
        return;
    }
    ClearCutPreview();
    // The sector lives in one area; one that left the floor meanwhile is not cut.
    SectorArea* area = AreaOf(m_cutSector);
    if (!area) return;
    const std::shared_ptr<Sector> cut = m_cutSector;
    // Taken while the sector is still whole, so that the refresh at the end covers both halves.
    const Rectangle bounds = cut->GetBoundingBox();
    cut->GetZone()->Normalize();
    const RectangleList rectangles = cut->GetZone()->GetRectangles();
    // The line half-open: [first, last + 1) along it, at `line` across it.
    const int16_t line = m_cutAlongX ? m_cutStart.z : m_cutStart.x;
    const int16_t first = m_cutAlongX ? m_cutStart.x : m_cutStart.z;
    const int16_t last = int16_t((m_cutAlongX ? m_cutEnd.x : m_cutEnd.z) + 1);
    if (first >= last) return;
    RectZone partA, partB;
    RectangleList aside;
    auto place = [&](const Rectangle& r) {
        // The near edge alone decides the part, which works because a rectangle crossing the line
        // is split before it gets here.
        const int16_t top = m_cutAlongX ? r.z0 : r.x0;
        (top < line ? partA : partB).AddRectangle(r);
    };
    for (const Rectangle& r : rectangles) {
        const int16_t lo = m_cutAlongX ? r.x0 : r.z0, hi = m_cutAlongX ? r.x1 : r.z1;
        const int16_t near = m_cutAlongX ? r.z0 : r.x0, far = m_cutAlongX ? r.z1 : r.x1;
        if (near < line && line < far && first <= lo && hi <= last) {
            if (m_cutAlongX) {
                place(Rectangle(r.x0, r.z0, r.x1, line));
                place(Rectangle(r.x0, line, r.x1, r.z1));
            } else {
                place(Rectangle(r.x0, r.z0, line, r.z1));
                place(Rectangle(line, r.z0, r.x1, r.z1));
            }
        } else if ((near == line || far == line) && first < hi && lo < last) {
            place(r);
        } else {
            aside.push_back(r);
        }
    }
    const Rectangle segment = m_cutAlongX ? Rectangle(first, line, last, line) : Rectangle(line, first, line, last);
    if (partA.IsEmpty() || partB.IsEmpty() || cut->HasFixedSectorCrossing(segment)) return;
    // Rectangles set aside join the part they touch, in repeated passes because a part that has
    // grown may reach others. One that touches both parts joins them around the line, so the cut
    // is given up. Each pass places at least one rectangle or returns, so the loop ends.
    while (!aside.empty()) {
        bool moved = false;
        for (auto it = aside.begin(); it != aside.end();) {
            const bool touchesA = partA.TouchesRectangle(*it), touchesB = partB.TouchesRectangle(*it);
            if (touchesA && touchesB) return;
            if (!touchesA && !touchesB) {
                ++it;
                continue;
            }
            (touchesA ? partA : partB).AddRectangle(*it);
            it = aside.erase(it);
            moved = true;
        }
        // What never meets either part cannot be given to one.
        if (!moved) return;
    }
    auto made = std::make_shared<Sector>(cut->GetSectorType(), m_floor);
    made->SetZone(std::make_shared<RectZone>(partB));
    cut->ResetZone(std::make_shared<RectZone>(partA), *made);
    // The cut is done, so another ApplyCut without a new StartCut takes the early return.
    m_cutSector.reset();
    // The new sector joins the area of the one it was cut from.
    area->AddSector(made);
    ChangeCount(made->GetSectorType(), m_floor, 1);
    RefreshAreas(bounds);
    m_mergeA.reset();
    m_mergeB.reset();
}

// ---- merging

std::shared_ptr<Sector> SectorGrid::FindMergeNeighbour(float x, float z) {
    const GridPoint cell(Truncated(x), Truncated(z));
    // A null type leaves nothing grabbed, so past the next check m_mergeA is known to be set.
    GrabBorder(cell, m_mergeA ? m_mergeA->GetSectorType() : nullptr);
    if (!m_borderGrabbed) return nullptr;
    const OutlineEdge& s = m_grabbed;
    // The cell one step over the border from the pointer. For a piece along x at z = 8, a pointer
    // in row 7 looks at row 8, and one in row 8 looks at row 7.
    GridPoint across = cell;
    if (s.x0 != s.x1)
        across.z = int16_t(cell.z < s.z0 ? cell.z + 1 : cell.z - 1);
    else
        across.x = int16_t(cell.x < s.x0 ? cell.x + 1 : cell.x - 1);
    std::shared_ptr<Sector> b;
    if (!FindSectorAt(across, b)) {
        m_borderGrabbed = false;
        return nullptr;
    }
    if (b->GetSectorType() != m_mergeA->GetSectorType() || b == m_mergeA) {
        m_borderGrabbed = false;
        return nullptr;
    }
    // The neighbour is still returned, but without the grab ApplyMerge does nothing.
    if (UsesStackedChoices(m_mergeA) || UsesStackedChoices(b)) m_borderGrabbed = false;
    return b;
}

void SectorGrid::UpdateMergeHover(float x, float z) {
    std::shared_ptr<Sector> a;
    if (!FindSectorAt(GridPoint(Truncated(x), Truncated(z)), a)) return;
    // Set before the call below, which reads it for the type and to rule out the sector itself.
    m_mergeA = a;
    m_mergeB = FindMergeNeighbour(x, z);
    if (!m_borderGrabbed) return;
    if (m_mergePreviewShown) {
        if (m_grabbed.GetStart() == m_mergePreview.GetStart() || m_grabbed.GetEnd() == m_mergePreview.GetEnd()) return;
        ClearBorderPreview(m_mergePreview);
    }
    ShowBorderPreview(m_grabbed);
}

// Marks the cells from the piece's lower end up to, but not including, its upper end: (2, 5) to
// (6, 5) marks x 2 to 5 in row 5. Min and max are needed because a piece may run either way.
void SectorGrid::ShowBorderPreview(const OutlineEdge& s) {
    const ISectorInfo* type = m_mergeA ? m_mergeA->GetSectorType() : nullptr;
    if (s.x0 != s.x1)
        for (int x = std::min(s.x0, s.x1); x < std::max(s.x0, s.x1); ++x)
            PreviewMark(GridPoint(int16_t(x), s.z0), type, LegoDirections::Unspecified);
    else
        for (int z = std::min(s.z0, s.z1); z < std::max(s.z0, s.z1); ++z)
            PreviewMark(GridPoint(s.x0, int16_t(z)), type, LegoDirections::Unspecified);
    m_mergePreview = s;
    m_mergePreviewShown = true;
}

// Must walk the same cells as ShowBorderPreview, or marks would stay behind.
void SectorGrid::ClearBorderPreview(const OutlineEdge& s) {
    if (s.x0 != s.x1)
        for (int x = std::min(s.x0, s.x1); x < std::max(s.x0, s.x1); ++x) CancelPreview(GridPoint(int16_t(x), s.z0));
    else
        for (int z = std::min(s.z0, s.z1); z < std::max(s.z0, s.z1); ++z) CancelPreview(GridPoint(s.x0, int16_t(z)));
    m_mergePreviewShown = false;
}

void SectorGrid::ApplyMerge() {
    if (!m_borderGrabbed) return;
    m_borderGrabbed = false;
    ClearBorderPreview(m_grabbed);
    // These copies keep both sectors alive after the members are reset, so the hovered pair is
    // forgotten even when the merge is refused below.
    const std::shared_ptr<Sector> a = m_mergeA, b = m_mergeB;
    m_mergeA.reset();
    m_mergeB.reset();
    // The absorbed sector leaves the area that holds it.
    SectorArea* area = AreaOf(b);
    if (!a || !b || !area || !AreaOf(a)) return;
    // Taken before the merge; the absorbed sector's cells are the ones that change hands.
    const Rectangle bounds = b->GetBoundingBox();
    a->Merge(*b);
    area->RemoveSector(b);
    ChangeCount(a->GetSectorType(), m_floor, -1);
    RefreshAreas(bounds);
}

} // namespace Build

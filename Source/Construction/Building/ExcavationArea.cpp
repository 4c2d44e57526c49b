/*
 * Plans an excavation on the ground floor and turns the plan into jobs. Each edit of the footprint
 * repaints an inner and an outer slope band around its rectangles, both as marks on the legos and
 * as zones, and the two must stay in step. Validate ends the planning: it posts the jobs at once
 * or, where the dig reaches ground water, first asks for a ring of wells, which OnWellChanged
 * watches until it is full. Linkings cut trenches through the bands, so their parts of the slope
 * are remembered separately and put back at each repaint.
 */
#include "Construction/Building/ExcavationArea.h"
#include <algorithm>
#include "Construction/Architect.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExternalLinking.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/CheckLists/ExcavationCheckItem.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Lego/LegoPaintScheme.h"
#include "Core/InfoMessages/InfoMessage.h"
#include "Core/InfoMessages/InfoMessageManager.h"
#include "Core/Messages/ExcavationJobMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/ParameterMessage.h"
#include "Core/Save/SaveVersions.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Messenger.h"
#include "Serializer.h"
#include "Tools/Toolbox.h"

namespace Build {

using BuildingConstruction::BuildingManager;

// The index is the digging kind, and saves hold both index and name. Reordering the entries would
// make Serialize refuse existing saves, because it compares the two.
const char* const ExcavationArea::KindNames[3] = {"talus", "vertical", "end"};

namespace {
constexpr LegoComponentType InnerBandMark = 35; // BlockMark_ScouringInnerBorder01
constexpr LegoComponentType OuterBandMark = 37; // BlockMark_ScouringOuterBorder01
constexpr LegoComponentType WellMark = 638;     // BlockMarkWaterSymbol
constexpr LegoDirection MarkDirection = 8;
// The current tag of the cells the scouring mode marks as dug.
constexpr int32_t DugTag = 3;
// The wells facility's type in the facility catalogue.
constexpr const char* WellsFacilityName = "water_pump";

// An item of the excavation's root that holds while the footprint passes a
// test with the project's threshold.
class FootprintItem : public ExcavationConditionItem {
public:
    FootprintItem(ExcavationArea& area, int16_t value, Condition condition, const char* textId,
                  const char* placeholder)
        : ExcavationConditionItem(area, value, std::move(condition)), m_textId(textId), m_placeholder(placeholder) {}
    std::string GetTextId() const override { return m_textId; }
    std::string GetPlaceholder() const override { return m_placeholder; }

private:
    std::string m_textId, m_placeholder;
};

// The root of the footprint's items: it holds when they all do.
class ExcavationRootItem : public ExcavationCheckItem {
public:
    using ExcavationCheckItem::ExcavationCheckItem;
    bool IsCheckable() const override { return false; }
};
} // namespace

ExcavationArea::ExcavationArea()
    : m_kindName(KindNames[Talus]), m_checkList(std::make_unique<CheckList>("ExcavationCheckList")) {}

// The post-load callback captures this area, so the connection must end with it.
ExcavationArea::~ExcavationArea() { m_postLoad.disconnect(); }

// ---- kind and depth

void ExcavationArea::SetKind(const std::string& name) {
    // Looked up first: an unknown name leaves the area as it was.
    const int32_t kind = Toolbox::GetEnumFromString(KindNames, name);
    m_kindName = name;
    m_kind = kind;
}

// Only the kind and the depth go back to their defaults; the footprint, bands and linkings stay
// until Clear is called.
void ExcavationArea::Reset() {
    SetKind(KindNames[Talus]);
    m_depth = 1;
}

int16_t ExcavationArea::GroundFloor() const { return ISiteScene::Get().GetGroundFloor(); }

// The depth counts floors below the ground floor: ground floor 5 and depth 2 give 3.
int16_t ExcavationArea::GetLowestFloor() const { return int16_t(GroundFloor() - m_depth); }

bool ExcavationArea::ReachesGroundWater() const {
    const int16_t ground = GroundFloor();
    // The ground floor cancels out, so this holds once the depth equals or exceeds the ground
    // water depth. With water at 3, a depth of 3 reaches it and a depth of 2 does not.
    return int16_t(ground - ISiteScene::Get().GetGroundWaterDepth()) >= int16_t(ground - m_depth);
}

// ---- zones

void ExcavationArea::AddFootprintTo(RectZone& zone, int16_t margin) const {
    zone.AddZone(m_footprint);
    zone.AddZone(m_slopeZone);
    // The margin grows everything the zone holds, including what the caller had put in before the
    // call.
    if (margin != 0) {
        zone.Normalize();
        zone.Inflate(margin);
    }
}

// Splits the footprint's bounding box at its middle, rounded down, and counts cells on the middle
// line to the higher side. A box of x 10 to 15 and z 0 to 4 has its middle at 12, 2, so cell 12, 1
// is in quadrant 3 and cell 11, 2 in quadrant 2.
int ExcavationArea::GetQuadrant(const GridPoint& cell) const {
    const Rectangle& box = m_footprint.GetBoundingBox();
    const int cx = box.x0 + (box.x1 - box.x0) / 2, cz = box.z0 + (box.z1 - box.z0) / 2;
    if (cell.x < cx) return cell.z < cz ? 0 : 2;
    return cell.z >= cz ? 1 : 3;
}

// ---- the footprint's edits

namespace {
// Visits the cells of one floor, with x1 and z1 left out, and does nothing when the scene has no
// lego provider.
template <typename Visit>
void ForEachLego(const Rectangle& r, int16_t floor, int32_t layer, Visit visit) {
    ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes();
    if (!legos) return;
    for (int z = r.z0; z < r.z1; ++z)
        for (int x = r.x0; x < r.x1; ++x) visit(legos->GetPartitionNode(GridPosition(int16_t(x), floor, int16_t(z)), layer));
}
} // namespace

void ExcavationArea::AddFootprintRect(const Rectangle& rectangle, bool refresh) {
    ForEachLego(rectangle, GroundFloor(), m_layer, [](ILego& lego) { lego.CommitPreview(); });
    // Painting puts remembered linking parts back into the slope zones, so the rectangle is taken
    // out of those zones afterwards. It may also cover bands of earlier rectangles, and its cells
    // must not count as footprint and slope at once.
    PaintSlopes(rectangle);
    m_footprint.AddRectangle(rectangle);
    m_slopeZone.RemoveRectangle(rectangle);
    m_innerSlopeZone.RemoveRectangle(rectangle);
    ISiteScene::Get().ReleaseZone(RectZone(rectangle), true);
    if (refresh) UpdateCheckList();
}

void ExcavationArea::AddFootprintRects(const RectZone& zone) {
    RectZone added(zone);
    added.Normalize();
    // The single edits leave the check list alone here, so that it is updated once for the whole
    // zone.
    for (const Rectangle& r : added.GetRectangles()) AddFootprintRect(r, false);
    UpdateCheckList();
}

void ExcavationArea::RemoveFootprintRect(const Rectangle& rectangle, bool refresh) {
    const int16_t ground = GroundFloor();
    // A rectangle that misses the footprint was only a preview: dropping that preview is enough,
    // and bands and linkings stay untouched.
    if (!m_footprint.IntersectsRectangle(rectangle)) {
        ForEachLego(rectangle, ground, m_layer, [](ILego& lego) { lego.CancelPreview(); });
        return;
    }
    ForEachLego(rectangle, ground, m_layer, [](ILego& lego) { lego.CommitPreview(); });
    // A cut changes the rectangles the bands are derived from. All bands are therefore taken off
    // around the old rectangles while these are still known, and painted again around what remains
    // after the cut.
    m_footprint.Normalize();
    const RectZone before(m_footprint);
    for (const Rectangle& r : before.GetRectangles()) ClearSlope(r);
    std::vector<RectZone> parts;
    m_footprint.RemoveRectangleAndSplit(rectangle, parts);
    ISiteScene::Get().ReserveZone(RectZone(rectangle), true);
    // Linkings are tested against the footprint as already cut, and before the repaint, so that
    // the trenches of dropped ones no longer leave gaps in the new bands.
    DropUnfitLinkings();
    m_footprint.Normalize();
    const RectZone after(m_footprint);
    for (const Rectangle& r : after.GetRectangles()) PaintSlopes(r);
    if (refresh) UpdateCheckList();
}

void ExcavationArea::RemoveFootprintRects(const RectZone& zone) {
    RectZone removed(zone);
    removed.Normalize();
    for (const Rectangle& r : removed.GetRectangles()) RemoveFootprintRect(r, false);
    UpdateCheckList();
}

void ExcavationArea::Clear() {
    // RemoveFootprintRect changes m_footprint, so the loop runs over a copy.
    RectZone footprint(m_footprint);
    footprint.Normalize();
    for (const Rectangle& r : footprint.GetRectangles()) RemoveFootprintRect(r, true);
    BuildingManager& manager = BuildingManager::GetInstance();
    // The copy keeps the loop valid and the linkings alive should the list change while the
    // manager removes them.
    const Linkings linkings = m_linkings;
    for (const auto& linking : linkings) manager.RemoveExternalLinking(linking);
    m_linkings.clear();
    manager.ClearExternalLinkings();
}

// ---- the bands

void ExcavationArea::PaintSlopes(const Rectangle& r) {
    // The inner band is e cells wide and the outer one fills the rest up to h. With e 1 and h 3, a
    // rectangle of x and z 10 to 20 gets on its low x side an inner strip of x 9 to 10, z 9 to 21
    // and an outer one of x 7 to 9, z 7 to 23. The strips on the x sides take the corners, so
    // those on the z sides are shorter. With e 0 the inner strips have no cells and MarkBand
    // passes over them.
    const int16_t e = GetSlopeMargin(m_kind), h = GetBandWidth();
    auto band = [](int x0, int z0, int x1, int z1) {
        return Rectangle(int16_t(x0), int16_t(z0), int16_t(x1), int16_t(z1));
    };
    MarkBand(band(r.x0 - e, r.z0 - e, r.x0, r.z1 + e), Inner);
    MarkBand(band(r.x0 - h, r.z0 - h, r.x0 - e, r.z1 + h), Outer);
    MarkBand(band(r.x1, r.z0 - e, r.x1 + e, r.z1 + e), Inner);
    MarkBand(band(r.x1 + e, r.z0 - h, r.x1 + h, r.z1 + h), Outer);
    MarkBand(band(r.x0, r.z0 - e, r.x1, r.z0), Inner);
    MarkBand(band(r.x0 - e, r.z0 - h, r.x1 + e, r.z0 - e), Outer);
    MarkBand(band(r.x0, r.z1, r.x1, r.z1 + e), Inner);
    MarkBand(band(r.x0 - e, r.z1 + e, r.x1 + e, r.z1 + h), Outer);
    // MarkBand leaves out cells under linkings, so after a ClearSlope their share of the slope
    // would be lost from the zones without these remembered parts.
    m_slopeZone.AddZone(m_linkedSlope);
    m_innerSlopeZone.AddZone(m_linkedInner);
    MergeSlopes(int16_t(r.x0 - h), int16_t(r.x1 + h), int16_t(r.z0 - h), int16_t(r.z1 + h));
}

// Paints one strip of a band and adds the cells it accepted to the slope zones. Without legos each
// tag counts as 0: nothing is painted, but the zones are still filled.
void ExcavationArea::MarkBand(const Rectangle& band, Band kind) {
    if (!band.HasCells()) return;
    RectZone trenches;
    GetTrenchZoneIn(RectZone(band), trenches);
    ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes();
    const int16_t ground = GroundFloor();
    RectZone marked;
    for (int z = band.z0; z < band.z1; ++z) {
        // Accepted cells are gathered into runs along x, one rectangle each. In a row of x 10 to
        // 16 with cell 13 skipped, the runs are 10 to 13 and 14 to 16; a skipped first cell closes
        // an empty run, which adds nothing.
        int runStart = band.x0;
        auto closeRun = [&](int end) {
            if (end > runStart) marked.AddRectangle(Rectangle(int16_t(runStart), int16_t(z), int16_t(end), int16_t(z + 1)));
        };
        for (int x = band.x0; x < band.x1; ++x) {
            const GridPoint cell{int16_t(x), int16_t(z)};
            ILego* lego = legos ? &legos->GetPartitionNode(GridPosition(cell.x, ground, cell.z), m_layer) : nullptr;
            const int32_t tag = lego ? lego->GetCurrentTag() : 0;
            // Footprint and trench cells are left out for both bands. An inner mark otherwise
            // replaces anything but a dug cell, while an outer mark takes only cells that are
            // unmarked or already outer. Where bands of neighbouring rectangles overlap, the inner
            // one therefore wins, whichever was painted first.
            bool skip = m_footprint.ContainsPoint(cell);
            if (kind == Inner) skip = skip || tag == DugTag;
            if (kind == Outer) skip = skip || (tag != 0 && tag != OuterBandTag);
            skip = skip || (!trenches.IsEmpty() && trenches.ContainsPoint(cell));
            if (skip) {
                closeRun(x);
                runStart = x + 1;
                continue;
            }
            if (lego)
                lego->SetComponent(kind == Inner ? InnerBandTag : OuterBandTag,
                                   kind == Inner ? InnerBandMark : OuterBandMark, MarkDirection);
        }
        closeRun(band.x1);
    }
    // m_slopeZone holds both bands and m_innerSlopeZone the inner one alone; CollectDigRects
    // relies on that difference.
    m_slopeZone.AddZone(marked);
    if (kind == Inner) m_innerSlopeZone.AddZone(marked);
}

// Closes outer strips left next to inner marks where the bands of neighbouring rectangles meet.
// Lines are walked across all four edges of the given bounds, inwards from outside.
void ExcavationArea::MergeSlopes(int16_t x0, int16_t x1, int16_t z0, int16_t z1) {
    ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes();
    if (!legos) return;
    const int16_t ground = GroundFloor();
    const int d = GetDepth(m_kind);
    auto tagAt = [&](int x, int z) {
        // This lookup may find no node, which counts as an unmarked cell with tag 0.
        ILego* lego = legos->FindPartitionNode(GridPosition(int16_t(x), ground, int16_t(z)), m_layer);
        return lego ? lego->GetCurrentTag() : 0;
    };
    // Walks one line of 2d - 1 cells; after an inner mark, the outer marks that follow become inner ones.
    auto walk = [&](int x, int z, int dx, int dz) {
        for (int i = 0; i < 2 * d - 1; ++i, x += dx, z += dz) {
            if (tagAt(x, z) != InnerBandTag) continue;
            // A run of outer marks is followed to its end, even past the 2d - 1 cells of the line.
            // Only the inner zone gains these cells, because MarkBand put them into m_slopeZone
            // when it marked them as outer.
            while (tagAt(x + dx, z + dz) == OuterBandTag) {
                x += dx, z += dz, ++i;
                ILego& lego = legos->GetPartitionNode(GridPosition(int16_t(x), ground, int16_t(z)), m_layer);
                lego.RemoveCurrentComponent();
                lego.SetComponent(InnerBandTag, InnerBandMark, MarkDirection);
                m_innerSlopeZone.AddCell(GridPosition(int16_t(x), ground, int16_t(z)));
            }
        }
    };
    // With bounds of 7 to 23 and d 3, x runs from 10 to 19, leaving out d cells at either corner.
    // The first walk covers z 4 to 8 and the second z 25 down to 21, each centred on the first
    // cell outside the bounds.
    for (int x = x0 + d; x <= x1 - d - 1; ++x) {
        walk(x, z0 - d, 0, 1);
        walk(x, z1 + d - 1, 0, -1);
    }
    for (int z = z0 + d; z <= z1 - d - 1; ++z) {
        walk(x0 - d, z, 1, 0);
        walk(x1 + d - 1, z, -1, 0);
    }
}

// Takes the marks off a frame of the band's width around the rectangle, corners included. Marks of
// a neighbour's band inside that frame go too, so callers clear around all rectangles before they
// paint around any.
void ExcavationArea::ClearSlope(const Rectangle& r) {
    const int16_t h = GetBandWidth();
    const Rectangle strips[4] = {
        Rectangle(int16_t(r.x0 - h), int16_t(r.z0 - h), r.x0, int16_t(r.z1 + h)),
        Rectangle(r.x1, int16_t(r.z0 - h), int16_t(r.x1 + h), int16_t(r.z1 + h)),
        Rectangle(r.x0, int16_t(r.z0 - h), r.x1, r.z0),
        Rectangle(r.x0, r.z1, r.x1, int16_t(r.z1 + h)),
    };
    for (const Rectangle& strip : strips) {
        if (!strip.HasCells()) continue;
        ForEachLego(strip, GroundFloor(), m_layer, [](ILego& lego) {
            const int32_t tag = lego.GetCurrentTag();
            // Other marks in the frame, such as those of dug cells, must survive. The zones below
            // lose the whole strip regardless of tags.
            if (tag != InnerBandTag && tag != OuterBandTag) return;
            lego.CancelPreview();
            lego.RemoveCurrentComponent();
        });
        m_slopeZone.RemoveRectangle(strip);
        m_innerSlopeZone.RemoveRectangle(strip);
    }
}

void ExcavationArea::ClearLegos(const RectZone& zone) {
    RectZone cleared(zone);
    cleared.Normalize();
    for (const Rectangle& r : cleared.GetRectangles())
        ForEachLego(r, GroundFloor(), m_layer, [](ILego& lego) { lego.Clear(); });
}

// What is dug is the footprint with the inner band; the outer band is only marked. The rectangles
// are appended to what the list already holds.
void ExcavationArea::CollectDigRects(Rectangles& list) const {
    RectZone dig(m_footprint);
    dig.AddZone(m_innerSlopeZone);
    dig.Normalize();
    list.insert(list.end(), dig.GetRectangles().begin(), dig.GetRectangles().end());
}

// ---- validation, wells and jobs

void ExcavationArea::Validate() {
    // Runs once per area, so a second call can neither start the wells again nor post the jobs
    // twice.
    if (m_validated) return;
    const int16_t ground = GroundFloor();
    m_footprint.Normalize();
    m_footprint.ComputeOrientationCells(ground);
    RectZone grown(m_footprint);
    grown.Inflate(GetBandWidth());
    grown.Normalize();
    ClearLegos(grown);
    // Comes after ClearLegos, which would wipe whatever the linkings draw in the same cells.
    SettleLinkingMarks();
    // With ground water the jobs wait until OnWellChanged finds the ring complete; otherwise they
    // are posted right away.
    if (ReachesGroundWater()) {
        m_wellsPending = m_groundWater = true;
        // The ring is the outermost line of cells of the grown footprint. A footprint of x 10 to
        // 20 with a band of 3 grows to 7 to 23; taking out 8 to 22 leaves x 7 and x 22 on those
        // two sides.
        RectZone inner(grown);
        inner.Inflate(-1);
        m_wellsRemaining = RectZone(grown);
        m_wellsRemaining.RemoveZone(inner);
        m_wellsRemaining.Normalize();
        m_wellsRemaining.ComputeOrientationCells(ground);
        // The full ring is kept to recognise its cells later, while m_wellsRemaining loses a cell
        // with each one that gets its first well.
        m_wellsRing = RectZone(m_wellsRemaining);
        if (ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes()) {
            LegoPaintScheme scheme;
            for (int group = 0; group < 4; ++group) {
                scheme.tag[group] = WellTag;
                scheme.subtype[group] = WellSubtype;
                scheme.componentType[group] = WellMark;
                scheme.roomLayer[group] = m_layer;
                scheme.mode[group] = LegoPaintScheme::SetAsCurrent;
            }
            m_wellsRing.PaintOrientationCells(scheme, *legos);
        }
        SendInfo(4, std::string());
        HighlightWellsFacility();
    } else {
        PostJobs();
    }
    m_validated = true;
}

int16_t ExcavationArea::GetWellCount(const GridPosition& cell) const {
    // Looks the cell up without inserting it, so that asking adds no empty entries to the map,
    // which is saved.
    auto found = m_wellCounts.find(WellCell(cell.x, cell.floor, cell.z));
    return found == m_wellCounts.end() ? int16_t(0) : found->second;
}

// Counts the wells on each ring cell and changes the cell's mark only between none and one. Two
// wells placed give 1, then 2; taking one away leaves the cell supplied, and taking the second
// away brings back the mark and the cell's place in m_wellsRemaining. Wells outside the ring are
// ignored.
void ExcavationArea::OnWellChanged(const GridPosition& cell, bool placed) {
    if (!m_wellsRing.ContainsPoint(cell.ToPoint())) return;
    int16_t& count = m_wellCounts[WellCell(cell.x, cell.floor, cell.z)];
    // A well removed where none was counted (placed before the ring was marked) leaves the count at 0.
    if (!placed && count == 0) return;
    count = int16_t(count + (placed ? 1 : -1));
    ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes();
    ILego* lego = legos ? &legos->GetPartitionNode(GridPosition(cell.x, GroundFloor(), cell.z), m_layer) : nullptr;
    if (placed && count == 1) {
        if (lego) lego->RemoveCurrentComponent();
        m_wellsRemaining.RemoveCell(cell.ToPoint());
    } else if (!placed && count == 0) {
        if (lego) lego->SetComponent(WellTag, WellMark, MarkDirection);
        m_wellsRemaining.AddCell(GridPosition(cell.x, GroundFloor(), cell.z));
    }
    m_wellsRemaining.Normalize();
    // The last open cell releases the digging. m_jobsPosted keeps a well that is removed and
    // placed again later from posting the jobs a second time.
    if (placed && m_wellsRemaining.IsEmpty() && !m_jobsPosted) {
        BuildingManager& manager = BuildingManager::GetInstance();
        SendInfo(5, std::to_string(manager.GetArchimedeUplift()));
        m_wellsPending = m_groundWater = false;
        HighlightWellsFacility();
        PostJobs();
    }
}

void ExcavationArea::PostJobs() {
    ClearLegos(m_slopeZone);
    // Without an architect the linkings get no jobs, but the digging is still posted below.
    if (Architect* architect = BuildingManager::GetInstance().GetArchitect()) {
        std::vector<ConnectionInfo> infos;
        for (const auto& linking : m_linkings) infos.push_back(linking->GetConnectionInfo());
        architect->MakeLinkingJobs(infos);
    }
    // The message carries two lists: dig includes the inner band, ground is the bare footprint.
    Rectangles dig;
    CollectDigRects(dig);
    RectZone footprint(m_footprint);
    footprint.Normalize();
    const Rectangles ground(footprint.GetRectangles().begin(), footprint.GetRectangles().end());
    ExcavationJobMessage jobs(m_kind == Vertical ? "verticalFoundation" : "foundation", GroundFloor(), dig, ground,
                              m_kindName);
    Tarnwick::Messenger::GetInstance().Post(jobs);
    m_jobsPosted = true;
}

void ExcavationArea::HighlightWellsFacility() {
    ParameterMap parameters;
    parameters.Set("type", WellsFacilityName);
    ParameterMessage highlight(MSG_ADVISOR_HIGHLIGHT_ON, 3, parameters);
    Tarnwick::Messenger::GetInstance().Post(highlight);
}

void ExcavationArea::SendInfo(int32_t id, const std::string& floorName) {
    // A level without the message (or its file) goes on without it: the error was logged.
    try {
        InfoMessageManager& messages = InfoMessageManager::GetInstance();
        auto info = messages.CreateInfoMessage(AdvisorBuildingSite, id);
        if (!floorName.empty()) info->SetParameter("%floorname", floorName);
        messages.Send(info, false);
    } catch (const Tarnwick::Error&) {
    } catch (const std::exception&) {}
}

// ---- linkings

void ExcavationArea::AddLinking(const std::shared_ptr<ExternalLinking>& linking) {
    m_linkings.push_back(linking);
    UpdateCheckList();
    // Remembers which parts of both bands lie under the linking. MarkBand passes over those cells
    // from now on, and PaintSlopes restores them to the zones from here.
    const RectZone under(linking->GetFootprint());
    RectZone part;
    m_slopeZone.Intersection(under, part);
    m_linkedSlope.AddZone(part);
    part.Clear();
    m_innerSlopeZone.Intersection(under, part);
    m_linkedInner.AddZone(part);
    m_linkedSlope.Normalize();
    m_linkedInner.Normalize();
}

// Forgets the linking's remembered slope before any repaint, as PaintSlopes would otherwise add it
// back. DropUnfitLinkings passes repaint as false because RemoveFootprintRect, which calls it,
// paints the bands itself afterwards.
void ExcavationArea::RemoveLinking(const std::shared_ptr<ExternalLinking>& linking, bool repaint) {
    const Rectangle under = linking->GetFootprint();
    RectZone part;
    m_slopeZone.Intersection(RectZone(under), part);
    m_linkedSlope.RemoveZone(part);
    part.Clear();
    m_innerSlopeZone.Intersection(RectZone(under), part);
    m_linkedInner.RemoveZone(part);
    auto found = std::find(m_linkings.begin(), m_linkings.end(), linking);
    if (found == m_linkings.end()) return;
    m_linkings.erase(found);
    UpdateCheckList();
    if (!repaint) return;
    m_footprint.Normalize();
    const RectZone footprint(m_footprint);
    // Two separate loops: clearing around one rectangle after painting another could erase the
    // fresh band between them.
    for (const Rectangle& r : footprint.GetRectangles()) ClearSlope(r);
    for (const Rectangle& r : footprint.GetRectangles()) PaintSlopes(r);
}

void ExcavationArea::DropUnfitLinkings() {
    // Gathered first, since RemoveLinking erases from m_linkings and would break a loop over it.
    Linkings unfit;
    for (const auto& linking : m_linkings)
        if (!linking->CanPlace()) unfit.push_back(linking);
    BuildingManager& manager = BuildingManager::GetInstance();
    for (const auto& linking : unfit) {
        linking->Uninstall();
        manager.RemoveExternalLinking(linking);
        RemoveLinking(linking, false);
    }
}

void ExcavationArea::SettleLinkingMarks() {
    for (const auto& linking : m_linkings) linking->DrawComponents(2);
}

bool ExcavationArea::HasExternalLinking(int32_t type) const {
    return std::any_of(m_linkings.begin(), m_linkings.end(),
                       [type](const auto& linking) { return linking->GetType() == type; });
}

void ExcavationArea::AddLinkingTrenches(RectZone& zone, bool withSlope) const {
    // Each end grows by 3 cells, or by 3 and the band's width with the slope. With a band of 4, a
    // trench of x 10 to 14 running along x becomes 3 to 21, and without the slope 7 to 17.
    const int16_t lengthening = int16_t(3 + (withSlope ? GetBandWidth() : 0));
    for (const auto& linking : m_linkings) {
        Rectangle r = linking->GetFootprint();
        // Along the trench's own length: x for a linking that runs east-west.
        const int32_t orientation = linking->GetOrientation();
        if (orientation == 3 || orientation == 7)
            r.x0 = int16_t(r.x0 - lengthening), r.x1 = int16_t(r.x1 + lengthening);
        else
            r.z0 = int16_t(r.z0 - lengthening), r.z1 = int16_t(r.z1 + lengthening);
        zone.AddRectangle(r);
    }
}

// Adds to out without emptying it, so the caller passes an empty zone to get the trenches alone.
void ExcavationArea::GetTrenchZoneIn(const RectZone& zone, RectZone& out) const {
    for (const auto& linking : m_linkings) {
        RectZone part;
        zone.Intersection(RectZone(linking->GetFootprint()), part);
        out.AddZone(part);
    }
}

// ---- check list

void ExcavationArea::UpdateCheckList() { m_checkList->Update(); }

void ExcavationArea::BuildCheckList() {
    // The list stays, with its window and confirmation: only its items are made again.
    const std::shared_ptr<CheckListItem> list = m_checkList->GetRootItem();
    while (!list->GetChildren().empty()) list->RemoveChild(list->GetChildren().back().get());
    // Without a current project the footprint needs an area of at least 9 and a thickness of at
    // least 2. A maximum of 0 means no upper limit, and its item is then left out.
    const Project* project = ProjectManager::GetInstance().GetCurrentProject();
    const int16_t minimum = project ? project->GetFoundationMinimumSize() : int16_t(9);
    const int16_t maximum = project ? project->GetFoundationMaximumSize() : int16_t(0);
    const int16_t thickness = project ? project->GetFoundationMinimumThickness() : int16_t(2);
    auto root = std::make_shared<ExcavationRootItem>(*this);
    root->AddChild(std::make_shared<FootprintItem>(
        *this, minimum, [](const ExcavationArea& a, int16_t v) { return a.GetFootprint().GetArea() >= v; }, "_1627",
        "%d"));
    if (maximum != 0)
        root->AddChild(std::make_shared<FootprintItem>(
            *this, maximum, [](const ExcavationArea& a, int16_t v) { return a.GetFootprint().GetArea() <= v; },
            "_2090", "%d"));
    root->AddChild(std::make_shared<FootprintItem>(
        *this, thickness, [](const ExcavationArea& a, int16_t v) { return a.GetFootprint().GetThickness() >= v; },
        "_2089", "%minthickness"));
    // Being connected needs no threshold, so the test ignores the 0.
    root->AddChild(std::make_shared<FootprintItem>(
        *this, 0, [](const ExcavationArea& a, int16_t) { return a.GetFootprint().IsConnected(); }, "_1628", "%d"));
    m_checkList->AddItem(root);
    m_checkList->AddItem(std::make_shared<ExternalLinkingCheckItem>(*this, 0));
    m_checkList->AddItem(std::make_shared<ExternalLinkingCheckItem>(*this, 1));
}

// ---- saved form

bool ExcavationArea::HoldsTheSameAs(const ExcavationArea& o) const {
    // Zones are compared in their stored form: the same cells cut into other rectangles, or a
    // differing dirty state, count as different. Linkings are compared by identity and the check
    // lists by name only.
    auto same = [](const RectZone& a, const RectZone& b) {
        if (a.IsDirty() != b.IsDirty() || a.GetRectangles() != b.GetRectangles() ||
            !(a.GetBoundingBox() == b.GetBoundingBox()))
            return false;
        for (int set = 0; set < RectZone::CellSetCount; ++set)
            if (a.GetCellSet(set) != b.GetCellSet(set)) return false;
        return true;
    };
    return m_kind == o.m_kind && m_kindName == o.m_kindName && m_depth == o.m_depth && m_layer == o.m_layer &&
           m_validated == o.m_validated && m_spare == o.m_spare && m_groundWater == o.m_groundWater &&
           m_wellsPending == o.m_wellsPending && m_jobsPosted == o.m_jobsPosted && m_linkings == o.m_linkings &&
           m_wellCounts == o.m_wellCounts && m_checkList->GetName() == o.m_checkList->GetName() &&
           same(m_footprint, o.m_footprint) && same(m_slopeZone, o.m_slopeZone) &&
           same(m_innerSlopeZone, o.m_innerSlopeZone) && same(m_linkedSlope, o.m_linkedSlope) &&
           same(m_linkedInner, o.m_linkedInner) && same(m_wellsRing, o.m_wellsRing) &&
           same(m_wellsRemaining, o.m_wellsRemaining);
}

// Reading and writing run through the same calls, so their order is the save format. A new field
// needs a version of its own, with a value for saves that lack it.
void ExcavationArea::Serialize(Tarnwick::Serializer& s) {
    s.Mark("ExcavationArea");
    s.SerializeInt(m_kind);
    s.ReadWriteString(m_kindName);
    s.ReadWrite16(m_depth);
    if (s.IsReading()) {
        // The kind is checked before it serves as an index into KindNames.
        if (m_kind != Talus && m_kind != Vertical)
            s.Refuse("The digging kind " + std::to_string(m_kind) + ", which is none,");
        if (m_kindName != KindNames[m_kind])
            s.Refuse("The digging kind " + std::to_string(m_kind) + " named \"" + m_kindName + "\"");
        // Without a level (no free cells) the scene has no floors to measure against.
        const ISiteScene& scene = ISiteScene::Get();
        if (scene.GetFreeZone() && GetLowestFloor() < scene.GetBottomFloor())
            s.Refuse("An excavation " + std::to_string(m_depth) + " floors deep, below the scene,");
    }
    m_footprint.Serialize(s);
    m_checkList->Serialize(s);
    s.SerializeInt(m_layer);
    s.SerializeByte(m_validated);
    m_slopeZone.Serialize(s);
    m_innerSlopeZone.Serialize(s);
    s.SerializeByte(m_spare);

    BuildingManager& manager = BuildingManager::GetInstance();
    // Linkings are saved as their indexes in the manager's list, so the manager must already hold
    // its linkings when an area is read.
    uint32_t count = uint32_t(m_linkings.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (const auto& linking : m_linkings) {
            int32_t index = manager.GetExternalLinkingIndex(linking);
            s.SerializeInt(index);
        }
    } else {
        s.RequireCount(count, 4, "excavation linkings");
        m_linkings.clear();
        for (uint32_t i = 0; i < count; ++i) {
            int32_t index = 0;
            s.SerializeInt(index);
            try {
                m_linkings.push_back(manager.GetExternalLinkingAt(index));
            } catch (const BuildingConstruction::ExternalLinkingNotFound&) {
                s.Refuse("The external linking " + std::to_string(index) + ", which the site does not hold,");
            }
        }
    }

    // From here on fields depend on the save's version; an older save that lacks this one is read
    // as having no ground water.
    if (s.GetVersion() >= SaveVersion::ExcavationGroundWater) s.SerializeByte(m_groundWater);
    else if (s.IsReading()) m_groundWater = false;
    if (s.GetVersion() >= SaveVersion::ExcavationWellsRing) {
        s.SerializeByte(m_wellsPending);
        m_wellsRing.Serialize(s);
    } else if (s.IsReading()) {
        m_wellsPending = false;
        m_wellsRing.Clear();
    }
    if (s.GetVersion() >= SaveVersion::ExcavationWellCounts) {
        s.Mark("MapCollection");
        uint32_t wells = uint32_t(m_wellCounts.size());
        s.SerializeInt(wells);
        if (s.IsWriting()) {
            // Taken by copy, because map keys are const while the serializer's calls work on
            // variables they can also read into.
            for (auto [cell, number] : m_wellCounts) {
                auto [x, floor, z] = cell;
                s.ReadWrite16(x);
                s.ReadWrite16(floor);
                s.ReadWrite16(z);
                s.ReadWrite16(number);
            }
        } else {
            // An entry is four 16-bit values, x, floor, z and the count, hence 8 bytes.
            s.RequireCount(wells, 8, "well counts");
            m_wellCounts.clear();
            for (uint32_t i = 0; i < wells; ++i) {
                int16_t x = 0, floor = 0, z = 0, number = 0;
                s.ReadWrite16(x);
                s.ReadWrite16(floor);
                s.ReadWrite16(z);
                s.ReadWrite16(number);
                // OnWellChanged keeps counts from falling below 0, so a negative one cannot come
                // from play.
                if (number < 0) s.Refuse("A well count of " + std::to_string(number));
                m_wellCounts[WellCell(x, floor, z)] = number;
            }
        }
        s.Mark("EndMapCollection");
    }
    if (s.GetVersion() >= SaveVersion::ExcavationJobsPosted) s.SerializeByte(m_jobsPosted);
    if (s.GetVersion() >= SaveVersion::ExcavationLinkedParts) {
        m_linkedSlope.Serialize(s);
        m_linkedInner.Serialize(s);
    } else if (s.IsReading()) {
        m_linkedSlope.Clear();
        m_linkedInner.Clear();
    }
    // An older save does not tell which cells still lack a well, so the whole ring counts as open.
    // This relies on m_wellsRing having been read or emptied above.
    if (s.GetVersion() >= SaveVersion::ExcavationWellsRemaining)
        m_wellsRemaining.Serialize(s);
    else if (s.IsReading())
        m_wellsRemaining = RectZone(m_wellsRing);
    s.Mark("ExcavationArea");
    if (s.IsReading()) {
        // The items take their limits from the current project, so they are made only after
        // loading. Dropping the earlier connection keeps a second load from running the callback
        // twice.
        m_postLoad.disconnect();
        m_postLoad = s.ConnectPostLoad([this](Tarnwick::Serializer&) { BuildCheckList(); });
    }
}

} // namespace Build

#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>
#include <boost/signals2/connection.hpp>
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Geometry/RectZone.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class CheckList;
class ExternalLinking;

// The dug volume under the building: the footprint the player traces on the
// ground floor, how it is dug ("talus" with sloped sides, or "vertical") and
// how many floors deep, the slope bands painted round the footprint, the
// external linkings whose trenches cross them, the ring of wells a dig that
// reaches the ground water needs, and the check list the outline must pass
// before it is validated. It owns its zones and check list; it shares its
// linkings with the building manager's list.
class ExcavationArea {
public:
    enum Kind : int32_t { Talus = 0, Vertical = 1 };
    static const char* const KindNames[3];
    // The current tags of the marks it sets on the ground floor's legos.
    static constexpr int32_t InnerBandTag = 4, OuterBandTag = 5, WellTag = 36;
    // The lego subtype of a ring cell.
    static constexpr int32_t WellSubtype = 28;
    using Linkings = std::vector<std::shared_ptr<ExternalLinking>>;
    using Rectangles = std::list<Rectangle>;
    // A cell of the ring: x, floor, z.
    using WellCell = std::tuple<int16_t, int16_t, int16_t>;

    ExcavationArea();
    ~ExcavationArea();
    ExcavationArea(const ExcavationArea&) = delete;
    ExcavationArea& operator=(const ExcavationArea&) = delete;

    // ---- kind and depth
    // "talus" or "vertical"; another name throws Toolbox::ConversionError and changes nothing.
    void SetKind(const std::string& name);
    int32_t GetKind() const { return m_kind; }
    std::string GetKindName() const { return m_kindName; }
    void SetDepth(int16_t depth) { m_depth = depth; }
    // "talus", one floor deep.
    void Reset();
    // The floors dug, as set.
    int16_t GetDepth() const { return m_depth; }
    // The depth a kind digs: the set depth for "talus", 1 for "vertical".
    int16_t GetDepth(int32_t kind) const { return kind == Vertical ? int16_t(1) : m_depth; }
    // The width of the inner slope band: 2 for "talus", 0 for "vertical".
    static int16_t GetSlopeMargin(int32_t kind) { return kind == Vertical ? int16_t(0) : int16_t(2); }
    // The slope margin and the digging depth of the area's kind: the bands' whole width.
    int16_t GetBandWidth() const { return int16_t(GetSlopeMargin(m_kind) + GetDepth(m_kind)); }
    // The ground floor less the set depth, whatever the kind.
    int16_t GetLowestFloor() const;
    bool ReachesGroundWater() const;

    // ---- zones
    const RectZone& GetFootprint() const { return m_footprint; }
    // For a footprint made elsewhere (a test's): no band is painted.
    void SetFootprint(const RectZone& footprint) { m_footprint = RectZone(footprint); }
    const RectZone& GetSlopeZone() const { return m_slopeZone; }
    const RectZone& GetInnerSlopeZone() const { return m_innerSlopeZone; }
    const RectZone& GetLinkedSlopePart() const { return m_linkedSlope; }
    const RectZone& GetLinkedInnerPart() const { return m_linkedInner; }
    const RectZone& GetWellsRing() const { return m_wellsRing; }
    const RectZone& GetWellsRemaining() const { return m_wellsRemaining; }
    // The footprint and the slope zone added to the zone, which then grows by the margin.
    void AddFootprintTo(RectZone& zone, int16_t margin) const;
    // 0 north-west, 1 south-east, 2 south-west, 3 north-east of the footprint's box centre.
    int GetQuadrant(const GridPoint& cell) const;

    // ---- the footprint's edits and bands
    void AddFootprintRect(const Rectangle& rectangle, bool refresh);
    void AddFootprintRects(const RectZone& zone);
    void RemoveFootprintRect(const Rectangle& rectangle, bool refresh);
    void RemoveFootprintRects(const RectZone& zone);
    // The whole footprint and every linking go.
    void Clear();
    void PaintSlopes(const Rectangle& rectangle);
    void ClearSlope(const Rectangle& rectangle);
    void ClearLegos(const RectZone& zone);
    // The rectangles of the footprint and the inner slope zone, appended.
    void CollectDigRects(Rectangles& list) const;
    void MergeSlopes(int16_t x0, int16_t x1, int16_t z0, int16_t z1);

    // ---- validation, wells and the digging jobs
    void Validate();
    bool IsValidated() const { return m_validated; }
    // For an excavation made elsewhere (a test's): no job is asked for.
    void SetValidated(bool validated) { m_validated = validated; }
    // A well placed on, or removed from, a cell of the ring.
    void OnWellChanged(const GridPosition& cell, bool placed);
    // 0 for a cell of the ring without a count.
    int16_t GetWellCount(const GridPosition& cell) const;
    void PostJobs();
    bool AreJobsPosted() const { return m_jobsPosted; }
    bool AreWellsPending() const { return m_wellsPending; }
    bool HasReachedGroundWater() const { return m_groundWater; }
    void SetGroundWaterReached(bool reached) { m_groundWater = reached; }

    // ---- external linkings
    void AddLinking(const std::shared_ptr<ExternalLinking>& linking);
    void RemoveLinking(const std::shared_ptr<ExternalLinking>& linking, bool repaint);
    // The linkings whose place is no longer valid leave the site.
    void DropUnfitLinkings();
    void SettleLinkingMarks();
    bool HasExternalLinking(int32_t type) const;
    // One rectangle per linking, lengthened at both ends by 3 cells and, with
    // the slope, by the bands' width.
    void AddLinkingTrenches(RectZone& zone, bool withSlope) const;
    // The parts of the linkings' rectangles inside the zone.
    void GetTrenchZoneIn(const RectZone& zone, RectZone& out) const;
    const Linkings& GetLinkings() const { return m_linkings; }

    // ---- check list
    void BuildCheckList();
    CheckList& GetCheckList() { return *m_checkList; }

    // "ExcavationArea", kind, its name, depth, footprint, check list, layer,
    // validated, slope zones, the spare flag, the linkings by their index in
    // the building manager's list, then the fields later versions added, and
    // "ExcavationArea" again.
    void Serialize(Tarnwick::Serializer& serializer);
    // Whether the other holds what a save of this one would hold.
    bool HoldsTheSameAs(const ExcavationArea& other) const;

private:
    enum Band { Inner, Outer };
    void MarkBand(const Rectangle& band, Band kind);
    void UpdateCheckList();
    void HighlightWellsFacility();
    void SendInfo(int32_t id, const std::string& floorName);
    int16_t GroundFloor() const;

    int32_t m_kind = Talus;
    std::string m_kindName;
    // No depth until the scouring mode sets the foundation's.
    int16_t m_depth = 0;
    RectZone m_footprint;
    int32_t m_layer = 0;
    std::unique_ptr<CheckList> m_checkList;
    bool m_validated = false;
    bool m_spare = true;
    RectZone m_slopeZone;
    RectZone m_innerSlopeZone;
    RectZone m_linkedSlope;
    RectZone m_linkedInner;
    RectZone m_wellsRemaining;
    RectZone m_wellsRing;
    bool m_groundWater = false;
    bool m_wellsPending = false;
    Linkings m_linkings;
    std::map<WellCell, int16_t> m_wellCounts;
    bool m_jobsPosted = false;
    // The check list's items are made again once a load has finished.
    boost::signals2::scoped_connection m_postLoad;
};

} // namespace Build

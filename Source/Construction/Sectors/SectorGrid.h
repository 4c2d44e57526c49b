#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/Geometry/Rectangle.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Lego/LegoDirection.h"
#include "Construction/Sectors/Sector.h"
#include "Construction/Sectors/SectorArea.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class ILego;
class ISectorInfo;
class SectorDefinition;
class SectorFixed;
class SupplyArea;

// Everything traced on one floor of the building: the floor's building zones
// (one sector area each), the fixed-size sectors placed on the ground floor's
// ring, the floor's supply areas, the fixed sector being placed and the marks
// of the zones. The building manager makes one per floor and hands it out
// shared; it owns its areas, fixed sectors and supply areas.
class SectorGrid : public std::enable_shared_from_this<SectorGrid> {
public:
    using ZoneList = std::list<RectZone>;
    using RectangleList = std::list<Rectangle>;
    using SectorList = std::list<std::shared_ptr<Sector>>;
    using SectorVector = std::vector<std::shared_ptr<Sector>>;
    using FixedSectors = std::vector<std::shared_ptr<SectorFixed>>;
    // The lego subtypes the marks leave: a plain ring cell, a boundary cell, a zone cell.
    enum Subtype : int32_t { RingSubtype = 0, BoundarySubtype = 1, ZoneSubtype = 2 };
    // The settled tags of the marks.
    static constexpr int32_t RingTag = 0;
    static constexpr int32_t ZoneTag = 15;
    static constexpr int32_t StackedZoneTag = 18;
    // The component types of the category-8 blueprint, before the catalogue gives them.
    static constexpr LegoComponentType NoType = 661;
    static constexpr int16_t RingWidth = 2;
    static constexpr const char* SupplyAreaBlocksKey = "/SETTINGS/ENVIRONMENT/BLOCKS_FOR_SECTOR_SUPPLY_AREA";
    static constexpr int DefaultSupplyAreaBlocks = 6;

    // The grid of one floor from its building zones, kept as given.
    SectorGrid(const ZoneList& zones, int16_t floor);
    // An empty grid for loading.
    SectorGrid();
    SectorGrid(const SectorGrid&) = delete;
    SectorGrid& operator=(const SectorGrid&) = delete;
    virtual ~SectorGrid();

    // "SectorGrid_begin" ... "SectorGrid_end".
    virtual void Serialize(Tarnwick::Serializer& serializer);

    // ---- the floor's sectors; an earlier area wins
    // NoSectorFound when no sector holds the cell.
    const std::shared_ptr<Sector>& GetSectorAt(const GridPoint& cell) const;
    bool FindSectorAt(const GridPoint& cell, std::shared_ptr<Sector>& sector) const;
    // The type of the first sector whose rectangles hold the cell, far edges included.
    ISectorInfo* GetSectorInfoAt(const GridPoint& cell) const;
    // From the areas' cell maps.
    ISectorInfo* GetCellSectorInfo(const GridPoint& cell) const;
    int GetSectorCount() const;
    // The running index across the areas; the count when no area holds it.
    int GetSectorIndex(const std::shared_ptr<Sector>& sector) const;
    // NoSectorFound when the floor has no area.
    int32_t GetSectorTypeIndex(const Sector& sector) const;
    std::shared_ptr<Sector> GetSectorByIndex(int index) const;
    std::shared_ptr<Sector> GetSectorOfType(int32_t typeIndex, int32_t index) const;
    // Null for an index outside the list.
    std::shared_ptr<SectorFixed> GetFixedSector(size_t index) const;
    // Filter kinds of SectorArea::CollectSectors.
    void CollectSectors(int kind, SectorList& out) const;
    RectZone GetSectorsZone(int kind) const;
    void CollectSectorsOfType(const SectorDefinition& definition, SectorVector& out) const;
    // An unknown name leaves the vector empty.
    void CollectSectorsOfTypeName(const std::string& name, SectorVector& out) const;
    void CollectStackedOfType(const SectorDefinition& definition, FixedSectors& out) const;
    void CollectStackedOfTypeName(const std::string& name, FixedSectors& out) const;
    // 0 stairs, 1 lifts.
    void CollectStairsOrLifts(int kind, FixedSectors& out) const;
    void CollectStackedByName(const std::string& name, std::list<GridPoint>& out) const;
    void CollectAreaZones(std::list<std::shared_ptr<RectZone>>& out) const;
    // The sector holding the cell (when its type has the name, or any for an
    // empty name) and the sectors its doors lead to.
    void CollectLinkedSectors(const GridPoint& cell, Sector::SectorSet& out, const std::string& name) const;
    int GetInteriorArea() const;
    int GetNoBuildArea() const;
    // Each zone as a 16-bit area.
    int GetFloorArea() const;
    // Clears the zone and adds every floor zone, not grown.
    void GetFloorZone(RectZone& zone) const;
    // The areas' cell-map bounds, less the margin of one cell; (0, 0, 0, 0) when empty.
    Rectangle GetSectorsBounds() const;
    bool IsValidated() const { return m_validated; }
    void RegisterDecorables();
    void VisitSectors(const std::function<void(const std::shared_ptr<Sector>&)>& visitor) const;
    void ForEachSectorList(RectangleList& rectangles, ISectorInfo* type, const SectorArea::ListOperation& operation,
                           int mode, int32_t extra);

    // ---- tracing: the rectangle becomes sectors of the type, merged with
    // those it touches; the cells of other types' sectors are cut out of them.
    // The sectors are drawn again: marks, walls and their items' marks.
    bool AddSectorRectangle(const Rectangle& rectangle, ISectorInfo& type, bool commit);
    // The rectangle's cells leave every sector and every area's zone.
    bool ClearRectangle(const Rectangle& rectangle, bool commit);
    // Each rectangle of the zone becomes sectors of the type; before the
    // floor's first sector the advisor's notices are posted.
    bool AddSectorZone(const RectZone& zone, ISectorInfo& type, bool commit);
    // The placed fixed sectors over the zone go back to the ring, then its cells are cleared.
    bool EraseZone(const RectZone& zone, bool commit);
    bool RemoveFixedSectorsIn(const Rectangle& rectangle);
    // Every sector's outline again, then (with marks) its marks, its walls
    // and its items' marks.
    void RedrawSectors(bool marks = true);

    // ---- dragging a border: the piece of a sector of the type nearest to
    // the cell is grabbed, then dragged across cells while the button is held
    // and applied on its release.
    void GrabBorder(const GridPoint& cell, ISectorInfo* type);
    void UpdateBorderDrag(const GridPoint& cell, bool held);
    // ---- cutting a sector along a row or column, from points in cells
    void StartCut(float x, float z);
    void UpdateSectorCut(float x, float z);
    void ClearCutPreview();
    void ApplyCut();
    // ---- merging two sectors of one type by the border between them
    void UpdateMergeHover(float x, float z);
    std::shared_ptr<Sector> FindMergeNeighbour(float x, float z);
    void ShowBorderPreview(const OutlineEdge& segment);
    void ClearBorderPreview(const OutlineEdge& segment);
    void ApplyMerge();
    bool IsBorderGrabbed() const { return m_borderGrabbed; }
    const OutlineEdge& GetGrabbedSegment() const { return m_grabbed; }
    const std::shared_ptr<Sector>& GetCutSector() const { return m_cutSector; }
    // The cells of the cut line, first and last.
    GridPoint GetCutStart() const { return m_cutStart; }
    GridPoint GetCutEnd() const { return m_cutEnd; }
    bool IsCutAlongX() const { return m_cutAlongX; }
    const std::shared_ptr<Sector>& GetMergeSectorA() const { return m_mergeA; }
    const std::shared_ptr<Sector>& GetMergeSectorB() const { return m_mergeB; }

    // ---- supply areas
    // The first default area without extra areas, else the nearest extra area
    // that holds a unit within 5000 cells, or null.
    SupplyArea* GetNearestSupplyArea(const GridPoint& cell) const;
    SupplyArea* GetSupplyAreaForSector(const Sector& sector) const;
    SupplyArea& AddSupplyArea();
    // Where the second default area's next unit goes near the cell.
    GridPosition FindFreeStorageCell(const GridPosition& cell) const;
    // Stores the quantity on the second default area near the cell, adding
    // units until it has room, and posts message 77. A material that area
    // refuses, or that no unit can hold, is refused: nothing changes.
    bool StoreMaterial(int32_t material, int32_t quantity, const GridPosition& cell);

    // ---- the floor's life
    // Closes the drawing: job requests and the validated flag once, the
    // choice sets locked every time.
    void Validate();
    void PostJobRequests();
    void HideFixedSectorPlan();

    // ---- fixed sectors
    std::shared_ptr<SectorFixed> CreateFixedSectorPreview(const GridPoint& centre, ISectorInfo& type);
    void MoveFixedSectorPreview(const GridPoint& centre, ISectorInfo& type);
    void RotateFixedSectorPreview();
    // Whether the item can go at the rectangle facing the orientation; both
    // may come back changed (fitted on the ring, snapped onto a template).
    bool CanPlaceFixedSector(const SectorFixed& fixed, Rectangle& rectangle, int32_t& orientation);
    bool FitFixedSectorOutside(const SectorFixed& fixed, Rectangle& rectangle, int32_t& orientation) const;
    // Places the preview and makes the next one at its place.
    bool PlaceFixedSector();
    // For the footprint asked for, which the item takes only once it fits there.
    bool FindStackTarget(const SectorFixed& fixed, const Rectangle& footprint, uint32_t& reference) const;
    bool IsStackTargetValid(const SectorFixed& fixed, const Rectangle& footprint, uint32_t reference) const;
    bool IsInFloorZone(const Rectangle& rectangle) const;
    // The strips beside the rectangle facing the building (front) and away from it (back).
    static bool GetFrontAndBackStrips(const Rectangle& rectangle, int32_t orientation, Rectangle& front,
                                      Rectangle& back);

    // ---- the marks of the building zones
    // Once per grid; then the sectors the floor below imposes.
    void DrawRing();
    // The marks of the zone's cells of one orientation code and of the cells outside them.
    void MarkRingOrientation(const RectZone& zone, Orientation code);
    void MarkRingCell(const GridPosition& cell, LegoDirection direction);
    void MarkRingSide(const GridPosition& corner, const GridPosition& offset, LegoDirection direction);
    void MarkRingConcaveCorner(const GridPosition& cell, LegoDirection direction);

    // ---- direct reads
    int16_t GetFloor() const { return m_floor; }
    int16_t GetGroundFloor() const { return m_groundFloor; }
    bool IsRingDrawn() const { return m_ringDrawn; }
    const ZoneList& GetFloorZones() const { return m_floorZones; }
    const RectZone& GetRingZone() const { return m_ringZone; }
    // The zones grown by the ring on the ground floor, put together.
    const RectZone& GetGrownFloorZone() const { return m_floorZone; }
    const std::list<std::shared_ptr<SectorArea>>& GetAreas() const { return m_areas; }
    const FixedSectors& GetFixedSectors() const { return m_fixedSectors; }
    const std::shared_ptr<SectorFixed>& GetFixedSectorPreview() const { return m_preview; }
    uint32_t GetStackTarget() const { return m_stackTarget; }
    SupplyArea& GetFirstDefaultSupplyArea() { return *m_firstSupplyArea; }
    SupplyArea& GetSecondDefaultSupplyArea() { return *m_secondSupplyArea; }
    const std::list<std::shared_ptr<SupplyArea>>& GetExtraSupplyAreas() const { return m_extraSupplyAreas; }
    LegoComponentType GetOutsideMarkType() const { return m_outsideMark; }
    LegoComponentType GetBorderType() const { return m_borderType; }
    LegoComponentType GetConvexType() const { return m_convexType; }
    LegoComponentType GetConcaveType() const { return m_concaveType; }

private:
    void FillDefaultSupplyArea();
    void SetDefaultCategories();
    void TakeEmptyTypes();
    // The lego of the cell on the blueprint layer, made when missing; null without a scene.
    ILego* Lego(const GridPosition& cell) const;
    void PutOutsideMark(const GridPosition& cell, LegoDirection direction);
    // Every area's cell map is made again over the rectangle; then the sectors are drawn again.
    void RefreshAreas(const Rectangle& rectangle, bool marks = true);
    // The advisor's notices before the floor's first sector.
    void PostFirstSectorNotices() const;
    // The area that holds the sector; null when none does.
    SectorArea* AreaOf(const std::shared_ptr<Sector>& sector) const;
    // The mark of a type (the empty mark for none) as a preview on the cell.
    void PreviewMark(const GridPoint& cell, const ISectorInfo* type, LegoDirection direction);
    void CancelPreview(const GridPoint& cell);
    void CancelPreviews(const Rectangle& rectangle);

    ZoneList m_floorZones;
    RectZone m_ringZone;
    RectZone m_floorZone;
    int16_t m_floor = 0;
    int16_t m_groundFloor = 0;
    bool m_validated = false;
    bool m_ringDrawn = false;
    std::list<std::shared_ptr<SectorArea>> m_areas;
    LegoComponentType m_outsideMark = NoType;
    LegoComponentType m_borderType = NoType;
    LegoComponentType m_convexType = NoType;
    LegoComponentType m_concaveType = NoType;
    std::shared_ptr<SectorFixed> m_preview;
    uint32_t m_stackTarget = SectorArea::NoSector;
    std::unique_ptr<SupplyArea> m_firstSupplyArea;
    std::list<std::shared_ptr<SupplyArea>> m_extraSupplyAreas;
    FixedSectors m_fixedSectors;
    std::unique_ptr<SupplyArea> m_secondSupplyArea;
    // What a drag, a cut or a merge on the floor is doing; not saved.
    bool m_previewShown = false;
    OutlineEdge m_grabbed;
    bool m_borderGrabbed = false;
    Rectangle m_previewRect;
    GridPoint m_borderAnchor;
    float m_cutAnchorX = 0.0f, m_cutAnchorZ = 0.0f;
    std::shared_ptr<Sector> m_cutSector;
    GridPoint m_cutStart, m_cutEnd;
    bool m_cutAlongX = false;
    std::shared_ptr<Sector> m_mergeA, m_mergeB;
    // The border whose cells show the merge preview, while they do.
    bool m_mergePreviewShown = false;
    OutlineEdge m_mergePreview;
};

} // namespace Build

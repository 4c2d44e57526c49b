#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "Construction/Geometry/OutlineEdge.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/Geometry/Rectangle.h"
#include "Construction/Geometry/SectorOutline.h"
#include "Construction/Sectors/ISector.h"

namespace Build {

class DecorableWindow;
class SectorConnexion;
class SectorDefinition;
class SectorFixed;

// A room or other space traced on one floor: a zone of cells of one sector
// type, the fixed sectors placed inside it (stairs, lifts, shafts), the window
// openings of its walls, the wall runs of its outline with the sector across
// each, the cells free for decorations and those designated in it, and the
// running mean of the quality of the work done in it. It draws its plan marks
// and walls on the site and asks for its jobs. Always held by a shared pointer.
class Sector : public ISector, public std::enable_shared_from_this<Sector> {
public:
    using FixedSectors = std::vector<std::shared_ptr<SectorFixed>>;
    using Windows = std::vector<std::unique_ptr<DecorableWindow>>;
    using WallRuns = std::list<SectorOutline>;
    using Segments = std::list<Rectangle>;
    using SectorSet = std::set<const Sector*>;

    static constexpr const char* WasteSearchRadiusKey = "/SETTINGS/ENVIRONMENT/SEARCH_RADIUS_FOR_SECTOR_WASTE";
    // CollectFixedSectorZone takes every fixed sector for this name.
    static constexpr const char* AllFixed = "%all_fixed%";

    Sector(ISectorInfo* type, int16_t floor);
    // For loading: no type, floor 0.
    Sector();
    ~Sector() override;

    // "Sector;<category>;<type>", with ";is_balcony" for a balcony type.
    std::string GetDecorationKey() const override;
    // A random side and a free cell where the decoration's footprint fits.
    void PlaceDecoration(const DecorationComponent& decoration, std::vector<DecorationPlacement>& placements) override;
    void Serialize(Tarnwick::Serializer& serializer) override;
    int GetArea() const override;
    bool ContainsPoint(int16_t x, int16_t z) const override;
    GridPoint GetDesignatedCell() override;
    bool CanDesignateCell(int16_t x, int16_t z) const override;
    void SetCellDesignated(int16_t x, int16_t z, bool remove) override;

    virtual bool ContainsCell(int16_t x, int16_t z) const;
    // The type's bounds, read as unsigned 16-bit values: a maximum of -1 never fails.
    virtual bool IsAreaInBounds() const;
    virtual bool IsAreaAboveMinimum() const;
    virtual bool IsAreaBelowMaximum() const;
    virtual int GetThickness() const;
    // The longer side of the zone's bounding box.
    virtual int GetLength() const;
    virtual bool IsThicknessInBounds() const;
    // The length against the type's maximum thickness.
    virtual bool IsLengthBelowMaximum() const;
    virtual bool IsThicknessAboveMinimum() const;

    std::shared_ptr<RectZone> GetZone() const { return m_zone; }
    void SetZone(const std::shared_ptr<RectZone>& zone);
    Rectangle GetBoundingBox() const { return m_zone->GetBoundingBox(); }
    bool ContainsRectangle(const Rectangle& rectangle) const { return m_zone->ContainsRectangle(rectangle); }
    bool IsInFixedSector(int16_t x, int16_t z) const;

    // Takes in the candidates that touch the zone, pass after pass, erasing
    // them from the list; this sector when it took any, else null.
    std::shared_ptr<Sector> ExtendWith(std::list<Rectangle>& candidates);
    // Takes the other's cells and fixed sectors.
    void Merge(Sector& other);
    bool IsAdjacentSameType(const Sector& other) const;
    // An overlapped fixed sector gives way to the new one.
    void AddFixedSector(const std::shared_ptr<SectorFixed>& fixed);
    // The new zone; fixed sectors whose corner it lacks go to the receiver.
    void ResetZone(const std::shared_ptr<RectZone>& zone, Sector& receiver);
    // Cuts the cells out: the first connected part left stays the zone, the
    // others go to `pieces`; fixed sectors no longer wholly inside go to `dropped`.
    void CutZone(const RectZone& cut, std::list<RectZone>& pieces, FixedSectors& dropped);
    // Some fixed sector's footprint crosses the segment.
    bool HasFixedSectorCrossing(const Rectangle& segment) const;

    void CollectFixedSectorZone(const std::string& name, RectZone& zone) const;
    void CollectFixedSectorPositions(const std::string& name, std::list<GridPoint>& positions) const;
    void CollectFixedSectorsOfDefinition(const SectorDefinition& definition, FixedSectors& out) const;
    // Kind 0 stairs, 1 lifts; any other kind none.
    void CollectFixedSectorsOfKind(int kind, FixedSectors& out) const;

    void AddQualitySample(float quality);
    // Kind 0: the type's score + 2 x mean - 2; 1: the type's score; 2: the
    // mean; each within 0 and 5. Any other kind: 1.
    float GetQualityScore(int kind, int keyFactor) const;
    float GetQualityMean() const { return m_qualityMean; }

    // When the cell lies in the sector (far edges included), the piece of its
    // outline nearest to it, with the sector across it read from the grid.
    bool FindNearestOutline(const GridPoint& cell, const OutlineEdge::SectorGrid& grid, OutlineEdge& nearest) const;

    // The sector, its windows and its fixed sectors, for the decoration manager.
    void RegisterDecorables();
    // Keeps a window cut in the sector's walls when no pier stands on the
    // cells along its outside; a window not kept is deleted.
    void AddWindowIfClear(std::unique_ptr<DecorableWindow> window);
    // Deletes the windows whose outside run passes through the cell.
    void RemoveWindowsAt(const GridPoint& cell);
    // The segments less the stretches of the grid lines its windows take.
    void ClipByOpenings(Segments& segments) const;
    // The stretches of the edge its windows take, each from its lower end.
    void CollectOpeningsOnEdge(const OutlineEdge& edge, Segments& out) const;

    // ---- on the site
    // Posts the job requests of the sector and of its fixed sectors (message
    // 48) after registering its walls and cutting its windows; a fixed-size
    // sector posts none.
    virtual void GenerateJobs();
    // The zone's cells classified on the floor, its plan marks cleared, its
    // supply area made, and the footprints the floor above must carry
    // recorded with the building manager.
    virtual void Commit();
    // Every cell of the zone gets the type's mark on the blueprint layer.
    virtual void DrawFloorMarks();
    // Walks the wall runs: lays their pieces (place), registers the walls and
    // cuts the windows (registerWalls); a balcony lays its railing cell by
    // cell. The fixed sectors go to the caller's list.
    virtual void BuildWalls(FixedSectors& fixed, bool place, bool registerWalls);
    // The outline again, from the zone's rectangles and the cell index.
    virtual void RebuildWallRuns(const OutlineEdge::SectorGrid& cells);
    // The zone, less the corners for a balcony.
    void ComputeFreeCells();

    // ---- the wall runs
    // The share of the walls that face no sector or one that is not inside; 0 without walls.
    float GetFacadeRatio() const;
    // A run along a sector of the connexion's other type, or a side of a
    // fixed sector of that type stacked inside, is long enough for it.
    bool CanConnect(const SectorConnexion& connexion) const;
    bool HasOpening() const;
    void CollectOpeningPositions(std::list<GridPoint>& positions) const;
    // The sectors reached through the doors, and beyond; the name keeps only
    // that type's (every type for an empty name).
    void CollectConnectedSectors(SectorSet& out, const std::string& name) const;
    // The point of the walls nearest to the cell, when the sector holds it.
    bool FindNearestWallPoint(const GridPoint& cell, GridPoint& point) const;
    // The stretches of the segment along the fixed sectors' footprints.
    void CollectFixedSectorEdges(const Rectangle& segment, Segments& out) const;
    // The segments less their stretches along the fixed sectors' footprints.
    void CutSegmentsAtFixedSectors(Segments& segments) const;
    const WallRuns& GetWallRuns() const { return m_wallRuns; }

    const FixedSectors& GetFixedSectors() const { return m_fixedSectors; }
    const Windows& GetWindows() const { return m_windows; }
    const std::list<GridPoint>& GetDesignatedCells() const { return m_designatedCells; }
    RectZone& GetFreeCells() { return m_freeCells; }
    int16_t GetWasteSearchRadius() const { return m_wasteSearchRadius; }

private:
    // The zone less the cells of the supply areas around its centre.
    RectZone SupplyAreaZones() const;
    void ChangeCount(ISectorInfo* type, int16_t amount) const;
    void PostTutorialTexts(const ISectorInfo& type) const;
    void Reshaped();
    // True for a sector of no type, or when the measure keeps to one of its
    // type's limits: at most it with below, at least it without.
    bool KeepsTo(int (Sector::*measure)() const, int16_t SectorDefinition::*limit, bool below) const;

    FixedSectors m_fixedSectors;
    std::shared_ptr<RectZone> m_zone;
    RectZone m_freeCells;
    int16_t m_wasteSearchRadius;
    void CollectConnected(SectorSet& out, SectorSet& visited, const std::string& name) const;
    // The longest stretch of the item's sides along which this sector's own cells run.
    int16_t LongestBorderedSide(const SectorFixed& item) const;
    void CreateSupplyArea();

    std::list<GridPoint> m_designatedCells;
    float m_qualityMean = 0.f;
    float m_qualityCount = 0.f;
    Windows m_windows;
    WallRuns m_wallRuns;
};

} // namespace Build

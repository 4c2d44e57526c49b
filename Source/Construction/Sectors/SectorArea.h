#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Geometry/OutlineEdge.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/Geometry/Rectangle.h"
#include "Construction/Sectors/Sector.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class ISectorInfo;
class SectorDefinition;
class SectorFixed;

// One building zone of a floor with the sectors traced in it, grouped by
// sector type. The groups follow the order of the types in the current
// project, so that the running index of a sector and "the first sector in
// area order" are the same from one run to the next. A cell index gives the
// sector of a cell at once.
class SectorArea {
public:
    using SectorVector = std::vector<std::shared_ptr<Sector>>;
    using SectorList = std::list<std::shared_ptr<Sector>>;
    using RectangleList = std::list<Rectangle>;
    // An operation on the sectors of one type: (area, the type's sectors, the
    // rectangles of the editing step, the type asked for, an extra value).
    using ListOperation = std::function<void(SectorArea&, SectorVector&, RectangleList&, ISectorInfo*, int32_t)>;
    struct Entry {
        ISectorInfo* type;
        SectorVector sectors;
    };
    // Which types ForEachSectorList visits.
    enum SelectionMode { OnlyTheType = 0, OtherTypes = 1, AllTypes = 2 };
    // A packed sector reference: the type's index in the project << 16 | the
    // sector's index among its type's sectors.
    static constexpr uint32_t NoSector = 0xdeadbeef;
    static uint32_t PackReference(int32_t typeIndex, int32_t index) {
        return uint32_t(typeIndex) << 16 | (uint32_t(index) & 0xffff);
    }

    explicit SectorArea(int16_t floor);
    // For loading: floor 0.
    SectorArea();
    SectorArea(const SectorArea&) = delete;
    SectorArea& operator=(const SectorArea&) = delete;
    virtual ~SectorArea();

    // The sector vectors (no type is written: each takes the type of its first
    // sector, and an empty one is dropped), the zone, the floor and two
    // reserved values between "SectorArea_begin" and "SectorArea_end".
    virtual void Serialize(Tarnwick::Serializer& serializer);
    void SerializeZone(Tarnwick::Serializer& serializer);
    static void SerializeSectors(Tarnwick::Serializer& serializer, SectorVector& sectors);

    // Single sectors.
    void AddSector(const std::shared_ptr<Sector>& sector);
    void RemoveSector(const std::shared_ptr<Sector>& sector);
    // The sector's place among its type's sectors; 0 when it is not there.
    int32_t GetSectorTypeIndex(const Sector& sector) const;
    // Null for a type without sectors here or an index past them.
    std::shared_ptr<Sector> GetSectorOfType(int32_t typeIndex, int32_t index) const;

    // Runs the operation on the selected types' sectors with the same list,
    // and adds what each changed in number to the project's counters of its
    // type on this floor (not for fixed-size types).
    void ForEachSectorList(RectangleList& rectangles, ISectorInfo* type, const ListOperation& operation, int mode,
                           int32_t extra);
    // Turns the rectangles into new sectors of the type, each one group of
    // rectangles that touch, and merges into each the older sectors it touches.
    static void AddAndMergeSectors(SectorArea& area, SectorVector& sectors, RectangleList& rectangles,
                                   ISectorInfo* type, int32_t extra);

    // The outline piece nearest to the cell among the sectors of the type.
    bool GrabBorder(const GridPoint& cell, const ISectorInfo& type, OutlineEdge& piece) const;
    // The first sector whose zone holds the fixed sector's footprint and whose
    // type does not forbid the fixed sector's type.
    bool FindStackTarget(const SectorFixed& fixed, uint32_t& reference) const;
    bool IsStackTargetValid(const SectorFixed& fixed, uint32_t reference) const;
    // The same for the footprint the fixed sector would take elsewhere.
    bool FindStackTarget(const SectorFixed& fixed, const Rectangle& footprint, uint32_t& reference) const;
    bool IsStackTargetValid(const SectorFixed& fixed, const Rectangle& footprint, uint32_t reference) const;
    bool StackFixedSector(const std::shared_ptr<SectorFixed>& fixed, uint32_t reference);

    // Look-ups, in area order: types in the project's order, then sectors in
    // the order they came.
    int GetSectorCount() const;
    // NoSectorFound when no sector holds the cell.
    const std::shared_ptr<Sector>& GetSectorAt(const GridPoint& cell) const;
    bool FindSectorAt(const GridPoint& cell, std::shared_ptr<Sector>& sector) const;
    // The type of the first sector holding the grid point (far edges included).
    ISectorInfo& GetSectorTypeAt(const GridPoint& point) const;
    // Through the cell index; null outside it or where no sector lies.
    ISectorInfo* GetSectorTypeAtCell(const GridPoint& cell) const;
    int GetSectorIndex(const std::shared_ptr<Sector>& sector) const;
    std::shared_ptr<Sector> GetSectorByIndex(int index) const;
    // Filter kinds: 0 all, 1 inside, 2 not inside, 3 can be built on, 4 cannot,
    // 5 and 6 need a scaffold, 7 not tracable and stacked over some type,
    // 8 allow a balcony; any other kind none.
    void CollectSectors(int kind, SectorList& out) const;
    void CollectSectorsOfDefinition(const SectorDefinition& definition, SectorVector& out) const;
    RectZone GetSectorsZone(int kind) const;
    int GetInsideArea() const;
    int GetNonBuildableArea() const;
    void CollectFixedSectorsOfKind(int kind, Sector::FixedSectors& out) const;
    void CollectFixedSectorPositions(const std::string& name, std::list<GridPoint>& out) const;
    void CollectFixedSectorsOfDefinition(const SectorDefinition& definition, Sector::FixedSectors& out) const;

    // Every sector's job requests.
    void GenerateAllJobs();
    // Every sector confirmed, then the zone's cells classified when it holds any.
    void CommitSectors();
    void RegisterAllDecorables();
    void ForEachSector(const std::function<void(const std::shared_ptr<Sector>&)>& visitor) const;

    // The index covers the sectors' bounding boxes grown by one cell; a cell
    // no sector covers any more holds none.
    void RebuildCellIndex();
    void ClearCellIndex(const Rectangle& rectangle);
    const Rectangle& GetCellIndexBounds() const { return m_cellBounds; }
    OutlineEdge::SectorGrid GetCellGrid() const;

    // Operations on one vector of sectors of this area.
    void DrawAllFloorMarks(SectorVector& sectors);
    // The walls laid at once; the sectors' fixed sectors leave the plan.
    void DrawAllWalls(SectorVector& sectors);
    void RebuildAllWallRuns(SectorVector& sectors);
    // The list less the zone of each sector in turn.
    void SubtractSectorZones(SectorVector& sectors, RectangleList& rectangles);
    // Cuts the cells out of the sectors: a piece left apart becomes a sector
    // of its own and takes the fixed sectors that lie in it; emptied sectors go.
    void CutSectors(SectorVector& sectors, const RectangleList& cut, bool removeFromArea);

    const std::list<Entry>& GetEntries() const { return m_entries; }
    const std::shared_ptr<RectZone>& GetZone() const { return m_zone; }
    int16_t GetFloor() const { return m_floor; }

private:
    Entry* FindEntry(const ISectorInfo* type);
    const Entry* FindEntry(const ISectorInfo* type) const;
    Entry& TakeEntry(ISectorInfo* type);
    const Entry* FindEntryOfIndex(int32_t typeIndex) const;
    Sector* Referenced(uint32_t reference) const;
    static bool CanHost(const Sector& host, const SectorFixed& fixed, const Rectangle& footprint);
    // Drops a sector that left the area from the cell index.
    void Forget(const Sector* sector);

    std::list<Entry> m_entries;
    std::shared_ptr<RectZone> m_zone;
    int16_t m_floor;
    std::vector<const ISector*> m_cellIndex;
    Rectangle m_cellBounds;
    uint32_t m_reserved[2] = {0, 0xdeadbeef};
};

} // namespace Build

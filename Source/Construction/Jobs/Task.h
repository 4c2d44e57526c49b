#pragma once
#include <cstdint>
#include <exception>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/Jobs/Job.h"
#include "Construction/Jobs/JobElement.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class MetaSubTask;
class MetaTask;
class Schema;
class Sector;
class SubTask;
class Tile;

// The run-time instance of a task definition on one floor of a schema: the
// tiles its where kind cut from the job's zones, and per tile a group of
// sub-tasks, one per sub-task definition, waiting to be taken in definition
// order. A taken sub-task moves to the handed-out list until it is finished or
// given back. The task owns its tiles and sub-tasks, holds its schema, and is
// removed from it when no sub-task is left.
class Task : public JobElement {
public:
    using SubTasks = std::list<std::shared_ptr<SubTask>>;
    using Tiles = std::vector<std::shared_ptr<Tile>>;
    // The waiting sub-tasks of one tile. Busy while one of them is handed out.
    struct Group {
        bool started = false;
        bool busy = false;
        SubTasks subTasks;
    };
    using Groups = std::list<Group>;
    // Tiles by their cell, in x then z order.
    using CellMap = std::map<GridPoint, std::shared_ptr<Tile>>;
    using PierList = BuildingConstruction::BuildingManager::PierList;
    // No pending tile is a buddy of the tile.
    class NoBuddyFound : public std::exception {
    public:
        const char* what() const noexcept override { return "No buddy found"; }
    };
    // The lego kinds the border and wall generators give to sides, convex and
    // concave corners; NoLego marks none.
    struct BorderLegos {
        int32_t side, convex, concave;
    };
    static constexpr int32_t NoLego = 661;

    Task(const MetaTask& definition, const std::shared_ptr<Schema>& schema, int16_t floor);

    // Cuts copies of the job's zones into tiles by the definition's where
    // kind, less the excluded sectors and fixed elements, in the definition's
    // order; the caller's lists stay as they are.
    void GenerateTiles(const Job::Rectangles& zone1, const Job::Rectangles& zone2, const Job::Rectangles& zone3);
    void TileZones(Job::Rectangles& zone1, Job::Rectangles& zone2, Job::Rectangles& zone3);

    // ---- the tests the tiling filters and pairs its tiles by, on the task floor
    bool IsSurroundedBySectors(const GridPoint& cell) const;
    bool HasNeighbourWithoutSector(const GridPoint& cell) const;
    // The sector one step from the tile's origin toward its origin cell's side; null for none.
    std::shared_ptr<Sector> GetSectorBeyond(const Tile& tile) const;
    // The wall of the tile's origin has a sector across that hides it: any
    // sector beyond one that is not inside, an inside one beyond an inside
    // one. A cell in no sector counts as not inside.
    bool IsWallBetweenSectors(const Tile& tile) const;
    // The cell is a border cell of a sector of the job; the flags of the last zone asked.
    bool IsOnSectorBorder(const GridPoint& cell, bool& southEdge, bool& eastEdge) const;
    // A pending tile at whole-cell distance 1 from the candidate, in its block
    // of `step` cells counted from the origin along its row or column.
    static bool HasBuddy(const GridPoint& origin, int16_t step, const Tiles& pending, const Tile& candidate);
    // The first such tile; NoBuddyFound when there is none.
    static std::shared_ptr<Tile> FindBuddy(const GridPoint& origin, int16_t step, const Tiles& pending,
                                           const Tile& candidate);
    // A pier after the current one whose grid point lies 3 (short) or 4
    // (long) cells toward the side (0 to 3), along the job sectors' borders,
    // with one of the two cells surrounded by sectors; a short one wins.
    bool FindBeamPartner(int32_t side, size_t current, const PierList& piers, bool& longSpan) const;

    // ---- list operations of the tiling
    // Neighbouring tiles grouped into strips of `length` cells along a wall,
    // aligned from the origin, `thickness` cells thick; the others stay alone.
    static void MergeIntoSections(const GridPoint& origin, Tiles& tiles, int16_t length, int16_t thickness);
    // A later tile loses its cells that face an earlier one of a side 0 to 3:
    // the cell beside it of the same side (north, south) or the opposite one
    // (east, west); a tile left without cells goes.
    static void RemoveFacingCells(Tiles& tiles);
    // Each tile followed by one that continues it, else by the nearest one.
    static void OrderTilesAlongWalls(Tiles& tiles);
    // From the zone's middle outward, quarter by quarter: north-west,
    // south-west, north-east, south-east, each tile taking its quarter's side.
    static void OrderTilesByQuarters(Tiles& tiles, const Job::Rectangles& zone);
    // A group per tile, a sub-task per definition in each; the work total and the reference cell.
    void CreateSubTasks(int32_t choiceSet);
    // Posts a material request (76) per input material of the waiting sub-tasks.
    void RequestMaterials();
    void OnStart() override;
    void OnFinish() override;

    // Offers the first sub-task of every group that is not busy; true when one was taken.
    bool HandOutSubTasks();
    void TakeSubTask(const std::shared_ptr<SubTask>& subTask);
    // Back to the front of its tile's group, or of the groups as a group of its own.
    void ReturnSubTask(const std::shared_ptr<SubTask>& subTask);
    // A completed sub-task leaves; the last one ends the task.
    void RemoveFinishedSubTask(const std::shared_ptr<SubTask>& subTask);
    // The waiting sub-tasks at once: their missing materials provided and used,
    // those with a performer completed in the mode; only the first one unless `all`.
    void ForceComplete(bool all, int32_t mode);
    void CollectMaterials(Job::Quantities& quantities, bool withRequired, Job::Cells& cells) const;
    // Empties the groups and the handed-out list.
    void DropSubTasks();

    bool IsComplete() const { return m_handedOut.empty() && m_groups.empty(); }
    int16_t GetWorkFloor() const;
    int16_t GetEffectFloor() const;
    int16_t GetIconFloor() const;

    // The saved numbering: handed-out sub-tasks first, then the groups, each
    // group of n sub-tasks taking n + 1 positions. The count of positions for
    // one that is in neither list.
    uint32_t GetSubTaskIndex(const SubTask& subTask) const;
    // A position past the end gives the first handed-out sub-task; none when
    // there is no such sub-task or the position is a group's spare one.
    std::shared_ptr<SubTask> GetSubTaskAt(uint32_t position) const;
    // The first equal tile's position; 0 when none is equal.
    uint32_t GetTileIndex(const Tile& tile) const;
    const std::shared_ptr<Tile>& GetTileAt(uint32_t position) const { return m_tiles.at(position); }
    uint32_t GetMetaSubTaskIndex(const MetaSubTask& definition) const;
    Groups::iterator FindSubTaskGroup(const SubTask& subTask);
    // The first group whose first sub-task lies on an equal tile, made not busy; null when none.
    Group* TakeGroupOfTile(const Tile& tile);
    // Same size, origin, present cells and side.
    static bool AreTilesEqual(const Tile& a, const Tile& b);

    void Serialize(Tarnwick::Serializer& serializer) override;
    std::shared_ptr<JobElement> GetOwner() const override;
    // The sub-tasks, by the saved numbering; a position that names none is a damaged save.
    uint32_t GetChildIndex(const JobElement& child) const override;
    std::shared_ptr<JobElement> GetChildAt(uint32_t position) const override;

    const MetaTask& GetMetaTask() const { return *m_definition; }
    const std::shared_ptr<Schema>& GetSchema() const { return m_schema; }
    int16_t GetFloor() const { return m_floor; }
    int32_t GetWorkTotal() const { return m_workTotal; }
    const Tiles& GetTiles() const { return m_tiles; }
    const SubTasks& GetHandedOut() const { return m_handedOut; }
    const Groups& GetGroups() const { return m_groups; }
    GridPoint GetReferenceCell() const { return m_referenceCell; }

private:
    uint32_t PositionOf(const JobElement* element) const;

    // ---- tiling
    const Job& GetJob() const;
    int16_t GetTilingFloor() const;
    void ExcludeFromTiling(Job::Rectangles& zone) const;
    void GenerateByWhereKind(const Job::Rectangles& zone1, const Job::Rectangles& zone2, const Job::Rectangles& zone3);
    // Side deltas (left, top, right, bottom) grow the zone, as RectZone::InflateSides.
    void AddBorderTiles(const RectZone& zone, bool inward, const Rectangle& deltas, bool sides, bool convex,
                        bool concave, CellMap& cells, const BorderLegos& legos);
    void AddBorderTiles(const Job::Rectangles& zone, bool inward, int16_t margin, bool sides, bool convex, bool concave,
                        CellMap& cells, const BorderLegos& legos = {NoLego, NoLego, NoLego});
    void AddCellTiles(const Job::Rectangles& zone, int16_t shrink);
    void AddCellTile(const GridPoint& cell, int32_t side, CellMap& cells, int32_t lego);
    void AddNearestDeliveryTile(const Job::Rectangles& zone);
    void RemoveHiddenBoundaryTiles();
    void RemoveExcavatedCells();
    void PairFormworkCells(CellMap& cells);
    void AddSections(const GridPoint& origin, int16_t thickness);
    // Side mode 0 north and east sides, 1 south and west, 2 both.
    void AddInternalWallTiles(const Job::Rectangles& zone, int32_t sideMode, bool inward, bool sides, bool convex,
                              bool concave, CellMap& cells, const BorderLegos& legos);
    void AddPartitionWallTiles(const Job::Rectangles& zone, int32_t sideMode, bool inward, bool sides, bool convex,
                               bool concave, CellMap& cells, const BorderLegos& legos);
    void AddWallTilesBetween(const Job::Rectangles& zone, bool inside, int32_t sideMode, bool inward, bool sides,
                             bool convex, bool concave, CellMap& cells, const BorderLegos& legos);
    void AddFreePlacementTile(const Job::Rectangles& zone, int32_t where);
    std::shared_ptr<Tile> ChooseNearFixed(const Tiles& candidates, const std::string& name) const;
    static std::shared_ptr<Tile> ChooseNearest(const std::vector<GridPoint>& positions, const Tiles& candidates);
    void AddScaffoldStairsTiles(const Job::Rectangles& zone, bool outside);
    void AddPierTiles(bool internal);
    void AddFoundationPileTiles(const Job::Rectangles& zone);
    void AddBetweenBeamTiles();
    bool IsBeamOnSectorBorder(const Tile& beam, bool shifted) const;
    void AddCrossBeamTiles();
    void OrderTiles(const Job::Rectangles& zone1);
    bool IsInsideSector(const std::shared_ptr<Sector>& sector) const;
    std::shared_ptr<Sector> SectorAt(int16_t floor, const GridPoint& cell) const;
    void ComputeReferenceCell();
    void SerializeSubTasks(Tarnwick::Serializer& serializer, SubTasks& subTasks);

    Tiles m_tiles;
    SubTasks m_handedOut;
    std::shared_ptr<Schema> m_schema;
    const MetaTask* m_definition;
    Groups m_groups;
    int16_t m_floor;
    int32_t m_workTotal = 0;
    GridPoint m_referenceCell;
    int16_t m_tilingCounters[2] = {0, 0};
    RectZone m_zone;
};

} // namespace Build

#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>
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

    Task(const MetaTask& definition, const std::shared_ptr<Schema>& schema, int16_t floor);

    // Cuts the job's zones into tiles by the definition's where kind: "once"
    // (the first zone's top-left cell) and "each" (every cell, or patches);
    // the other kinds give no tile yet. Ordered by the definition's order.
    void GenerateTiles(const Job::Rectangles& zone1, const Job::Rectangles& zone2, const Job::Rectangles& zone3);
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
    void AddCellTiles(const Job::Rectangles& zone, int16_t shrink);
    void OrderTiles();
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

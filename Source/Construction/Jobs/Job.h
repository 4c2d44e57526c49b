#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Geometry/Rectangle.h"
#include "Construction/Jobs/JobElement.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class Architect;
class MetaJob;
class MetaSchema;
class Schema;
class Sector;

// The run-time instance of a rule on one floor: made by the architect for some
// sectors or some zones, it builds its schemas and is handed to the task
// master, which dispatches it until its last schema is done. It owns its
// schemas; each schema holds it back. It keeps its three sector lists, their
// union and the three rectangle lists the tiling reads, and refers to its rule
// without owning it.
class Job : public JobElement {
public:
    using Sectors = std::list<std::shared_ptr<Sector>>;
    using Rectangles = std::list<Rectangle>;
    using Schemas = std::vector<std::shared_ptr<Schema>>;
    using Jobs = std::list<std::shared_ptr<Job>>;
    using Quantities = std::map<int32_t, int32_t>;
    using Cells = std::list<GridPosition>;
    // The side code of no particular side.
    static constexpr int32_t UnspecifiedDirection = 8;
    // What a job without sectors answers for its first sector's key.
    static constexpr uint32_t NoSectorKey = 0xdeadbeef;

    // Over zones: the three rectangle lists are copies of the one given. A
    // foundation rule also hands the building manager its talus estimate.
    Job(const MetaJob& rule, int16_t floor, const Rectangles& zone, int32_t direction);
    // Over three sector lists (the regenerated jobs of a floor).
    Job(const MetaJob& rule, const Sectors& a, const Sectors& b, const Sectors& c, int16_t floor);
    // Over sectors: the second and third lists stay empty, the rectangles of
    // the first are copied into all three rectangle lists.
    Job(const MetaJob& rule, int16_t floor, const Sectors& sectors, int32_t direction);
    // To be read from a save.
    explicit Job(const MetaJob& rule);

    // Locks the choice set named like the rule, when there is one, then builds
    // a schema per schema definition; a schema without tasks is dropped.
    void CreateSchemas(Architect& architect);
    // Empties the schema list and every list below it, so that nothing of the
    // tree holds anything else of it any more. The job is finished then.
    void DropSchemas();

    // The first schema that may start (over the task master's jobs) is handed
    // work; the job starts the first time. False when no schema may start.
    bool Dispatch(const Jobs& jobs);
    // Whether the task master may work on the job now.
    bool CanProgress(const Jobs& jobs);
    bool IsFinished() const { return m_schemas.empty(); }
    // A schema other than the two given has a definition of one of the names.
    bool HasSchemaNamedIn(const Schema* skip, const std::vector<int32_t>& nameIds, const Schema* otherSkip) const;
    // Run when a schema crosses 70 % of its work: the material needs of the
    // schemas that will start next are registered, once each.
    void RegisterMaterialNeeds(const Schema& crossing);
    // A finished schema leaves the job (once) and is recorded as done on its floor.
    void OnSchemaDone(const std::shared_ptr<Schema>& schema);
    void CollectMaterials(Quantities& quantities, bool withRequired, Cells& cells) const;
    // Every waiting sub-task of every schema, at once; mode 9 is the live completion.
    void ForceComplete(int32_t mode);

    void AddQualitySample(float quality);
    // The building manager's key of the first sector, or NoSectorKey.
    uint32_t GetFirstSectorKey() const;
    // 0 unless the rule is a foundation or a ballast rule; then the excavation's depth.
    int16_t ComputeExcavationDepth() const;
    void RefreshExcavationDepth() { m_floorSpan = ComputeExcavationDepth(); }
    void RebuildSectorUnion();
    static void BuildZoneRectangles(const Sectors& sectors, Rectangles& out);
    // The definition's position in the rule's list; the list's size when absent.
    uint32_t GetMetaSchemaIndex(const MetaSchema& definition) const;

    void Serialize(Tarnwick::Serializer& serializer) override;
    void OnStart() override {}
    void OnFinish() override {}
    uint32_t GetChildIndex(const JobElement& child) const override;
    std::shared_ptr<JobElement> GetChildAt(uint32_t position) const override;

    const MetaJob& GetMetaJob() const { return *m_rule; }
    int32_t GetChoiceSetId() const { return m_choiceSet; }
    void SetChoiceSetId(int32_t id) { m_choiceSet = id; }
    int16_t GetFloor() const { return m_topFloor; }
    int16_t GetFloorSpan() const { return m_floorSpan; }
    int32_t GetDirection() const { return m_direction; }
    const Schemas& GetSchemas() const { return m_schemas; }
    const Sectors& GetSectors() const { return m_a; }
    const Sectors& GetSectorsB() const { return m_b; }
    const Sectors& GetSectorsC() const { return m_c; }
    const Sectors& GetSectorUnion() const { return m_union; }
    const Rectangles& GetZone1() const { return m_ra; }
    const Rectangles& GetZone2() const { return m_rb; }
    const Rectangles& GetZone3() const { return m_rc; }

private:
    // The sum of the on-site earth of a ballast job over the zone shrunk by the
    // excavation's border, handed to the building manager.
    void EstimateTalus();

    int32_t m_choiceSet;
    int16_t m_topFloor;
    int16_t m_floorSpan = 0;
    int32_t m_direction;
    const MetaJob* m_rule;
    Schemas m_schemas;
    Sectors m_a, m_b, m_c;
    Sectors m_union;
    Rectangles m_ra, m_rb, m_rc;
};

} // namespace Build

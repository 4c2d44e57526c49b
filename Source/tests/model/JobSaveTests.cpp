// The job trees in the save stream: the task master's block written, read and
// written again to the same bytes; the older versions of schemas, tasks,
// sub-tasks and sub-task nodes read from streams made by hand; and damaged
// streams refused.
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Geometry/Tile.h"
#include "Construction/ISiteScene.h"
#include "Construction/Jobs/HandlingNodeSubTask.h"
#include "Construction/Rules/MetaJob.h"
#include "Construction/Rules/MetaSchema.h"
#include "Construction/Rules/MetaTask.h"
#include "Core/Save/GameSerializer.h"
#include "JobFixture.h"
#include "Mechanics/Logistics/Handling/HandlingTransaction.h"
#include "SaveBytes.h"
#include "Tools/Stream.h"

using namespace Build;
using JobFixture::Ground;
using JobFixture::Level;
using JobFixture::Workforce;
using Tarnwick::Fakes::Bytes;
using Tarnwick::Fakes::Cat;
using Tarnwick::Fakes::Hash;
using Tarnwick::Fakes::Le32;

namespace {

const char* const Rules = R"(
  <RULE name="Deep" is_foundation="true">
    <SCHEMA name="d">
      <TASK name="up" where="each" height_duplication="up">
        <SUBTASK name="u" weight="2"><PLACE name="on_case"/><ONPLACE_MATERIAL type="Concrete" quantity="3"/></SUBTASK>
      </TASK>
      <TASK name="once" where="once"><SUBTASK name="v" who="worker_all" animation="a,b,c" weight="1"/></TASK>
    </SCHEMA>
  </RULE>
  <RULE name="Bare"><SCHEMA name="b"><TASK name="t" where="each"><SUBTASK name="s" weight="1"/></TASK></SCHEMA></RULE>)";

Bytes Le16(int16_t v) { return {uint8_t(v), uint8_t(uint16_t(v) >> 8)}; }
Bytes LeFloat(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return Le32(bits);
}
const Bytes Empty = Le32(0);

// The body of a stream of that version, without its head.
Bytes Write(const std::function<void(GameSerializer&)>& body, uint32_t version = 99) {
    GameSerializer s;
    s.Open("jobs.sav", Tarnwick::Stream::WriteMode, version);
    bool marks = true;
    s.SerializeMarksFlag(marks); // older versions have no byte: their marks are implied
    body(s);
    s.Close();
    const Bytes all = Tarnwick::Fakes::ReadBytes("jobs.sav");
    return Bytes(all.begin() + (version >= Tarnwick::Serializer::MarksFlagVersion ? 5 : 4), all.end());
}

// Reads a body after the head of its version and closes the stream; a refusal
// closes it failed and is rethrown.
void Read(const Bytes& body, const std::function<void(GameSerializer&)>& read, uint32_t version = 99) {
    const bool flag = version >= Tarnwick::Serializer::MarksFlagVersion;
    Tarnwick::Fakes::WriteBytes("jobs-read.sav", Cat({Le32(version), flag ? Bytes{1} : Bytes{}, body}));
    GameSerializer s;
    try {
        uint32_t read_version = 0;
        s.Open("jobs-read.sav", Tarnwick::Stream::ReadMode, read_version);
        bool marks = true;
        s.SerializeMarksFlag(marks);
        read(s);
        if (s.HasMoreData()) throw Tarnwick::Serializer::InvalidStream("bytes left over");
    } catch (...) {
        s.SetFailed();
        try {
            s.Close();
        } catch (...) {}
        throw;
    }
    s.Close();
}

// Whether the stream is refused with one of the stream's own errors.
bool Refused(const Bytes& body, const std::function<void(GameSerializer&)>& read) {
    try {
        Read(body, read);
    } catch (const Tarnwick::Serializer::InvalidStream&) {
        return true;
    } catch (const Tarnwick::Stream::StreamError&) {
        return true;
    }
    return false;
}

// A level whose office on the ground floor has its jobs, some of its work
// handed out, taken back, done and delivered.
struct WorkedLevel : Level {
    WorkedLevel() {
        office = Trace("Office", Rectangle(2, 2, 8, 6));
        Trace("Hall", Rectangle(10, 2, 14, 6));
        grid->Validate();
        taskMaster.GetJobs().front()->Dispatch(taskMaster.GetJobs());
        const auto& handedOut = taskMaster.GetJobs().front()->GetSchemas()[0]->GetTasks()[0]->GetHandedOut();
        handedOut.front()->AddProvidedQuantity(3, 1, nullptr);
        handedOut.back()->Release();
    }
    Bytes Save() {
        return Write([&](GameSerializer& s) { taskMaster.Serialize(s); });
    }
    void Load(const Bytes& bytes) {
        Read(bytes, [&](GameSerializer& s) { taskMaster.Serialize(s); });
    }
    Workforce workforce;
    std::shared_ptr<Sector> office;
};

// Every tile of the job's tasks: origin, size, side, presence and each cell's values.
std::vector<std::vector<int32_t>> TilesOf(const Job& job) {
    std::vector<std::vector<int32_t>> tiles;
    for (const auto& schema : job.GetSchemas())
        for (const auto& task : schema->GetTasks())
            for (const auto& t : task->GetTiles()) {
                std::vector<int32_t> d{t->GetOrigin().x, t->GetOrigin().z, t->GetWidth(), t->GetDepth(), t->GetId()};
                for (int16_t x = t->GetOrigin().x; x < t->GetOrigin().x + t->GetWidth(); ++x)
                    for (int16_t z = t->GetOrigin().z; z < t->GetOrigin().z + t->GetDepth(); ++z) {
                        const GridPoint cell(x, z);
                        uint8_t flag = 0;
                        d.insert(d.end(),
                                 {t->GetCell(cell, &flag), t->GetCellValue(cell), t->GetCellValue2(cell), flag});
                    }
                tiles.push_back(d);
            }
    return tiles;
}

} // namespace

TEST(JobSaveTest, TheTaskMastersJobsReadBackWholeAndWriteTheSameBytes) {
    WorkedLevel level;
    const std::vector<std::string> rules = {"Office", "Hall", "sector_cleaning", "floor_backfill"};
    ASSERT_EQ(level.JobRules(), rules);
    const Bytes saved = level.Save();
    const auto before = level.taskMaster.GetJobs().front();
    const auto tiles = TilesOf(*before);
    level.Load(saved);
    ASSERT_EQ(level.JobRules(), rules);
    const auto& job = *level.taskMaster.GetJobs().front();
    EXPECT_NE(&job, before.get());
    EXPECT_EQ(job.GetMetaJob().name, "Office");
    // Piers, beams, wall sections, patches and stairs come back cell by cell.
    EXPECT_EQ(TilesOf(job), tiles);
    EXPECT_TRUE(job.IsStarted());
    // The sector union is rebuilt once the sectors' references are resolved.
    EXPECT_EQ(job.GetSectorUnion(), Job::Sectors{level.office});
    EXPECT_EQ(job.GetFirstSectorKey(), Level::Manager().GetSectorKey(*level.office));
    // The scaffold's ring of 24 cells round the office, one given back.
    const Task& scaffold = *job.GetSchemas()[0]->GetTasks()[0];
    ASSERT_EQ(scaffold.GetHandedOut().size(), 23u);
    EXPECT_EQ(scaffold.GetHandedOut().front()->GetProvidedQuantity(3), 1);
    EXPECT_EQ(scaffold.GetHandedOut().front()->GetTask().get(), &scaffold);
    EXPECT_EQ(Level::Manager().GetSectorByKey(job.GetFirstSectorKey()), level.office);
    EXPECT_EQ(level.Save(), saved);
}

// A task of a ranged definition is read as it was saved: one per entry, each on its own floor.
TEST(JobSaveTest, TheTasksOfARangedDefinitionComeBackOnTheirFloorsWhenOneOfThemFinished) {
    Level level(Rules);
    Level::Manager().GetExcavationArea()->SetDepth(3);
    level.architect->MakeJob("Deep", Rectangle(0, 0, 2, 2), Ground, 6);
    const auto job = level.LastJob();
    const std::shared_ptr<Schema> schema = job->GetSchemas()[0];
    ASSERT_EQ(schema->GetTasks().size(), 4u); // up on 3, 4 and 5, once on 5
    schema->GetTasks()[1]->ForceComplete(true, 9);
    ASSERT_EQ(schema->GetTasks().size(), 3u);
    const Bytes saved = Write([&](GameSerializer& s) { level.taskMaster.Serialize(s); });
    // The span is the excavation's, whatever the save says.
    Level::Manager().GetExcavationArea()->SetDepth(1);
    Read(saved, [&](GameSerializer& s) { level.taskMaster.Serialize(s); });
    const auto& loaded = *level.LastJob()->GetSchemas()[0];
    std::vector<std::pair<std::string, int16_t>> tasks;
    for (const auto& task : loaded.GetTasks()) tasks.emplace_back(task->GetMetaTask().name, task->GetFloor());
    EXPECT_EQ(tasks, (std::vector<std::pair<std::string, int16_t>>{{"up", 3}, {"up", 5}, {"once", 5}}));
    EXPECT_EQ(level.LastJob()->GetFloorSpan(), 1);
    EXPECT_EQ(level.LastJob()->GetDirection(), 6);
    Level::Manager().GetExcavationArea()->SetDepth(3);
    level.LastJob()->RefreshExcavationDepth();
    EXPECT_EQ(Write([&](GameSerializer& s) { level.taskMaster.Serialize(s); }), saved);
}

// A schema of no tasks as each version wrote it: its work as reals before 58
// (done work alone in 57), its maps from 38, its two flags from 63 and 64.
TEST(JobSaveTest, SchemasOfEveryVersionRead) {
    Level level(Rules);
    level.architect->MakeJob("Bare", Rectangle(0, 0, 1, 1), Ground, 8);
    const auto job = level.LastJob();
    const MetaSchema& definition = job->GetMetaJob().schemas[0];
    struct Case {
        uint32_t version;
        uint32_t done, total;
        size_t mapEntries;
        bool tasksStarted, needsRegistered;
    };
    const Case cases[] = {{37, 7, 12, 0, true, false}, {57, 7, 0, 0, true, false},   {58, 9, 12, 1, true, false},
                          {62, 9, 12, 1, true, false}, {63, 9, 12, 1, false, false}, {64, 9, 12, 1, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const bool whole = c.version >= 58;
        const Bytes work = whole             ? Cat({Le32(9), Le32(12)})
                           : c.version == 57 ? LeFloat(7.9f)
                                             : Cat({LeFloat(7.9f), LeFloat(12.5f)});
        const Bytes map =
            whole ? Cat({Hash("MapCollection"), Le32(1), Le32(uint32_t(Ground)), Le32(7), Hash("EndMapCollection")})
                  : Cat({Hash("MapCollection"), Le32(1), Le32(uint32_t(Ground)), LeFloat(2.5f),
                         Hash("EndMapCollection")});
        const Bytes body = Cat({{1},
                                Hash("Schema"),
                                work,
                                {0},
                                Hash("ListCollection"),
                                Le32(1),
                                Le16(Ground),
                                Le32(3),
                                Le32(40),
                                Hash("EndListCollection"),
                                c.version >= 38 ? Cat({map, map}) : Bytes{},
                                c.version >= 63 ? Bytes{0} : Bytes{},
                                c.version >= 64 ? Bytes{1} : Bytes{},
                                Hash("Tasks"),
                                Empty,
                                Hash("EndTasks"),
                                Hash("EndSchema")});
        auto schema = std::make_shared<Schema>(definition, job);
        Read(
            body, [&](GameSerializer& s) { schema->Serialize(s); }, c.version);
        EXPECT_TRUE(schema->IsStarted());
        EXPECT_EQ(schema->GetDoneWork(), c.done);
        EXPECT_EQ(schema->GetTotalWork(), c.total);
        EXPECT_EQ(schema->GetDoneWorkPerFloor().size(), c.mapEntries);
        EXPECT_EQ(schema->GetTotalWorkPerFloor().size(), c.mapEntries);
        EXPECT_EQ(schema->AreTasksStarted(), c.tasksStarted);
        EXPECT_EQ(schema->AreNeedsRegistered(), c.needsRegistered);
        ASSERT_EQ(schema->GetNeeds().size(), 1u);
        EXPECT_EQ(schema->GetNeeds()[0].quantity, 40);
    }
}

// A sub-task without places of a task of one tile: its work a real before 58,
// its choice set from 86; the task's work total likewise.
TEST(JobSaveTest, TasksAndSubTasksOfOlderVersionsRead) {
    Level level(Rules);
    level.architect->MakeJob("Bare", Rectangle(0, 0, 1, 1), Ground, 8);
    const std::shared_ptr<Task> task = level.LastJob()->GetSchemas()[0]->GetTasks()[0];
    const std::shared_ptr<SubTask> subTask = task->GetGroups().front().subTasks.front();
    subTask->SetChoiceSet(2);
    const Bytes current = Write([&](GameSerializer& s) { subTask->Serialize(s); });
    // "SubTask", no places, no provided quantities, the last-group byte: the work follows.
    const size_t work = 4 + 12 + 12 + 1;
    ASSERT_EQ(Bytes(current.begin() + long(work), current.begin() + long(work + 8)), Cat({Le32(1), Le32(2)}));
    auto older = [&](uint32_t version) {
        Bytes body(current.begin(), current.begin() + long(work));
        const Bytes real = version >= 58 ? Le32(1) : LeFloat(1.75f);
        body.insert(body.end(), real.begin(), real.end());
        body.insert(body.end(), current.begin() + long(work + (version >= 86 ? 4 : 8)), current.end());
        return body;
    };
    for (const uint32_t version : {57u, 85u, 86u}) {
        SCOPED_TRACE(version);
        auto read = std::make_shared<SubTask>(subTask->GetMetaSubTask(), task, subTask->GetTile());
        read->SetChoiceSet(1);
        Read(
            older(version), [&](GameSerializer& s) { read->Serialize(s); }, version);
        EXPECT_EQ(read->GetWorkAmount(), 1);
        EXPECT_EQ(read->GetChoiceSet(), version >= 86 ? 2 : 1);
    }

    // At 57 the started byte, "Task" and the floor are followed by the work total as a real.
    Bytes real = Write([&](GameSerializer& s) { task->Serialize(s); }, 57);
    ASSERT_EQ(Bytes(real.begin() + 7, real.begin() + 11), LeFloat(1.0f));
    const Bytes bits = LeFloat(1.99f);
    std::copy(bits.begin(), bits.end(), real.begin() + 7);
    auto loaded = std::make_shared<Task>(task->GetMetaTask(), task->GetSchema(), 0);
    Read(
        real, [&](GameSerializer& s) { loaded->Serialize(s); }, 57);
    EXPECT_EQ(loaded->GetWorkTotal(), 1);
    EXPECT_EQ(loaded->GetFloor(), Ground);
    ASSERT_EQ(loaded->GetGroups().size(), 1u);
    EXPECT_EQ(loaded->GetGroups().front().subTasks.front()->GetWorkAmount(), 1);
    loaded->DropSubTasks();

    // A tile read without any present cell: its sub-task stands on the tile's origin.
    auto bare = std::make_shared<Tile>(GridPoint(7, 3), Tile::PresenceWords{}, GridPoint(2, 2), SideFloor, "");
    auto none = std::make_shared<SubTask>(subTask->GetMetaSubTask(), task, bare);
    EXPECT_EQ(none->GetWorkAmount(), 0);
    EXPECT_EQ(none->GetTileCentre(), ISiteScene::Get().GetBlockCentre(GridPosition(7, Ground, 3)));
}

TEST(JobSaveTest, ASubTasksNodeKeepsItsDeliveriesFromVersion27AndFlagsNoMaterialOutsideTheTypes) {
    WorkedLevel level;
    const std::shared_ptr<SubTask> subTask =
        level.taskMaster.GetJobs().front()->GetSchemas()[0]->GetTasks()[0]->GetHandedOut().front();
    HandlingNodeSubTask node(subTask);
    EXPECT_EQ(node.GetNodeKind(), HandlingNode::KindSubTask);
    EXPECT_FALSE(node.CanExchangeWith(nullptr, 0));
    EXPECT_TRUE(node.Accepts(nullptr, 0));
    HandlingTransaction concrete(3, 5, nullptr, &node, nullptr, 5), chained(9, 5, nullptr, &node, nullptr, 5),
        foreign(23, 1, nullptr, &node, nullptr, 1), negative(-4, 1, nullptr, &node, nullptr, 1);
    chained.SetHeadOfChain();
    node.StartAdd(concrete, nullptr);
    node.StartAdd(chained, nullptr);
    node.StartAdd(foreign, nullptr);
    node.StartAdd(negative, nullptr);
    EXPECT_TRUE(node.IsDeliveryUnderway(3));
    EXPECT_FALSE(node.IsDeliveryUnderway(9));
    EXPECT_FALSE(node.IsDeliveryUnderway(23));
    // Until engraved material is provided, the node stands at the tile's centre.
    EXPECT_EQ(node.GetPosition(), subTask->GetTileCentre());
    subTask->AddProvidedQuantity(HandlingNodeSubTask::EngravedMaterial, 1, nullptr);
    EXPECT_EQ(node.GetPosition(), subTask->GetPlacePosition(0));

    const Bytes saved = Write([&](GameSerializer& s) { node.Serialize(s); });
    HandlingNodeSubTask read;
    Read(saved, [&](GameSerializer& s) { read.Serialize(s); });
    EXPECT_EQ(read.GetSubTask(), subTask.get());
    EXPECT_TRUE(read.IsDeliveryUnderway(3));
    node.CancelAdd(concrete, nullptr);
    EXPECT_FALSE(node.IsDeliveryUnderway(3));

    // Made by hand: a node of no sub-task, with and without its flags.
    Bytes flags(23, 0);
    flags[12] = 1;
    auto body = [&](bool withFlags) {
        return Cat({Hash("HandlingNode"), Hash("EndHandlingNode"), Hash("HandlingNodeSubTask"), Hash("SubTask"),
                    Le32(Tarnwick::Serializer::NullId), Hash("EndSubTask"), withFlags ? flags : Bytes{},
                    Hash("EndHandlingNodeSubTask")});
    };
    HandlingNodeSubTask old, newer;
    Read(
        body(false), [&](GameSerializer& s) { old.Serialize(s); }, 26);
    Read(
        body(true), [&](GameSerializer& s) { newer.Serialize(s); }, 27);
    EXPECT_FALSE(old.IsDeliveryUnderway(12));
    EXPECT_TRUE(newer.IsDeliveryUnderway(12));
    EXPECT_EQ(newer.GetSubTask(), nullptr);
}

TEST(JobSaveTest, DamagedStreamsAreRefused) {
    WorkedLevel level;
    const Bytes saved = level.Save();
    auto load = [&](GameSerializer& s) { level.taskMaster.Serialize(s); };
    // The rule's position and the first schema's definition position follow the job count.
    auto patched = [&](size_t at, const Bytes& value) {
        Bytes bytes = saved;
        std::copy(value.begin(), value.end(), bytes.begin() + long(at));
        return bytes;
    };
    const size_t rule = 8;
    ASSERT_EQ(Bytes(saved.begin() + 4, saved.begin() + 8), Le32(4));
    EXPECT_TRUE(Refused(patched(rule, Le32(1000)), load)) << "a rule past the list";
    EXPECT_TRUE(Refused(patched(rule + 5, Le32(0x12345678)), load)) << "a wrong mark";
    // Cuts all along the stream.
    for (size_t size = 0; size < saved.size(); size += 97)
        EXPECT_TRUE(Refused(Bytes(saved.begin(), saved.begin() + long(size)), load)) << "cut at " << size;
    level.Load(saved);
    EXPECT_EQ(level.taskMaster.GetJobs().size(), 4u);
}

// Positions inside a job that name nothing of it, and counts that the bytes
// left cannot hold, written into a job of one sub-task.
TEST(JobSaveTest, PositionsOutsideTheirListsAndCountsBeyondTheBytesAreRefused) {
    Level level(Rules);
    level.architect->MakeJob("Bare", Rectangle(0, 0, 1, 1), Ground, 8);
    const auto job = level.LastJob();
    const Bytes saved = Write([&](GameSerializer& s) { job->Serialize(s); });
    auto load = [&](GameSerializer& s) {
        auto read = std::make_shared<Job>(job->GetMetaJob());
        try {
            read->Serialize(s);
        } catch (...) {
            read->DropSchemas();
            throw;
        }
        read->DropSchemas();
    };
    ASSERT_FALSE(Refused(saved, load));
    auto find = [&](const Bytes& what, size_t from = 0) {
        auto at = std::search(saved.begin() + long(from), saved.end(), what.begin(), what.end());
        EXPECT_NE(at, saved.end());
        return size_t(at - saved.begin()) + what.size();
    };
    auto patched = [&](size_t at, const Bytes& value) {
        Bytes bytes = saved;
        std::copy(value.begin(), value.end(), bytes.begin() + long(at));
        return bytes;
    };
    const size_t schemas = find(Hash("Schemas"));   // count, then the first definition's position
    const size_t tasks = find(Hash("Tasks"));       // count, then the first definition's position
    const size_t subTasks = find(Hash("SubTasks")); // tiles, groups, flags, count, definition, tile
    const size_t places = find(Hash("VectorCollection"), subTasks);
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"a schema definition past the rule's", patched(schemas + 4, Le32(1))},
        {"more schemas than bytes", patched(schemas, Le32(0x00ffffff))},
        {"a task definition past the schema's", patched(tasks + 4, Le32(7))},
        {"more groups than bytes", patched(subTasks + 4, Le32(0x7fffffff))},
        {"a sub-task definition past the task's", patched(subTasks + 14, Le32(1))},
        {"a tile past the task's", patched(subTasks + 18, Le32(1))},
        {"places unlike the definition's", patched(places, Le32(2))},
    };
    for (const Case& c : cases) EXPECT_TRUE(Refused(c.bytes, load)) << c.what;
}

// A reference to a sub-task: its position must name one, and past the end
// there must be a handed-out sub-task to stand for it.
TEST(JobSaveTest, SubTaskReferencesToASparePositionOrPastTheEndOfATaskWithoutHandedOutOnesAreRefused) {
    auto resolve = [](const std::shared_ptr<JobElement>& subTask, uint32_t at) {
        std::shared_ptr<JobElement> reference = subTask;
        Bytes bytes = Write([&](GameSerializer& s) { s.SerializeSubTaskRef(reference); });
        const Bytes value = Le32(at);
        std::copy(value.begin(), value.end(), bytes.begin() + 4);
        std::shared_ptr<JobElement> target;
        Read(bytes, [&](GameSerializer& s) { s.SerializeSubTaskRef(target); });
        return target;
    };
    {
        WorkedLevel level;
        const auto& scaffold = *level.taskMaster.GetJobs().front()->GetSchemas()[0]->GetTasks()[0];
        // 23 handed out, then a first group of one, whose spare position follows it.
        const std::shared_ptr<SubTask> first = scaffold.GetGroups().front().subTasks.front();
        ASSERT_EQ(scaffold.GetGroups().front().subTasks.size(), 1u);
        const uint32_t position = scaffold.GetSubTaskIndex(*first);
        EXPECT_EQ(position, 23u);
        EXPECT_EQ(resolve(first, position), first);
        EXPECT_EQ(resolve(first, 2), *std::next(scaffold.GetHandedOut().begin(), 2));
        EXPECT_THROW(resolve(first, position + 1), Tarnwick::Serializer::InvalidStream);
        EXPECT_EQ(resolve(first, 10000), scaffold.GetHandedOut().front());
    }
    Level level;
    level.Trace("Office", Rectangle(2, 2, 8, 6));
    level.grid->Validate();
    const auto& scaffold = *level.taskMaster.GetJobs().front()->GetSchemas()[0]->GetTasks()[0];
    ASSERT_TRUE(scaffold.GetHandedOut().empty());
    EXPECT_THROW(resolve(scaffold.GetGroups().front().subTasks.front(), 10000), Tarnwick::Serializer::InvalidStream);
}

// A reference kept to work that has left the job tree (a schema or a whole
// job done at once while one of its sub-tasks was handed out) is written as
// none and reads back empty: a position into the tree that no longer holds it
// would have the whole save refused.
TEST(JobSaveTest, ReferencesToWorkDoneAtOnceWhileHandedOutAreWrittenAsNone) {
    enum Done { SchemaAtOnce, JobAtOnce };
    for (const Done done : {SchemaAtOnce, JobAtOnce}) {
        SCOPED_TRACE(done == SchemaAtOnce ? "the schema done at once" : "the job done at once");
        WorkedLevel level;
        const std::shared_ptr<Job> job = level.taskMaster.GetJobs().front();
        const std::shared_ptr<Schema> schema = job->GetSchemas()[0];
        const std::shared_ptr<Task> task = schema->GetTasks()[0];
        ASSERT_FALSE(task->GetHandedOut().empty());
        std::shared_ptr<JobElement> subTask = task->GetHandedOut().front(), taskRef = task, schemaRef = schema;
        if (done == SchemaAtOnce) {
            ASSERT_GT(job->GetSchemas().size(), 1u) << "the job goes with its only schema";
            level.taskMaster.CompleteSchema(schema, 9);
        } else {
            level.taskMaster.CompleteJob(job, 9);
        }
        const Bytes bytes = Write([&](GameSerializer& s) {
            EXPECT_EQ(s.SerializeSubTaskRef(subTask), Tarnwick::Serializer::NullId);
            EXPECT_EQ(s.SerializeTaskRef(taskRef), Tarnwick::Serializer::NullId);
            EXPECT_EQ(s.SerializeSchemaRef(schemaRef), Tarnwick::Serializer::NullId);
        });
        std::shared_ptr<JobElement> readSubTask = task, readTask = task, readSchema = schema;
        EXPECT_NO_THROW(Read(bytes, [&](GameSerializer& s) {
            s.SerializeSubTaskRef(readSubTask);
            s.SerializeTaskRef(readTask);
            s.SerializeSchemaRef(readSchema);
        }));
        EXPECT_EQ(readSubTask, nullptr);
        EXPECT_EQ(readTask, nullptr);
        EXPECT_EQ(readSchema, nullptr);
    }
}

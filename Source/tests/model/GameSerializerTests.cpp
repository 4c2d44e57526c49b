/*
 * Checks the bytes of the references in a game save and how they turn back into pointers.
 * WriteGame and ReadGame put a body into a stream with a fixed header, and Ref builds the expected
 * bytes between two hashed marks. A reference that cannot be resolved while reading is queued and
 * gets its target when the stream closes, so tests look at the queue inside the callback and at
 * the target after ReadGame returns. JobTree supplies the jobs through the shared ReferenceLookups
 * and clears those when it is destroyed, so it must outlive the reads that need them.
 */
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Jobs/JobElement.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/ReferenceLookups.h"
#include "Fakes/FakeActor.h"
#include "Fakes/FakeEngine.h"
#include "SaveBytes.h"

using namespace Tarnwick::Fakes;
using Build::GameSerializer;
using Build::ReferenceLookups;
using Element = std::shared_ptr<Build::JobElement>;

namespace {

// Written in place of a position or id by most reference kinds when they are null. Storage and
// landscaping use a single byte 1 instead, and a handling node the number 3.
const Bytes Null = Le32(0xdeadbeef);

// Returns just the bytes that the body wrote, so expected values need not repeat the header.
Bytes WriteGame(const std::function<void(GameSerializer&)>& body) {
    GameSerializer s;
    uint32_t version = 99;
    bool marks = true;
    s.Open("game.sav", Tarnwick::Stream::WriteMode, version);
    // The flag comes directly after the version and before the body; ReadGame must read it at the
    // same place.
    s.SerializeMarksFlag(marks);
    body(s);
    s.Close();
    Bytes all = ReadBytes("game.sav");
    // Four bytes of version and one of flag make the five that are skipped.
    return Bytes(all.begin() + 5, all.end()); // without the version and the marks byte
}

// Reads a body after a version-99 header; `afterClose` sees the resolved targets.
void ReadGame(const Bytes& body, const std::function<void(GameSerializer&)>& read) {
    // The same five header bytes that WriteGame strips: version 99, then 1 for marks switched on.
    WriteBytes("read.sav", Cat({Le32(99), {1}, body}));
    GameSerializer s;
    uint32_t version = 0;
    bool marks = false;
    s.Open("read.sav", Tarnwick::Stream::ReadMode, version);
    s.SerializeMarksFlag(marks);
    read(s);
    // Queued references are resolved here, so the variables that the callback passed in must still
    // exist, and a damaged reference may throw from this call as well as from the callback.
    s.Close();
}

// The marks are stored as hashes of their names, and the content between them carries no length of
// its own.
Bytes Ref(const char* open, const Bytes& content, const char* close) { return Cat({Hash(open), content, Hash(close)}); }

// A job, schema, task or sub-task that knows its place.
struct FakeElement : Build::JobElement {
    // The position is the element's index in its owner's children, or in the job list for a job,
    // which has no owner.
    FakeElement(std::string n, uint32_t p, Element o) : name(std::move(n)), position(p), owner(std::move(o)) {}
    void OnStart() override {}
    void OnFinish() override {}
    Element GetOwner() const override { return owner; }
    std::string name;
    uint32_t position;
    Element owner;
    std::vector<Element> children;
};

// Jobs 0..2, each with schemas 0..2, tasks 0..2 and sub-tasks 0..2, named by their positions.
class JobTree {
public:
    // Builds three jobs with three levels below them: 3 + 9 + 27 + 81 = 120 elements. The
    // functions it installs replace those of an earlier user, so two trees cannot serve at the
    // same time.
    JobTree() {
        for (uint32_t j = 0; j < 3; ++j) jobs.push_back(Make(std::to_string(j), j, nullptr, 3));
        ReferenceLookups& l = ReferenceLookups::Get();
        l.jobPosition = [](const Build::JobElement& e) { return static_cast<const FakeElement&>(e).position; };
        // One function serves both, as each element stores its own position. It is copied here, so
        // jobPosition has to be set first.
        l.childPosition = l.jobPosition;
        // Captures this tree's address, so the tree must stay where it was built. A position past
        // the end gives an empty element, not an error; the caller decides what that means.
        l.jobAt = [this](uint32_t p) { return p < jobs.size() ? jobs[p] : Element(); };
        l.childAt = [](const Element& owner, uint32_t p) {
            auto& children = static_cast<FakeElement&>(*owner).children;
            return p < children.size() ? children[p] : Element();
        };
    }
    // Puts back empty lookups, because jobAt would otherwise point to a destroyed tree. This also
    // removes functions that a test added itself.
    ~JobTree() { ReferenceLookups::Get() = ReferenceLookups(); }
    static std::string Name(const Element& e) { return e ? static_cast<FakeElement&>(*e).name : "none"; }
    // Indexes without a range check, so each argument must be 0, 1 or 2.
    Element At(uint32_t job, uint32_t schema, uint32_t task, uint32_t subTask) {
        auto child = [](const Element& e, uint32_t p) { return static_cast<FakeElement&>(*e).children[p]; };
        return child(child(child(jobs[job], schema), task), subTask);
    }
    std::vector<Element> jobs;

private:
    static Element Make(const std::string& name, uint32_t position, Element owner, int depth) {
        auto element = std::make_shared<FakeElement>(name, position, owner);
        if (depth > 0)
            for (uint32_t i = 0; i < 3; ++i)
                element->children.push_back(Make(name + "." + std::to_string(i), i, element, depth - 1));
        return element;
    }
};

} // namespace

// Each kind is written from a null and compared byte for byte, then the same bytes are read back.
// A null schema, task or sub-task stops at its mark, without the owners that a set one would nest.
TEST(GameSerializer, NullReferencesHaveTheirMarksAndNoNesting) {
    struct Case {
        const char* what;
        std::function<void(GameSerializer&)> write;
        Bytes expected;
    };
    Tarnwick::BaseActor* actor = nullptr;
    Build::IMaterialHandler* handler = nullptr;
    Build::IMaterialStorage* storage = nullptr;
    Element element;
    std::shared_ptr<Build::HandlingTask> handlingTask;
    std::shared_ptr<Build::WorkFacility> facility;
    Build::HandlingNode* node = nullptr;
    Build::ISectorInfo* sectorInfo = nullptr;
    const Build::LandscapingInfo* landscaping = nullptr;
    // The functions capture the variables above by reference, and the serializer's methods work in
    // both directions, so one function per row serves for writing and for reading.
    const std::vector<Case> cases = {
        {"actor", [&](GameSerializer& s) { s.SerializeActorRef(actor); }, Ref("ActorEx", Null, "EndActorEx")},
        {"worker", [&](GameSerializer& s) { s.SerializeWorkerRef(actor); }, Ref("Worker", Null, "EndWorker")},
        {"vehicle", [&](GameSerializer& s) { s.SerializeVehicleRef(actor); }, Ref("Vehicle", Null, "EndVehicle")},
        {"animation", [&](GameSerializer& s) { s.SerializeAnimationRef(actor); },
         Ref("Animation", Null, "EndAnimation")},
        {"tool", [&](GameSerializer& s) { s.SerializeToolRef(actor); }, Ref("Tool", Null, "EndTool")},
        {"handler", [&](GameSerializer& s) { s.SerializeMaterialHandlerRef(handler); },
         Ref("IMaterialHandler", Null, "EndIMaterialHandler")},
        {"vertical", [&](GameSerializer& s) { s.SerializeVerticalHandlerRef(handler); },
         Ref("VerticalHandlerPtr", Null, "EndVerticalHandlerPtr")},
        {"storage", [&](GameSerializer& s) { s.SerializeMaterialStorageRef(storage); },
         Ref("IMaterialStorage", {1}, "EndIMaterialStorage")},
        {"job", [&](GameSerializer& s) { s.SerializeJobRef(element); }, Ref("Job", Null, "EndJob")},
        {"schema", [&](GameSerializer& s) { s.SerializeSchemaRef(element); }, Ref("Schema", Null, "EndSchema")},
        {"task", [&](GameSerializer& s) { s.SerializeTaskRef(element); }, Ref("Task", Null, "EndTask")},
        {"sub-task", [&](GameSerializer& s) { s.SerializeSubTaskRef(element); }, Ref("SubTask", Null, "EndSubTask")},
        {"handling task", [&](GameSerializer& s) { s.SerializeHandlingTaskRef(handlingTask); },
         Ref("HandlingTask", Null, "EndHandlingTask")},
        {"facility", [&](GameSerializer& s) { s.SerializeWorkFacilityRef(facility); },
         Ref("WorkFacility", Null, "EndWorkFacility")},
        {"handling node", [&](GameSerializer& s) { s.SerializeHandlingNodeRef(node); }, Le32(3)},
        {"sector info", [&](GameSerializer& s) { s.SerializeSectorInfoRef(sectorInfo); },
         Ref("SectorInfo", Null, "SectorInfo")},
        {"landscaping", [&](GameSerializer& s) { s.SerializeLandscapingTypeRef(landscaping); }, {1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WriteGame(c.write), c.expected) << c.what;
        // Read back, each is null at once and queues nothing.
        ReadGame(c.expected, [&](GameSerializer& s) {
            // A target that is already set, so that emptying it can be told from leaving it alone.
            element = std::make_shared<FakeElement>("stale", 0, nullptr);
            c.write(s);
            // A null needs no lookup at close, so none of these queues may grow.
            GameSerializer::PendingCounts n = s.GetPendingCounts();
            EXPECT_EQ(n.jobs + n.schemas + n.tasks + n.subTasks + n.actors + n.handlers + n.storages, 0u) << c.what;
        });
        EXPECT_EQ(actor, nullptr);
        // The element kinds empty the target they are given.
        const std::string what = c.what;
        // The other kinds never receive this variable, so for them it still holds the stale
        // element.
        if (what == "job" || what == "schema" || what == "task" || what == "sub-task") {
            EXPECT_EQ(element, nullptr) << c.what;
        }
        // The next row writes before it reads, and a leftover element would make the job row write
        // a position instead of the null mark.
        element.reset();
    }
}

// An element is written as its position followed by its owners, and each owner again brings its
// own. The job of a sub-task thus appears four times: twice in the task, once in the schema and
// once at the end.
TEST(GameSerializer, ChainsWriteEveryOwnerAndReadTheOuterPositions) {
    JobTree tree;
    Element subTask = tree.At(2, 1, 0, 2);
    Bytes job = Ref("Job", Le32(2), "EndJob");
    Bytes schema = Ref("Schema", Cat({Le32(1), job}), "EndSchema");
    // The task names its job twice, once inside the schema and once after it.
    Bytes task = Ref("Task", Cat({Le32(0), schema, job}), "EndTask");
    EXPECT_EQ(WriteGame([&](GameSerializer& s) { s.SerializeSubTaskRef(subTask); }),
              Ref("SubTask", Cat({Le32(2), task, schema, job}), "EndSubTask"));

    // The job inside a task's schema is read and dropped: the one after the schema counts.
    Bytes taskWithOtherJobs =
        Ref("Task",
            Cat({Le32(2), Ref("Schema", Cat({Le32(1), Ref("Job", Le32(7), "EndJob")}), "EndSchema"),
                 Ref("Job", Le32(0), "EndJob")}),
            "EndTask");
    Element read;
    ReadGame(taskWithOtherJobs, [&](GameSerializer& s) {
        // The call returns the position of the task itself, 2, even though the target is still
        // unknown.
        EXPECT_EQ(s.SerializeTaskRef(read), 2u);
        GameSerializer::PendingCounts n = s.GetPendingCounts();
        EXPECT_EQ(n.tasks, 1u);
        // The nested schema and job are part of the task's single entry and are not queued on
        // their own.
        EXPECT_EQ(n.schemas + n.jobs, 0u);
        EXPECT_EQ(read, nullptr); // until the stream is closed
    });
    // Job 0 from the outer reference, then schema 1, then task 2. Job 7 inside the schema does not
    // exist in the tree, so using it could not give this name.
    EXPECT_EQ(JobTree::Name(read), "0.1.2");

    Element readSubTask;
    ReadGame(Ref("SubTask", Cat({Le32(2), task, schema, job}), "EndSubTask"),
             [&](GameSerializer& s) { s.SerializeSubTaskRef(readSubTask); });
    // Compares pointers: the reference must lead back to the very element that was written.
    EXPECT_EQ(readSubTask, subTask);
}

TEST(GameSerializer, ReferencesResolveWhenTheStreamCloses) {
    JobTree tree;
    // A job past the list's end is an empty reference; a schema that is missing refuses the stream.
    Element job, schema;
    // The tree has jobs 0 to 2, so jobAt answers 9 with an empty element, and that is accepted.
    ReadGame(Ref("Job", Le32(9), "EndJob"), [&](GameSerializer& s) { s.SerializeJobRef(job); });
    EXPECT_EQ(job, nullptr);
    // Job 0 exists but has schemas 0 to 2 only, so the missing one is position 5 and not its
    // owner.
    EXPECT_THROW(ReadGame(Ref("Schema", Cat({Le32(5), Ref("Job", Le32(0), "EndJob")}), "EndSchema"),
                          [&](GameSerializer& s) { s.SerializeSchemaRef(schema); }),
                 Tarnwick::Serializer::InvalidStream);

    // A kind whose owner does not exist in the game is refused, not guessed.
    std::shared_ptr<Build::Sector> sector;
    // The tree installs no function for sectors, so position 4 cannot be looked up.
    EXPECT_THROW(
        ReadGame(Ref("Sector_Begin", Le32(4), "Sector_End"), [&](GameSerializer& s) { s.SerializeSectorRef(sector); }),
        Tarnwick::Serializer::InvalidStream);

    int record = 0;
    // The address of a local number serves as a distinct pointer. It may be compared but never
    // read as a WorkerInfo.
    auto* info = reinterpret_cast<Build::WorkerInfo*>(&record);
    // Both names must match. The function stays installed until the tree's destructor clears the
    // lookups.
    ReferenceLookups::Get().findWorkerInfo = [&](const std::string& first, const std::string& last) {
        return first == "Ana" && last == "Lopes" ? info : nullptr;
    };
    // Each name is a four-byte length and its characters, without the terminator that interface
    // texts have.
    auto names = [](const char* first, const char* last) {
        auto text = [](const std::string& t) { return Cat({Le32(uint32_t(t.size())), Bytes(t.begin(), t.end())}); };
        return Ref("WorkerInfo_Begin", Cat({text(first), text(last)}), "WorkerInfo_End");
    };
    Build::WorkerInfo* found = nullptr;
    ReadGame(names("Ana", "Lopes"), [&](GameSerializer& s) { s.SerializeWorkerInfoRef(found); });
    EXPECT_EQ(found, info);
    // The first name is right and the last is not: a worker who cannot be found refuses the
    // stream, unlike a job past the end.
    EXPECT_THROW(ReadGame(names("Ana", "Nobody"), [&](GameSerializer& s) { s.SerializeWorkerInfoRef(found); }),
                 Tarnwick::Serializer::InvalidStream);
}

TEST(GameSerializer, ActorReferencesResolveAtOnceOrAtClose) {
    ScopedEngine scoped;
    // The first actor in the engine has id 0, the next one will have id 1.
    auto* first = scoped.engine.Add(std::make_unique<FakeActor>());
    Tarnwick::BaseActor* early = nullptr;
    Tarnwick::BaseActor* late = nullptr;
    // Id 0 exists when the stream is read; id 1 does not yet.
    Bytes body = Cat({Ref("Worker", Le32(0), "EndWorker"), Ref("Vehicle", Le32(1), "EndVehicle")});
    ReadGame(body, [&](GameSerializer& s) {
        s.SerializeWorkerRef(early);
        s.SerializeVehicleRef(late);
        EXPECT_EQ(early, first);
        EXPECT_EQ(late, nullptr);
        EXPECT_EQ(s.GetPendingCounts().actors, 1u);
        // Added after the reference was read but before the stream closes, which is the latest
        // moment at which it can still be found.
        scoped.engine.Add(std::make_unique<FakeActor>());
    });
    EXPECT_EQ(late, scoped.engine.GetActorByIndex(1));
    // An id that never comes is a damaged stream.
    EXPECT_ANY_THROW(
        ReadGame(Ref("ActorEx", Le32(5), "EndActorEx"), [&](GameSerializer& s) { s.SerializeActorRef(late); }));
}

// The stored length includes the terminator: "abc" is written as 4 and four bytes. On reading, the
// text ends at the first zero or, if there is none, at the stored length.
TEST(GameSerializer, InterfaceTextsKeepTheirTerminatorAndRefuseDamagedLengths) {
    std::string text = "abc";
    Bytes written = WriteGame([&](GameSerializer& s) { s.SerializeCEGUIString(text); });
    EXPECT_EQ(written, Ref("CEGUIString", Cat({Le32(4), {'a', 'b', 'c', 0}}), "EndCEGUIString"));

    struct Case {
        const char* what;
        Bytes body;
        bool valid;
        std::string expected;
    };
    // In the second row the length is 4 but the zero after "h" ends the text, so "x" is dropped.
    // The last row claims 0x7fffffff bytes while just one character and the closing mark follow.
    const std::vector<Case> cases = {
        {"no terminator", Ref("CEGUIString", Cat({Le32(2), {'h', 'i'}}), "EndCEGUIString"), true, "hi"},
        {"zero inside", Ref("CEGUIString", Cat({Le32(4), {'h', 0, 'x', 0}}), "EndCEGUIString"), true, "h"},
        {"length past the end", Ref("CEGUIString", Cat({Le32(0x7fffffff), {'h'}}), "EndCEGUIString"), false, ""},
    };
    for (const Case& c : cases) {
        // Old content shows whether the read replaces the text or merely adds to it.
        std::string read = "old";
        if (c.valid) {
            ReadGame(c.body, [&](GameSerializer& s) { s.SerializeCEGUIString(read); });
            EXPECT_EQ(read, c.expected) << c.what;
        } else {
            EXPECT_ANY_THROW(ReadGame(c.body, [&](GameSerializer& s) { s.SerializeCEGUIString(read); })) << c.what;
        }
    }
}

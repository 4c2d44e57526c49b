// The workforce in a game save: workers, crews and their places written and
// read back as they were, the fields of older versions, damaged streams
// refused; crews naming their members' actors, a machine among them.
#include <gtest/gtest.h>
#include <algorithm>
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveVersions.h"
#include "LogisticsTestSupport.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include "ProgramWide.h"
#include "SaveBytes.h"
#include "SequenceManager.h"
#include "Tools/Stream.h"
#include "WorkforceFixture.h"
#include "fakes/FakeGameActor.h"

using namespace Build;
using namespace WorkforceFixture;
using Tarnwick::Fakes::Bytes;

namespace {

// Writes a small staff to workforce.sav and reads it back, once as workers without bodies through
// both managers and once as crews alone whose members stand in the engine's actor list. WriteGame
// and ReadGame frame a stream alike: open, the marks flag, the body, close, so one body serves
// both directions. The round trips are checked by chosen fields and by writing again and comparing
// the bytes. The damage tests cut the stream or overwrite a few bytes and expect InvalidStream.
const std::vector<Man> Three = {
    {"Ann", "A", "mason", "general", 100, "<MODIFIER range=\"worker\"/><CONDITION type=\"always\"/>"},
    {"Bob", "B", "mason", "form_setter"},
    {"Cy", "C", "driver", "general"}};

// Workers without bodies are saved in the crews' form of before their members were actors.
constexpr uint32_t NameForm = SaveVersion::CrewMemberActors - 1;

// The file is written under the same name each time, so a caller that needs an earlier stream must
// keep the returned bytes. The version chosen here decides which fields the body writes.
Bytes WriteGame(const std::function<void(GameSerializer&)>& body, uint32_t version = NameForm) {
    GameSerializer s;
    s.Open("workforce.sav", Tarnwick::Stream::WriteMode, version);
    bool marks = true;
    s.SerializeMarksFlag(marks);
    body(s);
    s.Close();
    return TestFiles::ReadBytes("workforce.sav");
}

// Puts the bytes back into the file and runs the body on it. No version is passed in: it starts at
// 0 and has to come from the file, as do the marks, which start as false here and were written as
// true.
void ReadGame(const Bytes& bytes, const std::function<void(GameSerializer&)>& body) {
    TestFiles::WriteBytes("workforce.sav", bytes);
    GameSerializer s;
    uint32_t version = 0;
    s.Open("workforce.sav", Tarnwick::Stream::ReadMode, version);
    bool marks = false;
    s.SerializeMarksFlag(marks);
    try {
        body(s);
    } catch (...) {
        // A body that throws leaves the stream half read, so the serializer is told of the failure
        // before it is closed. The exception then goes on to the caller, whose EXPECT_THROW waits
        // for it.
        s.SetFailed();
        s.Close();
        throw;
    }
    s.Close();
}

// Three hired workers in crews 1 and 2 of crews 0 to 2, a bonus, a meeting, a place.
struct Saved : Staff {
    // The crews and the hires must exist before anyone is assigned. Ann joins crew 1 first and is
    // expected as its chief; crew 0 stays without members.
    Saved() : Staff(Three) {
        for (uint8_t id = 0; id < 3; ++id) crews->CreateCrew(id, "Crew " + std::to_string(id));
        for (const char* name : {"AnnA", "BobB", "CyC"}) Hire(name);
        crews->AssignToCrew(workers->GetWorkerInfo("AnnA").GetWorker(), 1);
        crews->AssignToCrew(workers->GetWorkerInfo("BobB").GetWorker(), 1);
        crews->AssignToCrew(workers->GetWorkerInfo("CyC").GetWorker(), 2);
        Crew& one = crews->GetCrew(1);
        one.SetRallyPoint(Crew::OnBuilding, Crew::Point(50, 35, 50));
        one.SetWorkPriority(4, 7);
        one.SetOrderSetting(2, 1);
        one.RequestMeeting(3);
        one.SetIdle(true);
        crews->SelectCrew(true, 2, nullptr);
    }
    // The workers go first in both directions, so that a man dismissed before the read, such as
    // Cy, is employed again by the time the crews are given their members.
    void Transfer(GameSerializer& s) {
        workers->Serialize(s);
        crews->Serialize(s);
    }
};

} // namespace

TEST(WorkforceSaveTest, WorkersAndCrewsReadBackAsTheyWereWritten) {
    Saved saved;
    const Bytes bytes = WriteGame([&](GameSerializer& s) { saved.Transfer(s); });
    Saved read;
    // The reading side starts with the same staff as the written one, so without this dismissal a
    // read that restored no worker could pass. The three employed at the end show that Cy came
    // back.
    read.Dismiss("CyC");
    ReadGame(bytes, [&](GameSerializer& s) { read.Transfer(s); });
    // The second write catches what the single checks below do not look at, such as the rally
    // point and the order setting.
    EXPECT_EQ(WriteGame([&](GameSerializer& s) { read.Transfer(s); }), bytes);
    const Crew& one = read.crews->GetCrew(1);
    EXPECT_EQ(one.GetMembers().size(), 2u);
    EXPECT_EQ(one.GetChief(), read.workers->GetWorkerInfo("AnnA").GetWorker());
    EXPECT_TRUE(one.GetChief()->IsChief());
    EXPECT_EQ(one.GetWorkPriority(4), 7);
    EXPECT_EQ(one.GetMeetingEffects().size(), 1u);
    EXPECT_TRUE(one.IsIdle());
    EXPECT_EQ(read.crews->GetSelectedCrew(), 2);
    EXPECT_EQ(read.workers->GetEmployed().size(), 3u);
    EXPECT_EQ(read.workers->GetWorkerInfo("AnnA").GetModifiers().size(), 1u);
}

TEST(WorkforceSaveTest, OlderVersionsLackTheIdleFlagTheSelectionAndTheGathering) {
    struct Case {
        uint32_t version;
        bool idle;
        uint8_t selected;
        float meeting;
    };
    // The versions stand in pairs on both sides of a change: 47 and 48 for the idle flag, 56 and
    // 57 for the selected crew, 76 and 77 for the meeting's coefficient, which reads as 1.0 up to
    // 76 and as 1.05 from 77.
    for (const Case& c : {Case{47, false, 0, 1.0f}, Case{48, true, 0, 1.0f}, Case{56, true, 0, 1.0f},
                          Case{57, true, 2, 1.0f}, Case{76, true, 2, 1.0f}, Case{77, true, 2, 1.05f}}) {
        SCOPED_TRACE(c.version);
        Saved saved;
        const Bytes bytes = WriteGame([&](GameSerializer& s) { saved.Transfer(s); }, c.version);
        // This staff is already idle and has crew 2 selected before the read. The false and the 0
        // expected of older versions therefore show that reading sets the missing fields back
        // instead of leaving them as they were.
        Saved read;
        ReadGame(bytes, [&](GameSerializer& s) { read.Transfer(s); });
        const Crew& one = read.crews->GetCrew(1);
        EXPECT_EQ(one.IsIdle(), c.idle);
        EXPECT_EQ(read.crews->GetSelectedCrew(), c.selected);
        EXPECT_FLOAT_EQ(one.GetMeetingCoefficients()[1], c.meeting);
        EXPECT_FALSE(one.IsGathering());
    }
}

TEST(WorkforceSaveTest, DamagedStreamsAreRefused) {
    Saved saved;
    const Bytes bytes = WriteGame([&](GameSerializer& s) { saved.Transfer(s); });
    // Every cut is refused, and so is every byte changed to 0xff within the counts and switches.
    for (size_t cut : {size_t(8), bytes.size() / 3, bytes.size() / 2, bytes.size() - 3}) {
        SCOPED_TRACE(cut);
        // A new staff for each cut, since a read that fails midway may leave the previous one
        // partly changed.
        Saved read;
        const Bytes shorter(bytes.begin(), bytes.begin() + long(cut));
        EXPECT_THROW(ReadGame(shorter, [&](GameSerializer& s) { read.Transfer(s); }),
                     Tarnwick::Serializer::InvalidStream);
    }
    // A huge count right after the first mark: the employed records.
    Bytes huge = bytes;
    // With i from 9 to 12 the bytes 13 to 16 are set, which turns the four bytes of the count into
    // 0xffffffff.
    for (size_t i = 9; i < 13; ++i) huge[i + 4] = 0xff;
    Saved read;
    EXPECT_THROW(ReadGame(huge, [&](GameSerializer& s) { read.Transfer(s); }), Tarnwick::Serializer::InvalidStream);
}

namespace {

// A rented machine as the crews see it: an actor of the game's list that is a
// crew member and no worker.
struct MachineActor : Fakes::FakeGameActor, CrewMember {
    MachineActor() : FakeGameActor("Vehicle", "Digger") {}
    bool IsAvailable() const override { return true; }
    void SetAvailable(bool) override {}
    Tarnwick::Vector3D<float> GetPosition() const override { return {}; }
    int32_t GetEngineKind() const override { return 0; }
    bool HasDriver() const override { return true; }
};

// The hires come with bodies in the engine's actor list, whose brains join
// the level's logistics and read their model's handling.
struct Bodies {
    ScopedSearchPaths paths;
    LogisticsTest::LevelLogistics level;
    Tarnwick::Fakes::ScopedEngine engine;
    Fakes::FakeActorMaker maker;
    Bodies() {
        Tarnwick::Stream::AddSearchDirectory(SOURCE_ROOT "/Data");
        // The registry is one for the whole program, so it is emptied before and after each test
        // to keep models from passing between tests.
        ActorModelExRegistry::GetInstance().Clear();
    }
    ~Bodies() {
        Tarnwick::SequenceManager::GetInstance().Clear();
        ActorModelExRegistry::GetInstance().Clear();
    }
};

// Crew 1: Ann (its chief), the machine when asked for, Bob; crew 2: Cy; an
// actor of the list that is nobody's member, and a worker's body that no
// record of the company owns.
struct Embodied : Bodies, Staff {
    // Bodies is the first base, so the engine and the actor maker exist before Staff is built and
    // outlive it on the way down. The order of the assignments matters: Ann, the machine, Bob is
    // the member order the tests expect, with the machine between two workers.
    explicit Embodied(bool withMachine = true) : Staff(Three) {
        for (uint8_t id = 0; id < 3; ++id) crews->CreateCrew(id, "Crew " + std::to_string(id));
        ann = Hire("AnnA");
        bob = Hire("BobB");
        cy = Hire("CyC");
        crews->AssignToCrew(ann, 1);
        if (withMachine) {
            machine = engine.engine.Add(std::make_unique<MachineActor>());
            crews->AssignToCrew(machine, 1);
        }
        crews->AssignToCrew(bob, 1);
        crews->AssignToCrew(cy, 2);
        stranger = engine.engine.Add(std::make_unique<Fakes::FakeGameActor>("Animation", "Bird"));
        unhired = engine.engine.Add(std::make_unique<Fakes::FakeWorkerActor>("Hauler"));
    }
    // An actor's place in the engine's list is the number that stands for it in the stream. The
    // damage test searches for these numbers and replaces them.
    uint32_t Id(Tarnwick::BaseActor* actor) { return uint32_t(engine.engine.GetActorIndex(actor)); }
    uint32_t Id(Worker* worker) { return Id(worker->GetActor()); }
    Bytes Write(uint32_t version = SaveVersion::Current) {
        // Only the crews are written and read, so the hired workers stay the same objects and ann,
        // bob and cy remain valid for comparison after a read.
        return WriteGame([&](GameSerializer& s) { crews->Serialize(s); }, version);
    }
    void Read(const Bytes& bytes) {
        ReadGame(bytes, [&](GameSerializer& s) { crews->Serialize(s); });
    }
    Worker *ann = nullptr, *bob = nullptr, *cy = nullptr;
    MachineActor* machine = nullptr;
    Fakes::FakeGameActor* stranger = nullptr;
    Fakes::FakeWorkerActor* unhired = nullptr;
};

} // namespace

TEST(CrewActorSaveTest, AWorkerAndAMachineOfACrewReadBackAsTheyWereWritten) {
    Embodied site;
    const Bytes bytes = site.Write();
    // The crews read anew: every member is the actor it was.
    site.Read(bytes);
    const Crew& one = site.crews->GetCrew(1);
    // These are pointers, so the comparison asks for the very same actors in the same order, not
    // for equal ones.
    const Crew::Members expected = {site.ann, site.machine, site.bob};
    EXPECT_EQ(one.GetMembers(), expected);
    EXPECT_EQ(one.GetChief(), site.ann);
    EXPECT_TRUE(site.ann->IsChief());
    EXPECT_EQ(one.CountVehicles(), 1);
    EXPECT_EQ(&site.crews->GetCrewOfMember(site.machine), &one);
    EXPECT_EQ(site.crews->GetCrew(2).GetChief(), site.cy);
    EXPECT_EQ(site.Write(), bytes);
}

TEST(CrewActorSaveTest, SavesOfTheNameFormStillReadAndAMachineNeedsTheActorForm) {
    for (uint32_t version : {NameForm, SaveVersion::Current}) {
        SCOPED_TRACE(version);
        Embodied site(false);
        site.Read(site.Write(version));
        const Crew::Members expected = {site.ann, site.bob};
        EXPECT_EQ(site.crews->GetCrew(1).GetMembers(), expected);
        EXPECT_EQ(site.crews->GetCrew(1).GetChief(), site.ann);
    }
    Embodied site;
    // Here the write itself must throw: the older form has no way to name a member that is not a
    // worker.
    EXPECT_THROW(site.Write(NameForm), Tarnwick::Serializer::InvalidStream);
}

TEST(CrewActorSaveTest, MembersAndChiefsThatAreNoneOfTheCrewsActorsAreRefused) {
    namespace F = Tarnwick::Fakes;
    Embodied site;
    const Bytes bytes = site.Write();
    // A member is stored as a four-byte hash and the four-byte place in the actor list. The offset
    // 4 in the cases skips the hash, so just the number is replaced.
    const Bytes member = F::Cat({F::Hash("ActorEx"), F::Le32(site.Id(site.machine))});
    // Ann stands in the stream as a member and as the chief. The hash of "Worker" picks out the
    // chief's entry.
    const Bytes chief = F::Cat({F::Hash("Worker"), F::Le32(site.Id(site.ann))});
    // The count of 3 belongs to crew 1 alone, as crew 2 has one member and crew 0 has none.
    const Bytes members = F::Cat({F::Hash("SerializePtrCollection_Begin"), F::Le32(3)});
    struct Case {
        const char* what;
        const Bytes& at;
        size_t offset;
        Bytes value;
    };
    const Case cases[] = {
        {"a member that is an actor of no crew's kind", member, 4, F::Le32(site.Id(site.stranger))},
        {"a member past the actor list", member, 4, F::Le32(999)},
        {"a member who is a worker nobody hired", member, 4, F::Le32(site.Id(static_cast<Tarnwick::BaseActor*>(site.unhired)))},
        {"a member who is nobody", member, 4, F::Le32(Tarnwick::Serializer::NullId)},
        {"a member listed twice", member, 4, F::Le32(site.Id(site.ann))},
        {"a chief who is the machine", chief, 4, F::Le32(site.Id(site.machine))},
        {"a chief of another crew", chief, 4, F::Le32(site.Id(site.cy))},
        {"a chief past the actor list", chief, 4, F::Le32(999)},
        {"a member count beyond the bytes left", members, 4, F::Le32(0x40000000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages its own copy, so a refusal is due to that one change.
        Bytes damaged = bytes;
        auto found = std::search(damaged.begin(), damaged.end(), c.at.begin(), c.at.end());
        // Without a match, the copy below would write past the end of the bytes.
        ASSERT_NE(found, damaged.end());
        std::copy(c.value.begin(), c.value.end(), found + std::ptrdiff_t(c.offset));
        EXPECT_THROW(site.Read(damaged), Tarnwick::Serializer::InvalidStream);
    }
    // The stream itself still reads.
    site.Read(bytes);
    // Nine refused reads went into this same site, so a refusal must not leave anything behind
    // that spoils a later good read.
    EXPECT_EQ(site.crews->GetCrew(1).GetMembers().size(), 3u);
}

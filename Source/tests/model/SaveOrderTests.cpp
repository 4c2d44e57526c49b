#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveBlocks.h"
#include "Core/Save/SaveHeader.h"
#include "Core/Save/SaveOrder.h"
#include "Core/Save/SaveVersions.h"
#include "Entities/ActorExFactory.h"
#include "Entities/BrainFactory.h"
#include "Entities/Brains/LobotomisedBrain.h"
#include "Fakes/FakeActor.h"
#include "fakes/FakeGameActor.h"
#include "Fakes/FakeEngine.h"
#include "IBrain.h"
#include "SaveBytes.h"

using namespace Tarnwick::Fakes;
using Build::GameSerializer;
using Build::SaveHeader;
using Build::SaveOrder;

namespace {

// A text is its length followed by the bare characters, without a terminator.
Bytes Text(const std::string& t) { return Cat({Le32(uint32_t(t.size())), Bytes(t.begin(), t.end())}); }

// Each step transfers a mark and its own number, so a step out of place breaks the read.
SaveOrder NumberedOrder(std::vector<int>& ran) {
    // The steps keep a reference to ran, so that vector must outlive the returned order. The same
    // callback serves both directions: writing stores the step number, and reading overwrites the
    // local copy, which is then compared.
    SaveOrder order;
    for (int step = SaveOrder::EngineState; step < SaveOrder::StepCount; ++step)
        order.Set(SaveOrder::Step(step), [step, &ran](GameSerializer& s) {
            s.Mark("Step" + std::to_string(step));
            uint8_t number = uint8_t(step);
            s.SerializeByte(number);
            if (number != step) throw Tarnwick::Serializer::InvalidStream("step " + std::to_string(step));
            ran.push_back(step);
        });
    return order;
}

// A game save of that version: its head as the version has it, then the steps given.
Bytes HandMade(uint32_t version, const std::vector<int>& steps, bool marks) {
    // The byte telling whether marks are present exists only from version 73 on. Earlier streams
    // have no such byte, so there the marks argument changes just the steps. The 0 that follows is
    // the header kind, ahead of the level and project texts.
    Bytes bytes = Le32(version);
    if (version >= 73) bytes.push_back(marks ? 1 : 0);
    bytes = Cat({bytes, {0}, Text("level001"), Text("C01")});
    for (int step : steps) {
        if (marks) bytes = Cat({bytes, Hash("Step" + std::to_string(step))});
        bytes.push_back(uint8_t(step));
    }
    return bytes;
}

std::vector<int> ReadSteps(const Bytes& bytes, SaveHeader& header) {
    WriteBytes("order.sav", bytes);
    std::vector<int> ran;
    SaveOrder order = NumberedOrder(ran);
    GameSerializer s;
    uint32_t version = 0;
    s.Open("order.sav", Tarnwick::Stream::ReadMode, version);
    header.Read(s);
    order.Run(s);
    // Leftover bytes mean that a step present in the stream was not run, which the recorded list
    // alone would not explain.
    EXPECT_FALSE(s.HasMoreData());
    s.Close();
    return ran;
}

// Works on a copy, so AllSteps stays intact. The numbers in left must occur in the list, because
// erasing the end position is undefined.
std::vector<int> Without(std::vector<int> all, std::initializer_list<int> left) {
    for (int step : left) all.erase(std::find(all.begin(), all.end(), step));
    return all;
}

const std::vector<int> AllSteps = [] {
    std::vector<int> all;
    for (int step = 1; step < SaveOrder::StepCount; ++step) all.push_back(step);
    return all;
}();

} // namespace

TEST(SaveOrder, VersionsGateTheirStepsInHandMadeStreams) {
    // Reading a version-52 file: the project manager after the bonus catalogue, no lock or replay flag.
    std::vector<int> v52 = Without(AllSteps, {2, 35, 36});
    std::vector<int> v53 = Without(AllSteps, {21, 35, 36});
    // Step 38 is absent in version 37 and present from 38 on.
    std::vector<int> v37 = Without(AllSteps, {2, 35, 36, 38});
    // Each flag from its own version on: the lock flag from 83, the replay flag from 95.
    std::vector<int> v83 = Without(AllSteps, {21, 36});
    std::vector<int> v99 = Without(AllSteps, {21});
    struct Case {
        uint32_t version;
        bool marks;
        std::vector<int> steps;
    };
    // The versions sit on both sides of each boundary: 37 and 38, 52 and 53, 82 and 83, 94 and 95.
    // Marks are implied up to 71 and absent in 72; from 73 the switch byte decides, so 73 is tried
    // both ways.
    const std::vector<Case> cases = {{52, true, v52}, {53, true, v53},  {37, true, v37}, {38, true, v52},
                                     {71, true, v53}, {72, false, v53}, {73, true, v53}, {73, false, v53},
                                     {82, true, v53}, {83, true, v83},  {94, true, v83}, {95, true, v99},
                                     {99, true, v99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        SaveHeader header;
        try {
            EXPECT_EQ(ReadSteps(HandMade(c.version, c.steps, c.marks), header), c.steps) << c.version;
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.version << " " << c.marks << ": " << e.what();
        }
        EXPECT_EQ(header.level, "level001");
        EXPECT_EQ(header.project, "C01");
    }
    // A version-72 file read as if it had marks fails at the first step.
    SaveHeader header;
    EXPECT_ANY_THROW(ReadSteps(HandMade(72, v53, true), header));

    // Writing is always the current version, without the steps that only load.
    std::vector<int> ran;
    SaveOrder order = NumberedOrder(ran);
    GameSerializer s;
    uint32_t version = SaveHeader::Version;
    s.Open("written.sav", Tarnwick::Stream::WriteMode, version);
    SaveHeader{SaveHeader::GameSave, "level001", "C01"}.Write(s, true);
    order.Run(s);
    s.Close();
    // These six steps run on loading only. The numbered versions of them would still expect a byte
    // when reading, so the written file is compared with hand-made bytes and not read back through
    // the same order.
    EXPECT_EQ(ran, Without(AllSteps, {3, 21, 22, 28, 31, 37}));
    EXPECT_EQ(ReadBytes("written.sav"), HandMade(Build::SaveVersion::Current, ran, true));
}

TEST(SaveOrder, DamagedHeadersAreRefused) {
    // After the version come the marks switch and the header kind, then two texts. The length
    // cases promise more than the file holds: 0x40000000 or 900 characters with hardly any behind
    // them, and 8 with a single one.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"a later version", Cat({Le32(Build::SaveVersion::Current + 1), {1, 0}, Text("l"), Text("p")})},
        {"a marks switch of 2", Cat({Le32(99), {2, 0}, Text("l"), Text("p")})},
        {"a header kind of 2", Cat({Le32(99), {1, 2}, Text("l"), Text("p")})},
        {"a huge text", Cat({Le32(99), {1, 0}, Le32(0x40000000), Text("p")})},
        {"a text past the end", Cat({Le32(99), {1, 0}, Le32(900), Text("p")})},
        {"a cut header", Cat({Le32(99), {1, 0}, Le32(8), {'l'}})},
    };
    for (const auto& [what, bytes] : cases) {
        WriteBytes("header.sav", bytes);
        GameSerializer s;
        uint32_t version = 0;
        // Open lies outside the expectation, so it has to accept even the later version; the
        // refusal must come from reading the header.
        s.Open("header.sav", Tarnwick::Stream::ReadMode, version);
        SaveHeader header;
        EXPECT_ANY_THROW(header.Read(s)) << what;
    }
}

namespace {
// Saves and loads the actors of one fake engine. Both directions call the same three block
// functions in the same order, and the mode of the stream decides whether they write or read. The
// actor list must come first, since brains and names are attached to actors.
struct ActorWorld {
    Bytes Save() {
        GameSerializer s;
        uint32_t version = 99;
        s.Open("actors.sav", Tarnwick::Stream::WriteMode, version);
        SaveHeader().Write(s, true);
        Build::SaveBlocks::ActorList(s, scoped.engine);
        Build::SaveBlocks::ActorBrains(s, scoped.engine);
        Build::SaveBlocks::NamedActors(s, named);
        s.Close();
        return ReadBytes("actors.sav");
    }
    void Load(const Bytes& bytes) {
        WriteBytes("actors.sav", bytes);
        GameSerializer s;
        uint32_t version = 0;
        s.Open("actors.sav", Tarnwick::Stream::ReadMode, version);
        SaveHeader().Read(s);
        try {
            Build::SaveBlocks::ActorList(s, scoped.engine);
            Build::SaveBlocks::ActorBrains(s, scoped.engine);
            Build::SaveBlocks::NamedActors(s, named);
        } catch (...) {
            s.SetFailed();
            s.Close();
        }
        s.Close();
    }
    ScopedEngine scoped;
    Build::Fakes::FakeActorMaker maker;
    // Borrowed pointers; the actors themselves belong to the engine.
    std::map<std::string, Tarnwick::BaseActor*> named;
};

Build::Fakes::FakeGameActor* AddActor(ActorWorld& world, const std::string& model) {
    // Ownership passes to the engine, and the returned pointer is only for the test to look
    // through.
    return world.scoped.engine.Add(std::make_unique<Build::Fakes::FakeGameActor>("ActorEx", model));
}
} // namespace

TEST(SaveOrder, ActorsComeBackWithTheirNamesAndBrainsAndAnActorMayHaveNone) {
    ActorWorld world;
    Build::Fakes::FakeGameActor* worker = AddActor(world, "Worker");
    AddActor(world, "Truck");
    worker->SetBrain(new Build::LobotomisedBrain(worker))->SetStateTimer(2.5f);
    world.named["foreman"] = worker;
    const Bytes saved = world.Save();

    // Emptied so that "foreman" can come only from the stream.
    world.named.clear();
    world.Load(saved);
    // Still two and not four: loading replaces the actors already in the engine.
    ASSERT_EQ(Build::SaveBlocks::ActorCount(world.scoped.engine), 2);
    Tarnwick::BaseActor* first = world.scoped.engine.GetActorByIndex(0);
    Tarnwick::BaseActor* second = world.scoped.engine.GetActorByIndex(1);
    EXPECT_EQ(first->GetName(), worker->GetName());
    EXPECT_EQ(second->GetModelName(), "Truck");
    ASSERT_NE(first->GetBrain(), nullptr);
    EXPECT_EQ(first->GetBrain()->GetStateTimer(), 2.5f);
    EXPECT_TRUE(first->GetBrain()->IsActive());
    // Loading leaves the brain active. It is switched off before the second save, which has to
    // match the first one byte for byte.
    first->GetBrain()->Deactivate();
    EXPECT_EQ(second->GetBrain(), nullptr);
    EXPECT_EQ(world.named.at("foreman"), first);
    EXPECT_EQ(world.Save(), saved);
}

TEST(SaveOrder, BrainCountsAndTypesThatDoNotMatchTheActorsAreRefused) {
    ActorWorld world;
    AddActor(world, "Worker");
    world.named.clear();
    const Bytes saved = world.Save();
    // The brains block follows the actor list: find its count after its mark.
    const Bytes mark = Hash("SerializeActorBrains");
    // Skips the four bytes of the mark, so this is the offset of the brain count. The count takes
    // four bytes too, which puts the type text of the first brain at + 4.
    auto at = std::search(saved.begin(), saved.end(), mark.begin(), mark.end()) - saved.begin() + 4;
    struct Case {
        const char* what;
        size_t offset;
        Bytes bytes;
    };
    // The world holds one actor, so a count of 2 is already one too many.
    const std::vector<Case> cases = {
        {"more brains than actors", size_t(at), Le32(2)},
        {"a huge count", size_t(at), Le32(0x7fffffff)},
        {"an unknown brain type", size_t(at) + 4, Text("Nobody")},
    };
    for (const Case& c : cases) {
        // Overwrites in place: the bytes before the offset, the replacement, then the rest after
        // skipping as many bytes as were replaced. The length stays the same and the actor list in
        // front is untouched.
        Bytes damaged(saved.begin(), saved.begin() + long(c.offset));
        damaged = Cat({damaged, c.bytes, Bytes(saved.begin() + long(c.offset) + long(c.bytes.size()), saved.end())});
        GameSerializer s;
        WriteBytes("damaged.sav", damaged);
        uint32_t version = 0;
        s.Open("damaged.sav", Tarnwick::Stream::ReadMode, version);
        SaveHeader().Read(s);
        // Read outside the expectation, both to bring the stream to the brains block and to show
        // that the list itself still loads.
        Build::SaveBlocks::ActorList(s, world.scoped.engine);
        EXPECT_THROW(Build::SaveBlocks::ActorBrains(s, world.scoped.engine), Tarnwick::Serializer::InvalidStream)
            << c.what;
    }
}

/*
 * Saves and loads whole games and checks the frame around the engine state, the clearing of the
 * running level and the behaviour on damaged files. WriteGame and LoadGame make the same SaveGame
 * call, and the mode given to Open decides the direction. The actors live in the fixture's engine,
 * the sequences in the SequenceManager singleton that the tests share, so the fixture clears the
 * latter around each test. Loading replaces both, so pointers taken from the old level must not be
 * compared with the new one; the tests go by index and id.
 */
#include <gtest/gtest.h>
#include <memory>
#include "Fakes/FakeActor.h"
#include "Fakes/FakeEngine.h"
#include "Fakes/FakeSaveGame.h"
#include "SaveBytes.h"
#include "PathFinding/PathFinder.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Serializer.h"

using namespace Tarnwick;
using namespace Tarnwick::Fakes;

namespace {

const char* SaveName = "game.sav";

// Opens with mode 1 for writing, version 99 and marks on. The flag is written right after the
// version, so a later load knows to expect marks. The file is read back only after Close, when it
// is complete.
Bytes WriteGame(World& world, FakeEngine& engine, const std::string& file = SaveName) {
    Serializer s;
    uint32_t version = 99;
    bool marks = true;
    s.Open(file, 1, version);
    s.SerializeMarksFlag(marks);
    SaveGame(s, world, engine);
    s.Close();
    return ReadBytes(file);
}

// The version and flag set here are placeholders that the stream's header overwrites. When
// SaveGame throws, Close is not reached and the exception goes to the caller, which LoadDamaged
// relies on.
void LoadGame(const Bytes& bytes, World& world, FakeEngine& engine) {
    WriteBytes("load.sav", bytes);
    Serializer s;
    uint32_t version = 0;
    bool marks = false;
    s.Open("load.sav", 0, version);
    s.SerializeMarksFlag(marks);
    SaveGame(s, world, engine);
    s.Close();
}

class EngineFrame : public ::testing::Test {
protected:
    void SetUp() override { manager.Clear(); }
    // Runs before the fixture's members are destroyed, so the sequences go while the engine with
    // their performers still exists.
    void TearDown() override { manager.Clear(); }

    // The qualifier is needed: a plain BuildLevel would find this member instead of the function
    // in Fakes.
    void BuildLevel(World& world) { Fakes::BuildLevel(world, scope.engine); }

    ScopedEngine scope;
    SequenceManager& manager = SequenceManager::GetInstance();
};

} // namespace

TEST_F(EngineFrame, FrameIsMarkedWithMarksOn) {
    // The path finder's own bytes are not spelled out, so the test compares only the two ends: 13
    // bytes in front (five of header, two marks of four) and the tail. The word 0x3f800000 is
    // 1.0f.
    Bytes bytes = Write([](Serializer& s) { s.SerializeEngineState(); });
    uint32_t counter = manager.GetIdCounter();
    Bytes tail = Cat({Hash("Engine"), Le32(0x3f800000), Hash("EndEngine"), Hash("SequenceManager"), Le32(counter),
                      Hash("FactoriedCollection"), Le32(0), Hash("EndFactoriedCollection"), Hash("EndSequenceManager"),
                      Hash("EndTarnwick")});
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 13), Cat({{99, 0, 0, 0, 1}, Hash("Tarnwick"), Hash("PathFinder")}));
    // Without this check, stepping back by the tail's size could run past the start of a stream
    // that is too short.
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_EQ(Bytes(bytes.end() - long(tail.size()), bytes.end()), tail);
}

TEST_F(EngineFrame, NoFrameMarksWithMarksOff) {
    Bytes pathFinder = Write([](Serializer& s) { PathFinding::PathFinder::GetInstance().Serialize(s); }, false);
    Bytes bytes = Write([](Serializer& s) { s.SerializeEngineState(); }, false);
    // The pathFinder bytes already begin with the five-byte header, since they come from Write as
    // well, so no header is added. The last zero is the count of sequences.
    EXPECT_EQ(bytes, Cat({pathFinder, Le32(0x3f800000), Le32(manager.GetIdCounter()), Le32(0)}));
}

TEST_F(EngineFrame, LoadingClearsTheRunningLevelFirst) {
    World world;
    BuildLevel(world);
    Bytes bytes = Write([](Serializer& s) { s.SerializeEngineState(); });
    // Kept to check the old actor after the load. This relies on unregistered actors staying
    // allocated for the time being.
    FakeActor* old = static_cast<FakeActor*>(scope.engine.GetActorByIndex(0));
    Read(bytes, [&](Serializer& s) {
        s.SerializeEngineState();
        // Checked inside the callback, before the new actors are added, so it shows that the
        // engine state itself does the clearing.
        EXPECT_EQ(scope.engine.GetActorCount(), 0u);
        for (int i = 0; i < 3; ++i) scope.engine.Add(std::make_unique<FakeActor>()); // the game's records
    });
    EXPECT_EQ(old->unregistered, 1);
    EXPECT_EQ(scope.engine.unregisterCalls, 1);
    EXPECT_EQ(manager.GetSequenceCount(), 1u); // only the loaded one
    scope.engine.UnregisterAllActors();

    // A mark that does not match: the clearing has happened all the same, and
    // the sequences read before it, whose performers will never be known, are gone.
    BuildLevel(world);
    Bytes damaged = bytes;
    // The closing mark is the last thing in the stream, so flipping one bit here lets everything
    // before it be read first.
    damaged.back() ^= 1; // "EndTarnwick"
    EXPECT_THROW(Read(damaged, [&](Serializer& s) { s.SerializeEngineState(); }), Serializer::InvalidStream);
    EXPECT_EQ(scope.engine.GetActorCount(), 0u);
    EXPECT_EQ(manager.GetSequenceCount(), 0u);
}

TEST_F(EngineFrame, SaveGameRoundTripReadsBackEqualAndRewritesTheSameBytes) {
    World world;
    BuildLevel(world);
    Bytes saved = WriteGame(world, scope.engine);
    World original = world;
    // Copied as a number, because loading clears the sequence that the pointer refers to.
    int32_t id = world.watchedSequence->GetId();

    // Moved away from the saved 2.5, so that the later check can only pass if the load restores
    // it.
    scope.engine.SetSpeedFactor(1.0f);
    World loaded;
    loaded.ints = {{99, 99}}; // replaced by what is read
    LoadGame(saved, loaded, scope.engine);
    scope.engine.Purge();

    EXPECT_FLOAT_EQ(scope.engine.GetSpeedFactor(), 2.5f);
    ASSERT_EQ(scope.engine.GetActorCount(), 3u);
    auto actor = [&](int i) { return static_cast<FakeActor*>(scope.engine.GetActorByIndex(i)); };
    EXPECT_EQ(actor(1)->GetModelName(), "Crane");
    EXPECT_EQ(actor(0)->GetCurrentAnimation(), 0x01000002u);
    EXPECT_EQ(actor(0)->Variant(), 1);

    EXPECT_EQ(loaded.ints, original.ints);
    EXPECT_EQ(loaded.shorts, original.shorts);
    EXPECT_EQ(loaded.raw.at(3).w2, 3u);
    EXPECT_EQ(loaded.colours, original.colours);
    EXPECT_EQ(loaded.names, original.names);
    EXPECT_EQ(loaded.zones, original.zones);
    EXPECT_EQ(loaded.words, original.words);
    EXPECT_EQ(loaded.numbers, original.numbers);
    EXPECT_EQ(loaded.points, original.points);
    // Compared by index because the loaded actors are new objects; the null in the middle must
    // keep its place.
    EXPECT_EQ(loaded.crew, (std::list<BaseActor*>{actor(2), nullptr, actor(0)}));
    EXPECT_EQ(loaded.bag.GetObject(5), actor(1));
    EXPECT_EQ(loaded.bag.GetString(7), "load");

    ASSERT_EQ(manager.GetSequenceCount(), 1u);
    Sequence* sequence = manager.GetSequence(0);
    EXPECT_EQ(loaded.watchedSequence, sequence);
    EXPECT_EQ(sequence->GetId(), id);
    EXPECT_EQ(sequence->GetPriority(), 4);
    SequenceElement* head = sequence->GetFront();
    EXPECT_EQ(head->GetPerformer(), static_cast<ISequencePerformer*>(actor(0)));
    ASSERT_EQ(head->GetChainLength(), 3);
    // The watched element is the third in the chain, not an entry of the sequence itself, so
    // references into chains must be resolved too.
    EXPECT_EQ(loaded.watched, head->GetLinked()->GetLinked());
    EXPECT_EQ(loaded.watched->GetPerformer(), static_cast<ISequencePerformer*>(actor(2)));
    EXPECT_EQ(loaded.watched->GetString(2), "step 12");
    EXPECT_EQ(sequence->GetElement(3)->GetTypeId(), 103u);

    // Saving the loaded game again must give identical bytes, which also covers state that has no
    // check of its own above.
    EXPECT_EQ(WriteGame(loaded, scope.engine, "again.sav"), saved);
}

namespace {
// A damaged save fails with one of the stream's own errors; whatever it left
// must stay safe to run.
bool LoadDamaged(const Bytes& bytes, FakeEngine& engine, const std::string& label) {
    World world;
    bool failed = true;
    try {
        LoadGame(bytes, world, engine);
        failed = false;
    } catch (const Stream::FileError&) {
    } catch (const Serializer::InvalidStream&) {
    } catch (const Serializer::DataNotYetAvailable&) {
    } catch (const std::exception& e) {
        ADD_FAILURE() << label << ": " << e.what();
    } catch (...) {
        ADD_FAILURE() << label << ": unexpected exception";
    }
    // A few updates run whatever sequences the failed load left behind. Then sequences go before
    // actors, and Purge comes last, so the next call starts from an empty level.
    for (int i = 0; i < 3; ++i) SequenceManager::GetInstance().Update();
    SequenceManager::GetInstance().Clear();
    engine.UnregisterAllActors();
    engine.Purge();
    return failed;
}
} // namespace

TEST_F(EngineFrame, TruncatedSavesFailCleanlyAtEveryLength) {
    World world;
    BuildLevel(world);
    Bytes saved = WriteGame(world, scope.engine);
    // Runs from the empty file to one byte short of the full save; the full length is left out
    // because it would load.
    for (size_t length = 0; length < saved.size(); ++length) {
        Bytes cut(saved.begin(), saved.begin() + long(length));
        EXPECT_TRUE(LoadDamaged(cut, scope.engine, "cut at " + std::to_string(length))) << length;
    }
}

TEST_F(EngineFrame, FlippedBytesNeverCrashOrHang) {
    World world;
    BuildLevel(world);
    Bytes saved = WriteGame(world, scope.engine);
    for (uint8_t pattern : {uint8_t(0xFF), uint8_t(0x80), uint8_t(0x01)}) {
        for (size_t i = 0; i < saved.size(); ++i) {
            Bytes damaged = saved;
            damaged[i] ^= pattern;
            // The result is ignored on purpose: a flip in plain data, such as a coordinate, may
            // still load. The patterns invert all bits, the top bit or the lowest, so a byte of 5
            // becomes 0xFA, 0x85 or 4.
            LoadDamaged(damaged, scope.engine, "byte " + std::to_string(i));
        }
    }
}

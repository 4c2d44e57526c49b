#include <gtest/gtest.h>
#include <memory>
#include "Fakes/FakeActor.h"
#include "Fakes/FakeEngine.h"
#include "SaveBytes.h"
#include "PathFinding/PathFinder.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Serializer.h"

using namespace Tarnwick;
using namespace Tarnwick::Fakes;

namespace {

enum class Colour : uint32_t { Red = 1, Green = 2, Blue = 3 };

struct Zone {
    int32_t x = 0, z = 0;
    void Serialize(Serializer& s) {
        s.SerializeInt(x);
        s.SerializeInt(z);
    }
    bool operator==(const Zone& o) const { return x == o.x && z == o.z; }
};

// The game's own record in the small save of these tests: one collection of
// every form, a property bag with an actor, references to a sequence and to a
// chain member.
struct World {
    std::map<uint32_t, int32_t> ints;
    std::map<uint32_t, uint16_t> shorts;
    std::map<uint32_t, Properties::Value> raw;
    std::map<Colour, Colour> colours;
    std::list<std::string> names;
    std::list<Zone> zones;
    std::vector<std::string> words;
    std::vector<int32_t> numbers;
    std::vector<Vector3D<float>> points;
    std::list<BaseActor*> crew;
    Properties bag;
    SequenceElement* watched = nullptr;
    Sequence* watchedSequence = nullptr;

    void Serialize(Serializer& s) {
        s.Mark("World");
        s.MapCollection(ints);
        s.MapCollection(shorts);
        s.MapCollection(raw);
        s.SerializeMapCollectionEnumEnum(colours);
        s.SerializeListCollection(names);
        s.ListCollection(zones);
        s.SerializeStringVector(words);
        s.VectorCollection(numbers);
        s.SerializeVector3Vector(points);
        s.SerializePtrCollection(crew);
        bag.Serialize(s);
        s.SerializeElementPointer(watched);
        s.SerializeSequencePointer(watchedSequence);
        s.Mark("EndWorld");
    }
};

// The save and load code of the game: engine frame first, then its records;
// actors are recreated while their record is read.
void SaveGame(Serializer& s, World& world, FakeEngine& engine) {
    s.SerializeEngineState();
    world.Serialize(s);
    s.Mark("Actors");
    uint32_t count = uint32_t(engine.GetActorCount());
    s.SerializeInt(count);
    s.RequireCount(count, 4, "actors");
    for (uint32_t i = 0; i < count; ++i) {
        FakeActor* actor = s.IsWriting() ? static_cast<FakeActor*>(engine.GetActorByIndex(int(i)))
                                         : engine.Add(std::make_unique<FakeActor>());
        actor->SerializeRecord(s);
    }
    s.Mark("EndActors");
}

const char* SaveName = "game.sav";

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

SequenceElement* Element(ISequencePerformer* performer, int name, uint32_t type) {
    Properties p;
    p.SetInt(1, name);
    p.SetString(2, "step " + std::to_string(name));
    return new SequenceElement(performer, type, p);
}

class EngineFrame : public ::testing::Test {
protected:
    void SetUp() override { manager.Clear(); }
    void TearDown() override { manager.Clear(); }

    // A level in progress: three actors, two sequences (one with a chain),
    // and the world record pointing into them.
    void BuildLevel(World& world) {
        FakeActor* a = scope.engine.Add(std::make_unique<FakeActor>("Worker"));
        FakeActor* b = scope.engine.Add(std::make_unique<FakeActor>("Crane"));
        FakeActor* c = scope.engine.Add(std::make_unique<FakeActor>("Truck"));
        a->SetCurrentAnimation(0x01000002, 1);
        b->SetFacing(0, 0, 1);
        a->defaultAnswer = b->defaultAnswer = c->defaultAnswer = 2;
        scope.engine.SetSpeedFactor(2.5f);

        manager.AddSequence(new Sequence(1));
        auto* sequence = new Sequence(4);
        SequenceElement* head = Element(a, 10, 100);
        head->AppendLinked(Element(b, 11, 101));
        head->AppendLinked(Element(c, 12, 102));
        sequence->AddElement(head);
        sequence->AddElement(Element(c, 13, 103));
        manager.AddSequence(sequence);
        manager.Update(); // the empty one is dropped: ids keep counting

        world.ints = {{1, -5}, {4, 6}};
        world.shorts = {{2, 0xBEEF}};
        world.raw = {{3, {1, 2, 3}}};
        world.colours = {{Colour::Red, Colour::Blue}, {Colour::Green, Colour::Red}};
        world.names = {"north", "", "south"};
        world.zones = {{1, 2}, {-3, 4}};
        world.words = {"brick", "steel"};
        world.numbers = {7, 8, 9};
        world.points = {{1, 2, 3}, {-1.5f, 0, 2}};
        world.crew = {c, nullptr, a};
        world.bag.SetObject(5, b);
        world.bag.SetFloat(6, 0.25f);
        world.bag.SetString(7, "load");
        world.watched = head->GetLinked()->GetLinked(); // a chain member
        world.watchedSequence = sequence;
    }

    ScopedEngine scope;
    SequenceManager& manager = SequenceManager::GetInstance();
};

} // namespace

TEST_F(EngineFrame, FrameIsMarkedWithMarksOn) {
    Bytes bytes = Write([](Serializer& s) { s.SerializeEngineState(); });
    uint32_t counter = manager.GetIdCounter();
    Bytes tail = Cat({Hash("Engine"), Le32(0x3f800000), Hash("EndEngine"), Hash("SequenceManager"), Le32(counter),
                      Hash("FactoriedCollection"), Le32(0), Hash("EndFactoriedCollection"), Hash("EndSequenceManager"),
                      Hash("EndTarnwick")});
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 13), Cat({{99, 0, 0, 0, 1}, Hash("Tarnwick"), Hash("PathFinder")}));
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_EQ(Bytes(bytes.end() - long(tail.size()), bytes.end()), tail);
}

TEST_F(EngineFrame, NoFrameMarksWithMarksOff) {
    Bytes pathFinder = Write([](Serializer& s) { PathFinding::PathFinder::GetInstance().Serialize(s); }, false);
    Bytes bytes = Write([](Serializer& s) { s.SerializeEngineState(); }, false);
    EXPECT_EQ(bytes, Cat({pathFinder, Le32(0x3f800000), Le32(manager.GetIdCounter()), Le32(0)}));
}

TEST_F(EngineFrame, LoadingClearsTheRunningLevelFirst) {
    World world;
    BuildLevel(world);
    Bytes bytes = Write([](Serializer& s) { s.SerializeEngineState(); });
    FakeActor* old = static_cast<FakeActor*>(scope.engine.GetActorByIndex(0));
    Read(bytes, [&](Serializer& s) {
        s.SerializeEngineState();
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
    int32_t id = world.watchedSequence->GetId();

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
    EXPECT_EQ(loaded.watched, head->GetLinked()->GetLinked());
    EXPECT_EQ(loaded.watched->GetPerformer(), static_cast<ISequencePerformer*>(actor(2)));
    EXPECT_EQ(loaded.watched->GetString(2), "step 12");
    EXPECT_EQ(sequence->GetElement(3)->GetTypeId(), 103u);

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
            LoadDamaged(damaged, scope.engine, "byte " + std::to_string(i));
        }
    }
}

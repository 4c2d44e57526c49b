#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Fakes/FakeActor.h"
#include "Fakes/FakeEngine.h"
#include "Properties.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Serializer.h"

// A small save game as the game will write one: the engine frame, a record of
// the game's own with one collection of every form, then the actors. Shared by
// the save tests and the save-stream fuzzer, which write and read the same layout.
namespace Tarnwick {
namespace Fakes {

enum class Colour : uint32_t { Red = 1, Green = 2, Blue = 3 };

struct Zone {
    int32_t x = 0, z = 0;
    void Serialize(Serializer& s) {
        s.SerializeInt(x);
        s.SerializeInt(z);
    }
    bool operator==(const Zone& o) const { return x == o.x && z == o.z; }
};

// The game's own record: one collection of every form, a property bag with an
// actor, references to a sequence and to a chain member.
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
inline void SaveGame(Serializer& s, World& world, FakeEngine& engine) {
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

inline SequenceElement* Element(ISequencePerformer* performer, int name, uint32_t type) {
    Properties p;
    p.SetInt(1, name);
    p.SetString(2, "step " + std::to_string(name));
    return new SequenceElement(performer, type, p);
}

// A level in progress: three actors, two sequences (one with a chain), and the
// world record pointing into them.
inline void BuildLevel(World& world, FakeEngine& engine) {
    SequenceManager& manager = SequenceManager::GetInstance();
    FakeActor* a = engine.Add(std::make_unique<FakeActor>("Worker"));
    FakeActor* b = engine.Add(std::make_unique<FakeActor>("Crane"));
    FakeActor* c = engine.Add(std::make_unique<FakeActor>("Truck"));
    a->SetCurrentAnimation(0x01000002, 1);
    b->SetFacing(0, 0, 1);
    a->defaultAnswer = b->defaultAnswer = c->defaultAnswer = 2;
    engine.SetSpeedFactor(2.5f);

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

} // namespace Fakes
} // namespace Tarnwick

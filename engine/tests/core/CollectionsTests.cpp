/*
 * Checks how Serializer stores containers: the bytes of the tested forms, the read back, and the
 * refusal of damaged input. Write and Read hand a Serializer to a callback, and since one call
 * serves both directions, the same lambda can write a container and later fill it. Expected
 * streams are assembled from Cat, Le32 and Hash. Pointers to actors that do not exist yet are
 * filled in after the callback has returned, so a container being read must outlive it. Reading an
 * element list deletes its old entries, and the tests delete the elements they receive.
 */
#include <gtest/gtest.h>
#include <list>
#include <memory>
#include <string>
#include "Fakes/FakeActor.h"
#include "Fakes/FakeEngine.h"
#include "SaveBytes.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "Serializer.h"

using namespace Tarnwick;
using namespace Tarnwick::Fakes;

namespace {
// The 32-bit base type matches the stream, where an enum key and its value take four bytes each:
// Red mapped to Blue is written as 1, then 2.
enum class Colour : uint32_t { Red = 1, Blue = 2 };

// One Serialize serves writing and reading, so the order of its two calls is the layout: {1, 2}
// becomes the words 1 and 2. Swapping them would still round-trip but would break the bytes
// expected for the object list.
struct Zone {
    int32_t x = 0, y = 0;
    void Serialize(Serializer& s) {
        s.SerializeInt(x);
        s.SerializeInt(y);
    }
    bool operator==(const Zone& o) const { return x == o.x && y == o.y; }
};

// Drops the header that Write puts first, four bytes of version and one of marks flag. The stream
// must hold at least these five bytes.
Bytes Body(const Bytes& stream) { return Bytes(stream.begin() + 5, stream.end()); }

// Counts deletions, to see what a factoried read throws away.
int g_deleted = 0;
struct CountedElement : SequenceElement {
    explicit CountedElement(uint32_t type) : SequenceElement(nullptr, type, Properties()) {}
    // The base destructor is virtual, so a delete through a SequenceElement pointer is counted as
    // well. Plain elements leave the counter alone.
    ~CountedElement() override { ++g_deleted; }
};
} // namespace

TEST(Collections, EmptyMapIsMarksAndAZeroCount) {
    std::map<uint32_t, int32_t> empty;
    EXPECT_EQ(Body(Write([&](Serializer& s) { s.MapCollection(empty); })),
              Cat({Hash("MapCollection"), Le32(0), Hash("EndMapCollection")}));
}

TEST(Collections, EveryFormWritesItsLayoutAndReadsBack) {
    // Key 2 is listed first on purpose: the map sorts its keys, so the stream starts with 1 and 7.
    // The -1 is stored as 0xFFFFFFFF.
    std::map<uint32_t, int32_t> ints{{2, -1}, {1, 7}};
    // Only the value shrinks to two bytes, low byte first (02 01); the key still takes four.
    std::map<uint32_t, uint16_t> shorts{{3, 0x0102}};
    std::map<Colour, Colour> colours{{Colour::Red, Colour::Blue}};
    // The empty string costs just its length word of 0, with no characters after it.
    std::list<std::string> names{"ab", ""};
    std::list<Zone> zones{{1, 2}, {3, 4}};
    std::vector<std::string> words{"x"};
    std::vector<float> floats{1.0f};
    std::vector<Vector3D<float>> points{{0, 1.0f, 0}};
    // A null entry is not skipped: it is written as the bytes EF BE AD DE and counted like any
    // other, which keeps positions in the list intact.
    std::list<BaseActor*> nobody{nullptr};

    struct Case {
        const char* name;
        std::function<void(Serializer&)> write;
        Bytes expected;
    };
    // The lambdas capture the containers by reference. That lets this one table check the single
    // layouts, write the joint stream and, after the containers have been changed, read into the
    // same variables.
    const Case cases[] = {
        {"int map in key order", [&](Serializer& s) { s.MapCollection(ints); },
         Cat({Hash("MapCollection"), Le32(2), Le32(1), Le32(7), Le32(2), Le32(0xFFFFFFFF), Hash("EndMapCollection")})},
        {"16-bit map", [&](Serializer& s) { s.MapCollection(shorts); },
         Cat({Hash("MapCollection"), Le32(1), Le32(3), {0x02, 0x01}, Hash("EndMapCollection")})},
        {"enum map", [&](Serializer& s) { s.SerializeMapCollectionEnumEnum(colours); },
         Cat({Hash("MapCollectionEnumEnum"), Le32(1), Le32(1), Le32(2), Hash("EndMapCollectionEnumEnum")})},
        {"string list", [&](Serializer& s) { s.SerializeListCollection(names); },
         Cat({Hash("ListCollection"), Le32(2), Le32(2), {'a', 'b'}, Le32(0), Hash("EndListCollection")})},
        {"object list", [&](Serializer& s) { s.ListCollection(zones); },
         Cat({Hash("ListCollection"), Le32(2), Le32(1), Le32(2), Le32(3), Le32(4), Hash("EndListCollection")})},
        {"string vector", [&](Serializer& s) { s.SerializeStringVector(words); },
         Cat({Hash("VectorCollection"), Le32(1), Le32(1), {'x'}, Hash("EndVectorCollection")})},
        {"4-byte vector", [&](Serializer& s) { s.VectorCollection(floats); },
         Cat({Hash("VectorCollection"), Le32(1), Le32(0x3f800000), Hash("EndVectorCollection")})},
        {"point vector", [&](Serializer& s) { s.SerializeVector3Vector(points); },
         Cat({Hash("VectorCollection"), Le32(1), Le32(0), Le32(0x3f800000), Le32(0), Hash("EndVectorCollection")})},
        {"pointer list", [&](Serializer& s) { s.SerializePtrCollection(nobody); },
         Cat({Hash("SerializePtrCollection_Begin"),
              Le32(1),
              {0xEF, 0xBE, 0xAD, 0xDE},
              Hash("SerializePtrCollection_End")})},
    };
    for (const Case& c : cases) EXPECT_EQ(Body(Write(c.write)), c.expected) << c.name;

    // All forms share one stream, so a form that reads a byte too many or too few throws off the
    // one after it. Reading must follow the same order.
    Bytes all = Write([&](Serializer& s) {
        for (const Case& c : cases) c.write(s);
    });
    // Copies are needed because the read below overwrites the very containers that were written.
    auto ints0 = ints;
    auto shorts0 = shorts;
    auto colours0 = colours;
    auto names0 = names;
    auto zones0 = zones;
    auto words0 = words;
    auto floats0 = floats;
    auto points0 = points;
    // Reading replaces whatever the containers held.
    ints = {{9, 9}};
    shorts.clear();
    colours = {{Colour::Blue, Colour::Blue}};
    names = {"old"};
    zones = {{9, 9}};
    words = {"old", "older"};
    floats = {2, 3};
    points.clear();
    // Address 8 points to nothing, so the read has to drop the old entry without following it. The
    // list also starts longer than the one stored, which shows that surplus entries go.
    nobody = {reinterpret_cast<BaseActor*>(8), nullptr};
    Read(all, [&](Serializer& s) {
        for (const Case& c : cases) c.write(s);
    });
    EXPECT_EQ(ints, ints0);
    EXPECT_EQ(shorts, shorts0);
    EXPECT_EQ(colours, colours0);
    EXPECT_EQ(names, names0);
    EXPECT_EQ(zones, zones0);
    EXPECT_EQ(words, words0);
    EXPECT_EQ(floats, floats0);
    EXPECT_EQ(points, points0);
    EXPECT_EQ(nobody, (std::list<BaseActor*>{nullptr}));
}

TEST(Collections, KeyReadTwiceKeepsTheLaterValue) {
    std::map<uint32_t, int32_t> map;
    // A hand-made stream with the marks flag at 0, so the count follows the header directly: two
    // entries, 5 to 1 and 5 to 2. The second overwrites the first, leaving one entry although the
    // count said two.
    Read(Cat({{99, 0, 0, 0, 0}, Le32(2), Le32(5), Le32(1), Le32(5), Le32(2)}),
         [&](Serializer& s) { s.MapCollection(map); });
    EXPECT_EQ(map, (std::map<uint32_t, int32_t>{{5, 2}}));
}

TEST(Collections, PointerListToActorsSavedLaterIsCompleteAfterClose) {
    ScopedEngine scope;
    FakeActor* a = scope.engine.Add(std::make_unique<FakeActor>());
    FakeActor* b = scope.engine.Add(std::make_unique<FakeActor>());
    // The order differs from the order of creation and has a null in the middle, so a mix-up of
    // positions or of actors would show.
    std::list<BaseActor*> list{b, nullptr, a};
    Bytes bytes = Write([&](Serializer& s) { s.SerializePtrCollection(list); });

    FakeEngine& engine = scope.engine;
    engine.UnregisterAllActors();
    std::list<BaseActor*> read;
    FakeActor *x = nullptr, *y = nullptr;
    Read(bytes, [&](Serializer& s) {
        s.SerializePtrCollection(read);
        // No actor is registered yet, so each entry is null for now, but the list already has its
        // final length.
        EXPECT_EQ(read, (std::list<BaseActor*>{nullptr, nullptr, nullptr}));
        x = engine.Add(std::make_unique<FakeActor>()); // the actors' records come later
        y = engine.Add(std::make_unique<FakeActor>());
    });
    // Actors are matched by their place in the engine: b was added second and so was y, hence {b,
    // null, a} comes back as {y, null, x}.
    EXPECT_EQ(read, (std::list<BaseActor*>{y, nullptr, x}));
}

TEST(Collections, FactoriedReadDeletesWhatTheListHeldFirst) {
    std::list<SequenceElement*> written{new SequenceElement(nullptr, 7, Properties())};
    Bytes bytes = Write([&](Serializer& s) { s.SerializeElements(written); });
    for (auto* e : written) delete e;

    // Reset here, after the written element is gone, so that only the deletions made by the read
    // are counted.
    g_deleted = 0;
    auto* head = new CountedElement(1);
    // The linked element is reachable only through head. The list therefore has two entries but
    // three elements to delete.
    head->AppendLinked(new CountedElement(2));
    std::list<SequenceElement*> list{head, new CountedElement(3)};
    Read(bytes, [&](Serializer& s) { s.SerializeElements(list); });
    EXPECT_EQ(g_deleted, 3); // the chain member too
    ASSERT_EQ(list.size(), 1u);
    // Type 7 is that of the written element, so the survivor comes from the stream and not from
    // the old list.
    EXPECT_EQ(list.front()->GetTypeId(), 7u);
    for (auto* e : list) delete e;
}

// Counts read from a damaged stream are checked before anything is allocated
// or looped over; the error says what was being read.
TEST(Collections, HugeCountsAreRefusedWithTheirName) {
    struct Case {
        const char* what;
        std::function<void(Serializer&)> read;
    };
    std::map<uint32_t, int32_t> map;
    std::map<Colour, Colour> colours;
    std::list<std::string> names;
    std::list<Zone> zones;
    std::vector<std::string> words;
    std::vector<int32_t> ints;
    std::vector<Vector3D<float>> points;
    std::list<BaseActor*> actors;
    std::list<SequenceElement*> elements;
    std::list<Sequence*> sequences;
    const Case cases[] = {
        {"map collection", [&](Serializer& s) { s.MapCollection(map); }},
        {"enumeration map collection", [&](Serializer& s) { s.SerializeMapCollectionEnumEnum(colours); }},
        {"string list collection", [&](Serializer& s) { s.SerializeListCollection(names); }},
        {"list collection", [&](Serializer& s) { s.ListCollection(zones); }},
        {"string vector collection", [&](Serializer& s) { s.SerializeStringVector(words); }},
        {"vector collection", [&](Serializer& s) { s.VectorCollection(ints); }},
        {"point vector collection", [&](Serializer& s) { s.SerializeVector3Vector(points); }},
        {"pointer collection", [&](Serializer& s) { s.SerializePtrCollection(actors); }},
        {"sequence elements", [&](Serializer& s) { s.SerializeElements(elements); }},
        {"sequences", [&](Serializer& s) { s.SerializeSequences(sequences); }},
    };
    for (const Case& c : cases) {
        try {
            // With marks off, the first word after the header is taken as the count, here the
            // largest 32-bit value. Only one more word follows, so the claim cannot be true.
            Read(Cat({{99, 0, 0, 0, 0}, Le32(0xFFFFFFFF), Le32(0)}), c.read);
            ADD_FAILURE() << c.what;
        } catch (const Stream::FileError& e) {
            // The opening bracket and the colon pin down the whole name: "list collection" alone
            // would also be found inside "string list collection".
            EXPECT_NE(e.GetText().find(std::string("(") + c.what + ":"), std::string::npos) << e.GetText();
        }
    }
}

// A factoried read that fails part-way leaves an empty list, and Close does
// not patch references queued into the elements it threw away.
TEST(Collections, FactoriedReadFailingPartWayLeavesNothingBehind) {
    std::list<SequenceElement*> written{new SequenceElement(nullptr, 1, Properties()),
                                        new SequenceElement(nullptr, 2, Properties())};
    ScopedEngine scope;
    FakeActor* actor = scope.engine.Add(std::make_unique<FakeActor>());
    for (auto* e : written) e->SetPerformer(actor);
    Bytes bytes = Write([&](Serializer& s) { s.SerializeElements(written); }, false);
    for (auto* e : written) delete e;
    // Cutting three bytes leaves the last field incomplete, so the read fails only after the first
    // element has been built.
    bytes.resize(bytes.size() - 3);

    scope.engine.UnregisterAllActors(); // performers queue
    WriteBytes("partial.sav", bytes);
    // Opened by hand instead of through Read, because the test has to look at the list between the
    // failed read and Close. The 0 opens for reading, and the marks flag must be read before the
    // contents.
    Serializer s;
    uint32_t version = 0;
    bool marks = false;
    s.Open("partial.sav", 0, version);
    s.SerializeMarksFlag(marks);
    std::list<SequenceElement*> list;
    EXPECT_THROW(s.SerializeElements(list), Stream::FileError);
    EXPECT_TRUE(list.empty());
    // With an actor in the first place again, a reference still queued could be resolved, and
    // Close would write into a deleted element.
    scope.engine.Add(std::make_unique<FakeActor>());
    EXPECT_THROW(s.Close(), Serializer::InvalidStream);
}

// States and kinds read from a stream stand in their tables: a sequence 1 to
// 5, an element 1, 2, 3 or 5, a property plain or an actor's, a switch 0 or 1.
TEST(Collections, StatesAndKindsOutsideTheirTablesAreRefused) {
    std::list<Sequence*> written{new Sequence(2)};
    auto* element = new SequenceElement(nullptr, 7, Properties());
    element->SetInt(5, 9);
    written.front()->AddElement(element);
    const Bytes bytes = Write([&](Serializer& s) { s.SerializeSequences(written); }, false);
    for (Sequence* sequence : written) delete sequence;
    // Without marks: count and priority, then the sequence's state, id and
    // switch; the element's count, type, performer, link and state; its
    // property's count, key and value, then the kinds' count, key and kind.
    const size_t sequenceState = 5 + 8, finished = sequenceState + 8, elementState = finished + 1 + 16,
                 kind = elementState + 8 + 4 + 4 + 12 + 4 + 4;
    // Guards the offsets, which come to 13, 21, 38 and 74. If the layout shifts, the test stops
    // here instead of damaging some unrelated byte.
    ASSERT_EQ(bytes[kind], uint8_t(Properties::Plain));
    // Each case replaces one byte. The numbers are stored low byte first, so changing the first
    // byte of a small state turns it into exactly the value named in the message.
    const struct {
        size_t at;
        uint8_t value;
        const char* refusal;
    } cases[] = {
        {sequenceState, 0, "A sequence in the state 0"},
        {sequenceState, 6, "A sequence in the state 6"},
        {finished, 2, "A switch of 2"},
        {elementState, 4, "A sequence element in the state 4"},
        {elementState, 0, "A sequence element in the state 0"},
        {kind, 2, "A property 5 of kind 2"},
    };
    for (const auto& c : cases) {
        Bytes damaged = bytes;
        damaged[c.at] = c.value;
        std::list<Sequence*> read;
        try {
            Read(damaged, [&](Serializer& s) { s.SerializeSequences(read); });
            ADD_FAILURE() << c.refusal << ": read";
        } catch (const Serializer::InvalidStream& e) {
            EXPECT_NE(e.GetText().find(c.refusal), std::string::npos) << e.GetText();
        }
        // The list must be empty after a refusal, so nothing half-read is handed to the caller and
        // there is nothing to delete here.
        EXPECT_TRUE(read.empty());
    }
}

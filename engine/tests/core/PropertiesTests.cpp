/*
 * Checks how Properties stores numbered fields and how they go through a save stream. A field is
 * three 32-bit words plus a kind, so a getter of another type can read the same words, while
 * strings and points sit in lists beside the fields. The first tests pin down messages, packing
 * and copying in memory; the later ones compare written bytes or read them back, with a
 * ScopedEngine where actors must be found by index.
 */
#include <gtest/gtest.h>
#include <memory>
#include "Fakes/FakeActor.h"
#include "Fakes/FakeEngine.h"
#include "SaveBytes.h"
#include "Properties.h"

using namespace Tarnwick;
using namespace Tarnwick::Fakes;

TEST(Properties, MissingFieldsThrowTheirMessage) {
    Properties p;
    struct Case {
        const char* message;
        std::function<void()> get;
    };
    // The two spellings differ in case and the comparison is exact: bool, int, short and float say
    // "not found", the other getters "Not Found".
    const Case cases[] = {
        {"Field not found", [&] { p.GetBool(1); }},      {"Field not found", [&] { p.GetInt(1); }},
        {"Field not found", [&] { p.GetShort(1); }},     {"Field not found", [&] { p.GetFloat(1); }},
        {"Field Not Found", [&] { p.GetObject(1); }},    {"Field Not Found", [&] { p.GetString(1); }},
        {"Field Not Found", [&] { p.GetVector3(1); }},   {"Field Not Found", [&] { p.GetVector3D(1); }},
        {"Field Not Found", [&] { p.GetRectangle(1); }},
    };
    size_t logged = ReadLog().size();
    for (const Case& c : cases) {
        try {
            c.get();
            ADD_FAILURE() << c.message;
        } catch (const Properties::PropertyError& e) {
            EXPECT_EQ(e.GetMessage(), c.message);
        }
    }
    EXPECT_EQ(ReadLog().size(), logged); // property errors do not log
    EXPECT_FALSE(p.Has(1));
}

TEST(Properties, ValuesArePackedIntoThreeWords) {
    Properties p;
    // The short fills the low 16 bits without sign extension: -1 is stored as 0xFFFF, which GetInt
    // reads as 65535 and GetShort turns back into -1.
    p.SetShort(5, -1);
    EXPECT_EQ(p.GetInt(5), 65535);
    EXPECT_EQ(p.GetShort(5), -1);

    p.SetVector3D(6, {1, 2, 3});
    EXPECT_EQ(p.GetVector3D(6), (Vector3D<short>{1, 2, 3}));
    // The second component sits in the high half of the first word: 2 × 65536 + 1 = 131073.
    EXPECT_EQ(p.GetInt(6), 131073);
    // Negative parts catch a sign extension of the first component that would overwrite the second
    // one in the same word.
    p.SetVector3D(6, {-1, -2, -3});
    EXPECT_EQ(p.GetVector3D(6), (Vector3D<short>{-1, -2, -3}));

    p.SetRectangle(7, {1, 2, 3, 4});
    EXPECT_EQ(p.GetInt(7), 0x00020001);
    Properties::Rectangle r = p.GetRectangle(7);
    EXPECT_EQ((std::vector<int>{r.a, r.b, r.c, r.d}), (std::vector<int>{1, 2, 3, 4}));

    p.SetFloat(8, 1.0f);
    EXPECT_EQ(p.GetInt(8), 0x3f800000);
    p.SetVector3(9, {1.5f, -2, 3});
    EXPECT_EQ(p.GetVector3(9), (Vector3D<float>{1.5f, -2, 3}));
    EXPECT_FLOAT_EQ(p.GetFloat(9), 1.5f);
    p.SetBool(10, true);
    EXPECT_TRUE(p.GetBool(10));
    EXPECT_EQ(p.GetInt(10), 1);
    p.SetInt(10, 0); // replaces value and kind
    EXPECT_FALSE(p.GetBool(10));
}

TEST(Properties, StringsOnlyGrowAndCopiesTakeEverything) {
    Properties p;
    p.SetString(1, std::string("first"));
    p.SetString(1, "second");
    // The second call appends and points field 1 at the new entry; "first" stays in the list
    // unused.
    EXPECT_EQ(p.GetStrings(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(p.GetString(1), "second");

    FakeActor actor;
    p.SetObject(2, &actor);
    p.GetPoints().push_back({1, 2, 3});
    Properties copy(p);
    Properties assigned;
    // Field 99 exists only in the target, so it would survive if assignment merged the fields
    // instead of replacing them.
    assigned.SetInt(99, 1);
    assigned = p;
    for (const Properties* q : {&copy, &assigned}) {
        EXPECT_EQ(q->GetString(1), "second");
        EXPECT_EQ(q->GetStrings().size(), 2u);
        EXPECT_EQ(q->GetObject(2), &actor);
        EXPECT_EQ(q->GetPoints(), p.GetPoints());
    }
    EXPECT_FALSE(assigned.Has(99));
    p.SetInt(2, 4); // no longer an actor field
    EXPECT_EQ(p.GetObject(2), nullptr);
}

TEST(Properties, RecordLayout) {
    Properties p;
    p.SetInt(3, 9);
    Bytes bytes = Write([&](Serializer& s) { p.Serialize(s); }, false);
    EXPECT_EQ(Bytes(bytes.begin() + 5, bytes.end()), Cat({Le32(1), Le32(3), Le32(9), Le32(0), Le32(0), // values
                                                          Le32(1), Le32(3), Le32(0),                   // kinds
                                                          Le32(0),                                     // strings
                                                          Le32(0)}));                                  // points
}

// The actor of a kind-1 field is saved by its index; read before the actor
// exists, it is null until the stream is closed.
TEST(Properties, ActorFieldSavedBeforeItsActorIsPatchedAtClose) {
    ScopedEngine scope;
    // This actor only takes the first index, so that a field wrongly patched to index 0 does not
    // pass for the worker.
    scope.engine.Add(std::make_unique<FakeActor>());
    FakeActor* worker = scope.engine.Add(std::make_unique<FakeActor>());
    Properties p;
    p.SetObject(4, worker);
    p.SetObject(5, nullptr);
    p.SetString(6, "tag");
    p.GetPoints() = {{1, 2, 3}, {4, 5, 6}};
    Bytes bytes = Write([&](Serializer& s) { p.Serialize(s); });

    // With no actors registered, the saved index cannot be resolved while the fields are read.
    scope.engine.UnregisterAllActors();
    Properties q;
    FakeActor* loaded = nullptr;
    Read(bytes, [&](Serializer& s) {
        q.Serialize(s);
        EXPECT_EQ(q.GetObject(4), nullptr);
        // The actors must come back in the order they were saved in, because the index picks the
        // second one.
        scope.engine.Add(std::make_unique<FakeActor>());
        loaded = scope.engine.Add(std::make_unique<FakeActor>());
    });
    EXPECT_EQ(q.GetObject(4), loaded);
    EXPECT_EQ(q.GetObject(5), nullptr);
    EXPECT_EQ(q.GetString(6), "tag");
    EXPECT_EQ(q.GetPoints(), p.GetPoints());
    EXPECT_EQ(Write([&](Serializer& s) { q.Serialize(s); }, true, 99, "again.sav"), bytes);
}

TEST(Properties, DamagedStringIndexIsAnErrorNotARead) {
    Properties p;
    // GetString takes the first word as an index into the string list, which is empty here, so 12
    // is out of range.
    p.SetInt(1, 12); // as if the index of a string that is not there
    EXPECT_THROW(p.GetString(1), Properties::PropertyError);
}

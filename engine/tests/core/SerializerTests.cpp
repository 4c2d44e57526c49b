/*
 * Checks the bytes a save is made of and the ways a read can fail, against streams built by hand.
 * Write runs a callback on a writing serializer and returns its bytes; Read runs one over given
 * bytes and then closes the serializer. A version 99 stream opens with four version bytes and a
 * marks flag, so contents start at offset 5. Pointers are stored as list positions, and one that
 * cannot be found yet is queued until Close, which patches it before the post-load handlers run.
 * Tests that look between reading and closing drive a Serializer themselves, starting with Open.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <string>
#include "Fakes/FakeActor.h"
#include "Fakes/FakeEngine.h"
#include "SaveBytes.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Serializer.h"

using namespace Tarnwick;
using namespace Tarnwick::Fakes;

namespace {
// The bytes a null pointer leaves where a list position would stand: 0xDEADBEEF in little-endian
// order. Null needs a value of its own because position 0 names a real actor.
const Bytes Null = {0xEF, 0xBE, 0xAD, 0xDE};

// One case of WrittenLayouts. The body runs on a serializer set up with version and marks, and
// expected is the whole stream, header included.
struct Layout {
    const char* name;
    uint32_t version;
    // The version 72 case sets this too, yet its expected bytes hold no flag: only the version 99
    // header has a place for it.
    bool marks;
    std::function<void(Serializer&)> body;
    Bytes expected;
};
} // namespace

TEST(Serializer, WrittenLayouts) {
    // 0x63 is 99, so {0x63, 0, 0, 0, 1} is the version in little-endian order and then the flag
    // for marks on.
    const Layout cases[] = {
        {"version 99 with marks", 99, true, [](Serializer& s) { s.Mark("Tarnwick"); },
         Cat({{0x63, 0, 0, 0, 1}, Hash("Tarnwick")})},
        {"marks off writes no mark bytes", 99, false,
         [](Serializer& s) {
             s.Mark("Tarnwick");
             // Neither Mark call leaves a byte here, so the 7 follows the header directly and ends
             // the stream.
             int32_t v = 7;
             s.SerializeInt(v);
             s.Mark("EndTarnwick");
         },
         Cat({{0x63, 0, 0, 0, 0}, Le32(7)})},
        {"version 72 has no marks byte", 72, true, [](Serializer& s) { s.Mark("A"); }, Cat({Le32(72), Hash("A")})},
        {"null actor", 99, false,
         [](Serializer& s) {
             BaseActor* none = nullptr;
             s.SerializeActorPointer(none);
         },
         Cat({{0x63, 0, 0, 0, 0}, Null})},
        {"raw transfers", 99, false,
         [](Serializer& s) {
             // The same Serialize calls read and write, so they are given variables, which a read
             // would fill.
             uint8_t b = 0xAB;
             bool t = true;
             float f = 1.0f;
             float v[3] = {0, 0, -2.0f};
             // Raw transfer keeps the bits of a value: Four goes out as 4 in four bytes, 1.0f as
             // 0x3f800000 and -2.0f as 0xc0000000. A bool takes one byte, 1 for true.
             enum class Kind : uint32_t { Four = 4 } k = Kind::Four;
             s.SerializeByte(b);
             s.SerializeByte(t);
             s.SerializeInt(f);
             s.SerializeVector3(v);
             s.SerializeInt(k);
         },
         Cat({{0x63, 0, 0, 0, 0, 0xAB, 1}, Le32(0x3f800000), Le32(0), Le32(0), Le32(0xc0000000), Le32(4)})},
    };
    for (const Layout& c : cases) {
        bool marks = c.marks;
        Bytes written = Write(
            [&](Serializer& s) {
                EXPECT_EQ(s.GetVersion(), c.version);
                EXPECT_EQ(s.AreMarksEnabled(), marks);
                c.body(s);
            },
            marks, c.version);
        EXPECT_EQ(written, c.expected) << c.name;
    }
}

// The header differs by version, and the reader must follow it. If it took a flag byte after
// version 72, it would swallow the first byte of the hash and read both the mark and the 5 one
// byte off.
TEST(Serializer, ReadingHonoursTheMarksFlagAndOldVersions) {
    // Version 72: no flag byte, marks checked.
    Read(Cat({Le32(72), Hash("Tarnwick"), Le32(5)}), [](Serializer& s) {
        EXPECT_EQ(s.GetVersion(), 72u);
        EXPECT_TRUE(s.AreMarksEnabled());
        s.Mark("Tarnwick");
        int32_t v = 0;
        s.SerializeInt(v);
        EXPECT_EQ(v, 5);
    });
    // Marks disabled: names are ignored and no bytes are read for them.
    Read(Cat({{99, 0, 0, 0, 0}, Le32(11)}), [](Serializer& s) {
        EXPECT_FALSE(s.AreMarksEnabled());
        s.Mark("Anything");
        int32_t v = 0;
        s.SerializeInt(v);
        EXPECT_EQ(v, 11);
        // Four bytes followed the header and SerializeInt took them all, so the ignored mark
        // cannot have read any.
        EXPECT_FALSE(s.HasMoreData());
    });
}

TEST(Serializer, MarkMismatchTracesThenThrowsInvalidStream) {
    // The flag is 1, so the stored hash of "Written" is compared with that of "Expected" and
    // differs.
    Bytes bytes = Cat({{99, 0, 0, 0, 1}, Hash("Written")});
    bool thrown = false;
    try {
        Read(bytes, [](Serializer& s) { s.Mark("Expected"); });
    } catch (const Serializer::InvalidStream& e) {
        thrown = true;
        EXPECT_NE(e.GetText().find("Expected"), std::string::npos);
        EXPECT_NE(e.GetText().find("read.sav"), std::string::npos); // names the file
    }
    EXPECT_TRUE(thrown);
    EXPECT_NE(ReadLog().find("Serialization mark error : \"Expected\"\r\n"), std::string::npos);
}

TEST(Serializer, ShortStreamsGiveFileErrors) {
    // The version needs four bytes and the stream has three, so the read fails before the callback
    // matters.
    EXPECT_THROW(Read({99, 0, 0}, [](Serializer&) {}), Stream::FileError); // inside the version
    // Here the header is complete, but the mark finds only two bytes. Running out of data is a
    // FileError, unlike a mark that is read whole and differs, which is an InvalidStream.
    EXPECT_THROW(Read({99, 0, 0, 0, 1, 1, 2}, [](Serializer& s) { s.Mark("M"); }), Stream::FileError);
    // A string length beyond the end is refused before anything is allocated.
    EXPECT_THROW(Read(Cat({{99, 0, 0, 0, 0}, Le32(0xFFFFFFF0)}),
                      [](Serializer& s) {
                          std::string text;
                          s.ReadWriteString(text);
                      }),
                 Stream::FileError);
}

// The length check of strings follows the read position, seeks included.
TEST(Serializer, StringLengthIsCheckedAgainstWhatIsLeftAfterSeeks) {
    // Offsets in this file: version at 0, flag at 4, string length at 5, "abc" at 9, end at 12.
    WriteBytes("seek.sav", Cat({{99, 0, 0, 0, 0}, Le32(3), {'a', 'b', 'c'}}));
    Serializer s;
    uint32_t version = 0;
    s.Open("seek.sav", 0, version);
    // Open has read the version only and stands at 4. A first argument of 0 moves from the current
    // position, so this steps over the flag to 5.
    s.Seek(0, 1);
    std::string text;
    s.ReadWriteString(text);
    EXPECT_EQ(text, "abc");
    // A first argument of 1 counts from the start of the file. The string has been read to the
    // end, and going back must make its 7 bytes count as left again.
    s.Seek(1, 5);
    text.clear();
    s.ReadWriteString(text);
    EXPECT_EQ(text, "abc");
    // The four bytes at offset 6 are 0, 0, 0 and 'a', which make the length 0x61000000, while only
    // two bytes remain after them.
    s.Seek(1, 6); // inside the string: 'a', 'b', 'c' read as a length
    EXPECT_THROW(s.ReadWriteString(text), Stream::FileError);
}

TEST(Serializer, CloseResolvesReferencesThenRunsPostLoadHandlersInOrder) {
    ScopedEngine scope;
    // The order of Add gives the list positions: first is 0 and second is 1.
    FakeActor* first = scope.engine.Add(std::make_unique<FakeActor>());
    FakeActor* second = scope.engine.Add(std::make_unique<FakeActor>());
    Bytes bytes = Write([&](Serializer& s) {
        // The second actor is written before the first, so the stream must hold 1 and then 0;
        // positions that merely counted the calls would not pass.
        BaseActor* a = second;
        ISequencePerformer* p = first;
        BaseActor* none = nullptr;
        s.SerializeActorPointer(a);
        s.SerializePerformerPointer(p);
        s.SerializeActorPointer(none);
    });
    EXPECT_EQ(Bytes(bytes.begin() + 5, bytes.end()), Cat({Le32(1), Le32(0), Null}));

    // Read back into an engine whose actors come only later: all queued.
    FakeEngine later;
    // Puts the empty engine in place of the scope's one, so that neither position can be found
    // while reading.
    struct Later : EngineProvider {
        IEngine* engine;
        IEngine* GetEngineInterface() override { return engine; }
    } provider;
    provider.engine = &later;
    EngineProvider::SetCurrent(&provider);
    // A dummy address that is never followed. Because it is not null, the check after the read
    // proves that the read itself stored null.
    BaseActor* a = reinterpret_cast<BaseActor*>(1);
    ISequencePerformer* p = nullptr;
    BaseActor* none = reinterpret_cast<BaseActor*>(1);
    std::vector<std::string> order;
    WriteBytes("refs.sav", bytes);
    Serializer s;
    uint32_t version = 0;
    bool marks = false;
    s.Open("refs.sav", 0, version);
    s.SerializeMarksFlag(marks);
    // Close later writes into a and p themselves, so variables handed to these calls must stay
    // alive until then.
    s.SerializeActorPointer(a);
    s.SerializePerformerPointer(p);
    s.SerializeActorPointer(none);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(none, nullptr);
    // x and y take positions 0 and 1 of the new list, the ones the file names, so a must become y
    // and p must become x.
    FakeActor* x = later.Add(std::make_unique<FakeActor>());
    FakeActor* y = later.Add(std::make_unique<FakeActor>());
    s.ConnectPostLoad([&](Serializer& ser) {
        EXPECT_TRUE(ser.IsReading());
        EXPECT_EQ(a, y); // handlers see the complete graph
        order.push_back("first");
    });
    s.ConnectPostLoad([&](Serializer&) { order.push_back("second"); });
    s.Close();
    // The provider is a local of this test, so the current one is set back to the scope before it
    // goes.
    EngineProvider::SetCurrent(&scope);
    EXPECT_EQ(a, y);
    EXPECT_EQ(p, static_cast<ISequencePerformer*>(x));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    // The close makes the log, and its trace texts write nothing.
    EXPECT_TRUE(std::filesystem::exists(ExceptionLog::FileName()));
    // The first letter is left out so that the search finds the word with a capital or a small p.
    EXPECT_EQ(ReadLog().find("ostprocessing"), std::string::npos);
}

TEST(Serializer, UnresolvedReferenceLeavesCloseWithoutHandlers) {
    ScopedEngine scope;
    // The scope's engine has no actors, so position 3 is still not found when Read closes the
    // serializer.
    Bytes bytes = Cat({{99, 0, 0, 0, 0}, Le32(3), Le32(0xFFFFFFFF)}); // index 3, and -1 (not in the list)
    bool handled = false;
    EXPECT_THROW(Read(bytes,
                      [&](Serializer& s) {
                          BaseActor* a = nullptr;
                          BaseActor* b = nullptr;
                          s.SerializeActorPointer(a);
                          s.SerializeActorPointer(b);
                          // References are resolved before handlers run, so the failure there must
                          // keep this one from being called.
                          s.ConnectPostLoad([&](Serializer&) { handled = true; });
                      }),
                 Serializer::DataNotYetAvailable);
    EXPECT_FALSE(handled);
}

// A reference to an element of a sequence whose record comes later reads as
// null until Close, then points to that very element (a chain member here).
TEST(Serializer, ElementReferenceToALaterSequenceIsPatchedAtClose) {
    ScopedEngine scope;
    FakeActor* actor = scope.engine.Add(std::make_unique<FakeActor>());
    SequenceManager& manager = SequenceManager::GetInstance();
    // The manager is shared by the whole process. Emptying it makes the new sequence number 0, as
    // the expected bytes require.
    manager.Clear();
    actor->defaultAnswer = 2;
    auto* sequence = new Sequence(0);
    auto* head = new SequenceElement(actor, 1, Properties());
    auto* member = new SequenceElement(actor, 2, Properties());
    head->AppendLinked(member);
    sequence->AddElement(head);
    // Positions count chain members too: head is 0, member 1 and this one 2. If only the added
    // elements counted, position 1 would lead here and the type id read back would be 3 instead of
    // 2.
    sequence->AddElement(new SequenceElement(actor, 3, Properties()));
    manager.AddSequence(sequence);

    Bytes bytes = Write([&](Serializer& s) {
        SequenceElement* ref = member;
        Sequence* seq = sequence;
        s.SerializeElementPointer(ref);
        s.SerializeSequencePointer(seq);
        manager.Serialize(s);
    });
    EXPECT_EQ(Bytes(bytes.begin() + 5, bytes.begin() + 13), Cat({Le32(1), Le32(0)})); // position 1 of sequence 0

    manager.Clear(); // as the engine frame does before reading
    SequenceElement* ref = nullptr;
    Sequence* seq = nullptr;
    Read(bytes, [&](Serializer& s) {
        s.SerializeElementPointer(ref);
        s.SerializeSequencePointer(seq);
        EXPECT_EQ(ref, nullptr);
        EXPECT_EQ(seq, nullptr);
        manager.Serialize(s);
        // The sequences exist by now, but references wait for Close even so.
        EXPECT_EQ(ref, nullptr);
    });
    ASSERT_EQ(manager.GetSequenceCount(), 1u);
    Sequence* loaded = manager.GetSequence(0);
    EXPECT_EQ(seq, loaded);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->GetTypeId(), 2u);
    EXPECT_EQ(ref, loaded->GetFront()->GetLinked());
    EXPECT_EQ(ref->GetPerformer(), static_cast<ISequencePerformer*>(actor));
    // The manager outlives this test while the actor belongs to the scope's engine, so the loaded
    // elements must not stay behind with a pointer to it.
    manager.Clear();
}

// After a read failed, Close must not patch what the queues point into: the
// objects may already be gone.
TEST(Serializer, CloseAfterAFailedReadPatchesNothing) {
    WriteBytes("failed.sav", Cat({{99, 0, 0, 0, 0}, Le32(0), Le32(1)}));
    Serializer s;
    uint32_t version = 0;
    bool marks = false;
    s.Open("failed.sav", 0, version);
    s.SerializeMarksFlag(marks);
    // The pointer lives on the heap so that it can be freed while the queue still refers to it. A
    // patch by Close would then write to freed memory.
    auto target = std::make_unique<BaseActor*>(nullptr);
    s.SerializeActorPointer(*target); // no engine: queued
    target.reset();
    int32_t v = 0;
    // This read takes the 1, the last four bytes of the file; the next finds nothing and marks the
    // stream as failed.
    s.SerializeInt(v);
    EXPECT_THROW(s.SerializeInt(v), Stream::FileError);
    EXPECT_THROW(s.Close(), Serializer::InvalidStream);
}

// However a read failed (a mark, a short read, a count beyond the file), Close
// still refuses, so that no fix-up or post-load handler runs on a half-read world.
TEST(Serializer, CloseRefusesAfterEveryKindOfFailedRead) {
    const struct {
        const char* name;
        // The bytes after the header, chosen so that the read below them fails.
        Bytes body;
        std::function<void(Serializer&)> read;
    } cases[] = {
        {"mark", Hash("Written"), [](Serializer& s) { s.Mark("Expected"); }},
        {"short read",
         {1, 2},
         [](Serializer& s) {
             int32_t v = 0;
             s.SerializeInt(v);
         }},
        {"count", Le32(1000),
         [](Serializer& s) {
             // The count claims 1000 values but no byte follows it.
             std::vector<int32_t> values;
             s.VectorCollection(values);
         }},
        {"a switch of 2",
         {2},
         [](Serializer& s) {
             // A bool accepts only 0 or 1, so a byte of 2 fails the read although it was there to
             // be read.
             bool on = false;
             s.SerializeByte(on);
         }},
        {"an infinite number", Le32(0x7f800000),
         [](Serializer& s) {
             // 0x7f800000 is the bit pattern of positive infinity, which reading into a float
             // refuses.
             float number = 0;
             s.SerializeInt(number);
         }},
        {"a record's refusal", Le32(7),
         [](Serializer& s) {
             int32_t kind = 0;
             s.SerializeInt(kind);
             try {
                 // A record can reject a value that was read without trouble. Refuse adds the file
                 // name to the text, and it must also make Close refuse.
                 s.Refuse("A kind of " + std::to_string(kind));
             } catch (const Serializer::InvalidStream& e) {
                 EXPECT_EQ(e.GetText(), "A kind of 7 in failed.sav");
                 // Passed on so that the loop below sees a failure here as in the other cases.
                 throw;
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes("failed.sav", Cat({{99, 0, 0, 0, 0}, c.body}));
        Serializer s;
        uint32_t version = 0;
        bool marks = false;
        s.Open("failed.sav", Stream::ReadMode, version);
        s.SerializeMarksFlag(marks);
        // The flag byte just read is 0, which turns marks off. Without this the mark case would
        // read nothing and would not fail, so it has to come after SerializeMarksFlag.
        s.SetMarksEnabled(true);
        bool handled = false;
        s.ConnectPostLoad([&](Serializer&) { handled = true; });
        try {
            c.read(s);
            ADD_FAILURE() << "the read did not fail";
        } catch (const Serializer::InvalidStream&) {
        } catch (const Stream::FileError&) {}
        try {
            s.Close();
            ADD_FAILURE() << "Close went on";
        } catch (const Serializer::InvalidStream& e) {
            EXPECT_NE(e.GetText().find("did not complete"), std::string::npos) << e.GetText();
        }
        EXPECT_FALSE(handled);
    }
}

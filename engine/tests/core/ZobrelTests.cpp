/*
 * Reads XML fixtures and files written on the spot, then checks which items were built, in what
 * order they heard their end, and what remains after an error. The handlers that RegisterAll
 * installs all end in MakeItem, which finds the test's Record through the reader's owner pointer,
 * logs the start and returns a TestItem. The item logs its own end and keeps the live count in the
 * same Record, so one event list shows both nesting and order. The tests compare that list, the
 * live count, the error message and the log.
 */
#include <gtest/gtest.h>
#include "LogReader.h"
#include "TestFiles.h"
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>
#include <vector>
#include "Tools/ExceptionLog.h"
#include "Tools/Stream.h"
#include "Tools/Toolbox.h"
#include "Tools/ZobrelItem.h"

using namespace Tarnwick;
namespace fs = std::filesystem;

using TestFiles::TempDir;

namespace {
const std::string Fixtures = std::string(TEST_FIXTURES) + "/xml";


// Runs a block with another working folder.
class InFolder {
public:
    // The working folder belongs to the whole process, so the old one is saved before the switch
    // and restored even when a fatal assertion leaves the test early.
    explicit InFolder(const fs::path& folder) : m_saved(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(m_saved); }

private:
    fs::path m_saved;
};

// What the items saw, in order.
struct Record {
    std::vector<std::string> events;
    // Raised by the TestItem constructor and lowered by its destructor; 0 after a read means that
    // the reader deleted what it was handed.
    int alive = 0;
    // Affects only an element whose name attribute is "boom".
    bool throwInHandler = false;
    bool throwInEnd = false;
    // Read by RegisterAll alone, so it has to be set before that call.
    bool keepText = false;
};

class TestItem : public ZobrelItem {
public:
    TestItem(Record& record, std::string label) : m_record(record), m_label(std::move(label)) { ++m_record.alive; }
    ~TestItem() override { --m_record.alive; }
    void End(Zobrel::Element& element, Zobrel::AttributeMap& attributes, const std::string& text,
             const std::wstring& wideText) override {
        // Thrown before the event is added, so a failed end leaves no trace in the list.
        if (m_record.throwInEnd) throw std::runtime_error("end failed");
        // An element without a name attribute adds an empty string, hence the two spaces in "end
        // NOTE  [".
        std::string e = "end " + element.name + " " + attributes["name"] + " [" + text + "]";
        // A mismatch is written into the event itself, so the list comparison fails on it without
        // a separate check.
        if (wideText != Toolbox::NarrowToWide(text)) e += " wide text differs";
        m_record.events.push_back(e);
    }
    const std::string& Label() const { return m_label; }

private:
    Record& m_record;
    std::string m_label;
};

// The cast holds because the items that handlers build in these tests are TestItems.
std::string LabelOf(ZobrelItem* item) { return item ? static_cast<TestItem*>(item)->Label() : "null"; }

ZobrelItem* MakeItem(Zobrel* reader, ZobrelItem* parent, bool* deleteItem, Zobrel::AttributeMap& attributes,
                     const char* kind) {
    // GetOwner must be asked for the type whose address went to the reader's constructor. A test
    // with another owner type needs its own handler instead of this one.
    Record& record = *reader->GetOwner<Record>();
    // Comes before the event and the allocation, so the refused element leaves neither behind.
    if (record.throwInHandler && attributes["name"] == "boom") throw std::runtime_error("handler failed");
    record.events.push_back(std::string(kind) + " " + attributes["name"] + " parent " + LabelOf(parent));
    *deleteItem = true;
    return new TestItem(record, attributes["name"]);
}

void RegisterAll(Zobrel& reader, Record& record) {
    reader.RegisterHandler("GROUP").function = [](Zobrel* r, ZobrelItem* p, bool* d, Zobrel::AttributeMap& a) {
        return MakeItem(r, p, d, a, "group");
    };
    reader.RegisterHandler("LIGHT").function = [](Zobrel* r, ZobrelItem* p, bool* d, Zobrel::AttributeMap& a) {
        return MakeItem(r, p, d, a, "light");
    };
    Zobrel::Handler& note = reader.RegisterHandler("NOTE");
    note.function = [](Zobrel* r, ZobrelItem* p, bool* d, Zobrel::AttributeMap& a) {
        return MakeItem(r, p, d, a, "note");
    };
    // 0x101 has the low byte 1 and keeps the text. 0x100 has the low byte 0 and does not, although
    // the whole number is non-zero, so a plain test for non-zero would fail here.
    note.keepText = record.keepText ? 0x100 | 1 : 0x100; // only the low byte counts
}
} // namespace

TEST(Zobrel, HandlersParentsIgnoreIncludeAndText) {
    for (bool keepText : {false, true}) {
        Record record;
        record.keepText = keepText;
        {
            // The reader is destroyed before the checks below, so the live count also covers what
            // its destructor deletes.
            Zobrel reader(&record);
            RegisterAll(reader, record);
            TempDir elsewhere;
            InFolder cd(elsewhere.path); // the include is found beside the file, not in the working folder
            reader.Read(Fixtures + "/scene.xml");
        }
        // Without keepText the line breaks and the tabbed line are gone, but the four leading
        // spaces stay.
        const std::string note =
            keepText ? "end NOTE  [\n    spaced line\n\t\ttabbed line\n\t\t]" : "end NOTE  [    spaced line]";
        const std::vector<std::string> expected = {
            "group g1 parent null",
            "light a parent g1",
            "end LIGHT a [Lampe été]",
            "light b parent g1", // WRAPPER has no handler: its child still sees the group
            "end LIGHT b []",
            "light ignored-as-light parent g1", // IGNORE is handled as the element before it
            "end LIGHT ignored-as-light []",
            "note  parent g1",
            note,
            "light c parent g1", // from included.xml, under the element around INCLUDE
            "end LIGHT c []",
            "end GROUP g1 []",
        };
        EXPECT_EQ(record.events, expected) << "keepText " << keepText;
        EXPECT_EQ(record.alive, 0);
    }
}

TEST(Zobrel, ItemsKeptByTheirHandlerAreNotDeleted) {
    struct Owner {
        std::vector<std::unique_ptr<ZobrelItem>> kept;
        Record record;
    } owner;
    Zobrel reader(&owner);
    // Leaves the delete flag untouched, so the item stays with the unique_ptr in the owner and the
    // reader gets only a borrowed pointer.
    reader.RegisterHandler("LIGHT").function = [](Zobrel* r, ZobrelItem*, bool*, Zobrel::AttributeMap& a) {
        Owner& o = *r->GetOwner<Owner>();
        o.kept.emplace_back(new TestItem(o.record, a["name"]));
        return o.kept.back().get();
    };
    reader.Read(Fixtures + "/scene.xml");
    // These are a, b, ignored-as-light and c from the event list of the test above.
    EXPECT_EQ(owner.kept.size(), 4u);
    EXPECT_EQ(owner.record.alive, 4);
}

TEST(Zobrel, HandlerFailureNamesFileLineAndColumnAndCleansUp) {
    Record record;
    record.throwInHandler = true;
    // Held by pointer so that the test can destroy the reader at a chosen moment and count the
    // items afterwards.
    auto reader = std::make_unique<Zobrel>(&record);
    RegisterAll(*reader, record);
    const std::string file = Fixtures + "/throwing.xml";
    try {
        reader->Read(file);
        FAIL() << "no error";
    } catch (const ZobrelError& e) {
        EXPECT_EQ(e.GetMessage(),
                  "Parse error in XML file " + file +
                      " (Processing an item in XML file generated an exception), at line 4 at column 3");
    }
    EXPECT_NE(ReadLog().find("Reason is Parse error in XML file " + file), std::string::npos);
    // The reader still exists here, so the groups were deleted while the error left Read, not by
    // the destructor.
    EXPECT_EQ(record.alive, 0) << "the two open groups are deleted";

    // The reader is left clean: it reads again and can be deleted.
    record.throwInHandler = false;
    // Cleared so that the last event below can only come from the second read.
    record.events.clear();
    reader->Read(file);
    EXPECT_EQ(record.events.back(), "end GROUP outer []");
    reader.reset();
    EXPECT_EQ(record.alive, 0);
}

TEST(Zobrel, EndFailureLogsAndLetsTheOriginalThrough) {
    Record record;
    record.throwInEnd = true;
    Zobrel reader(&record);
    RegisterAll(reader, record);
    const std::string file = Fixtures + "/throwing.xml";
    // A handler's exception arrives as a ZobrelError, but one from End keeps its own type; the log
    // gets the same text in both cases.
    EXPECT_THROW(reader.Read(file), std::runtime_error);
    EXPECT_NE(ReadLog().find("Reason is Parse error in XML file " + file +
                             " (Processing an item in XML file generated an exception), at line 4"),
              std::string::npos);
    EXPECT_EQ(record.alive, 0);
}

TEST(Zobrel, ParseFailuresNameTheFileBeingRead) {
    struct Case {
        // A file passed to Read is named with its full path, an included one here by its bare
        // name.
        std::string file, named, parserText;
    } cases[] = {
        {Fixtures + "/malformed.xml", Fixtures + "/malformed.xml", "mismatched tag"},
        {Fixtures + "/includes_malformed.xml", "malformed.xml", "mismatched tag"},
    };
    for (const auto& c : cases) {
        Record record;
        Zobrel reader(&record);
        RegisterAll(reader, record);
        try {
            reader.Read(c.file);
            // ADD_FAILURE, unlike FAIL, does not return, so the remaining cases still run.
            ADD_FAILURE() << c.file;
        } catch (const ZobrelError& e) {
            EXPECT_EQ(e.GetMessage(), c.parserText + ", file processed was " + c.named);
        }
        EXPECT_EQ(record.alive, 0);
    }
}

TEST(Zobrel, MissingFileIsAFileError) {
    Record record;
    Zobrel reader(&record);
    // A file that cannot be opened gives the stream's error, not a ZobrelError, so callers have to
    // expect both.
    EXPECT_THROW(reader.Read(Fixtures + "/no-such-file.xml"), Stream::FileError);
}

TEST(Zobrel, FilesThatIncludeThemselvesAreRefused) {
    for (const char* name : {"self_include.xml", "cycle_a.xml"}) {
        Record record;
        Zobrel reader(&record);
        RegisterAll(reader, record);
        try {
            reader.Read(Fixtures + "/" + name);
            ADD_FAILURE() << name;
        } catch (const ZobrelError& e) {
            EXPECT_NE(e.GetMessage().find("includes itself"), std::string::npos) << e.GetMessage();
            // Both messages must name the file that the read began with.
            EXPECT_NE(e.GetMessage().find(name), std::string::npos) << e.GetMessage();
        }
        EXPECT_EQ(record.alive, 0) << name;
    }
}

TEST(Zobrel, IncludeNestingIsBounded) {
    // level0.xml includes level1.xml ... up to the last level.
    auto chain = [](const TempDir& dir, size_t levels) {
        // The bound is inclusive: 32 levels write level0.xml to level32.xml, 33 files joined by 32
        // includes.
        for (size_t i = 0; i <= levels; ++i) {
            std::string body =
                i < levels ? "<INCLUDE file=\"level" + std::to_string(i + 1) + ".xml\"/>" : "<LIGHT name=\"deepest\"/>";
            dir.Write("level" + std::to_string(i) + ".xml", "<ROOT>" + body + "</ROOT>\n");
        }
    };
    {
        TempDir dir;
        chain(dir, Zobrel::MaxIncludeDepth);
        Record record;
        Zobrel reader(&record);
        RegisterAll(reader, record);
        reader.Read(dir.File("level0.xml"));
        // ROOT has no handler, so the light has no parent however deep it lies.
        EXPECT_EQ(record.events.front(), "light deepest parent null");
    }
    {
        TempDir dir;
        // One level more makes level33.xml the 33rd include, which is refused. No handlers are
        // registered, as the include alone causes the error.
        chain(dir, Zobrel::MaxIncludeDepth + 1);
        Record record;
        Zobrel reader(&record);
        try {
            reader.Read(dir.File("level0.xml"));
            FAIL() << "no error";
        } catch (const ZobrelError& e) {
            // The numbers are written out, so a change of MaxIncludeDepth has to be made here too.
            EXPECT_NE(e.GetMessage().find("level33.xml is included more than 32 levels deep"), std::string::npos)
                << e.GetMessage();
        }
    }
}

TEST(Zobrel, BareFileNameIncludesItsNeighbour) {
    TempDir dir;
    dir.Write("top.xml", "<ROOT><INCLUDE file=\"part.xml\"/></ROOT>");
    dir.Write("part.xml", "<LIGHT name=\"p\">x</LIGHT>");
    // Declared after the TempDir and so destroyed first: the working folder is restored before the
    // TempDir goes.
    InFolder cd(dir.path);
    Record record;
    Zobrel reader(&record);
    RegisterAll(reader, record);
    // The name has no folder part to look beside, so the include has to resolve against the
    // working folder.
    reader.Read("top.xml");
    EXPECT_EQ(record.events, (std::vector<std::string>{"light p parent null", "end LIGHT p [x]"}));
}

/*
 * Checks the byte layout a Stream writes, that the same calls read it back, and how it fails on
 * data that is too short. One set of ReadWrite methods serves both directions: the second argument
 * of Open selects writing with 1 or reading with 0, and the variable passed in is the source or
 * the destination. The bytes carry counts but no types or names, so a reader has to repeat the
 * writer's calls in the same order. The later tests cover the static file helpers, whose search
 * folders and extra extensions are shared by the whole program.
 */
#include <gtest/gtest.h>
#include "ProgramWide.h"
#include "TestFiles.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "Tools/Stream.h"

using namespace Tarnwick;
namespace fs = std::filesystem;

using TestFiles::TempDir;

namespace {

std::vector<uint8_t> Bytes(const std::string& file) { return TestFiles::ReadBytes(file); }
using TestFiles::WriteBytes;

// Runs f on a stream open for writing and returns the bytes of the finished file. The stream is
// closed before the file is read, and the bytes are in the result before dir is destroyed.
template <typename F>
std::vector<uint8_t> Written(F f) {
    TempDir dir;
    Stream s;
    s.Open(dir.File("out.bin"), 1);
    f(s);
    s.Close();
    return Bytes(dir.File("out.bin"));
}
} // namespace

TEST(Stream, StringEncodings) {
    using V = std::vector<uint8_t>;
    // Strings start with a 32-bit count, lowest byte first, and have no terminator. An empty text
    // still writes its four count bytes.
    EXPECT_EQ(Written([](Stream& s) {
                  std::string t = "abc";
                  s.ReadWriteString(t);
              }),
              (V{3, 0, 0, 0, 'a', 'b', 'c'}));
    EXPECT_EQ(Written([](Stream& s) {
                  std::string t;
                  s.ReadWriteString(t);
              }),
              (V{0, 0, 0, 0}));
    // The count is in units, not bytes, and each unit takes two bytes in the file whatever the
    // size of wchar_t.
    EXPECT_EQ(Written([](Stream& s) {
                  std::wstring t = L"hi";
                  s.ReadWriteWideString(t);
              }),
              (V{2, 0, 0, 0, 'h', 0, 'i', 0}));
    // Here the count is a single byte and counts bytes, so two units give 4.
    EXPECT_EQ(Written([](Stream& s) {
                  std::wstring t = L"hi";
                  s.ReadWriteShortWideString(t);
              }),
              (V{4, 'h', 0, 'i', 0}));
    // The numbers follow each other without padding, lowest byte first: -2 is 0xFFFE and 1.0f is
    // 0x3F800000.
    EXPECT_EQ(Written([](Stream& s) {
                  uint32_t a = 0x01020304;
                  int16_t b = -2;
                  float f = 1.0f;
                  s.ReadWrite32(a);
                  s.ReadWrite16(b);
                  s.ReadWrite32(f);
              }),
              (V{4, 3, 2, 1, 0xFE, 0xFF, 0, 0, 0x80, 0x3F}));
}

TEST(Stream, RoundTripOfEveryTransfer) {
    TempDir dir;
    std::string file = dir.File("rt.bin");
    std::string s8 = "caf\xC3\xA9", s8r;
    // U+1F600 does not fit in one two-byte unit and is stored as a surrogate pair. Where wchar_t
    // has four bytes, reading has to join the pair again for the comparison to hold.
    std::wstring w = L"\u00e9t\U0001F600", wr, sw(200, L'x'), swr;
    uint64_t u64 = 0x1122334455667788ull, u64r = 0;
    int32_t i32 = -5, i32r = 0;
    bool flag = true, flagr = false;
    {
        Stream s;
        s.Open(file, 1);
        s.ReadWriteString(s8);
        s.ReadWriteWideString(w);
        s.ReadWriteShortWideString(sw);
        s.ReadWrite64(u64);
        s.ReadWrite32(i32);
        s.ReadWrite8(flag);
        s.Close();
    }
    Stream r;
    r.Open(file, 0);
    EXPECT_TRUE(r.IsReading());
    r.ReadWriteString(s8r);
    r.ReadWriteWideString(wr);
    r.ReadWriteShortWideString(swr);
    r.ReadWrite64(u64r);
    r.ReadWrite32(i32r);
    r.ReadWrite8(flagr);
    // Nothing is left over, so each read took exactly as many bytes as its write produced.
    EXPECT_FALSE(r.HasMoreData());
    EXPECT_EQ(s8r, s8);
    EXPECT_EQ(wr, w);
    EXPECT_EQ(swr, std::wstring(127, L'x')); // long short strings keep 127 whole units
    EXPECT_EQ(u64r, u64);
    EXPECT_EQ(i32r, i32);
    EXPECT_TRUE(flagr);
}

// The count byte holds twice the units, so 127 units is the most it can say:
// longer texts are cut to 127 whole units, from 128 on.
TEST(Stream, ShortWideStringsAreCutAtTheirLastWholeUnit) {
    for (size_t units : {126u, 127u, 128u, 129u}) {
        SCOPED_TRACE(units);
        std::wstring text(units, L'w'), back;
        std::vector<uint8_t> bytes = Written([&](Stream& s) { s.ReadWriteShortWideString(text); });
        const size_t kept = std::min<size_t>(units, 127);
        // For 128 units, 127 are kept: 1 + 254 = 255 bytes, with 254 in the count byte. The full
        // 128 would need a count of 256, which wraps to 0 in a byte.
        ASSERT_EQ(bytes.size(), 1 + kept * 2);
        EXPECT_EQ(bytes[0], kept * 2);
        TempDir dir;
        WriteBytes(dir.File("in.bin"), bytes);
        Stream r;
        r.Open(dir.File("in.bin"), Stream::ReadMode);
        r.ReadWriteShortWideString(back);
        EXPECT_EQ(back, std::wstring(kept, L'w'));
    }
}

// Each case announces more data than the file holds, and kind selects the method that reads it. A
// wide count of 0x7FFFFFFF stands for about 4 GB of units, so the length has to be checked against
// the file before memory is reserved.
TEST(Stream, ShortReadsThrowWithoutHugeAllocations) {
    TempDir dir;
    std::string file = dir.File("short.bin");
    struct Case {
        std::vector<uint8_t> bytes;
        int kind;
    } cases[] = {
        {{5, 0, 0, 0, 'a', 'b'}, 0},        // string shorter than announced
        {{0xFF, 0xFF, 0xFF, 0xFF}, 0},      // 4 GB announced
        {{0xFF, 0xFF, 0xFF, 0x7F, 'a'}, 1}, // wide string count beyond the file
        {{8, 'a', 0}, 2},                   // short wide string cut
        {{1, 2}, 3},                        // 4-byte value from 2 bytes
    };
    for (auto& c : cases) {
        WriteBytes(file, c.bytes);
        Stream s;
        s.Open(file, 0);
        std::string t;
        std::wstring w;
        uint32_t v;
        try {
            switch (c.kind) {
            case 0: s.ReadWriteString(t); break;
            case 1: s.ReadWriteWideString(w); break;
            case 2: s.ReadWriteShortWideString(w); break;
            default: s.ReadWrite32(v);
            }
            // Reached only if the read returned normally. An exception other than FileError, such
            // as a failed allocation, is not caught here and fails the test too.
            ADD_FAILURE() << "no throw for case " << c.kind;
        } catch (const Stream::FileError& e) {
            // rfind with position 0 can match only at the start, so this tests the prefix and
            // leaves the rest of the message open.
            EXPECT_EQ(e.GetText().rfind("Unable to read the correct amount of item", 0), 0u) << e.GetText();
        }
    }
}

TEST(Stream, SeekTellAndClosedStreams) {
    Stream closed;
    EXPECT_THROW(closed.Seek(1, 0), Stream::FileError);
    EXPECT_EQ(closed.Close(), 0);
    TempDir dir;
    Stream s;
    s.Open(dir.File("seek.bin"), 1);
    uint32_t v = 7;
    s.ReadWrite32(v);
    s.ReadWrite32(v);
    // The position is 8 after two writes and the result is 2, so the offset counts from the start
    // of the file. An offset before the start throws, as the last check shows.
    EXPECT_EQ(s.Seek(1, 2), 2);
    EXPECT_EQ(s.Tell(), 2);
    EXPECT_EQ(s.GetSize(), 8);
    EXPECT_THROW(s.Seek(1, -100), Stream::FileError);
}

TEST(StreamFiles, FindFileThroughSearchFolders) {
    TempDir dir;
    fs::create_directories(dir.path / "Data");
    fs::create_directories(dir.path / "1036/Data");
    std::ofstream(dir.path / "1036/Data/x.xml") << "<a/>";
    std::ofstream(dir.path / "1036/Data/y.xml") << "<a/>";
    ScopedSearchPaths paths;
    // The folders are static state, so any left from elsewhere are dropped before the two of this
    // test are added.
    Stream::ClearSearchPaths();
    Stream::AddSearchDirectory(dir.File("Data"));
    Stream::AddSearchDirectory(dir.File("1036/Data"));
    // The first folder has no x.xml, so the search goes on to the second. A name found nowhere
    // comes back unchanged, as the next check shows, so the result alone does not prove that a
    // file exists.
    EXPECT_EQ(Stream::FindFile("x.xml"), dir.File("1036/Data") + "/x.xml");
    EXPECT_EQ(Stream::FindFile("missing.xml"), "missing.xml");
    EXPECT_FALSE(Stream::FileExists(dir.File("1036/Data/y")));
    // From here on a name without an extension also matches the file with .xml added, which is why
    // the same question now gives true.
    Stream::AddAlternativeExtension("xml");
    EXPECT_TRUE(Stream::FileExists(dir.File("1036/Data/y")));
    EXPECT_EQ(Stream::FindFile("y"), dir.File("1036/Data") + "/y"); // never carries the extension
}

TEST(StreamFiles, Helpers) {
    EXPECT_EQ(Stream::GetExtension("a.png"), "png");
    // Only the three-letter extension is recognised here; a longer one gives the same empty result
    // as none.
    EXPECT_EQ(Stream::GetExtension("a.jpeg"), "");
    EXPECT_EQ(Stream::GetExtension("noext"), "");

    TempDir dir;
    Stream::CreateDirectories(dir.File("a/b/c"));
    EXPECT_TRUE(fs::is_directory(dir.path / "a/b/c"));
    Stream::CreateDirectories(dir.File("a/b")); // existing is fine

    std::ofstream(dir.path / "a/z.sav") << "z";
    std::ofstream(dir.path / "a/m.sav") << "m";
    std::ofstream(dir.path / "a/m.png") << "p";
    // The files were made in the order z, m and are expected as m, z, so the list is sorted by
    // name. The .png file is filtered out by the pattern.
    auto list = Stream::ListFiles(dir.File("a"), "*.sav");
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()),
              (std::vector<std::string>{dir.File("a") + "/m.sav", dir.File("a") + "/z.sav"}));

    EXPECT_TRUE(Stream::CopyFile(dir.File("a/z.sav"), dir.File("copy.sav")));
    EXPECT_EQ(Bytes(dir.File("copy.sav")), (std::vector<uint8_t>{'z'}));
    // A copy that fails leaves the target as it was, or makes none.
    EXPECT_FALSE(Stream::CopyFile(dir.File("nothing"), dir.File("copy2.sav")));
    EXPECT_FALSE(fs::exists(dir.path / "copy2.sav"));
    // The target already exists here and has to keep its old content when the source cannot be
    // read.
    EXPECT_FALSE(Stream::CopyFile(dir.File("nothing"), dir.File("copy.sav")));
    EXPECT_FALSE(Stream::CopyFile(dir.File("a"), dir.File("copy.sav"))); // a folder reads as nothing
    EXPECT_EQ(Bytes(dir.File("copy.sav")), (std::vector<uint8_t>{'z'}));
    EXPECT_FALSE(Stream::CopyFile(dir.File("a/z.sav"), dir.File("no-folder/copy.sav")));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path)) left.push_back(entry.path().filename().string());
    // directory_iterator gives entries in no fixed order, so they are sorted before the
    // comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"a", "copy.sav"})) << "no temporary file is left";

    auto t = Stream::GetFileTime(dir.File("copy.sav"));
    // The year is the full calendar year and not an offset from 1900.
    EXPECT_GE(t.year, 2020);
    EXPECT_THROW(Stream::GetFileTime("nothing-here"), Stream::FileError);
    // EXPECT_THROW checks only the type, so the call is repeated to look at the text.
    try {
        Stream::GetFileTime("nothing-here");
    } catch (const Stream::FileError& e) {
        EXPECT_EQ(e.GetText(), "File nothing-here not found");
    }
    EXPECT_TRUE(Stream::RemoveFile(dir.File("copy.sav")));
    EXPECT_FALSE(fs::exists(dir.path / "copy.sav"));
}

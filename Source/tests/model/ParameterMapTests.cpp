/*
 * Checks how a map of text criteria is matched against a set of properties, copied, and saved and
 * loaded. The match mode travels with the entries through both assignment and the save form, so
 * those tests check the two together. The stream tests write a real file in the working directory,
 * close it, and then read it through a second serializer; the same Serialize call does both,
 * depending on how the stream was opened.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include "Core/ParameterMap.h"
#include "Serializer.h"

using Build::ParameterMap;
using Props = ParameterMap::Entries;

namespace {
ParameterMap Criteria(int mode, const Props& entries) {
    ParameterMap map(mode);
    for (const auto& [k, v] : entries) map.Set(k, v);
    return map;
}
} // namespace

// In mode 0 each property given must be found among the criteria with an equal value, so no
// properties at all match, and a property the criteria lack does not. Mode 1 asks the reverse:
// each criterion must be found among the properties, and extra properties do no harm.
TEST(ParameterMapTest, MatchRules) {
    struct Case {
        int mode;
        Props criteria;
        Props properties;
        bool matches;
    };
    const Case cases[] = {
        {0, {{"career", "mason"}}, {}, true},
        {1, {{"career", "mason"}}, {}, false},
        {0, {{"career", "mason"}, {"task", "wall"}}, {{"career", "mason"}}, true},
        {0, {{"career", "mason"}, {"task", "wall"}}, {{"career", "mason"}, {"task", "roof"}}, false},
        {1, {{"type", "3"}}, {{"type", "3"}, {"career", "x"}}, true},
        {1, {{"type", "3"}}, {{"type", "4"}, {"career", "x"}}, false},
        {0, {{"career", "Mason"}}, {{"career", "mason"}}, false}, // byte comparison
        {1, {{"career", "Mason"}}, {{"career", "mason"}}, false},
        {0, {}, {{"career", "mason"}}, false},
        {2, {{"type", "3"}}, {{"type", "3"}}, false}, // other modes never match
        {2, {}, {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Criteria(c.mode, c.criteria).Matches(c.properties), c.matches);
}

TEST(ParameterMapTest, SetReplacesAndAssignmentCopiesMode) {
    ParameterMap map(1);
    map.Set("task", "wall");
    map.Set("task", "roof");
    EXPECT_EQ(map.GetEntries(), (Props{{"task", "roof"}}));
    EXPECT_TRUE(map.Contains("task"));
    EXPECT_FALSE(map.Contains("Task"));

    // Assigning through a reference to the same map makes this a self-assignment, which must not
    // empty the entries before copying them.
    ParameterMap& self = map;
    map = self;
    EXPECT_EQ(map.GetEntries(), (Props{{"task", "roof"}}));
    EXPECT_EQ(map.GetMatchMode(), 1);

    // It starts in mode 0, so the 1 found below can only come from the assignment.
    ParameterMap other(0);
    other = map;
    EXPECT_EQ(other.GetEntries(), map.GetEntries());
    EXPECT_EQ(other.GetMatchMode(), 1);
}

namespace {
std::string SavePath(const char* name) { return (std::filesystem::current_path() / name).string(); }
} // namespace

TEST(ParameterMapTest, SerializesEntriesInKeyOrderThenTheMode) {
    const std::string file = SavePath("map.sav");
    {
        Tarnwick::Serializer out;
        uint32_t version = 99;
        out.Open(file, 1, version);
        out.SetMarksEnabled(true);
        // "type" is set before "career", yet the file holds "career" first: the order is that of
        // the keys, not of insertion.
        ParameterMap map = Criteria(1, {{"type", "3"}, {"career", "mason"}});
        map.Serialize(out);
        out.Close();
    }
    // version, mark, count, "career", "mason", "type", "3", mark, mode
    EXPECT_EQ(std::filesystem::file_size(file), 4u + 4 + 4 + (4 + 6) + (4 + 5) + (4 + 4) + (4 + 1) + 4 + 4);
    Tarnwick::Serializer in;
    uint32_t version = 0;
    in.Open(file, 0, version);
    // Marks take up bytes in the file, so the reader needs the same setting as the writer.
    in.SetMarksEnabled(true);
    // The old entry and the other mode must both be gone afterwards: loading replaces the map, it
    // does not merge into it.
    ParameterMap read = Criteria(0, {{"stale", "entry"}});
    read.Serialize(in);
    in.Close();
    EXPECT_EQ(read.GetEntries(), (Props{{"career", "mason"}, {"type", "3"}}));
    EXPECT_EQ(read.GetMatchMode(), 1);
}

TEST(ParameterMapTest, CountBeyondTheFileIsAStreamError) {
    const std::string file = SavePath("bad.sav");
    {
        Tarnwick::Serializer out;
        uint32_t version = 99;
        out.Open(file, 1, version);
        uint32_t count = 0x7fffffff;
        out.SerializeInt(count);
        out.Close();
    }
    Tarnwick::Serializer in;
    uint32_t version = 0;
    in.Open(file, 0, version);
    ParameterMap read(0);
    // A failed load must leave the earlier entries in place, so the map may not be cleared before
    // the count has been refused.
    read.Set("kept", "yes");
    EXPECT_THROW(read.Serialize(in), Tarnwick::Stream::FileError);
    EXPECT_TRUE(read.Contains("kept"));
}

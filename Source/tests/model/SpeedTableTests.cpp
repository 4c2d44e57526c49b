/*
 * Checks how a text of factors is parsed over a set of defaults and how a factor is found again by
 * its value. Parsing goes by position, so a short text changes only the leading entries.
 */
#include <gtest/gtest.h>
#include <string>
#include "Core/SpeedTable.h"

using Build::SpeedTable;

namespace {
const SpeedTable::Factors Defaults = {0.0f, 0.5f, 1.0f, 9.0f, 20.0f};
}

TEST(SpeedTableTest, ReadsCommaSeparatedFactors) {
    struct Case {
        const char* text;
        SpeedTable::Factors expected;
    };
    const Case cases[] = {
        {SpeedTable::GameSpeedsDefault, {0, 0.5f, 1, 9, 20}},
        {SpeedTable::WeatherSpeedsDefault, {0, 0.5f, 1, 2, 3}},
        {"0, 2x,abc,,4.5", {0, 2, 0, 0, 4.5f}}, // leading number of each piece, none gives 0
        {"1,2,3,4,5,6,7", {1, 2, 3, 4, 5}},     // pieces after the fifth are ignored
        {"7,8", {7, 8, 1, 9, 20}},              // missing pieces keep their entries
        {"", {0, 0.5f, 1, 9, 20}},
    };
    for (const Case& c : cases) {
        SpeedTable table = SpeedTable::Parse(c.text, Defaults);
        EXPECT_EQ(table.GetFactors(), c.expected) << c.text;
    }
}

TEST(SpeedTableTest, IndexOfFirstEqualFactor) {
    SpeedTable table(Defaults);
    EXPECT_EQ(table.IndexOf(9.0f), 3);
    EXPECT_EQ(table.IndexOf(0.0f), 0);
    EXPECT_EQ(table.IndexOf(20.0f), 4);
    // A factor that is not in the table gives 5, one past the last index, so callers must test for
    // it before indexing.
    EXPECT_EQ(table.IndexOf(7.0f), 5);
    // With equal factors the lowest index wins: 2 stands at 3 and 4, and 3 is returned.
    EXPECT_EQ(SpeedTable({1, 1, 1, 2, 2}).IndexOf(2.0f), 3);
}

// Three numbers from a text cut at its commas, as the level files write positions.
#include <gtest/gtest.h>
#include "Core/ParseVector3.h"

TEST(ParseVector3, ReadsTheLeadingNumbersOfTheFirstThreePieces) {
    const struct {
        const char* text;
        float x, y, z;
    } cases[] = {
        {"1,2,3", 1, 2, 3},
        {"1.5, -2,3abc", 1.5f, -2, 3},
        {"1,2,3,4", 1, 2, 3},
        {"a,2,3", 0, 2, 3},
        {",,7", 0, 0, 7},
        // Fewer than three pieces: the missing ones are 0, nothing past the text is read.
        {"4,5", 4, 5, 0},
        {"7", 7, 0, 0},
        {"", 0, 0, 0},
        {"8,", 8, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Tarnwick::Vector3D<float> v = Build::ParseVector3(c.text);
        EXPECT_EQ(v.x, c.x);
        EXPECT_EQ(v.y, c.y);
        EXPECT_EQ(v.z, c.z);
    }
}

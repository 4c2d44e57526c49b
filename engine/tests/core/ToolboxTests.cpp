/*
 * Checks the free-standing helpers for hashing, random numbers, angles, parsing, enum names and
 * text conversion against fixed values. Most checks are independent of each other, but the random
 * functions draw from one shared sequence that SeedRandom restarts.
 */
#include <gtest/gtest.h>
#include "Tools/Toolbox.h"

using Tarnwick::Vector3D;

TEST(Toolbox, HashString) {
    // 3 x 97 + 2 x 98 + 99 = 586: earlier characters weigh more, so the order of the letters
    // matters.
    EXPECT_EQ(Toolbox::HashString("abc"), 586u);
    EXPECT_EQ(Toolbox::HashString(""), 0u);
    // The byte is taken as a signed char, -23, and extended to 32 bits before it is added.
    EXPECT_EQ(Toolbox::HashString("\xE9"), 0xFFFFFFE9u);
}

TEST(Toolbox, RandomRanges) {
    Toolbox::SeedRandom(1234);
    for (int i = 0; i < 20000; ++i) {
        // The upper bound of RandomInt is excluded, so the range 0 to 1 can give only 0, and 5 to
        // 10 ends at 9. For RandomFloat the check admits both ends.
        EXPECT_EQ(Toolbox::RandomInt(0, 1), 0);
        int v = Toolbox::RandomInt(5, 10);
        ASSERT_GE(v, 5);
        ASSERT_LE(v, 9);
        float f = Toolbox::RandomFloat(-2.f, 3.f);
        ASSERT_GE(f, -2.f);
        ASSERT_LE(f, 3.f);
        int r = Toolbox::Rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, Toolbox::RandMax);
    }
}

TEST(Toolbox, SeedGivesTheSameDraws) {
    Toolbox::SeedRandom(77);
    std::vector<int> a, b;
    for (int i = 0; i < 100; ++i) a.push_back(Toolbox::Rand());
    Toolbox::SeedRandom(77);
    for (int i = 0; i < 100; ++i) b.push_back(Toolbox::Rand());
    EXPECT_EQ(a, b);
}

TEST(Toolbox, AngleDifference) {
    // The result is a - b brought into the range from -180 up to but not including 180: 10 - 350 =
    // -340 becomes 20, and 0 - 540 becomes -180, not 180.
    struct Case {
        float a, b, expected;
    } cases[] = {{10, 350, 20}, {350, 10, -20}, {0, 540, -180}, {30, 10, 20}};
    for (auto& c : cases) EXPECT_FLOAT_EQ(Toolbox::AngleDifference(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(Toolbox, ParseVectors) {
    struct Case {
        const char* text;
        short x, y, z;
    } cases3[] = {{"2,3,4", 2, 3, 4}, {"2,4", 2, 0, 4}, {"", 0, 0, 0}, {"(1 2 3)", 1, 2, 3}, {"5,7", 5, 0, 7}};
    for (auto& c : cases3) EXPECT_EQ(Toolbox::ParseVector3D(c.text), Vector3D<short>(c.x, c.y, c.z)) << c.text;
    for (const char* text : {"(3, 4)", "[3|4]", "3 4"}) {
        auto v = Toolbox::ParseVector(text);
        EXPECT_EQ(v.x, 3) << text;
        EXPECT_EQ(v.y, 4) << text;
    }
    // The empty part between the commas counts as 0 and does not move later parts forward.
    auto v = Toolbox::StringToVector("7,,x");
    EXPECT_EQ(v.x, 7);
    EXPECT_EQ(v.y, 0);
}

TEST(Toolbox, EnumTables) {
    // The tables have no length; the entry "end" stops the search. It is not a value itself, so
    // looking it up throws, and so does any lookup in a table that holds nothing else.
    static const char* const table[] = {"north", "south", "west", "east", "end"};
    EXPECT_EQ(Toolbox::GetEnumFromString(table, "west"), 2);
    EXPECT_THROW(Toolbox::GetEnumFromString(table, "West"), Toolbox::ConversionError);
    EXPECT_THROW(Toolbox::GetEnumFromString(table, "end"), Toolbox::ConversionError);
    static const char* const empty[] = {"end"};
    EXPECT_THROW(Toolbox::GetEnumFromString(empty, "north"), Toolbox::ConversionError);
    EXPECT_STREQ(Toolbox::GetStringFromEnum(table, 3), "east");
}

TEST(Toolbox, TextHelpers) {
    EXPECT_EQ(Toolbox::GetDirectory("Levels/level001.xml"), "Levels");
    // Without a slash the whole name comes back, not an empty string.
    EXPECT_EQ(Toolbox::GetDirectory("level001.xml"), "level001.xml");
    struct Case {
        uint32_t cp;
        const char* utf8;
    } cases[] = {{0x41, "A"}, {0xE9, "\xC3\xA9"}, {0x410, "\xD0\x90"}, {0x20AC, "\xE2\x82\xAC"}};
    for (auto& c : cases) {
        char buffer[5];
        int n = Toolbox::CodePointToUtf8(c.cp, buffer);
        // The string is built from the returned length, so the check does not depend on a
        // terminator in the buffer.
        EXPECT_EQ(std::string(buffer, n), c.utf8);
    }
    EXPECT_EQ(Toolbox::WideToUtf8(L"\u00e9t\u00e9"), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(Toolbox::NarrowToWide("\xC3\xA9t\xC3\xA9"), L"\u00e9t\u00e9");
    // The two bytes give 2 << 12 and 2 << 6, together 0x2080; the six bits of the absent third
    // byte stay 0.
    EXPECT_EQ(Toolbox::NarrowToWide("\xE2\x82"), std::wstring(1, wchar_t(0x2080))); // cut short: no over-read
}

TEST(Toolbox, CrossProduct) {
    Vector3D<float> x(1, 0, 0), y(0, 1, 0);
    EXPECT_EQ(x.CrossProduct(y), Vector3D<float>(0, 0, 1));
    // The length is 5, so the parts become 3 / 5 and 4 / 5.
    Vector3D<float> v(3, 0, 4);
    v.Normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);
}

/*
 * Checks the numbers behind the lego kinds and the arithmetic on directions. The name table comes
 * from expanding the .def list and is compared with a second table computed from the numbering
 * rules, then with the conversion from name to number. Further tests cover the look a kind shows
 * away from the reference floor, and how directions are reversed, combined and split, including
 * what comes back for values that do not fit.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>
#include <string>
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Lego/LegoDirection.h"
#include "model/GeometryPrinters.h"

using namespace Build;

namespace {
// Pads to two digits, as the names need: 3 gives "03".
std::string Two(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// The kinds that follow numbering rules, made from the rules.
std::map<int, std::string> KindsByRule() {
    std::map<int, std::string> kinds;
    for (int n = 1; n <= 8; ++n) {
        // Marks and windows take 3 numbers per sector, doors 5. Sector 2 has marks 48 to 50, doors
        // 93, 94 and 97, and windows 131 to 133. The two numbers skipped in each door block have
        // no name and appear in the unnamed list below.
        const std::string sector = "BlockMark_Sector" + Two(n);
        kinds[45 + 3 * (n - 1)] = sector;
        kinds[46 + 3 * (n - 1)] = sector + "ConvexCorner";
        kinds[47 + 3 * (n - 1)] = sector + "ConcaveCorner";
        kinds[88 + 5 * (n - 1)] = sector + "_DoorFirstPart";
        kinds[89 + 5 * (n - 1)] = sector + "_DoorSecondPart";
        kinds[92 + 5 * (n - 1)] = sector + "_DoorInternal";
        kinds[128 + 3 * (n - 1)] = sector + "_WindowFirstPart";
        kinds[129 + 3 * (n - 1)] = sector + "_WindowSecondPart";
        kinds[130 + 3 * (n - 1)] = sector + "_WindowInternal";
    }
    std::istringstream words("Other Piles Steel Bricks BreezeBlock Concrete PaveConcrete PavePrestressed Frontage "
                             "Reinforce SpecialPrefabricated Joinery PlasterPlate Plumbing Technique Toilets "
                             "DecorationWood Tiling PaveCeiling Marble Carpet WallPaper Paint Plastic Stiffeners "
                             "Cement Scafolding Banches Etancheity Gravel Insulation Machinery ConstructionGlass "
                             "Engraved PartitionStage UnsortedWaste SortedWaste Concrete_Crack");
    const std::vector<std::string> families{std::istream_iterator<std::string>(words), {}};
    for (int i = 0; i < 38; ++i) {
        // The one-cell run has the wastes before the last three families.
        const int j = i < 33 || i == 37 ? i : i == 33 ? 35 : i == 34 ? 36 : i == 35 ? 34 : 33;
        // Four variants per family. Scafolding has index 26, so its first is 248 + 104 + 1 = 353.
        // In the one-cell run UnsortedWaste, index 35, moves to 34 and starts at 400 + 136 + 1 =
        // 537, after SortedWaste at 533.
        for (int v = 1; v <= 4; ++v) {
            kinds[248 + 4 * i + v] = "Material_" + families[i] + "_" + Two(v);
            kinds[400 + 4 * j + v] = "Material_" + families[i] + "_1x1_" + Two(v);
        }
    }
    return kinds;
}
} // namespace

TEST(LegoKindTest, TheNameTableFollowsTheNumberingRules) {
    // Filled by expanding the list with a local macro. The emplace reports false for a number
    // already taken, so a duplicate fails with its name; the macro is undefined afterwards to keep
    // it out of the code below.
    std::map<int, std::string> table;
#define LEGO_KIND(name, number) EXPECT_TRUE(table.emplace(number, #name).second) << #name;
#include "Construction/Lego/LegoComponentKinds.def"
#undef LEGO_KIND
    // The numbers run from 1 to 660 and 39 of them have no name, which leaves 621.
    EXPECT_EQ(table.size(), 621u);
    EXPECT_EQ(table.begin()->first, 1);
    EXPECT_EQ(table.rbegin()->first, 660);
    std::vector<int> unnamed;
    for (int n = 1; n <= 660; ++n)
        if (!table.count(n)) unnamed.push_back(n);
    const std::vector<int> expectedUnnamed = {15,  39,  40,  41,  42,  43,  44,  90,  91,  95,  96,  100, 101,
                                              105, 106, 110, 111, 115, 116, 120, 121, 125, 126, 152, 153, 154,
                                              155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167};
    EXPECT_EQ(unnamed, expectedUnnamed);
    // Looking up a number the table lacks yields an empty name, so a gap fails here as a mismatch.
    for (const auto& [number, name] : KindsByRule()) EXPECT_EQ(table[number], name) << number;
    // Each name converts back to its number.
    for (const auto& [number, name] : table) EXPECT_EQ(GetLegoComponentTypeFromString(name), number) << name;
}

// Conversion is exact in case, spacing and spelling, and anything unknown gives 0. One crane mark
// is written "Blockmark" in the table, so the spelling used elsewhere finds nothing.
TEST(LegoKindTest, NamesConvertExactly) {
    const std::pair<const char*, LegoComponentType> cases[] = {
        {"Wall_Main", 9},
        {"Wall_Roof", 660},
        {"FloorHardRock", 605},
        {"Blockmark_SpecialAreaCrane01", 553},
        {"BlockMark_SpecialAreaCrane01", 0},
        {"wall_main", 0},
        {"", 0},
        {"Wall_Main ", 0},
        {"Material_Scafolding_01", 353},
        {"SmallBassin", 607},
    };
    for (const auto& [name, kind] : cases) EXPECT_EQ(GetLegoComponentTypeFromString(name), kind) << name;
    // One past the last named kind, and distinct from the 0 that an unknown name gives.
    EXPECT_EQ(LegoKind::NoComponent, 661);
}

TEST(LegoKindTest, FloorVariants) {
    // On the reference floor Floor01 shows 7, and on floors above or below it 8. TrenchWalls02
    // shows a different number on each of floors 2, 1 and 0. Numbers outside the table are shifted
    // as well: 700 becomes 701.
    struct Case {
        LegoComponentType kind;
        int floor;
        LegoComponentType shown;
    };
    // Reference floor 2.
    const Case cases[] = {
        {LegoKind::Floor01, 2, 7},
        {LegoKind::Floor01, 3, 8},
        {LegoKind::Floor01, 1, 8},
        {LegoKind::TrenchWalls02, 2, 568},
        {LegoKind::TrenchWalls02, 1, 569},
        {LegoKind::TrenchWalls02, 0, 570},
        {LegoKind::TrenchWallsCeil03, 2, 565},
        {LegoKind::TrenchWallsCeil01, 5, 567},
        {LegoKind::TrenchWallsWithTrussRod01, 2, 589},
        {LegoKind::TrenchWallsWithTrussRod02, 1, 588},
        {LegoKind::Wall_Main, 0, 9},
        {LegoKind::Wall_Main, 2, 9},
        {30, 1, 31},
        {44, 3, 45},
        {583, 0, 584},
        {LegoKind::Stairs_Small, 0, 574},
        {639, 1, 640},
        {0, 1, 0},
        {-5, 1, -4},
        {700, 1, 701},
        {700, 2, 700},
        {LegoKind::Wall_Roof, 0, 660},
    };
    for (const Case& c : cases) EXPECT_EQ(GetComponentTypeForFloor(c.kind, c.floor, 2), c.shown) << c.kind;
}

// Away from the reference floor every kind but these shows the next number
// (the trench walls have looks of their own).
TEST(LegoKindTest, KindsWithoutFloorVariant) {
    // Inclusive ranges whose number stays the same on another floor.
    const std::pair<int, int> unchanged[] = {{0, 0},     {9, 14},    {16, 29},   {45, 68},   {71, 73},
                                             {75, 151},  {190, 199}, {206, 206}, {249, 400}, {549, 552},
                                             {571, 577}, {584, 587}, {590, 638}, {640, 644}, {647, 660}};
    // Starts below the first kind and ends beyond the last, so the rule is checked outside the
    // table too: -2 becomes -1 and 661 becomes 662, while 0 stays.
    for (LegoComponentType kind = -2; kind <= 662; ++kind) {
        if ((kind >= 565 && kind <= 570) || kind == 588 || kind == 589) continue;
        bool same = false;
        for (const auto& [low, high] : unchanged) same = same || (low <= kind && kind <= high);
        EXPECT_EQ(GetComponentTypeForFloor(kind, 4, 4), kind);
        EXPECT_EQ(GetComponentTypeForFloor(kind, 3, 4), same ? kind : kind + 1) << kind;
    }
}

// North is towards smaller z and east towards larger x, as the offsets show. Values that are no
// direction, such as 12 and -1, have None as their opposite.
TEST(LegoDirectionTest, Arithmetic) {
    using namespace LegoDirections;
    const std::pair<LegoDirection, LegoDirection> opposites[] = {{NorthWest, SouthEast},
                                                                 {North, South},
                                                                 {NorthEast, SouthWest},
                                                                 {East, West},
                                                                 {SouthEast, NorthWest},
                                                                 {West, East},
                                                                 {Unspecified, Unspecified},
                                                                 {None, None},
                                                                 {12, None},
                                                                 {-1, None}};
    for (const auto& [d, o] : opposites) EXPECT_EQ(GetOppositeDirection(d), o) << d;

    EXPECT_EQ(GetDirectionOffset(NorthWest), GridPoint(-1, -1));
    EXPECT_EQ(GetDirectionOffset(East), GridPoint(1, 0));
    EXPECT_EQ(GetDirectionOffset(SouthWest), GridPoint(-1, 1));
    EXPECT_EQ(GetDirectionOffset(Unspecified), GridPoint(0, 0));
    EXPECT_EQ(GetDirectionOffset(None), GridPoint(0, 0));
    EXPECT_EQ(GetOppositeDirectionOffset(North), GridPoint(0, 1));

    struct Combination {
        LegoDirection a, b, diagonal;
    };
    const Combination combinations[] = {
        {North, East, NorthEast}, {East, North, NorthEast}, {North, West, NorthWest}, {South, East, SouthEast},
        {West, South, SouthWest}, {South, None, SouthWest}, {East, West, NorthWest},  {North, North, NorthWest},
    };
    // The order of the two does not matter for North and East. Pairs that make no real diagonal
    // still return one: South with None gives SouthWest, East with West gives NorthWest.
    for (const Combination& c : combinations) EXPECT_EQ(CombineDirections(c.a, c.b), c.diagonal);

    const std::pair<LegoDirection, std::pair<LegoDirection, LegoDirection>> splits[] = {
        {NorthWest, {North, West}}, {NorthEast, {North, East}}, {SouthEast, {South, East}},
        {SouthWest, {South, West}}, {East, {North, West}},      {None, {North, West}}};
    // The north or south part comes first, the east or west part second. Something that is not a
    // diagonal, such as East or None, splits into North and West.
    for (const auto& [d, parts] : splits) {
        EXPECT_EQ(SplitDiagonalDirection(d), parts);
        EXPECT_EQ(GetNorthSouthPart(d), parts.first);
        EXPECT_EQ(GetEastWestPart(d), parts.second);
    }

    // The diagonal field holds the expected side here. Two diagonals that share a part give that
    // part, so NorthWest and NorthEast give North; opposite corners, or an input that is no
    // diagonal, give Unspecified.
    const Combination sides[] = {
        {NorthWest, NorthEast, North}, {SouthEast, NorthEast, East},        {SouthEast, SouthWest, South},
        {NorthWest, SouthWest, West},  {NorthWest, SouthEast, Unspecified}, {North, NorthEast, Unspecified},
    };
    for (const Combination& c : sides) EXPECT_EQ(GetSideBetweenDiagonals(c.a, c.b), c.diagonal);
}

// How lego components change the walkable space: the path finder's calls for
// their walkable sides, top and bottom, the stair points they carry, the stair
// chains that join them into staircases, and the chains' save block.
#include <gtest/gtest.h>
#include <cstdio>
#include <set>
#include <string>
#include <vector>
#include "Construction/Lego/ComponentSelector.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/LegoPathFinding.h"
#include "SaveBytes.h"
#include "TestFiles.h"

using namespace Build;
using Point = ILegoPathServices::Point;
using Chain = ComponentSelector::StairChain;

namespace {

// %g drops trailing zeros, so 25.0 becomes "25" and the expected calls can be written as short
// text. The same text is the key under which a test places a sector.
std::string Text(const Point& p) {
    char text[64];
    std::snprintf(text, sizeof text, "%g,%g,%g", double(p.x), double(p.y), double(p.z));
    return text;
}

// Cells of 10 x 10, floors 30 high, from the world origin; every call is written down.
class RecordingPathFinder : public ILegoPathServices {
public:
    // Centred in x and z only; the height is that of the block's floor. Block (2, 1, 5) gives (25,
    // 30, 55), while its corner below gives (20, 30, 50).
    Point GetBlockCentre(const GridPosition& b) const override {
        return Point((b.x + 0.5f) * 10, b.floor * 30.f, (b.z + 0.5f) * 10);
    }
    Point BlockCornerToWorld(const GridPosition& b) const override {
        return Point(b.x * 10.f, b.floor * 30.f, b.z * 10.f);
    }
    bool HasSectorAt(const Point& p) const override { return sectors.count(Text(p)) != 0; }
    // Without a sector the array is left as the caller had it, so the code under test has to
    // supply its own starting sides.
    bool GetOpenSides(const Point& p, std::array<bool, 4>& open) const override {
        if (!HasSectorAt(p)) return false;
        open = openSides;
        return true;
    }
    void AddBlock(const Point& p, const SideFlags& f) override { calls.push_back("AddBlock " + Block(p, f)); }
    void RemoveBlock(const Point& p, const SideFlags& f) override { calls.push_back("RemoveBlock " + Block(p, f)); }
    // Each point is followed by "s" for a stair point (flag not 0) or "a" for an access point
    // (flag 0).
    void AddStairs(const std::vector<Point>& points, const std::vector<uint8_t>& flags) override {
        std::string call = "AddStairs";
        for (size_t i = 0; i < points.size(); ++i) call += " " + Text(points[i]) + (flags[i] ? "s" : "a");
        calls.push_back(call);
    }
    void RemovePortal(const Point& a, const Point& b) override {
        calls.push_back("RemovePortal " + Text(a) + " " + Text(b));
    }

    // A 1 marks a closed side and a 0 an open one: "true,false,undef,true" over open sides is
    // written as 0100.
    static std::string Block(const Point& p, const SideFlags& f) {
        return Text(p) + " " + std::to_string(f[0]) + std::to_string(f[1]) + std::to_string(f[2]) +
               std::to_string(f[3]);
    }

    // Holds points in the form Text gives them. A sector at block (2, 1, 5) is found only under
    // "25,30,55", the block's centre.
    std::set<std::string> sectors;
    std::array<bool, 4> openSides = {true, true, true, true};
    std::vector<std::string> calls;
};

// Any lego: the updates only ask that there is one.
class AnyLego : public ILego {
public:
    // The members do nothing and hand out null, since only the presence of a lego is asked for; a
    // null lego makes the updates skip the component.
    void SetSubtype(int32_t) override {}
    void SetSettledTag(int32_t) override {}
    ILegoComponent* GetOrCreateComponent(LegoComponentType, LegoDirection) override { return nullptr; }
    void SetComponent(int32_t, LegoComponentType, LegoDirection) override {}
    void SetPreviewComponent(int32_t, LegoComponentType, LegoDirection) override {}
    ILegoComponent* GetCurrentComponent() override { return nullptr; }
    ILegoComponent* GetPreviewComponent() override { return nullptr; }
};

const char* const Catalogue = R"(<LEGO>
  <LEGO_COMPONENT name="Wall_Main">
    <NORTH model="a.mesh"><PATHFINDING walkable="true,false,undef,true"/></NORTH>
    <SOUTH model="a.mesh"><PATHFINDING walkable="undef,undef,undef,undef" current_is_ground="true"/></SOUTH>
  </LEGO_COMPONENT>
  <LEGO_COMPONENT name="Ceiling_PavingBlock">
    <UNSPECIFIED model="a.mesh"><PATHFINDING walkable_top="false" walkable_bottom="true"
                                             top_is_ground="true"/></UNSPECIFIED>
  </LEGO_COMPONENT>
  <LEGO_COMPONENT name="Pier"><UNSPECIFIED model="a.mesh"/></LEGO_COMPONENT>
  <LEGO_COMPONENT name="Stairs_Small">
    <NORTH model="a.mesh" height="3">
      <STAIRPART is_stair="false" position="0.5,0,1"/>
      <STAIRPART is_stair="true" position="0.5,0.5,0.5"/>
      <STAIRPART is_stair="false" position="0.5,1,0"/>
      <STAIRPART is_stair="false" position="0,-1,0"/>
    </NORTH>
    <SOUTH model="a.mesh"><PATHFINDING bottom_is_ground="true"/>
      <STAIRPART is_stair="false" position="0,-0.5,0"/>
    </SOUTH>
  </LEGO_COMPONENT>
</LEGO>)";

// The order of the members matters: dir has to exist before the selector is read from it, and
// finder is destroyed after the selector that points to it.
struct PathFixture : ::testing::Test {
    PathFixture() : selector(Read(dir)) { selector.SetPathServices(&finder); }
    // Writes the catalogue before the selector is built from it. It is static and takes the
    // directory as a parameter because it runs while the fixture's members are still being
    // initialised.
    static ComponentSelector Read(const TestFiles::TempDir& dir) {
        dir.Write("Lego.xml", Catalogue);
        return ComponentSelector(dir.File("Lego.xml"));
    }
    // The default block has its centre at (25, 30, 55), the point most expected calls are built
    // on.
    void Add(LegoComponentType kind, LegoDirection direction, GridPosition block = GridPosition(2, 1, 5)) {
        selector.OnComponentAdded(&lego, block, kind, direction);
    }
    void Remove(LegoComponentType kind, LegoDirection direction, GridPosition block = GridPosition(2, 1, 5)) {
        selector.OnComponentRemoved(&lego, block, kind, direction);
    }
    static Chain Parts(std::vector<Point> points, std::vector<uint8_t> flags) { return Chain{points, flags}; }
    // Gives one text per chain, in the selector's order, with the same "s" and "a" endings as the
    // recorded AddStairs calls, so both can be compared alike.
    std::vector<std::string> Chains() const {
        std::vector<std::string> texts;
        for (const Chain& chain : selector.GetStairChains()) {
            std::string text;
            for (size_t i = 0; i < chain.points.size(); ++i)
                text += (text.empty() ? "" : " ") + Text(chain.points[i]) + (chain.flags[i] ? "s" : "a");
            texts.push_back(text);
        }
        return texts;
    }

    TestFiles::TempDir dir;
    RecordingPathFinder finder;
    ComponentSelector selector;
    AnyLego lego;
};

// Points on a line, by name.
const Point A(0, 0, 0), M1(1, 0, 0), B(2, 0, 0), M2(3, 0, 0), C(4, 0, 0), M3(5, 0, 0), D(6, 0, 0);
// b and c have no ending because those points are stair points in some chains and access points in
// others; each expected text adds its own letter.
const std::string a = "0,0,0a", m1 = "1,0,0s", b = "2,0,0", m2 = "3,0,0s", c = "4,0,0", m3 = "5,0,0s", d = "6,0,0a";

} // namespace

// Removing a component turns its defined sides round: "true,false,undef,true" closes the first and
// last side and opens the second, giving 1001 over open sides. The undefined side is left as the
// path finder reports it in both directions.
TEST_F(PathFixture, WalkableSidesSetTheOwnBlocksSidesOverThePathFindersOwn) {
    const std::string own = "25,30,55";
    const struct {
        bool sector;
        std::array<bool, 4> open;
        bool remove;
        const char* call;
    } cases[] = {
        // "true, false, undef, true" over all-open sides.
        {true, {true, true, true, true}, false, "RemoveBlock 25,30,55 0100"},
        {true, {true, true, true, true}, true, "RemoveBlock 25,30,55 1001"},
        // The undefined side keeps the path finder's closed side.
        {true, {true, true, false, true}, false, "RemoveBlock 25,30,55 0110"},
        // Without a sector every side starts open, and the block is added.
        {false, {false, false, false, false}, false, "AddBlock 25,30,55 0100"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.call);
        finder.calls.clear();
        finder.sectors.clear();
        // The sector decides both the starting sides and the call: with one, the block's sides are
        // changed by RemoveBlock; without one, AddBlock creates the block.
        if (k.sector) finder.sectors.insert(own);
        finder.openSides = k.open;
        if (k.remove)
            Remove(LegoKind::Wall_Main, LegoDirections::North);
        else
            Add(LegoKind::Wall_Main, LegoDirections::North);
        EXPECT_EQ(finder.calls, std::vector<std::string>{k.call});
    }
    // Current-is-ground puts the block on the ground; all four undefined sides keep the graph's.
    finder.calls.clear();
    // The closed first side has to come back as 1000, since none of the four undefined sides may
    // overwrite it. The point has height 0 instead of the 30 of floor 1.
    finder.openSides = {false, true, true, true};
    finder.sectors = {"25,0,55"};
    Add(LegoKind::Wall_Main, LegoDirections::South);
    EXPECT_EQ(finder.calls, std::vector<std::string>{"RemoveBlock 25,0,55 1000"});
}

TEST_F(PathFixture, WalkableTopAndBottomCloseOrOpenTheBlocksAboveAndBelow) {
    // Top "false" on the ground closes the block above; bottom "true" opens the floor below.
    Add(LegoKind::Ceiling_PavingBlock, LegoDirections::Unspecified);
    // Both calls name the same point for different reasons: the block above would be at height 60
    // but is put on the ground, and the block below floor 1 is on floor 0 anyway.
    EXPECT_EQ(finder.calls, (std::vector<std::string>{"RemoveBlock 25,0,55 1111", "AddBlock 25,0,55 0000"}));
    finder.calls.clear();
    // With a sector there, opening a block is also a RemoveBlock call, with all sides at 0, where
    // it was an AddBlock before.
    finder.sectors = {"25,0,55"};
    Remove(LegoKind::Ceiling_PavingBlock, LegoDirections::Unspecified);
    // Removal reverses both values: the top "false" now opens its block and the bottom "true"
    // closes its own. The top still comes first.
    EXPECT_EQ(finder.calls, (std::vector<std::string>{"RemoveBlock 25,0,55 0000", "RemoveBlock 25,0,55 1111"}));
}

// Covers three separate reasons for silence: Pier is in the catalogue without path data, Door_Left
// is not in it at all, and the last component comes with a null lego.
TEST_F(PathFixture, ComponentsWithoutWalkableDataOrLegoOrDefinitionCallNothing) {
    Add(LegoKind::Pier, LegoDirections::Unspecified);
    Remove(LegoKind::Pier, LegoDirections::Unspecified);
    Add(LegoKind::Door_Left, LegoDirections::North); // no definition
    selector.OnComponentAdded(nullptr, GridPosition(2, 1, 5), LegoKind::Wall_Main, LegoDirections::North);
    EXPECT_TRUE(finder.calls.empty());
    EXPECT_TRUE(selector.GetStairChains().empty());
    // Without path services nothing is asked either.
    selector.SetPathServices(nullptr);
    // Wall_Main has walkable data and the lego is present, so only the missing services can keep
    // this quiet.
    Add(LegoKind::Wall_Main, LegoDirections::North);
    EXPECT_TRUE(finder.calls.empty());
}

TEST_F(PathFixture, StairPointsSpanTheFootprintFromThisFloorToTheNext) {
    // Block (2, 1, 5), one cell wide and three deep: x 20..30, z 50..80, y 30..60;
    // a negative height counts in the floor below's span.
    Add(LegoKind::Stairs_Small, LegoDirections::North);
    ASSERT_EQ(Chains().size(), 1u);
    // Positions are fractions of the footprint and of the floor height. (0.5, 0.5, 0.5) gives x =
    // 20 + 5, y = 30 + 15 and z = 50 + 15. The last point's height of -1 gives y = 30 - 30 = 0.
    EXPECT_EQ(Chains()[0], "25,30,80a 25,45,65s 25,60,50a 20,0,50a");
    EXPECT_EQ(finder.calls, std::vector<std::string>{"AddStairs 25,30,80a 25,45,65s 25,60,50a 20,0,50a"});
    // Taken away, the staircase loses the portal between its ends; its chain stays.
    finder.calls.clear();
    Remove(LegoKind::Stairs_Small, LegoDirections::North);
    // The portal is named by the first and last point of the component's parts; the points between
    // them play no part.
    EXPECT_EQ(finder.calls, std::vector<std::string>{"RemovePortal 25,30,80 20,0,50"});
    EXPECT_EQ(Chains().size(), 1u);
    // Bottom-is-ground lowers the floor below to the ground: on floor 3 its span is 90 - 0.
    selector.ClearStairChains();
    // The height of -0.5 takes half of the 90 down to the ground, so y = 90 - 45 = 45; measured
    // over a single floor of 30 it would be 75.
    Add(LegoKind::Stairs_Small, LegoDirections::South, GridPosition(2, 3, 5));
    EXPECT_EQ(Chains(), std::vector<std::string>{"20,45,50a"});
}

// Chains join where the last point of one is the first of the other, and the shared point is kept
// once. While an end is a stair point, the staircase is still incomplete and the path finder is
// not told of it.
TEST_F(PathFixture, StairChainsJoinInEitherOrderAndRegisterOnceBothEndsAreAccessPoints) {
    const struct {
        const char* name;
        // Flag 1 is a stair point and 0 an access point. In "merged", the first two parts each
        // have a stair point at one end, so neither is registered until the third links B to C.
        std::vector<Chain> parts;
        std::vector<std::string> chains;
        // Counts calls of any kind, so it also shows that joining removes no portal. In "apart"
        // only the first chain has access points at both ends; the second starts with stair point
        // C.
        size_t registered;
    } cases[] = {
        {"appended",
         {Parts({A, M1, B}, {0, 1, 1}), Parts({B, M2, C}, {1, 1, 0})},
         {a + " " + m1 + " " + b + "s " + m2 + " " + c + "a"},
         1},
        {"prepended",
         {Parts({B, M2, C}, {1, 1, 0}), Parts({A, M1, B}, {0, 1, 1})},
         {a + " " + m1 + " " + b + "s " + m2 + " " + c + "a"},
         1},
        {"merged",
         {Parts({A, M1, B}, {0, 1, 1}), Parts({C, M3, D}, {1, 1, 0}), Parts({B, M2, C}, {1, 1, 1})},
         {a + " " + m1 + " " + b + "s " + m2 + " " + c + "s " + m3 + " " + d},
         1},
        {"merged in front",
         {Parts({C, M3, D}, {1, 1, 0}), Parts({A, M1, B}, {0, 1, 1}), Parts({B, M2, C}, {1, 1, 1})},
         {a + " " + m1 + " " + b + "s " + m2 + " " + c + "s " + m3 + " " + d},
         1},
        {"apart",
         {Parts({A, M1, B}, {0, 1, 0}), Parts({C, M3, D}, {1, 1, 0})},
         {a + " " + m1 + " " + b + "a", c + "s " + m3 + " " + d},
         1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        selector.ClearStairChains();
        finder.calls.clear();
        // The parts go in one by one in the order listed, since that order is what sets "appended"
        // apart from "prepended", and "merged" from "merged in front".
        for (const Chain& parts : k.parts) selector.AddStairChain(parts);
        EXPECT_EQ(Chains(), k.chains);
        EXPECT_EQ(finder.calls.size(), k.registered);
    }
}

TEST_F(PathFixture, RemovingStairPartsTakesThePortalAwayAndCutsTheChainInside) {
    selector.AddStairChain(Parts({A, M1, B, M2, C, M3, D}, {0, 1, 1, 1, 1, 1, 0}));
    // The chain has access points at both ends, so adding it already made an AddStairs call, which
    // must not count below.
    finder.calls.clear();
    // Parts matching no chain change nothing.
    selector.RemoveStairChain(Parts({Point(9, 9, 9), A}, {0, 0}));
    // A is in the chain, but the parts also name a point that is not; sharing one point is not
    // enough for a match.
    EXPECT_TRUE(finder.calls.empty());
    // Inside the chain: cut before the parts' last point.
    selector.RemoveStairChain(Parts({B, M2, C}, {1, 1, 1}));
    // The portal runs between the ends of the removed parts, B and C, not between the ends of the
    // whole chain A to D.
    EXPECT_EQ(finder.calls, std::vector<std::string>{"RemovePortal 2,0,0 4,0,0"});
    // C, the last point of the parts, opens the second chain, while B and M2 stay at the end of
    // the first. No point is lost or doubled by the cut.
    EXPECT_EQ(Chains(), (std::vector<std::string>{a + " " + m1 + " " + b + "s " + m2, c + "s " + m3 + " " + d}));
    // At the chain's end: the portal goes and the chain stays.
    finder.calls.clear();
    // After the cut these parts are the whole second chain, so there is nothing behind them to
    // split off.
    selector.RemoveStairChain(Parts({C, M3, D}, {1, 1, 0}));
    EXPECT_EQ(finder.calls, std::vector<std::string>{"RemovePortal 4,0,0 6,0,0"});
    EXPECT_EQ(Chains().size(), 2u);
}

TEST_F(PathFixture, TheStairChainsSaveBlockRestoresEveryChain) {
    selector.AddStairChain(Parts({A, M1, B}, {0, 1, 1}));
    // Starts at C while the first chain ends at B, so the two stay separate. The different lengths
    // and the fractional, negative and larger coordinates test the saved counts and values.
    selector.AddStairChain(Parts({C, M2, Point(1.5f, -2, 7), M3, D}, {1, 1, 1, 1, 0}));
    const std::vector<std::string> saved = Chains();
    const Tarnwick::Fakes::Bytes bytes =
        Tarnwick::Fakes::Write([&](Tarnwick::Serializer& s) { selector.Serialize(s); });
    selector.ClearStairChains();
    // The chain from D to A must not survive the load: the saved chains replace those present,
    // they are not added to them.
    selector.AddStairChain(Parts({D, A}, {0, 0}));
    Tarnwick::Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { selector.Serialize(s); });
    EXPECT_EQ(Chains(), saved);

    // A chain whose flags do not pair with its points is refused.
    selector.ClearStairChains();
    selector.AddStairChain(Parts({A, B}, {0, 0}));
    // The final false leaves the marks out, so the offsets used below count only the stream's head
    // and the data itself.
    Tarnwick::Fakes::Bytes damaged =
        Tarnwick::Fakes::Write([&](Tarnwick::Serializer& s) { selector.Serialize(s); }, false);
    // Without marks: count, point count, 2 points, flag count, 2 flags.
    ASSERT_EQ(damaged.size(), 5u + 4 + 4 + 24 + 4 + 2);
    // Offset 5 + 4 + 4 + 24 = 37 is the first byte of the flag count, which goes from 2 to 3 while
    // the point count stays at 2.
    damaged[5 + 4 + 4 + 24] = 3;
    // Supplies the third flag that the changed count announces, so the stream is not simply too
    // short and the refusal comes from the unequal counts.
    damaged.push_back(0);
    EXPECT_THROW(Tarnwick::Fakes::Read(damaged, [&](Tarnwick::Serializer& s) { selector.Serialize(s); }),
                 Tarnwick::Serializer::InvalidStream);
}

TEST(PathFindingSwitchTest, TheScopeTurnsTheSwitchOnAndBackToWhatItWas) {
    EXPECT_FALSE(IsPathFindingEnabled());
    {
        PathFindingScope on;
        EXPECT_TRUE(IsPathFindingEnabled());
        { PathFindingScope again; }
        // The inner scope has ended but the outer one has not. A scope that switched off at its
        // end, instead of restoring the earlier state, would fail here.
        EXPECT_TRUE(IsPathFindingEnabled());
    }
    EXPECT_FALSE(IsPathFindingEnabled());
}

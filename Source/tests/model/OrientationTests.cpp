#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>
#include "Construction/Geometry/Orientation.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoComponent.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Lego/LegoDirection.h"
#include "Construction/Lego/LegoPaintScheme.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Tools/Toolbox.h"
#include "model/GeometryPrinters.h"

using namespace Build;
using namespace Build::Orientations;
using Rects = RectZone::RectangleList;

namespace {
constexpr float Pi = 3.14159265f;

// The codes of a zone's cells as a picture, a row per z from the box's top:
// codes 0 to 9 as digits, 10 and 11 as a and b, inner as '.', outside as ' '.
std::string Picture(const RectZone& zone, int16_t floor) {
    // Rectangles are half-open: x1 and z1 are one past the last cell, so {0, 0, 3, 3} gives three
    // rows of three characters.
    const Rectangle box = zone.GetBoundingBox();
    std::string picture;
    for (int z = box.z0; z < box.z1; ++z) {
        if (z != box.z0) picture += '\n';
        for (int x = box.x0; x < box.x1; ++x) {
            const Orientation o = zone.GetCellOrientation(GridPosition(int16_t(x), floor, int16_t(z)));
            // Inner and None are tested first because the string has characters for the twelve
            // codes 0 to 11 only.
            picture += o == Inner ? '.' : o == None ? ' ' : "0123456789ab"[o];
        }
    }
    return picture;
}

GridPosition Cell(int x, int floor, int z) { return GridPosition(int16_t(x), int16_t(floor), int16_t(z)); }

// A 3 x 3 square at (0, 0) with one cell more east of its middle row: every group has a cell.
RectZone SquareWithNotch() { return RectZone(Rects{{0, 0, 3, 3}, {3, 1, 4, 2}}); }

// Lego cells that write down what is asked of them.
class RecordingComponent : public ILegoComponent {
public:
    explicit RecordingComponent(std::vector<std::string>& calls) : m_calls(calls) {}
    void SetFaceMaterial(const std::string& material, int32_t face) override {
        m_calls.push_back("material " + material + " " + std::to_string(face));
    }

private:
    // A reference to the list of the lego that owns the component, so material calls land in order
    // among the lego's own.
    std::vector<std::string>& m_calls;
};

// Writes each changing call as one line of text, the name followed by its numbers, so a test can
// compare a whole sequence at once. The component refers to this object's own call list; a copied
// lego would go on writing into the list of the original, so legos have to stay where they were
// built.
class RecordingLego : public ILego {
public:
    void SetSubtype(int32_t subtype) override { Log("subtype", subtype); }
    void SetSettledTag(int32_t tag) override { Log("settled", tag); }
    ILegoComponent* GetOrCreateComponent(LegoComponentType kind, LegoDirection direction) override {
        Log("create", kind, direction);
        return &m_component;
    }
    void SetComponent(int32_t tag, LegoComponentType kind, LegoDirection direction) override {
        Log("current", tag, kind, direction);
    }
    void SetPreviewComponent(int32_t tag, LegoComponentType kind, LegoDirection direction) override {
        Log("preview", tag, kind, direction);
    }
    // Looking up a component is not logged; it only decides whether a material call can follow.
    ILegoComponent* GetCurrentComponent() override { return hasCurrent ? &m_component : nullptr; }
    ILegoComponent* GetPreviewComponent() override { return hasPreview ? &m_component : nullptr; }

    // Declared before m_component, which is handed a reference to it and is therefore constructed
    // after it.
    std::vector<std::string> calls;
    // Whether the lego's protocol left a current or a preview component behind.
    bool hasCurrent = true, hasPreview = true;

private:
    template <typename... Values>
    void Log(const char* what, Values... values) {
        std::ostringstream line;
        line << what;
        ((line << ' ' << values), ...);
        calls.push_back(line.str());
    }

    RecordingComponent m_component{calls};
};

// Hands out one recording lego per block and layer, making it on first request. Requests are kept
// apart from the legos because a lego may be looked up and then left alone, and because the order
// of the lookups is itself checked.
class RecordingScene : public ILegoNodeProvider {
public:
    using Key = std::tuple<int, int, int, int>; // x, floor, z, layer

    ILego& GetPartitionNode(const GridPosition& block, int32_t roomLayer) override {
        const Key key(block.x, block.floor, block.z, roomLayer);
        requests.push_back(key);
        // Map nodes do not move when others are added, so the returned reference and the
        // component's link to its call list stay valid. A vector of legos would break both.
        return legos[key];
    }

    std::vector<Key> requests;
    std::map<Key, RecordingLego> legos;
};
} // namespace

TEST(OrientationTest, CodeTablesAgreeWithEachOther) {
    // Runs over codes 0 to 11: four sides, four convex corners, four concave corners. Inner and
    // None are checked separately below, as they have no outward direction.
    for (Orientation o = North; o <= ConcaveSouthEast; ++o) {
        SCOPED_TRACE(o);
        const Orientation opposite = GetOppositeOrientation(o);
        EXPECT_EQ(GetOppositeOrientation(opposite), o);
        EXPECT_EQ(GetOrientationGroup(opposite), GetOrientationGroup(o));
        // The second argument picks the way: 0 points out of the zone, 1 into it, so the inward
        // step of a code is the outward step of its opposite.
        EXPECT_EQ(GetOrientationDirection(opposite, 0), GetOrientationDirection(o, 1));

        // The compass index is the lego direction that points the same way.
        const int32_t compass = OrientationToCompassIndex(o);
        const GridPosition outward = GetOrientationDirection(o, 0);
        EXPECT_EQ(GetDirectionOffset(compass), GridPoint(outward.x, outward.z));
        // A convex and a concave corner share one compass index, so the way back can only yield
        // the convex one. ConcaveNorthWest, code 8, comes back as 8 - 4 = 4, ConvexNorthWest.
        EXPECT_EQ(OrientationFromCompassIndex(compass), o < ConcaveNorthWest ? o : o - 4);
        EXPECT_EQ(ToConcaveOrientation(OrientationFromCompassIndex(compass)),
                  IsCornerOrientation(o) ? ToConcaveOrientation(o) : o);

        // A corner points between its two sides.
        Orientation northOrSouth, westOrEast;
        // For a side both results must come back as None; for a corner the two sides' outward
        // steps add up to the corner's own.
        GetCornerSides(o, northOrSouth, westOrEast);
        if (IsCornerOrientation(o)) {
            EXPECT_TRUE(IsNorthOrSouth(northOrSouth));
            EXPECT_TRUE(IsWestOrEast(westOrEast));
            EXPECT_EQ(outward.x, GetOrientationDirection(westOrEast, 0).x);
            EXPECT_EQ(outward.z, GetOrientationDirection(northOrSouth, 0).z);
        } else {
            EXPECT_EQ(northOrSouth, None);
            EXPECT_EQ(westOrEast, None);
        }
        // The offset of a code has to be the same both ways, or a border could not be traced back
        // to its cell.
        EXPECT_EQ(SubtractOrientationOffset(AddOrientationOffset(GridPoint(4, 7), o), o), GridPoint(4, 7));
    }
    EXPECT_EQ(GetOppositeOrientation(Inner), Inner);
    EXPECT_EQ(GetOppositeOrientation(None), None);
    EXPECT_EQ(OrientationToCompassIndex(Inner), 8);
    EXPECT_EQ(OrientationFromCompassIndex(8), Inner);
    EXPECT_EQ(GetOrientationDirection(Inner, 1), Cell(0, 0, 0));

    // Where a cell's side or corner starts on the grid.
    EXPECT_EQ(AddOrientationOffset(GridPoint(4, 7), South), GridPoint(4, 8));
    EXPECT_EQ(AddOrientationOffset(GridPoint(4, 7), East), GridPoint(5, 7));
    EXPECT_EQ(AddOrientationOffset(GridPoint(4, 7), ConcaveSouthEast), GridPoint(5, 8));
    EXPECT_EQ(AddOrientationOffset(GridPoint(4, 7), ConvexNorthWest), GridPoint(4, 7));
    // The step runs along a side, not out of it: down the z axis for west, along the x axis for
    // south, and diagonally for a corner.
    EXPECT_EQ(GetOrientationStep(West), GridPoint(0, 1));
    EXPECT_EQ(GetOrientationStep(South), GridPoint(1, 0));
    EXPECT_EQ(GetOrientationStep(ConvexNorthEast), GridPoint(1, 1));

    // The side words of rule places, with floor as inner.
    const std::pair<int32_t, Orientation> places[] = {{SideNorth, North},
                                                      {SideEast, East},
                                                      {SideSouth, South},
                                                      {SideWest, West},
                                                      {SideNorthEast, ConvexNorthEast},
                                                      {SideNorthWest, ConvexNorthWest},
                                                      {SideSouthEast, ConvexSouthEast},
                                                      {SideSouthWest, ConvexSouthWest},
                                                      {SideFloor, Inner},
                                                      {SideNone, None}};
    for (const auto& [side, orientation] : places) EXPECT_EQ(OrientationFromPlaceSide(side), orientation) << side;
}

TEST(OrientationTest, GroupsAndTheirRandomCode) {
    // The 99 shows what the last argument does: with false the codes are appended behind it, with
    // true the list is emptied first.
    std::vector<Orientation> codes{99};
    GetOrientationsOfGroup(codes, 1, false);
    EXPECT_EQ(codes, (std::vector<Orientation>{99, 0, 1, 2, 3}));
    GetOrientationsOfGroup(codes, 0, true);
    EXPECT_EQ(codes, (std::vector<Orientation>{Inner}));
    // Codes outside the table, below or above, fall into group 0 as Inner does.
    EXPECT_EQ(GetOrientationGroup(-1), 0);
    EXPECT_EQ(GetOrientationGroup(14), 0);

    // The fixed seed makes the draws repeatable. 200 draws over four codes leave next to no chance
    // of missing one, so the set can be compared exactly.
    Toolbox::SeedRandom(7);
    std::set<Orientation> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(GetRandomOrientationOfGroup(3));
    EXPECT_EQ(drawn, (std::set<Orientation>{8, 9, 10, 11}));
    EXPECT_EQ(GetRandomOrientationOfGroup(0), Inner);
    // A group number without codes draws nothing rather than reading past an empty list.
    EXPECT_EQ(GetRandomOrientationOfGroup(4), None);
}

TEST(OrientationTest, Rotations) {
    struct Case {
        Orientation code;
        float angle;
        Orientation expected;
    };
    // Positive angles turn counterclockwise, so north goes to west at a quarter turn. The angle is
    // cut down to whole eighths, not rounded: 0.7 is nearer to Pi / 4 (about 0.785) than to 0, yet
    // east stays east. Full turns drop out, so 9 * Pi / 4 acts as a single eighth.
    const Case cases[] = {
        {North, Pi / 2, West},
        {North, -Pi / 2, East},
        {ConcaveNorthWest, Pi / 2, ConcaveSouthWest}, // a concave corner stays concave
        {North, 2 * Pi, North},
        {South, Pi, North},
        {ConvexNorthEast, Pi / 4, North},
        {ConcaveNorthEast, -Pi / 2, ConcaveSouthEast},
        {Inner, -Pi / 4, ConvexNorthEast}, // inner turns as north does
        {None, Pi, None},
        {East, 0.7f, East}, // less than an eighth
        {East, 9 * Pi / 4, ConvexNorthEast},
    };
    for (const Case& c : cases) EXPECT_EQ(RotateOrientation(c.code, c.angle), c.expected) << c.code << " " << c.angle;

    // One eighth clockwise is the next lego direction; the two ways undo each other.
    for (Orientation o = North; o <= ConvexSouthEast; ++o) {
        // The last argument says which kind of corner a side turns into. With false that is a
        // convex one, so this loop stops at the convex corners: a concave code would not survive
        // the way there and back.
        const Orientation clockwise = RotateOrientationEighth(o, true, false);
        EXPECT_EQ(OrientationToCompassIndex(clockwise), (OrientationToCompassIndex(o) + 1) % 8) << o;
        EXPECT_EQ(RotateOrientationEighth(clockwise, false, false), o) << o;
    }
    for (Orientation o = North; o <= ConcaveSouthEast; ++o) {
        Orientation turned = o;
        // Eight eighths are a full turn. Concave codes need the flag set at each step, or they
        // would end as the convex corner of the same direction.
        for (int i = 0; i < 8; ++i) turned = RotateOrientationEighth(turned, true, GetOrientationGroup(o) == 3);
        EXPECT_EQ(turned, o);
    }
    EXPECT_EQ(RotateOrientationEighth(North, true, true), ConcaveNorthEast);
    // Turning a corner by one eighth lands on a side, where the flag makes no difference.
    EXPECT_EQ(RotateOrientationEighth(ConcaveSouthWest, true, false), West);
}

TEST(OrientationCellsTest, ClassifiesEveryCellOfAZone) {
    struct Case {
        const char* name;
        Rects rectangles;
        const char* picture;
    };
    // Where a cell fits several codes, the highest wins. In the row of three, the left cell is
    // open to north, west and south and fits both 4 and 6, so it becomes 6; the middle one fits 0
    // and 1 and becomes 1. A 9 or b marks a cell whose four direct neighbours are in the zone
    // while one diagonal neighbour is not. A lone cell is inner, but two that touch at a corner
    // are not.
    const Case cases[] = {
        {"one cell alone is inner", {{5, 5, 6, 6}}, "."},
        {"square", {{0, 0, 3, 3}}, "405\n2.3\n617"},
        {"row: the last matching side wins", {{0, 0, 3, 1}}, "617"},
        {"column", {{0, 0, 1, 3}}, "5\n3\n7"},
        {"rectangle", {{0, 0, 4, 3}}, "4005\n2..3\n6117"},
        {"square with a notch", {{0, 0, 3, 3}, {3, 1, 4, 2}}, "405 \n2.b7\n617 "},
        {"north-west and south-east cut off", {{1, 0, 3, 1}, {0, 1, 3, 2}, {0, 2, 2, 3}}, " 45\n4b7\n67 "},
        {"L", {{0, 0, 3, 4}, {3, 2, 5, 4}}, "405  \n2.3  \n2.905\n61117"},
        {"two cells touching at a corner", {{0, 0, 1, 1}, {1, 1, 2, 2}}, "6 \n 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectZone zone(c.rectangles);
        zone.ComputeOrientationCells(3);
        EXPECT_EQ(Picture(zone, 3), c.picture);
        size_t cells = 0;
        // The picture alone would not show a cell filed under two codes; the sum over the sets
        // would then exceed the area.
        for (int o = 0; o < RectZone::CellSetCount; ++o) cells += zone.GetCellSet(o).size();
        EXPECT_EQ(cells, size_t(zone.GetArea())); // each cell in exactly one set
    }

    RectZone zone = SquareWithNotch();
    zone.ComputeOrientationCells(3);
    EXPECT_EQ(zone.GetCellOrientation(Cell(1, 3, 1)), Inner);
    EXPECT_EQ(zone.GetCellOrientation(Cell(1, 0, 1)), None); // another floor
    EXPECT_EQ(zone.GetCellOrientation(Cell(3, 3, 0)), None); // outside

    // Computing again starts afresh; clearing empties the sets of every zone sharing them.
    zone.RemoveCell(GridPoint(3, 1));
    // Without the notch cell, (2, 1) has an open east side again and turns from b back into 3.
    zone.ComputeOrientationCells(3);
    EXPECT_EQ(Picture(zone, 3), "405\n2.3\n617");
    RectZone sharing;
    // Assignment shares the cell sets instead of duplicating them, so the clearing below shows
    // through the other zone.
    sharing = zone;
    zone.ClearOrientationCells();
    EXPECT_EQ(sharing.GetCellOrientation(Cell(1, 3, 1)), None);
}

TEST(OrientationCellsTest, SideCellsAndTheirBorders) {
    RectZone rectangle(Rectangle(0, 0, 4, 3));
    rectangle.ComputeOrientationCells(2);
    RectZone::CellSet north;
    // The north side takes in its two corner cells, codes 4 and 5, besides the two cells of code
    // 0.
    rectangle.GetSideCells(north, North);
    EXPECT_EQ(north, (RectZone::CellSet{Cell(0, 2, 0), Cell(1, 2, 0), Cell(2, 2, 0), Cell(3, 2, 0)}));
    rectangle.GetSideCells(north, 4); // not a side: adds nothing
    EXPECT_EQ(north.size(), 4u);

    // Between two cells of a row: the cell next to the far end is never looked at.
    struct Run {
        GridPoint from, to;
        Orientation side;
        bool expected;
    };
    // Only cells strictly between the ends count, less the one beside the far end. From (0, 1) to
    // (3, 1) the inner cell (1, 1) is examined and breaks the run; from (0, 1) to (2, 1) that same
    // cell is the one skipped, so the run holds. A code that is not a side passes without a look
    // at the cells.
    const Run runs[] = {
        {{0, 0}, {3, 0}, North, true},           {{3, 0}, {0, 0}, North, true}, {{0, 1}, {3, 1}, North, false},
        {{0, 1}, {2, 1}, North, true},           {{3, 0}, {3, 2}, East, true},  {{1, 0}, {1, 4}, West, false},
        {{0, 1}, {3, 1}, ConvexNorthWest, true},
    };
    for (const Run& r : runs) EXPECT_EQ(rectangle.IsOrientationRun(r.from, r.to, r.side), r.expected);

    struct Line {
        GridPoint start, end;
        Orientation side;
        bool operator==(const Line& o) const { return start == o.start && end == o.end && side == o.side; }
    };
    auto lines = [](const std::vector<Border>& borders) {
        std::vector<Line> out;
        for (const Border& b : borders) {
            // The helper expects floor 2, so zones whose borders pass through it must be computed
            // for that floor.
            EXPECT_EQ(b.GetFloor(), 2);
            out.push_back({b.GetStart(), b.GetEnd(), b.GetSide()});
        }
        return out;
    };
    std::map<Orientation, std::vector<Border>> sides;
    rectangle.GenerateSideBorders(sides);
    // Checked before the lookups below, since operator[] would add an empty entry for a missing
    // side.
    ASSERT_EQ(sides.size(), 4u);
    // Borders run between grid points, not cells: the last north cell is x = 3, but the border
    // ends at x = 4. The east border lies on x = 4 for the same reason.
    EXPECT_EQ(lines(sides[North]), (std::vector<Line>{{{0, 0}, {4, 0}, North}}));
    EXPECT_EQ(lines(sides[South]), (std::vector<Line>{{{0, 3}, {4, 3}, South}}));
    EXPECT_EQ(lines(sides[West]), (std::vector<Line>{{{0, 0}, {0, 3}, West}}));
    EXPECT_EQ(lines(sides[East]), (std::vector<Line>{{{4, 0}, {4, 3}, East}}));

    // North cells two apart join one border across a cell outside the zone;
    // three apart they stay two borders.
    struct Case {
        Rects rectangles;
        std::vector<Line> north;
    };
    // In the first row only (1, 0) lies between the north cells, and a run ignores the cell beside
    // its far end, so the gap is bridged. In the second, (1, 0) is examined and splits the border.
    // In the third, the two stretches lie on different z lines and cannot join.
    const Case cases[] = {
        {{{0, 1, 3, 2}, {0, 0, 1, 1}, {2, 0, 3, 1}}, {{{0, 0}, {3, 0}, North}}},
        {{{0, 1, 4, 2}, {0, 0, 1, 1}, {3, 0, 4, 1}}, {{{0, 0}, {1, 0}, North}, {{3, 0}, {4, 0}, North}}},
        {{{0, 0, 2, 3}, {2, 1, 4, 3}}, {{{0, 0}, {2, 0}, North}, {{2, 1}, {4, 1}, North}}},
    };
    for (const Case& c : cases) {
        RectZone zone(c.rectangles);
        zone.ComputeOrientationCells(2);
        std::map<Orientation, std::vector<Border>> borders;
        zone.GenerateSideBorders(borders);
        EXPECT_EQ(lines(borders[North]), c.north) << Picture(zone, 2);
    }
}

TEST(OrientationCellsTest, DeepestInnerCell) {
    RectZone zone(Rectangle(0, 0, 6, 5));
    zone.ComputeOrientationCells(0);
    GridPosition deepest;
    RectZone::CellDistances distances;
    ASSERT_TRUE(zone.FindDeepestInnerCell(deepest, distances));
    // (2, 2) and (3, 2) are both 8 from their nearest corner: the first in set order wins.
    EXPECT_EQ(deepest, Cell(2, 0, 2));
    // The inner cells are x 1 to 4 by z 1 to 3, so 4 * 3 = 12 entries, listed in set order.
    ASSERT_EQ(distances.size(), 12u);
    EXPECT_EQ(distances.front(), std::make_pair(Cell(1, 0, 1), int16_t(2)));
    int16_t distance = 0;
    EXPECT_TRUE(zone.GetDistanceToCorners(Cell(3, 0, 2), distance));
    EXPECT_EQ(distance, 8);
    // A rectangle has no concave corner, so the set is empty: the result is false and the distance
    // is left at 10000.
    EXPECT_FALSE(RectZone::GetDistanceToCells(Cell(3, 0, 2), zone.GetCellSet(ConcaveNorthWest), distance));
    EXPECT_EQ(distance, 10000);
    // A cell 200 away is farther than one 100 away, not wrapped round to near.
    const RectZone::CellSet far{Cell(200, 0, 0), Cell(100, 0, 0)};
    // The squares are 40000 and 10000. Held in an int16_t, 40000 would wrap to -25536 and win as
    // the nearest. The true result also tells this 10000 from the one reported for an empty set.
    EXPECT_TRUE(RectZone::GetDistanceToCells(Cell(0, 0, 0), far, distance));
    EXPECT_EQ(distance, 10000);

    // No inner cell; an inner cell but no corner.
    for (const Rectangle& r : {Rectangle(0, 0, 3, 1), Rectangle(4, 4, 5, 5)}) {
        RectZone without(r);
        without.ComputeOrientationCells(0);
        // The list still holds the twelve entries of the big zone, so it is emptied to show that a
        // failed search adds nothing.
        distances.clear();
        EXPECT_FALSE(without.FindDeepestInnerCell(deepest, distances));
        EXPECT_TRUE(distances.empty());
    }
}

TEST(OrientationPaintTest, ApplyLegoComponentByMode) {
    struct Case {
        const char* name;
        int32_t mode;
        LegoComponentType kind;
        LegoDirection direction;
        std::string texture;
        bool leavesComponent;
        std::vector<std::string> calls;
    };
    // Every mode that is known sets the subtype first and the material last. An unknown mode stops
    // after the subtype, while a missing component kind or direction leaves the lego untouched
    // altogether. The material call is dropped when the texture is empty or when modes 1 and 2
    // leave no component to put it on.
    const Case cases[] = {
        {"get or create",
         0,
         LegoKind::Pier,
         2,
         "Mat_A",
         true,
         {"subtype 30", "settled 7", "create 199 2", "material Mat_A 4"}},
        {"set as current",
         1,
         LegoKind::Wall_Main,
         5,
         "Mat_A",
         true,
         {"subtype 30", "current 7 9 5", "material Mat_A 4"}},
        {"current left empty", 1, LegoKind::Wall_Main, 5, "Mat_A", false, {"subtype 30", "current 7 9 5"}},
        {"preview", 2, LegoKind::Wall_Main, 8, "Mat_A", true, {"subtype 30", "preview 7 9 8", "material Mat_A 4"}},
        {"preview of a component already there",
         2,
         LegoKind::Wall_Main,
         8,
         "Mat_A",
         false,
         {"subtype 30", "preview 7 9 8"}},
        {"no texture", 0, LegoKind::Pier, 2, "", true, {"subtype 30", "settled 7", "create 199 2"}},
        {"unknown mode", 3, LegoKind::Pier, 2, "Mat_A", true, {"subtype 30"}},
        {"the last kind", 0, LegoKind::Last, 0, "", true, {"subtype 30", "settled 7", "create 660 0"}},
        {"no component", 0, LegoKind::NoComponent, 2, "Mat_A", true, {}},
        {"no direction", 1, LegoKind::Pier, LegoDirections::None, "Mat_A", true, {}},
    };
    for (const Case& c : cases) {
        RecordingLego lego;
        lego.hasCurrent = lego.hasPreview = c.leavesComponent;
        // The 7 is the tag and the 30 the subtype; both reappear in the expected calls.
        ApplyLegoComponent(lego, c.mode, 7, 30, c.kind, c.direction, c.texture);
        EXPECT_EQ(lego.calls, c.calls) << c.name;
    }
}

TEST(OrientationPaintTest, PaintsAZoneOutlineByGroup) {
    RectZone zone = SquareWithNotch();
    // Floor 2 is where the painted cells start out; the scheme's offsets are added to it.
    zone.ComputeOrientationCells(2);

    LegoPaintScheme scheme;
    // Inner: a preview on the blueprint layer, one floor up.
    scheme.mode[0] = LegoPaintScheme::Preview;
    // Tag, subtype, kind, layer and texture are indexed by group, 0 to 3, but the offset by single
    // code, so north can be shifted without the other three sides.
    scheme.tag[0] = 1;
    scheme.subtype[0] = 21;
    scheme.componentType[0] = LegoKind::Floor_Preview;
    scheme.roomLayer[0] = 3;
    scheme.offset[Inner] = Cell(0, 1, 0);
    // Sides: textured walls; the north ones one cell further north.
    scheme.mode[1] = LegoPaintScheme::SetAsCurrent;
    scheme.tag[1] = 4;
    scheme.subtype[1] = 22;
    scheme.componentType[1] = LegoKind::Wall_Main;
    scheme.roomLayer[1] = 4;
    scheme.texture[1] = "Mat_Wall";
    scheme.offset[North] = Cell(0, 0, -1);
    // Convex corners: piers added to what is there.
    scheme.mode[2] = LegoPaintScheme::GetOrCreate;
    scheme.tag[2] = 5;
    scheme.subtype[2] = 23;
    scheme.componentType[2] = LegoKind::Pier;
    scheme.roomLayer[2] = 4;
    // Concave corners: nothing, though their legos are looked up.
    scheme.componentType[3] = LegoKind::NoComponent;
    scheme.roomLayer[3] = 5;

    RecordingScene scene;
    zone.PaintOrientationCells(scheme, scene);

    struct Painted {
        RecordingScene::Key lego;
        std::vector<std::string> calls;
    };
    const std::vector<std::string> none;
    // Set by set, each in (x, z) order.
    const Painted expected[] = {
        {{1, 2, -1, 4}, {"subtype 22", "current 4 9 1", "material Mat_Wall 4"}}, // north side (1, 0)
        {{1, 2, 2, 4}, {"subtype 22", "current 4 9 5", "material Mat_Wall 4"}},  // south side
        {{0, 2, 1, 4}, {"subtype 22", "current 4 9 7", "material Mat_Wall 4"}},  // west side
        {{0, 2, 0, 4}, {"subtype 23", "settled 5", "create 199 0"}},             // north-west
        {{2, 2, 0, 4}, {"subtype 23", "settled 5", "create 199 2"}},             // north-east
        {{0, 2, 2, 4}, {"subtype 23", "settled 5", "create 199 6"}},             // south-west
        {{2, 2, 2, 4}, {"subtype 23", "settled 5", "create 199 4"}},             // south-east
        {{3, 2, 1, 4}, {"subtype 23", "settled 5", "create 199 4"}},             // the notch, south-east
        {{2, 2, 1, 5}, none},                                                    // concave south-east
        {{1, 3, 1, 3}, {"subtype 21", "preview 1 198 8"}},                       // inner
    };
    // Has to stop the test on a mismatch, as the loop indexes the requests by the expected count.
    ASSERT_EQ(scene.requests.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& [x, floor, z, layer] = expected[i].lego;
        SCOPED_TRACE(testing::Message() << "lego " << x << "," << floor << "," << z << " on layer " << layer);
        EXPECT_EQ(scene.requests[i], expected[i].lego);
        EXPECT_EQ(scene.legos[expected[i].lego].calls, expected[i].calls);
    }
}

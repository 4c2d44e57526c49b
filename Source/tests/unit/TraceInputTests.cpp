// The tracing modes' base: the grid, rectangles from an anchor, outward
// snapping less a forbidden zone, the strips by which two rectangles differ,
// routing by state, the hovered block during a drag, lego previews and the
// save block.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>
#include <vector>
#include "Construction/Scene/RoomLayer.h"
#include "Core/Input/IInputManagerTrace.h"
#include "Construction/Scene/LegoComponent.h"
#include "Core/Input/ILegoPreviewTarget.h"
#include "InputTestSupport.h"
#include "SaveBytes.h"

using namespace Build;
using namespace InputTests;

namespace {

// Writes every call down as a line of text, so a test can compare the order of the calls as well
// as their cells and arguments.
class RecordingPreviews : public ILegoPreviewTarget {
public:
    void SetPreviewComponent(const GridPosition& b, int32_t layer, int32_t blueprint, LegoComponentType type,
                             LegoDirection direction) override {
        calls.push_back("preview " + Text(b) + " layer " + std::to_string(layer) + " blueprint " +
                        std::to_string(blueprint) + " type " + std::to_string(type) + " direction " +
                        std::to_string(direction));
    }
    void CancelPreview(const GridPosition& b, int32_t layer) override {
        calls.push_back("cancel " + Text(b) + " layer " + std::to_string(layer));
    }
    void CommitPreview(const GridPosition& b, int32_t layer) override {
        calls.push_back("commit " + Text(b) + " layer " + std::to_string(layer));
    }
    void Clear(const GridPosition& b, int32_t layer) override {
        calls.push_back("clear " + Text(b) + " layer " + std::to_string(layer));
    }
    std::vector<std::string> calls;
};

// Records which handler each event reached.
class TraceMode : public IInputManagerTrace {
public:
    using IInputManagerTrace::IInputManagerTrace;
    void OnLeftButtonDownIdle() override { calls += "down-idle "; }
    void OnLeftButtonDownTracing() override { calls += "down-tracing "; }
    void OnLeftButtonUpIdle() override { calls += "up-idle "; }
    // The one handler here that also runs the base's; the events test asks for
    // IsReleasedWhileTracing afterwards.
    void OnLeftButtonUpTracing() override {
        IInputManagerTrace::OnLeftButtonUpTracing();
        calls += "up-tracing ";
    }
    void OnRightButtonUpTracing() override { calls += "right-up-tracing "; }
    void OnLeftClick() override { calls += "click "; }
    // The border at column 20 gives the drag test one place with a valid cursor and one without.
    bool IsBlockValid(const GridPosition& b) override { return b.x < 20; }
    std::string calls;
};

// Prints the x range and then the z range, both half-open. The initialiser order is x0, z0, x1,
// z1, so {1, 3, 5, 8} comes out as [1,5)x[3,8).
std::string Text(const Rectangle& r) {
    return "[" + std::to_string(r.x0) + "," + std::to_string(r.x1) + ")x[" + std::to_string(r.z0) + "," +
           std::to_string(r.z1) + ")";
}

// The mode points to previews, so previews is declared first and destroyed last.
struct Trace : SiteFixture {
    RecordingPreviews previews;
    TraceMode mode{&surface, &previews};
};

} // namespace

// Snapping goes to the next lower multiple of the step, not towards zero: with a step of 4, -1
// becomes -4, where plain integer division would give 0. A multiple such as -4 stays where it is,
// and the floor is not touched.
TEST_F(Trace, TheGridSnapsDownAlsoBelowZero) {
    mode.SetGridSteps(4, 3);
    const struct {
        GridPosition block;
        const char* snapped;
    } cases[] = {{{5, 2, 5}, "4 2 3"}, {{-1, 2, -1}, "-4 2 -3"}, {{-4, 2, -3}, "-4 2 -3"}, {{8, 2, 0}, "8 2 0"}};
    for (const auto& c : cases) EXPECT_EQ(Text(mode.SnapToGrid(c.block)), c.snapped) << c.snapped;
    // With steps of 1 every cell is its own grid cell, so nothing moves.
    mode.SetGridSteps(1, 1);
    EXPECT_EQ(Text(mode.SnapToGrid({-7, 0, 13})), "-7 0 13");
}

// The rectangle runs from the smaller to the larger of the two blocks on each axis, and the item's
// size is added at the far end. Block and anchor can therefore change places, as in the first two
// cases, and equal blocks still give one whole item.
TEST_F(Trace, RectanglesFromTheAnchorHoldBothEnds) {
    const struct {
        GridPosition block, anchor;
        GridPoint size;
        int16_t step;
        const char* rect;
    } cases[] = {
        {{5, 0, 0}, {2, 0, 2}, {1, 1}, 1, "[2,6)x[0,3)"},
        {{2, 0, 2}, {5, 0, 0}, {1, 1}, 1, "[2,6)x[0,3)"},
        {{2, 0, 2}, {2, 0, 2}, {1, 1}, 1, "[2,3)x[2,3)"},
        {{9, 0, 1}, {2, 0, 2}, {3, 2}, 1, "[2,12)x[1,4)"}, // items of 3 x 2 at both ends
        {{9, 0, 1}, {4, 0, 4}, {4, 4}, 4, "[4,12)x[0,8)"}, // the pointer's block snapped to (8, 0)
    };
    for (const auto& c : cases) {
        // The fourth case in numbers: x runs from 2 to 9 + 3 = 12 and z from 1 to 2 + 2 = 4. In
        // the fifth, step 4 turns the block (9, 1) into (8, 0), which gives 8 + 4 = 12 and 4 + 4 =
        // 8.
        mode.SetGridSteps(c.step, c.step);
        Rectangle rect;
        mode.RectFromAnchor(rect, c.block, c.anchor, c.size);
        EXPECT_EQ(Text(rect), c.rect);
    }
}

// The forbidden cells are taken out first and the rest is snapped outward afterwards, so with a
// coarse grid the result can cover forbidden cells again.
TEST_F(Trace, ZonesSnapOutwardLessTheForbiddenZone) {
    const RectZone nothing;
    // Columns 0 and 1, rows 0 to 9.
    RectZone forbidden(Rectangle(0, 0, 2, 10));
    const struct {
        Rectangle rect;
        int16_t step;
        const RectZone* forbidden;
        const char* snapped;
    } cases[] = {
        {{1, 3, 5, 8}, 4, &nothing, "[0,8)x[0,8)"},
        {{4, 4, 8, 8}, 4, &nothing, "[4,8)x[4,8)"},
        {{-1, -5, 3, -1}, 4, &nothing, "[-4,4)x[-8,0)"}, // outward below zero too
        {{0, 0, 6, 3}, 1, &forbidden, "[2,6)x[0,3)"},
        {{0, 0, 6, 3}, 4, &forbidden, "[0,8)x[0,4)"}, // what remains, then snapped
    };
    for (const auto& c : cases) {
        mode.SetGridSteps(c.step, c.step);
        RectZone out;
        // In the last case [0,6)x[0,3) loses columns 0 and 1, and the remaining [2,6)x[0,3) grows
        // to [0,8)x[0,4) on the grid of 4.
        EXPECT_EQ(mode.SnapZone(c.rect, *c.forbidden, out), 1) << c.snapped;
        ASSERT_EQ(out.GetRectangles().size(), 1u);
        EXPECT_EQ(Text(out.GetRectangles().front()), c.snapped);
    }
    mode.SetGridSteps(1, 1);
    RectZone out;
    // Rows 0 to 4 of columns 0 and 1 lie wholly in the forbidden zone, so nothing remains and the
    // result is 0.
    EXPECT_EQ(mode.SnapZone(Rectangle(0, 0, 2, 5), forbidden, out), 0);
}

// Compares two rectangles cell by cell instead of expecting certain strips, so the way the
// difference is cut up is left open. A true flag marks a strip of the first rectangle, a false one
// a strip of the second.
TEST_F(Trace, TheStripsHoldExactlyTheCellsOfOneRectangleAndNotTheOther) {
    const RectZone nothing;
    std::vector<Rectangle> strips;
    std::vector<bool> flags;
    // Equal rectangles differ nowhere, so there is no strip at all.
    EXPECT_EQ(mode.DiffRectangles({2, 2, 6, 5}, {2, 2, 6, 5}, strips, flags, nothing), 0);
    EXPECT_TRUE(strips.empty());
    // Rectangles traced from one anchor always share its cell.
    const std::pair<Rectangle, Rectangle> pairs[] = {
        {{0, 0, 4, 4}, {2, 0, 6, 4}}, {{0, 0, 4, 4}, {1, 1, 3, 3}}, {{1, 1, 3, 3}, {0, 0, 4, 4}},
        {{0, 0, 5, 3}, {2, 1, 7, 6}}, {{0, 0, 3, 3}, {2, 2, 6, 6}}, {{0, 0, 3, 8}, {0, 2, 3, 5}},
    };
    // The pairs cover a shift, one rectangle inside the other in both directions, an overlap at a
    // corner, and a difference along one axis only.
    for (const auto& [a, b] : pairs) {
        const int count = mode.DiffRectangles(a, b, strips, flags, nothing);
        ASSERT_EQ(size_t(count), strips.size());
        ASSERT_EQ(flags.size(), strips.size());
        // The rectangles lie within 0 to 8, so the loops from -1 to 8 also look at cells just
        // outside them, where no strip may reach.
        for (int x = -1; x < 9; ++x)
            for (int z = -1; z < 9; ++z) {
                const bool inA = a.HoldsCell(x, z), inB = b.HoldsCell(x, z);
                bool byA = false, byB = false;
                // Both marks can be set for the same cell, so a strip with the wrong flag shows up
                // in one of the two checks.
                for (size_t i = 0; i < strips.size(); ++i)
                    if (strips[i].HoldsCell(x, z)) (flags[i] ? byA : byB) = true;
                EXPECT_EQ(byA, inA && !inB) << Text(a) << " " << Text(b) << " at " << x << "," << z;
                EXPECT_EQ(byB, inB && !inA) << Text(a) << " " << Text(b) << " at " << x << "," << z;
            }
    }
    // The forbidden zone is left out of the strips.
    mode.DiffRectangles({0, 0, 4, 4}, {2, 0, 6, 4}, strips, flags, RectZone(Rectangle(0, 0, 1, 4)));
    // The vectors still held the strips of the last pair; exactly 2 now means that the call starts
    // them afresh.
    ASSERT_EQ(strips.size(), 2u);
    // The first rectangle alone has columns 0 and 1, and column 0 is forbidden, so only column 1
    // is left. The second alone has columns 4 and 5.
    EXPECT_EQ(Text(strips[0]), "[1,2)x[0,4)");
    EXPECT_TRUE(flags[0]);
    EXPECT_EQ(Text(strips[1]), "[4,6)x[0,4)");
    EXPECT_FALSE(flags[1]);
}

TEST_F(Trace, EventsGoToTheHandlersOfTheState) {
    const IInputManager::MousePosition at{512, 384};
    mode.OnLeftButtonDown();
    mode.OnLeftButtonUp();
    // The click comes before the release handler, and it comes in the idle state as well.
    EXPECT_EQ(mode.calls, "down-idle click up-idle ");
    // Cancel answers true when there is no trace to give up, and false while one is running.
    EXPECT_TRUE(mode.Cancel());
    mode.calls.clear();
    mode.SetState(IInputManagerTrace::Tracing);
    EXPECT_FALSE(mode.Cancel());
    // The press stands through the drag: the release still clicks.
    mode.OnLeftButtonDown();
    mode.OnLeftDrag(at, {3, 0, 0});
    mode.OnLeftButtonUp();
    mode.OnRightButtonDown();
    mode.OnRightButtonUp();
    // The drag and the right press leave no word, since TraceMode records nothing for them.
    EXPECT_EQ(mode.calls, "down-tracing click up-tracing right-up-tracing ");
    EXPECT_TRUE(mode.IsReleasedWhileTracing());
    // ResetTrace returns the mode to idle and clears the release flag, the anchor and the
    // rectangle. The value for no block is -1 on every axis, and the rectangle from -1 to -1 is
    // empty.
    EXPECT_EQ(mode.ResetTrace(), -1);
    EXPECT_TRUE(mode.Cancel());
    EXPECT_EQ(mode.GetState(), IInputManagerTrace::Idle);
    EXPECT_FALSE(mode.IsReleasedWhileTracing());
    EXPECT_EQ(Text(mode.GetAnchorBlock()), "-1 -1 -1");
    EXPECT_EQ(Text(mode.GetTraceRect()), "[-1,-1)x[-1,-1)");
}

// OnLeftDragTracing returns true only when the snapped block has changed. With steps of 4, columns
// 8 to 11 and rows 12 to 15 count as one place.
TEST_F(Trace, ADragReportsTheHoveredBlockOncePerGridCell) {
    mode.SetFloor(2);
    mode.SetGridSteps(4, 4);
    mode.SetState(IInputManagerTrace::Tracing);
    // The window's middle looks straight down at cell (10, 12) of every floor.
    LookDownAt(CellCentreX(10), CellCentreZ(12));
    const IInputManager::MousePosition middle{512, 384};
    EXPECT_TRUE(mode.OnLeftDragTracing(middle, {}));
    // Column 10 snaps down to 8, and row 12 is on the grid already.
    EXPECT_EQ(Text(mode.GetHoverBlock()), "8 2 12");
    // The unsnapped position is kept as well: the centre of column 10 is at 10.5.
    EXPECT_NEAR(mode.GetHoverBlockF().x, 10.5f, 0.05f);
    EXPECT_EQ(mode.GetCursorName(), IInputManagerTrace::ValidCursor);
    EXPECT_EQ(mode.GetCornerBlock().floor, 2);
    // Within the same grid cell nothing changes.
    EXPECT_FALSE(mode.OnLeftDragTracing(middle, {}));
    // (11, 13) still snaps to (8, 12), so the drag reports no change.
    LookDownAt(CellCentreX(11), CellCentreZ(13));
    EXPECT_FALSE(mode.OnLeftDragTracing(middle, {}));
    // Into the next one, where no block is valid.
    LookDownAt(CellCentreX(22), CellCentreZ(13));
    EXPECT_TRUE(mode.OnLeftDragTracing(middle, {}));
    // 22 snaps to 20, the first column that IsBlockValid refuses.
    EXPECT_EQ(Text(mode.GetHoverBlock()), "20 2 12");
    EXPECT_EQ(mode.GetCursorName(), IInputManagerTrace::InvalidCursor);
    // The frame's cursor is the chosen one while the mouse is on the scene.
    mode.Update();
    // The drag only chooses the cursor's name; it reaches the surface with Update.
    EXPECT_EQ(surface.cursor, IInputManagerTrace::InvalidCursor);
}

TEST_F(Trace, PreviewsGoOverTheCellsOfRectanglesAndZones) {
    // The rectangle's far ends are exclusive: columns 1 and 2, row 2 alone. The 4 is the floor,
    // which stands between x and z in the text.
    mode.PreviewRect({1, 2, 3, 3}, 4, LegoKind::Floor02, 7, RoomLayer::Blueprint);
    const std::string type = std::to_string(LegoKind::Floor02);
    EXPECT_EQ(previews.calls, (std::vector<std::string>{
                                  "preview 1 4 2 layer 3 blueprint 7 type " + type + " direction 8",
                                  "preview 2 4 2 layer 3 blueprint 7 type " + type + " direction 8",
                              }));
    previews.calls.clear();
    mode.CancelPreviewRect({1, 2, 3, 4}, 4, RoomLayer::Blueprint);
    // Cells are visited column by column, with z running inside x; the expected lists depend on
    // that order.
    EXPECT_EQ(previews.calls, (std::vector<std::string>{"cancel 1 4 2 layer 3", "cancel 1 4 3 layer 3",
                                                        "cancel 2 4 2 layer 3", "cancel 2 4 3 layer 3"}));
    previews.calls.clear();
    // Committing takes both corners in, on the first corner's floor.
    mode.CommitRect({5, 5, 7, 6}, 1, RoomLayer::Blueprint);
    mode.CommitArea({9, 2, 9}, {8, 6, 9}, RoomLayer::Future);
    // For CommitArea the corners may come in either order: 9 and 8 give columns 8 and 9. The
    // second corner's floor, 6, is ignored.
    EXPECT_EQ(previews.calls, (std::vector<std::string>{"commit 5 1 5 layer 3", "commit 6 1 5 layer 3",
                                                        "commit 8 2 9 layer 5", "commit 9 2 9 layer 5"}));
    previews.calls.clear();
    RectZone zone;
    // An empty zone returns false and makes no call, which is why the list below holds only the
    // two cells added afterwards.
    EXPECT_FALSE(mode.ClearZone(zone, 0, RoomLayer::Blueprint));
    zone.AddRectangle({0, 0, 1, 2});
    EXPECT_TRUE(mode.ClearZone(zone, 0, RoomLayer::Blueprint));
    EXPECT_EQ(previews.calls, (std::vector<std::string>{"clear 0 0 0 layer 3", "clear 0 0 1 layer 3"}));
}

// Fixes the block byte by byte, so a changed order or width of a field fails here before it can
// make older saves unreadable.
TEST_F(Trace, TheSaveBlockFollowsTheBasesBlock) {
    mode.SetFloor(3);
    mode.SetState(IInputManagerTrace::Tracing);
    mode.SetGridSteps(2, 5);
    using namespace Tarnwick::Fakes;
    const Bytes bytes = Write([&](Tarnwick::Serializer& s) { mode.Serialize(s); });
    // A string is saved as its length in 4 bytes, lowest first, and then its characters without a
    // closing zero: here 16 and 16 letters.
    const Bytes cursor = {16, 0, 0, 0, 'M', 'o', 'u', 's', 'e', 'F', 'o', 'u', 'n', 'd', 'a', 't', 'i', 'o', 'n', 's'};
    // Floor and grid steps take two bytes each, so floor 3 is {3, 0} and the steps 2 and 5 are {2,
    // 0, 5, 0}. The state takes four.
    const Bytes expected = Cat({Le32(99),
                                {1},
                                Hash("IInputManager"),
                                {3, 0},
                                Hash("EndIInputManager"),
                                Hash("IInputManagerTrace_Begin"),
                                Le32(1),
                                Bytes(12, 0),
                                {1, 0},
                                Bytes(8, 0),
                                {0},
                                Le32(0),
                                Bytes(6, 0),
                                {2, 0, 5, 0},
                                cursor,
                                Hash("IInputManagerTrace_End")});
    EXPECT_EQ(bytes, expected);
    // Reads into a new mode, so the values checked can only come from the bytes.
    TraceMode read(&surface, &previews);
    Read(bytes, [&](Tarnwick::Serializer& s) { read.Serialize(s); });
    EXPECT_EQ(read.GetFloor(), 3);
    EXPECT_EQ(read.GetState(), IInputManagerTrace::Tracing);
    EXPECT_EQ(read.GetGridStepZ(), 5);
    // A state the modes do not have is a damaged save.
    Bytes damaged = bytes;
    // Skips the head of 5, a mark of 4, the floor of 2 and two more marks of 4: 19 is the lowest
    // byte of the state.
    damaged[5 + 4 + 2 + 4 + 4] = 7;
    TraceMode other(&surface, &previews);
    EXPECT_THROW(Read(damaged, [&](Tarnwick::Serializer& s) { other.Serialize(s); }),
                 Tarnwick::Serializer::InvalidStream);
}

TEST_F(SiteFixture, PreviewsGoToTheGameScenesCells) {
    TraceMode mode(&surface); // the game scene's cells
    // Finds a cell without making one and returns null where there is none; the last check depends
    // on that.
    auto cell = [](int16_t x, int16_t z) { return scene().FindPartitionNode({x, 6, z}, RoomLayer::Blueprint); };
    mode.PreviewRect({1, 1, 3, 2}, 6, LegoKind::Floor_Preview, 0, RoomLayer::Blueprint);
    // Previewing has made both cells. These are asserts because the pointers are followed below.
    ASSERT_NE(cell(1, 1), nullptr);
    ASSERT_NE(cell(2, 1), nullptr);
    // A preview stands beside the current component and does not replace it until it is committed.
    EXPECT_NE(cell(1, 1)->GetPreviewComponent(), nullptr);
    EXPECT_EQ(cell(1, 1)->GetCurrentComponent(), nullptr);
    // Cancelled on one cell, committed on the other: only that one keeps it, as its current component.
    mode.CancelPreviewRect({1, 1, 2, 2}, 6, RoomLayer::Blueprint);
    mode.CommitRect({2, 1, 3, 2}, 6, RoomLayer::Blueprint);
    EXPECT_EQ(cell(1, 1)->GetPreviewComponent(), nullptr);
    EXPECT_EQ(cell(1, 1)->GetCurrentComponent(), nullptr);
    ASSERT_NE(cell(2, 1)->GetCurrentComponent(), nullptr);
    EXPECT_EQ(cell(2, 1)->GetCurrentComponent()->GetKind(), LegoKind::Floor_Preview);
    // A commit makes no cell where there was none.
    mode.CommitRect({8, 8, 9, 9}, 6, RoomLayer::Blueprint);
    EXPECT_EQ(cell(8, 8), nullptr);
}

// The lego cells of the building scene on an Ogre root without a display: the
// current and preview protocol, the occluder planes of shown components, the
// path-finding updates they make while the switch is on, their save block,
// and the partitions they mark for one rebuild per frame.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "Construction/Lego/ComponentSelector.h"
#include "Construction/Lego/LegoPathFinding.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Floor.h"
#include "Construction/Scene/Lego.h"
#include "Construction/Scene/LegoComponent.h"
#include "Construction/Scene/Partition.h"
#include "Construction/Scene/Room.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Scene/GameScene.h"
#include "Graphics/Engine.h"
#include "SaveBytes.h"
#include "unit/GraphicsHeadless.h"

using namespace Build;
namespace Dir = LegoDirections;

namespace {

// These short names serve the set-up code, the byte patterns and, through Name, the expected
// strings, so a kind is spelled one way throughout.
const LegoComponentType Wall = LegoKind::Wall_Main, Window = LegoKind::Window_Middle, Pier = LegoKind::Pier,
                        Slab = LegoKind::Ceiling_PavingBlock, Scaffold = LegoKind::ScaffoldWall;

// A kind without an entry comes back as its number instead of throwing, so an unexpected component
// still shows up legibly in a failed comparison.
std::string Name(LegoComponentType kind) {
    static const std::map<LegoComponentType, std::string> names = {
        {Wall, "wall"}, {Window, "window"}, {Pier, "pier"}, {Slab, "slab"}, {Scaffold, "scaffold"}};
    auto found = names.find(kind);
    return found == names.end() ? std::to_string(kind) : found->second;
}

// The direction's number follows the kind without a space: a wall facing north reads "wall1", one
// facing east "wall3", and a pier with an unspecified direction "pier8". A null pointer gives "-",
// which is how an absent current or preview appears.
std::string Name(const LegoComponent* c) {
    return c ? Name(c->GetKind()) + std::to_string(c->GetComponentDirection()) : "-";
}

// The components in list order (a dash marks a hidden one), the current and
// the preview, the settled, current and preview tags, and the two flags.
std::string State(const Lego& lego) {
    // A wall set with tag 4 and a window previewed over it with tag 7 read "window1 wall1- | wall1
    // window1 | 0/4/7 | 00". The newest component stands first, the wall is hidden but still
    // current, nothing is settled, and both flags are off. The expected strings depend on this
    // exact spacing, so a change here means rewriting them.
    std::string text;
    for (const auto& c : lego.GetComponents()) text += Name(c.get()) + (c->IsVisible() ? " " : "- ");
    Lego& l = const_cast<Lego&>(lego);
    return text + "| " + Name(l.GetCurrentComponent()) + " " + Name(l.GetPreviewComponent()) + " | " +
           std::to_string(lego.GetSettledTag()) + "/" + std::to_string(lego.GetCurrentTag()) + "/" +
           std::to_string(lego.GetPreviewTag()) + " | " + (lego.IsPreviewCurrent() ? "1" : "0") +
           (lego.IsSettled() ? "1" : "0");
}

// Records what the components ask of the path finder.
class CallCounter : public ILegoPathServices {
public:
    // Both conversions hand the grid numbers back unchanged, with the floor as y. A recorded call
    // can therefore be compared directly with the cell that caused it.
    Point GetBlockCentre(const GridPosition& b) const override { return Point(b.x, b.floor, b.z); }
    Point BlockCornerToWorld(const GridPosition& b) const override { return Point(b.x, b.floor, b.z); }
    bool HasSectorAt(const Point&) const override { return false; }
    // The array is left unwritten, so a caller may rely on its contents only after a true result.
    bool GetOpenSides(const Point&, std::array<bool, 4>&) const override { return false; }
    // The side flags are dropped from the record: the tests see which block was touched and in
    // what order, not which of its sides were passed.
    void AddBlock(const Point& p, const SideFlags&) override { calls.push_back("add " + Text(p)); }
    void RemoveBlock(const Point& p, const SideFlags&) override { calls.push_back("remove " + Text(p)); }
    void AddStairs(const std::vector<Point>&, const std::vector<uint8_t>&) override { calls.push_back("stairs"); }
    void RemovePortal(const Point&, const Point&) override { calls.push_back("portal"); }
    static std::string Text(const Point& p) {
        // The casts cut off fractions, which loses nothing here because the conversions above
        // yield whole numbers.
        return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + "," + std::to_string(int(p.z));
    }
    // Kept in call order, and the comparisons depend on that order. Tests clear it between steps
    // to look at one change at a time.
    std::vector<std::string> calls;
};

// The scene, the selector and the path-finding switch are reached globally, so state would leak
// from one test to the next without the teardown below.
struct LegoFixture : ::testing::Test {
    LegoFixture() {
        GraphicsHeadless::DemoMeshes();
        namespace fs = std::filesystem;
        // The configuration goes to a path relative to the working directory. The constructor runs
        // again for each test, so the directory may already exist and the copy has to overwrite
        // the file left by the previous one.
        fs::create_directories("Data/Configuration");
        fs::copy_file(fs::path(SOURCE_ROOT) / "Data/Configuration/Lego.xml", "Data/Configuration/Lego.xml",
                      fs::copy_options::overwrite_existing);
    }
    ~LegoFixture() override {
        // The order matters. A test's CallCounter is a local of the test body and is already
        // destroyed when this destructor runs. With the switch off and the pointer dropped first,
        // components that go away with the scene cannot call into it.
        SetPathFindingEnabled(false);
        ComponentSelector::GetInstance().SetPathServices(nullptr);
        BuildingSiteScene::DeleteInstance();
        GameScene::DeleteInstance();
    }
    // The defaults name floor 5, which stands at height 0, and the building layer. Most tests can
    // then address a cell by x and z alone.
    static Room& RoomOf(int16_t floor = 5, int32_t layer = RoomLayer::Building) {
        return BuildingSiteScene::GetInstance().GetFloor(floor).GetRoom(layer);
    }
    // The tests ask for cells that no earlier step has made, so a look-up here also brings the
    // cell into being. It returns a reference into the scene, which must not be used after the
    // scene is cleared or read anew.
    static Lego& Cell(int16_t x, int16_t z, int16_t floor = 5, int32_t layer = RoomLayer::Building) {
        return RoomOf(floor, layer).GetLego(x, z);
    }
};

} // namespace

// A table of step lists, each played on its own cell and compared with one State string. The tags
// 4, 5, 6 and 7 merely differ from one another, so the string shows which call left its mark.
TEST_F(LegoFixture, TheCurrentAndPreviewProtocol) {
    using Step = std::function<void(Lego&)>;
    // Setting replaces an existing current and hides the other components. If the cell already
    // holds the requested component, as with the pier in the third case, that one is shown alone,
    // the former current stays in the list hidden, and no current remains.
    const Step setWall = [](Lego& l) { l.SetComponent(4, Wall, Dir::North); };
    // Adds a component without making it current, which gives the cases something else that must
    // be hidden and shown again.
    const Step addPier = [](Lego& l) { l.GetOrCreateComponent(Pier, Dir::Unspecified); };
    const Step previewWindow = [](Lego& l) { l.SetPreviewComponent(7, Window, Dir::North); };
    // Cancelling removes the preview and resets its tag to 0. With a current, that one alone is
    // shown again, so a pier hidden by the wall stays hidden; without one, the remaining
    // components reappear.
    const Step cancel = [](Lego& l) { l.CancelPreview(); };
    // Three outcomes are covered. A real preview replaces the current and hands over its tag,
    // turning 0/4/7 into 0/7/0. A previewed current stays and takes the tag, giving 0/7/7. With no
    // preview at all, the current is removed and the rest is shown.
    const Step commit = [](Lego& l) { l.CommitPreview(); };
    const struct {
        const char* name;
        std::vector<Step> steps;
        const char* state;
    } cases[] = {
        {"set on an empty cell", {setWall}, "wall1 | wall1 - | 0/4/0 | 00"},
        {"set again replaces the current",
         {setWall, [](Lego& l) { l.SetComponent(5, Window, Dir::South); }},
         "window5 | window5 - | 0/5/0 | 00"},
        // A component the cell holds is shown alone but does not become current.
        {"set a held component",
         {addPier, setWall, [](Lego& l) { l.SetComponent(6, Pier, Dir::Unspecified); }},
         "wall1- pier8 | - - | 0/6/0 | 00"},
        {"preview over the current", {setWall, previewWindow}, "window1 wall1- | wall1 window1 | 0/4/7 | 00"},
        {"cancel restores the look", {addPier, setWall, previewWindow, cancel}, "wall1 pier8- | wall1 - | 0/4/0 | 00"},
        {"cancel without a current shows all", {addPier, previewWindow, cancel}, "pier8 | - - | 0/0/0 | 00"},
        {"commit makes the preview current", {setWall, previewWindow, commit}, "window1 | window1 - | 0/7/0 | 00"},
        // The current's own look previewed is remembered, not made a preview.
        {"preview of the current",
         {setWall, [](Lego& l) { l.SetPreviewComponent(7, Wall, Dir::North); }},
         "wall1 | wall1 - | 0/4/7 | 10"},
        {"commit keeps the previewed current",
         {setWall, [](Lego& l) { l.SetPreviewComponent(7, Wall, Dir::North); }, commit},
         "wall1 | wall1 - | 0/7/7 | 00"},
        {"commit without a preview empties the cell", {addPier, setWall, commit}, "pier8 | - - | 0/0/0 | 00"},
        {"remove the current shows the rest",
         {addPier, setWall, [](Lego& l) { l.RemoveCurrentComponent(); }},
         "pier8 | - - | 0/0/0 | 00"},
        {"clear settles the current alone", {addPier, setWall, [](Lego& l) { l.Clear(); }}, "wall1 | - - | 4/0/0 | 01"},
        {"a second clear changes nothing",
         {setWall, [](Lego& l) { l.Clear(); }, [](Lego& l) { l.SetSettledTag(9); }, [](Lego& l) { l.Clear(); }},
         "wall1 | - - | 9/0/0 | 01"},
        {"set unsettles",
         {setWall, [](Lego& l) { l.Clear(); }, [](Lego& l) { l.SetComponent(4, Window, Dir::North); }},
         "window1 wall1- | window1 - | 4/4/0 | 00"},
        // The settled component set again is held, so it is shown but not current.
        {"set the settled component", {setWall, [](Lego& l) { l.Clear(); }, setWall}, "wall1 | - - | 4/4/0 | 00"},
        {"reset empties everything",
         {addPier, setWall, previewWindow,
          [](Lego& l) {
              // State does not print the subtype, so it is changed just before the reset and
              // checked separately after the loop.
              l.SetSubtype(3);
              l.Reset();
          }},
         "| - - | 0/0/0 | 00"},
    };
    int16_t x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taking a fresh x for each case keeps the cells independent. The steps of one case cannot
        // affect the next, although they share a scene.
        Lego& lego = Cell(x++, 0);
        for (const Step& step : c.steps) step(lego);
        EXPECT_EQ(State(lego), c.state);
    }
    // After the loop x is one past the last cell used, so x - 1 is the cell of the reset case.
    // That case must therefore stay last in the table.
    EXPECT_EQ(Cell(x - 1, 0).GetSubtype(), Lego::DefaultSubtype);
}

// The list ends up as window north, wall east of the current wall north, and pier, with the window
// as preview and the north wall as current. Look-ups by kind still find those two; the numbered
// look-up leaves them out.
TEST_F(LegoFixture, LookUpsSkipTheCurrentAndThePreview) {
    Lego& lego = Cell(3, 3);
    lego.GetOrCreateComponent(Pier, Dir::Unspecified);
    lego.GetOrCreateComponent(Wall, Dir::East);
    lego.SetComponent(1, Wall, Dir::North);
    lego.SetPreviewComponent(2, Window, Dir::North);
    LegoDirection direction = Dir::None;
    // Two walls are held, north and east. The search by kind stops at the newer one, which here is
    // the current.
    EXPECT_TRUE(lego.FindComponent(Wall, &direction));
    EXPECT_EQ(direction, Dir::North); // the newest first
    EXPECT_EQ(lego.GetComponentDirection(Window), Dir::North);
    // None is the answer for a kind the cell does not hold, as distinct from Unspecified, which is
    // a real direction of a held component.
    EXPECT_EQ(lego.GetComponentDirection(Slab), Dir::None);
    EXPECT_TRUE(lego.HasComponent(Wall, Dir::East));
    // Kind and direction must both match: walls facing north and east do not answer for south.
    EXPECT_EQ(lego.GetComponent(Wall, Dir::South), nullptr);
    LegoComponentType kind = 0;
    // Index 0 is the east wall and index 1 the pier, because the current and the preview are not
    // counted. Index 2 is therefore already past the end.
    ASSERT_TRUE(lego.GetComponentAt(0, kind, direction));
    EXPECT_EQ(Name(kind) + std::to_string(direction), "wall3");
    ASSERT_TRUE(lego.GetComponentAt(1, kind, direction));
    EXPECT_EQ(Name(kind) + std::to_string(direction), "pier8");
    EXPECT_FALSE(lego.GetComponentAt(2, kind, direction));
    // The pier survives with the visibility it had, hidden since the wall was set. The current and
    // preview pointers are emptied, but their tags 1 and 2 stay.
    lego.KeepOnlyComponent(Pier, Dir::Unspecified);
    EXPECT_EQ(State(lego), "pier8- | - - | 0/1/2 | 00");
}

TEST_F(LegoFixture, ShownPlaneOccludersKeepTheirRectangleUntilTheLastIsGone) {
    Room& room = RoomOf();
    Lego& lego = Cell(3, 4);
    // The slab's plane lies 30 above the ground floor, which stands at height 0.
    const auto zone = [&]() -> RectZone& { return room.GetOccluderZones()[30.f]; };
    lego.GetOrCreateComponent(Slab, Dir::Unspecified);
    lego.GetOrCreateComponent(Slab, Dir::North); // the same definition on the same cell
    // Two slabs over one cell cover the same square, so the area is 1 while the occluder count is
    // 2. The count is what lets the rectangle outlive the removal of one of them.
    EXPECT_EQ(zone().GetArea(), 1);
    EXPECT_TRUE(zone().ContainsPoint(GridPoint(3, 4)));
    EXPECT_EQ(lego.GetOccluderCount(), 2);
    lego.RemoveComponent(Slab, Dir::North);
    EXPECT_EQ(zone().GetArea(), 1);
    // A hidden component covers nothing; shown again, it does.
    lego.GetComponent(Slab, Dir::Unspecified)->Hide();
    // The hidden slab was the last one covering the cell, so the rectangle goes although the
    // component is still held.
    EXPECT_EQ(zone().GetArea(), 0);
    EXPECT_EQ(lego.GetOccluderCount(), 0);
    lego.GetComponent(Slab, Dir::Unspecified)->Show();
    EXPECT_EQ(zone().GetArea(), 1);
    // Components of other kinds cover nothing.
    Cell(5, 5).SetComponent(0, Wall, Dir::North);
    // The count belongs to the cell and covers plane occluders only, so a visible wall leaves it
    // at zero.
    EXPECT_EQ(Cell(5, 5).GetOccluderCount(), 0);

    BuildingSiteScene::OccluderPlanes planes;
    // Gathers the zones of the scene by height. The single visible slab gives area 1 at height 30.
    BuildingSiteScene::GetInstance().CollectOccluderPlanes(planes);
    EXPECT_EQ(planes[30.f].GetArea(), 1);
    room.Hide();
    // Emptied first, so the check below sees what the second collection adds and not the planes
    // left from the first.
    planes.clear();
    BuildingSiteScene::GetInstance().CollectOccluderPlanes(planes);
    // A hidden room contributes no entry at all, not even a height with an empty zone.
    EXPECT_TRUE(planes.empty());
    room.Show();
    // The slabs came from GetOrCreateComponent and so never became current. This call finds
    // nothing to remove, and it is the next one that takes the slab and its rectangle.
    lego.RemoveCurrentComponent(); // no current: the slab stays
    lego.RemoveAllComponents();
    EXPECT_EQ(zone().GetArea(), 0);
}

TEST_F(LegoFixture, ComponentsUpdateThePathFinderOnlyWhileTheSwitchIsOn) {
    // Must outlive its use as the selector's path services; the fixture drops the pointer before
    // the scene is deleted.
    CallCounter counter;
    ComponentSelector::GetInstance().SetPathServices(&counter);
    // Cell takes x, z, floor, while the record prints x, floor, z: this cell appears as "2,6,3".
    Lego& lego = Cell(2, 3, 6);
    lego.GetOrCreateComponent(Scaffold, Dir::Unspecified);
    EXPECT_TRUE(counter.calls.empty());
    // Turning the switch on does not report components built earlier. The exact comparison below
    // would otherwise show an add for the scaffold before its removals.
    SetPathFindingEnabled(true);
    lego.RemoveComponent(Scaffold, Dir::Unspecified);
    // The scaffold's own block and its deck above go.
    EXPECT_EQ(counter.calls, (std::vector<std::string>{"remove 2,6,3", "remove 2,7,3"}));
    counter.calls.clear();
    lego.GetOrCreateComponent(Scaffold, Dir::Unspecified);
    // Rebuilding mirrors the removal, own block first and then the deck one floor up, at y 7.
    EXPECT_EQ(counter.calls, (std::vector<std::string>{"add 2,6,3", "add 2,7,3"}));
    // A wall makes its block's sides when built, and nothing when taken away.
    counter.calls.clear();
    lego.SetComponent(0, Wall, Dir::North);
    EXPECT_EQ(counter.calls, std::vector<std::string>{"add 2,6,3"});
    lego.RemoveCurrentComponent();
    // The list was not cleared after the wall was built, so a size of 1 means the add is still the
    // sole entry and the removal reported nothing.
    EXPECT_EQ(counter.calls.size(), 1u);
}

TEST_F(LegoFixture, ASavedCellWritesItsCurrentTwiceAndReadsItBackOnce) {
    Lego& lego = Cell(1, 1);
    lego.GetOrCreateComponent(Pier, Dir::Unspecified);
    lego.SetComponent(4, Wall, Dir::North);
    lego.SetPreviewComponent(5, Window, Dir::North);
    lego.SetSubtype(12);
    // Taken before writing, with a plain component, a current and a preview all present, so each
    // role has to survive the round trip.
    const std::string state = State(lego);
    const auto write = [&](Lego& l) {
        return Tarnwick::Fakes::Write([&](Tarnwick::Serializer& s) { l.Serialize(s); }, false);
    };
    const Tarnwick::Fakes::Bytes bytes = write(lego);
    // A different cell receives the block. State does not include the position, so the two strings
    // can be compared.
    Lego& copy = Cell(2, 1);
    Tarnwick::Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { copy.Serialize(s); });
    EXPECT_EQ(State(copy), state);
    // Pier, wall and window make three. Reading the second copies of the current and preview must
    // not add them to the list again, which would give five.
    EXPECT_EQ(copy.GetComponentCount(), 3u);
    EXPECT_EQ(copy.GetSubtype(), 12);
    // Without the current and preview written twice the block is shorter.
    lego.CancelPreview();
    // Clearing after the cancel leaves the settled wall alone, with no current and no preview to
    // write.
    lego.Clear();
    EXPECT_LT(write(lego).size(), bytes.size());
}

TEST_F(LegoFixture, TheSceneAndItsStairChainsComeBackCellByCell) {
    // Two floors with two layers give four rooms. Each holds a cell with a current and a distant
    // one with a negative z and an occluding slab, so signed coordinates and rebuilt zones are
    // exercised too.
    for (int16_t floor : {0, 3}) {
        for (int32_t layer : {RoomLayer::Building, RoomLayer::Markers}) {
            Cell(1, 2, floor, layer).SetComponent(floor, Wall, Dir::East);
            Cell(25, -3, floor, layer).GetOrCreateComponent(Slab, Dir::Unspecified);
        }
    }
    Cell(25, -3, 3, RoomLayer::Markers).SetPreviewComponent(8, Window, Dir::South);
    // Visibility belongs to the room as well as to its components; the dump marks a hidden room
    // with a dash after its layer.
    RoomOf(3, RoomLayer::Markers).Hide();
    ComponentSelector& selector = ComponentSelector::GetInstance();
    // Chains of different length, three points and two, with one flag per point, so a mix-up of
    // lengths or order would be noticed.
    selector.AddStairChain({{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {0, 1, 0}});
    selector.AddStairChain({{{0, 0, 0}, {1, 1, 1}}, {1, 0}});

    // Turns the whole scene into text, walking floors, rooms, partitions and cells in the order of
    // their containers. The occluder count is added per cell because State leaves it out.
    const auto dump = [] {
        std::string text;
        for (const auto& [number, floor] : BuildingSiteScene::GetInstance().GetFloors())
            for (const auto& [layer, room] : floor->GetRooms()) {
                text += std::to_string(number) + "/" + std::to_string(layer) + (room->IsVisible() ? "" : "-") + ":";
                for (const auto& [key, partition] : room->GetPartitions())
                    for (const auto& [cell, lego] : partition->GetLegos())
                        text += " (" + std::to_string(cell.first) + "," + std::to_string(cell.second) + ") " +
                                State(*lego) + " " + std::to_string(lego->GetOccluderCount());
                text += "\n";
            }
        return text;
    };
    const std::string saved = dump();
    // Plain auto makes a copy, which is needed because the Clear below empties the selector's own
    // list.
    const auto chains = selector.GetStairChains();
    const Tarnwick::Fakes::Bytes bytes =
        Tarnwick::Fakes::Write([&](Tarnwick::Serializer& s) { BuildingSiteScene::GetInstance().Serialize(s); });

    // Clearing the scene also empties the stair chains, so chains found after the read can only
    // have come from the saved bytes.
    BuildingSiteScene::GetInstance().Clear();
    EXPECT_TRUE(selector.GetStairChains().empty());
    // Floor 7 is not in the save. Reading has to replace the scene rather than merge into it, or
    // this floor would appear in the second dump.
    Cell(9, 9, 7).GetOrCreateComponent(Pier, Dir::Unspecified); // gone once the save is read
    Tarnwick::Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { BuildingSiteScene::GetInstance().Serialize(s); });
    EXPECT_EQ(dump(), saved);
    // Stops the test on a mismatch, since the loop below indexes the selector's list by the old
    // size.
    ASSERT_EQ(selector.GetStairChains().size(), chains.size());
    for (size_t i = 0; i < chains.size(); ++i) {
        EXPECT_EQ(selector.GetStairChains()[i].points, chains[i].points);
        EXPECT_EQ(selector.GetStairChains()[i].flags, chains[i].flags);
    }
    // Floor 5 stands at 0 and floors are 30 apart, so floor 3 stands at 90 - 150 = -60 and its
    // slab's plane at -30. The zone is not compared by the dump, hence this check that reading
    // restored it.
    EXPECT_EQ(RoomOf(3).GetOccluderZones()[90.f - 150.f + 30.f].GetArea(), 1);
}

TEST_F(LegoFixture, KindsLayersAndFloorsOutsideTheirTablesAreRefused) {
    // Each component here supplies material for the cases below: the wall for kinds and
    // directions, the neighbouring cell for a duplicate, the second layer for a repeated room, and
    // floor 5 for a repeated floor.
    Cell(1, 2, 3, RoomLayer::Building).SetComponent(3, Wall, Dir::East);
    Cell(2, 2, 3, RoomLayer::Building).GetOrCreateComponent(Pier, Dir::Unspecified);
    Cell(4, 4, 3, RoomLayer::Markers).GetOrCreateComponent(Pier, Dir::Unspecified);
    Cell(6, 6, 5, RoomLayer::Building).GetOrCreateComponent(Pier, Dir::Unspecified);
    const Tarnwick::Fakes::Bytes bytes =
        Tarnwick::Fakes::Write([&](Tarnwick::Serializer& s) { BuildingSiteScene::GetInstance().Serialize(s); });
    using Tarnwick::Fakes::Cat;
    using Tarnwick::Fakes::Hash;
    using Tarnwick::Fakes::Le32;
    // Floor numbers take two bytes, the low one first.
    const Tarnwick::Fakes::Bytes floor3 = {3, 0}, floor4 = {4, 0};
    const struct {
        // Both patterns of a case have the same length, so the overwrite shifts nothing behind it.
        // The type hash next to the number anchors the match, as a bare number could also occur
        // elsewhere in the stream.
        Tarnwick::Fakes::Bytes was, is;
        // A fragment of the expected message, long enough to tell the checks apart. Kind 661 in
        // the second case is LegoKind::Last + 1.
        const char* refusal;
    } cases[] = {
        {Cat({Le32(Wall), Le32(Dir::East), Hash("Mesh")}), Cat({Le32(0), Le32(Dir::East), Hash("Mesh")}),
         "A lego component of kind 0 and direction 3"},
        {Cat({Le32(Wall), Le32(Dir::East), Hash("Mesh")}),
         Cat({Le32(LegoKind::Last + 1), Le32(Dir::East), Hash("Mesh")}), "A lego component of kind 661"},
        {Cat({Le32(Wall), Le32(Dir::East), Hash("Mesh")}), Cat({Le32(Wall), Le32(10), Hash("Mesh")}),
         "and direction 10"},
        {Cat({Le32(RoomLayer::Building), Hash("Room")}), Cat({Le32(9), Hash("Room")}), "A room of the layer 9"},
        {Cat({Hash("Floor"), floor3}), Cat({Hash("Floor"), floor4}), "The floor 4 in the place of floor 3"},
        // Each floor, room and cell once, in the order they are written.
        {Cat({Tarnwick::Fakes::Bytes{5, 0}, Hash("SceneGraphNode")}), Cat({floor3, Hash("SceneGraphNode")}),
         "The floor 3 after the floor 3"},
        {Cat({Le32(RoomLayer::Building), Hash("Room")}), Cat({Le32(RoomLayer::Markers), Hash("Room")}),
         "A room of the layer 2 after the layer 2"},
        {Cat({Tarnwick::Fakes::Bytes{2, 0, 2, 0}, Hash("Lego")}),
         Cat({Tarnwick::Fakes::Bytes{1, 0, 2, 0}, Hash("Lego")}), "The cell (1, 2) twice in a room"},
    };
    for (const auto& c : cases) {
        // Each case starts from the intact bytes, so one change at a time is tested.
        Tarnwick::Fakes::Bytes damaged = bytes;
        const auto at = std::search(damaged.begin(), damaged.end(), c.was.begin(), c.was.end());
        // Without a match the copy below would write past the end of the vector, so the test stops
        // here.
        ASSERT_NE(at, damaged.end()) << c.refusal;
        std::copy(c.is.begin(), c.is.end(), at);
        try {
            Tarnwick::Fakes::Read(damaged,
                                  [&](Tarnwick::Serializer& s) { BuildingSiteScene::GetInstance().Serialize(s); });
            // Reached when the damaged stream was read without an exception, which counts as a
            // failure of that case.
            ADD_FAILURE() << c.refusal << ": read";
        } catch (const Tarnwick::Serializer::InvalidStream& e) {
            EXPECT_NE(e.GetText().find(c.refusal), std::string::npos) << e.GetText();
        }
    }
    // The scene has just been through a series of broken reads. The intact bytes must still load
    // over whatever those left behind.
    Tarnwick::Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { BuildingSiteScene::GetInstance().Serialize(s); });
    EXPECT_TRUE(Cell(1, 2, 3, RoomLayer::Building).HasComponent(Wall, Dir::East));
}

TEST_F(LegoFixture, ChangesMarkTheirPartitionsForOneRebuildAtTheFrameStart) {
    Tarnwick::Graphics::Engine& engine = Tarnwick::Graphics::Engine::GetInstance();
    Room& room = RoomOf();
    // Makes the first twenty cells in advance; the cells from x = 20 on come into being during the
    // changes themselves.
    for (int16_t x = 0; x < 20; ++x) room.GetLego(x, 0);
    const auto partitions = [&] {
        size_t count = 0;
        // Other kinds of group may wait in the same list, so only those calling themselves
        // "partition" are counted. The comparison adds 1 or 0.
        for (auto* group : engine.GetGroupsToRebuild()) count += group->GetTypeText() == "partition";
        return count;
    };
    // The loop runs over a copy because a rebuild takes the group off the engine's list, which
    // would disturb an iteration over the list itself.
    for (auto* group : std::vector<Tarnwick::Graphics::GroupNode*>(engine.GetGroupsToRebuild().begin(),
                                                                   engine.GetGroupsToRebuild().end()))
        group->Rebuild();
    // The count below means something only if no partition is still waiting from the set-up.
    ASSERT_EQ(partitions(), 0u);
    // Forty changes in two partitions: two rebuilds wait.
    for (int16_t x = 0; x < 20; ++x) {
        room.GetLego(x, 0).SetComponent(0, Wall, Dir::North);
        // The sum is an int, so it is cast back to the coordinate type. The cells from 20 to 39
        // fall into the second partition.
        room.GetLego(int16_t(x + 20), 0).SetComponent(0, Wall, Dir::North);
    }
    // A partition that is already marked is not listed again, however many of its cells change.
    EXPECT_EQ(partitions(), 2u);
    // Confirms that the two waiting groups are the room's whole set of partitions.
    EXPECT_EQ(room.GetPartitions().size(), 2u);
}

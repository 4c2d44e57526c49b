// The scouring mode on the demo-sized site: the forbidden zone of each
// digging type, traces clipped by it and shrunk back, digging and filling on
// release, the confirmation and the mode's save block.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "model/LogisticsTestSupport.h"
#include "model/SectorFixtures.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Building/ExternalLinking.h"
#include "Construction/CheckLists/CheckList.h"
#include "Core/Input/InputManagerModeScouring.h"
#include "Core/Save/SaveVersions.h"
#include "Core/Scene/GameSiteScene.h"
#include "InputTestSupport.h"
#include "SaveBytes.h"
#include "TracePreviews.h"

using namespace Build;
using namespace InputTests;
using BuildingConstruction::BuildingManager;
namespace Fakes = Tarnwick::Fakes;

namespace {

// The site's 40 x 40 cells, the excavation dug at the north-west corner
// (0, 0) to (3, 3); the mode on the ground floor (5).
struct Scouring : SiteFixture {
    Scouring() {
        namespace fs = std::filesystem;
        // Paths are relative to the working directory. The folder is made first because copy_file
        // creates no parent folders, and overwriting is asked for because each test builds this
        // fixture again and copy_file would fail on the file left by the last one.
        fs::create_directories("Configuration/Construction");
        fs::copy_file(fs::path(SOURCE_ROOT) / "Data/Configuration/Construction/SectorBlueprint.xml",
                      "Configuration/Construction/SectorBlueprint.xml", fs::copy_options::overwrite_existing);
        ISiteScene::Install(&site);
        BuildingManager::GetInstance().InitializeFloors();
        // The far edges of a rectangle are exclusive: this covers columns and rows 0 to 2, which
        // is the 9 in the footprint areas below.
        BuildingManager::GetInstance().GetExcavationArea()->SetFootprint(RectZone(Rectangle(0, 0, 3, 3)));
        hooks.showFloor = [this](int16_t floor) { shownFloors.push_back(floor); };
        hooks.quitMode = [this] { ++quits; };
        hooks.lockFoundation = [this] { ++locks; };
        hooks.setHint = [this](const std::string& text) { hint = text; };
        // The hooks are filled before they are handed over, and handed over before the first
        // SetFloor, so a floor shown by that call would be recorded too.
        mode.SetHooks(hooks);
        mode.SetFloor(5);
    }
    // This body runs before the members are destroyed: the manager goes while the site and project
    // still exist, and the scene pointer is cleared before the site it points to is gone.
    ~Scouring() override {
        BuildingManager::DeleteInstance();
        ISiteScene::Install(nullptr);
    }
    ExcavationArea& Excavation() { return *BuildingManager::GetInstance().GetExcavationArea(); }
    void PointAt(int x, int z) { LookDownAt(CellCentreX(x), CellCentreZ(z)); }
    void Press(int x, int z) {
        PointAt(x, z);
        mode.OnLeftButtonDown();
    }
    // The mouse position is the same for each drag; it is the camera moved by PointAt that puts
    // another cell under it.
    void DragTo(int x, int z) {
        PointAt(x, z);
        mode.OnLeftDrag(Middle, {});
    }
    void Release() { mode.OnLeftButtonUp(); }
    // Both corners are part of the trace: (10, 10) to (14, 14) is 5 by 5, 25 cells. The drag is
    // needed even for a small trace, since a release without one applies nothing.
    void Trace(int x0, int z0, int x1, int z1) {
        Press(x0, z0);
        DragTo(x1, z1);
        Release();
    }

    const IInputManager::MousePosition Middle{512, 384};
    LogisticsTest::LevelLogistics logistics;
    GameSiteScene site;
    SectorFixtures::CurrentProject project;
    RecordingPreviews previews;
    InputManagerModeScouring::Hooks hooks;
    std::vector<int16_t> shownFloors;
    int quits = 0, locks = 0;
    std::string hint;
    // Declared last, so the previews it is given are constructed before it and destroyed after it.
    InputManagerModeScouring mode{&surface, &previews};
};

} // namespace

// The margin is the digging's margin, its depth and 3: 2 + 2 + 3 for "talus"
// 2 deep, 0 + 1 + 3 for "vertical" whatever the depth asked.
TEST_F(Scouring, TheForbiddenZoneKeepsTheDiggingsMarginFromTheSitesEdge) {
    struct Case {
        const char* type;
        int16_t depth;
        int16_t margin;
    };
    for (const Case& c : {Case{"talus", 2, 7}, Case{"vertical", 2, 4}, Case{"vertical", 5, 4}}) {
        mode.SetScouring(c.type, c.depth, 0);
        const RectZone& forbidden = mode.GetForbiddenZone();
        // Row 20 is far from the north and south edges, so x alone decides. With a margin of 7,
        // column 6 is the last forbidden one and column 7 the first free one.
        EXPECT_TRUE(forbidden.ContainsPoint(GridPoint(int16_t(c.margin - 1), 20))) << c.type << " " << c.depth;
        EXPECT_FALSE(forbidden.ContainsPoint(GridPoint(c.margin, 20))) << c.type << " " << c.depth;
        // The same margin at the far edge: 40 - 7 = 33, so rows 33 to 39 are forbidden and row 32
        // is free.
        EXPECT_TRUE(forbidden.ContainsPoint(GridPoint(20, int16_t(40 - c.margin)))) << c.type;
        EXPECT_FALSE(forbidden.ContainsPoint(GridPoint(20, int16_t(39 - c.margin)))) << c.type;
        // The excavation's own cells are never forbidden.
        EXPECT_FALSE(forbidden.ContainsPoint(GridPoint(1, 1))) << c.type;
        // SetScouring changes the excavation at once, before anything is traced: "talus" keeps the
        // depth asked, "vertical" ends at 1 even when 5 is asked.
        EXPECT_EQ(Excavation().GetDepth(Excavation().GetKind()), c.type[0] == 't' ? c.depth : 1);
    }
}

TEST_F(Scouring, ATraceKeepsItsPermittedPartAndShrinksBack) {
    mode.SetScouring("talus", 2, 0);
    Press(2, 20);
    DragTo(10, 22);
    // Only x 7 to 10 is permitted: 4 by 3 cells.
    EXPECT_EQ(mode.GetTracedZone().GetArea(), 12);
    EXPECT_EQ(hint, "12");
    EXPECT_EQ(previews.shown.size(), 12u);
    EXPECT_EQ(previews.shown.at(GridPosition(7, 5, 20)).type, InputManagerModeScouring::DigMark);
    EXPECT_EQ(previews.shown.at(GridPosition(7, 5, 20)).kind, InputManagerModeScouring::DigKind);
    // Columns 7 and 8 of three rows remain, 6 cells; the previews of columns 9 and 10 must be
    // withdrawn, not just left out of the count.
    DragTo(8, 22);
    EXPECT_EQ(mode.GetTracedZone().GetArea(), 6);
    EXPECT_EQ(previews.shown.count(GridPosition(9, 5, 21)), 0u);
    EXPECT_EQ(hint, "6");
    Release();
    EXPECT_TRUE(Excavation().GetFootprint().ContainsPoint(GridPoint(8, 22)));
    // The trace is added to the 9 cells already dug, it does not replace them.
    EXPECT_EQ(Excavation().GetFootprint().GetArea(), 9 + 6);
}

TEST_F(Scouring, TheFillToolGivesTracedCellsBackAndAStillReleaseAppliesNothing) {
    mode.SetScouring("talus", 1, 0);
    Trace(10, 10, 14, 14);
    EXPECT_EQ(Excavation().GetFootprint().GetArea(), 9 + 25);
    // A press and release without a move.
    Press(20, 20);
    Release();
    EXPECT_EQ(Excavation().GetFootprint().GetArea(), 9 + 25);
    mode.SetTool(InputManagerModeScouring::Fill);
    Press(10, 10);
    // Columns 10 and 11 of rows 10 to 14 are 10 cells, which leaves 25 - 10 = 15 of the first
    // trace.
    DragTo(11, 14);
    EXPECT_EQ(previews.shown.at(GridPosition(11, 5, 14)).type, InputManagerModeScouring::FillMark);
    EXPECT_EQ(previews.shown.at(GridPosition(11, 5, 14)).kind, InputManagerModeScouring::FillKind);
    Release();
    EXPECT_EQ(Excavation().GetFootprint().GetArea(), 9 + 15);
    EXPECT_FALSE(Excavation().GetFootprint().ContainsPoint(GridPoint(11, 12)));
}

TEST_F(Scouring, ConfirmingValidatesTheExcavationAndLeavesTheMode) {
    EXPECT_TRUE(Excavation().GetCheckList().IsVisible());
    // Without its two linkings the list does not confirm.
    Excavation().GetCheckList().Update();
    Excavation().GetCheckList().Confirm();
    EXPECT_FALSE(Excavation().IsValidated());
    for (int32_t type : {0, 1}) BuildingManager::GetInstance().AddExternalLinking(std::make_shared<ExternalLinking>(type, int16_t(3)));
    Excavation().GetCheckList().Update();
    Excavation().GetCheckList().Confirm();
    EXPECT_TRUE(Excavation().IsValidated());
    EXPECT_TRUE(BuildingManager::GetInstance().IsMilestoneReached(0));
    // The counts cover the whole test, so they also show that the refused confirmation above
    // called neither hook.
    EXPECT_EQ(locks, 1);
    EXPECT_EQ(quits, 1);
    // The quitMode hook only counts here, so the test has to leave the mode itself.
    mode.Leave();
    EXPECT_FALSE(Excavation().GetCheckList().IsVisible());
    // Another floor sends the display back to the ground floor.
    mode.SetFloor(6);
    // A single entry also shows that the fixture's SetFloor(5) asked for no change of display.
    EXPECT_EQ(shownFloors, std::vector<int16_t>{5});
}

// Reaching the first milestone again made the lowest floor's grid anew,
// dropping what was drawn on it.
TEST_F(Scouring, ConfirmingAgainKeepsTheLowestFloorsGrid) {
    BuildingManager& manager = BuildingManager::GetInstance();
    // Reached beforehand, so that the confirmation below reaches it a second time.
    manager.ReachMilestone(0);
    // Holding the pointer keeps the first grid alive, so a grid made anew could not take its
    // address and pass the comparison.
    const auto grid = manager.GetSectorGrid(manager.GetLowestFloor());
    // Called directly, the confirmation does not ask for the linkings: none were added, yet the
    // mode is quit.
    mode.Confirm();
    EXPECT_EQ(manager.GetSectorGrid(manager.GetLowestFloor()), grid);
    EXPECT_EQ(quits, 1);
}

// Version 45 added the zones: an older block restores none.
TEST_F(Scouring, TheBlockRoundTripsWithItsZonesFromVersion45) {
    mode.SetScouring("talus", 2, 1);
    Press(10, 10);
    // There is no release, so the block is written in the middle of a trace of 3 by 2 cells.
    DragTo(12, 11);
    for (uint32_t version : {uint32_t(SaveVersion::Current), SaveVersion::ScouringModeZones - 1}) {
        const Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { mode.Serialize(s); }, true, version);
        InputManagerModeScouring loaded(&surface, &previews);
        Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
        EXPECT_EQ(loaded.GetTool(), 1);
        EXPECT_EQ(loaded.GetState(), IInputManagerTrace::Tracing);
        const bool zones = version >= SaveVersion::ScouringModeZones;
        // The tool and the tracing state come back from the older block as well; only the zones
        // are empty.
        EXPECT_EQ(loaded.GetTracedZone().GetArea(), zones ? 6 : 0) << version;
        EXPECT_EQ(loaded.GetForbiddenZone().IsEmpty(), !zones) << version;
        if (zones) {
            // Writing the loaded mode again compares the whole block, including what the getters
            // above do not show.
            EXPECT_EQ(Fakes::Write([&](Tarnwick::Serializer& s) { loaded.Serialize(s); }, true, version), bytes);
        }
    }
}

TEST_F(Scouring, ADamagedToolIsRefused) {
    Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { mode.Serialize(s); });
    const Fakes::Bytes mark = Fakes::Hash("InputManagerModeScouring");
    const auto at = std::search(bytes.begin(), bytes.end(), mark.begin(), mark.end());
    // Without the mark, the write below would go past the end of the bytes.
    ASSERT_NE(at, bytes.end());
    *(at + 4) = 2;
    InputManagerModeScouring loaded(&surface, &previews);
    // The byte after the four of the mark belongs to the tool; 2 is just past the tools 0 and 1
    // used above, and reading must throw instead of keeping it.
    EXPECT_THROW(Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); }),
                 Tarnwick::Serializer::InvalidStream);
}

// The sector mode on the demo-sized site: tracing a rectangle clipped by the
// zones it may not cover, shrinking it back, the erasing tool and the type it
// gives back, the balconies' edge, the pointer staying in a cell, and the
// mode's save block.
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "model/LogisticsTestSupport.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/Scene/RoomLayer.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Core/Input/ILegoPreviewTarget.h"
#include "Core/Input/InputManagerModeSector.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Shell/GameEngine.h"
#include "UI/Interface/SectorView.h"
#include "Message.h"
#include "Core/Scene/GameSiteScene.h"
#include "unit/FreshGameEngine.h"
#include "Core/Save/SaveVersions.h"
#include "InputTestSupport.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "SaveBytes.h"
#include "UI/Interface/StateButtonSuffixes.h"
#include "model/SectorFixtures.h"

using namespace Build;
using namespace InputTests;
using BuildingConstruction::BuildingManager;

namespace {

class CountingPreviews : public ILegoPreviewTarget {
public:
    void SetPreviewComponent(const GridPosition& b, int32_t, int32_t, LegoComponentType, LegoDirection) override {
        shown.push_back(b);
    }
    void CancelPreview(const GridPosition& b, int32_t) override { cancelled.push_back(b); }
    void CommitPreview(const GridPosition&, int32_t) override {}
    void Clear(const GridPosition&, int32_t) override {}
    std::vector<GridPosition> shown, cancelled;
};

// The ground floor (5) of the site, dug under (10, 10) to (20, 18), its
// grid and floor states made, a room, flats that allow balconies and
// balconies; the mode on the ground floor.
struct SectorMode : SiteFixture {
    SectorMode() {
        namespace fs = std::filesystem;
        fs::create_directories("Configuration/Construction");
        fs::copy_file(fs::path(SOURCE_ROOT) / "Data/Configuration/Construction/SectorBlueprint.xml",
                      "Configuration/Construction/SectorBlueprint.xml", fs::copy_options::overwrite_existing);
        ISiteScene::Install(&site);
        room = &project.AddType("Room");
        flat = &project.AddType("Flat", {{"allow_balcony", "true"}});
        balcony = &project.AddType("Balcony", {{"is_balcony", "true"}, {"inside", "false"}});
        BuildingManager& manager = BuildingManager::GetInstance();
        manager.InitializeFloors();
        manager.GetExcavationArea()->SetDepth(0);
        manager.GetExcavationArea()->SetFootprint(RectZone(Rectangle(10, 10, 20, 18)));
        manager.GetExcavationArea()->SetValidated(true);
        manager.ReachMilestone(0);
        mode.SetHooks(hooks);
        mode.SetFloor(5);
        mode.SetSectorType(room, true);
    }
    ~SectorMode() override {
        BuildingManager::DeleteInstance();
        ISiteScene::Install(nullptr);
    }
    // The pointer over the cell: the camera looks straight down at it through the window's middle.
    void PointAt(int x, int z) { LookDownAt(CellCentreX(x), CellCentreZ(z)); }
    void Press(int x, int z) {
        PointAt(x, z);
        mode.OnLeftButtonDown();
    }
    void DragTo(int x, int z) {
        PointAt(x, z);
        mode.OnLeftDrag(Middle, {});
    }
    void Release() { mode.OnLeftButtonUp(); }
    std::shared_ptr<SectorGrid> Grid() { return BuildingManager::GetInstance().GetSectorGrid(5); }

    const IInputManager::MousePosition Middle{512, 384};
    LogisticsTest::LevelLogistics logistics;
    GameSiteScene site;
    SectorFixtures::CurrentProject project;
    SectorInfo *room, *flat, *balcony;
    CountingPreviews previews;
    std::vector<std::string> hints;
    InputManagerModeSector::Hooks hooks{nullptr, nullptr, nullptr, nullptr,
                                        [this](const std::string& text) { hints.push_back(text); }};
    InputManagerModeSector mode{&surface, &previews};
};

// The demo's naming convention for the interface of the engine's level
// objects, which reads it; the suffixes as they were at the end.
class NamingConvention {
public:
    NamingConvention() {
        std::filesystem::copy_file(std::filesystem::path(SOURCE_ROOT) / StateButtonSuffixes::FileName,
                                   StateButtonSuffixes::FileName, std::filesystem::copy_options::overwrite_existing);
        for (size_t state = 0; state < suffixes.size(); ++state)
            suffixes[state] = StateButtonSuffixes::Get(StateButtonSuffixes::State(state));
    }
    ~NamingConvention() {
        for (size_t state = 0; state < suffixes.size(); ++state)
            StateButtonSuffixes::Set(StateButtonSuffixes::State(state), suffixes[state]);
    }
    NamingConvention(const NamingConvention&) = delete;
    NamingConvention& operator=(const NamingConvention&) = delete;

private:
    std::array<std::string, StateButtonSuffixes::StateCount> suffixes;
};

} // namespace

TEST_F(SectorMode, TheFloorBeingDesignedIsEditableAndShowsItsCheckList) {
    EXPECT_TRUE(mode.IsEditable());
    ASSERT_TRUE(mode.GetCheckList());
    EXPECT_TRUE(mode.GetCheckList()->IsVisible());
    EXPECT_TRUE(Grid()->IsRingDrawn());
    EXPECT_TRUE(mode.IsBlockValid(GridPosition(11, 5, 11)));
    EXPECT_TRUE(mode.IsBlockValid(GridPosition(8, 5, 11))); // the ring is the grid's zone
    EXPECT_FALSE(mode.IsBlockValid(GridPosition(11, 6, 11)));
    mode.SetFloor(6);
    EXPECT_FALSE(mode.IsEditable());
    Press(12, 12);
    EXPECT_EQ(mode.GetState(), IInputManagerTrace::Idle); // gestures on another floor do nothing
    mode.Leave();
    EXPECT_FALSE(mode.GetCheckList());
}

// A trace partly outside the floor keeps only its cells inside; a drag back
// takes cells away again, down to the anchor alone.
TEST_F(SectorMode, ATraceIsClippedToTheFloorAndShrinksBack) {
    Press(18, 12);
    EXPECT_EQ(mode.GetState(), IInputManagerTrace::Tracing);
    EXPECT_EQ(hints.back(), "1");
    DragTo(22, 14);
    EXPECT_EQ(mode.GetTracedZone().GetArea(), 6); // columns 18 and 19 of rows 12 to 14
    EXPECT_EQ(hints.back(), "6");
    EXPECT_EQ(previews.shown.size(), 6u);
    DragTo(19, 13);
    EXPECT_EQ(hints.back(), "4");
    EXPECT_EQ(previews.cancelled.size(), 2u);
    DragTo(18, 12);
    EXPECT_EQ(hints.back(), "1");
    DragTo(19, 14);
    Release();
    EXPECT_EQ(mode.GetState(), IInputManagerTrace::Idle);
    EXPECT_EQ(hints.back(), "");
    ASSERT_EQ(Grid()->GetSectorCount(), 1);
    EXPECT_EQ(Grid()->GetSectorByIndex(0)->GetArea(), 6);
    EXPECT_EQ(Grid()->GetSectorByIndex(0)->GetSectorType(), room);
}

TEST_F(SectorMode, ATraceWhollyOutsideTheFloorShowsNoCountAndAddsNothing) {
    Press(25, 12);
    DragTo(26, 13);
    EXPECT_EQ(mode.GetTracedZone().GetArea(), 0);
    EXPECT_EQ(hints.back(), "");
    Release();
    EXPECT_EQ(Grid()->GetSectorCount(), 0);
}

TEST_F(SectorMode, ThePointerStayingInItsCellRepaintsNothing) {
    Press(12, 12);
    DragTo(14, 14);
    const size_t shown = previews.shown.size();
    LookDownAt(CellCentreX(14) + 3.0f, CellCentreZ(14) - 3.0f);
    mode.OnLeftDrag(Middle, {});
    EXPECT_EQ(previews.shown.size(), shown);
    EXPECT_TRUE(previews.cancelled.empty());
}

// The erasing tool takes the empty type and gives the traced one back when
// the next tool asks.
TEST_F(SectorMode, TheErasingToolGivesBackTheTypeItReplaced) {
    SectorInfo* empty = &ProjectManager::GetInstance().GetDefaultSectorInfo();
    mode.SetTool(InputManagerModeSector::ClearArea, true);
    EXPECT_EQ(mode.GetSectorType(), empty);
    EXPECT_EQ(mode.GetRememberedType(), room);
    mode.SetTool(InputManagerModeSector::TraceArea, true);
    EXPECT_EQ(mode.GetSectorType(), room);
    mode.SetTool(InputManagerModeSector::ClearArea, true);
    mode.SetTool(InputManagerModeSector::FillArea, false);
    EXPECT_EQ(mode.GetSectorType(), empty);
    // Erasing a traced room: the cells go back to the floor.
    mode.SetTool(InputManagerModeSector::TraceArea, true);
    Press(11, 11);
    DragTo(13, 13);
    Release();
    ASSERT_EQ(Grid()->GetSectorCount(), 1);
    mode.SetTool(InputManagerModeSector::ClearArea, true);
    Press(11, 11);
    DragTo(13, 13);
    Release();
    EXPECT_EQ(Grid()->GetSectorCount(), 0);
}

// Balconies go only on the floor's outermost cells, over a flat.
TEST_F(SectorMode, BalconiesAreRefusedInsideTheEdgeAndOverSectorsThatDoNotAllowThem) {
    Press(10, 10);
    DragTo(14, 12);
    Release(); // rooms over (10, 10) to (15, 13)
    mode.SetSectorType(flat, true);
    Press(15, 10);
    DragTo(19, 12);
    Release(); // flats over (15, 10) to (20, 13)
    mode.SetSectorType(balcony, true);
    const RectZone& forbidden = mode.GetBalconyForbiddenZone();
    EXPECT_FALSE(forbidden.ContainsPoint(GridPoint(16, 10), 0)); // the edge over a flat
    EXPECT_FALSE(forbidden.ContainsPoint(GridPoint(19, 11), 0)); // the east edge over a flat
    EXPECT_TRUE(forbidden.ContainsPoint(GridPoint(16, 11), 0));  // a step inside
    EXPECT_TRUE(forbidden.ContainsPoint(GridPoint(12, 10), 0));  // the edge over a room
    EXPECT_TRUE(forbidden.ContainsPoint(GridPoint(16, 9), 0));   // off the floor
    Press(15, 10);
    DragTo(19, 11);
    EXPECT_EQ(mode.GetTracedZone().GetArea(), 6); // row 10 and the corner column's second cell
}

// A save made while tracing brings the tool, the trace and the types back;
// older saves hold fewer of the zones and no editable flag.
TEST_F(SectorMode, TheSaveBlockRestoresTheTraceAndTheTypes) {
    using namespace Tarnwick::Fakes;
    mode.SetTool(InputManagerModeSector::ClearArea, true);
    Press(11, 11);
    DragTo(13, 12);
    ASSERT_EQ(mode.GetTracedZone().GetArea(), 6);
    const Bytes saved = Write([&](Tarnwick::Serializer& s) { mode.Serialize(s); });
    InputManagerModeSector read(&surface, &previews);
    Read(saved, [&](Tarnwick::Serializer& s) { read.Serialize(s); });
    EXPECT_EQ(read.GetTool(), InputManagerModeSector::ClearArea);
    EXPECT_EQ(read.GetState(), IInputManagerTrace::Tracing);
    EXPECT_EQ(read.GetTracedZone().GetArea(), 6);
    EXPECT_EQ(read.GetSectorType(), &ProjectManager::GetInstance().GetDefaultSectorInfo());
    EXPECT_EQ(read.GetRememberedType(), room);
    EXPECT_EQ(read.GetOutsideZone().GetRectangles(), mode.GetOutsideZone().GetRectangles());
    EXPECT_TRUE(read.IsEditable());
    EXPECT_FALSE(read.GetCheckList()); // attached again by the next floor
    EXPECT_EQ(read.GetFloor(), 5);

    for (uint32_t version : {SaveVersion::SectorModeZones - 1, SaveVersion::SectorModeEditable - 1}) {
        const Bytes older = Write([&](Tarnwick::Serializer& s) { mode.Serialize(s); }, true, version);
        InputManagerModeSector old(&surface, &previews);
        Read(older, [&](Tarnwick::Serializer& s) { old.Serialize(s); });
        EXPECT_EQ(old.GetRememberedType(), room) << version;
        EXPECT_EQ(old.GetTracedZone().IsEmpty(), version < SaveVersion::SectorModeZones) << version;
        EXPECT_EQ(old.GetClearAreaForbiddenZone().IsEmpty(), version < SaveVersion::SectorModeClearAreaZone);
        EXPECT_FALSE(old.IsEditable()) << version;
        old.SetFloor(5);
        EXPECT_TRUE(old.IsEditable()) << version;
    }

    // A tool the mode does not have is a damaged save: its four bytes follow the block's mark.
    const Bytes mark = Hash("InputManagerModeSector_Begin");
    Bytes damaged = saved;
    const auto at = std::search(damaged.begin(), damaged.end(), mark.begin(), mark.end());
    ASSERT_NE(at, damaged.end());
    *(at + 4) = 8;
    InputManagerModeSector refused(&surface, &previews);
    EXPECT_THROW(Read(damaged, [&](Tarnwick::Serializer& s) { refused.Serialize(s); }),
                 Tarnwick::Serializer::InvalidStream);
}

// The engine enters the mode on the architect's message, switches its tools
// on the trace tools' messages and leaves it on Escape.
TEST_F(SectorMode, TheEngineEntersSwitchesAndLeavesTheMode) {
    GameEngineAsFound asFound;
    NamingConvention naming;
    GameEngine& engine = GameEngine::GetInstance();
    engine.CreateLevelObjects(true);
    SectorFixtures::MessageRecorder cancelled({MSG_MODE_CANCELLED});
    engine.EnterSectorMode(nullptr);
    ASSERT_EQ(engine.GetCurrentInputMode(), GameEngine::ModeSector);
    auto* entered = dynamic_cast<InputManagerModeSector*>(engine.GetInputMode(GameEngine::ModeSector));
    ASSERT_TRUE(entered);
    EXPECT_EQ(entered->GetSectorType(), room); // the floor's first tracable type
    EXPECT_EQ(entered->GetTool(), InputManagerModeSector::TraceArea);
    EXPECT_EQ(entered->GetFloor(), 5);
    EXPECT_EQ(engine.GetDisplayedLayer(), RoomLayer::Blueprint);
    engine.HandleMessage(Tarnwick::Message(MSG_TRACE_TOOL_6));
    EXPECT_EQ(entered->GetTool(), InputManagerModeSector::ClearArea);
    engine.OnQuitMode();
    EXPECT_EQ(engine.GetCurrentInputMode(), GameEngine::ModeNormal);
    EXPECT_EQ(cancelled.ids, std::vector<unsigned>{MSG_MODE_CANCELLED});
    EXPECT_EQ(engine.GetDisplayedLayer(), RoomLayer::Building);
    engine.HandleMessage(Tarnwick::Message(MSG_TRACE_TOOL_0)); // outside the mode: nothing
    EXPECT_EQ(entered->GetTool(), InputManagerModeSector::ClearArea);
    engine.DestroyLevelObjects();
    engine.SetNextState(engine.GetNextState());
}

TEST_F(SectorMode, TheArchitectsMessageChangesNothingWhileNothingCanBeBuilt) {
    GameEngineAsFound asFound;
    NamingConvention naming;
    GameEngine& engine = GameEngine::GetInstance();
    engine.CreateLevelObjects(true);
    BuildingManager::GetInstance().GetExcavationArea()->SetValidated(false);
    const int before = engine.GetCurrentInputMode();
    const int16_t floor = engine.GetCurrentFloor();
    engine.EnterSectorMode(room);
    EXPECT_EQ(engine.GetCurrentInputMode(), before);
    EXPECT_EQ(engine.GetCurrentFloor(), floor);
    EXPECT_NE(engine.GetDisplayedLayer(), RoomLayer::Blueprint);
    engine.DestroyLevelObjects();
}

// Confirming validates the floor and moves the display up; once nothing can
// stand above, the top floor is fixed and the mode is left.
TEST_F(SectorMode, ConfirmingValidatesTheFloorAndLeavesWhenTheTopIsFixed) {
    int ups = 0, quits = 0;
    hooks.floorUp = [&] { ++ups; };
    hooks.quitMode = [&] { ++quits; };
    mode.SetHooks(hooks);
    SectorFixtures::MessageRecorder jobs({MSG_GENERATE_SECTOR_JOBS});
    Press(10, 10);
    DragTo(19, 17);
    Release();
    mode.Confirm();
    EXPECT_TRUE(Grid()->IsValidated());
    EXPECT_EQ(jobs.ids.size(), 1u);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(BuildingManager::GetInstance().IsMilestoneReached(2));
    // The next floor, covered with a type nothing may stand on.
    SectorInfo& roof = project.AddType("Roof", {{"can_build_on", "false"}});
    mode.SetFloor(6);
    ASSERT_TRUE(mode.IsEditable());
    mode.SetSectorType(&roof, true);
    Press(10, 10);
    DragTo(19, 17);
    Release();
    mode.Confirm();
    EXPECT_TRUE(BuildingManager::GetInstance().IsMilestoneReached(2));
    EXPECT_EQ(quits, 1);
}

// A label is named by its running number and stands over the middle of its
// sector's largest rectangle, higher on the ground floor.
TEST_F(SectorMode, SectorLabelsAreNumberedAndFollowTheirSector) {
    Sector ground(nullptr, 5), upper(nullptr, 6);
    SectorView first(ground, nullptr), second(upper, nullptr);
    EXPECT_EQ(first.GetName(), SectorView::NamePrefix + std::to_string(first.GetNumber()));
    EXPECT_EQ(second.GetNumber(), first.GetNumber() + 1);
    ground.SetZone(std::make_shared<RectZone>(Rectangle(10, 10, 14, 12)));
    ground.GetZone()->AddRectangle(Rectangle(10, 12, 11, 13));
    upper.SetZone(std::make_shared<RectZone>(Rectangle(10, 10, 14, 12)));
    first.UpdatePlacement();
    second.UpdatePlacement();
    EXPECT_EQ(first.GetBlock(), GridPosition(12, 5, 11));
    const float raised = first.GetWorldPoint().y - scene().GetBlockCentre(first.GetBlock(), false).y;
    const float plain = second.GetWorldPoint().y - scene().GetBlockCentre(second.GetBlock(), false).y;
    EXPECT_FLOAT_EQ(raised - plain, scene().GetFirstFloorOffset());
    // After a cut the label goes to the middle of what is left.
    upper.SetZone(std::make_shared<RectZone>(Rectangle(10, 10, 12, 12)));
    second.UpdatePlacement();
    EXPECT_EQ(second.GetBlock(), GridPosition(11, 6, 11));
}

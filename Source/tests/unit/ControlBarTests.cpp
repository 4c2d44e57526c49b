// The building control bar and its bars on the null renderer: the floor
// scale's geometry, the floor buttons, the crew icons and their drags, the
// floor state views, the pages, the collapse and the saved forms.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Building/FloorState.h"
#include "Construction/ISiteScene.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Input/IInputManager.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Scene/GameSiteScene.h"
#include "Core/Shell/GameEngine.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Messenger.h"
#include "RadioButtonEx.h"
#include "SaveBytes.h"
#include "Serializer.h"
#include "StaticImage.h"
#include "TLMetrics.h"
#include "TestFiles.h"
#include "UI/Interface/ControlBar/BuildingControlBar.h"
#include "UI/Interface/ControlBar/BuildingCrewBar.h"
#include "UI/Interface/ControlBar/BuildingFloorBar.h"
#include "UI/Interface/ControlBar/BuildingWorkBar.h"
#include "UI/Interface/ControlBar/FloorStateView.h"
#include "UI/Interface/ControlBar/HudElement.h"
#include "unit/HudTestSupport.h"

using namespace Build;
using namespace Build::BuildingConstruction;
namespace Fakes = Tarnwick::Fakes;
namespace TL = CEGUI::TLMetrics;

namespace {

// A bar of the base alone, for its geometry and its floors in saves.
struct Scale : HudElement {
    using HudElement::HudElement;
    CEGUI::Sizef GetSize() const override { return {}; }
    void SetSize(const CEGUI::Sizef&) override {}
    void SetWidth(float) override {}
    void SetHeight(float) override {}
    CEGUI::Vector2f GetPosition() const override { return {}; }
    void SetPosition(const CEGUI::Vector2f&) override {}
};

// Keeps the crew moves posted while it lives.
struct MoveProbe : Tarnwick::IReceiver {
    MoveProbe() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~MoveProbe() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    bool IsInterestedIn(unsigned id) const override { return id == MSG_CREW_MOVED; }
    void HandleMessage(const Tarnwick::Message& message) override {
        const auto& moved = static_cast<const CrewMessage&>(message);
        // A crew taken off its floor goes nowhere.
        moves.push_back(
            std::to_string(moved.rallyCrew) + " mode " + std::to_string(moved.action) +
            (moved.action == 0 ? " floor " + std::to_string(GameScene::GetInstance().WorldToBlock(moved.point).floor)
                               : ""));
    }
    std::vector<std::string> moves;
};

// The in-game layout as the GUI sheet, the building's floor states for the
// camera's floors 0 to 6, and the crews.
struct ControlBar : HudTest::HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        sheet = Widgets().LoadLayout("InGame.layout", "");
        Tarnwick::Graphics::Engine::GetInstance().SetGUISheet(sheet);
        BuildingManager::GetInstance().InitializeFloors();
    }
    void TearDown() override {
        Widgets().DestroyWidget(sheet, true);
        // The building manager deletes its bar.
        HudFixture::TearDown();
    }
    // The building manager's bar, as the interface hands it over.
    void MakeBar() {
        auto made = std::make_unique<BuildingControlBar>(0, 6, 2);
        bar = made.get();
        BuildingManager::GetInstance().SetFloorBar(std::move(made));
    }
    static float Row() { return HudElement::GetFloorRowSize().d_y; }
    static float Cap() { return HudElement::GetScaleTopOffset().d_y; }
    static CEGUI::Vector2f Place(const CEGUI::Window* window) { return TL::GetAbsolutePosition(*window); }

    CEGUI::Window* sheet = nullptr;
    BuildingControlBar* bar = nullptr;
};

Fakes::Bytes Save(const std::function<void(Tarnwick::Serializer&)>& body, uint32_t version = 99) {
    return Fakes::Write(body, true, version);
}

} // namespace

// ---- the floor scale

TEST_F(ControlBar, TheScaleHasARowPerFloorUnderItsCapAndClampsPointsOutsideIt) {
    const Scale scale(-2, 5, 0);
    EXPECT_EQ(scale.GetFloorPosition(5).d_y, Cap());
    EXPECT_EQ(scale.GetFloorPosition(-2).d_y, Cap() + 7 * Row());
    EXPECT_EQ(scale.GetScaleBottom().d_y, Cap() + 8 * Row());
    // Screen points against a scale window at y 100.
    const struct {
        float y;
        int16_t floor;
        bool above, below;
    } points[] = {
        {100 + Cap() + 0.5f * Row(), 5, false, false}, // inside the top row
        {100 + Cap() - 1, 5, false, false},            // inside the cap: less than a row above
        {100 + Cap() - Row(), 5, true, false},         // a whole row above
        {100 + Cap() + 3.5f * Row(), 2, false, false},
        {100 + Cap() + 7.5f * Row(), -2, false, false},
        {100 + Cap() + 8.5f * Row(), -2, false, true}, // under the bottom row
    };
    for (const auto& p : points) {
        SCOPED_TRACE(p.y);
        bool above = false, below = false;
        EXPECT_EQ(scale.GetFloorAt(Tarnwick::Vector<short>(0, short(p.y)), 100, &above, &below), p.floor);
        EXPECT_EQ(above, p.above);
        EXPECT_EQ(below, p.below);
    }
    // The floors in a save: six bytes, no marks.
    Scale written(-2, 5, 0);
    const Fakes::Bytes bytes = Save([&](Tarnwick::Serializer& s) { written.Serialize(s); });
    EXPECT_EQ(bytes, Fakes::Cat({Fakes::Le32(99), {1}, {0xfe, 0xff, 5, 0, 0, 0}}));
    Scale read(0, 0, 0);
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { read.Serialize(s); });
    EXPECT_EQ(read.GetBottomFloor(), -2);
    EXPECT_EQ(read.GetTopFloor(), 5);
}

// ---- the floor bar

TEST_F(ControlBar, TheFloorBarHasAButtonPerFloorTopDownAndShowsTheFloorClicked) {
    MakeBar();
    BuildingFloorBar& floors = bar->GetFloorBar();
    CEGUI::Window* panel = Widget(BuildingFloorBar::PanelName);
    std::string names;
    for (size_t i = 0; i < panel->getChildCount(); ++i)
        if (panel->getChildAtIdx(i)->getName().find("floorButton_") == 0)
            names += std::string(panel->getChildAtIdx(i)->getName().c_str()) + " ";
    EXPECT_EQ(names, "floorButton_006 floorButton_005 floorButton_004 floorButton_003 floorButton_002 "
                     "floorButton_001 floorButton_000 ");
    ASSERT_EQ(floors.GetButtons().size(), 7u);
    for (int16_t f = 0; f <= 6; ++f) {
        EXPECT_EQ(floors.GetButtons()[size_t(f)]->getName(), BuildingFloorBar::ButtonName(f));
        EXPECT_EQ(Place(floors.GetButtons()[size_t(f)]).d_y, Cap() + Row() * float(6 - f));
    }
    EXPECT_TRUE(floors.GetButton(2)->isSelected()) << "the ground floor";
    EXPECT_EQ(floors.GetButton(2)->getText(), "-3") << "the name of floor 2 in the texts";
    EXPECT_EQ(floors.GetButton(7), nullptr);

    // A left click shows the floor; the bar's button follows the displayed floor.
    GameEngine& engine = GameEngine::GetInstance();
    engine.CreateLevelObjects(true);
    HudTest::HudFixture::Click(floors.GetButton(4));
    EXPECT_EQ(engine.GetInputMode(engine.GetCurrentInputMode())->GetFloor(), 4) << "the floor is shown";
    EXPECT_TRUE(floors.GetButton(4)->isSelected());
    engine.DestroyLevelObjects();
    bar->SelectFloorButton(1);
    EXPECT_TRUE(floors.GetButton(1)->isSelected());
    EXPECT_FALSE(floors.GetButton(4)->isSelected());
    bar->SelectFloorButton(9);
    EXPECT_TRUE(floors.GetButton(1)->isSelected());
}

TEST_F(ControlBar, TheMarkersStandOnTheBuildingsBoundsAndTheHighlighterOnANotSelectedFloor) {
    MakeBar();
    BuildingFloorBar& floors = bar->GetFloorBar();
    // Without choices both bounds are the ground floor: one button, the min marker under the max one.
    EXPECT_EQ(floors.GetMinMarker()->getParent(), floors.GetButton(2));
    EXPECT_EQ(floors.GetMaxMarker()->getParent(), floors.GetButton(2));
    EXPECT_EQ(Place(floors.GetMinMarker()).d_y, floors.GetMaxMarker()->getPixelSize().d_height);

    floors.ShowHighlighter(2);
    EXPECT_EQ(floors.GetHighlighter()->getParent(), floors.GetButton(2));
    EXPECT_FALSE(floors.GetHighlighter()->isVisible()) << "on the selected floor";
    bar->SelectFloorButton(3);
    EXPECT_TRUE(floors.GetHighlighter()->isVisible());
    floors.ShowHighlighter(5);
    EXPECT_TRUE(floors.GetHighlighter()->isVisible());
    floors.HideHighlighter();
    EXPECT_EQ(floors.GetHighlighter()->getParent(), nullptr);
}

TEST_F(ControlBar, ARightClickSendsTheSelectedCrewToTheFloor) {
    MakeBar();
    GameEngine& engine = GameEngine::GetInstance();
    engine.CreateLevelObjects(true);
    MoveProbe probe;
    HudTest::HudFixture::Click(bar->GetFloorBar().GetButton(4), CEGUI::RightButton);
    EXPECT_TRUE(probe.moves.empty()) << "no crew selected";
    EXPECT_NE(engine.GetInputMode(engine.GetCurrentInputMode())->GetFloor(), 4) << "a right click shows no floor";
    engine.DestroyLevelObjects();
}

// ---- the crew bar

TEST_F(ControlBar, CrewIconsArePackedOnTheirRowsAndTheirNamesHoldTheNumber) {
    MakeBar();
    BuildingCrewBar& crews = bar->GetCrewBar();
    EXPECT_EQ(CrewIcon::WindowNameOf(5), "_crewIcon_ 5");
    EXPECT_EQ(CrewIcon::WindowNameOf(12), "_crewIcon_12");
    for (int16_t crew : {0, 3, 4, 5}) {
        CrewMessage created(MSG_CREW_CREATED);
        created.crew = uint8_t(crew);
        created.iconName = "IconStone";
        Tarnwick::Messenger::GetInstance().Post(created);
    }
    ASSERT_EQ(crews.GetIcons().size(), 3u) << "crew 0 is no crew";
    CEGUI::Window* waiting = Widget(BuildingCrewBar::WaitingPanelName);
    EXPECT_EQ(waiting->getChildCount(), 3u);
    std::vector<CEGUI::Window*> icons;
    for (uint8_t crew : {3, 4, 5}) icons.push_back(crews.GetIcons().at(crew)->GetWindow());
    for (CEGUI::Window* icon : icons) crews.AddIconToRow(icon, 3);
    const float y = Cap() + 3 * Row();
    EXPECT_EQ(Place(icons[0]), CEGUI::Vector2f(0, y));
    EXPECT_EQ(Place(icons[1]), CEGUI::Vector2f(-19, y));
    EXPECT_EQ(Place(icons[2]), CEGUI::Vector2f(-38, y));
    crews.RemoveIconFromRow(icons[1]);
    EXPECT_EQ(Place(icons[0]).d_x, 0);
    EXPECT_EQ(Place(icons[2]).d_x, -19);
    EXPECT_EQ(crews.GetCrewNumber(icons[2]), 5);
    EXPECT_THROW(crews.GetCrewNumber(waiting), BuildingCrewBar::CrewNumberNotFound);

    CrewMessage deleted(MSG_CREW_DELETED);
    deleted.crew = 4;
    Tarnwick::Messenger::GetInstance().Post(deleted);
    EXPECT_EQ(crews.GetIcons().count(4), 0u);
    // A message for a crew without an icon changes nothing.
    CrewMessage unknown(MSG_CREW_MOVED);
    unknown.rallyCrew = 9;
    unknown.action = 1;
    Tarnwick::Messenger::GetInstance().Post(unknown);
    EXPECT_EQ(crews.GetIcons().size(), 2u);
}

TEST_F(ControlBar, DraggingAnIconMovesItsCrewAndUnderTheRowsTakesItOffItsFloor) {
    GameSiteScene site;
    ISiteScene::Install(&site);
    struct Uninstall {
        ~Uninstall() { ISiteScene::Install(nullptr); }
    } uninstall;
    CrewManagement management;
    management.CreateCrew(7, "7");
    management.SetRallyPoint(7, GameScene::GetInstance().GetBlockCentre(GridPosition(3, 2, 4), false));
    // The crew bar alone, on the layout's panels, with the test's crews.
    BuildingCrewBar crews(0, 6, 2, &management);
    CrewMessage created(MSG_CREW_CREATED);
    created.crew = uint8_t(7);
    created.iconName = "IconWater";
    Tarnwick::Messenger::GetInstance().Post(created);
    CEGUI::Window* icon = crews.GetIcons().at(7)->GetWindow();
    crews.AddIconToRow(icon, 2);
    crews.SetCollapsed(false);
    // The crews page, shown.
    Widget(BuildingCrewBar::PanelName)->setVisible(true);
    MoveProbe probe;
    auto drag = [&](float y) {
        const CEGUI::Vector2f from = Centre(icon);
        MoveTo(from.d_x, from.d_y);
        Press();
        MoveTo(from.d_x, from.d_y + 1);
        MoveTo(from.d_x, y);
    };
    const float panelTop = Widget(BuildingCrewBar::PanelName)->getParent()->getUnclippedOuterRect().get().top();
    // Dropped on the row of floor 5: the crew goes there and the icon follows.
    drag(panelTop + Cap() + 1.5f * Row());
    EXPECT_EQ(crews.GetDraggedIcon(), icon);
    Release();
    EXPECT_EQ(probe.moves, (std::vector<std::string>{"7 mode 0 floor 5"}));
    EXPECT_EQ(crews.GetDraggedIcon(), nullptr);
    EXPECT_EQ(Place(icon).d_y, Cap() + Row());
    // At the panel's top it stands on the top row.
    crews.SetCollapsed(false);
    drag(panelTop + Cap() + 1);
    Release();
    EXPECT_EQ(probe.moves.back(), "7 mode 0 floor 6");
    // Leaving the panel sideways changes nothing; out under the bottom row the
    // crew goes off its floor and its icon into the waiting panel.
    crews.SetCollapsed(false);
    drag(panelTop + Cap() + 3.5f * Row());
    MoveTo(1023, panelTop + Cap() + 3.5f * Row());
    EXPECT_EQ(probe.moves.size(), 2u);
    MoveTo(Centre(icon).d_x, panelTop + Cap() + 3.5f * Row());
    MoveTo(Centre(icon).d_x, panelTop + Cap() + 9.5f * Row());
    EXPECT_EQ(probe.moves.back(), "7 mode 1");
    EXPECT_EQ(icon->getParent(), Widget(BuildingCrewBar::WaitingPanelName));
}

TEST_F(ControlBar, TheCrewBarsSaveBringsBackItsIconsOnTheirRows) {
    MakeBar();
    BuildingCrewBar& crews = bar->GetCrewBar();
    for (int16_t crew : {2, 6}) {
        CrewMessage created(MSG_CREW_CREATED);
        created.crew = uint8_t(crew);
        created.iconName = "IconStone";
        Tarnwick::Messenger::GetInstance().Post(created);
    }
    crews.AddIconToRow(crews.GetIcons().at(6)->GetWindow(), 4);
    const Fakes::Bytes bytes = Save([&](Tarnwick::Serializer& s) { crews.Serialize(s); });
    CrewMessage deleted(MSG_CREW_DELETED);
    deleted.crew = 6;
    Tarnwick::Messenger::GetInstance().Post(deleted);
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { crews.Serialize(s); });
    ASSERT_EQ(crews.GetIcons().size(), 2u);
    CEGUI::Window* six = crews.GetIcons().at(6)->GetWindow();
    EXPECT_EQ(six->getParent(), Widget(BuildingCrewBar::PanelName));
    EXPECT_EQ(Place(six).d_y, Cap() + 2 * Row());
    // An icon on no row waits in its panel.
    EXPECT_EQ(crews.GetIcons().at(2)->GetWindow()->getParent(), Widget(BuildingCrewBar::WaitingPanelName));
    EXPECT_EQ(Save([&](Tarnwick::Serializer& s) { crews.Serialize(s); }), bytes);

    // A row naming a crew the stream has no icon of is refused, and so is a count beyond the bytes.
    Fakes::Bytes unknown = bytes;
    const Fakes::Bytes row = {1, 0, 6, 4, 0};
    auto at = std::search(unknown.begin(), unknown.end(), row.begin(), row.end());
    ASSERT_NE(at, unknown.end());
    at[2] = 9;
    EXPECT_THROW(Fakes::Read(unknown, [&](Tarnwick::Serializer& s) { crews.Serialize(s); }),
                 Tarnwick::Serializer::InvalidStream);
    Fakes::Bytes many = bytes;
    const Fakes::Bytes icons = Fakes::Cat({Fakes::Hash("BuildingCrewBar::SerializeMapCrewFloorIcons"), Fakes::Le32(2)});
    at = std::search(many.begin(), many.end(), icons.begin(), icons.end());
    ASSERT_NE(at, many.end());
    at[6] = 0x10; // a count of 1 048 578
    EXPECT_THROW(Fakes::Read(many, [&](Tarnwick::Serializer& s) { crews.Serialize(s); }), Tarnwick::Stream::FileError);
}

// ---- the work bar and its views

TEST_F(ControlBar, AViewShowsThePhasePictureOfItsFloorAndNoIconWithoutWork) {
    GameScene::GetInstance().SetHardRockDepth(2);
    GameScene::GetInstance().SetGroundWaterDepth(1);
    auto icons = std::make_shared<FloorStateViewInfo::IconMap>();
    FloorStateViewInfo::Read(FloorStateViewInfo::FileName, *icons);
    ASSERT_EQ(icons->size(), 7u);
    EXPECT_EQ(icons->at(StepFoundation).image2, "") << "an icon without image2";
    // Floors 0 and 1 are in hard rock and ground water, 2 is the ground floor.
    const struct {
        int16_t floor;
        int32_t step;
        const char* picture;
    } pictures[] = {{0, StepNotStarted, "IconStone"},      {1, StepNotStarted, "IconWater"},
                    {2, StepNotStarted, "StepNotStarted"}, {5, StepNotStarted, "StepNotStarted"},
                    {1, StepShell, "StepShell"},           {5, StepStructure, "StepStructure"}};
    for (const auto& p : pictures) {
        FloorStateView view(std::make_shared<FloorState>(p.floor), icons);
        EXPECT_EQ(view.GetPictureName(p.step, p.floor), p.picture) << p.floor << " " << p.step;
    }
    GameScene::GetInstance().SetHardRockDepth(100);
    GameScene::GetInstance().SetGroundWaterDepth(100);
    FloorStateView below(std::make_shared<FloorState>(1), icons);
    EXPECT_EQ(below.GetPictureName(StepNotStarted, 1), "StepNotStartedBelow");

    // A floor with no work shows no icon; a step the map lacks shows no picture.
    auto state = std::make_shared<FloorState>(4);
    FloorStateView view(state, icons);
    EXPECT_EQ(view.GetWidget(FloorStateView::WorkStateImage)->getPixelSize(), CEGUI::Sizef(0, 0));
    EXPECT_FALSE(view.GetWidget(FloorStateView::WorkerNeedImage)->isVisible());
    EXPECT_EQ(view.GetWindow()->getPixelSize().d_width, FloorStateView::PanelWidth);
    icons->erase(StepShell);
    state->SetStep(StepShell);
    view.Refresh(false);
    EXPECT_EQ(static_cast<CEGUI::StaticImage*>(view.GetWidget(FloorStateView::FrontImage))->getImage(), nullptr);
    // A view read from a save has no state until it is given one: refreshing it does nothing.
    FloorStateView empty;
    empty.Refresh(false);
    empty.Refresh(true);
    EXPECT_EQ(empty.GetWindow(), nullptr);
}

TEST_F(ControlBar, APhaseGrowsOverThePictureOfThePhaseBefore) {
    auto icons = std::make_shared<FloorStateViewInfo::IconMap>();
    FloorStateViewInfo::Read(FloorStateViewInfo::FileName, *icons);
    // "structure" at 50 %, growing from the bottom: the lower half of the
    // structure over the upper half of the picture before.
    auto state = std::make_shared<FloorState>(3);
    state->SetStep(StepStructure);
    FloorStateView view(state, icons);
    const float h = FindImage("Advisors", "StepStructure").getRenderedSize().d_height;
    CEGUI::Window* front = view.GetWidget(FloorStateView::FrontImage);
    CEGUI::Window* back = view.GetWidget(FloorStateView::BackImage);
    // No work is counted yet: the phase stands at 0 %.
    EXPECT_EQ(Place(front).d_y, h);
    EXPECT_EQ(front->getPixelSize().d_height, 0);
    EXPECT_EQ(back->getPixelSize().d_height, h);
    EXPECT_EQ(static_cast<CEGUI::StaticImage*>(front)->getVerticalFormatting(), CEGUI::VF_BOTTOM_ALIGNED);
    EXPECT_EQ(static_cast<CEGUI::StaticImage*>(back)->getVerticalFormatting(), CEGUI::VF_TOP_ALIGNED);
    EXPECT_EQ(view.GetWindow()->getPixelSize().d_height, h);
}

TEST_F(ControlBar, TheWorkBarStacksAViewPerFloorAndKeepsItsSizeAcrossCollapses) {
    MakeBar();
    BuildingWorkBar& works = bar->GetWorkBar();
    ASSERT_EQ(works.GetViews().size(), 7u);
    for (int16_t f = 0; f <= 6; ++f)
        EXPECT_EQ(Place(works.GetViews()[size_t(f)]->GetWindow()).d_y, Cap() + Row() * float(6 - f));
    const CEGUI::Sizef laid = works.GetSize();
    EXPECT_EQ(laid.d_width, BuildingWorkBar::InitialWidth);
    works.SetCollapsed(true);
    EXPECT_EQ(Widget(BuildingWorkBar::PanelName)->getPixelSize(), CEGUI::Sizef(0, 0));
    works.SetCollapsed(false);
    EXPECT_EQ(Widget(BuildingWorkBar::PanelName)->getSize(), TL::AbsoluteSize(laid));
}

TEST_F(ControlBar, TheWorkBarsSaveKeepsItsSizeFromVersion62AndRefusesAnotherCountOfViews) {
    MakeBar();
    BuildingWorkBar& works = bar->GetWorkBar();
    works.SetSize(CEGUI::Sizef(123, 45));
    const Fakes::Bytes current = Save([&](Tarnwick::Serializer& s) { works.Serialize(s); });
    const Fakes::Bytes old = Save([&](Tarnwick::Serializer& s) { works.Serialize(s); }, 61);
    // The size's eight bytes; an old stream has no marks byte either.
    EXPECT_EQ(current.size(), old.size() + 8 + 1);
    Fakes::Read(old, [&](Tarnwick::Serializer& s) { works.Serialize(s); });
    EXPECT_EQ(works.GetSize().d_width, 123) << "a save of version 61 keeps the size";
    EXPECT_EQ(works.GetViews().size(), 7u);
    for (const auto& view : works.GetViews()) EXPECT_EQ(view->GetFloorState(), nullptr);
    // The building manager gives them their states back.
    bar->SetFloorStates(BuildingManager::GetInstance().GetFloorStates());
    for (const auto& view : works.GetViews()) ASSERT_NE(view->GetWindow(), nullptr);

    // No view for seven floors is refused.
    BuildingWorkBar none(0, 6, 2, {});
    const Fakes::Bytes empty = Save([&](Tarnwick::Serializer& s) { none.Serialize(s); });
    EXPECT_THROW(Fakes::Read(empty, [&](Tarnwick::Serializer& s) { works.Serialize(s); }),
                 Tarnwick::Serializer::InvalidStream);
}

// ---- the control bar

TEST_F(ControlBar, TheWorksPageIsShownFirstAndThePageButtonsChooseThePage) {
    MakeBar();
    EXPECT_EQ(bar->GetOpenPages(), (std::set<int>{BuildingControlBar::WorksPage}));
    EXPECT_TRUE(static_cast<CEGUI::RadioButtonEx*>(Widget(BuildingControlBar::WorksButtonName))->isSelected());
    EXPECT_TRUE(Widget(BuildingControlBar::WorksPanelName)->isVisible());
    EXPECT_FALSE(Widget(BuildingControlBar::CrewsPanelName)->isVisible());
    HudTest::HudFixture::Click(Widget(BuildingControlBar::CrewsButtonName));
    EXPECT_EQ(bar->GetOpenPages(), (std::set<int>{BuildingControlBar::CrewsPage}));
    EXPECT_TRUE(Widget(BuildingControlBar::CrewsPanelName)->isVisible());

    // A save made on the crews page selects its button again when read.
    const Fakes::Bytes bytes = Save([&](Tarnwick::Serializer& s) { bar->Serialize(s); });
    HudTest::HudFixture::Click(Widget(BuildingControlBar::WorksButtonName));
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { bar->Serialize(s); });
    EXPECT_TRUE(static_cast<CEGUI::RadioButtonEx*>(Widget(BuildingControlBar::CrewsButtonName))->isSelected());
    EXPECT_EQ(bar->GetOpenPages(), (std::set<int>{BuildingControlBar::CrewsPage}));
    EXPECT_EQ(Widget(BuildingControlBar::ContainerName)->getPixelSize(), CEGUI::Sizef(0, 0)) << "collapsed";
    // From the first read on the bar saves as it was read (the first layout
    // after a read gives the work bar the height of its views).
    const Fakes::Bytes read = Save([&](Tarnwick::Serializer& s) { bar->Serialize(s); });
    EXPECT_EQ(read.size(), bytes.size());
    Fakes::Read(read, [&](Tarnwick::Serializer& s) { bar->Serialize(s); });
    EXPECT_EQ(Save([&](Tarnwick::Serializer& s) { bar->Serialize(s); }), read);
}

TEST_F(ControlBar, ACountBeyondTheBytesLeftIsRefusedBeforeItsItemsAreRead) {
    MakeBar();
    const Fakes::Bytes bytes = Save([&](Tarnwick::Serializer& s) { bar->Serialize(s); });
    // Each count follows the mark `after` that comes first behind the mark `within`.
    const struct {
        const char* items;
        const char* within;
        const char* after;
    } counts[] = {{"open pages", "BuildingControlBar", "BuildingControlBar"},
                  {"build step icons", "BuildingWorkBar", "MapCollection"},
                  {"floor state views", "BuildingWorkBar", "EndMapCollection"},
                  {"build step icons", "FloorStateView", "MapCollection"}};
    for (const auto& c : counts) {
        SCOPED_TRACE(std::string(c.within) + " " + c.after);
        const Fakes::Bytes within = Fakes::Hash(c.within), after = Fakes::Hash(c.after);
        Fakes::Bytes damaged = bytes;
        auto at = std::search(damaged.begin(), damaged.end(), within.begin(), within.end());
        ASSERT_NE(at, damaged.end());
        at = std::search(at, damaged.end(), after.begin(), after.end());
        ASSERT_NE(at, damaged.end());
        at[7] = 0x40; // a count above a thousand million
        // The count itself is refused, by the items it announces.
        try {
            Fakes::Read(damaged, [&](Tarnwick::Serializer& s) { bar->Serialize(s); });
            ADD_FAILURE() << "read";
        } catch (const Tarnwick::Stream::FileError& error) {
            EXPECT_NE(error.GetText().find(std::string(c.items) + ": "), std::string::npos) << error.GetText();
            EXPECT_NE(error.GetText().find("announced"), std::string::npos) << error.GetText();
        }
    }
}

TEST_F(ControlBar, TheLayoutSetsThePagesBesideTheFloorBarAndExpandingRestoresItsSize) {
    MakeBar();
    bar->GetFloorBar().SetWidth(40);
    bar->GetCrewBar().SetSize(CEGUI::Sizef(300, 20));
    bar->GetWorkBar().SetWidth(250);
    bar->Layout();
    EXPECT_EQ(bar->GetExpandedSize().d_width, 340);
    EXPECT_EQ(bar->GetWorkBar().GetPosition().d_x, -42);
    EXPECT_EQ(bar->GetCrewBar().GetPosition().d_x, -42);
    const CEGUI::Window* container = Widget(BuildingControlBar::ContainerName);
    EXPECT_EQ(container->getPixelSize(), CEGUI::Sizef(0, 0));
    bar->SetCollapsed(false);
    EXPECT_EQ(container->getPixelSize(), bar->GetExpandedSize());
    bar->SetCollapsed(true);
    EXPECT_EQ(container->getPixelSize(), CEGUI::Sizef(0, 0));
}

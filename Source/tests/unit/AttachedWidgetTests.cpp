// Attached widgets and the tutorial's arrows on the null renderer: the
// anchors and floors of a widget's point, its saved form, and the arrows a
// tutorial points at widgets with the properties it changes.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <memory>
#include <set>
#include "Core/Scene/GameScene.h"
#include "Mechanics/Projects/TutorialHandler.h"
#include "TestFiles.h"
#include <filesystem>
#include "Core/Shell/GameEngine.h"
#include "SaveBytes.h"
#include "Serializer.h"
#include "TLMetrics.h"
#include "Tools/Error.h"
#include "UI/Interface/AttachedWidget.h"
#include "UI/Interface/GameUI.h"
#include "UI/Interface/TutorialArrows.h"
#include "unit/HudTestSupport.h"

using namespace Build;
namespace Fakes = Tarnwick::Fakes;
namespace TL = CEGUI::TLMetrics;

namespace {

// A widget over a window of its own.
struct Marker : AttachedWidget {
    Marker(const Point& point, const AttachedWidgetPlacement& placement, int16_t flags)
        : AttachedWidget(point, placement, flags) {}
    // The tests that use Marker look at its point, floor and saved form, none of which needs a
    // real window, so there is none to give.
    CEGUI::Window* GetWindow() const override { return nullptr; }
    int GetTypeId() const override { return 1001; }
};

using Pair = std::pair<float, float>;

// The demo's scene and camera over the floors 0 to 6, ground 2.
struct Attached : HudTest::HudFixture {};

} // namespace

TEST(AttachedWidgetAnchors, AnchorsMoveTheWindowByItsSizeThenTheScreenOffset) {
    const struct {
        // The anchors count half sizes: 0 takes nothing off, 1 half the size, 2 the whole of it.
        // With a size of 0.1 by 0.2 at (0.5, 0.5), anchors 1 and 2 give 0.5 - 0.05 = 0.45 and 0.5
        // - 0.2 = 0.3. The screen offset is added after that, so 0.45 + 0.01 = 0.46 in the last
        // case.
        int32_t horizontal, vertical;
        float offsetX, offsetY;
        Pair expected;
    } cases[] = {
        {0, 0, 0, 0, {0.5f, 0.5f}},
        // The middle of the lower edge on the point.
        {1, 2, 0, 0, {0.45f, 0.3f}},
        {2, 1, 0, 0, {0.4f, 0.4f}},
        {1, 0, 0.01f, -0.02f, {0.46f, 0.48f}},
    };
    for (const auto& c : cases) {
        AttachedWidgetPlacement placement;
        placement.horizontalAnchor = c.horizontal;
        placement.verticalAnchor = c.vertical;
        placement.screenOffsetX = c.offsetX;
        placement.screenOffsetY = c.offsetY;
        const Pair p = AttachedWidget::Anchor({0.5f, 0.5f}, 0.1f, 0.2f, placement);
        EXPECT_NEAR(p.first, c.expected.first, 1e-6f) << c.horizontal << " " << c.vertical;
        EXPECT_NEAR(p.second, c.expected.second, 1e-6f) << c.horizontal << " " << c.vertical;
    }
}

TEST_F(Attached, TheFloorFlagsGiveTheFloorOrTakeItFromThePoint) {
    const GameScene& scene = GameScene::GetInstance();
    const AttachedWidget::Point high = scene.BlockToWorld(3, 4, 5);
    // A flag of 0 or more is the floor itself, whatever the height of the point: 3 wins at y 0,
    // where the point alone would give the ground floor, and 0 wins at the high point.
    // FloorFromPosition and -1 both ask for the floor at the point's height.
    const struct {
        AttachedWidget::Point point;
        int16_t flags;
        int16_t floor;
    } cases[] = {
        {{10, 0, 10}, AttachedWidget::FloorFromPosition, scene.GetGroundFloor()},
        {{high.x, high.y + 0.5f, high.z}, AttachedWidget::FloorFromPosition, scene.WorldToBlock(high).floor},
        {{high.x, high.y + 0.5f, high.z}, -1, scene.WorldToBlock(high).floor},
        {{10, 0, 10}, 3, 3},
        {{high.x, high.y, high.z}, 0, 0},
    };
    for (const auto& c : cases) {
        Marker marker(c.point, AttachedWidgetPlacement{}, c.flags);
        EXPECT_EQ(marker.GetFloor(), c.floor) << c.flags << " at y " << c.point.y;
    }
    Marker marker({1, 2, 3}, AttachedWidgetPlacement{}, 1);
    // The second number of a GridPosition is the floor, so this block gives 5. The same block with
    // the flag 2 gives 2: the rule of the constructor holds for later moves too.
    marker.SetBlockPosition(GridPosition(3, 5, 4), AttachedWidget::FloorFromPosition);
    EXPECT_EQ(marker.GetFloor(), 5);
    marker.SetBlockPosition(GridPosition(3, 5, 4), 2);
    EXPECT_EQ(marker.GetFloor(), 2);
}

TEST_F(Attached, AWidgetSavesItsPointPlacementFloorAndFlagIn43Bytes) {
    AttachedWidgetPlacement placement;
    placement.worldOffset = {1, 2, 3};
    placement.horizontalAnchor = 1;
    placement.verticalAnchor = 2;
    placement.screenOffsetX = 0.25f;
    placement.screenOffsetY = -0.5f;
    // The flag 7 is a floor given outright and lies above the fixture's floors, so reading back 7
    // shows that the stored number returns unchanged and is not worked out again from the point.
    Marker saved({4, 5, 6}, placement, 7);
    saved.SetVisible(false);
    const Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { saved.Serialize(s); }, false);
    // An empty writer shows what Write puts into the stream by itself. Taking that off leaves the
    // widget's own bytes: 12 for the point, 12 for the world offset, 8 for the anchors, 8 for the
    // screen offsets, 2 for the floor and 1 for the flag make 43.
    const size_t head = Fakes::Write([](Tarnwick::Serializer&) {}, false).size();
    EXPECT_EQ(bytes.size(), head + AttachedWidget::SavedSize);
    // The widget read into starts with another point and another floor, so a value that Serialize
    // failed to carry over would show in the comparisons below.
    Marker read({0, 0, 0}, AttachedWidgetPlacement{}, 0);
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { read.Serialize(s); });
    EXPECT_EQ(read.GetWorldPoint(), saved.GetWorldPoint());
    EXPECT_EQ(read.GetPlacement().worldOffset, placement.worldOffset);
    EXPECT_EQ(read.GetPlacement().horizontalAnchor, 1);
    EXPECT_EQ(read.GetPlacement().verticalAnchor, 2);
    EXPECT_FLOAT_EQ(read.GetPlacement().screenOffsetY, -0.5f);
    EXPECT_EQ(read.GetFloor(), 7);
    EXPECT_FALSE(read.IsVisible());
}

namespace {

// The arrows of an interface set up on the demo's layout, pointing at its buttons.
struct Arrows : HudTest::HudFixture {
    // The base fixture comes first because the interface is built on the engine and the layout it
    // prepares. The arrows exist only once Init has run.
    void SetUp() override {
        HudFixture::SetUp();
        ui = std::make_unique<GameUI>(GameEngine::GetInstance());
        ui->Init();
        arrows = ui->GetTutorialArrows();
    }
    // The reverse of SetUp: the interface goes while the engine and the windows of the base
    // fixture still stand. After the reset the arrows pointer must not be used.
    void TearDown() override {
        ui.reset();
        HudFixture::TearDown();
    }
    std::unique_ptr<GameUI> ui;
    // Borrowed from the interface, never deleted here.
    TutorialArrows* arrows = nullptr;
};

} // namespace

TEST_F(Arrows, AnArrowStandsBesideItsTargetWhileTheTargetIsShown) {
    arrows->Show("Play", "ArrowDown");
    EXPECT_TRUE(arrows->IsPlacing());
    CEGUI::Window* target = Widget("Play");
    const auto* shown = arrows->FindArrows(target);
    // The assertion stops the test on a null or empty list, since front() below would be undefined
    // on either.
    ASSERT_TRUE(shown && shown->size() == 1);
    // This reference points into the list of the target's arrows, so it must not be used once Hide
    // has dropped that list.
    const TutorialArrows::Arrow& arrow = shown->front();
    // Centred above its target, by the layout's own alignments.
    EXPECT_EQ(arrow.horizontal, 1);
    EXPECT_EQ(arrow.vertical, 0);
    // The arrow's place and visibility are brought up to date in the frame, not by Show or
    // setVisible, so a frame has to pass before they are checked.
    NextFrame();
    const CEGUI::Rectf t = target->getUnclippedOuterRect().get(), a = arrow.window->getUnclippedOuterRect().get();
    EXPECT_TRUE(arrow.window->isVisible());
    // Alignment 0 down the screen puts the arrow's lower edge on the target's upper edge;
    // alignment 1 across it puts the two middles on one line.
    EXPECT_FLOAT_EQ(a.bottom(), t.top());
    EXPECT_FLOAT_EQ(a.left() + a.getWidth() / 2, t.left() + t.getWidth() / 2);
    target->setVisible(false);
    NextFrame();
    EXPECT_FALSE(arrow.window->isVisible());
    target->setVisible(true);
    arrows->Hide("Play");
    EXPECT_EQ(arrows->FindArrows(target), nullptr);
    EXPECT_FALSE(arrows->IsPlacing());
    // A name without a widget is an error rather than a call that does nothing, so a misspelt
    // target in a script is noticed.
    EXPECT_THROW(arrows->Hide("NoSuchWidget"), Tarnwick::Error);
}

TEST_F(Arrows, AnArrowNeverTakesTheNumberOfOneStillShown) {
    arrows->Show("Play", "ArrowDown");
    // Play holds number 0 and these 49 arrows take 1 to 49. Hiding them frees their numbers but
    // leaves the running count wrapped round to 0, where a plain count would hand out Play's
    // number again.
    for (int i = 1; i < TutorialArrows::Numbers; ++i) arrows->Show("Pause", "ArrowDown");
    arrows->Hide("Pause");
    // The count wrapped to 0, which the first arrow still holds.
    arrows->Show("Fast", "ArrowDown");
    const int first = arrows->FindArrows(Widget("Play"))->front().number;
    const int next = arrows->FindArrows(Widget("Fast"))->front().number;
    EXPECT_EQ(first, 0);
    EXPECT_NE(next, first);
    EXPECT_NE(arrows->FindArrows(Widget("Play"))->front().window, arrows->FindArrows(Widget("Fast"))->front().window);
    // Fifty shown at once: the next goes beyond.
    for (int i = 0; i < TutorialArrows::Numbers; ++i) arrows->Show("Slow", "ArrowDown");
    // Play and Fast hold one arrow each and Slow holds fifty, which makes 52 numbers that must all
    // differ. The insert reports false for a number already in the set.
    std::set<int> numbers;
    for (const char* target : {"Play", "Fast", "Slow"})
        for (const auto& arrow : *arrows->FindArrows(Widget(target))) EXPECT_TRUE(numbers.insert(arrow.number).second);
}

TEST_F(Arrows, ResetGivesBackTheArrowsAndTheFirstChangedPropertyOfEachWidget) {
    CEGUI::Window* play = Widget("Play");
    // Both values are read before the first change. Alpha is what Reset must bring back; Text is
    // put back by hand at the end, because Reset leaves it changed.
    const CEGUI::String alpha = play->getProperty("Alpha"), text = play->getProperty("Text");
    arrows->SetProperty("Play", "Alpha", "0.5");
    arrows->SetProperty("Play", "Text", "Go");
    // The second change of Alpha must not replace the kept value with 0.5, the one it finds: Reset
    // has to go back to the value from before the first change.
    arrows->SetProperty("Play", "Alpha", "0.25");
    arrows->Show("Play", "ArrowDown");
    EXPECT_FLOAT_EQ(play->getAlpha(), 0.25f);
    arrows->Reset();
    EXPECT_EQ(play->getProperty("Alpha"), alpha);
    EXPECT_EQ(play->getProperty("Text"), "Go") << "only the first property is kept";
    EXPECT_EQ(arrows->GetTargetCount(), 0u);
    EXPECT_FALSE(arrows->IsPlacing());
    EXPECT_THROW(arrows->SetProperty("NoSuchWidget", "Alpha", "1"), Tarnwick::Error);
    play->setProperty("Text", text);
}

TEST_F(Arrows, AScriptPointsAtAButtonAndItsClickMovesTheScriptOn) {
    // The arrows' layouts are looked for from the working folder.
    std::error_code ec;
    // With an error code these calls do not throw, so a folder or link left by an earlier run does
    // no harm.
    std::filesystem::create_directories("Data/Interface", ec);
    std::filesystem::create_symlink(std::string(SOURCE_ROOT) + "/Data/Interface/tutorialLayouts",
                                    "Data/Interface/tutorialLayouts", ec);
    TestFiles::TempDir dir;
    // The first item runs in state 0, shows the arrow and sets state 1. The second needs state 1
    // and the click together, then hides the arrow and sets state 2.
    dir.Write("T09.xml", R"(<TUTORIAL_FILE>
      <ITEM><CONDITION test="state_value" value="0"/>
        <ACTION type="show_arrow" parameter="Fast:ArrowDown"/><ACTION type="change_state" parameter="1"/></ITEM>
      <ITEM><CONDITION test="state_value" value="1"/><CONDITION test="button_click:Fast" value="true"/>
        <ACTION type="hide_arrow" parameter="Fast"/><ACTION type="change_state" parameter="2"/></ITEM>
    </TUTORIAL_FILE>)");
    // The state is shared by the whole program and StateValue gives a reference to it, so the old
    // number is kept here and written back at the end for the tests that follow.
    const int32_t state = Tutorial::StateValue();
    Tutorial::StateValue() = 0;
    Tutorial::Handler handler;
    handler.ReadTutorialFile(dir.File("T09.xml"));
    handler.ReadScript();
    handler.Update();
    ASSERT_NE(arrows->FindArrows(Widget("Fast")), nullptr);
    // In state 1 the second item meets only one of its two conditions, so this update must leave
    // the state alone.
    handler.Update();
    EXPECT_EQ(Tutorial::StateValue(), 1) << "no click yet";
    Click(Widget("Fast"));
    handler.Update();
    EXPECT_EQ(Tutorial::StateValue(), 2);
    EXPECT_EQ(arrows->FindArrows(Widget("Fast")), nullptr);
    handler.Clear();
    Tutorial::StateValue() = state;
}

// The control bar's crews page in a running level: a crew sent onto a floor
// shows its icon on that floor's row of the collapsed bar, drawn on the
// screen beside the floor's button.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <filesystem>
#include "GameProcess.h"
#include "InProcessLevelTest.h"
#include "UI/Interface/ControlBar/BuildingControlBar.h"
#include "UI/Interface/ControlBar/CrewIcon.h"

namespace fs = std::filesystem;
using namespace Build;
using BuildingConstruction::BuildingControlBar;
using BuildingConstruction::CrewIcon;

namespace {

class CrewBarWindowTest : public GameTests::InProcessLevelTest {
protected:
    CrewBarWindowTest() : InProcessLevelTest("crewbar", true) {}
};

} // namespace

TEST_F(CrewBarWindowTest, ACrewOnAFloorShowsItsIconOnThatFloorsRow) {
    CloseInfoMessages();
    ASSERT_NO_FATAL_FAILURE(ConfirmTheDig());
    ASSERT_NO_FATAL_FAILURE(MoveCrewOntoThePlot(1));
    Frames(5);
    ASSERT_NO_FATAL_FAILURE(ClickOn(Widget(BuildingControlBar::CrewsButtonName)));
    ParkThePointer();
    CEGUI::Window* icon = Widget(CrewIcon::WindowNameOf(1));
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->getParent(), Widget(BuildingControlBar::CrewsPanelName)) << "the crew's icon is on no row";
    EXPECT_TRUE(icon->isEffectiveVisible());
    // The icon's square on the screen, with and without it: the site beside
    // the bar moves on, the square holds only the icon.
    const CEGUI::Rectf area = icon->getUnclippedOuterRect().get();
    const int x = int(area.left()), y = int(area.top()), w = int(area.getWidth()), h = int(area.getHeight());
    const fs::path shown = Shot("icon"), square = shown.parent_path() / "crewbar-icon-square.png";
    icon->setVisible(false);
    Frames(5);
    const fs::path hidden = Shot("no-icon"), ground = hidden.parent_path() / "crewbar-no-icon-square.png";
    icon->setVisible(true);
    GameTests::Crop(shown, x, y, w, h, square);
    GameTests::Crop(hidden, x, y, w, h, ground);
    EXPECT_GT(GameTests::DifferingPixels(square, ground, 10), w * h / 3) << "the icon is not drawn";
}

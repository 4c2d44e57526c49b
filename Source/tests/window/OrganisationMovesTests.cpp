// The organisation window in this test process, driven through a private X
// server by the pointer and the keys, on a site whose connections and huts
// take the hires: the crews' key opens it and holds the game; the first CV
// dragged onto crew 2's column hires the worker into crew 2 and the money
// falls; his item dragged to crew 3 moves him there; dropped on the CVs he is
// dismissed and his CV comes back; crew 3's button shows that crew alone; the
// close button, clicked after the pointer rested on it, closes the window and
// the game runs again.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include "Graphics/GUIWidgetHandler.h"
#include "InProcessLevelTest.h"
#include "Mechanics/Projects/Budget.h"
#include "Mechanics/Workforce/Crew.h"
#include "RadioButtonEx.h"
#include "UI/Interface/GameUI.h"
#include "UI/Items/IItem.h"
#include "UI/Organization/IOrganizationColumn.h"
#include "UI/Organization/OrganizationControlBar.h"
#include "UI/Organization/OrganizationWindow.h"

using namespace Build;

namespace {

class OrganisationMovesTest : public GameTests::InProcessLevelTest {
protected:
    OrganisationMovesTest() : InProcessLevelTest("organisationmoves", true) {}
    void SetUp() override {
        InProcessLevelTest::SetUp();
        if (!game) return;
        ASSERT_NO_FATAL_FAILURE(InstallTheHiresFacilities());
    }

    static std::pair<int, int> Middle(const CEGUI::Window* window) {
        const CEGUI::Rectf area = window->getUnclippedOuterRect().get();
        return {int(area.getPosition().d_x + area.getWidth() / 2), int(area.getPosition().d_y + area.getHeight() / 2)};
    }
    OrganizationWindow& Window() { return *GameUI::GetCurrent()->GetOrganizationWindow(); }
    IOrganizationColumn& Column(ColumnKind kind, int crew = -1) { return *Window().FindColumn(kind, crew); }
    uint8_t CrewOf(const Worker* worker) {
        const Crew* crew = game->GetCrewManagement()->FindCrewOfMember(worker);
        return crew ? crew->GetId() : 0xff;
    }
};

} // namespace

TEST_F(OrganisationMovesTest, AWorkerHiredOntoACrewMovesToAnotherAndIsDismissedOntoTheCVs) {
    GameUI* ui = GameUI::GetCurrent();
    ASSERT_TRUE(ui && ui->GetOrganizationWindow());
    HumanResource& people = *game->GetHumanResource();
    ASSERT_TRUE(people.GetEmployed().empty());
    ASSERT_FALSE(game->IsPaused());
    const int32_t money = Budget::GetInstance().GetMoney();

    // The crews' key opens the window on the crews, and the game stands.
    ASSERT_TRUE(PointAt(512, 740));
    X("key F2");
    ASSERT_TRUE(FramesUntil([&] { return Window().IsVisible(); })) << "the crews' key opens nothing";
    EXPECT_TRUE(game->IsPaused());
    IOrganizationColumn& cvs = Column(ColumnKind::CV);
    const size_t candidates = cvs.GetItems().size();
    ASSERT_GT(candidates, 0u);

    DragOnto(cvs.GetItems().front()->GetWindow(), Column(ColumnKind::Crew, 2).GetColumnPanel());
    ASSERT_TRUE(FramesUntil([&] { return people.GetEmployed().size() == 1; })) << "the drop hires nobody";
    Worker* worker = people.GetEmployed().front()->GetWorker();
    ASSERT_TRUE(worker);
    EXPECT_EQ(CrewOf(worker), 2);
    EXPECT_EQ(cvs.GetItems().size(), candidates - 1) << "the CV stays";
    ASSERT_EQ(Column(ColumnKind::Crew, 2).GetItems().size(), 1u) << "crew 2 shows nobody";
    EXPECT_LT(Budget::GetInstance().GetMoney(), money) << "the hire costs nothing";

    DragOnto(Column(ColumnKind::Crew, 2).GetItems().front()->GetWindow(), Column(ColumnKind::Crew, 3).GetColumnPanel());
    ASSERT_TRUE(FramesUntil([&] { return CrewOf(worker) == 3; })) << "he stays in crew " << int(CrewOf(worker));
    EXPECT_TRUE(Column(ColumnKind::Crew, 2).GetItems().empty());
    ASSERT_EQ(Column(ColumnKind::Crew, 3).GetItems().size(), 1u);

    DragOnto(Column(ColumnKind::Crew, 3).GetItems().front()->GetWindow(), cvs.GetColumnPanel());
    ASSERT_TRUE(FramesUntil([&] { return people.GetEmployed().empty(); })) << "the drop dismisses nobody";
    EXPECT_TRUE(Column(ColumnKind::Crew, 3).GetItems().empty());
    EXPECT_EQ(cvs.GetItems().size(), candidates) << "his CV does not come back";

    // Crew 3's button: that crew's columns alone.
    ClickOn(Window().GetControlBar().GetCrewButtons().at(3));
    ASSERT_TRUE(FramesUntil([&] { return !Column(ColumnKind::Crew, 2).IsVisible(); }));
    for (uint8_t crew = 1; crew <= 4; ++crew) EXPECT_EQ(Column(ColumnKind::Crew, crew).IsVisible(), crew == 3) << crew;

    // The close button, the pointer resting on it first.
    auto* frame =
        dynamic_cast<CEGUI::FrameWindow*>(Tarnwick::GUIWidgetHandler::GetInstance().GetWidget("_organizationWindow"));
    ASSERT_TRUE(frame);
    auto [x, y] = Middle(frame->getCloseButton());
    ASSERT_TRUE(PointAt(x, y));
    const auto rest = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < rest) Frames(1);
    X("click 1");
    ASSERT_TRUE(FramesUntil([&] { return !Window().IsVisible(); })) << "the close button leaves the window open";
    EXPECT_FALSE(game->IsPaused());
}

// The player scrolls the workers' CVs by the pane's arrows down to the last
// one, whole and with the bar's arrows whole beside it; again once the
// technicians' CVs, in the middle of the list, have gone with their hire.
TEST_F(OrganisationMovesTest, TheLastCVComesIntoViewByThePanesArrows) {
    const auto showTheLast = [this] {
        ASSERT_NO_FATAL_FAILURE(OpenTheOrganisation(OrganizationWindow::Workers));
        IOrganizationColumn& cvs = Column(ColumnKind::CV);
        ASSERT_GT(cvs.GetItems().size(), 1u);
        ASSERT_NO_FATAL_FAILURE(ShowInItsList(cvs.GetItems().back()->GetWindow()));
        const CEGUI::Window* pane = cvs.GetColumnPanel();
        EXPECT_EQ(pane->getOuterRectClipper(), pane->getUnclippedOuterRect().get()) << "the frame cuts the pane";
    };
    ASSERT_NO_FATAL_FAILURE(showTheLast());
    ASSERT_NO_FATAL_FAILURE(CloseTheOrganisation());
    int hired = 0;
    ASSERT_NO_FATAL_FAILURE(HireByTheCVs(2, {"technician"}, hired));
    ASSERT_GT(hired, 0);
    ASSERT_NO_FATAL_FAILURE(showTheLast());
}

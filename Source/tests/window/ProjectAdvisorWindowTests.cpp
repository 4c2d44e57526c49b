// The project advisor in a running level: its HUD button and expense node
// clicked as a player clicks them, and the diagram's curves (the building
// site's among them) against the spending that the week ends report, at the
// fastest speed.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <array>
#include <memory>
#include <vector>
#include "Core/Messages/ExpenseMessage.h"
#include "Diagram.h"
#include "FrameRunner.h"
#include "Graphics/GUIWidgetHandler.h"
#include "InProcessLevelTest.h"
#include "RadioButtonEx.h"
#include "UI/Advisors/Advisor.h"
#include "UI/Advisors/AdvisorElement.h"
#include "UI/Advisors/AdvisorElementExpenseDiagram.h"
#include "UI/Advisors/AdvisorProject.h"
#include "UI/Interface/GameUI.h"

using namespace Build;

namespace {

// The spending of every week end by row, heard after the diagram books it.
struct WeekSpending : Tarnwick::IReceiver {
    WeekSpending() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~WeekSpending() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    bool IsInterestedIn(unsigned id) const override { return id == MSG_WEEK_ENDED; }
    void HandleMessage(const Tarnwick::Message& message) override {
        if (const auto* week = dynamic_cast<const ExpenseMessage*>(&message)) {
            ++weeks;
            for (int row = 0; row < 4; ++row)
                for (int32_t cell : week->GetExpenses().GetRow(row)) total[size_t(row)] += double(uint32_t(cell));
        }
    }
    std::array<double, 4> total{};
    int weeks = 0;
};

class ProjectAdvisorWindowTest : public GameTests::InProcessLevelTest {
protected:
    ProjectAdvisorWindowTest() : GameTests::InProcessLevelTest("projectadvisor", true) {}
    void SetUp() override {
        GameTests::InProcessLevelTest::SetUp();
        if (!game) return;
        GameUI* ui = GameUI::GetCurrent();
        ASSERT_NE(ui, nullptr);
        CloseInfoMessages();
        project = ui->GetAdvisor(Build::AdvisorProject);
    }
    bool Click(CEGUI::Window* window) {
        const CEGUI::Rectf area = window->getUnclippedOuterRect().get();
        if (!PointAt(int(area.getPosition().d_x + 12), int(area.getPosition().d_y + area.getHeight() / 2)))
            return false;
        X("click 1");
        Frames(5);
        return true;
    }

    Advisor* project = nullptr;
};

} // namespace

TEST_F(ProjectAdvisorWindowTest, TheExpenseDiagramCurvesFollowTheWeeksSpendingAtTurbo) {
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(Click(project->GetHudButton()));
    ASSERT_TRUE(project->IsOpen());
    ASSERT_TRUE(Click(Tarnwick::GUIWidgetHandler::GetInstance().GetWidget("ProjectWindow_expenses")));
    ASSERT_TRUE(project->IsWindowVisible());
    auto* diagram = dynamic_cast<AdvisorElementExpenseDiagram*>(project->GetSelectedElement());
    ASSERT_NE(diagram, nullptr);
    EXPECT_NE(diagram->GetDiagram()->getParent(), nullptr);

    // The hires' salaries make the staff row grow.
    ASSERT_GT(HireDemoWorkers(), 0);
    auto curve = [&](int row) {
        return diagram->GetDiagram()->getValue(AdvisorElementExpenseDiagram::Rows[row].measurement,
                                               diagram->GetWeekCounter());
    };
    // What the curves held before: weeks ended before the receiver listened.
    std::array<float, 4> before{};
    for (int row = 0; row < 4; ++row) before[size_t(row)] = curve(row);
    WeekSpending spending;
    game->SetGameSpeed(SpeedTable::Count - 1);
    Tarnwick::FrameRunner runner(Engine(), 0.5f);
    ASSERT_TRUE(runner.RunUntil([&] { return spending.weeks >= 3; }, 400));
    EXPECT_GT(spending.total[0], 0.0);
    for (int row = 0; row < 4; ++row)
        EXPECT_FLOAT_EQ(curve(row) - before[size_t(row)], float(spending.total[size_t(row)])) << row;
    game->SetGameSpeed(2);
    Frames(3);
    Shot("diagram");

    // The briefings: the first page shows the pavilion's name.
    ASSERT_TRUE(Click(Tarnwick::GUIWidgetHandler::GetInstance().GetWidget("ProjectWindow_briefings")));
    EXPECT_EQ(project->GetSelectedElement(), project->FindElement("briefingalpha_1692"));
    EXPECT_FALSE(project->GetWidget("SC_Alpha")->getText().empty());
    EXPECT_EQ(diagram->GetDiagram()->getParent(), nullptr);
    Shot("briefing");

    // A progress entry shows its title.
    ASSERT_TRUE(Click(Tarnwick::GUIWidgetHandler::GetInstance().GetWidget("ProjectWindow_progress")));
    AdvisorElement* progress = project->FindElement("_167");
    ASSERT_EQ(project->GetSelectedElement(), progress);
    EXPECT_FALSE(progress->GetTitle().empty());
    EXPECT_EQ(project->GetWidget("_detailsTitle")->getText(), progress->GetTitle());
    EXPECT_TRUE(project->GetWidget("_detailsTitle")->isEffectiveVisible());
    Shot("progress");
}

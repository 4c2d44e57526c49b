// The six advisors in a running level, opened and closed as a player does:
// by the key each is bound to in Data/Configuration/Keyboard.xml, then by its
// HUD button, through the X server.
#include <gtest/gtest.h>
#include <thread>
#include <chrono>
#include <CEGUI/CEGUI.h>
#include <string>
#include "InProcessLevelTest.h"
#include "RadioButtonEx.h"
#include "UI/Advisors/Advisor.h"
#include "UI/Interface/GameUI.h"

using namespace Build;

namespace {

class AdvisorHudWindowTest : public GameTests::InProcessLevelTest {
protected:
    AdvisorHudWindowTest() : InProcessLevelTest("advisorhud", true) {}
    void SetUp() override {
        InProcessLevelTest::SetUp();
        if (game) CloseInfoMessages();
    }
    // The panel (its criteria tree) open under the selected HUD button.
    static bool PanelOpen(const Advisor& advisor) { return advisor.IsOpen() && advisor.GetHudButton()->isSelected(); }
    // Human resources' nodes open the organisation window (at its crews
    // page) in place of the advisor's own.
    bool Shows(const Advisor& advisor) const {
        if (advisor.GetType() == AdvisorHumanResources)
            return PanelOpen(advisor) && GameUI::GetCurrent()->GetOrganizationWindow()->IsVisible();
        return PanelOpen(advisor) && advisor.GetWindow()->isEffectiveVisible();
    }
    static bool Hidden(const Advisor& advisor) {
        return !advisor.IsOpen() && !advisor.GetWindow()->isEffectiveVisible() && !advisor.GetHudButton()->isSelected();
    }
};

} // namespace

TEST_F(AdvisorHudWindowTest, EachAdvisorsKeyAndHudButtonOpenAndCloseItsWindow) {
    GameUI* ui = GameUI::GetCurrent();
    ASSERT_NE(ui, nullptr);
    // By advisor type; the keys are the letters of their scan codes.
    const char* const keys[AdvisorCount] = {"h", "v", "a", "b", "p", "l"};
    for (int type = 0; type < AdvisorCount; ++type) {
        Advisor* advisor = ui->GetAdvisor(type);
        ASSERT_NE(advisor, nullptr);
        SCOPED_TRACE(GameUI::AdvisorButtons[type]);
        ParkThePointer();
        ASSERT_TRUE(Hidden(*advisor));
        X(std::string("key ") + keys[type]);
        Frames(5);
        EXPECT_TRUE(Shows(*advisor)) << "its key did not open it";
        for (int other = 0; other < AdvisorCount; ++other)
            if (other != type) EXPECT_FALSE(ui->GetAdvisor(other)->IsOpen()) << "another advisor opened with it";
        X(std::string("key ") + keys[type]);
        Frames(5);
        EXPECT_TRUE(Hidden(*advisor)) << "its key did not close it";
        EXPECT_FALSE(ui->GetOrganizationWindow()->IsVisible());

        ASSERT_NO_FATAL_FAILURE(ClickOn(Widget(GameUI::AdvisorButtons[type])));
        // The button opens the panel; a leaf of its tree opens the window.
        EXPECT_TRUE(PanelOpen(*advisor)) << "its button did not open it";
        // A second click within CEGUI's double-click time would be a double click.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ASSERT_NO_FATAL_FAILURE(ClickOn(Widget(GameUI::AdvisorButtons[type])));
        EXPECT_TRUE(Hidden(*advisor)) << "its button did not close it";
    }
}

// The logistics list holds more materials than its pane shows: the rows the
// player scrolls into view are drawn there, not kept as they were drawn out
// of view.
TEST_F(AdvisorHudWindowTest, AListsRowsScrolledIntoViewAreDrawn) {
    GameUI* ui = GameUI::GetCurrent();
    ASSERT_NE(ui, nullptr);
    ClickOn(ui->GetAdvisor(AdvisorLogistics)->GetHudButton());
    Frames(5);
    ClickOn(Widget("LogisticsWindow_materials"));
    Frames(5);
    CEGUI::Window* list = Widget("LogisticsWindow_list");
    ASSERT_TRUE(list && list->getParent() && list->getParent()->getParent());
    auto* pane = dynamic_cast<CEGUI::ScrollablePane*>(list->getParent()->getParent());
    ASSERT_NE(pane, nullptr);
    const auto inView = [](const CEGUI::Window* row) { return row->getOuterRectClipper().getWidth() > 0.0f; };
    const auto drawn = [](CEGUI::Window* row) { return row->getGeometryBuffer().getVertexCount() > 0; };
    ASSERT_GT(list->getChildCount(), 8u);
    CEGUI::Window* last = list->getChildAtIdx(list->getChildCount() - 1);
    ASSERT_FALSE(inView(last)) << "the list fits its pane";
    const CEGUI::Scrollbar* bar = pane->getHorzScrollbar();
    for (int click = 0; click < 120 && !inView(last); ++click) ClickOn(bar->getIncreaseButton());
    Frames(3);
    ASSERT_TRUE(inView(last)) << "the list did not scroll to its end: at " << bar->getScrollPosition() << " of "
                              << bar->getDocumentSize();
    for (size_t i = 0; i < list->getChildCount(); ++i) {
        CEGUI::Window* row = list->getChildAtIdx(i);
        if (inView(row)) EXPECT_TRUE(drawn(row)) << row->getName() << " shows nothing";
    }
    Shot("scrolled-list");
}

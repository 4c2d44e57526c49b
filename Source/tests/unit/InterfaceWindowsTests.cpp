// The interface's small windows on the null renderer: the info text lines,
// the info box and the end-of-project window's verdict.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "ButtonEx.h"
#include "Core/Profile/PlayerProfile.h"
#include "Core/Shell/GameEngine.h"
#include "Mechanics/Projects/Budget.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "StaticImage.h"
#include "TLMetrics.h"
#include "TreeView.h"
#include "UI/Interface/EndGameWindow.h"
#include "UI/Interface/GameUI.h"
#include "UI/Interface/InfoBox.h"
#include "UI/Interface/InfoTextDisplay.h"
#include "unit/HudTestSupport.h"

using namespace Build;
namespace TL = CEGUI::TLMetrics;

namespace {

// Drives small interface windows as a player would and reads the widgets back. The fixture hangs a
// 1024 by 768 root window in the GUI context before a test and takes it out afterwards; a test
// parents its display to that root or builds a GameUI of its own. Time passes only through
// explicit calls: Update ages the text lines, and Click followed by NextFrame lets an answered box
// go. Settings, profile, budget and current project are state shared through singletons, so a test
// that changes one puts it back or destroys it at its end.
struct Windows : HudTest::HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        root = Widgets().CreateWidget("DefaultWindow", "WindowsTestRoot");
        // The fixed size turns screen percent into whole pixels that a test can compare: 50
        // percent of the height is 384.
        root->setArea(TL::AbsolutePoint(0, 0), TL::AbsoluteSize(1024, 768));
        Context().setRootWindow(root);
    }
    void TearDown() override {
        // The context lets go of the root before the root is destroyed, so it is not left pointing
        // at a dead window. The base fixture goes last, the reverse of SetUp.
        Context().setRootWindow(nullptr);
        Widgets().DestroyWidget(root, false);
        HudFixture::TearDown();
    }
    CEGUI::Window* root = nullptr;
};

} // namespace

// ---- the info text

TEST_F(Windows, ALineStaysForItsTimeUnderTheLinesBeforeIt) {
    InfoTextDisplay display(root);
    EXPECT_EQ(display.GetWindow()->getParent(), root);
    display.AddText("Saved", 2.0f);
    std::string shown;
    // Half-second frames: "Saved" has used up its 2.0 seconds at frame 4 and is still shown there;
    // the fifth Update, after the loop, is the one that removes it.
    for (int frame = 1; frame <= 4; ++frame) {
        display.Update(0.5f);
        shown += display.GetWindow()->getText().c_str() + std::string("|");
        // Added after this frame's text was taken, so it first appears at frame 2. A time of 0
        // still gives it that one frame.
        if (frame == 1) display.AddText("Loaded", 0.0f);
    }
    display.Update(0.5f);
    EXPECT_EQ(shown, "Saved\n|Saved\nLoaded\n|Saved\n|Saved\n|");
    EXPECT_EQ(display.GetWindow()->getText(), "");
}

// An unreadable field does not stop the parsing: "10,x,30" gives 0 for the x and still reads 30. A
// space after a comma is skipped and a fifth number ignored.
TEST(InfoTextDisplayTest, TheAreaIsFourNumbersAndWhatIsMissingOrUnreadableIsZero) {
    const struct {
        const char* text;
        float values[4];
    } rects[] = {{"20,80,80,95", {20, 80, 80, 95}},
                 {"0,0,100,100", {0, 0, 100, 100}},
                 {"10,x,30", {10, 0, 30, 0}},
                 {"", {0, 0, 0, 0}},
                 {"1.5, 2,3,4,5", {1.5f, 2, 3, 4}}};
    for (const auto& r : rects) {
        // Left uninitialised on purpose of the check: the parser has to write all four values,
        // even for an empty text.
        float values[4];
        InfoTextDisplay::ParseFourFloats(r.text, values);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(values[i], r.values[i]) << r.text << " " << i;
    }
}

TEST_F(Windows, TheInfoTextTakesTheRectangleOfTheSettingInScreenPercent) {
    Tarnwick::Settings::GetInstance().SetString(InfoTextDisplay::RectKey, "0,0,100,50");
    InfoTextDisplay display(root);
    // The default goes back before anything is checked, so a failing check cannot leave the
    // setting changed for other tests. The display keeps the rectangle it was built with.
    Tarnwick::Settings::GetInstance().SetString(InfoTextDisplay::RectKey, InfoTextDisplay::RectDefault);
    EXPECT_EQ(display.GetWindow()->getUnclippedOuterRect().get(), CEGUI::Rectf(0, 0, 1024, 384));
    EXPECT_EQ(display.GetFont(), nullptr) << "the default font is not one of the game's";
}

// ---- the info box

TEST_F(Windows, BoxesOfTheirOwnAnswerOnTheLeftButtonAndGoAtTheNextFrame) {
    // The boxes are made with plain new and not deleted here. An answered box is gone after the
    // next frame, so its pointer must not be used from then on.
    auto* notice = new InfoBox(InfoBox::Notice, "Title", "Text");
    auto* question = new InfoBox(InfoBox::Question, "Title", "Question?");
    // The suffix has the form "_N_occurence": substr drops the first underscore and stoi stops at
    // the second. The number is read, not assumed, because boxes made earlier move it on.
    const int first = std::stoi(notice->GetSuffix().substr(1));
    EXPECT_EQ(question->GetSuffix(), "_" + std::to_string(first + 1) + "_occurence");
    EXPECT_EQ(notice->GetSuffix(), "_" + std::to_string(first) + "_occurence");
    EXPECT_EQ(notice->GetFrame()->getName(), "InfoBoxWindow" + notice->GetSuffix());
    // A notice shows only its OK button, at the right end of the row.
    EXPECT_FALSE(notice->GetNoButton()->isVisible());
    EXPECT_EQ(TL::GetAbsolutePosition(*notice->GetYesButton()), CEGUI::Vector2f(0, 0));
    EXPECT_EQ(notice->GetYesButton()->getHorizontalAlignment(), CEGUI::HA_RIGHT);
    EXPECT_TRUE(question->GetNoButton()->isVisible());
    // The question's Yes button stands 40 pixels to the left of where the notice's OK button
    // stands, which leaves the end of the row to No.
    EXPECT_EQ(TL::GetAbsolutePosition(*question->GetYesButton()).d_x, -40);

    int yes = 0, no = 0;
    question->yesSignal.connect([&](const CEGUI::EventArgs&) { ++yes; });
    question->noSignal.connect([&](const CEGUI::EventArgs&) { ++no; });
    const int open = InfoBox::GetOpenCount();
    Click(question->GetNoButton(), CEGUI::RightButton);
    // A box closes only at a frame, so without this call a wrongly accepted right click would not
    // show in the open count.
    NextFrame();
    EXPECT_EQ(no, 0) << "a right click is no answer";
    EXPECT_EQ(InfoBox::GetOpenCount(), open);
    Click(question->GetNoButton());
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(InfoBox::GetOpenCount(), open) << "the box stays while its click is handled";
    NextFrame();
    EXPECT_EQ(InfoBox::GetOpenCount(), open - 1);
    Click(notice->GetYesButton());
    NextFrame();
    EXPECT_EQ(InfoBox::GetOpenCount(), open - 2);
}

// ---- the end of a project

TEST_F(Windows, TheVerdictFollowsTheTotalAndAGoodOneEarnsPoints) {
    GameEngine& engine = GameEngine::GetInstance();
    // A copy, not a reference: the first case adds points to the engine's own profile, and the
    // last line of the test writes this copy back.
    const PlayerProfile profile = engine.GetPlayerProfile();
    GameUI ui(engine);
    ui.Init();
    Project project("Verdict");
    project.ReadBudget({{"amount", "100000"}});
    project.ReadTime({{"amount", "200"}});
    // With all quality goals at 0 and no days left in any case, only the money moves the total:
    // 30000 of 100000 gives 3, and one coin of debt gives -2.
    project.ReadQuality({{"aesthetic", "0"}, {"performance", "0"}, {"nature", "0"}});
    ProjectManager::GetInstance().SetCurrentProject(&project);
    const struct {
        int32_t money, daysLeft;
        int total;
        const char* face;
        uint32_t points;
    } cases[] = {
        {30000, 0, 3, "CustomerVeryHappy", 300}, {0, 0, 0, "CustomerHappy", 0}, {-1, 0, -2, "CustomerUnHappy", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        Budget::GetInstance().SetMoney(c.money);
        Budget::GetInstance().SetDaysLeft(c.daysLeft);
        // Points add up in the profile, so each case compares the difference: a total of 3 earns
        // 300, while 0 and -2 earn nothing.
        const uint32_t before = engine.GetPlayerProfile().GetPoints();
        ui.OpenEndGameWindow();
        EndGameWindow& window = *ui.GetEndGameWindow();
        EXPECT_EQ(window.GetResult().GetTotal(), c.total);
        EXPECT_EQ(engine.GetPlayerProfile().GetPoints() - before, c.points);
        auto& face = static_cast<CEGUI::StaticImage&>(*Widget("EG_Smilley"));
        EXPECT_EQ(face.getImage()->getName(), std::string("Advisors/") + c.face);
        EXPECT_FALSE(engine.IsSaveAllowed()) << "no saving while the window stands";
        EXPECT_EQ(window.GetRoot()->getParent(), ui.GetRootWindow());
    }
    // The window still shows the last case, the one with the total of -2.
    const std::string verdict = Widget("EG_Verdict")->getText().c_str();
    EXPECT_EQ(verdict, "The customer is not satisfied.\nYou earn no points.");
    auto& tree = static_cast<CEGUI::TreeView&>(*Widget("EG_Tree"));
    EXPECT_EQ(tree.GetRootNode()->GetNbChildren(), 4);

    // OK leaves for the demo information and the window goes with the interface.
    const int state = engine.GetNextState();
    Click(Widget("EG_OK"));
    EXPECT_EQ(engine.GetNextState(), GameEngine::StateDemoInfo);
    // OK only hides the window; the interface keeps the object until Shutdown, which also allows
    // saving again.
    EXPECT_FALSE(ui.GetEndGameWindow()->GetRoot()->isVisible());
    ui.Shutdown();
    EXPECT_EQ(ui.GetEndGameWindow(), nullptr);
    EXPECT_TRUE(engine.IsSaveAllowed());
    engine.SetNextState(state);
    // The project is a local of this test, so the manager has to let go of it before the test
    // returns.
    ProjectManager::GetInstance().SetCurrentProject(nullptr);
    Budget::DestroyInstance();
    engine.GetPlayerProfile() = profile;
}

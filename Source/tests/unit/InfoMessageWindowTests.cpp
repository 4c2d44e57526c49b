// Info message windows on the null renderer with the demo's layouts: their
// numbers and prefixes, the answer choices, the buttons, the tutorial's
// form, the saved form, and the advisors' stand-in list that shows them.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <memory>
#include <vector>
#include "Core/InfoMessages/InfoMessage.h"
#include "Core/Messages/InfoMessageEvent.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Shell/GameEngine.h"
#include "Messenger.h"
#include "RadioButtonEx.h"
#include "SaveBytes.h"
#include "Serializer.h"
#include "StaticLayout.h"
#include "UI/Advisors/Advisor.h"
#include "UI/Interface/GameUI.h"
#include "UI/Interface/InfoMessageWindow.h"
#include "unit/HudTestSupport.h"

using namespace Build;
namespace Fakes = Tarnwick::Fakes;

namespace {

// The messages answered, as message 101 tells them.
struct Answers : Tarnwick::IReceiver {
    // The messenger is given this object's address, so the subscription lasts exactly as long as
    // the object. Answers given before it is made are not recorded.
    Answers() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~Answers() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    // This filter is what makes the unchecked cast in HandleMessage valid: only messages of this
    // id carry an InfoMessageEvent here.
    bool IsInterestedIn(unsigned id) const override { return id == MSG_INFO_MESSAGE_ANSWERED; }
    void HandleMessage(const Tarnwick::Message& m) override {
        ids.push_back(static_cast<const InfoMessageEvent&>(m).GetInfoMessage()->GetId());
    }
    // In the order of arrival, so tests can compare the whole sequence.
    std::vector<int32_t> ids;
};

// Adds a complete GameUI to the HUD fixture, so that messages can be shown either directly in a
// window or through an advisor. The advisors' lists are emptied at the start, which lets the tests
// count on exact numbers and prefixes.
struct MessageWindows : HudTest::HudFixture {
    void SetUp() override {
        // The base goes first: it sets the resource groups, texts and fonts that the interface's
        // layouts are loaded with.
        HudFixture::SetUp();
        ui = std::make_unique<GameUI>(GameEngine::GetInstance());
        ui->Init();
        // The demo's own messages out of the way.
        for (int type = 0; type < AdvisorCount; ++type) ui->GetAdvisor(type)->HideAllInfoMessages();
    }
    void TearDown() override {
        // The interface must go before the base takes away the root window, the scene and the
        // texts.
        ui.reset();
        HudFixture::TearDown();
    }
    // Makes a message with the given number of choices, their texts alternating: three choices
    // give "_2231", "_2230", "_2231". With 0 the message has nothing to choose.
    static std::shared_ptr<InfoMessage> Message(int32_t id, int choices, AdvisorType advisor = AdvisorProject) {
        auto message = std::make_shared<InfoMessage>(advisor, id, "_2264", false);
        for (int i = 0; i < choices; ++i) message->AddChoice(i % 2 ? "_2230" : "_2231");
        return message;
    }
    CEGUI::RadioButtonEx* Choice(const InfoMessageWindow& window, int i) const {
        // The rows' widgets are named by index, "0_radioButton" for the first. The cast is
        // unchecked, so i must be an existing row.
        return static_cast<CEGUI::RadioButtonEx*>(window.GetChild(std::to_string(i) + "_radioButton"));
    }

    std::unique_ptr<GameUI> ui;
};

} // namespace

// Only one "--" followed by digits is cut from the end: "InfoMessage--0--3" keeps its "--0".
// Without digits after the dashes, or with a letter there, the prefix stays whole.
TEST(InfoMessagePrefixes, ASavedPrefixLosesOnlyItsTrailingNumber) {
    const struct {
        const char *saved, *base;
    } cases[] = {{"InfoMessage--0", "InfoMessage"},       {"InfoMessage--12", "InfoMessage"},
                 {"InfoMessage--0--3", "InfoMessage--0"}, {"InfoMessage", "InfoMessage"},
                 {"InfoMessage--", "InfoMessage--"},      {"Info--x", "Info--x"}};
    for (const auto& c : cases) EXPECT_EQ(InfoMessageWindow::BasePrefix(c.saved), c.base) << c.saved;
}

TEST_F(MessageWindows, WindowsTakeTheLowestFreeNumberAndReuseItsLayout) {
    // On the heap, so that it can be closed while the second window still holds number 1.
    auto first = std::make_unique<InfoMessageWindow>(Message(1, 0), "Probe", "");
    InfoMessageWindow second(Message(2, 0), "Probe", "");
    EXPECT_EQ(first->GetPrefix(), "Probe--0");
    EXPECT_EQ(second.GetPrefix(), "Probe--1");
    // This pointer is still used after the first window is gone, which works because the layout
    // outlives its InfoMessageWindow.
    CEGUI::Window* root = first->GetRoot();
    EXPECT_EQ(root->getParent(), ui->GetRootWindow());
    first.reset();
    EXPECT_EQ(InfoMessageWindow::GetNumbersInUse().count(0), 0u);
    // Number 0 is free and 1 is taken, so the third window gets 0 and not 2. It has to fill the
    // reused layout anew, hence the checks of icon and text.
    InfoMessageWindow third(Message(3, 0), "Probe", "");
    EXPECT_EQ(third.GetPrefix(), "Probe--0");
    EXPECT_EQ(third.GetRoot(), root) << "the cached windows of the prefix";
    EXPECT_EQ(third.GetChild("_advisorIcon")->getProperty("Image"), "Advisors/ButtonAdvisor05Normal");
    EXPECT_FALSE(third.GetChild("_mainText")->getText().empty());
    EXPECT_GT(third.GetChild("_mainText")->getPixelSize().d_height, 0.0f);
}

// Covers the choices panel without and with choices. Even an empty panel keeps one grid row.
TEST_F(MessageWindows, ChoicesMakeRowsAndOneOfThemIsTheMessagesAnswer) {
    InfoMessageWindow none(Message(1, 0), "Probe", "");
    EXPECT_TRUE(none.GetChoiceWindows().empty());
    EXPECT_EQ(static_cast<CEGUI::StaticLayout*>(none.GetChild("_choicesPanel"))->GetGridRows(), 1u);

    auto message = Message(2, 3);
    InfoMessageWindow window(message, "Probe", "");
    auto* panel = static_cast<CEGUI::StaticLayout*>(window.GetChild("_choicesPanel"));
    ASSERT_EQ(window.GetChoiceWindows().size(), 3u);
    EXPECT_EQ(panel->GetGridRows(), 3u);
    // A fixed 20 pixels plus 20 for each row, so 80 for three choices.
    EXPECT_FLOAT_EQ(panel->getPixelSize().d_height, 20.0f + 3 * 20.0f);
    // With nothing chosen yet, the first row is selected.
    EXPECT_TRUE(Choice(window, 0)->isSelected());
    // Selecting a row writes its index to the message and deselects the others.
    Choice(window, 2)->setSelected(true);
    EXPECT_EQ(message->GetSelectedChoice(), 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Choice(window, i)->isSelected(), i == 2) << i;
    // Filling again must replace the rows, not add three more, and takes the selection back from
    // the message.
    window.Fill();
    EXPECT_EQ(window.GetChoiceWindows().size(), 3u);
    EXPECT_TRUE(Choice(window, 2)->isSelected());
}

// Follows two messages of one advisor from showing through opening, paging and closing to their
// removal. Closing a window only archives its message; the extra window and the withdrawal remove
// it from the list.
TEST_F(MessageWindows, TheAdvisorShowsPagesAndClosesWithTheLeftButtonOnly) {
    Advisor& advisor = *ui->GetAdvisor(AdvisorProject);
    auto one = Message(1, 0), two = Message(2, 2);
    ASSERT_TRUE(advisor.ShowInfoMessage(one));
    // Showing a message that is already held succeeds, but adds no second entry.
    ASSERT_TRUE(advisor.ShowInfoMessage(one));
    EXPECT_EQ(advisor.GetInfoMessageCount(), 1u) << "kept once";
    ASSERT_TRUE(advisor.ShowInfoMessage(two));
    // These references are to windows the advisor holds, so they are good only while their
    // messages stay in its list.
    InfoMessageWindow& first = *advisor.FindInfoMessageWindow(one);
    InfoMessageWindow& second = *advisor.FindInfoMessageWindow(two);
    EXPECT_FALSE(first.GetRoot()->isVisible()) << "its button shows it";
    ui->OpenAdvisorInfoMessage(one);
    ui->OpenAdvisorInfoMessage(two);
    EXPECT_TRUE(first.GetRoot()->isVisible());
    // The first of two messages has nothing before it and one after it.
    first.UpdatePageButtons();
    EXPECT_TRUE(first.GetChild("_previousButton")->isDisabled());
    EXPECT_FALSE(first.GetChild("_nextButton")->isDisabled());
    // The extra window stands beside the close button of the window shown last.
    CEGUI::Window* extra = Widget(advisor.GetExtraWindowName());
    EXPECT_EQ(extra->getParent(), second.GetChild("_closeButton")->getParent());

    Click(second.GetChild("_closeButton"), CEGUI::RightButton);
    EXPECT_TRUE(second.GetRoot()->isVisible());
    Click(second.GetChild("_closeButton"));
    EXPECT_FALSE(second.GetRoot()->isVisible());
    EXPECT_TRUE(advisor.IsInfoMessageArchived(two));
    // Paging works from a message whose window is already closed: the one before the second is the
    // first.
    ui->ShowPreviousInfoMessage(two);
    EXPECT_TRUE(first.GetRoot()->isVisible());

    // The extra window answers and drops its message; the others go with their advisor's withdrawal.
    Answers answers;
    // The archived message is opened again, because Click aims at the window's place on screen and
    // the extra window has to be showing.
    advisor.OpenInfoMessage(two, true);
    Click(extra);
    EXPECT_EQ(answers.ids, std::vector<int32_t>{2});
    EXPECT_EQ(two->GetState(), InfoMessage::Closed);
    EXPECT_EQ(advisor.GetInfoMessageCount(), 1u);
    ASSERT_TRUE(advisor.ShowInfoMessage(Message(3, 1)));
    // AdvisorNone with -1 withdraws everything. Messages 1 and 3 are left by now; only 3, which
    // has a choice, reports an answer, so the ids become 2 and 3.
    ui->HideAdvisorMessages(AdvisorNone, -1);
    EXPECT_EQ(answers.ids, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(advisor.GetInfoMessageCount(), 0u);
}

// The tutorial's window uses a base prefix of its own. Sharing "InfoMessage" would give it the
// ordinary layout cached under number 0.
TEST_F(MessageWindows, ATutorialMessageHidesTheExtraWindowAndAlwaysOffersNext) {
    Advisor& advisor = *ui->GetAdvisor(AdvisorBuildingSite);
    // An ordinary window of number 0 leaves its layout cached under its prefix.
    ASSERT_TRUE(advisor.ShowInfoMessage(Message(11, 0, AdvisorBuildingSite)));
    advisor.HideInfoMessage(11);
    auto message = Message(12, 0, AdvisorBuildingSite);
    message->SetTutorial(true);
    EXPECT_FALSE(advisor.ShowInfoMessage(message)) << "a tutorial's message outside a tutorial";
    // Makes a tutorial the current project until the end of the test; the same message refused
    // above is now accepted.
    HudTest::TutorialProject tutorial;
    ASSERT_TRUE(advisor.ShowInfoMessage(message));
    InfoMessageWindow& window = *advisor.FindInfoMessageWindow(message);
    EXPECT_EQ(window.GetPrefix(), "InfoMessageTutorial--0");
    // Enabled although no message follows this one.
    EXPECT_FALSE(window.GetChild("_nextButton")->isDisabled());
    EXPECT_FALSE(Widget(advisor.GetExtraWindowName())->isVisible());
}

// Saves and loads one advisor over itself several times, which must neither pile up messages or
// windows nor lengthen the prefix.
TEST_F(MessageWindows, ARestoredWindowShowsItsMessageUnderANewPrefixOfTheSameBase) {
    Advisor& advisor = *ui->GetAdvisor(AdvisorProject);
    auto message = Message(5, 2);
    // Not the default 0, so the check after loading proves that the choice was saved.
    message->SetSelectedChoice(1);
    ASSERT_TRUE(advisor.ShowInfoMessage(message));
    const std::string prefix = advisor.FindInfoMessageWindow(message)->GetPrefix();
    EXPECT_EQ(prefix, "InfoMessage--0");
    Fakes::Bytes saved = Fakes::Write([&](Tarnwick::Serializer& s) { advisor.Serialize(s); });
    // Each round saves what the last one loaded. If the number were not cut from the saved prefix,
    // it would grow, as in "InfoMessage--0--1".
    for (int load = 0; load < 3; ++load) {
        Fakes::Read(saved, [&](Tarnwick::Serializer& s) { advisor.Serialize(s); });
        ASSERT_EQ(advisor.GetInfoMessageCount(), 1u);
        saved = Fakes::Write([&](Tarnwick::Serializer& s) { advisor.Serialize(s); });
    }
    // Loading makes the message anew, so it is fetched from the advisor instead of using the one
    // shown at first.
    const std::shared_ptr<InfoMessage> restored = advisor.GetInfoMessageAt(0);
    const InfoMessageWindow& window = *advisor.FindInfoMessageWindow(restored);
    EXPECT_EQ(InfoMessageWindow::BasePrefix(window.GetPrefix()), "InfoMessage") << window.GetPrefix();
    EXPECT_EQ(InfoMessageWindow::GetNumbersInUse().size(), 1u) << "the windows of earlier loads are given back";
    EXPECT_NE(advisor.FindMessageButton(restored), nullptr) << "not read yet, its button is back";
    ui->OpenAdvisorInfoMessage(restored);
    EXPECT_EQ(window.GetChild("_mainText")->getText(), CEGUI::String(restored->GetText()));
    ASSERT_EQ(window.GetChoiceWindows().size(), 2u);
    EXPECT_TRUE(Choice(window, 1)->isSelected());
    // A message read stays hidden.
    ui->CloseInfoMessage(restored);
    saved = Fakes::Write([&](Tarnwick::Serializer& s) { advisor.Serialize(s); });
    Fakes::Read(saved, [&](Tarnwick::Serializer& s) { advisor.Serialize(s); });
    // The window is looked up again, since the load has replaced the one referred to above. It
    // exists, but is not shown.
    EXPECT_FALSE(advisor.FindInfoMessageWindow(advisor.GetInfoMessageAt(0))->GetRoot()->isVisible());
    // A cut list is refused before anything is made.
    EXPECT_ANY_THROW(Fakes::Read(Fakes::Bytes(saved.begin(), saved.begin() + 14),
                                 [&](Tarnwick::Serializer& s) { advisor.Serialize(s); }));
}

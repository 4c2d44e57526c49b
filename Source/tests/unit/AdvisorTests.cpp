// The advisors on the null renderer with the demo's layouts and trees: element
// matching, copies and availability; the HUD button, the panel and the
// window; the message lists and their buttons; the architect's trace nodes;
// highlights; pausing while open; the human-resources nodes; the project's
// expense diagram and briefings; the saved form.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Core/InfoMessages/InfoMessage.h"
#include "Core/Keys/KeyShortcuts.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/EmptyMessage.h"
#include "Core/Messages/ExpenseMessage.h"
#include "Core/Messages/TimeMessage.h"
#include "Core/Messages/InfoMessageEvent.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/ParameterMessage.h"
#include "Core/Messages/PointerMessage.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Core/Save/SaveVersions.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/Engine.h"
#include "Diagram.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Messenger.h"
#include "StaticLayout.h"
#include "WidgetDropDownListbox.h"
#include "Construction/Architect.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Geometry/RectZone.h"
#include "Core/Messages/TextValueMessage.h"
#include "Core/Shell/GameArchitectServices.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "Construction/Choices/ChoiceSet.h"
#include "Text/LocalizedWidgetManager.h"
#include "Tools/Error.h"
#include "MultiImage.h"
#include "NodeItem.h"
#include "RadioButtonEx.h"
#include "SmartButtonNodeItem.h"
#include "SaveBytes.h"
#include "Serializer.h"
#include "UI/Advisors/Advisor.h"
#include "TreeView.h"
#include "UI/Advisors/AdvisorArchitect.h"
#include "UI/Advisors/AdvisorElement.h"
#include "UI/Advisors/AdvisorElementBriefing.h"
#include "UI/Advisors/AdvisorElementExpenseDiagram.h"
#include "UI/Advisors/AdvisorElementSector.h"
#include "UI/Advisors/AdvisorHumanResources.h"
#include "UI/Advisors/AdvisorElementQualityDetails.h"
#include "UI/Advisors/AdvisorElementQualityOverview.h"
#include "UI/Advisors/AdvisorProject.h"
#include "UI/Advisors/ProjectDiagram.h"
#include "UI/Interface/GameUI.h"
#include "UI/Interface/InfoMessageWindow.h"
#include "unit/HudTestSupport.h"

using namespace Build;
namespace Fakes = Tarnwick::Fakes;

namespace {

// The ids of the posted messages of some kinds.
struct Posted : Tarnwick::IReceiver {
    // The list of kinds is filled before the body subscribes, so a message arriving straight away
    // is already filtered by it. Messages posted before the recorder exists are not counted: a
    // test decides what it counts by where it declares its Posted.
    explicit Posted(std::vector<unsigned> kinds) : ids(std::move(kinds)) {
        Tarnwick::Messenger::GetInstance().Subscribe(this);
    }
    // The messenger outlives the test body and was handed a plain pointer to this object, so the
    // recorder must withdraw itself. As a local of the test it goes before TearDown destroys the
    // interface.
    ~Posted() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    bool IsInterestedIn(unsigned id) const override {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    // Just the id is kept, in order of arrival and with repeats. So seen.size() counts posts, and
    // comparing seen with a vector checks the kind, the number and the order at once.
    void HandleMessage(const Tarnwick::Message& m) override { seen.push_back(m.GetId()); }
    std::vector<unsigned> ids;
    std::vector<unsigned> seen;
};

// Gives a test a fully made GameUI on the shared engine. The engine, the messenger and the
// tutorial texts outlive a test, so SetUp notes what a test may change and TearDown puts it back.
// The helpers post through the messenger as the game does, and the tests look at the result on the
// very next line, so a message must be handled within the Post call.
struct Advisors : HudTest::HudFixture {
    void SetUp() override {
        // The base fixture comes first and is torn down last: the interface is made and destroyed
        // while what the base prepared still stands.
        HudFixture::SetUp();
        ui = std::make_unique<GameUI>(GameEngine::GetInstance());
        try {
            // An Error escaping from here would lose its text, so it is caught and reported
            // through FAIL. FAIL returns from this SetUp at once, leaving the fields below at
            // their defaults, and googletest then skips the test body. A derived SetUp goes on
            // unless it asks HasFatalFailure itself.
            ui->Init();
        } catch (const Tarnwick::Error& e) {
            FAIL() << e.GetMessage();
        }
        // Clears what the advisors hold from the start, so that tests which count messages or ask
        // for them by position begin with empty lists.
        for (int type = 0; type < AdvisorCount; ++type) ui->GetAdvisor(type)->HideAllInfoMessages();
        // TutorialTexts hands out a reference to one list that belongs to no single advisor.
        // Several tests assign to it, so a copy is taken here and written back in TearDown.
        tutorialTexts = Advisor::TutorialTexts();
        // Read after Init, so TearDown can tell a pause made by the test from one that was there
        // before. The game is resumed only if it was running here and is paused at the end.
        paused = GameEngine::GetInstance().IsPaused();
    }
    void TearDown() override {
        // The interface goes before anything else is put back, so that it no longer reacts to the
        // engine resuming or to the base fixture's teardown.
        ui.reset();
        // The end of the work (milestone 3) pauses the game.
        if (GameEngine::GetInstance().IsPaused() && !paused) GameEngine::GetInstance().Resume();
        Advisor::TutorialTexts() = tutorialTexts;
        HudFixture::TearDown();
    }
    Advisor& Of(AdvisorType type) const { return *ui->GetAdvisor(type); }
    // Builds a message with the given number of choices, whose texts alternate: two choices give
    // "_2231", then "_2230". Zero choices give a message that merely tells something, which
    // matters because withdrawing one with choices counts as an answer.
    static std::shared_ptr<InfoMessage> Message(int32_t id, int choices, AdvisorType advisor = AdvisorProject) {
        auto message = std::make_shared<InfoMessage>(advisor, id, "_2264", false);
        for (int i = 0; i < choices; ++i) message->AddChoice(i % 2 ? "_2230" : "_2231");
        return message;
    }
    // The cast is unchecked, so the name must be that of a tree node and not of some other widget.
    static CEGUI::NodeItem* Node(const std::string& name) { return static_cast<CEGUI::NodeItem*>(Widget(name)); }
    // The message lives on the stack and ends with this call, so a receiver that needs its
    // contents later has to copy them.
    static void Post(unsigned id, int16_t value) {
        BlockMessage message(id, value, 0, 0, 0);
        Tarnwick::Messenger::GetInstance().Post(message);
    }
    static void PostEmpty(unsigned id) {
        EmptyMessage message(id);
        Tarnwick::Messenger::GetInstance().Post(message);
    }
    // On and off carry the same two things, the advisor meant and the criteria. A highlight is
    // ended by posting its own criteria again, so a test keeps the map it switched on.
    static void Highlight(AdvisorType type, const ParameterMap& criteria, bool on) {
        ParameterMessage message(on ? MSG_ADVISOR_HIGHLIGHT_ON : MSG_ADVISOR_HIGHLIGHT_OFF, type, criteria);
        Tarnwick::Messenger::GetInstance().Post(message);
    }
    static ParameterMap Criteria(std::initializer_list<std::pair<const char*, const char*>> pairs) {
        ParameterMap map;
        for (const auto& p : pairs) map.Set(p.first, p.second);
        return map;
    }

    std::unique_ptr<GameUI> ui;
    std::list<std::string> tutorialTexts;
    bool paused = false;
};

} // namespace

// The element's criteria are patterns with alternatives and wildcards, and a given value has to
// fit one as a whole. Mode 0 wants all given pairs matched under their own keys, so no pairs at
// all match. Mode 1 wants one value matched under whichever key: "wall" given as "other" fits
// "wall.*" of "type", while no pairs match nothing. Mode 2 defers to the element's own mode, which
// acts like mode 0 here, and mode 3 matches nothing.
TEST_F(Advisors, AnElementMatchesWholeValuesByKeyOrAnyKeyByMode) {
    AdvisorElement element("plain_1", "", "", nullptr);
    element.SetCriterion("sort", "Construction|Finishing");
    element.SetCriterion("type", "wall.*");
    const struct {
        AdvisorElement::Criteria given;
        int mode;
        bool matches;
    } cases[] = {
        {{{"sort", "Construction"}}, 0, true},
        {{{"sort", "Finishing"}, {"type", "wallPaint"}}, 0, true},
        {{{"sort", "Construct"}}, 0, false},  // the beginning of a word only
        {{{"sort", "Construction"}, {"kind", "x"}}, 0, false},  // a key the element lacks
        {{}, 0, true},
        {{{"other", "wall"}}, 1, true},  // a value matched under another key
        {{{"other", "roof"}}, 1, false},
        {{}, 1, false},
        {{{"sort", "Construction"}}, 2, true},  // the element's own mode: all
        {{{"sort", "Construction"}}, 3, false},
    };
    for (const auto& c : cases) EXPECT_EQ(element.Matches(c.given, c.mode), c.matches) << c.mode;
    AdvisorElement empty("plain_2", "", "", nullptr);
    EXPECT_FALSE(empty.Matches({{"sort", "x"}}, 1)) << "no criteria match nothing in mode 1";
}

// A copy's name is the source's name, "_clone_" and a number. The test does not assume where the
// counter starts, since earlier copies may have moved it on. It takes the first copy's number a;
// the second copy uses up a + 1, so the third, though made from the first copy, must bear a + 2.
// The number is read after the last underscore, so it is found however often the name was
// extended.
TEST_F(Advisors, CopiesTakeNamesOfTheirOwnFromOneCounterAndAreUnnamed) {
    AdvisorElement& foundation = *Of(AdvisorArchitect).FindElement("fouilles_108");
    AdvisorElement first(foundation), second(foundation);
    EXPECT_NE(first.GetName(), second.GetName());
    EXPECT_EQ(first.GetName().rfind("fouilles_108_clone_", 0), 0u) << first.GetName();
    EXPECT_EQ(first.GetTitle(), CEGUI::String(AdvisorElement::CopyTitle));
    EXPECT_EQ(first.GetCriteria(), foundation.GetCriteria());
    AdvisorElement third(first);
    const int a = std::stoi(first.GetName().substr(first.GetName().rfind('_') + 1));
    const int c = std::stoi(third.GetName().substr(third.GetName().rfind('_') + 1));
    EXPECT_EQ(c, a + 2) << "one counter for every copy";
}

// Availability is a state and not a counter. Two calls with false add one image, and a single call
// with true takes it off again, which brings the image count back to its starting value.
TEST_F(Advisors, AnElementOffOfferShowsTheNoSymbolOnce) {
    AdvisorElement& element = *Of(AdvisorArchitect).FindElement("exterior_1617");
    auto* images = dynamic_cast<CEGUI::MultiImage*>(element.GetWindow());
    ASSERT_NE(images, nullptr);
    const size_t before = images->GetImageCount();
    element.SetAvailable(false);
    element.SetAvailable(false);
    EXPECT_EQ(images->GetImageCount(), before + 1);
    EXPECT_TRUE(images->HasImage(AdvisorElement::ListImageset, AdvisorElement::UnavailableImage));
    element.SetAvailable(true);
    EXPECT_EQ(images->GetImageCount(), before);
}

// Follows the two steps of opening: selecting the HUD button shows the tree, and selecting a node
// that has elements shows the window with their buttons. The first element is then selected
// without a click, and that selection also decides which details layout is loaded. Closing has to
// undo all of it, the HUD button's pressed state included, or the next press would not register as
// a change.
TEST_F(Advisors, TheHudButtonOpensThePanelAndANodeTheWindowWithItsElements) {
    Advisor& architect = Of(AdvisorArchitect);
    EXPECT_FALSE(architect.GetTreeRoot()->isVisible());
    architect.GetHudButton()->setSelected(true);
    EXPECT_TRUE(architect.IsOpen());
    EXPECT_TRUE(architect.GetTreeRoot()->isVisible());
    EXPECT_FALSE(architect.IsWindowVisible());
    Node("ArchitectWindow_construction")->SetSelected(true);
    ASSERT_TRUE(architect.IsWindowVisible());
    CEGUI::Window* list = Widget("ArchitectWindow_list");
    ASSERT_EQ(list->getChildCount(), 3u);
    // The list is made exactly as wide as its buttons together, here three times ElementWidth.
    EXPECT_EQ(list->getPixelSize().d_width, 3 * Advisor::ElementWidth);
    EXPECT_EQ(architect.GetSelectedElement(), architect.FindElement("fouilles_108")) << "the first is selected";
    EXPECT_EQ(architect.GetDetailsLayout(), "architectLayouts/buildChoiceDetails");
    // The window's OK closes both.
    Click(Widget("ArchitectWindow_buttonOK"));
    EXPECT_FALSE(architect.IsOpen());
    EXPECT_FALSE(architect.IsWindowVisible());
    EXPECT_FALSE(architect.GetHudButton()->isSelected());
}

// The signal is raised directly with an empty key detail, so no keyboard input is involved. The
// same key toggles: the first signal opens the panel and selects a leaf, the second closes it. The
// third comes after the root's children are disabled and must still open the panel, with the
// selection resting on the root and hence no window.
TEST_F(Advisors, TheShortcutKeyDescendsToTheFirstEnabledLeafOrStopsAboveDisabledOnes) {
    Advisor& architect = Of(AdvisorArchitect);
    KeyShortcuts::KeyDetail key{};
    KeyShortcuts::GetInstance().eventSignals[KeyShortcuts::Show_Advisor_Architect](key);
    EXPECT_TRUE(architect.IsOpen());
    EXPECT_TRUE(Node("ArchitectWindow_construction")->IsSelected());
    EXPECT_TRUE(architect.IsWindowVisible());
    KeyShortcuts::GetInstance().eventSignals[KeyShortcuts::Show_Advisor_Architect](key);
    EXPECT_FALSE(architect.IsOpen());
    // Every child of the root disabled: the root itself is selected.
    Widget("ArchitectWindow_construction")->setEnabled(false);
    Widget("ArchitectWindow_tracables")->setEnabled(false);
    Widget("ArchitectWindow_sectorTypes")->setEnabled(false);
    KeyShortcuts::GetInstance().eventSignals[KeyShortcuts::Show_Advisor_Architect](key);
    EXPECT_TRUE(architect.GetTreeRoot()->IsSelected());
    EXPECT_FALSE(architect.IsWindowVisible());
}

// The nodes go through three states. At the level's start the foundation alone can be traced. With
// stage 0 the foundation's node closes and the sectors' opens. With stage 3 the whole group is
// disabled. The lambda uses isEffectiveDisabled, which also counts a disabled ancestor, so
// switching off the group is enough to switch off its nodes.
TEST_F(Advisors, TheTraceNodesFollowTheSiteMilestones) {
    Advisor& architect = Of(AdvisorArchitect);
    auto enabled = [&](const char* suffix) { return !Widget(std::string("ArchitectWindow") + suffix)->isEffectiveDisabled(); };
    PostEmpty(MSG_LEVEL_STARTED);
    EXPECT_TRUE(enabled("_tracable_foundation"));
    EXPECT_FALSE(enabled("_tracable_sectors"));
    EXPECT_FALSE(enabled("_landscaping"));
    Post(MSG_CONSTRUCTION_STAGE_CHANGED, 0);
    EXPECT_FALSE(enabled("_tracable_foundation"));
    EXPECT_TRUE(enabled("_tracable_sectors"));
    // A selected trace node that becomes disabled is deselected and the panel closed.
    architect.GetHudButton()->setSelected(true);
    Node("ArchitectWindow_tracable_sectors")->SetSelected(true);
    // Declared after the node was selected, because that selection posts a mode request of its
    // own. What is caught from here on could only come from the forced deselection, which must not
    // start or restart a mode.
    Posted modes({MSG_MODE_SCOURING, MSG_MODE_SECTOR});
    Post(MSG_CONSTRUCTION_STAGE_CHANGED, 3);
    EXPECT_FALSE(enabled("_tracables"));
    EXPECT_FALSE(Node("ArchitectWindow_tracable_sectors")->IsSelected());
    EXPECT_FALSE(architect.IsOpen());
    EXPECT_TRUE(modes.seen.empty());
}

// The recorder stands before the selection this time, so the request itself is checked: one sector
// request and no scouring one. Cancelling the mode then clears the node without posting again. If
// the deselection were answered with another request, the mode just cancelled would start anew.
TEST_F(Advisors, ATraceNodeStartsItsModeAndACancelledModeDeselectsItQuietly) {
    Advisor& architect = Of(AdvisorArchitect);
    Post(MSG_CONSTRUCTION_STAGE_CHANGED, 0);
    architect.GetHudButton()->setSelected(true);
    Posted modes({MSG_MODE_SCOURING, MSG_MODE_SECTOR});
    Node("ArchitectWindow_tracable_sectors")->SetSelected(true);
    EXPECT_EQ(modes.seen, std::vector<unsigned>{MSG_MODE_SECTOR});
    EXPECT_FALSE(architect.IsWindowVisible()) << "a trace node opens no window";
    PostEmpty(MSG_MODE_CANCELLED);
    EXPECT_FALSE(Node("ArchitectWindow_tracable_sectors")->IsSelected());
    EXPECT_EQ(modes.seen.size(), 1u);
}

// Follows messages from arrival to the read list. A lone button hangs directly under the message
// root; with the second message the buttons move into a group node, the first one's included. The
// open-message event is posted although the message's window is still hidden, because an ordinary
// message is shown by clicking its button.
TEST_F(Advisors, MessagesListInTheOrderTheyCameWithButtonsGroupedFromTwoOn) {
    Advisor& advisor = Of(AdvisorProject);
    Posted opened({MSG_OPEN_INFO_MESSAGE});
    std::vector<std::shared_ptr<InfoMessage>> messages;
    messages.push_back(Message(1, 0));
    ASSERT_TRUE(advisor.ShowInfoMessage(messages[0]));
    EXPECT_FALSE(advisor.FindInfoMessageWindow(messages[0])->GetRoot()->isVisible()) << "it waits for its button";
    EXPECT_EQ(opened.seen.size(), 1u);
    EXPECT_EQ(advisor.FindMessageButton(messages[0])->getParent(), advisor.GetMessageRoot());
    for (int32_t id = 2; id <= 6; ++id) {
        messages.push_back(Message(id, 0));
        ASSERT_TRUE(advisor.ShowInfoMessage(messages.back()));
    }
    CEGUI::Window* group = Widget("ProjectWindow_rootMessagesNotRead");
    // Runs after all six have arrived, so it also proves that the first button, seen under the
    // root a moment ago, was moved into the group.
    for (size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(advisor.GetInfoMessageAt(i), messages[i]) << i;
        EXPECT_EQ(advisor.FindMessageButton(messages[i])->getParent(), group) << i;
    }
    // A click on a button shows its message; closing it moves it to the read list.
    CEGUI::Window* button = static_cast<CEGUI::SmartButtonNodeItem*>(advisor.FindMessageButton(messages[2]))->GetButton();
    // The event is fired at the button inside the node item, not at the node, since that inner
    // button is what the player hits.
    CEGUI::MouseEventArgs click(button);
    click.button = CEGUI::LeftButton;
    button->fireEvent(CEGUI::Window::EventMouseClick, click);
    EXPECT_TRUE(advisor.FindInfoMessageWindow(messages[2])->GetRoot()->isVisible());
    // Closing archives the message even though its window was never shown. It leaves five unread
    // messages in their group and a single read one, which needs no group and so hangs under the
    // message root.
    ui->CloseInfoMessage(messages[0]);
    EXPECT_TRUE(advisor.IsInfoMessageArchived(messages[0]));
    EXPECT_EQ(advisor.FindMessageButton(messages[0])->getParent(), advisor.GetMessageRoot()) << "one read message";
    // A new unread button is named apart from the ones still used.
    auto late = Message(7, 0);
    ASSERT_TRUE(advisor.ShowInfoMessage(late));
    std::vector<std::string> names;
    // Six unread buttons were made and one has left, so a number taken from the current count,
    // five, would repeat the name of the last one if numbering starts at zero. Sorting and then
    // finding nothing for unique to remove shows that all names differ, over the unread and the
    // read buttons together.
    for (size_t i = 0; i < advisor.GetInfoMessageCount(); ++i)
        names.push_back(Tarnwick::GUIWidgetHandler::FullName(advisor.FindMessageButton(advisor.GetInfoMessageAt(i))));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
    // Paging: unread in arrival order, then the read ones.
    EXPECT_TRUE(ui->HasNextInfoMessage(late));
    // By id the order is now 2, 3, 4, 5, 6, 7 and then the read 1. The late message, 7, therefore
    // has the read one after it, and messages[1], whose id is 2, is the first and has none before
    // it.
    EXPECT_FALSE(ui->HasPreviousInfoMessage(messages[1]));
}

// Withdrawing a message that has choices counts as its answer, so whoever waits for one is
// released. The second call for id 8 finds nothing left and must not answer again. Id 9 has no
// choices and goes without an answer, which leaves one post for three calls.
TEST_F(Advisors, AWithdrawnMessageWithChoicesIsAnsweredOnce) {
    Advisor& advisor = Of(AdvisorBuildingSite);
    Posted answered({MSG_INFO_MESSAGE_ANSWERED});
    auto asking = Message(8, 2, AdvisorBuildingSite), telling = Message(9, 0, AdvisorBuildingSite);
    advisor.ShowInfoMessage(asking);
    advisor.ShowInfoMessage(telling);
    ui->HideAdvisorMessages(AdvisorBuildingSite, 8);
    ui->HideAdvisorMessages(AdvisorBuildingSite, 8);
    ui->HideAdvisorMessages(AdvisorBuildingSite, 9);
    EXPECT_EQ(answered.seen.size(), 1u);
    EXPECT_EQ(asking->GetState(), InfoMessage::Closed);
    EXPECT_EQ(advisor.GetInfoMessageCount(), 0u);
}

// Ids 1 to 4 arrive in order, the odd ones with a choice. Closing position 1 means closing id 2,
// which moves behind the unread ones and gives 1, 3, 4, 2. The stream is read into the same
// advisor, so a count of four also shows that a load replaces the lists instead of adding to them.
TEST_F(Advisors, TheListsComeBackFromASaveInTheirOrderWithButtonsNumberedFromZero) {
    Advisor& advisor = Of(AdvisorLogistics);
    for (int32_t id = 1; id <= 4; ++id) advisor.ShowInfoMessage(Message(id, id % 2, AdvisorLogistics));
    ui->CloseInfoMessage(advisor.GetInfoMessageAt(1));
    ASSERT_EQ(advisor.GetInfoMessageAt(3)->GetState(), 0) << "the message closed is the one read";
    const Fakes::Bytes saved = Fakes::Write([&](Tarnwick::Serializer& s) { advisor.Serialize(s); });
    Fakes::Read(saved, [&](Tarnwick::Serializer& s) { advisor.Serialize(s); });
    ASSERT_EQ(advisor.GetInfoMessageCount(), 4u);
    const std::vector<int32_t> order = {1, 3, 4, 2};
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(advisor.GetInfoMessageAt(i)->GetId(), order[i]) << i;
    // The names are compared by their beginning, as more may follow the number. The unread and the
    // read list are numbered separately, so both have a button 0.
    EXPECT_EQ(Tarnwick::GUIWidgetHandler::FullName(advisor.FindMessageButton(advisor.GetInfoMessageAt(0)))
                  .rfind("LogisticsWindowNotReadMessage_0", 0),
              0u);
    const std::string read = Tarnwick::GUIWidgetHandler::FullName(advisor.FindMessageButton(advisor.GetInfoMessageAt(3)));
    EXPECT_EQ(read.rfind("LogisticsWindowReadMessage_0", 0), 0u) << read;
}

// The same request is sent twice and ended once at the bottom of the test. Requests are therefore
// kept without repeats: if they were counted, the one "off" would leave the element lit.
TEST_F(Advisors, AHighlightFramesItsElementsNodesAndHudButtonOnceAndTheGuidanceItsNodes) {
    Advisor& architect = Of(AdvisorArchitect);
    const ParameterMap foundation = Criteria({{"type", "foundation"}});
    Highlight(AdvisorArchitect, foundation, true);
    Highlight(AdvisorArchitect, foundation, true);
    EXPECT_TRUE(architect.FindElement("fouilles_108")->IsHighlighted());
    EXPECT_FALSE(architect.FindElement("construction_352")->IsHighlighted());
    EXPECT_TRUE(architect.GetHudHighlight()->isVisible()) << "the panel is closed";
    Highlight(AdvisorVehicles, Criteria({{"type", "structure"}}), true);
    EXPECT_FALSE(architect.FindElement("construction_352")->IsHighlighted()) << "another advisor's request";
    // The path to the leaf gets highlighters, except a selected node that is not a leaf.
    architect.GetHudButton()->setSelected(true);
    // The HUD button's mark stands in for the tree while the tree is hidden. Once the panel is
    // open the nodes lead the player on, so the mark goes.
    EXPECT_FALSE(architect.GetHudHighlight()->isVisible());
    CEGUI::Window* leaf = Widget("ArchitectWindow_construction");
    // A highlighter stands round its whole node, as wide as the node is.
    auto highlighted = [](CEGUI::Window* node) {
        // Looks for a child whose name contains the highlighter's tag and checks that it reaches
        // beyond the node on all four sides. The unclipped rectangles are needed because a child
        // larger than its parent would otherwise be cut to the parent's size and the comparison
        // would fail.
        for (size_t i = 0; i < node->getChildCount(); ++i) {
            CEGUI::Window* child = node->getChildAtIdx(i);
            if (child->getName().find("_nodeHighLighter_") == CEGUI::String::npos) continue;
            const CEGUI::Rectf frame = child->getUnclippedOuterRect().get();
            const CEGUI::Rectf within = node->getUnclippedOuterRect().get();
            EXPECT_TRUE(frame.left() < within.left() && within.right() < frame.right() && frame.top() < within.top() &&
                        within.bottom() < frame.bottom())
                << node->getName();
            return true;
        }
        return false;
    };
    EXPECT_TRUE(highlighted(leaf));
    EXPECT_FALSE(highlighted(architect.GetTreeRoot())) << "the open root passes it on";
    // The site's guidance lights the architect's foundation node, though its request has a text of its own.
    const ParameterMap guidance = Criteria({{"CustomNode", "_tracable_foundation"}});
    // A precondition of the case below: the request has to have a text of its own, or the check
    // would not show that such a request still lights its node.
    ASSERT_FALSE(Advisor::GetCriteriaTextId(AdvisorArchitect, guidance).empty());
    Highlight(AdvisorArchitect, guidance, true);
    EXPECT_EQ(architect.GetHighlightedCustomNodes().size(), 1u);
    EXPECT_TRUE(highlighted(Widget("ArchitectWindow_tracable_foundation")));
    Highlight(AdvisorArchitect, guidance, false);
    EXPECT_TRUE(architect.GetHighlightedCustomNodes().empty());
    // The guidance was ended before this and the foundation's request was still active then, so
    // ending one request leaves the other alone. After this line the element, the node and the
    // stored request must all be clear.
    Highlight(AdvisorArchitect, foundation, false);
    EXPECT_FALSE(architect.FindElement("fouilles_108")->IsHighlighted());
    EXPECT_FALSE(highlighted(leaf));
    EXPECT_FALSE(architect.IsHighlightActive(foundation));
}

// During a tutorial an ordinary message is refused outright: ShowInfoMessage returns false,
// nothing is stored and no event is posted, so the one event counted later belongs to the lesson.
// The lesson differs from an ordinary message in a second way, as its window opens without a click
// on its button. Highlight requests have no effect on elements or on the HUD button.
TEST_F(Advisors, ATutorialProjectTakesOnlyItsOwnMessagesAndShowsNoHighlights) {
    HudTest::TutorialProject tutorial;
    Advisor& advisor = Of(AdvisorArchitect);
    Posted opened({MSG_OPEN_INFO_MESSAGE});
    EXPECT_FALSE(advisor.ShowInfoMessage(Message(3, 0, AdvisorArchitect)));
    EXPECT_EQ(advisor.GetInfoMessageCount(), 0u);
    auto lesson = Message(4, 0, AdvisorArchitect);
    // The flag has to be set before the message is shown, because ShowInfoMessage decides by it
    // whether to accept the message.
    lesson->SetTutorial(true);
    ASSERT_TRUE(advisor.ShowInfoMessage(lesson));
    EXPECT_TRUE(advisor.FindInfoMessageWindow(lesson)->GetRoot()->isVisible()) << "a tutorial message opens at once";
    EXPECT_EQ(opened.seen.size(), 1u);
    Highlight(AdvisorArchitect, Criteria({{"type", "foundation"}}), true);
    EXPECT_FALSE(advisor.FindElement("fouilles_108")->IsHighlighted());
    EXPECT_FALSE(advisor.GetHudHighlight()->isVisible());
}

// The request names a career and no node, yet the crew node is marked along with the matching
// elements. The architect's guidance, by contrast, names its node in the request under
// "CustomNode".
TEST_F(Advisors, ACareerHighlightAlsoMarksTheCrewNode) {
    Advisor& people = Of(AdvisorHumanResources);
    Highlight(AdvisorHumanResources, Criteria({{"career", "mason"}}), true);
    ASSERT_EQ(people.GetHighlightedCustomNodes().size(), 1u);
    EXPECT_EQ(people.GetHighlightedCustomNodes()[0], "HumanResourceWindow_CrewNode");
}

// Opening the window selects speed button 0, and closing it selects the former button again. That
// must not overrule a player who picked a speed while the window was open: the first pass goes
// from 3 to 0 and back to 3, the second from 3 to 0, then 1, and stays at 1.
TEST_F(Advisors, TheLogisticsWindowPausesAndGivesTheSpeedBackUnlessThePlayerChangedIt) {
    Advisor& logistics = Of(AdvisorLogistics);
    GameEngine& engine = GameEngine::GetInstance();
    const float before = Tarnwick::Graphics::Engine::GetInstance().GetSpeedFactor();
    for (bool changed : {false, true}) {
        // Set anew in both passes, so that they start alike whatever the pass before left
        // selected.
        ui->SelectGameSpeedButton(engine.GetGameSpeeds()[3]);
        logistics.GetHudButton()->setSelected(true);
        Node("LogisticsWindow_recap")->SetSelected(true);
        ASSERT_TRUE(logistics.IsWindowVisible());
        EXPECT_TRUE(ui->GetSpeedButton(0)->isSelected());
        if (changed) ui->GetSpeedButton(1)->setSelected(true);
        Click(Widget("LogisticsWindow_buttonOK"));
        EXPECT_TRUE(ui->GetSpeedButton(changed ? 1 : 3)->isSelected()) << changed;
    }
    // The speed factor belongs to the graphics engine, which the tests share, so the speed found
    // at the start is selected again.
    ui->SelectGameSpeedButton(before);
}

// The message carries a number, which becomes a text id padded to four digits: 12 means "_0012".
// Finishing a text removes all its entries, so both copies of "_0012" go with one message. 77
// would be "_0077", which is not listed, and the list stays as it is.
TEST_F(Advisors, ATutorialTextNotPendingChangesNothingAndTheLastHidesTheText) {
    Advisor::TutorialTexts() = {"_0012", "_0012", "_0040"};
    Post(MSG_TUTORIAL_TEXT_DONE, 77);
    EXPECT_EQ(Advisor::TutorialTexts().size(), 3u);
    Post(MSG_TUTORIAL_TEXT_DONE, 12);
    EXPECT_EQ(Advisor::TutorialTexts(), std::list<std::string>{"_0040"});
    Post(MSG_TUTORIAL_TEXT_DONE, 40);
    EXPECT_TRUE(Advisor::TutorialTexts().empty());
}

// Puts the advisor into a state with an open window, a selected node and an active highlight, then
// checks that writing, reading and writing again gives the same bytes. This is done for the
// present version and for the last one before the tutorial texts were stored.
TEST_F(Advisors, TheSavedFormRoundTripsAndOlderVersionsHaveNoTutorialTexts) {
    Advisor& architect = Of(AdvisorArchitect);
    architect.GetHudButton()->setSelected(true);
    Node("ArchitectWindow_construction")->SetSelected(true);
    Highlight(AdvisorArchitect, Criteria({{"type", "exterior"}}), true);
    Advisor::TutorialTexts() = {"_0012"};
    for (uint32_t version : {SaveVersion::Current, SaveVersion::AdvisorTutorialTexts - 1}) {
        // Once loaded, the window's laid-out limits are those a load gives.
        Fakes::Read(Fakes::Write([&](Tarnwick::Serializer& s) { architect.Serialize(s); }, true, version),
                    [&](Tarnwick::Serializer& s) { architect.Serialize(s); });
        Advisor::TutorialTexts() = {"_0012"};
        const Fakes::Bytes saved = Fakes::Write([&](Tarnwick::Serializer& s) { architect.Serialize(s); }, true, version);
        // Cleared between writing and reading, so that a text found afterwards can only have come
        // from the stream. For the older version none may appear.
        Advisor::TutorialTexts().clear();
        Fakes::Read(saved, [&](Tarnwick::Serializer& s) { architect.Serialize(s); });
        EXPECT_EQ(Advisor::TutorialTexts().size(), version >= SaveVersion::AdvisorTutorialTexts ? 1u : 0u);
        const Fakes::Bytes again = Fakes::Write([&](Tarnwick::Serializer& s) { architect.Serialize(s); }, true, version);
        // Finds the first byte that differs, so a failure tells where in the stream the two saves
        // part; the whole dump alone would be hard to read.
        size_t at = 0;
        while (at < again.size() && at < saved.size() && again[at] == saved[at]) ++at;
        EXPECT_EQ(again, saved) << version << " differs at " << at << " of " << saved.size();
        Advisor::TutorialTexts() = {"_0012"};
    }
    EXPECT_TRUE(architect.FindElement("exterior_1617")->IsHighlighted());
    EXPECT_TRUE(architect.IsWindowVisible());
    EXPECT_EQ(architect.GetSelectedNode(), Node("ArchitectWindow_construction"));
}

// Damages a good save in one place at a time. An element kind the reader cannot make has to be
// refused as an invalid stream, and a count far beyond the data must end in an exception instead
// of a partly read list.
TEST_F(Advisors, AnArchitectElementOfAnUnknownKindOrACutCountIsRefused) {
    Advisor& architect = Of(AdvisorArchitect);
    const Fakes::Bytes saved = Fakes::Write([&](Tarnwick::Serializer& s) { architect.SerializeElements(s); });
    // Mark, count, then the first element's kind.
    Fakes::Bytes unknown = saved, huge = saved;
    for (int32_t kind : {5, -1, 3}) {
        const Fakes::Bytes le = Fakes::Le32(uint32_t(kind));
        // The count stands at byte 9 and takes four bytes, so the first element's kind starts at
        // byte 13. The new value is written as four little-endian bytes, -1 among them as its
        // unsigned pattern. The same buffer serves all three passes because the same four bytes
        // are overwritten.
        std::copy(le.begin(), le.end(), unknown.begin() + 13);
        EXPECT_THROW(Fakes::Read(unknown, [&](Tarnwick::Serializer& s) { architect.SerializeElements(s); }),
                     Tarnwick::Serializer::InvalidStream)
            << kind;
    }
    const Fakes::Bytes count = Fakes::Le32(1000000);
    // A million elements cannot follow in a stream this short. The check accepts whatever
    // exception is thrown, since reading may stop at the count itself or where the bytes run out.
    std::copy(count.begin(), count.end(), huge.begin() + 9);
    EXPECT_ANY_THROW(Fakes::Read(huge, [&](Tarnwick::Serializer& s) { architect.SerializeElements(s); }));
}

TEST_F(Advisors, EachTracedRoomTypeIsAnElementWhoseTraceButtonAsksForItAndComesBackFromASave) {
    // A project of the demo's sector types current while the interface is made.
    ProjectManager& projects = ProjectManager::GetInstance();
    // Declared before the guard below, so it is destroyed after it: the manager has its former
    // project back before this one goes out of existence.
    Project rooms("Rooms");
    rooms.ReadSectorTypes(std::string(SOURCE_ROOT) + "/Data/Projects/DemoSectorTypes.xml");
    struct Current {
        explicit Current(Project* project) : previous(ProjectManager::GetInstance().GetCurrentProject()) {
            ProjectManager::GetInstance().SetCurrentProject(project);
        }
        ~Current() { ProjectManager::GetInstance().SetCurrentProject(previous); }
        Project* previous;
    } current(&rooms);
    // The room elements are made from the current project while the interface is built, so the
    // fixture's interface is of no use here. It is destroyed first, as assigning the new one
    // directly would have two interfaces alive at once.
    ui.reset();
    ui = std::make_unique<GameUI>(GameEngine::GetInstance());
    ASSERT_NO_THROW(ui->Init());
    Advisor& architect = Of(AdvisorArchitect);
    const Project* project = projects.GetCurrentProject();
    std::vector<const ISectorInfo*> expected;
    // Repeats the rule by which a type gets an element: not an alias, tracable, and not of fixed
    // size. The order of the project is kept, because the elements are compared with this list
    // position by position.
    for (const auto& type : project->GetSectorInfos())
        if (!type->IsAlias() && type->GetDefinition().tracable && !type->GetDefinition().IsFixedSize())
            expected.push_back(type.get());
    std::vector<AdvisorElementSector*> sectors;
    // The advisor's list also holds elements that are no rooms, such as the foundation. The cast
    // picks out the room elements and leaves their order as it is.
    for (size_t i = 0; i < architect.GetElementCount(); ++i)
        if (auto* sector = dynamic_cast<AdvisorElementSector*>(architect.GetElementAt(i))) sectors.push_back(sector);
    ASSERT_EQ(sectors.size(), expected.size());
    ASSERT_GE(sectors.size(), 2u);
    for (size_t i = 0; i < sectors.size(); ++i) EXPECT_EQ(sectors[i]->GetSectorType(), expected[i]) << i;

    // The second type's button asks the sector mode for it; the panel closes at the next frame.
    struct Requests : Tarnwick::IReceiver {
        Requests() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
        ~Requests() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
        bool IsInterestedIn(unsigned id) const override { return id == MSG_MODE_SECTOR; }
        // The filter lets a single kind of message through, and the sector mode's request is a
        // PointerMessage, which is what makes the cast valid. The pointer is stored for comparison
        // and not followed.
        void HandleMessage(const Tarnwick::Message& m) override {
            types.push_back(static_cast<const PointerMessage&>(m).GetValue());
        }
        std::vector<const void*> types;
    } requests;
    architect.GetHudButton()->setSelected(true);
    Node("ArchitectWindow_sectorTypes")->SetSelected(true);
    // The second type is used because the first is selected by merely opening the list. A request
    // that took the first element instead of the selected one would be noticed.
    static_cast<CEGUI::RadioButtonEx*>(sectors[1]->GetWindow())->setSelected(true);
    ASSERT_EQ(architect.GetSelectedElement(), sectors[1]);
    Click(architect.GetWidget("_traceButton"));
    ASSERT_EQ(requests.types.size(), 1u);
    EXPECT_EQ(requests.types[0], expected[1]);
    EXPECT_TRUE(architect.IsRetracted());
    // The click folds the window at once, but the panel closes with the next frame, so a frame has
    // to pass before IsOpen is asked.
    NextFrame();
    EXPECT_FALSE(architect.IsOpen());
    // Opened again on the room types, the folded window unfolds on the first
    // type; neither it nor another type chosen then asks for a trace.
    architect.GetHudButton()->setSelected(true);
    Node("ArchitectWindow_sectorTypes")->SetSelected(true);
    EXPECT_EQ(architect.GetSelectedElement(), sectors[0]);
    EXPECT_FALSE(architect.IsRetracted());
    static_cast<CEGUI::RadioButtonEx*>(sectors[1]->GetWindow())->setSelected(true);
    NextFrame();
    EXPECT_EQ(architect.GetSelectedElement(), sectors[1]);
    EXPECT_TRUE(architect.IsOpen());
    EXPECT_EQ(requests.types.size(), 1u);
    architect.GetHudButton()->setSelected(false);

    // The elements come back with their types; a type the project lacks is refused.
    const Fakes::Bytes saved = Fakes::Write([&](Tarnwick::Serializer& s) { architect.SerializeElements(s); }, true,
                                            SaveVersion::Current);
    Fakes::Read(saved, [&](Tarnwick::Serializer& s) { architect.SerializeElements(s); });
    // The elements are gathered again because a load replaces them, and the pointers in sectors
    // are not used past this point. The types themselves belong to the project and are not
    // replaced, so comparing their addresses with expected is right.
    std::vector<const ISectorInfo*> read;
    for (size_t i = 0; i < architect.GetElementCount(); ++i)
        if (auto* sector = dynamic_cast<AdvisorElementSector*>(architect.GetElementAt(i)))
            read.push_back(sector->GetSectorType());
    EXPECT_EQ(read, expected);
    EXPECT_EQ(Fakes::Write([&](Tarnwick::Serializer& s) { architect.SerializeElements(s); }, true,
                           SaveVersion::Current),
              saved);
    // The number of types is one past the last valid index, which makes it the smallest index that
    // has to be refused.
    const Fakes::Bytes index = Fakes::Le32(uint32_t(project->GetSectorInfos().size()));
    const Fakes::Bytes mark = Fakes::Hash("SectorInfo");
    Fakes::Bytes unknown = saved;
    const auto at = std::search(unknown.begin(), unknown.end(), mark.begin(), mark.end());
    ASSERT_NE(at, unknown.end());
    // The mark is stored as a hash of four bytes and the type's index follows it, hence the offset
    // of 4. The search stops at the first room in the stream, and damaging that one is enough.
    std::copy(index.begin(), index.end(), at + 4);
    EXPECT_THROW(Fakes::Read(unknown, [&](Tarnwick::Serializer& s) { architect.SerializeElements(s); }),
                 Tarnwick::Serializer::InvalidStream);
    // The room elements point at types owned by the local project, so the interface must go before
    // the project does at the end of this body. TearDown's own reset then finds nothing to do.
    ui.reset();
}

namespace {

// The project advisor's expense diagram, fed with game hours and week ends.
struct ExpenseDiagram : Advisors {
    void SetUp() override {
        Advisors::SetUp();
        element =
            dynamic_cast<AdvisorElementExpenseDiagram*>(Of(AdvisorProject).FindElement(AdvisorProject::DiagramElement));
        ASSERT_NE(element, nullptr);
    }
    // Tells the receivers that the time has become this many seconds. The diagram reacts to what
    // the message says and not to how much time has passed, so the same hour can be posted again.
    static void Hour(uint32_t seconds) {
        TimeMessage message(MSG_TIME_CHANGED, GameTime(seconds));
        Tarnwick::Messenger::GetInstance().Post(message);
    }
    // One start of a week: the first hour of day 1 of the month.
    static void WeekStart() { Hour(0); }
    // Each row is given with its amounts in column order, starting at column 0: {2, {100, 110}}
    // sets the cells (2, 0) to 100 and (2, 1) to 110. Rows left out stay unset in the table.
    static void WeekEnded(std::initializer_list<std::pair<int32_t, std::vector<int32_t>>> rows) {
        ExpenseTable table;
        for (const auto& row : rows)
            for (size_t column = 0; column < row.second.size(); ++column)
                table.Set(row.first, int32_t(column), row.second[column]);
        ExpenseMessage message(MSG_WEEK_ENDED, 0, true, table, 1);
        Tarnwick::Messenger::GetInstance().Post(message);
    }
    // Reads a curve by the row of the expense table. The Rows table translates the row to the
    // curve's number in the diagram, so tests need not know the order in which the curves are
    // stacked.
    float Value(int row, float x) const {
        return element->GetDiagram()->getValue(AdvisorElementExpenseDiagram::Rows[row].measurement, x);
    }
    Fakes::Bytes Saved() const {
        return Fakes::Write([&](Tarnwick::Serializer& s) { Of(AdvisorProject).Serialize(s); }, true,
                            SaveVersion::Current);
    }

    // Belongs to the project advisor. The tests go on using this pointer after a load, so the
    // project advisor has to read into the elements it has, unlike the architect's advisor, which
    // replaces its own.
    AdvisorElementExpenseDiagram* element = nullptr;
};

} // namespace

// A week starts when the day is a multiple of five and the hour is the first of that day. Day 5
// counts and day 5 plus one hour does not; day 19 does not and day 20 does. The counter begins at
// 1 and five of these hours qualify, so it ends at 6. The last hour lies before those ahead of it,
// which shows that time running backwards is no special case.
TEST_F(ExpenseDiagram, OnlyTheFirstHourOfEachFiveDayWeekMovesTheCounterOn) {
    CEGUI::Diagram& diagram = *element->GetDiagram();
    EXPECT_EQ(element->GetWeekCounter(), 1);
    for (int row = 0; row < 4; ++row) EXPECT_EQ(diagram.getMeasurement(size_t(row))->getValues().size(), 1u);
    const uint32_t hour = AdvisorElementExpenseDiagram::SecondsPerHour,
                   day = AdvisorElementExpenseDiagram::SecondsPerDay;
    const struct {
        uint32_t seconds;
        bool startsWeek;
    } hours[] = {{0, true},
                 {hour, false},
                 {7 * hour, false},
                 {day, false},
                 {4 * day, false},
                 {5 * day, true},
                 {5 * day + hour, false},
                 {10 * day, true},
                 {15 * day, true},
                 {19 * day, false},
                 {20 * day, true},
                 {26 * day, false},
                 {10 * day + 8 * hour, false}};
    uint16_t expected = 1;
    for (const auto& h : hours) {
        Hour(h.seconds);
        expected = uint16_t(expected + (h.startsWeek ? 1 : 0));
        EXPECT_EQ(element->GetWeekCounter(), expected) << h.seconds;
    }
    // Five week starts so far: labels at weeks 0 and 5 only.
    ASSERT_EQ(expected, 6);
    std::vector<std::pair<float, std::string>> labels;
    for (const auto& label : diagram.getXLabels()) labels.emplace_back(label.first, label.second.c_str());
    EXPECT_EQ(labels, (std::vector<std::pair<float, std::string>>{{0.0f, "0"}, {5.0f, "5"}}));
}

// The counter starts at 1 and the first week start makes it 2, so the spending reported next lands
// at x = 2. A row's columns are summed: 100 + 110 gives 210. The curves show running totals, not
// the week's amounts.
TEST_F(ExpenseDiagram, AWeeksSpendingLandsAtTheNewWeekAndEveryCurveCarriesItsTotal) {
    WeekStart();
    WeekEnded({{2, {100, 110}}, {0, {40}}});
    EXPECT_FLOAT_EQ(Value(2, 2.0f), 210.0f);
    // The first week start carried the curve's value at x = 1 to x = 2 only.
    EXPECT_EQ(element->GetDiagram()->getMeasurement(2)->getValues(),
              (std::map<float, float>{{0.0f, 0.0f}, {2.0f, 210.0f}}));
    EXPECT_FLOAT_EQ(Value(0, 2.0f), 40.0f);
    // A row without spending still gets its point: the last total.
    WeekStart();
    // Row 2 reports zeros, row 3 reports 5, and rows 0 and 1 are absent. All curves still get a
    // point at x = 3, or the stacked areas would not reach equally far to the right.
    WeekEnded({{2, {0, 0}}, {3, {5}}});
    EXPECT_FLOAT_EQ(Value(2, 3.0f), 210.0f);
    EXPECT_FLOAT_EQ(Value(0, 3.0f), 40.0f);
    EXPECT_FLOAT_EQ(Value(3, 3.0f), 5.0f);
    // The points are at x = 0, 2 and 3.
    EXPECT_EQ(element->GetDiagram()->getMeasurement(2)->getValues().size(), 3u);
    // One y label, at the stacked top.
    const auto& yLabels = element->GetDiagram()->getYLabels();
    ASSERT_EQ(yLabels.size(), 1u);
    EXPECT_FLOAT_EQ(yLabels.begin()->first, element->GetDiagram()->getYMax());
    // The top is the sum of the four totals at week 3: 40 for row 0, nothing for row 1, 210 for
    // row 2 and 5 for row 3.
    EXPECT_EQ(std::string(yLabels.begin()->second.c_str()), "255");
    // Amounts are unsigned: a cell's bits above 2^31 - 1 add as they stand.
    element->AddExpense(1, 0x80000000u);
    // Taken as a signed number this amount would be negative and pull the curve below zero. A
    // float holds 2^31 exactly, so the comparison loses nothing.
    EXPECT_FLOAT_EQ(Value(1, 3.0f), 2147483648.0f);
    // A row number outside 1..3 books on the salaries.
    element->AddExpense(7, 1);
    // Row 7 falls back to row 0, which stood at 40 after the second week, so adding 1 gives 41.
    EXPECT_FLOAT_EQ(Value(0, 3.0f), 41.0f);
}

// The diagram is one window kept by its element and lent to the details layout while the element
// is selected. Choosing another element has to take it out again, leaving it without a parent, and
// choosing the first once more puts the same window back into the same container.
TEST_F(ExpenseDiagram, SelectedItStandsInItsContainerAndLeavesItForAnotherElement) {
    Advisor& project = Of(AdvisorProject);
    project.GetHudButton()->setSelected(true);
    Node("ProjectWindow_expenses")->SetSelected(true);
    ASSERT_EQ(project.GetSelectedElement(), element);
    auto* container = static_cast<CEGUI::StaticLayout*>(project.GetWidget(AdvisorElementExpenseDiagram::Container));
    EXPECT_EQ(container->GetBorderWindow(CEGUI::StaticLayout::CenterBorder), element->GetDiagram());
    Node("ProjectWindow_progress")->SetSelected(true);
    EXPECT_EQ(project.GetSelectedElement(), project.FindElement("_167"));
    EXPECT_EQ(element->GetDiagram()->getParent(), nullptr);
    Node("ProjectWindow_expenses")->SetSelected(true);
    EXPECT_EQ(element->GetDiagram()->getParent(), container);
}

TEST_F(ExpenseDiagram, TheDiagramAndItsWeeksRoundTripAndASinglePointSavesNoValues) {
    // A fresh diagram's x range is one point: its curves come back empty.
    Fakes::Read(Saved(), [&](Tarnwick::Serializer& s) { Of(AdvisorProject).Serialize(s); });
    for (int row = 0; row < 4; ++row)
        EXPECT_TRUE(element->GetDiagram()->getMeasurement(size_t(row))->getValues().empty());
    // Five weeks take the counter from 1 to 6. Row 2 spends 100, 200, 300, 400 and 500, which adds
    // up to 1500 at week 6.
    for (int week = 0; week < 5; ++week) {
        WeekStart();
        WeekEnded({{2, {100 * (week + 1)}}, {1, {7}}});
    }
    element->GetDiagram()->setXMark(3.0f);
    const Fakes::Bytes saved = Saved();
    // One more week is played after saving, so the diagram holds a point at week 7 that the save
    // does not know. Loading must take it away again: the 999 of row 3 reads as 0 afterwards, and
    // the counter is back at 6.
    WeekStart();
    WeekEnded({{3, {999}}});
    Fakes::Read(saved, [&](Tarnwick::Serializer& s) { Of(AdvisorProject).Serialize(s); });
    EXPECT_EQ(element->GetWeekCounter(), 6);
    EXPECT_FLOAT_EQ(Value(2, 6.0f), 1500.0f);
    EXPECT_FLOAT_EQ(Value(3, 7.0f), 0.0f);
    EXPECT_EQ(element->GetDiagram()->getXLabels().size(), 2u);
    EXPECT_EQ(Saved(), saved);
    // Cut short in the values, the stream is refused.
    Fakes::Bytes cut(saved.begin(), saved.end() - 40);
    EXPECT_ANY_THROW(Fakes::Read(cut, [&](Tarnwick::Serializer& s) { Of(AdvisorProject).Serialize(s); }));
}

// The number of values to read follows from the x range, so the range has to be checked before it
// is used. The cases are not a number, ends in the wrong order, no end at all, far more steps than
// the stream has bytes, and a range where counting by adding goes wrong.
TEST_F(ExpenseDiagram, ADiagramWhoseXRangeIsNoRangeOrHoldsMoreValuesThanTheStreamIsRefused) {
    const struct {
        float xMin, xMax;
    } ranges[] = {{std::nanf(""), 0.0f}, {5.0f, 1.0f}, {0.0f, INFINITY}, {0.0f, 3e9f},
                  // Steps of 1 lost in the float's precision: still counted, and more than the bytes left.
                  {1e8f, 1e8f + 64.0f}};
    // At 1e8 neighbouring floats are 8 apart, so adding 1 gives the same number back and a loop
    // stepping by 1 would not get to the end. The number of steps has to come from the difference
    // of the ends, here 64.
    for (const auto& range : ranges) {
        const Fakes::Bytes bytes = Fakes::Write(
            [&](Tarnwick::Serializer& s) {
                // Written by hand in the order in which the diagram is read: the opening mark, two
                // empty collections, two label counts of zero, the range and the closing mark. No
                // values follow, so a range that calls for many cannot be met by the stream.
                s.Mark("ProjectDiagram");
                std::vector<float> none;
                s.VectorCollection(none);
                s.VectorCollection(none);
                uint32_t noLabels = 0;
                s.SerializeInt(noLabels);
                s.SerializeInt(noLabels);
                float xMin = range.xMin, xMax = range.xMax;
                s.SerializeInt(xMin);
                s.SerializeInt(xMax);
                s.Mark("EndProjectDiagram");
            },
            true, SaveVersion::Current);
        EXPECT_ANY_THROW(Fakes::Read(
            bytes, [&](Tarnwick::Serializer& s) { ProjectDiagram::Serialize(s, *element->GetDiagram(), 1.0f); }))
            << range.xMin << " " << range.xMax;
    }
}

// The version is one below the first that stores the project's elements. Reading such a save must
// not reset what it does not contain, so the counter stays at 2 and the week's 30 stays in the
// curve. The size comparison shows that the elements really were left out of the older form.
TEST_F(ExpenseDiagram, AnOlderSaveHoldsNoProjectElementsAndLeavesTheDiagramAsItIs) {
    WeekStart();
    WeekEnded({{2, {30}}});
    const uint32_t older = SaveVersion::AdvisorProjectElements - 1;
    const Fakes::Bytes saved =
        Fakes::Write([&](Tarnwick::Serializer& s) { Of(AdvisorProject).Serialize(s); }, true, older);
    Fakes::Read(saved, [&](Tarnwick::Serializer& s) { Of(AdvisorProject).Serialize(s); });
    EXPECT_EQ(element->GetWeekCounter(), 2);
    EXPECT_FLOAT_EQ(Value(2, 2.0f), 30.0f);
    EXPECT_LT(saved.size(), Saved().size());
}

TEST_F(Advisors, TheBriefingPagesShowTheCurrentProject) {
    Project project("Pavilion");
    project.ReadBudget({{"amount", "12345"}});
    project.ReadTime({{"amount", "80"}});
    // The scores are shown as bars whose width is a fraction of their place, with five as the full
    // score: 3 gives 0.6, 5 gives 1.0 and 1 gives 0.2. The three differ so that bars mixed up with
    // one another would be noticed.
    project.ReadQuality({{"aesthetic", "3"}, {"performance", "5"}, {"nature", "1"}});
    // Makes the project current for this test and hands back the former one at the end. It is
    // declared after the project, so the former one is restored before the project is destroyed.
    struct Current {
        explicit Current(Project* project) : previous(ProjectManager::GetInstance().GetCurrentProject()) {
            ProjectManager::GetInstance().SetCurrentProject(project);
        }
        ~Current() { ProjectManager::GetInstance().SetCurrentProject(previous); }
        Project* previous;
    } current(&project);
    Advisor& advisor = Of(AdvisorProject);
    advisor.GetHudButton()->setSelected(true);
    Node("ProjectWindow_briefings")->SetSelected(true);
    // The first page is selected first; a project without a title id shows its name.
    EXPECT_EQ(std::string(advisor.GetWidget("SC_Alpha")->getText().c_str()), "Pavilion");
    auto* beta = dynamic_cast<CEGUI::RadioButtonEx*>(advisor.FindElement("briefingbeta_1693")->GetWindow());
    ASSERT_NE(beta, nullptr);
    beta->setSelected(true);
    EXPECT_EQ(std::string(advisor.GetWidget("SCB_Info_Budget")->getText().c_str()), "Budget: 12345 €");
    EXPECT_EQ(std::string(advisor.GetWidget("SCB_Info_Delay")->getText().c_str()), "Time: 80 working days");
    EXPECT_FLOAT_EQ(advisor.GetWidget("SCB_Value_Quality_Here")->getSize().d_width.d_scale, 0.6f);
    EXPECT_FLOAT_EQ(advisor.GetWidget("SCB_Value_Usage_Here")->getSize().d_width.d_scale, 1.0f);
    EXPECT_FLOAT_EQ(advisor.GetWidget("SCB_Value_Ecology_Here")->getSize().d_width.d_scale, 0.2f);
    auto* gamma = dynamic_cast<CEGUI::RadioButtonEx*>(advisor.FindElement("briefinggamma_2293")->GetWindow());
    ASSERT_NE(gamma, nullptr);
    gamma->setSelected(true);
    EXPECT_EQ(std::string(advisor.GetWidget("SC_Gamma")->getText().c_str()), "Pavilion");
}

// Covers both the contents of the two quality entries and how they are saved. The older save is
// taken first, while the entries are untouched, and is read back at the end.
TEST_F(Advisors, TheQualityEntriesShowTheProjectsBalanceAndOverviewAndAnOlderSaveHoldsNeither) {
    Project project("Pavilion");
    project.ReadQuality({{"aesthetic", "3"}, {"performance", "5"}, {"nature", "1"}});
    Advisor& advisor = Of(AdvisorProject);
    const Fakes::Bytes older = Fakes::Write([&](Tarnwick::Serializer& s) { advisor.Serialize(s); }, true,
                                            SaveVersion::AdvisorProjectQuality - 1);
    // Nor the enabled state of their tree node: older saves were written without the node.
    Node("ProjectWindow_quality")->setEnabled(false);
    EXPECT_EQ(Fakes::Write([&](Tarnwick::Serializer& s) { advisor.Serialize(s); }, true,
                           SaveVersion::AdvisorProjectQuality - 1),
              older);
    Node("ProjectWindow_quality")->setEnabled(true);
    ProjectManager& projects = ProjectManager::GetInstance();
    // Remembers the current project as soon as it is created, so it has to stand before the line
    // that sets another. The destructor puts the former project back on whichever way the test
    // ends.
    struct Restore {
        ~Restore() { ProjectManager::GetInstance().SetCurrentProject(previous); }
        Project* previous = ProjectManager::GetInstance().GetCurrentProject();
    } restore;
    projects.SetCurrentProject(&project);
    advisor.GetHudButton()->setSelected(true);
    Node("ProjectWindow_quality")->SetSelected(true);
    ASSERT_EQ(Widget("ProjectWindow_list")->getChildCount(), 2u);
    auto* view = dynamic_cast<CEGUI::TreeView*>(advisor.GetWidget(AdvisorElementQualityDetails::TreeSuffix));
    ASSERT_TRUE(view);
    // The first is the balance: its qualities, money, days and total.
    EXPECT_TRUE(dynamic_cast<AdvisorElementQualityDetails*>(advisor.GetSelectedElement()));
    for (const char* node : {"Balance_Quality_Node", "Balance_Budget_Node", "Balance_Delay_Node", "Balance_Total_Node"})
        EXPECT_TRUE(view->GetRootNode()->GetNode(node)) << node;
    auto* overview = dynamic_cast<CEGUI::RadioButtonEx*>(advisor.FindElement(AdvisorProject::QualityOverviewElement)->GetWindow());
    ASSERT_TRUE(overview);
    overview->setSelected(true);
    // Fetched again because the overview shows a tree of its own. Money and days belong to the
    // balance, so this tree must not have the budget's node.
    view = dynamic_cast<CEGUI::TreeView*>(advisor.GetWidget(AdvisorElementQualityOverview::TreeSuffix));
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->GetRootNode()->GetNode("Balance_Budget_Node"));
    for (const char* node : {"BQ_Life", "BQ_Usage", "BQ_Ecology", "BQ_Expe_usage"})
        EXPECT_TRUE(view->GetRootNode()->GetNode(node)) << node;
    // Without a project the tree is empty.
    projects.SetCurrentProject(nullptr);
    // The entries fill their trees when they are selected, and selecting the one already chosen
    // would change nothing. So the selection goes to the balance and back to the overview, which
    // makes the overview build its tree anew, now without a project.
    static_cast<CEGUI::RadioButtonEx*>(advisor.FindElement(AdvisorProject::QualityDetailsElement)->GetWindow())
        ->setSelected(true);
    overview->setSelected(true);
    EXPECT_EQ(view->GetRootNode()->GetNbChildren(), 0);

    // A save of before the quality entries reads back; one of now holds more.
    Fakes::Read(older, [&](Tarnwick::Serializer& s) { advisor.Serialize(s); });
    EXPECT_LT(older.size(), Fakes::Write([&](Tarnwick::Serializer& s) { advisor.Serialize(s); }, true,
                                         SaveVersion::Current)
                                .size());
}

// ---- the architect's showcases, sheathings, gauges and the player's room types

TEST(ArchitectShowcase, TheExcavationShowsEachLevelWithItsSlopeBottomGroundAndPiles) {
    using Choices = AdvisorElementArchitect::ExcavationChoices;
    // Reduces the pieces to their mesh names, from the top level down, so that a whole shaft can
    // be compared as one list.
    auto names = [](const Choices& c) {
        std::vector<std::string> meshes;
        for (const auto& piece : AdvisorElementArchitect::ExcavationPieces(c)) meshes.push_back(piece.mesh);
        return meshes;
    };
    // Three levels are dug out of seven; hard rock starts at level 6 and water at level 5. So
    // levels 1 to 3 are sloped walls with the bottom at 3, level 4 is dry ground, level 5 lies in
    // the water and levels 6 and 7 are rock. In the shorter shafts below the last level is rock
    // too, although their rock is given as starting at 9.
    Choices talus{"talus", "nothing", "slab", 3, 7, 6, 5};
    const auto pieces = AdvisorElementArchitect::ExcavationPieces(talus);
    EXPECT_EQ(names(talus), (std::vector<std::string>{"Exca_Sloped01_Dry.mesh", "Exca_Sloped02_Dry.mesh",
                                                      "Exca_Sloped03_Bottom_Dry.mesh", "Exca_Dry.mesh",
                                                      "Exca_Phreatic.mesh", "Exca_Rock.mesh", "Exca_Rock.mesh"}));
    ASSERT_EQ(pieces.size(), 7u);
    // Levels are 30 apart and level 1 stands at 60, so the seventh is at 60 - 6 * 30 = -120.
    EXPECT_EQ(pieces.front().y, 60.0f);
    EXPECT_EQ(pieces.back().y, -120.0f);
    // Dug into the water: drained, or dry where wells pull it down; the walls are vertical.
    EXPECT_EQ(names({"vertical", "nothing", "slab", 2, 3, 9, 2}),
              (std::vector<std::string>{"Exca_Vertical_Dry.mesh", "Exca_Vertical_Bottom_Drained.mesh", "Exca_Rock.mesh"}));
    EXPECT_EQ(names({"vertical", "wells", "slab", 1, 2, 9, 9}),
              (std::vector<std::string>{"Exca_Vertical_Bottom_DryWell.mesh", "Exca_Rock.mesh"}));
    // Piles from the pit's bottom down to the hard rock, none below it.
    std::vector<std::string> piles;
    // The pit is two levels deep, so its bottom is at 60 - 30 = 30, where the piles' tops stand.
    // Hard rock starts at level 5, at -60, and there the piles end, with middle parts at levels 3
    // and 4 between. The height is joined to the name so that one comparison checks both.
    for (const auto& piece : AdvisorElementArchitect::ExcavationPieces({"talus", "nothing", "piles", 2, 7, 5, 9}))
        if (piece.mesh.rfind("Exca_Piles_", 0) == 0) piles.push_back(piece.mesh + "@" + std::to_string(int(piece.y)));
    EXPECT_EQ(piles, (std::vector<std::string>{"Exca_Piles_Top.mesh@30", "Exca_Piles_Middle.mesh@0",
                                               "Exca_Piles_Middle.mesh@-30", "Exca_Piles_Bottom.mesh@-60"}));
}

namespace {

// The architect advisor on construction rules of its own, with the demo's room types.
struct ArchitectRooms : Advisors {
    // The order matters: the architect and the project have to be in place before the interface is
    // made again, because its room elements and their choices are made from them. The panel is
    // then opened on the room types, so a test finds the details widgets there.
    void SetUp() override {
        Advisors::SetUp();
        // A failure in the base SetUp returns from that function and not from this one, so it has
        // to be asked for here before the interface is used.
        if (HasFatalFailure()) return;
        // Noted before the rules are loaded, so that TearDown deletes the manager only if it came
        // into being during the test.
        hadBuilding = BuildingConstruction::BuildingManager::HasInstance();
        const std::string data = std::string(SOURCE_ROOT) + "/Data/Configuration/Construction/";
        GameEngine::GetInstance().SetArchitect(std::make_unique<Architect>(
            services, Architect::Files{data + "FinishingsMaterials.xml", data + "RulesAndChoices.xml",
                                       data + "KeyFactors.xml"}));
        rooms.ReadSectorTypes(std::string(SOURCE_ROOT) + "/Data/Projects/DemoSectorTypes.xml");
        previous = ProjectManager::GetInstance().GetCurrentProject();
        ProjectManager::GetInstance().SetCurrentProject(&rooms);
        ui.reset();
        ui = std::make_unique<GameUI>(GameEngine::GetInstance());
        ASSERT_NO_THROW(ui->Init());
        // AdvisorArchitect is also the name of an enumerator, which hides the class of that name.
        // The word "class" in the cast and in the field's declaration is needed to mean the type.
        architect = static_cast<class AdvisorArchitect*>(&Of(AdvisorArchitect));
        architect->GetHudButton()->setSelected(true);
        Node("ArchitectWindow_sectorTypes")->SetSelected(true);
    }
    // Takes things down against the order of their making. The interface points at the project's
    // types and the architect's choices, so it goes first; the architect uses the services held in
    // this fixture, so it goes before the fixture's fields do. The base then resets an interface
    // that is already gone, which does nothing.
    void TearDown() override {
        ui.reset();
        GameEngine::GetInstance().SetArchitect(nullptr);
        if (!hadBuilding) BuildingConstruction::BuildingManager::DeleteInstance();
        ProjectManager::GetInstance().SetCurrentProject(previous);
        Advisors::TearDown();
    }
    // Gives null both for an unknown name and for an element that is no room. After a load it has
    // to be called again, since the elements are new objects.
    AdvisorElementSector* Room(const std::string& name) const {
        return dynamic_cast<AdvisorElementSector*>(architect->FindElement(name));
    }
    void Select(AdvisorElement* element) {
        auto* button = static_cast<CEGUI::RadioButtonEx*>(element->GetWindow());
        // A button kept from an element that a load replaced may still show as pressed.
        if (architect->GetSelectedElement() != element) button->setSelected(false);
        // A radio button reports a selection when its state changes, so setting one that is
        // already pressed would not reach the advisor. That is why a pressed button of an element
        // not selected is released first. Selecting the current element again changes nothing.
        button->setSelected(true);
        ASSERT_EQ(architect->GetSelectedElement(), element);
    }
    // The sheathing row's drop-down of the set and option ("type" or "material").
    static CEGUI::WidgetDropDownListbox* Sheathing(const std::string& set, const std::string& option, const char* kind) {
        // The parts are joined to the widget's full name: "Office", "WallSheathing" and "type"
        // give "ArchitectWindow_Office_WallSheathing_typeSelection".
        return static_cast<CEGUI::WidgetDropDownListbox*>(
            Widget("ArchitectWindow_" + set + "_" + option + "_" + kind + "Selection"));
    }
    static std::vector<std::string> Keys(const CEGUI::WidgetDropDownListbox* list) {
        std::vector<std::string> keys;
        for (size_t i = 0; i < list->GetItemCount(); ++i) keys.push_back(list->getDropList()->GetItem(i).key.c_str());
        return keys;
    }
    // An empty text means that nothing is selected, so a comparison with a key simply fails in
    // that case.
    static std::string Selected(const CEGUI::WidgetDropDownListbox* list) {
        return list->GetSelectedItem() ? list->GetSelectedItem()->key.c_str() : "";
    }
    // Selects the item with the key and then raises the selection event by hand, as the list would
    // for a player. The event is raised even if the item was selected before, which is what lets
    // the tests check that repeating a choice posts nothing. An unknown key leaves the selection
    // as it is.
    static void Choose(CEGUI::WidgetDropDownListbox* list, const std::string& key) {
        for (size_t i = 0; i < list->GetItemCount(); ++i)
            if (list->getDropList()->GetItem(i).key == key) list->SetSelectedItem(i);
        CEGUI::WindowEventArgs args(list);
        list->fireEvent(CEGUI::WidgetDropDownListbox::EventSelectionChanged, args);
    }

    // Declared before the services, which take its address: fields are made in this order and
    // destroyed in the reverse one.
    TaskMaster master;
    GameArchitectServices services{&master};
    Project rooms{"Rooms"};
    Project* previous = nullptr;
    bool hadBuilding = false;
    class AdvisorArchitect* architect = nullptr;
};

} // namespace

TEST_F(ArchitectRooms, EachDesignShowcaseNamesAMeshPerChoiceThatTheDemoHas) {
    for (const char* name : {"fouilles_108", "construction_352", "exterior_1617", "Office"}) {
        auto* element = static_cast<AdvisorElementArchitect*>(architect->FindElement(name));
        ASSERT_NE(element, nullptr) << name;
        EXPECT_TRUE(element->KeepsShowcase()) << name;
        const auto pieces = element->GetShowcasePieces();
        ASSERT_FALSE(pieces.empty()) << name;
        // Counts the pieces whose mesh file can be opened in the demo's data. For the three site
        // elements all of them must be there; for the room three are enough.
        size_t found = 0;
        for (const auto& piece : pieces)
            found += std::ifstream(std::string(SOURCE_ROOT) + "/Data/Meshes/" + piece.mesh).good() ? 1 : 0;
        // The rooms' sheathings show through the walls' materials rather than meshes of their own.
        EXPECT_GE(found, std::string(name) == "Office" ? 3u : pieces.size()) << name;
    }
    auto* exterior = static_cast<AdvisorElementArchitect*>(architect->FindElement("exterior_1617"));
    Select(exterior);
    EXPECT_EQ(architect->GetDetailsLayout(), AdvisorElementArchitect::StructureLayout);
    EXPECT_EQ(exterior->GetShowcasePieces()[0].mesh, "Exterior_Frontage_Render.mesh");
    EXPECT_EQ(exterior->GetShowcasePieces().back().mesh, "Exterior_Wall_OnFloor.mesh");
    EXPECT_EQ(exterior->GetShowcaseCamera(), "EXTERIOR_CAMERA");
    // The player's choice in a row changes the mesh it names; the same choice again posts nothing.
    Posted changes({MSG_CHOICE_CHANGED});
    auto* frontage = static_cast<CEGUI::WidgetDropDownListbox*>(architect->GetWidget("_values_0"));
    Choose(frontage, "StoneCladding");
    EXPECT_EQ(exterior->GetShowcasePieces()[0].mesh, "Exterior_Frontage_StoneCladding.mesh");
    // One choice may post more than one change, so the count is remembered instead of being fixed
    // at one. Repeating the choice must then leave it where it is, although the event is raised
    // again.
    const size_t posted = changes.seen.size();
    EXPECT_GE(posted, 1u);
    Choose(static_cast<CEGUI::WidgetDropDownListbox*>(architect->GetWidget("_values_0")), "StoneCladding");
    EXPECT_EQ(changes.seen.size(), posted);
    // The showcase's picture is square in the middle of its place; the slider's value is kept.
    CEGUI::Window* image = architect->GetWidget(AdvisorElementArchitect::ShowcaseImage);
    EXPECT_EQ(image->getPixelSize().d_width, image->getPixelSize().d_height);
    auto* slider = static_cast<CEGUI::Slider*>(architect->GetWidget(AdvisorElementArchitect::ShowcaseSlider));
    slider->setCurrentValue(90.0f);
    EXPECT_EQ(exterior->GetSliderValue(), 90.0f);
}

// A sheathing is chosen in two steps, its type and then a material the type allows, so the second
// list depends on the first. The test goes through both lists, the showcase that mirrors them and
// the gauges that rate the result.
TEST_F(ArchitectRooms, ARoomTypeShowsItsDoorAndSheathingsWithTheirMaterialsAndGauges) {
    AdvisorElementSector* office = Room("Office");
    ASSERT_NE(office, nullptr);
    Select(office);
    // The door's row, then a title and a type and material pair per sheathing, two cells of 25 each.
    CEGUI::Window* layout = architect->GetWidget(AdvisorArchitect::BuildChoicesLayout);
    ASSERT_EQ(layout->getChildCount(), 10u);
    EXPECT_EQ(layout->getPixelSize().d_height, 10 * 25.0f);
    EXPECT_EQ(office->GetSheathingWidgets().size(), 8u);
    auto* type = Sheathing("Office", "WallSheathing", "type");
    auto* material = Sheathing("Office", "WallSheathing", "material");
    EXPECT_EQ(Keys(type), (std::vector<std::string>{"PaintedPlaster", "WallPaperFinish", "TiledWalls"}));
    EXPECT_EQ(Selected(type), "PaintedPlaster");
    EXPECT_EQ(Keys(material), std::vector<std::string>{"PlasterPlate"});
    EXPECT_EQ(Selected(material), "PlasterPlate");
    // Another type refills the materials and keeps the one stored where the type offers it.
    Posted changes({MSG_CHOICE_CHANGED});
    Choose(type, "WallPaperFinish");
    EXPECT_EQ(Keys(material), (std::vector<std::string>{"WallPaper", "PlasterPlate"}));
    // The new type lists "WallPaper" first, but the material stored, "PlasterPlate", is offered as
    // well and stays selected. Falling back to the first entry would change the player's choice
    // unasked.
    EXPECT_EQ(Selected(material), "PlasterPlate");
    const size_t posted = changes.seen.size();
    EXPECT_GE(posted, 1u);
    Choose(type, "WallPaperFinish");
    EXPECT_EQ(changes.seen.size(), posted) << "the type already chosen changes nothing";
    Choose(material, "WallPaper");
    // Looks at the last piece but one, the inside wall. Its mesh does not depend on the choice;
    // the chosen material is carried in the piece's third value.
    EXPECT_EQ(office->GetShowcasePieces().end()[-2],
              (AdvisorElementArchitect::ShowcasePiece{"Finishings_Wall_Inside.mesh", 0.0f, "WallPaper"}));

    // A gauge shows a point image per whole point; "none" for ecology leaves its gauge as it was.
    const float point = CEGUI::ImageManager::getSingleton().get("Advisors/QualityPoint").getRenderedSize().d_width;
    ISectorInfo& scores = *office->GetSectorType();
    // Parts of a point are not shown: a score of 3.7 would give three images side by side. The
    // check below that the score is above zero keeps this from passing as zero equal to zero.
    EXPECT_EQ(architect->GetWidget("_quality_life_here")->getPixelSize().d_width,
              std::floor(scores.GetKeyFactorScore(0)) * point);
    EXPECT_GT(scores.GetKeyFactorScore(0), 0.0f);
    EXPECT_EQ(architect->GetWidget("_quality_ecology_here")->getPixelSize().d_width,
              std::floor(scores.GetKeyFactorScore(Project::DefaultEcologyKeyFactor)) * point);
    EXPECT_EQ(architect->GetWidget("_quality_ecology_text")->getText(),
              Tarnwick::LocalizedWidgetManager::GetInstance().GetText(std::string("_2101")));
    // The width of 77 is set by hand as a marker. With the ecology's key factor at 0, which stands
    // for none, refreshing the gauges must not touch this one, so the marker is still there
    // afterwards.
    architect->GetWidget("_quality_ecology_here")->setSize(CEGUI::USize(CEGUI::UDim(0, 77), CEGUI::UDim(0, 5)));
    rooms.SetEcologyKeyFactor(0);
    office->ShowQualityGauges();
    EXPECT_EQ(architect->GetWidget("_quality_ecology_here")->getPixelSize().d_width, 77.0f);
}

// Follows a copy through its life: made by the left button, named, saved and loaded, then locked.
// A copy is more than an entry in the list, as the project gets a type marked as an alias and the
// architect gets a set of choices under that type's name.
TEST_F(ArchitectRooms, APlayersCopyOfARoomTypeIsNamedLockedAndRemovedWhileTheSourceStays) {
    AdvisorElementSector* office = Room("Office");
    ASSERT_NE(office, nullptr);
    Select(office);
    EXPECT_FALSE(architect->GetWidget("_removeButton")->isVisible());
    auto* title = dynamic_cast<CEGUI::Editbox*>(architect->FindDetailsWidget("_detailsTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isReadOnly());
    const size_t count = architect->GetElementCount();
    Click(architect->GetWidget("_cloneButton"), CEGUI::RightButton);
    EXPECT_EQ(architect->GetElementCount(), count) << "only the left button copies";
    Posted changed({MSG_SECTOR_CHANGED});
    Click(architect->GetWidget("_cloneButton"));
    // The copy is made with the next frame, not within the click, so the count is checked after
    // it.
    NextFrame();
    ASSERT_EQ(architect->GetElementCount(), count + 1);
    auto* copy = dynamic_cast<AdvisorElementSector*>(architect->GetSelectedElement());
    ASSERT_TRUE(copy && copy != office && copy->IsClone());
    ISectorInfo* type = copy->GetSectorType();
    ASSERT_TRUE(type && type->IsAlias());
    // Looking the type up by name has to give the very object the element holds, which shows that
    // the project owns it and the element made no private one.
    EXPECT_EQ(&rooms.GetSectorInfo(type->GetName()), type);
    EXPECT_TRUE(GameEngine::GetInstance().GetArchitect()->HasChoiceSet(type->GetName()));
    EXPECT_EQ(changed.seen.size(), 1u);
    EXPECT_FALSE(title->isReadOnly());
    EXPECT_TRUE(architect->GetWidget("_removeButton")->isVisible());
    EXPECT_FALSE(architect->GetWidget("_removeButton")->isDisabled());

    // The player names it in the title.
    title->setText("Corner office");
    // Typing in the title reaches two places, the element's title and the text of the type in the
    // project, and announces the change once more. That is the second message; the first came from
    // making the copy.
    EXPECT_EQ(copy->GetTitle(), CEGUI::String("Corner office"));
    EXPECT_EQ(std::string(type->GetText().GetUtf8()), "Corner office");
    EXPECT_EQ(changed.seen.size(), 2u);

    // It comes back from a save as the player's copy of its type.
    const Fakes::Bytes saved = Fakes::Write([&](Tarnwick::Serializer& s) { architect->SerializeElements(s); }, true,
                                            SaveVersion::Current);
    // The name is taken as a string before loading. The load replaces the elements, so copy must
    // not be used again until it has been looked up anew.
    const std::string copyName = copy->GetName();
    Fakes::Read(saved, [&](Tarnwick::Serializer& s) { architect->SerializeElements(s); });
    copy = Room(copyName);
    ASSERT_TRUE(copy && copy->IsClone());
    // The same type as before the load: the stream holds a reference to the project's type, and
    // the type itself is not made again.
    EXPECT_EQ(copy->GetSectorType(), type);
    EXPECT_EQ(Fakes::Write([&](Tarnwick::Serializer& s) { architect->SerializeElements(s); }, true, SaveVersion::Current),
              saved);
    office = Room("Office");
    ASSERT_TRUE(office && !office->IsClone());

    // Locked, its choices show a padlock and only what was chosen; it can no longer be removed.
    GameEngine::GetInstance().GetArchitect()->GetChoiceSetByName(type->GetName()).Lock();
    // The set is locked before the element is selected, because selecting is what builds the rows.
    // The drop-downs then come out disabled, with a single item and the padlock on their button.
    Select(copy);
    auto* wall = Sheathing(type->GetName(), "WallSheathing", "type");
    EXPECT_TRUE(wall->isDisabled());
    EXPECT_EQ(wall->GetItemCount(), 1u);
    auto* lock = dynamic_cast<CEGUI::MultiImage*>(wall->getButton());
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(lock->HasImage(AdvisorArchitect::LockImageset, AdvisorArchitect::LockImage));
    auto* door = static_cast<CEGUI::WidgetDropDownListbox*>(architect->GetWidget("_values_0"));
    EXPECT_EQ(door->GetItemCount(), 1u) << "a locked set offers only what was chosen";
    EXPECT_TRUE(dynamic_cast<CEGUI::MultiImage*>(door->getButton())
                    ->HasImage(AdvisorArchitect::LockImageset, AdvisorArchitect::LockImage));
    EXPECT_TRUE(architect->GetWidget("_removeButton")->isDisabled());
    // A left click and a frame are what removes a copy as a rule. Here the button is disabled, so
    // the element has to be still there after both.
    Click(architect->GetWidget("_removeButton"));
    NextFrame();
    EXPECT_EQ(architect->GetElementCount(), count + 1);
}

// Undoes a copy completely. The element, the type in the project and the choice set are three
// separate things under one name, and one left behind would point at something gone or block the
// name.
TEST_F(ArchitectRooms, RemovingThePlayersCopyTakesItsTypeAndChoicesAway) {
    Select(Room("Office"));
    Click(architect->GetWidget("_cloneButton"));
    NextFrame();
    auto* copy = dynamic_cast<AdvisorElementSector*>(architect->GetSelectedElement());
    ASSERT_TRUE(copy && copy->IsClone());
    // Kept as a string because the type that owns the name is deleted by the removal.
    const std::string name = copy->GetSectorType()->GetName();
    const size_t count = architect->GetElementCount();
    Click(architect->GetWidget("_removeButton"), CEGUI::RightButton);
    NextFrame();
    ASSERT_EQ(architect->GetElementCount(), count);
    Click(architect->GetWidget("_removeButton"));
    NextFrame();
    EXPECT_EQ(architect->GetElementCount(), count - 1);
    for (size_t i = 0; i < architect->GetElementCount(); ++i) {
        // The surviving rooms are asked for their types' names, so this also shows that none of
        // them was left with the removed type.
        if (auto* room = dynamic_cast<AdvisorElementSector*>(architect->GetElementAt(i))) {
            EXPECT_NE(room->GetSectorType()->GetName(), name);
        }
    }
    EXPECT_FALSE(GameEngine::GetInstance().GetArchitect()->HasChoiceSet(name));
    for (const auto& type : rooms.GetSectorInfos()) EXPECT_NE(type->GetName(), name);
}

// The milestone is reached when the structure is first opened, and the element remembers that it
// was. Leaving it and coming back must not report the stage a second time. The memory is part of
// the save from ArchitectElementShowcase on.
TEST_F(ArchitectRooms, OpeningTheStructureReachesMilestoneOneOnceAlsoAcrossASave) {
    using BuildingConstruction::BuildingManager;
    Posted stages({MSG_CONSTRUCTION_STAGE_CHANGED});
    Node("ArchitectWindow_construction")->SetSelected(true);
    AdvisorElement* structure = architect->FindElement("construction_352");
    Select(structure);
    Select(architect->FindElement("fouilles_108"));
    Select(structure);
    EXPECT_EQ(stages.seen.size(), 1u);
    EXPECT_TRUE(BuildingManager::GetInstance().IsMilestoneReached(1));
    for (uint32_t version : {SaveVersion::Current, SaveVersion::ArchitectElementShowcase - 1}) {
        const Fakes::Bytes saved =
            Fakes::Write([&](Tarnwick::Serializer& s) { architect->SerializeElements(s); }, true, version);
        Fakes::Read(saved, [&](Tarnwick::Serializer& s) { architect->SerializeElements(s); });
        auto* read = static_cast<AdvisorElementArchitect*>(architect->FindElement("construction_352"));
        ASSERT_NE(read, nullptr);
        // A save from before that version has no place for the mark, so it reads back as not
        // reached, although the element had it when it was written. Keeping a showcase, in
        // contrast, does not depend on the save and holds for both versions.
        EXPECT_EQ(read->IsMilestoneReached(), version >= SaveVersion::ArchitectElementShowcase) << version;
        EXPECT_TRUE(read->KeepsShowcase()) << version;
    }
}

TEST_F(ArchitectRooms, TheFoundationsButtonTracesItWithItsChoicesUntilTheyAreLocked) {
    struct Requests : Tarnwick::IReceiver {
        Requests() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
        ~Requests() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
        bool IsInterestedIn(unsigned id) const override { return id == MSG_MODE_SCOURING; }
        // The filter passes the scouring mode alone, whose request is a TextValueMessage, so the
        // cast holds. The text and the first number are joined, which lets one string check both:
        // "vertical 1" is the kind of pit and the number sent with it.
        void HandleMessage(const Tarnwick::Message& m) override {
            const auto& scouring = static_cast<const TextValueMessage&>(m);
            seen.push_back(scouring.GetText() + " " + std::to_string(scouring.GetFirst()));
        }
        std::vector<std::string> seen;
    } requests;
    Node("ArchitectWindow_construction")->SetSelected(true);
    Select(architect->FindElement("fouilles_108"));
    CEGUI::Window* trace = architect->GetWidget(AdvisorElementArchitect::TraceButton);
    EXPECT_EQ(trace->getText(), Tarnwick::LocalizedWidgetManager::GetInstance().GetText(std::string("_557")));
    ASSERT_FALSE(trace->isEffectiveDisabled());
    Click(trace, CEGUI::RightButton);
    EXPECT_TRUE(requests.seen.empty()) << "only the left button traces";
    // Changed before the click, so the request has to carry the choice just made and not the one
    // the window was opened with. The change alone posts no request.
    Choose(static_cast<CEGUI::WidgetDropDownListbox*>(architect->GetWidget("_values_1")), "vertical");
    Click(trace);
    EXPECT_EQ(requests.seen, std::vector<std::string>{"vertical 1"}) << "once, with the choices made";
    EXPECT_TRUE(architect->IsRetracted());
    // Folding the window while the foundation is shown traces it too.
    architect->SetRetracted(false, 1);
    // The click had folded the window already, so it is unfolded first; folding is what asks for
    // the trace, and that makes the second request.
    architect->SetRetracted(true, 1);
    EXPECT_EQ(requests.seen.size(), 2u);

    // The confirmed outline locks the choices: the window unfolds, the button and the fold no longer trace.
    GameEngine::GetInstance().GetArchitect()->GetChoiceSetByName("foundation").Lock();
    ASSERT_EQ(architect->GetSelectedElement(), architect->FindElement("fouilles_108"));
    EXPECT_FALSE(architect->IsRetracted());
    EXPECT_TRUE(trace->isEffectiveDisabled());
    Click(trace);
    // Neither the click on the disabled button nor this fold may ask again, so the count stays at
    // the two requests from before the lock.
    architect->SetRetracted(true, 1);
    EXPECT_EQ(requests.seen.size(), 2u);
    architect->SetRetracted(false, 0);
}

// The outline depends on the kind of pit, so a new choice makes an outline that is not yet
// confirmed useless and it is cleared. Once the area is validated the ground is being dug, and the
// same kind of change must leave it alone.
TEST_F(ArchitectRooms, AFoundationChoiceTracesAnOutlineNotYetConfirmedAnewAndLeavesAConfirmedOne) {
    using BuildingConstruction::BuildingManager;
    // An area of the test's own in the manager, the manager's own back afterwards.
    struct Own {
        // Both fields are ready before this body runs: the former area is remembered in the
        // initialiser and the new one comes from its default value. So the manager can be given
        // the new area here and its own back at the end.
        Own() : previous(BuildingManager::GetInstance().GetExcavationArea()) {
            BuildingManager::GetInstance().SetExcavationArea(area);
        }
        ~Own() { BuildingManager::GetInstance().SetExcavationArea(previous); }
        std::shared_ptr<ExcavationArea> previous, area = std::make_shared<ExcavationArea>();
    } own;
    ExcavationArea& area = *own.area;
    area.SetKind("talus");
    area.SetDepth(1);
    area.SetFootprint(RectZone(Rectangle(0, 0, 4, 4)));
    Node("ArchitectWindow_construction")->SetSelected(true);
    Select(architect->FindElement("fouilles_108"));
    auto* type = static_cast<CEGUI::WidgetDropDownListbox*>(architect->GetWidget("_values_1"));
    Choose(type, "vertical");
    // The footprint is emptied and the kind follows the choice, while the depth stays at 1, as the
    // row changed was not the depth's.
    EXPECT_TRUE(area.GetFootprint().IsEmpty()) << "the outline is traced again with the new choices";
    EXPECT_EQ(area.GetKindName(), "vertical");
    EXPECT_EQ(area.GetDepth(), 1);
    // Being dug, it stays as confirmed.
    area.SetFootprint(RectZone(Rectangle(0, 0, 4, 4)));
    // The first choice emptied the footprint, so it was set again just above. With the area
    // validated, the change back to "talus" has to leave both the 4 by 4 outline, an area of 16,
    // and the kind "vertical" as they are.
    area.SetValidated(true);
    Choose(type, "talus");
    EXPECT_EQ(area.GetFootprint().GetArea(), 16);
    EXPECT_EQ(area.GetKindName(), "vertical");
}

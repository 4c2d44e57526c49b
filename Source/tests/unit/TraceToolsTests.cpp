// The trace tools window on the null renderer with the demo's configuration:
// the sets of the input modes, the row of buttons, the messages the buttons
// post and the saved form.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <memory>
#include <vector>
#include "Core/Messages/MessageIds.h"
#include "Core/Shell/GameEngine.h"
#include "Messenger.h"
#include "RadioButtonEx.h"
#include "SaveBytes.h"
#include "Serializer.h"
#include "UI/Interface/GameUI.h"
#include "UI/Interface/TraceToolsWindow.h"
#include "unit/HudTestSupport.h"

using namespace Build;
namespace Fakes = Tarnwick::Fakes;

namespace {

// The messages of the trace tools, in the order they came.
struct ToolMessages : Tarnwick::IReceiver {
    // Listening starts here, so where a test declares this object decides which messages are
    // counted. The messenger is given a plain pointer, hence the matching Unsubscribe in the
    // destructor.
    ToolMessages() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~ToolMessages() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    // Relies on the ten tool messages having consecutive numbers.
    bool IsInterestedIn(unsigned id) const override { return id >= MSG_TRACE_TOOL_0 && id <= MSG_TRACE_TOOL_9; }
    void HandleMessage(const Tarnwick::Message& message) override { ids.push_back(message.GetId()); }
    std::vector<unsigned> ids;
};

struct TraceTools : HudTest::HudFixture {
    // The base comes first on the way up and last on the way down, so that the interface lives
    // entirely within the fixture's GUI.
    void SetUp() override {
        HudFixture::SetUp();
        ui = std::make_unique<GameUI>(GameEngine::GetInstance());
        ui->Init();
        // Belongs to ui, so it has to be fetched again whenever ui is replaced.
        tools = ui->GetTraceToolsWindow();
    }
    void TearDown() override {
        ui.reset();
        HudFixture::TearDown();
    }
    CEGUI::RadioButtonEx* Tool(int name) const {
        return static_cast<CEGUI::RadioButtonEx*>(tools->FindTool(name)->GetButton());
    }
    std::vector<int32_t> SetOf(int32_t name) const {
        std::vector<int32_t> names;
        for (const auto& tool : tools->FindToolSet(name)->tools) names.push_back(tool->GetName());
        return names;
    }

    std::unique_ptr<GameUI> ui;
    TraceToolsWindow* tools = nullptr;
};

// The order counts: the values 0 to 7 are the numbers FindTool takes, and the tests expect tool 1
// to post message 1, tool 3 message 3 and tool 5 message 5.
enum { TraceArea, PlaceFixed, FillArea, TraceWall, ClearWall, MoveWall, ClearArea, Pipette };

} // namespace

// Mode 3 takes set 1 or 2 depending on the flag. Modes 0, 7 and 10 have no set of their own, so
// the flag itself is the set: mode 0 with flag 4 gives set 4.
TEST(TraceToolsModes, EachTracingModeHasItsSetAndTheOthersTakeTheFlag) {
    const struct {
        int32_t mode, flag, set;
    } cases[] = {{2, 0, 0}, {3, 0, 1}, {3, 1, 2}, {4, 0, 4}, {8, 0, 3}, {9, 1, 5}, {7, 1, 1}, {0, 4, 4}, {10, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TraceToolsWindow::GetModeFor(c.mode, c.flag), c.set) << c.mode << " " << c.flag;
    EXPECT_EQ(TraceToolsWindow::MessageOf("traceArea"), unsigned(MSG_TRACE_TOOL_0));
    EXPECT_EQ(TraceToolsWindow::MessageOf("confirm"), unsigned(MSG_TRACE_TOOL_9));
    // An unknown name throws and does not fall back to some message.
    EXPECT_ANY_THROW(TraceToolsWindow::MessageOf("paint"));
}

TEST_F(TraceTools, TheFileNamesItsSetsBeforeTheirToolsAndASetMayShareATool) {
    // The demo's file lists the sets first: read in two passes, every set has its tools.
    EXPECT_EQ(SetOf(1),
              (std::vector<int32_t>{TraceArea, FillArea, TraceWall, ClearWall, MoveWall, ClearArea, Pipette}));
    EXPECT_EQ(SetOf(2), (std::vector<int32_t>{PlaceFixed, ClearArea, Pipette}));
    for (int32_t set = 0; set < 6; ++set) ASSERT_NE(tools->FindToolSet(set), nullptr) << set;
    // Compares the items themselves, not their numbers: the pipette ends both sets and must be a
    // single object.
    EXPECT_EQ(tools->FindToolSet(1)->tools.back(), tools->FindToolSet(2)->tools.back()) << "one item in both sets";
    ASSERT_EQ(tools->GetActions().size(), 2u);
    EXPECT_EQ(tools->GetActions()[1]->GetMessage(), unsigned(MSG_TRACE_TOOL_9));
    EXPECT_EQ(tools->FindTool(TraceArea)->GetButton()->getName(), "ToolItem0");
    EXPECT_EQ(tools->GetActions()[0]->GetButton()->getName(), "ActionItem0");
}

TEST_F(TraceTools, ShowingASetSelectsItsFirstToolAndRowsItsButtonsBeforeTheActions) {
    ToolMessages messages;
    EXPECT_FALSE(tools->IsShown());
    ui->ShowTraceToolsWindow(3, 1);
    EXPECT_TRUE(tools->IsShown());
    EXPECT_EQ(tools->GetToolSet(), 2);
    EXPECT_TRUE(Tool(PlaceFixed)->isSelected());
    // One message for showing the window: the set's first tool is selected, and that selection
    // posts.
    EXPECT_EQ(messages.ids, std::vector<unsigned>{unsigned(MSG_TRACE_TOOL_1)});
    // From the seven tools of the sector set to the two of scouring: the others hide.
    ui->ShowTraceToolsWindow(3, 0);
    ui->ShowTraceToolsWindow(2, 0);
    // Adds up the widths of the buttons, so each one must start exactly where the one before it
    // ends.
    float x = 0;
    for (int32_t name : SetOf(0)) {
        EXPECT_TRUE(Tool(name)->isVisible()) << name;
        // With a base of 0 only the pixel part of the position counts; a relative part would come
        // out as 0.
        EXPECT_FLOAT_EQ(CEGUI::CoordConverter::asAbsolute(Tool(name)->getXPosition(), 0), x) << name;
        x += Tool(name)->getPixelSize().d_width;
    }
    for (int32_t name : {FillArea, TraceWall, ClearWall, MoveWall, Pipette, PlaceFixed})
        EXPECT_FALSE(Tool(name)->isVisible()) << name;
    CEGUI::Window* actions = Widget(TraceToolsWindow::ActionsPanelName);
    // The actions panel follows directly after the last tool, and the window is as wide as both
    // together.
    EXPECT_FLOAT_EQ(CEGUI::CoordConverter::asAbsolute(actions->getXPosition(), 0), x);
    for (const auto& action : tools->GetActions()) EXPECT_TRUE(action->GetButton()->isVisible());
    EXPECT_FLOAT_EQ(Widget(TraceToolsWindow::WindowName)->getPixelSize().d_width, x + actions->getPixelSize().d_width);
    ui->HideTraceToolsWindow();
    EXPECT_FALSE(tools->IsShown());
}

TEST_F(TraceTools, ButtonsPostTheirMessagesOnlyForASelectionOrALeftClick) {
    ui->ShowTraceToolsWindow(3, 0);
    // Created after the window is shown, so the message for the first tool is not counted.
    ToolMessages messages;
    // Selecting a selected button changes nothing and so posts nothing. Selecting the wall tool
    // posts its own message, while the deselected tool stays silent.
    Tool(TraceArea)->setSelected(true); // already selected
    Tool(TraceWall)->setSelected(true);
    EXPECT_FALSE(Tool(TraceArea)->isSelected()) << "one tool at a time";
    CEGUI::Window* confirm = tools->GetActions()[1]->GetButton();
    // The right button posts nothing, so the single confirm message in the list comes from the
    // left click.
    Click(confirm, CEGUI::RightButton);
    Click(confirm);
    EXPECT_EQ(messages.ids, (std::vector<unsigned>{unsigned(MSG_TRACE_TOOL_3), unsigned(MSG_TRACE_TOOL_9)}));
}

TEST_F(TraceTools, AHiddenWindowComesBackHiddenWithItsSelection) {
    ui->ShowTraceToolsWindow(3, 0);
    Tool(MoveWall)->setSelected(true);
    ui->HideTraceToolsWindow();
    const Fakes::Bytes saved = Fakes::Write([&](Tarnwick::Serializer& s) { tools->Serialize(s); });
    // Mark, mode, set, flag, the seven tools' bytes, visibility, mark.
    EXPECT_EQ(saved.size(), 5 + 4 + 4 + 4 + 1 + 7 + 1 + 4u);
    // Moves the window to another mode and set, so that reading has something to put back.
    ui->ShowTraceToolsWindow(2, 0);
    ToolMessages messages;
    Fakes::Read(saved, [&](Tarnwick::Serializer& s) { tools->Serialize(s); });
    EXPECT_FALSE(tools->IsShown());
    EXPECT_EQ(tools->GetMode(), 3);
    EXPECT_EQ(tools->GetToolSet(), 1);
    EXPECT_TRUE(Tool(MoveWall)->isSelected());
    // Reading selects the saved tool again, and this posts its message although the window stays
    // hidden.
    EXPECT_EQ(messages.ids, std::vector<unsigned>{unsigned(MSG_TRACE_TOOL_5)});
    // Shown when saved, it shows again, on the set's first tool.
    ui->ShowTraceToolsWindow(3, 1);
    const Fakes::Bytes shown = Fakes::Write([&](Tarnwick::Serializer& s) { tools->Serialize(s); });
    // Hidden again before reading, so that being shown afterwards can only come from the stream.
    ui->HideTraceToolsWindow();
    Fakes::Read(shown, [&](Tarnwick::Serializer& s) { tools->Serialize(s); });
    EXPECT_TRUE(tools->IsShown());
    EXPECT_TRUE(Tool(PlaceFixed)->isSelected());
}

TEST_F(TraceTools, AStreamNamingASetThatDoesNotExistIsRefused) {
    Fakes::Bytes saved = Fakes::Write([&](Tarnwick::Serializer& s) { tools->Serialize(s); });
    // The set's four bytes follow the head, the mark and the mode.
    saved[5 + 4 + 4] = 9;
    EXPECT_THROW(Fakes::Read(saved, [&](Tarnwick::Serializer& s) { tools->Serialize(s); }), std::exception);
}

TEST_F(TraceTools, TheNextLevelsWindowPostsItsFirstToolAgain) {
    ui->ShowTraceToolsWindow(3, 1);
    // The buttons stay cached for the next level's window, still selected.
    ui = std::make_unique<GameUI>(GameEngine::GetInstance());
    ui->Init();
    // The old window went with the old interface, so the pointer must be renewed before it is
    // used.
    tools = ui->GetTraceToolsWindow();
    ToolMessages messages;
    ui->ShowTraceToolsWindow(3, 1);
    // The button was selected already, and selecting it again would post nothing by itself, yet
    // the new level still needs to hear which tool is active.
    EXPECT_EQ(messages.ids, std::vector<unsigned>{unsigned(MSG_TRACE_TOOL_1)});
}

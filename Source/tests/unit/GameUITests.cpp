// The in-game interface on the null renderer with the demo's layout: the
// game speeds, the landscaping phase, the clock, the floor names, the advisor
// buttons' images, the help settings, the attached widgets' order and
// restacking, the milestones, the saved form, the naming convention and the
// how-to-play window.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "ButtonEx.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PointerMessage.h"
#include "Core/Shell/GameEngine.h"
#include "Messenger.h"
#include "RadioButtonEx.h"
#include "SaveBytes.h"
#include "Serializer.h"
#include "StaticImage.h"
#include "TLClock.h"
#include "TLMetrics.h"
#include "TestFiles.h"
#include "Text/LocalizedWidgetManager.h"
#include "ToggleButton.h"
#include "TreeView.h"
#include "UI/Advisors/Advisor.h"
#include "UI/Interface/AttachedWidget.h"
#include "UI/Interface/ControlBar/BuildingControlBar.h"
#include "UI/Interface/ControlBar/BuildingFloorBar.h"
#include "UI/Interface/GameUI.h"
#include "UI/Interface/InfoWindow.h"
#include "UI/Interface/StateButtonSuffixes.h"
#include "UI/Interface/TraceToolsWindow.h"
#include "unit/HudTestSupport.h"

using namespace Build;
namespace Fakes = Tarnwick::Fakes;
namespace TL = CEGUI::TLMetrics;
using CEGUI::TambleLook::ToggleButton;

namespace {

// Counts speed messages for as long as it lives. It subscribes by its own address, so the
// destructor has to unsubscribe or the messenger would be left with a dangling pointer.
struct SpeedProbe : Tarnwick::IReceiver {
    SpeedProbe() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~SpeedProbe() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    bool IsInterestedIn(unsigned id) const override { return id == MSG_GAME_SPEED_CHANGED; }
    void HandleMessage(const Tarnwick::Message&) override { ++changes; }
    int changes = 0;
};

// A widget over a window of its own, placed at a screen height.
struct Pinned : AttachedWidget {
    // The window goes under the root for attached widgets, which must exist by then. Its fixed
    // pixel height y is what decides its place in the stack.
    Pinned(const std::string& name, float y, int16_t floor = 2)
        : AttachedWidget(Point(0, 0, 0), AttachedWidgetPlacement{}, floor) {
        window = Tarnwick::GUIWidgetHandler::GetInstance().CreateWidget("DefaultWindow", name);
        window->setArea(TL::AbsolutePoint(10, y), TL::AbsoluteSize(20, 20));
        Tarnwick::GUIWidgetHandler::GetInstance().GetWidget(GameUI::AttachedRootName)->addChild(window);
    }
    // The interface lists registered widgets by address, so a test unregisters them before they go
    // out of scope.
    ~Pinned() override { Tarnwick::GUIWidgetHandler::GetInstance().DestroyWidget(window, false); }
    CEGUI::Window* GetWindow() const override { return window; }
    // Counts the calls and leaves the window where the test put it; a real placement would
    // overwrite the heights under test.
    void UpdateScreenPosition() override { ++placed; }
    int GetTypeId() const override { return 1000; }
    CEGUI::Window* window;
    int placed = 0;
};

// The interface of a level, set up on the demo's layout; taken down at the end.
struct Interface : HudTest::HudFixture {
    // The base is set up before the interface, and TearDown goes the other way round, so the
    // interface is destroyed before the base is taken down.
    void SetUp() override {
        HudFixture::SetUp();
        ui = std::make_unique<GameUI>(engine);
        ui->Init();
    }
    void TearDown() override {
        ui.reset();
        HudFixture::TearDown();
    }
    CEGUI::RadioButtonEx* Speed(int i) const { return ui->GetSpeedButton(i); }
    Fakes::Bytes Save(uint32_t version = 99) {
        return Fakes::Write([&](Tarnwick::Serializer& s) { ui->Serialize(s); }, true, version);
    }
    void Load(const Fakes::Bytes& bytes) {
        Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { ui->Serialize(s); });
    }
    ToggleButton& Switch(const char* name) { return *static_cast<ToggleButton*>(Widget(name)); }

    // The engine is a singleton that outlives the test, so a test that changes its state puts it
    // back; the interface is new each time.
    GameEngine& engine = GameEngine::GetInstance();
    std::unique_ptr<GameUI> ui;
};

float Factor() { return Tarnwick::Graphics::Engine::GetInstance().GetSpeedFactor(); }

} // namespace

// The buttons 0 to 4 stand for fixed factors: 1 is 0.5, 2 is Play with 1 and 4 is 20. An index
// outside that range gives a null pointer.
TEST_F(Interface, ASpeedButtonSetsTheGameSpeedWhenItBecomesSelected) {
    EXPECT_TRUE(Speed(2)->isSelected()) << "Play at the start";
    EXPECT_EQ(Factor(), 1.0f);
    EXPECT_EQ(ui->GetSpeedButton(5), nullptr);
    EXPECT_EQ(ui->GetSpeedButton(-1), nullptr);
    SpeedProbe probe;
    ui->SelectGameSpeedButton(0.5f);
    EXPECT_TRUE(Speed(1)->isSelected());
    EXPECT_FALSE(Speed(2)->isSelected());
    EXPECT_EQ(Factor(), 0.5f);
    // Two buttons changed state, one off and one on, but a single message went out, since only
    // becoming selected sets a speed.
    EXPECT_EQ(probe.changes, 1) << "deselecting Play changed nothing";
    // A factor outside the table selects Play, once.
    ui->SelectGameSpeedButton(2.0f);
    EXPECT_TRUE(Speed(2)->isSelected());
    EXPECT_EQ(Factor(), 1.0f);
    ui->SelectGameSpeedButton(2.0f);
    EXPECT_EQ(probe.changes, 2);
    // A button deselected alone changes no speed.
    Speed(2)->setSelected(false);
    // With no button selected the last factor stays in force; the speed does not fall back to a
    // pause.
    EXPECT_EQ(probe.changes, 2);
    EXPECT_EQ(Factor(), 1.0f);
    // A click selects.
    Click(Speed(4));
    EXPECT_EQ(Factor(), 20.0f);
}

TEST_F(Interface, TheLandscapingPhasePausesAndOffersLandscapingWhenAllowed) {
    CEGUI::Window* landscaping = Widget(GameUI::LandscapingName);
    // The first flag starts or ends the phase, the second says whether landscaping is allowed. The
    // factor drops to 0 and the speed buttons are disabled, so the player cannot end the pause
    // with them.
    ui->SetLandscapingPhase(true, false);
    EXPECT_EQ(Factor(), 0.0f);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Speed(i)->isDisabled()) << i;
    EXPECT_TRUE(landscaping->isDisabled());
    ui->SetLandscapingPhase(true, true);
    EXPECT_FALSE(landscaping->isDisabled());
    // Landscaping is disabled again although the second flag is still true: the button needs both
    // the phase and the permission.
    ui->SetLandscapingPhase(false, true);
    EXPECT_EQ(Factor(), 1.0f);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Speed(i)->isDisabled()) << i;
    EXPECT_TRUE(landscaping->isDisabled());
}

// Time starts at 9 h on Monday 1/1. An hour is 3600, a day 8 hours or 28800, a week 5 days and a
// month 20 days or 576000. So 28799 is still 16 h on day 1, 28800 is Tuesday, and 144000 is day 6
// and Monday again.
TEST_F(Interface, TheClockShowsTheHourTheDayTheMonthAndTheDayName) {
    auto& clock = static_cast<CEGUI::TLClock&>(*Widget(GameUI::ClockName));
    const struct {
        uint32_t t;
        unsigned hour, day, month;
        const char* name;
    } times[] = {{0, 9, 1, 1, "Mon"},      {6912000, 9, 1, 1, "Mon"}, {28799, 16, 1, 1, "Mon"},
                 {144000, 9, 6, 1, "Mon"}, {28800, 9, 2, 1, "Tue"},   {576000 * 11 + 3600 * 3, 12, 1, 12, "Mon"}};
    // Twelve months, 12 * 576000 = 6912000, show the same as 0. The last row is 11 months and 3
    // hours in: month 12 at 9 + 3 = 12 h, and its 220 days are 44 whole weeks, hence Monday.
    for (const auto& t : times) {
        SCOPED_TRACE(t.t);
        ui->SetClockTime(t.t);
        EXPECT_EQ(clock.GetCurHour(), t.hour);
        EXPECT_EQ(clock.GetCurDay(), t.day);
        EXPECT_EQ(clock.GetCurMonth(), t.month);
        EXPECT_EQ(clock.GetCurDayName(), t.name);
    }
    // The clock still shows the last row of the table, so this text depends on which row comes
    // last.
    EXPECT_EQ(clock.getFormattedText(), "Mon, 12/1, 12h");
}

// The names from the texts put floor 0 at -5 and floor 25 at 20, whatever this level's ground
// floor is.
TEST_F(Interface, FloorsHaveTheNamesOfTheTextsAndTheOthersTheirNumberAboveTheGround) {
    EXPECT_EQ(GameUI::GetFloorName(0), "-5");
    EXPECT_EQ(GameUI::GetFloorName(24), "19");
    EXPECT_EQ(GameUI::GetFloorName(25), "20");
    // The ground floor is 2 here: floor 26 is 24 floors above it.
    EXPECT_EQ(GameUI::GetFloorName(26), "24");
    EXPECT_EQ(GameUI::GetFloorName(-1), "-3");
}

TEST_F(Interface, AHiredAdvisorsButtonTakesItsImagesAndKeepsItsOwnWhenTheImagesetHasNone) {
    auto& button = static_cast<CEGUI::ClassicPushButton&>(*Widget("LogisticsButton"));
    HiredAdvisor hired{AdvisorLogistics, 0};
    // The message carries the address of hired, so hired must outlive the posts, and a change to
    // it is what the same message says next time.
    PointerMessage message(MSG_ADVISOR_HIRED, &hired);
    Tarnwick::Messenger::GetInstance().Post(message);
    // Post has delivered the message when it returns, so the images can be checked at once. The
    // advisor's number counts from 0, the image names from 01.
    ASSERT_NE(button.getNormalImage(), nullptr);
    EXPECT_EQ(button.getNormalImage()->getImage()->getName(), "Advisors/Button_logistics_01_Normal");
    EXPECT_EQ(button.getHoverImage()->getImage()->getName(), "Advisors/Button_logistics_01_Focus");
    EXPECT_EQ(button.getPushedImage()->getImage()->getName(), "Advisors/Button_logistics_01_Clicked");
    EXPECT_EQ(button.getDisabledImage()->getImage()->getName(), "Advisors/Button_logistics_01_Desactived");
    // The third logistics advisor would take Button_logistics_03_*, which the demo's imageset has not.
    hired.number = 2;
    Tarnwick::Messenger::GetInstance().Post(message);
    EXPECT_EQ(button.getNormalImage()->getImage()->getName(), "Advisors/Button_logistics_01_Normal");
    // Type 6 is no advisor: nothing happens.
    ui->ShowAdvisorWindow(AdvisorNone);
    ui->HideAdvisorWindow(AdvisorNone);
    hired.type = AdvisorNone;
    Tarnwick::Messenger::GetInstance().Post(message);
}

TEST_F(Interface, TheMilestoneThatFixesTheTopFloorEndsSectorTracing) {
    CEGUI::Window* tracing = Widget(GameUI::SectorTracingName);
    EXPECT_FALSE(tracing->isDisabled());
    BlockMessage first(MSG_CONSTRUCTION_STAGE_CHANGED, 1, 0, 0, 0);
    Tarnwick::Messenger::GetInstance().Post(first);
    EXPECT_FALSE(tracing->isDisabled());
    BlockMessage second(MSG_CONSTRUCTION_STAGE_CHANGED, 2, 0, 0, 0);
    Tarnwick::Messenger::GetInstance().Post(second);
    EXPECT_TRUE(tracing->isDisabled());
}

TEST_F(Interface, AttachedWidgetsAreStackedLowestOnScreenInFrontAndEqualHeightsKeepTheirOrder) {
    Pinned high("PinnedHigh", 100), low("PinnedLow", 400), sameA("PinnedSameA", 250), sameB("PinnedSameB", 250);
    for (Pinned* p : {&high, &sameA, &low, &sameB}) ui->RegisterAttachedWidget(p);
    // No need view type exists: the engine shows none of them.
    EXPECT_FALSE(high.IsVisible());
    for (Pinned* p : {&high, &sameA, &low, &sameB}) p->SetVisible(true);
    ui->LayoutAttachedWidgets();
    EXPECT_EQ(high.placed, 1);
    // Sorted by screen height, largest first: 400, 250, 250, 100. The sort is stable, so sameA
    // stays before sameB as registered.
    std::vector<AttachedWidget*> order(ui->GetAttachedWidgets().begin(), ui->GetAttachedWidgets().end());
    EXPECT_EQ(order, (std::vector<AttachedWidget*>{&low, &sameA, &sameB, &high}));
    // Moved to the back in that order: a widget lower on screen is drawn in front.
    EXPECT_TRUE(high.window->isBehind(*sameB.window));
    EXPECT_TRUE(sameB.window->isBehind(*sameA.window));
    EXPECT_TRUE(sameA.window->isBehind(*low.window));
    // Hidden, they are neither placed nor restacked.
    ui->UpdateAttachedWidgets(false, 2);
    EXPECT_FALSE(low.IsVisible());
    EXPECT_EQ(low.placed, 1);
    for (Pinned* p : {&high, &sameA, &low, &sameB}) ui->UnregisterAttachedWidget(p);
    EXPECT_TRUE(ui->GetAttachedWidgets().empty());
}

// The children of a window from the back to the front.
std::vector<CEGUI::Window*> DrawOrder(CEGUI::Window* parent) {
    // CEGUI's getZIndex is a child's place in its parent's drawing order, counted from 0 at the
    // back without gaps or doubles, so each child fills exactly one slot. The index for
    // getChildAtIdx need not follow that order.
    std::vector<CEGUI::Window*> order(parent->getChildCount());
    for (size_t i = 0; i < parent->getChildCount(); ++i)
        order[parent->getChildAtIdx(i)->getZIndex()] = parent->getChildAtIdx(i);
    return order;
}

TEST_F(Interface, RestackedWidgetsGoBehindTheOtherWindowsWhichKeepTheirOrder) {
    CEGUI::Window* parent = Widget(GameUI::AttachedRootName);
    auto& widgets = Tarnwick::GUIWidgetHandler::GetInstance();
    // Widgets and other windows are added in turn, so the restacking has to pull apart a mixed
    // order.
    Pinned a("PinnedA", 100);
    CEGUI::Window* other1 = widgets.CreateWidget("DefaultWindow", "OtherOne");
    parent->addChild(other1);
    Pinned b("PinnedB", 300);
    CEGUI::Window* other2 = widgets.CreateWidget("DefaultWindow", "OtherTwo");
    parent->addChild(other2);
    Pinned c("PinnedC", 200);
    for (Pinned* p : {&a, &b, &c}) {
        ui->RegisterAttachedWidget(p);
        p->SetVisible(true);
    }
    // Taken before the first layout, since the other windows must keep this order throughout.
    // Windows already under this parent are among them.
    const std::vector<CEGUI::Window*> before = DrawOrder(parent);
    std::vector<CEGUI::Window*> others;
    for (CEGUI::Window* window : before)
        if (window != a.window && window != b.window && window != c.window) others.push_back(window);
    auto expect = [&](std::vector<CEGUI::Window*> back) {
        back.insert(back.end(), others.begin(), others.end());
        EXPECT_EQ(DrawOrder(parent), back);
    };
    ui->LayoutAttachedWidgets();
    expect({a.window, c.window, b.window});
    // A widget passes another on screen; one raised meanwhile goes back again.
    a.window->setPosition(TL::AbsolutePoint(10, 250));
    // Now a at 250 is lower on screen than c at 200, and c, raised above the other windows, has to
    // go back behind them.
    c.window->moveToFront();
    ui->LayoutAttachedWidgets();
    expect({c.window, a.window, b.window});
    // A window of another parent: each is moved on its own, to the same end.
    Pinned outside("PinnedOutside", 50);
    // Its height of 50 would put it at the very back, but under the root window it does not show
    // in this parent's drawing order.
    CEGUI::System::getSingleton().getDefaultGUIContext().getRootWindow()->addChild(outside.window);
    ui->RegisterAttachedWidget(&outside);
    outside.SetVisible(true);
    a.window->setPosition(TL::AbsolutePoint(10, 350));
    ui->LayoutAttachedWidgets();
    expect({c.window, b.window, a.window});
    for (Pinned* p : {&a, &b, &c, &outside}) ui->UnregisterAttachedWidget(p);
    widgets.DestroyWidget(other1, false);
    widgets.DestroyWidget(other2, false);
}

TEST_F(Interface, TheHelpSettingsTurnArrowsAndTheFloorHighlightOff) {
    Tarnwick::Settings& settings = Tarnwick::Settings::GetInstance();
    settings.SetBool(GameUI::ShowArrowKey, false);
    settings.SetBool(GameUI::ShowHighlightKey, false);
    // The settings take effect while an interface is set up, so a second one is made with them
    // off. Its constructor runs before the assignment destroys the first.
    ui = std::make_unique<GameUI>(engine);
    ui->Init();
    // The settings outlive the test, so they are put back at once; this interface keeps what it
    // has read, as the checks below show.
    settings.SetBool(GameUI::ShowArrowKey, true);
    settings.SetBool(GameUI::ShowHighlightKey, true);
    Pinned pinned("PinnedOff", 100);
    ui->RegisterAttachedWidget(&pinned);
    EXPECT_TRUE(ui->GetAttachedWidgets().empty());
    auto* bar = dynamic_cast<BuildingConstruction::BuildingControlBar*>(
        BuildingConstruction::BuildingManager::GetInstance().GetFloorBar());
    ASSERT_NE(bar, nullptr);
    ui->HighlightFloor(4);
    // The highlighter becomes a child of the marked floor's button, so no parent means that no
    // floor is marked. Once the highlight is switched on, the same call attaches it.
    EXPECT_EQ(bar->GetFloorBar().GetHighlighter()->getParent(), nullptr);
    ui->SetHighlightShown(true);
    ui->HighlightFloor(4);
    EXPECT_EQ(bar->GetFloorBar().GetHighlighter()->getParent(), bar->GetFloorBar().GetButton(4));
}

TEST_F(Interface, TheSaveHoldsTheSwitchesTheWidgetsFlagAndTheTerminateWindowByVersion) {
    Switch(GameUI::BlueprintSwitchName).setSelected(true);
    ui->ShowTerminateMissionWindow();
    EXPECT_EQ(Widget(GameUI::TerminateTextName)->getText(),
              Tarnwick::LocalizedWidgetManager::GetInstance().GetText(std::string("_2264")));
    // The advisors' messages and the trace tools' block come first.
    auto tools = [&](uint32_t version) {
        // Writes these parts alone in the given version and cuts off the head, 4 bytes of version
        // and from 73 on one more, so that the rest fits into the middle of a stream made by hand.
        const Fakes::Bytes alone = Fakes::Write(
            [&](Tarnwick::Serializer& s) {
                for (int type = 0; type < AdvisorCount; ++type) ui->GetAdvisor(type)->Serialize(s);
                ui->GetTraceToolsWindow()->Serialize(s);
            },
            true, version);
        return Fakes::Bytes(alone.begin() + (version >= 73 ? 5 : 4), alone.end());
    };
    // The stand-ins of the other windows write nothing, the items their count.
    // The info window, hidden: its byte, the kind and the two places of its last save.
    const Fakes::Bytes info = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    // In order: version and marks byte, the tools, the blueprint and arrow switches, the item
    // count, the info window, then the flags of the attached widgets and of the terminate window.
    EXPECT_EQ(Save(), Fakes::Cat({Fakes::Le32(99), {1}, tools(99), {1, 1}, Fakes::Le32(0), info, {1, 1}}));
    // The item count's 4 bytes and the info window's 9 make 13 for version 53. The widgets' flag
    // comes with 54, the terminate window with 83 and the two switches with 93, which gives 14, 15
    // and 17.
    const struct {
        uint32_t version;
        size_t bytes;
    } versions[] = {{92, 15}, {93, 17}, {53, 13}, {54, 14}, {82, 14}, {83, 15}};
    // The head: the version, and from version 73 the marks byte.
    for (const auto& v : versions)
        EXPECT_EQ(Save(v.version).size(), (v.version >= 73 ? 5 : 4) + tools(v.version).size() + v.bytes) << v.version;

    // Streams made by hand: blueprint off, arrows on, widgets hidden, window shown.
    Load(Fakes::Cat({Fakes::Le32(99), {1}, tools(99), {0, 1}, Fakes::Le32(0), info, {0, 1}}));
    // The loads below build on one another: what a stream leaves out keeps the value from the load
    // before, so their order matters.
    EXPECT_FALSE(Switch(GameUI::BlueprintSwitchName).isSelected());
    EXPECT_EQ(engine.GetDisplayedLayer(), 4) << "the switch's handler ran";
    EXPECT_FALSE(ui->AreAttachedWidgetsShown());
    EXPECT_TRUE(Widget(GameUI::TerminateWindowName)->isVisible());
    // Version 92 has no switches, 82 no terminate window: they stay as they are.
    Load(Fakes::Cat({Fakes::Le32(82), {1}, tools(82), Fakes::Le32(0), info, {1}}));
    // The last byte of version 82 is the widgets' flag, which goes from hidden to shown; the
    // window is still visible from the load before.
    EXPECT_TRUE(ui->AreAttachedWidgetsShown());
    EXPECT_TRUE(Widget(GameUI::TerminateWindowName)->isVisible());
    Load(Fakes::Cat({Fakes::Le32(92), {1}, tools(92), Fakes::Le32(0), info, {0, 0}}));
    EXPECT_FALSE(ui->AreAttachedWidgetsShown());
    EXPECT_FALSE(Widget(GameUI::TerminateWindowName)->isVisible());
    EXPECT_FALSE(Switch(GameUI::BlueprintSwitchName).isSelected());
    // A cut stream is refused.
    EXPECT_ANY_THROW(Load(Fakes::Cat({Fakes::Le32(99), {1}, tools(99), {0, 1}, Fakes::Le32(0), info})));
}

TEST_F(Interface, ValidatingTheEndDuringAReplayGoesBackToTheCityMap) {
    const int state = engine.GetNextState();
    ui->ShowTerminateMissionWindow();
    EXPECT_TRUE(Widget(GameUI::TerminateWindowName)->isVisible());
    // With the replay flag set the button opens no end window: the flag is cleared, the city map
    // becomes the next state and the terminate window closes.
    engine.SetReplayFlag(true);
    Click(Widget(GameUI::TerminateButtonName));
    EXPECT_FALSE(engine.IsReplay());
    EXPECT_EQ(engine.GetNextState(), GameEngine::StateCityMap);
    EXPECT_EQ(ui->GetEndGameWindow(), nullptr);
    EXPECT_FALSE(Widget(GameUI::TerminateWindowName)->isVisible());
    engine.SetNextState(state);
}

TEST_F(Interface, ABlockWithoutSectorOrFacilityOpensNoInformation) {
    EXPECT_FALSE(ui->ShowInfoWindowAt(GridPosition(3, 2, 3)));
    EXPECT_EQ(ui->GetInfoWindow()->GetKind(), InfoWindow::None);
    EXPECT_EQ(ui->GetRootWindow(), Widget(GameUI::RootWindowName));
    CEGUI::Window* added = Widgets().CreateWidget("DefaultWindow", "AddedToRoot");
    ui->AddWindowToRoot(added);
    EXPECT_EQ(added->getParent(), ui->GetRootWindow());
    EXPECT_TRUE(added->isBehind(*Widget("Bar"))) << "behind the others";
    ui->RemoveWindowFromRoot(added);
    EXPECT_EQ(added->getParent(), nullptr);
    // Removing only detached the window from the root, so it still has to be destroyed here.
    Widgets().DestroyWidget(added, false);
}

TEST(StateButtonSuffixesTest, OnlyTheFourStateNamesSetASuffix) {
    // The suffixes are shared by the whole program, so they are kept here and put back at the end.
    std::vector<std::string> saved;
    for (int s = 0; s < StateButtonSuffixes::StateCount; ++s)
        saved.push_back(StateButtonSuffixes::Get(StateButtonSuffixes::State(s)));
    // The entries cover a name nested in a group, focus given twice, where the later one wins, a
    // capital letter in Pushed and the unknown name hover.
    TestFiles::WriteFile("naming.xml", R"(<NAMING>
        <SUFFIX_STATE_BUTTON name="normal" text="N"/><SUFFIX_STATE_BUTTON name="focus" text="F"/>
        <GROUP><SUFFIX_STATE_BUTTON name="desactived" text="D"/></GROUP>
        <SUFFIX_STATE_BUTTON name="Pushed" text="X"/><SUFFIX_STATE_BUTTON name="hover" text="X"/>
        <SUFFIX_STATE_BUTTON name="focus" text="F2"/></NAMING>)");
    // No entry uses this mark, so a suffix that Read left alone can be told from one it set.
    for (int s = 0; s < StateButtonSuffixes::StateCount; ++s)
        StateButtonSuffixes::Set(StateButtonSuffixes::State(s), "-");
    StateButtonSuffixes::Read("naming.xml");
    EXPECT_EQ(StateButtonSuffixes::Get(StateButtonSuffixes::Normal), "N");
    EXPECT_EQ(StateButtonSuffixes::Get(StateButtonSuffixes::Focus), "F2");
    EXPECT_EQ(StateButtonSuffixes::Get(StateButtonSuffixes::Pushed), "-") << "no other name sets a suffix";
    EXPECT_EQ(StateButtonSuffixes::Get(StateButtonSuffixes::Desactived), "D");
    EXPECT_EQ(StateButtonImages("Lift").GetFocus(), "LiftF2");
    for (int s = 0; s < StateButtonSuffixes::StateCount; ++s)
        StateButtonSuffixes::Set(StateButtonSuffixes::State(s), saved[size_t(s)]);
}

// ---- how-to-play

TEST(HowToPlayTest, PagesAreTheWindowsNamedPageATopicAndANumber) {
    // A page name needs Page_ at the very start and nothing but digits after the last underscore.
    // The topic between them may be empty or contain underscores itself.
    const struct {
        const char* name;
        bool page;
    } names[] = {{"Page_camera_12", true},   {"Page_camera", false}, {"Page_camera_3b", false},
                 {"xPage_camera_12", false}, {"Page__1", true},      {"Page_a_b_7", true}};
    for (const auto& n : names) EXPECT_EQ(GameUI::IsHowToPlayPageName(n.name), n.page) << n.name;
}

TEST_F(Interface, TheHowToPlayTreeShowsAPageAndItsPictureWhenOneExists) {
    auto& tree = static_cast<CEGUI::TreeView&>(*Widget(GameUI::HowToPlayTreeName));
    CEGUI::TreeView::Node* root = tree.GetRootNode();
    ASSERT_EQ(root->GetNbChildren(), 1);
    CEGUI::TreeView::Node* title = root->GetChild(0);
    EXPECT_EQ(title->GetName(), "Page_site_9201_node");
    EXPECT_EQ(title->GetText(), "The site");
    ASSERT_EQ(title->GetNbChildren(), 2);
    EXPECT_EQ(title->GetData(), nullptr) << "a title node";
    // A leaf carries its page window as data, so selecting the node leads straight to the window
    // to show.
    EXPECT_EQ(title->GetChild(0)->GetData(), Widget("Page_camera_9202"));
    EXPECT_FALSE(Widget("Page_camera_9202")->isVisible()) << "leaves wait hidden";

    auto* picture = static_cast<CEGUI::StaticImage*>(Widget(GameUI::HowToPlayPictureName));
    tree.SetSelectionByName("Page_camera_9202_node");
    EXPECT_EQ(ui->GetHowToPlayPage(), Widget("Page_camera_9202"));
    EXPECT_TRUE(Widget("Page_camera_9202")->isVisible());
    ASSERT_NE(picture->getImage(), nullptr);
    // The picture widget is sized along with its image, 200 x 120 here and 0 x 0 without one.
    EXPECT_EQ(picture->getPixelSize(), CEGUI::Sizef(200, 120));
    // A page without a picture takes the last one away.
    tree.SetSelectionByName("Page_floors_9203_node");
    EXPECT_FALSE(Widget("Page_camera_9202")->isVisible());
    EXPECT_EQ(picture->getImage(), nullptr);
    EXPECT_EQ(picture->getPixelSize(), CEGUI::Sizef(0, 0));
    // The title shows nothing new.
    tree.SetSelectionByName("Page_site_9201_node");
    EXPECT_EQ(ui->GetHowToPlayPage(), nullptr);
    EXPECT_EQ(picture->getImage(), nullptr);

    CEGUI::Window* window = Widget(GameUI::HowToPlayWindowName);
    // The button toggles the window, so the test compares with the state it found, and two clicks
    // lead back to it.
    const bool shown = window->isVisible();
    Click(Widget(GameUI::HowToPlayButtonName));
    EXPECT_NE(window->isVisible(), shown);
    Click(Widget(GameUI::HowToPlayButtonName));
    EXPECT_EQ(window->isVisible(), shown);
}

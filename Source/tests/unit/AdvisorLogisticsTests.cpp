// The logistics advisor on the null renderer with the demo's catalogue,
// layouts and tree: its elements, the delivery calendar edited with the
// mouse, OK and Cancel, the current cell, the figures, the glass entry that
// follows the structure's choices and the saved form.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <memory>
#include <string>
#include <vector>
#include "ButtonEx.h"
#include "Construction/Choices/ChoiceSet.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Choices/Option.h"
#include "Construction/Choices/Value.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PointerMessage.h"
#include "Core/Messages/TimeMessage.h"
#include "Core/Save/SaveVersions.h"
#include "Core/Shell/GameEngine.h"
#include "DragEventArgs.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Mechanics/Logistics/Schedule/InputCommand.h"
#include "Messenger.h"
#include "MultiImage.h"
#include "Text/LocalizedWidgetManager.h"
#include "NodeItem.h"
#include "RadioButtonEx.h"
#include "SaveBytes.h"
#include "Serializer.h"
#include "UI/Advisors/AdvisorElementLogistics.h"
#include "UI/Advisors/AdvisorElementLogisticsRecap.h"
#include "UI/Advisors/AdvisorLogistics.h"
#include "UI/Interface/GameUI.h"
#include "unit/HudTestSupport.h"

using namespace Build;
namespace Fakes = Tarnwick::Fakes;

namespace {

// Drives the logistics advisor inside a whole GameUI, mostly by clicks on its widgets, and
// compares what it plans, draws and writes. Edits go to the advisor's own schedule; OK carries
// them over to the Logistics object's schedule, and Cancel takes the committed one back, so the
// tests look at both. Each test gets a fresh Logistics, swapped into the engine before the UI is
// built and swapped out after the UI is gone. An element has to be selected before its cells can
// be edited, which is why nearly every test begins with Select.
const int32_t Concrete = Logistics::GetMaterialTypeFromString("Concrete");
const int32_t Cement = Logistics::GetMaterialTypeFromString("Cement");
const int32_t UnsortedWaste = Logistics::GetMaterialTypeFromString("UnsortedWaste");
// The type the tests treat as earth. It has two elements, one for removal and one for delivery, so
// a type alone does not identify an element. The four types are looked up before any fixture's
// SetUp runs.
const int32_t Engraved = Logistics::GetMaterialTypeFromString("Engraved");

// Counts the highlight-off messages during its lifetime. The messenger is given a plain pointer,
// so the destructor has to unsubscribe before the object goes. As IsInterestedIn lets one id
// through, HandleMessage can count without looking at the message.
struct Seen : Tarnwick::IReceiver {
    Seen() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~Seen() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    bool IsInterestedIn(unsigned id) const override { return id == MSG_ADVISOR_HIGHLIGHT_OFF; }
    void HandleMessage(const Tarnwick::Message&) override { ++highlightsOff; }
    int highlightsOff = 0;
};

struct LogisticsAdvisor : HudTest::HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        GameEngine& engine = GameEngine::GetInstance();
        paused = engine.IsPaused();
        // The new Logistics must be in the engine before the UI is built, so that the advisor and
        // the tests work on the same one. The engine's former object is kept in previous until
        // TearDown.
        previous = engine.SwapLogistics(std::make_unique<Logistics>());
        ui = std::make_unique<GameUI>(engine);
        try {
            ui->Init();
        } catch (const Tarnwick::Error& e) {
            // FAIL leaves SetUp at once, so advisor and logistics stay null. GoogleTest then skips
            // the test's body but still runs TearDown.
            FAIL() << e.GetMessage();
        }
        // The enumerator of the same name hides the class, so the type has to be written with the
        // word class, here and at the member below. The enumerator itself is the argument that
        // picks the advisor.
        advisor = static_cast<class AdvisorLogistics*>(ui->GetAdvisor(Build::AdvisorLogistics));
        logistics = engine.GetLogistics();
    }
    void TearDown() override {
        // The UI goes first, while the Logistics it worked with is still alive. The swap below
        // puts the former one back and lets go of the test's own.
        ui.reset();
        GameEngine& engine = GameEngine::GetInstance();
        // Resumes the engine only if it was running before the test, so a pause that was there
        // already is kept.
        if (engine.IsPaused() && !paused) engine.Resume();
        engine.SwapLogistics(std::move(previous));
        HudFixture::TearDown();
    }
    // The material's (or waste's) element of the kind.
    AdvisorElementLogistics* Element(int32_t type, int kind) const {
        // Both type and kind must match, because the earth has an element of each kind. Elements
        // of another class give null in the cast and are passed over. The result is null when
        // nothing matches.
        for (size_t i = 0; i < advisor->GetElementCount(); ++i) {
            auto* element = dynamic_cast<AdvisorElementLogistics*>(advisor->GetElementAt(i));
            if (element && element->GetMaterialType() == type && element->GetCommandKind() == kind) return element;
        }
        return nullptr;
    }
    // Opens the node of the kind's elements and selects the element.
    void Select(int32_t type, int kind = ICommand::KindInput) {
        // The steps follow a player's way: the HUD button opens the window, the node opens its
        // list, and the radio button picks the element. The last check makes sure that the advisor
        // took the selection, since later clicks depend on it.
        advisor->GetHudButton()->setSelected(true);
        static_cast<CEGUI::NodeItem*>(Widget(kind == ICommand::KindInput ? "LogisticsWindow_materials"
                                                                          : "LogisticsWindow_wastes"))
            ->SetSelected(true);
        AdvisorElementLogistics* element = Element(type, kind);
        ASSERT_NE(element, nullptr) << type;
        static_cast<CEGUI::RadioButtonEx*>(element->GetWindow())->setSelected(true);
        ASSERT_EQ(advisor->GetSelectedElement(), element);
    }
    CEGUI::ButtonEx* Cell(int32_t d, int32_t s) const { return advisor->GetCell(d, s); }
    // The edited delivery's quantity at the cell; 0 for a removal, -1 for none.
    int32_t Planned(int32_t d, int32_t s) const {
        // HasCommand is asked before GetCommand, which gives the -1 for an empty cell. The cast to
        // InputCommand is made only after the kind is checked; a removal gives 0.
        const LogisticsSchedule& schedule = advisor->GetEditedSchedule();
        if (!schedule.HasCommand({d, s})) return -1;
        const ICommand& command = schedule.GetCommand({d, s});
        return command.GetKind() == ICommand::KindInput ? static_cast<const InputCommand&>(command).GetQuantity() : 0;
    }
    // How many of the cell's images have the name.
    int Images(int32_t d, int32_t s, const std::string& name) const {
        // A cell is drawn as a stack of images and the same one may be there several times, so the
        // count tells how many marks are shown. Names are given without the "Advisors/" prefix.
        int count = 0;
        for (size_t i = 0; i < Cell(d, s)->GetImageCount(); ++i)
            if (Cell(d, s)->GetImage(int(i))->getName() == "Advisors/" + name) ++count;
        return count;
    }
    // Calls the handler directly with a ready event instead of sending mouse input. The cell is
    // the event's window, which tells the advisor where the click was.
    void DoubleClick(int32_t d, int32_t s) {
        CEGUI::MouseEventArgs args(Cell(d, s));
        args.button = CEGUI::LeftButton;
        args.clickCount = 2;
        advisor->OnCellDoubleClicked(args);
    }
    bool Editable(int32_t d, int32_t s) const { return advisor->IsCellEditable(d, s); }
    // The advisor learns the time from this message alone; the tests look at the cell as soon as
    // Post returns.
    static void PostHour(uint32_t seconds) {
        TimeMessage time(MSG_TIME_CHANGED, GameTime(seconds));
        Tarnwick::Messenger::GetInstance().Post(time);
    }
    int32_t Full(int32_t type) const { return logistics->GetMaterial(type)->GetFullQuantity(); }

    std::unique_ptr<Logistics> previous;
    std::unique_ptr<GameUI> ui;
    class AdvisorLogistics* advisor = nullptr;
    Logistics* logistics = nullptr;
    bool paused = false;
};

} // namespace

TEST_F(LogisticsAdvisor, EarthGetsARemovalThenADeliverySortedWasteNoneAndTheRecapComesLast) {
    std::vector<std::string> names;
    for (size_t i = 0; i < advisor->GetElementCount(); ++i) names.push_back(advisor->GetElementAt(i)->GetName());
    // Gives the position of a name, or names.size() when it is missing. That is why the check of
    // the delivered waste below compares with the size to say that there is no such element.
    auto at = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    const std::string earth = logistics->GetMaterial(Engraved)->GetText();
    ASSERT_LT(size_t(at("Waste_" + earth)), names.size());
    EXPECT_EQ(at("Material_" + earth), at("Waste_" + earth) + 1);
    for (const std::string& name : names) EXPECT_EQ(name.find("SortedWaste"), std::string::npos) << name;
    const std::string waste = logistics->GetMaterial(UnsortedWaste)->GetText();
    EXPECT_LT(size_t(at("Waste_" + waste)), names.size());
    EXPECT_EQ(size_t(at("Material_" + waste)), names.size()) << "a waste is never delivered";
    EXPECT_EQ(names.back(), "recpElement_459");
    // Every material but the sorted waste, the earth twice, and the recap.
    EXPECT_EQ(names.size(), size_t(MaterialTypeCount) - 1 + 1 + 1);
}

TEST_F(LogisticsAdvisor, ClicksOnADeliveryChangeItByQuarterLoadsAndDropItOutsideOneToAFullLoad) {
    Select(Concrete);
    const int32_t full = Full(Concrete), quarter = full / 4;
    // On an empty cell the left button plans a full load and the right one a quarter. After that,
    // left takes a quarter off and right adds one. Four left clicks go full, three quarters, half,
    // one quarter; the fifth would reach nothing and drops the delivery. Left then right would
    // pass a full load and drops it too.
    const struct {
        std::vector<CEGUI::MouseButton> clicks;
        int32_t quantity;
        int normalMarks;
    } cases[] = {
        {{CEGUI::LeftButton}, full, 4},
        {{CEGUI::RightButton}, quarter, 1},
        {{CEGUI::LeftButton, CEGUI::LeftButton}, full - quarter, 3},
        {{CEGUI::RightButton, CEGUI::RightButton}, 2 * quarter, 2},
        {{CEGUI::LeftButton, CEGUI::LeftButton, CEGUI::LeftButton, CEGUI::LeftButton}, quarter, 1},
        {{CEGUI::LeftButton, CEGUI::LeftButton, CEGUI::LeftButton, CEGUI::LeftButton, CEGUI::LeftButton}, -1, 0},
        {{CEGUI::LeftButton, CEGUI::RightButton}, -1, 0},
    };
    int32_t d = 0;
    for (const auto& c : cases) {
        // Each case uses the first slot index 1 of its own weekday, so it starts from an empty
        // cell.
        for (CEGUI::MouseButton button : c.clicks) Click(Cell(d, 1), button);
        EXPECT_EQ(Planned(d, 1), c.quantity) << "case " << d;
        EXPECT_EQ(Images(d, 1, "LocMaterialDelivery"), c.normalMarks) << "case " << d;
        // A delivery shows four marks in all, normal for the planned quarters and grey for the
        // rest: three quarters give 3 and 1. An empty cell shows neither.
        EXPECT_EQ(Images(d, 1, "LocMaterialDeliveryGrey"), c.quantity > 0 ? 4 - c.normalMarks : 0) << "case " << d;
        EXPECT_EQ(Images(d, 1, "LocMaterialCar"), c.quantity > 0 ? 1 : 0) << "case " << d;
        ++d;
        // There are more cases than weekdays, so after the last weekday the calendar is emptied
        // and the count starts again at 0.
        if (d == LogisticsSchedule::Weekdays) {
            d = 0;
            // Clearing the schedule directly goes past the cells' own drawing, so they are drawn
            // again; otherwise old images would be counted in the next case.
            advisor->GetEditedSchedule().Clear();
            advisor->DrawAllCells();
        }
    }
    EXPECT_TRUE(advisor->IsModified());
    EXPECT_TRUE(Widget("LogisticsWindow_buttonCancel")->isVisible());
    EXPECT_TRUE(logistics->GetSchedule().IsEmpty()) << "nothing is committed before OK";
}

TEST_F(LogisticsAdvisor, AWasteCellTogglesOneRemovalWithItsBucket) {
    Select(UnsortedWaste, ICommand::KindOutput);
    Click(Cell(2, 3));
    EXPECT_EQ(Planned(2, 3), 0);
    EXPECT_EQ(Images(2, 3, "LocMaterialBucketUnsortedWaste"), 1);
    EXPECT_EQ(Images(2, 3, "LocMaterialCar"), 0);
    // The right button takes away what the left one planned: for a removal the two do not differ
    // as they do for a delivery, and there are no quarters.
    Click(Cell(2, 3), CEGUI::RightButton);
    EXPECT_EQ(Planned(2, 3), -1);
    EXPECT_EQ(Cell(2, 3)->GetImageCount(), 0u);
}

TEST_F(LogisticsAdvisor, AnotherMaterialsCellIsGreyAndDeafAndADoubleClickSelectsItsElement) {
    Select(Cement);
    Click(Cell(1, 0));
    // With another element selected, the cement's cell becomes foreign: it is drawn grey and takes
    // no clicks, while empty cells remain open to the concrete.
    Select(Concrete);
    EXPECT_FALSE(Editable(1, 0));
    EXPECT_TRUE(Editable(0, 0)) << "an empty cell takes the selected material";
    EXPECT_EQ(Images(1, 0, "LocMaterialCementGrey"), 1);
    Click(Cell(1, 0));
    EXPECT_EQ(Planned(1, 0), Full(Cement)) << "the click changed another material's delivery";
    DoubleClick(1, 0);
    EXPECT_EQ(advisor->GetSelectedElement(), Element(Cement, ICommand::KindInput));
    EXPECT_EQ(advisor->GetCurrentMaterialType(), Cement);
    EXPECT_EQ(Images(1, 0, "LocMaterialCement"), 1) << "drawn again as the material's own";
    // An editable or empty cell asks for no other element.
    DoubleClick(3, 3);
    EXPECT_EQ(advisor->GetSelectedElement(), Element(Cement, ICommand::KindInput));
}

TEST_F(LogisticsAdvisor, ARemovalOfEarthSelectsTheEarthsRemovalElement) {
    Select(Engraved, ICommand::KindOutput);
    Click(Cell(4, 2));
    Select(Concrete);
    // The cell's type fits both of the earth's elements, so the double click has to go by the kind
    // of the command as well. Concrete is selected before it to make the cell a foreign one.
    DoubleClick(4, 2);
    EXPECT_EQ(advisor->GetSelectedElement(), Element(Engraved, ICommand::KindOutput));
}

TEST_F(LogisticsAdvisor, DraggingExchangesTwoCellsAndDraggingOutRemovesOne) {
    Select(Concrete);
    Click(Cell(0, 0));
    Click(Cell(3, 2), CEGUI::RightButton);
    // The clicks above have already marked the plan as modified. The mark is taken off so that the
    // check after the drop shows that the exchange sets it.
    advisor->SetModified(false);
    const CEGUI::Vector2f target = Centre(Cell(3, 2));
    // The event names just the calendar as the target, so the mouse has to stand over the cell
    // that is meant before the drop is handled.
    MoveTo(target.d_x, target.d_y);
    CEGUI::DragEventArgs onTarget(Cell(0, 0), Widget("LogisticsWindow_calendar"));
    advisor->OnCalendarDrop(onTarget);
    // The full load from (0, 0) and the quarter from (3, 2) have changed places.
    EXPECT_EQ(Planned(0, 0), Full(Concrete) / 4);
    EXPECT_EQ(Planned(3, 2), Full(Concrete));
    EXPECT_TRUE(advisor->IsModified());
    // Onto an empty cell the delivery moves; onto itself nothing happens.
    const CEGUI::Vector2f empty = Centre(Cell(4, 3));
    MoveTo(empty.d_x, empty.d_y);
    CEGUI::DragEventArgs onEmpty(Cell(3, 2), Widget("LogisticsWindow_calendar"));
    advisor->OnCalendarDrop(onEmpty);
    EXPECT_EQ(Planned(3, 2), -1);
    EXPECT_EQ(Planned(4, 3), Full(Concrete));
    // A null target stands for a drop outside any window. Of the two deliveries, the quarter at
    // (0, 0) is left.
    CEGUI::DragEventArgs out(Cell(4, 3), nullptr);
    advisor->OnCellDropCancelled(out);
    EXPECT_EQ(Planned(4, 3), -1);
    EXPECT_EQ(advisor->GetEditedSchedule().Size(), 1u);
}

TEST_F(LogisticsAdvisor, OkCommitsThePlanWithAHighlightOffPerCellAndCancelTakesTheCommittedPlanBack) {
    Seen seen;
    Select(Concrete);
    Click(Cell(1, 2));
    Click(Cell(3, 2), CEGUI::RightButton);
    Click(Widget("LogisticsWindow_buttonOK"));
    // One message for each of the two planned cells.
    EXPECT_EQ(seen.highlightsOff, 2);
    ASSERT_EQ(logistics->GetSchedule().Size(), 2u);
    EXPECT_EQ(logistics->GetSchedule().SumInputQuantity(Concrete), Full(Concrete) + Full(Concrete) / 4);
    EXPECT_FALSE(advisor->IsModified());
    EXPECT_FALSE(advisor->IsWindowVisible()) << "OK closes the window";
    // OK has closed the window, and Select opens it again.
    Select(Concrete);
    Click(Cell(0, 0));
    // This second click lowers the committed full load by a quarter. Cancel must therefore undo a
    // change as well as the new delivery at (0, 0).
    Click(Cell(1, 2));
    ASSERT_TRUE(Widget("LogisticsWindow_buttonCancel")->isVisible());
    Click(Widget("LogisticsWindow_buttonCancel"));
    EXPECT_EQ(Planned(0, 0), -1);
    EXPECT_EQ(Planned(1, 2), Full(Concrete));
    EXPECT_FALSE(Widget("LogisticsWindow_buttonCancel")->isVisible());
    // OK without an edit commits nothing.
    logistics->GetSchedule().Clear();
    // The edited plan still holds its two deliveries, so the emptied schedule would fill again if
    // this click committed them.
    Click(Widget("LogisticsWindow_buttonOK"));
    EXPECT_TRUE(logistics->GetSchedule().IsEmpty());
}

TEST_F(LogisticsAdvisor, TheMarkerStaysBetweenDeliveryHoursAndMovesOnTheirs) {
    // The seconds count working time: a day has 28800, eight hours from nine o'clock, so 2 * 3600
    // is 11 o'clock and slot 1. In the last case six whole days have passed, which over five
    // weekdays comes round to weekday 1, and six hours more make 15 o'clock, slot 3.
    const struct {
        uint32_t seconds;
        LogisticsSchedule::Key cell;
    } cases[] = {
        {2 * 3600, {0, 1}},             // 11 o'clock on the first day
        {3 * 3600, {0, 1}},             // 12: no delivery hour
        {28800 * 6 + 6 * 3600, {1, 3}}, // 15 o'clock on the seventh day, a second weekday
    };
    for (const auto& c : cases) {
        PostHour(c.seconds);
        EXPECT_EQ(advisor->GetCurrentCell(), c.cell) << c.seconds;
        EXPECT_EQ(Images(c.cell.first, c.cell.second, "LocMaterialMarkee"), 1) << c.seconds;
    }
    EXPECT_EQ(Images(0, 1, "LocMaterialMarkee"), 0) << "the old cell lost its marker";
}

TEST_F(LogisticsAdvisor, TheFiguresFollowTheEditedPlan) {
    Select(UnsortedWaste, ICommand::KindOutput);
    for (int32_t d : {0, 2, 4}) Click(Cell(d, 0));
    const Material& waste = *logistics->GetMaterial(UnsortedWaste);
    EXPECT_EQ(std::string(Widget("logisticsLayouts_wasteDetailsLogisticsWindow_valueNbTrucks")->getText().c_str()), "3");
    // Three removals, each of a full load at the waste's output price. The label holds more text
    // than the number, so the number is searched for in it.
    const std::string cost = std::to_string(3 * waste.GetFullQuantity() * waste.GetOutputPrice());
    EXPECT_NE(std::string(Widget("logisticsLayouts_wasteDetailsLogisticsWindow_labelWeekCost")->getText().c_str())
                  .find(cost),
              std::string::npos);
    Select(Concrete);
    Click(Cell(1, 1));
    Click(Cell(3, 1), CEGUI::RightButton);
    const std::string planned =
        Widget("logisticsLayouts_defaultDetailsLogisticsWindow_valueCommandQuantity")->getText().c_str();
    // The left click planned a full load and the right click a quarter; the figure is their sum
    // over the week.
    EXPECT_EQ(planned, std::to_string(Full(Concrete) + Full(Concrete) / 4));
    // Taken back so that the visible Cancel button below shows that clearing one material counts
    // as an edit.
    advisor->SetModified(false);
    Click(Widget("logisticsLayouts_defaultDetailsLogisticsWindow_clearThisMaterial"));
    EXPECT_EQ(std::string(Widget("logisticsLayouts_defaultDetailsLogisticsWindow_valueCommandQuantity")->getText().c_str()),
              "0");
    EXPECT_EQ(advisor->GetEditedSchedule().Size(), 3u) << "the waste's removals stay";
    EXPECT_TRUE(Widget("LogisticsWindow_buttonCancel")->isVisible());
    Click(Widget("logisticsLayouts_defaultDetailsLogisticsWindow_clearAllMaterials"));
    EXPECT_TRUE(advisor->GetEditedSchedule().IsEmpty());
}

TEST_F(LogisticsAdvisor, TheRecapShowsEveryMaterialThatIsNoWasteOnce) {
    auto* recap = dynamic_cast<AdvisorElementLogisticsRecap*>(advisor->FindElement("recpElement_459"));
    ASSERT_NE(recap, nullptr);
    advisor->GetHudButton()->setSelected(true);
    // The second round opens the recap again and must find the same number of rows, so they may
    // not be added to those of the first.
    for (int time = 0; time < 2; ++time) {
        static_cast<CEGUI::NodeItem*>(Widget("LogisticsWindow_recap"))->SetSelected(false);
        static_cast<CEGUI::NodeItem*>(Widget("LogisticsWindow_recap"))->SetSelected(true);
        static_cast<CEGUI::RadioButtonEx*>(recap->GetWindow())->setSelected(true);
        EXPECT_EQ(Widget("logisticsLayouts_recapDetailsLogisticsWindow_recapGrid")->getChildCount(),
                  recap->GetRowCount());
        // The recap stands for no material, so even an empty cell takes no delivery while it is
        // selected.
        EXPECT_FALSE(Editable(0, 0));
        static_cast<CEGUI::RadioButtonEx*>(recap->GetWindow())->setSelected(false);
    }
    EXPECT_EQ(recap->GetRowCount(), size_t(MaterialTypeCount) - 3);
}

TEST_F(LogisticsAdvisor, TheEndOfTheWorkEmptiesBothPlansAndClosesThePanel) {
    Select(Concrete);
    Click(Cell(0, 0));
    Click(Widget("LogisticsWindow_buttonOK"));
    Select(Concrete);
    // This edit is not committed. The edited plan now holds two deliveries and the committed one a
    // single delivery, so both have something to lose when the stage message comes.
    Click(Cell(1, 0));
    BlockMessage over(MSG_CONSTRUCTION_STAGE_CHANGED, 3, 0, 0, 0);
    Tarnwick::Messenger::GetInstance().Post(over);
    EXPECT_TRUE(advisor->GetEditedSchedule().IsEmpty());
    EXPECT_TRUE(logistics->GetSchedule().IsEmpty());
    EXPECT_FALSE(advisor->IsOpen());
    EXPECT_TRUE(Widget("LogisticsWindow_materials")->isDisabled());
}

TEST_F(LogisticsAdvisor, ThePlanComesBackFromASaveAndOlderSavesHoldNone) {
    Select(Concrete);
    Click(Cell(2, 1), CEGUI::RightButton);
    PostHour(2 * 3600);
    const Fakes::Bytes saved =
        Fakes::Write([&](Tarnwick::Serializer& s) { advisor->Serialize(s); }, true, SaveVersion::Current);
    // The plan, the modified mark and the hour are all changed after the save, so the values
    // checked after the read can only come from the stream.
    advisor->GetEditedSchedule().Clear();
    advisor->SetModified(false);
    PostHour(0);
    Fakes::Read(saved, [&](Tarnwick::Serializer& s) { advisor->Serialize(s); });
    EXPECT_EQ(Planned(2, 1), Full(Concrete) / 4);
    EXPECT_TRUE(advisor->IsModified());
    EXPECT_EQ(advisor->GetCurrentCell(), (LogisticsSchedule::Key{0, 1}));
    // Writing once more must give the same bytes, which covers what the checks above leave out.
    EXPECT_EQ(Fakes::Write([&](Tarnwick::Serializer& s) { advisor->Serialize(s); }, true, SaveVersion::Current), saved);
    // A save before the plan was kept has neither the plan nor the elements.
    const Fakes::Bytes old = Fakes::Write([&](Tarnwick::Serializer& s) { advisor->Serialize(s); }, true,
                                          SaveVersion::AdvisorLogisticsSchedule - 1);
    // The version just before the plan was kept must write less, and reading it must not touch the
    // plan that is in the advisor.
    EXPECT_LT(old.size(), saved.size());
    Fakes::Read(old, [&](Tarnwick::Serializer& s) { advisor->Serialize(s); });
    EXPECT_EQ(Planned(2, 1), Full(Concrete) / 4) << "an older save leaves the plan alone";
    // The current cell's weekday and slot stand before the block's end mark.
    for (size_t back : {6u, 5u}) {
        Fakes::Bytes damaged = saved;
        damaged[damaged.size() - back] = 9;
        EXPECT_THROW(Fakes::Read(damaged, [&](Tarnwick::Serializer& s) { advisor->Serialize(s); }),
                     Tarnwick::Serializer::InvalidStream)
            << back;
    }
}

TEST_F(LogisticsAdvisor, TheGlassEntryTakesTheProductTheStructuresWrapNames) {
    // The structure's set as the demo's choices have it, its names registered with the choice model.
    ChoiceSet structure("Structure", nullptr);
    const int32_t set = structure.GetId();
    Option wrap(set, "Wrap", "", nullptr), horizontal(set, "Horizontal", "", nullptr);
    for (const char* value : {"Brick", "LUMIVEX", "CALVARINE", "QUORRLE_SILENCE"})
        wrap.AddValue(Value(RuleAttributes::AttributeMap{{"name", value}}), std::string(value) == "Brick");
    for (const char* value : {"Pave01", "PaveAndSteel", "Alveolar01", "AlveolarAndSteel"})
        horizontal.AddValue(Value(RuleAttributes::AttributeMap{{"name", value}}), std::string(value) == "Pave01");
    structure.AddOption(wrap);
    structure.AddOption(horizontal);
    const int32_t glassType = Logistics::GetMaterialTypeFromString("ConstructionGlass");
    AdvisorElementLogistics* glass = Element(glassType, ICommand::KindInput);
    ASSERT_NE(glass, nullptr);
    // The glass must be the selected element, because the explanation text checked below belongs
    // to the details of the selection.
    Select(glassType);
    // Selects a value of the structure's Wrap option by its name and posts the change with a
    // pointer to the set. The message is what lets the advisor know, and the set has to live until
    // Post returns.
    auto choose = [&](const char* value) {
        Option& option = structure.GetOption(NameRegistry::Options().GetId("Wrap", false));
        option.SelectValue(option.GetValue(NameRegistry::Values().GetId(value, false)), false);
        PointerMessage changed(MSG_CHOICE_CHANGED, &structure);
        Tarnwick::Messenger::GetInstance().Post(changed);
    };
    // Copied before the choice, so that it can be compared with the title afterwards.
    const std::string title = glass->GetTitle().c_str();
    choose("Brick");
    EXPECT_EQ(std::string(glass->GetTitle().c_str()), title) << "a value outside the products changes nothing";
    choose("CALVARINE");
    Tarnwick::LocalizedWidgetManager& texts = Tarnwick::LocalizedWidgetManager::GetInstance();
    EXPECT_EQ(glass->GetTitle(), texts.GetText(std::string("_2256")));
    // The element keeps the text's key as its description, whereas the title is the text itself.
    // The details panel shows the text looked up for that key.
    EXPECT_EQ(glass->GetDescription(), "_2259");
    EXPECT_EQ(glass->GetImageName(), "MaterialGlassCalvarine");
    EXPECT_EQ(Widget("logisticsLayouts_defaultDetailsLogisticsWindow_explanationText")->getText(),
              texts.GetText(std::string("_2259")));
    auto* images = dynamic_cast<CEGUI::MultiImage*>(glass->GetWindow());
    ASSERT_NE(images, nullptr);
    // The new picture replaces the old one instead of being laid over it.
    ASSERT_EQ(images->GetImageCount(), 1u);
    EXPECT_EQ(images->GetImage(0)->getName(), "Lists/MaterialGlassCalvarine");
}

// The organisation window on the in-game sheet: its columns' sizes and
// order, the crews' columns, the control bar's filters and pages, the drops
// that hire, move and dismiss workers, and its saved form.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <memory>
#include <string>
#include <vector>
#include "Construction/BuildingSite.h"
#include "Entities/ActorExFactory.h"
#include "Entities/Brains/BrainVehicle.h"
#include "Entities/Vehicle.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Core/Messages/VehicleMessage.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Mechanics/Logistics/AvailabilityRegistry.h"
#include "Mechanics/Workforce/BonusModel.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Save/SaveVersions.h"
#include "Mechanics/Projects/Budget.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Core/Messages/WorkerMessage.h"
#include "Messenger.h"
#include "DragEventArgs.h"
#include "RadioButtonEx.h"
#include "SaveBytes.h"
#include "Serializer.h"
#include "StaticLayout.h"
#include "TLScrollablePane.h"
#include "TestFiles.h"
#include "UI/Interface/GameUI.h"
#include "Mechanics/Workforce/BonusCatalog.h"
#include "Core/Profile/PlayerProfile.h"
#include "Mechanics/Workforce/AdvisorManager.h"
#include "UI/Interface/InfoBox.h"
#include "UI/Organization/OrganizationColumnAdvisor.h"
#include "UI/Organization/OrganizationColumnAdvisorCatalog.h"
#include "UI/Organization/OrganizationColumnBonus.h"
#include "UI/Organization/OrganizationColumnBonusCatalog.h"
#include "UI/Organization/OrganizationColumnCV.h"
#include "UI/Organization/OrganizationColumnCareer.h"
#include "UI/Organization/OrganizationColumnCrew.h"
#include "UI/Organization/OrganizationColumnCrewCreation.h"
#include "UI/Organization/OrganizationColumnVehicle.h"
#include "UI/Organization/OrganizationColumnVehicleCatalog.h"
#include "UI/Organization/OrganizationControlBar.h"
#include "UI/Organization/OrganizationWindow.h"
#include "UI/Organization/PaneChildAdder.h"
#include "UI/Items/ItemBonus.h"
#include "UI/Items/ItemManager.h"
#include "UI/Items/ItemServices.h"
#include "UI/Items/ItemWork.h"
#include "UI/Items/ItemWorker.h"
#include "unit/HudTestSupport.h"

using namespace Build;
namespace Fakes = Tarnwick::Fakes;

namespace {

constexpr const char* NoIcons = "Data/Configuration/NoCrewIcons.xml";
// Written as the minimum salary of every candidate in SetUp. The tests use it as the most one hire
// may take, so Pay(1000) covers all eight candidates at 800, and the first hire has to leave
// between 900 and 999.
constexpr int32_t Salary = 100;

// Closings of the window, as message 45 tells them.
struct Closings : Tarnwick::IReceiver {
    // Subscribing here and unsubscribing in the destructor ties the registration to the object's
    // scope. A local Closings hears the messages of its own test, and the messenger keeps no
    // pointer to it once the test has ended.
    Closings() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~Closings() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    // HandleMessage counts without looking at the message's id, so the count stands for closings
    // because of this filter. Another id let through here would be counted as a closing too.
    bool IsInterestedIn(unsigned id) const override { return id == MSG_ORGANIZATION_WINDOW_CLOSED; }
    void HandleMessage(const Tarnwick::Message&) override { ++count; }
    int count = 0;
};

// The sheet with a window over a company of four careers' candidates and the
// reserve crew; the budget pays the hires.
struct OrganizationFixture : HudTest::HudFixture {
    // Builds from the bottom up: the sheet, the workers read from a generated file, the crews, the
    // services that point to both, the item services, and the window last, since it is handed all
    // of them. A test or derived fixture that changes services afterwards passes them on again
    // with SetServices.
    void SetUp() override {
        HudFixture::SetUp();
        // The window's workers need no bodies: hires stay off the scene.
        previousMaker = Build::ActorExFactory::GetMaker();
        Build::ActorExFactory::Install(nullptr);
        sheet = Widgets().LoadLayout(GameUI::LayoutFile, "");
        Tarnwick::Graphics::Engine::GetInstance().SetGUISheet(sheet);
        // Notes whether a budget stood before the test began. TearDown needs this to choose
        // between putting the old money back and destroying the budget that the test itself
        // brought into being through Pay.
        hadBudget = Budget::Exists();
        if (hadBudget) money = Budget::GetInstance().GetMoney();
        // The elements are siblings, so a MAN belongs to the career named last before him. First
        // names repeat the career and last names are One and Two, which makes "masonOne" the key
        // for Hire and lets a test read the career off the name. The careers are written as mason,
        // carpenter, driver, decorator, while the window shows them alphabetically, so the order
        // seen in the tests is not that of the file.
        std::string file = "<W>";
        for (const char* career : {"mason", "carpenter", "driver", "decorator"})
            file += std::string("<CAREER name=\"") + career + "\"/><SPECIALITY name=\"general\"/>"
                    "<RANK name=\"apprentice\"/><MAN firstname=\"" + career + "\" lastname=\"One\"><SALARY minimum=\"" +
                    std::to_string(Salary) + "\"/></MAN><MAN firstname=\"" + career +
                    "\" lastname=\"Two\"><SALARY minimum=\"" + std::to_string(Salary) + "\"/></MAN>";
        dir.Write("Worker.xml", file + "</W>");
        workers = std::make_unique<HumanResource>(dir.File("Worker.xml"));
        crews = std::make_unique<CrewManagement>(NoIcons);
        workers->SetCrewManagement(crews.get());
        // Crew 0 is the reserve, where a worker stands who was hired without being given a crew.
        // It is made before the window, so the window hears nothing of its creation.
        crews->CreateCrew(0, "Reserve");
        services.workers = workers.get();
        services.crews = crews.get();
        services.pause = [this] { ++pauses; };
        services.resume = [this] { ++resumes; };
        // The columns' items come from the level's item manager and read the same company.
        hadItemManager = ItemManager::HasInstance();
        itemServices.crews = crews.get();
        itemServices.humanResource = workers.get();
        // Installed by pointer. VehicleFixture fills in vehiclePark later without installing
        // again, so the struct has to stay alive while items use it, and TearDown installs null
        // before the fixture goes.
        ItemServices::Install(&itemServices);
        window = std::make_unique<OrganizationWindow>("", services);
    }
    // Takes things down against the order of SetUp. The window goes before the item manager, the
    // crews and the workers that it and its items refer to, and the sheet goes after the window
    // that stood on it. The singletons that outlive the test get back what SetUp found: the maker,
    // the budget's money, and an item manager or budget is deleted if none existed before.
    void TearDown() override {
        if (dragged) CEGUI::WindowManager::getSingleton().destroyWindow(dragged);
        window.reset();
        if (!hadItemManager) ItemManager::DeleteInstance();
        ItemServices::Install(nullptr);
        crews.reset();
        workers.reset();
        // Hires put bodies on the site; the engine keeps them until they are taken off.
        Tarnwick::Graphics::Engine::GetInstance().UnregisterAllActors();
        Build::ActorExFactory::Install(previousMaker);
        if (hadBudget)
            Budget::GetInstance().SetMoney(money);
        else if (Budget::Exists())
            Budget::DestroyInstance();
        Widgets().DestroyWidget(sheet, true);
        HudFixture::TearDown();
    }
    Build::ActorExFactory::IMaker* previousMaker = nullptr;
    // Sets the budget to this amount and does not add to it: Pay(0) after Pay(1000) leaves
    // nothing.
    void Pay(int32_t amount) { Budget::GetInstance().SetMoney(amount); }
    // The standing columns of a level: a column per career, the CVs (fixed), the crews to create.
    void AddStandingColumns() {
        // The careers are added in the order their sort keys give them, so the position of the
        // later columns is what the order test really checks. The CVs are marked as fixed before
        // they are added.
        for (const char* career : {"carpenter", "decorator", "driver", "mason"})
            window->AddColumn(std::make_shared<OrganizationColumnCareer>(*window, career, ""));
        auto cvs = std::make_shared<OrganizationColumnCV>(*window, "OrganizationColumnCV_");
        cvs->SetFixed(true);
        window->AddColumn(cvs);
        window->AddColumn(std::make_shared<OrganizationColumnCrewCreation>(*window, "OrganizationColumnCrewCreation_"));
    }
    // Dereferences the record found, so the name has to be one of the eight written in SetUp. The
    // reference is to the company's own record: SetCost or SetCharacteristic on it changes what
    // the window sees.
    WorkerInfo& Record(const std::string& first, const std::string& last) {
        return *workers->FindWorkerInfo(first, last);
    }
    template <typename T>
    T& Column(ColumnKind kind, int crew = -1) {
        // The default crew of -1 is for kinds that belong to no crew, such as the CVs; crew,
        // vehicle and bonus columns are asked for with their crew's number. The cast is to a
        // reference, so a column of another type than T throws and fails the test.
        IOrganizationColumn* column = window->FindColumn(kind, crew);
        EXPECT_NE(column, nullptr);
        return dynamic_cast<T&>(*column);
    }
    // The names of the workers a column shows, top to bottom.
    static std::vector<std::string> Shown(const IOrganizationColumn& column) {
        // Items that are not workers are passed over, so the size of this list can be smaller than
        // that of GetItems. Tests that mean every item count GetItems instead.
        std::vector<std::string> names;
        for (const IItem* item : column.GetItems())
            if (const auto* worker = dynamic_cast<const ItemWorker*>(item))
                names.push_back(worker->GetFirstName() + " " + worker->GetLastName());
        return names;
    }
    // A layout that carries a drag information, as a dragged item does.
    CEGUI::StaticLayout& Dragged(const std::vector<std::string>& info) {
        // One layout is made at the first call and used again by every later one. Each call
        // overwrites the drag information, so a reference kept from an earlier call carries the
        // newest information, and two different drags cannot be held at the same time.
        if (!dragged)
            dragged = static_cast<CEGUI::StaticLayout*>(
                CEGUI::WindowManager::getSingleton().createWindow("TambleLook/StaticLayout", "OrganizationDragged"));
        dragged->GetSourceDragInfo() = info;
        return *dragged;
    }
    CEGUI::StaticLayout& DraggedWorker(const std::string& first, const std::string& last) {
        // The first string tells the columns what kind of item is dropped, the next two name the
        // worker. The test of bad drag information shows that a list that stops after the first
        // name is refused.
        return Dragged({"_ItemWorker", first, last, "dragged"});
    }
    Crew* CrewOf(const std::string& first, const std::string& last) {
        // Goes through the Worker object of the record, which a candidate gets by being hired. The
        // callers dereference the result, so this is for workers known to be employed at that
        // point.
        return crews->FindCrewOfMember(Record(first, last).GetWorker());
    }

    CEGUI::Window* sheet = nullptr;
    TestFiles::TempDir dir;
    std::unique_ptr<HumanResource> workers;
    std::unique_ptr<CrewManagement> crews;
    OrganizationWindow::Services services;
    ItemServices itemServices;
    bool hadItemManager = false;
    std::unique_ptr<OrganizationWindow> window;
    // The window manager owns this layout, and the fixture keeps a plain pointer to it. It stays
    // null in tests that drag nothing, which is why TearDown checks it before destroying.
    CEGUI::StaticLayout* dragged = nullptr;
    int pauses = 0, resumes = 0;
    bool hadBudget = false;
    // Holds a value that means something only while hadBudget is true; otherwise TearDown destroys
    // the budget and does not look at it.
    int32_t money = 0;
};

// The size in pixels after relative parts are resolved, so it can be compared with the fixed
// numbers of the tests.
float Width(const CEGUI::Window* window) { return window->getPixelSize().d_width; }

} // namespace

TEST_F(OrganizationFixture, AColumnIsAsWideAsItsItemsOrItsEmptyWidthAndReservesTheScrollBarForTallLists) {
    auto column = std::make_shared<OrganizationColumnCareer>(*window, "mason", "");
    column->SetHeight(400.0f);
    struct Case {
        bool large;
        int items;
        // Two large items need 224 of the 235 in height and fit, so the panel is just 240 wide.
        // Three large ones need 336 and eight normal ones 448, so 24 is added for the scroll bar.
        // An empty column falls back to its own width, 115 when normal and 300 when large.
        float panel;
    };
    // Worker items are 240 wide, 56 high normal and 112 large; the panel holds 235 in height.
    for (const Case& c : {Case{false, 0, 115.0f}, Case{true, 0, 300.0f}, Case{false, 2, 240.0f},
                          Case{true, 2, 240.0f}, Case{true, 3, 240.0f + 24.0f}, Case{false, 8, 240.0f + 24.0f}}) {
        // The same column serves all six cases, so it is emptied first. The loop runs over a copy
        // of the list, because RemoveItem takes the item out of the original, and going on from an
        // erased element would be undefined.
        for (IItem* item : std::list<IItem*>(column->GetItems())) column->RemoveItem(item, false);
        // Counts over both loops, so the first c.items of the eight workers are taken: two gives
        // both masons, three adds the first carpenter. The mason column takes the other careers'
        // items here, since AddItem is called directly and not through a drop or a hire.
        int added = 0;
        for (const char* career : {"mason", "carpenter", "driver", "decorator"})
            for (const char* last : {"One", "Two"})
                if (added++ < c.items)
                    column->AddItem(ItemManager::GetInstance().GetItem(
                                        IItem::KindWorker, ItemWorker::BuildParameters(
                                                               Record(career, last),
                                                               std::string("mason_") + career + last)),
                                    false);
        // The layout is set after the items are in, so that the width and height read below belong
        // to the finished list.
        if (c.large)
            column->SetLargeLayout();
        else
            column->SetNormalLayout();
        EXPECT_FLOAT_EQ(Width(column->GetColumnPanel()), c.panel) << c.large << " " << c.items;
        // The pane stands in its frame's inner area, inside the border, its margins alike on both sides.
        const CEGUI::Rectf inner = column->GetColumnPanelFrame()->getUnclippedInnerRect().get();
        const CEGUI::Rectf panel = column->GetColumnPanel()->getUnclippedOuterRect().get();
        EXPECT_FLOAT_EQ(inner.right() - panel.right(), panel.left() - inner.left()) << c.large << " " << c.items;
        EXPECT_FLOAT_EQ(inner.bottom() - panel.bottom(), panel.top() - inner.top()) << c.large << " " << c.items;
        EXPECT_FLOAT_EQ(Width(column->GetRoot()), Width(column->GetColumnPanelFrame())) << c.large << " " << c.items;
        EXPECT_EQ(column->GetMaximizeButton()->isVisible(), !c.large);
        EXPECT_EQ(column->GetMinimizeButton()->isVisible(), c.large);
        // The pane and its bar know the list as it now stands.
        auto* pane = dynamic_cast<CEGUI::TLScrollablePane*>(column->GetColumnPanel());
        ASSERT_TRUE(pane);
        // Three large items give 336, eight normal ones 448. With no items both the content area
        // and the scroll bar's document have to be 0, so that nothing is left of the list of the
        // case before.
        const float height = float(c.items) * (c.large ? 112.0f : 56.0f);
        EXPECT_FLOAT_EQ(pane->getContentPaneArea().getHeight(), height) << c.large << " " << c.items;
        EXPECT_FLOAT_EQ(pane->GetVertScrollBar()->getDocumentSize(), height) << c.large << " " << c.items;
    }
    // An item already shown is not shown twice.
    IItem* first = column->GetItems().front();
    // The last case left eight items in the column. The first of them is added once more, and the
    // count has to stay at eight.
    column->AddItem(first, true);
    EXPECT_EQ(column->GetItems().size(), 8u);
}

TEST_F(OrganizationFixture, ColumnsStandInTheOrderOfTheirKindsAndANewCrewBringsItsColumnsButNoOrderColumn) {
    AddStandingColumns();
    // Crew 3 is made before crew 1, so the order found below cannot be the order of creation. It
    // also enters the bonus keys: with the reserve there are two crews once crew 3 exists and
    // three once crew 1 does, hence the (2 - 1) and (3 - 1) in the expected values.
    crews->CreateCrew(3, "Crew 3");
    crews->CreateCrew(1, "Crew 1");
    const int careers = workers->GetCareerCount();
    ASSERT_EQ(careers, 4);
    std::vector<std::pair<std::string, int32_t>> keys;
    // With four careers, crew 1 gets the keys 9, 10 and 13 for its crew, vehicle and bonus
    // columns, and crew 3 gets 17, 18 and 20. The CVs have the key 2 and still stand behind the
    // careers with 5 to 8, because a fixed column is not compared with the others by key.
    for (const auto& column : window->GetColumns()) keys.emplace_back(column->GetPrefix(), column->GetSortKey());
    // The fixed CVs first, then careers by index, crews by number, the crews to create last.
    // Fixed columns are ordered among themselves; a crew's bonus column counts the crews there were.
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"carpenter", 5}, {"decorator", 6}, {"driver", 7}, {"mason", 8}, {"OrganizationColumnCV_", 2},
        {"_CrewColumn_1", 4 * 1 + careers + 1}, {"_VehicleColumn_1", 4 * 1 - 3 + careers + 5},
        {"_BonusColumn_1", 4 * 1 - 2 + (3 - 1) + careers + 5}, {"_CrewColumn_3", 4 * 3 + careers + 1},
        {"_VehicleColumn_3", 4 * 3 - 3 + careers + 5}, {"_BonusColumn_3", 4 * 3 - 2 + (2 - 1) + careers + 5},
        {"OrganizationColumnCrewCreation_", 1000000000}};
    EXPECT_EQ(keys, expected);
    // The order column of crew 3 is dropped at once; its eight work items stay registered.
    EXPECT_EQ(window->FindColumn(ColumnKind::Order), nullptr);
    // The items belong to the item manager and not to the column, so they are looked up by
    // registered name after the column is gone. For type 0 the item name is
    // "_OrderColumn_3_workType_0".
    for (int type = 0; type < 8; ++type) {
        const std::string name = "_OrderColumn_3_workType_" + std::to_string(type);
        EXPECT_NE(ItemManager::GetInstance().FindItem(
                      ItemWork::BuildRegisteredName({ItemWork::Key, name, std::to_string(type)})),
                  nullptr)
            << name;
    }
    // A deleted crew's column is dropped at the next arrangement.
    crews->DeleteCrew(3);
    // The test does not arrange the columns itself, so deleting the crew has to bring the
    // arrangement about before this lookup. Crew 1 has to come through it untouched.
    EXPECT_EQ(window->FindColumn(ColumnKind::Crew, 3), nullptr);
    EXPECT_NE(window->FindColumn(ColumnKind::Crew, 1), nullptr);
    // A created crew 0 brings nothing.
    EXPECT_EQ(window->GetControlBar().GetCrewButtons().count(0), 0u);
}

TEST_F(OrganizationFixture, TheFixedPanelShowsOnlyWithAFixedColumnAndTakesItsWidthFromTheColumnsFrame) {
    // GetFilters hands out the state by reference, and writing to it moves no column. The change
    // shows once ArrangeColumns or ApplyFilters runs, so every direct write is followed by one of
    // them.
    window->GetFilters().catalog = true;
    window->ArrangeColumns();
    EXPECT_FALSE(window->GetFixedPanel()->isVisible());
    const float frameWidth = Width(window->GetColumnsPanelFrame());
    const float frameX = window->GetColumnsPanelFrame()->getPosition().d_x.d_offset;
    const float fixedWidth = Width(window->GetFixedPanel());
    auto cvs = std::make_shared<OrganizationColumnCV>(*window, "OrganizationColumnCV_");
    cvs->SetFixed(true);
    window->AddColumn(cvs);
    ASSERT_TRUE(cvs->IsVisible());
    const float w = Width(cvs->GetRoot());
    EXPECT_TRUE(window->GetFixedPanel()->isVisible());
    // The column stands in the panel with 4 on either side: a column 264 wide would make the panel
    // 272.
    EXPECT_FLOAT_EQ(Width(window->GetFixedPanel()), 4.0f + w + 4.0f);
    // How much wider the fixed panel has become than it was while hidden. The frame beside it
    // starts further right by this amount and is narrower by the same, so its right edge stays
    // where it was.
    const float growth = 4.0f + w + 4.0f - fixedWidth;
    EXPECT_FLOAT_EQ(Width(window->GetColumnsPanelFrame()), frameWidth - growth);
    EXPECT_FLOAT_EQ(window->GetColumnsPanelFrame()->getPosition().d_x.d_offset, frameX + growth);
}

TEST_F(OrganizationFixture, PagesAndFiltersChooseTheColumnsShown) {
    AddStandingColumns();
    crews->CreateCrew(1, "Crew 1");
    crews->CreateCrew(2, "Crew 2");
    // Gives the prefixes of the visible columns in the window's own order, so each comparison
    // below checks the order along with the choice.
    const auto visible = [this] {
        std::vector<std::string> names;
        for (const auto& column : window->GetColumns())
            if (column->IsVisible()) names.push_back(column->GetPrefix());
        return names;
    };
    using Names = std::vector<std::string>;
    const Names careers = {"carpenter", "decorator", "driver", "mason"};
    const Names all = {"OrganizationColumnCV_", "_CrewColumn_1", "_CrewColumn_2", "OrganizationColumnCrewCreation_"};
    Names withCareers = careers;
    withCareers.push_back("OrganizationColumnCV_");
    struct Case {
        int32_t page;
        Names shown;
    };
    // Page 4 shows the advisors, which hide the CVs; page 6 the crews' vehicles.
    const Names vehicles = {"_VehicleColumn_1", "_VehicleColumn_2"};
    // The pages are shown one after another on the same window, so each has to undo what the one
    // before it hid. Page 1 comes twice for that reason: after the advisors and the vehicles it
    // must show the same columns as the first time.
    for (const Case& c : {Case{0, withCareers}, Case{1, all}, Case{4, {}}, Case{6, vehicles}, Case{1, all}}) {
        window->ShowPage(c.page);
        EXPECT_EQ(visible(), c.shown) << "page " << c.page;
    }
    OrganizationWindow::ControlBar& bar = window->GetControlBar();
    // A page that does not exist changes nothing.
    window->ShowPage(3);
    EXPECT_EQ(visible(), all);
    EXPECT_FALSE(bar.GetFilterButton(OrganizationWindow::Orders)->isVisible());
    // A plain click on the bonus filter leaves only the bonuses; a Ctrl-click on the workers adds them.
    bar.ClickFilter(OrganizationWindow::Bonuses, false);
    // The set holds the types that are hidden, not those shown. Leaving the bonuses alone hides 0,
    // 1 and 3; when the workers are added below, 0 leaves the set and 1 and 3 remain.
    EXPECT_EQ(window->GetFilters().hiddenTypes, (std::set<int32_t>{0, 1, 3}));
    EXPECT_EQ(visible(), (Names{"_BonusColumn_1", "_BonusColumn_2"}));
    // The button is put in its new state by hand before ClickFilter, because a Ctrl-click works
    // from the state the button has after toggling. The plain click above needs no such step.
    bar.GetFilterButton(OrganizationWindow::Workers)->setSelected(true);
    bar.ClickFilter(OrganizationWindow::Workers, true);
    EXPECT_EQ(window->GetFilters().hiddenTypes, (std::set<int32_t>{1, 3}));
    // The CVs and the column for creating crews return along with the crew columns, so all of them
    // depend on the workers' filter. The vehicles stay hidden.
    EXPECT_EQ(visible(), (Names{"OrganizationColumnCV_", "_CrewColumn_1", "_BonusColumn_1", "_CrewColumn_2",
                                "_BonusColumn_2", "OrganizationColumnCrewCreation_"}));
    // Another button than the left one does nothing.
    bar.ClickFilter(OrganizationWindow::Vehicles, false, false);
    EXPECT_EQ(window->GetFilters().hiddenTypes, (std::set<int32_t>{1, 3}));
    // A crew button alone: the data buttons are cleared and only that crew's column shows.
    bar.ClickCrewButton(2, false);
    EXPECT_FALSE(bar.GetCrewsButton()->isSelected());
    EXPECT_FALSE(window->GetFilters().allCrews);
    // The vehicle column of crew 2 shows although the filter hid the vehicles a moment ago:
    // choosing a crew on its own brings back its workers, vehicles and bonuses together. The
    // column for creating crews goes, while the CVs stay.
    EXPECT_EQ(visible(), (Names{"OrganizationColumnCV_", "_CrewColumn_2", "_VehicleColumn_2", "_BonusColumn_2"}));
    EXPECT_TRUE(bar.GetFilterButton(OrganizationWindow::Workers)->isVisible());
    EXPECT_FALSE(bar.GetFilterButton(OrganizationWindow::Orders)->isVisible());
    // Ctrl adds crew 1; Ctrl-clicking crew 2 off leaves crew 1.
    bar.GetCrewButton(1)->setSelected(true);
    bar.ClickCrewButton(1, true);
    // Crew 1 was added and crew 2 is dropped by the same call with Ctrl held; the difference lies
    // in the button's selected state, which therefore has to be set before ClickCrewButton runs.
    bar.GetCrewButton(2)->setSelected(false);
    bar.ClickCrewButton(2, true);
    EXPECT_EQ(visible(), (Names{"OrganizationColumnCV_", "_CrewColumn_1", "_VehicleColumn_1", "_BonusColumn_1"}));
    // The advisors hide every crew's bonuses, even a selected crew's.
    window->GetFilters().advisors = true;
    window->ApplyFilters();
    // The vehicles and the CVs go along with the bonuses, so of the four columns shown before only
    // the workers of crew 1 are left.
    EXPECT_EQ(visible(), Names{"_CrewColumn_1"});
}

TEST_F(OrganizationFixture, CrewButtonsTakeTheSlotsAfterTheDataButtonsInCrewOrder) {
    // The crews are made as 7, 2, 5 and expected as 2, 5, 7, so a button's place follows from the
    // crew's number and not from when it was created.
    for (uint8_t crew : {7, 2, 5}) crews->CreateCrew(crew, "Crew");
    OrganizationWindow::ControlBar& bar = window->GetControlBar();
    const float step = Width(bar.GetCareerButton()) + 5.0f;
    // The step is a button's width plus a gap of 5. A width of zero would still give evenly spaced
    // positions, so the test stops here unless the button has a real width.
    ASSERT_GT(step, 5.0f);
    // Slots count from 0 and the first crew takes slot 3, behind the data buttons. When crew 5 is
    // deleted below, crew 7 closes the gap and moves from slot 5 to slot 4.
    const std::pair<uint8_t, int> slots[] = {{2, 3}, {5, 4}, {7, 5}};
    for (auto [crew, slot] : slots) {
        ASSERT_NE(bar.GetCrewButton(crew), nullptr);
        EXPECT_FLOAT_EQ(bar.GetCrewButton(crew)->getPosition().d_x.d_offset, float(slot) * step) << int(crew);
        EXPECT_EQ(bar.GetCrewButton(crew)->getGroupID(), 208 + crew);
    }
    crews->DeleteCrew(5);
    EXPECT_EQ(bar.GetCrewButton(5), nullptr);
    EXPECT_FLOAT_EQ(bar.GetCrewButton(7)->getPosition().d_x.d_offset, 4.0f * step);
}

// Looks at AddItems, which takes a whole list at once. Whatever order the items arrive in, the
// column has to end in career order, with each window placed directly below the one before it and
// the pane's height and scroll bar counting all of them.
TEST_F(OrganizationFixture, CVsArrivingTogetherStandOneBelowTheOtherInCareerOrderAndThePaneKnowsThemAll) {
    AddStandingColumns();
    auto& cvs = Column<OrganizationColumnCV>(ColumnKind::CV);
    auto* pane = dynamic_cast<CEGUI::TLScrollablePane*>(cvs.GetColumnPanel());
    ASSERT_TRUE(pane);
    // A copy, taken before anything is removed, which serves as the expected order after both
    // rounds. The vector beside it gives access by index for building the other order.
    const std::list<IItem*> all = cvs.GetItems();
    const std::vector<IItem*> byCareer(all.begin(), all.end());
    // The list arrives again, the masons first, then half of it onto the CVs still shown.
    std::list<IItem*> masonsFirst;
    // Walks the pairs from the last to the first: with eight items it takes pairs 3, 2, 1 and 0,
    // so mason One and Two come first and the carpenters last, each pair keeping its inner order.
    // The decrement inside the condition ends the loop before the unsigned index can pass below
    // zero.
    for (size_t pair = byCareer.size() / 2; pair-- > 0;)
        masonsFirst.insert(masonsFirst.end(), {byCareer[2 * pair], byCareer[2 * pair + 1]});
    // The first round empties the column and returns all eight CVs with the careers reversed. The
    // second takes away just the last four, the drivers and the masons, and adds them to the
    // carpenters and decorators still standing.
    for (const std::list<IItem*>& items : {masonsFirst, std::list<IItem*>(std::next(all.begin(), 4), all.end())}) {
        for (IItem* item : items) cvs.RemoveItem(item, false);
        cvs.AddItems(items, true);
        ASSERT_EQ(cvs.GetItems(), all);
        float y = 0.0f;
        for (const IItem* item : cvs.GetItems()) {
            EXPECT_FLOAT_EQ(item->GetWindow()->getPosition().d_y.d_offset, y) << item->GetRegisteredName();
            EXPECT_TRUE(item->GetWindow()->isVisible());
            // Normal items are 56 high, so the eighth CV starts at 392 and y ends at 448, which
            // the content area and the scroll bar's document have to match.
            y += 56.0f;
        }
        EXPECT_FLOAT_EQ(pane->getContentPaneArea().getHeight(), y);
        EXPECT_FLOAT_EQ(pane->GetVertScrollBar()->getDocumentSize(), y);
        EXPECT_FLOAT_EQ(Width(cvs.GetColumnPanel()), 240.0f + 24.0f);
    }
}

TEST_F(OrganizationFixture, AWorkerGroupThatClosesTakesItsCVsAndBringsThemBackInCareerOrderWhenItOpens) {
    AddStandingColumns();
    auto& cvs = Column<OrganizationColumnCV>(ColumnKind::CV);
    const std::vector<std::string> all = Shown(cvs);
    ASSERT_EQ(all.size(), 8u);
    AvailabilityRegistry registry;
    workers->RegisterGroups(registry);
    EXPECT_EQ(Shown(cvs), all) << "a group shown from the start is not shown twice as the level starts";
    Pay(1000);
    WorkerMessage hire(MSG_HIRE_WORKER);
    hire.SetName("masonOne");
    // The hire goes through a message here, named by first and last name joined together. It has
    // to have taken effect when Post returns, because the next line already reads the record.
    Tarnwick::Messenger::GetInstance().Post(hire);
    ASSERT_TRUE(Record("mason", "One").IsEmployed());
    // Every CV leaves at once, so the eight candidates all belong to group "0", although the
    // generated file names no group for them. The hired mason's CV had gone before that, and he
    // must not get one back when the groups open again.
    registry.LockByName(ModelBase::WorkerGroup, "0");
    EXPECT_TRUE(cvs.GetItems().empty());
    registry.UnlockByName(ModelBase::WorkerGroup, AvailabilityRegistry::AllModels);
    EXPECT_EQ(Shown(cvs), (std::vector<std::string>{"carpenter One", "carpenter Two", "decorator One",
                                                    "decorator Two", "driver One", "driver Two", "mason Two"}))
        << "the hired mason has no CV";
}

// Fills two equal panes with the same windows, one by plain addChild and one through the adder,
// and compares everything a user could notice: content area, bars, document sizes, scroll
// positions and the content pane's place. The first pane is the standard, so no number has to be
// written down for the result.
TEST_F(OrganizationFixture, APaneFilledThroughTheAdderEndsAsOneThatTookItsWindowsOneByOneWhateverItExpected) {
    CEGUI::WindowManager& windows = CEGUI::WindowManager::getSingleton();
    int made = 0;
    // A pane 200 wide showing 150 in height, its windows 50 by 100 one below the other, scrolled to the end.
    const auto pane = [&](int standing) {
        auto* made_pane = static_cast<CEGUI::TLScrollablePane*>(
            windows.createWindow("TambleLook/ScrollablePane", "AdderPane" + std::to_string(made++)));
        made_pane->setSize(CEGUI::USize(CEGUI::UDim(0, 200), CEGUI::UDim(0, 150)));
        for (int i = 0; i < standing; ++i) {
            CEGUI::Window* child = windows.createWindow("DefaultWindow", "Standing" + std::to_string(i));
            child->setArea(CEGUI::UDim(0, 0), CEGUI::UDim(0, 100.0f * i), CEGUI::UDim(0, 50), CEGUI::UDim(0, 100));
            made_pane->addChild(child);
        }
        // The tallest pane built here has two windows and is 200 high, so 1000 lies beyond its
        // end. Starting from a scrolled pane matters because joining windows must leave both panes
        // scrolled alike.
        made_pane->GetVertScrollBar()->setScrollPosition(1000.0f);
        return made_pane;
    };
    // The new windows go on below those already standing: with two standing, the first joins at
    // 200 and the third ends at 500. They are made without a parent, so that the caller decides
    // how they join.
    const auto joining = [&](int standing, int count) {
        std::vector<CEGUI::Window*> list;
        for (int i = 0; i < count; ++i) {
            list.push_back(windows.createWindow("DefaultWindow", "Joining" + std::to_string(i)));
            list.back()->setArea(CEGUI::UDim(0, 0), CEGUI::UDim(0, 100.0f * (standing + i)), CEGUI::UDim(0, 50),
                                 CEGUI::UDim(0, 100));
        }
        return list;
    };
    struct Case {
        int standing, joining;
        float expected; // the height the adder is told to expect; below 0, none
    };
    // Two standing and three joining windows end at 500. The adder is told nothing, then exactly
    // that, then 120, which is less than already stands, then 900, which is too much. The other
    // cases start from an empty pane, expect 300 where one window brings 100, or expect a height
    // and add nothing at all.
    for (const Case& c : {Case{2, 3, -1.0f}, Case{2, 3, 500.0f}, Case{2, 3, 120.0f}, Case{2, 3, 900.0f},
                          Case{0, 3, 300.0f}, Case{0, 1, 300.0f}, Case{1, 0, 400.0f}, Case{0, 0, 100.0f}}) {
        CEGUI::TLScrollablePane* alone = pane(c.standing);
        for (CEGUI::Window* window : joining(c.standing, c.joining)) alone->addChild(window);
        CEGUI::TLScrollablePane* batched = pane(c.standing);
        {
            // The adder lives in a block of its own, and the comparisons stand behind it. What it
            // settles when it is destroyed is therefore done before the panes are read.
            PaneChildAdder adder(batched);
            if (c.expected >= 0.0f) adder.Expect(CEGUI::Rectf(0, 0, 50, c.expected));
            for (CEGUI::Window* window : joining(c.standing, c.joining)) adder.Add(*window);
        }
        const std::string at = std::to_string(c.standing) + "+" + std::to_string(c.joining) + " expecting " +
                               std::to_string(c.expected);
        EXPECT_EQ(batched->getContentPaneArea(), alone->getContentPaneArea()) << at;
        // Pointers to the two getters, so the vertical and the horizontal bar go through the same
        // three checks on both panes.
        for (auto bar : {&CEGUI::TLScrollablePane::GetVertScrollBar, &CEGUI::TLScrollablePane::GetHorzScrollBar}) {
            EXPECT_EQ((batched->*bar)()->isVisible(), (alone->*bar)()->isVisible()) << at;
            EXPECT_FLOAT_EQ((batched->*bar)()->getDocumentSize(), (alone->*bar)()->getDocumentSize()) << at;
            EXPECT_FLOAT_EQ((batched->*bar)()->getScrollPosition(), (alone->*bar)()->getScrollPosition()) << at;
        }
        EXPECT_EQ(batched->getContentPane()->getPosition(), alone->getContentPane()->getPosition()) << at;
        windows.destroyWindow(alone);
        windows.destroyWindow(batched);
    }
    // A content area set by hand is not the adder's to change.
    CEGUI::TLScrollablePane* fixed = pane(1);
    fixed->setContentPaneAutoSized(false);
    // The standing window and the two that join would reach 300, and the adder is even told to
    // expect 400. Since automatic sizing is off, the area and the bar's document have to stay at
    // the 120 set here.
    fixed->setContentPaneArea(CEGUI::Rectf(0, 0, 50, 120));
    {
        PaneChildAdder adder(fixed);
        adder.Expect(CEGUI::Rectf(0, 0, 50, 400));
        for (CEGUI::Window* window : joining(1, 2)) adder.Add(*window);
    }
    EXPECT_EQ(fixed->getContentPaneArea(), CEGUI::Rectf(0, 0, 50, 120));
    EXPECT_FALSE(fixed->isContentPaneAutoSized());
    EXPECT_FLOAT_EQ(fixed->GetVertScrollBar()->getDocumentSize(), 120.0f);
    windows.destroyWindow(fixed);
    // CEGUI's destroyWindow just puts a window aside for later deletion. Emptying that pool here
    // frees the panes now and does not leave them to a later test.
    windows.cleanDeadPool();
}

TEST_F(OrganizationFixture, TheCVsStandByCareerAndAHiredWorkerMovesBetweenCrewsAndBackToTheCVs) {
    AddStandingColumns();
    crews->CreateCrew(2, "Crew 2");
    crews->CreateCrew(3, "Crew 3");
    auto& cvs = Column<OrganizationColumnCV>(ColumnKind::CV);
    EXPECT_EQ(Shown(cvs), (std::vector<std::string>{"carpenter One", "carpenter Two", "decorator One",
                                                    "decorator Two", "driver One", "driver Two", "mason One",
                                                    "mason Two"}));
    Pay(1000);
    auto& crew2 = Column<OrganizationColumnCrew>(ColumnKind::Crew, 2);
    auto& crew3 = Column<OrganizationColumnCrew>(ColumnKind::Crew, 3);
    // The CVs may be dropped on the crews and the careers, and only there.
    const auto& cv = dynamic_cast<const CEGUI::StaticLayout&>(*cvs.GetItems().front()->GetWindow());
    EXPECT_TRUE(cv.IsDropTarget(crew2.GetColumnPanel()));
    EXPECT_TRUE(cv.IsDropTarget(window->FindColumn("mason")->GetColumnPanel()));
    EXPECT_FALSE(cv.IsDropTarget(window->FindColumn(ColumnKind::CrewCreation)->GetColumnPanel()));
    // Dropped as the drag ends over the crew's panel: the drop event names the dragged layout.
    CEGUI::DragEventArgs drop(&DraggedWorker("mason", "One"), crew2.GetColumnPanel());
    // Fired as an event, this drop passes through the handler that the column has on its panel.
    // The drops further down call OnItemDropped directly and so leave that connection out.
    crew2.GetColumnPanel()->fireEvent(CEGUI::StaticLayout::EventDrop, drop, "");
    // The salary prorated to the week's working days left.
    EXPECT_LT(Budget::GetInstance().GetMoney(), 1000);
    EXPECT_GE(Budget::GetInstance().GetMoney(), 1000 - Salary);
    EXPECT_EQ(CrewOf("mason", "One")->GetId(), 2);
    EXPECT_EQ(Shown(crew2), std::vector<std::string>{"mason One"});
    EXPECT_EQ(cvs.GetItems().size(), 7u);
    // Moved to crew 3.
    EXPECT_TRUE(crew3.OnItemDropped(DraggedWorker("mason", "One")));
    EXPECT_EQ(CrewOf("mason", "One")->GetId(), 3);
    EXPECT_TRUE(crew2.GetItems().empty());
    EXPECT_EQ(Shown(crew3), std::vector<std::string>{"mason One"});
    // Dismissed: his CV comes back at the bottom.
    EXPECT_TRUE(cvs.OnItemDropped(DraggedWorker("mason", "One")));
    // Both the record and crew 3 have to let go of him, and his CV returns as the last of the
    // list. He is a candidate again after this, so the same drop repeated below is refused.
    EXPECT_FALSE(Record("mason", "One").IsEmployed());
    EXPECT_TRUE(crew3.GetItems().empty());
    EXPECT_EQ(Shown(cvs).back(), "mason One");
    // A candidate or a worker of the reserve is not dismissed.
    EXPECT_FALSE(cvs.OnItemDropped(DraggedWorker("mason", "One")));
    // The two literals join into "masonTwo", the key Hire expects. Hired without a crew he stands
    // in crew 0, from where the CVs do not take him back, so he has to be employed still after the
    // refused drop.
    workers->Hire("mason" "Two");
    EXPECT_EQ(CrewOf("mason", "Two")->GetId(), 0);
    EXPECT_FALSE(cvs.OnItemDropped(DraggedWorker("mason", "Two")));
    EXPECT_TRUE(Record("mason", "Two").IsEmployed());
}

TEST_F(OrganizationFixture, AHireTheBudgetRefusesPlacesNobodyAndKeepsTheCV) {
    AddStandingColumns();
    crews->CreateCrew(2, "Crew 2");
    // A project that refuses debts, and no money.
    Project strict("Strict");
    strict.ReadBudget({{"amount", "0"}, {"enforce", "true"}});
    // The project manager outlives the test while strict is a local object, so the former project
    // is kept and put back at the end. The checks in between are EXPECTs, which let the test run
    // on to that line after a failure.
    Project* previous = ProjectManager::GetInstance().GetCurrentProject();
    ProjectManager::GetInstance().SetCurrentProject(&strict);
    Pay(0);
    auto& cvs = Column<OrganizationColumnCV>(ColumnKind::CV);
    auto& crew2 = Column<OrganizationColumnCrew>(ColumnKind::Crew, 2);
    auto& career = dynamic_cast<OrganizationColumnCareer&>(*window->FindColumn("mason"));
    // Both ways of hiring by a drop are tried, on a crew and on a career. A refusal has to leave
    // no trace: no employment, no member in crew 2 and all eight CVs in place.
    EXPECT_FALSE(crew2.OnItemDropped(DraggedWorker("mason", "One")));
    EXPECT_FALSE(career.OnItemDropped(DraggedWorker("mason", "One")));
    EXPECT_FALSE(Record("mason", "One").IsEmployed());
    EXPECT_EQ(crews->GetCrew(2).GetMembers().size(), 0u);
    EXPECT_EQ(cvs.GetItems().size(), 8u);
    ProjectManager::GetInstance().SetCurrentProject(previous);
}

TEST_F(OrganizationFixture, ACandidateDroppedOnACrewIsHiredOnlyWhileTheSiteHasRoomForHimAndSpendsNoCredit) {
    AddStandingColumns();
    for (uint8_t crew : {1, 2, 3}) crews->CreateCrew(crew, "Crew");
    Pay(1000);
    BuildingSite site;
    // The window gets the site through the services, which have to be handed over again after the
    // change. The site is local to this test, so the pointer is cleared and the services are
    // passed once more before it goes out of scope.
    services.site = &site;
    window->SetServices(services);
    enum { Office = 0, Refectory = 2, LockerRoom = 3 };
    // Each candidate needs what the demo's workers need.
    for (const char* first : {"mason", "carpenter"})
        for (size_t kind : {Office, Refectory, LockerRoom}) Record(first, "One").SetCost(kind, 1);
    auto& cvs = Column<OrganizationColumnCV>(ColumnKind::CV);
    auto& crew2 = Column<OrganizationColumnCrew>(ColumnKind::Crew, 2);
    // The huts put up one by one, a credit each: short of any, the drop is refused and changes nothing.
    ISiteBuyable hut;
    // Each pass first tries the drop and then adds the credit it was short of, so the refusals
    // cover none, one and two of the three needs. When the loop ends all three are met, and the
    // same drop succeeds.
    for (size_t kind : {Office, Refectory, LockerRoom}) {
        EXPECT_FALSE(crew2.OnItemDropped(DraggedWorker("mason", "One"))) << "before the " << ISiteBuyable::KindNames[kind];
        EXPECT_FALSE(Record("mason", "One").IsEmployed());
        EXPECT_TRUE(crew2.GetItems().empty());
        EXPECT_EQ(cvs.GetItems().size(), 8u);
        EXPECT_EQ(Budget::GetInstance().GetMoney(), 1000);
        // One object stands for all the huts, so its gains are cleared before the next is set and
        // each call adds a single credit. After the loop it still holds the locker room's gain
        // alone, which is what RemoveFacilityCredits takes away further down.
        hut.GetGain().fill(0);
        hut.SetGain(kind, 1);
        site.AddFacilityCredits(hut);
    }
    EXPECT_TRUE(crew2.OnItemDropped(DraggedWorker("mason", "One")));
    EXPECT_EQ(CrewOf("mason", "One")->GetId(), 2);
    EXPECT_LT(Budget::GetInstance().GetMoney(), 1000);
    // The hire took no credit: the single credit of each hut still takes the next one.
    EXPECT_EQ(site.GetUsedFacilityCredit(LockerRoom), 0);
    // The carpenter needs one credit of each kind as the mason did, and there is one of each. He
    // can be hired only because the mason's hire did not use them up.
    EXPECT_TRUE(crew2.OnItemDropped(DraggedWorker("carpenter", "One")));
    EXPECT_EQ(Shown(crew2), (std::vector<std::string>{"mason One", "carpenter One"}));
    // Without the locker room an employed worker still moves, and a career's drop still hires.
    site.RemoveFacilityCredits(hut);
    // The mason needs a locker room that is no longer there. Moving an employed worker must not
    // ask for it, since the room is a condition of hiring through a crew's column.
    EXPECT_TRUE(Column<OrganizationColumnCrew>(ColumnKind::Crew, 3).OnItemDropped(DraggedWorker("mason", "One")));
    EXPECT_EQ(CrewOf("mason", "One")->GetId(), 3);
    Record("driver", "Two").SetCost(LockerRoom, 1);
    EXPECT_TRUE(dynamic_cast<OrganizationColumnCareer&>(*window->FindColumn("driver"))
                    .OnItemDropped(DraggedWorker("driver", "Two")));
    EXPECT_EQ(CrewOf("driver", "Two")->GetId(), 1);
    services.site = nullptr;
    window->SetServices(services);
}

TEST_F(OrganizationFixture, ACareerDropHiresIntoCrewOneAndMovesOthersThere) {
    AddStandingColumns();
    for (uint8_t crew : {1, 4}) crews->CreateCrew(crew, "Crew");
    Pay(1000);
    auto& career = dynamic_cast<OrganizationColumnCareer&>(*window->FindColumn("mason"));
    EXPECT_TRUE(career.OnItemDropped(DraggedWorker("mason", "One")));
    EXPECT_EQ(CrewOf("mason", "One")->GetId(), 1);
    EXPECT_EQ(Shown(career), std::vector<std::string>{"mason One"});
    // One of crew 4 moves to crew 1 and comes back at the bottom of his career's list.
    crews->AssignToCrew(workers->Hire("mason" "Two"), 4);
    // Mason Two is in crew 4 and mason One in crew 1, and both are shown: a career's column lists
    // its hired workers whatever crew they are in.
    EXPECT_EQ(Shown(career), (std::vector<std::string>{"mason One", "mason Two"}));
    crews->AssignToCrew(Record("mason", "One").GetWorker(), 4);
    // A change of crew takes the worker out of the list and adds him at the end, so the two masons
    // trade places although both are still employed.
    EXPECT_EQ(Shown(career), (std::vector<std::string>{"mason Two", "mason One"}));
    EXPECT_TRUE(career.OnItemDropped(DraggedWorker("mason", "One")));
    EXPECT_EQ(CrewOf("mason", "One")->GetId(), 1);
    // The other careers' columns show nobody.
    EXPECT_TRUE(window->FindColumn("carpenter")->GetItems().empty());
    // The title of a column without a text key is its career.
    EXPECT_EQ(career.GetCareerText()->getText(), "mason");
}

TEST_F(OrganizationFixture, DropsOfOtherItemsOrBadDragInformationChangeNothing) {
    AddStandingColumns();
    crews->CreateCrew(2, "Crew 2");
    Pay(1000);
    std::vector<IOrganizationColumn*> targets = {window->FindColumn(ColumnKind::Crew, 2), window->FindColumn("mason"),
                                                 window->FindColumn(ColumnKind::CV)};
    // In turn: no information, the kind alone, a name cut short, a worker who does not exist, and
    // a valid name under another item's kind. Each is dropped on a crew, a career and the CVs,
    // fifteen drops in all, and none may throw, hire or cost anything.
    const std::vector<std::vector<std::string>> infos = {
        {}, {"_ItemWorker"}, {"_ItemWorker", "mason"}, {"_ItemWorker", "nobody", "here", "x"},
        {"_ItemBonus", "mason", "One", "x"}};
    for (IOrganizationColumn* target : targets)
        for (const auto& info : infos) EXPECT_NO_THROW(EXPECT_FALSE(target->Drop(Dragged(info)))) << target->GetPrefix();
    EXPECT_TRUE(workers->GetEmployed().empty());
    EXPECT_EQ(Budget::GetInstance().GetMoney(), 1000);
}

TEST_F(OrganizationFixture, TheChiefComesFirstInHisCrewsColumn) {
    crews->CreateCrew(2, "Crew 2");
    auto& crew2 = Column<OrganizationColumnCrew>(ColumnKind::Crew, 2);
    Pay(1000);
    for (const char* first : {"mason", "carpenter", "driver"}) crews->AssignToCrew(workers->Hire(first + std::string("One")), 2);
    EXPECT_EQ(Shown(crew2), (std::vector<std::string>{"mason One", "carpenter One", "driver One"}));
    crews->SetChief(2, Record("driver", "One"));
    // The column is laid out anew after the chief has changed. He moves to the front, and the
    // others keep the order in which they joined.
    crew2.Relayout();
    EXPECT_EQ(Shown(crew2), (std::vector<std::string>{"driver One", "mason One", "carpenter One"}));
    // A newcomer stays behind the chief.
    crews->AssignToCrew(workers->Hire("decoratorOne"), 2);
    EXPECT_EQ(Shown(crew2).front(), "driver One");
    // The empty crew's large header offers its deletion; a member hides it.
    crews->CreateCrew(3, "Crew 3");
    auto& crew3 = Column<OrganizationColumnCrew>(ColumnKind::Crew, 3);
    CEGUI::MouseEventArgs left(nullptr);
    // The handler is called directly with arguments made by hand, so the button has to be filled
    // in to make it count as a left click.
    left.button = CEGUI::LeftButton;
    crew3.OnMaximizeClicked(left);
    EXPECT_TRUE(crew3.GetHeader().GetDestroyButton()->isVisible());
    EXPECT_FALSE(crew3.GetHeader().GetIndicatorsPanel()->isVisible());
    crews->AssignToCrew(workers->Hire("masonTwo"), 3);
    EXPECT_FALSE(crew3.GetHeader().GetDestroyButton()->isVisible());
    EXPECT_TRUE(crew3.GetHeader().GetIndicatorsPanel()->isVisible());
}

TEST_F(OrganizationFixture, ACrewHeaderShowsItsTitleAloneWhenNormalAndItsValuesClearOfTheTitleWhenLarge) {
    crews->CreateCrew(2, "Crew 2");
    Pay(1000);
    // The crew needs a member for the checks below: the large header of an empty crew offers its
    // deletion in place of the values, so the indicators would stay hidden.
    crews->AssignToCrew(workers->Hire("masonOne"), 2);
    CEGUI::MouseEventArgs left(nullptr);
    left.button = CEGUI::LeftButton;
    for (ColumnKind kind : {ColumnKind::Crew, ColumnKind::Vehicle, ColumnKind::Bonus}) {
        SCOPED_TRACE(int(kind));
        CrewRelatedColumn& column = Column<CrewRelatedColumn>(kind, 2);
        const CrewHeaderPanel& panel = column.GetHeader();
        EXPECT_TRUE(panel.GetTypeText()->isVisible());
        for (CEGUI::Window* other : {panel.GetNameText(), panel.GetIndicatorsPanel(), panel.GetDestroyButton()})
            EXPECT_FALSE(other->isVisible()) << other->getName();
        column.OnMaximizeClicked(left);
        EXPECT_TRUE(panel.GetIndicatorsPanel()->isVisible());
        EXPECT_TRUE(panel.GetNameText()->isVisible());
        // The values stand below the title's band, wherever the title shows.
        const CEGUI::Rectf title = panel.GetTypeText()->getUnclippedOuterRect().get();
        const CEGUI::Rectf values = panel.GetIndicatorsPanel()->getUnclippedOuterRect().get();
        const CEGUI::Rectf name = panel.GetNameText()->getUnclippedOuterRect().get();
        // Positions grow downwards, so these two lines put the name on top, the title below it and
        // the values at the bottom. Edges may touch, overlapping fails.
        EXPECT_GE(values.top(), title.bottom());
        EXPECT_GE(title.top(), name.bottom());
        // Brings the column back to its normal size before the next kind is looked at.
        column.OnMinimizeClicked(left);
    }
}

TEST_F(OrganizationFixture, ShowingPausesAndClosingPostsItsMessageAndResumes) {
    Closings closings;
    window->Show();
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(pauses, 1);
    // Shown again on another page (another key), it pauses no more.
    window->Show();
    window->ShowPage(0);
    EXPECT_EQ(pauses, 1);
    // The frame window's close button hides it as Hide does, although the
    // frame hides itself before it tells of the click.
    auto* frame = dynamic_cast<CEGUI::FrameWindow*>(window->GetWindow());
    ASSERT_TRUE(frame);
    CEGUI::WindowEventArgs args(frame->getCloseButton());
    frame->getCloseButton()->fireEvent(CEGUI::PushButton::EventClicked, args, CEGUI::PushButton::EventNamespace);
    EXPECT_FALSE(window->IsVisible());
    // The frame hides itself and the window then does its own hiding, yet the closing may be told
    // once and the game resumed once. The Hide that follows finds the window closed already and
    // must not resume again.
    EXPECT_EQ(closings.count, 1);
    EXPECT_EQ(resumes, 1);
    // Hidden again, it resumes no game it did not pause.
    window->Hide();
    EXPECT_EQ(resumes, 1);
}

TEST_F(OrganizationFixture, TheWindowComesBackFromItsSaveWithItsColumnsItemsAndFilters) {
    AddStandingColumns();
    crews->CreateCrew(2, "Crew 2");
    Pay(1000);
    Column<OrganizationColumnCrew>(ColumnKind::Crew, 2).OnItemDropped(DraggedWorker("driver", "Two"));
    // Page, crew button, large mason column and visibility are all set away from what a new window
    // has, so a value that was not saved would show up as a difference after reading.
    window->ShowPage(1);
    window->GetControlBar().ClickCrewButton(2, false);
    window->FindColumn("mason")->SetLargeLayout();
    window->Show();
    const auto write = [this] {
        return Fakes::Write([this](Tarnwick::Serializer& s) { window->Serialize(s); }, true, SaveVersion::Current);
    };
    const Fakes::Bytes saved = write();
    // One line for each column, for example "_CrewColumn_2 shown 1 normal", so a failed comparison
    // names the column and the property that differ.
    const auto describe = [this] {
        std::vector<std::string> lines;
        for (const auto& column : window->GetColumns())
            lines.push_back(column->GetPrefix() + (column->IsVisible() ? " shown " : " hidden ") +
                            std::to_string(column->GetItems().size()) + (column->IsLarge() ? " large" : " normal"));
        return lines;
    };
    const std::vector<std::string> before = describe();
    // The old window is gone before the new one is made. The standing columns are not added again,
    // so those compared below have to come out of the saved bytes.
    window.reset();
    window = std::make_unique<OrganizationWindow>("", services);
    Fakes::Read(saved, [this](Tarnwick::Serializer& s) { window->Serialize(s); });
    EXPECT_EQ(describe(), before);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_TRUE(window->GetFilters().crewShown[2]);
    EXPECT_TRUE(window->GetControlBar().GetCrewButton(2)->isSelected());
    EXPECT_EQ(Shown(*window->FindColumn(ColumnKind::Crew, 2)), std::vector<std::string>{"driver Two"});
    // Writing the window that was read has to give the same bytes. This also catches fields that
    // the checks above do not look at.
    EXPECT_EQ(write(), saved);
    // The loaded columns still hire.
    EXPECT_TRUE(Column<OrganizationColumnCrew>(ColumnKind::Crew, 2).OnItemDropped(DraggedWorker("mason", "One")));
    EXPECT_EQ(window->FindColumn(ColumnKind::Crew, 2)->GetItems().size(), 2u);
}

TEST_F(OrganizationFixture, DamagedStreamsAreRefused) {
    using Body = std::function<void(Tarnwick::Serializer&)>;
    // Writes what comes before the columns in a saved window: a prefix, a count of buttons and a
    // count of columns. The cases go on from there with their own damage, and the column count
    // need not match what follows.
    const auto start = [](Tarnwick::Serializer& s, uint32_t columns) {
        std::string prefix;
        s.ReadWriteString(prefix);
        uint32_t buttons = 0;
        s.SerializeInt(buttons);
        s.SerializeInt(columns);
    };
    const std::pair<const char*, Body> cases[] = {
        {"a column count beyond the bytes", [&](Tarnwick::Serializer& s) { start(s, 1000000); }},
        {"a column kind outside the kinds",
         [&](Tarnwick::Serializer& s) {
             start(s, 1);
             // The kind is followed by more numbers, so the stream does not simply end behind it
             // and the refusal has to come from the kind itself.
             int32_t kind = 11;
             s.SerializeInt(kind);
             for (int i = 0; i < 20; ++i) s.SerializeInt(kind);
         }},
        {"an item the item manager lacks",
         [&](Tarnwick::Serializer& s) {
             start(s, 1);
             int32_t kind = int32_t(ColumnKind::CV);
             s.SerializeInt(kind);
             std::string name = "OrganizationColumnCV_";
             s.ReadWriteString(name);
             uint8_t byte = 1;
             s.SerializeByte(byte);
             s.SerializeByte(byte);
             int32_t zero = 0;
             s.SerializeInt(zero);
             s.SerializeInt(zero);
             s.SerializeByte(byte);
             s.SerializeByte(byte);
             // One item is announced and then named, with every field before it well formed. Its
             // name is of the right shape but belongs to no registered item. The numbers behind it
             // keep the stream from ending at the name.
             uint32_t one = 1;
             s.SerializeInt(one);
             std::string item = "_ItemWorker|nowhere|No|Body";
             s.ReadWriteString(item);
             for (int i = 0; i < 8; ++i) s.SerializeInt(zero);
         }},
    };
    for (const auto& [what, body] : cases) {
        const Fakes::Bytes bytes = Fakes::Write(body, false, SaveVersion::Current);
        EXPECT_ANY_THROW(Fakes::Read(bytes, [this](Tarnwick::Serializer& s) { window->Serialize(s); })) << what;
    }
    // A window saved with the items of its own, before the item manager kept them, is not read.
    AddStandingColumns();
    // These two streams stand on either side of the limit. The one written at
    // OrganizationItemsInManager has to load into a new window, the one a single version lower has
    // to be refused.
    const Fakes::Bytes old = Fakes::Write([this](Tarnwick::Serializer& s) { window->Serialize(s); }, true,
                                          SaveVersion::OrganizationItemsInManager);
    const Fakes::Bytes older = Fakes::Write([](Tarnwick::Serializer& s) { uint32_t none = 0; s.SerializeInt(none); },
                                            true, SaveVersion::OrganizationItemsInManager - 1);
    window = std::make_unique<OrganizationWindow>("", services);
    EXPECT_NO_THROW(Fakes::Read(old, [this](Tarnwick::Serializer& s) { window->Serialize(s); }));
    EXPECT_ANY_THROW(Fakes::Read(older, [this](Tarnwick::Serializer& s) { window->Serialize(s); }));
}

namespace {

// Crews 1 and 2 with their bonus columns and the catalogue of the demo's three bonuses.
struct BonusFixture : OrganizationFixture {
    // The three bonuses are put into crew 0 before the catalogue column is made, because the
    // catalogue offers what the reserve holds. Crews 1 and 2 come afterwards and bring their own
    // bonus columns, which are empty as long as the crews have no chief.
    void SetUp() override {
        OrganizationFixture::SetUp();
        // Tells TearDown whether the catalogue of bonuses was loaded by this fixture. If it was,
        // it is deleted after the base has taken down the window and crews; one loaded earlier is
        // left for others.
        catalogLoaded = BonusCatalog::GetInstance().IsLoaded();
        if (!catalogLoaded) BonusCatalog::GetInstance().Read(BonusCatalog::FileName);
        for (int32_t bonus : {1, 2, 3}) crews->AddBonusToCrew(bonus, 0);
        catalogue = std::make_shared<OrganizationColumnBonusCatalog>(*window, "OrganizationColumnBonusCatalog_");
        window->AddColumn(catalogue);
        crews->CreateCrew(1, "Crew 1");
        crews->CreateCrew(2, "Crew 2");
        Pay(1000);
    }
    void TearDown() override {
        catalogue.reset();
        OrganizationFixture::TearDown();
        if (!catalogLoaded) BonusCatalog::DeleteInstance();
    }
    OrganizationColumnBonus& Bonuses(uint8_t crew) { return Column<OrganizationColumnBonus>(ColumnKind::Bonus, crew); }
    // Hires a worker of that authority as the crew's chief.
    void Lead(uint8_t crew, const std::string& first, float authority) {
        Worker* worker = workers->Hire(first + "One");
        // The authority is set before the worker joins, because the number of slots is worked out
        // when the crew gets its chief. A later change here would not show until the next change
        // of chief or level.
        worker->GetRecord().SetCharacteristic(WorkerInfo::Gold, authority);
        // The first worker of a crew is its chief.
        crews->AssignToCrew(worker, crew);
        crews->SetChief(crew, worker->GetRecord());
    }
    // The column's items: "b<id>" for a bonus, "-" for an empty slot.
    static std::string Slots(const IOrganizationColumn& column) {
        // A crew with three slots and bonus 1 in the first reads "b1 - - ". Each entry ends with a
        // space, so the expected strings do too.
        std::string slots;
        for (const IItem* item : column.GetItems()) {
            const auto* bonus = dynamic_cast<const ItemBonus*>(item);
            slots += bonus ? "b" + std::to_string(bonus->GetBonus()) + " " : "- ";
        }
        return slots;
    }
    CEGUI::StaticLayout& DraggedBonus(int32_t bonus, uint8_t crew) {
        // The last two strings are the bonus and the crew it is dragged from, with 0 for one taken
        // from the catalogue. The receiving column uses the source to take the bonus away from the
        // crew that had it.
        return Dragged({"_ItemBonus", "dragged", std::to_string(bonus), std::to_string(crew)});
    }

    bool catalogLoaded = false;
    std::shared_ptr<OrganizationColumnBonusCatalog> catalogue;
};

} // namespace

TEST_F(BonusFixture, TheChiefsAuthorityGivesTheSlotsRoundedAtAChangeAndCutAtALevelUp) {
    Lead(1, "mason", 2.0f);
    EXPECT_EQ(Slots(Bonuses(1)), "- - ");
    EXPECT_TRUE(Bonuses(1).OnItemDropped(DraggedBonus(1, 0)));
    EXPECT_TRUE(Bonuses(1).OnItemDropped(DraggedBonus(3, 0)));
    EXPECT_EQ(Slots(Bonuses(1)), "b1 b3 ");
    EXPECT_FALSE(Bonuses(1).OnItemDropped(DraggedBonus(2, 0))) << "no slot left";
    EXPECT_FALSE(crews->GetCrew(1).HasBonus(2));
    // Taken from the catalogue, a bonus stays on offer there.
    EXPECT_EQ(catalogue->GetItems().size(), 3u);

    // An authority of 2.5 rounds to three slots when the chief is set. After his level-up the same
    // 2.5 is cut to two, although the value itself has not changed.
    Lead(2, "driver", 2.5f);
    EXPECT_EQ(Slots(Bonuses(2)), "- - - ");
    WorkerMessage levelUp(MSG_WORKER_LEVEL_UP);
    levelUp.SetWorker(Record("driver", "One").GetWorker());
    Tarnwick::Messenger::GetInstance().Post(levelUp);
    EXPECT_EQ(Slots(Bonuses(2)), "- - ");
    // A crew without a chief takes no bonus.
    crews->CreateCrew(3, "Crew 3");
    // No chief means no authority and so no slots, which leaves the column without even an empty
    // place to drop on.
    EXPECT_FALSE(Bonuses(3).OnItemDropped(DraggedBonus(1, 0)));
    EXPECT_TRUE(Bonuses(3).GetItems().empty());
}

TEST_F(BonusFixture, ABonusMovedBetweenCrewsLeavesAnEmptySlotAndTheCatalogueTakesItBack) {
    Lead(1, "mason", 3.0f);
    Lead(2, "driver", 3.0f);
    ASSERT_TRUE(Bonuses(1).OnItemDropped(DraggedBonus(1, 0)));
    ASSERT_TRUE(Bonuses(2).OnItemDropped(DraggedBonus(3, 0)));
    EXPECT_EQ(Slots(Bonuses(1)), "b1 - - ");
    // From crew 1 to crew 2: before crew 2's first empty slot, in the place of its last one.
    EXPECT_TRUE(Bonuses(2).OnItemDropped(DraggedBonus(1, 1)));
    EXPECT_EQ(Slots(Bonuses(1)), "- - - ");
    // Crew 2 stood at "b3 - - " before. The bonus goes in front of its first empty slot and the
    // last empty one is given up, so the total stays at three, while crew 1 gets an empty slot for
    // the one it lost.
    EXPECT_EQ(Slots(Bonuses(2)), "b3 b1 - ");
    EXPECT_FALSE(Bonuses(2).OnItemDropped(DraggedBonus(1, 2))) << "the crew holds it";
    // Back to the catalogue: taken from the crew only.
    EXPECT_TRUE(catalogue->OnItemDropped(DraggedBonus(1, 2)));
    EXPECT_FALSE(crews->GetCrew(2).HasBonus(1));
    EXPECT_EQ(Slots(Bonuses(2)), "b3 - - ");
    EXPECT_EQ(catalogue->GetItems().size(), 3u);
    // Empty slots cannot be dragged; bad drag information is refused.
    const CEGUI::StaticLayout* slot = IOrganizationColumn::LayoutOf(*Bonuses(2).GetItems().back());
    // Either form is accepted for an empty slot: an item without a layout to drag, or one whose
    // layout does not allow it.
    EXPECT_TRUE(!slot || !slot->IsDragAuthorized());
    // In turn: nothing but the kind, a bonus that is not a number, a crew of 300 where crew
    // numbers are held in eight bits and end at 255, and another item's kind.
    for (const std::vector<std::string>& info : std::vector<std::vector<std::string>>{
             {"_ItemBonus"}, {"_ItemBonus", "x", "one", "0"}, {"_ItemBonus", "x", "1", "300"}, {"_ItemWorker", "x", "1", "0"}})
        EXPECT_FALSE(Bonuses(1).OnItemDropped(Dragged(info)));
    EXPECT_EQ(Slots(Bonuses(1)), "- - - ");
}

TEST_F(BonusFixture, TheCatalogueTakesBackFromTheReserveTheBonusesThatCloseAndGivesItThoseThatOpen) {
    AvailabilityRegistry registry;
    BonusCatalog& bonuses = BonusCatalog::GetInstance();
    const size_t count = bonuses.GetModels().size();
    // Registering announces the open bonuses again, and the fixture has already put them into the
    // reserve. The count must therefore stay at one item for each model.
    bonuses.RegisterAll(registry);
    EXPECT_EQ(catalogue->GetItems().size(), count) << "the bonuses held already are not offered twice";
    registry.LockByName(ModelBase::Bonus, AvailabilityRegistry::AllModels);
    EXPECT_TRUE(crews->GetCrew(0).GetBonuses().empty());
    EXPECT_TRUE(catalogue->GetItems().empty());
    registry.UnlockByName(ModelBase::Bonus, AvailabilityRegistry::AllModels);
    EXPECT_EQ(crews->GetCrew(0).GetBonuses().size(), count);
    EXPECT_EQ(catalogue->GetItems().size(), count);
}

TEST_F(OrganizationFixture, ACVDraggedWithTheMouseOntoACrewHiresTheWorker) {
    AddStandingColumns();
    crews->CreateCrew(2, "Crew 2");
    Pay(1000);
    window->Show();
    // Page 1 shows the CVs and the crews side by side. Both have to be visible and laid out before
    // their rectangles are read, since the mouse reaches only what is on the screen.
    window->ShowPage(1);
    auto& cvs = Column<OrganizationColumnCV>(ColumnKind::CV);
    auto& crew2 = Column<OrganizationColumnCrew>(ColumnKind::Crew, 2);
    CEGUI::GUIContext& context = Context();
    const CEGUI::Rectf from = cvs.GetItems().front()->GetWindow()->getUnclippedOuterRect().get();
    const CEGUI::Rectf to = crew2.GetColumnPanel()->getUnclippedOuterRect().get();
    const std::string first = dynamic_cast<const ItemWorker&>(*cvs.GetItems().front()).GetFirstName();
    context.injectMousePosition(from.left() + 5, from.top() + 5);
    context.injectMouseButtonDown(CEGUI::LeftButton);
    // The mouse moves in ten equal steps with the button held, so the drag starts and goes on as
    // it would by hand. It begins 5 inside the CV's corner, and the tenth step lands 20 inside the
    // crew panel's corner, where the button is let go.
    for (int step = 1; step <= 10; ++step)
        context.injectMousePosition(from.left() + 5 + (to.left() + 20 - from.left() - 5) * float(step) / 10.0f,
                                    from.top() + 5 + (to.top() + 20 - from.top() - 5) * float(step) / 10.0f);
    context.injectMouseButtonUp(CEGUI::LeftButton);
    EXPECT_EQ(Shown(crew2).size(), 1u) << "over " << context.getRootWindow()->getChildAtPosition(
                                                          CEGUI::Vector2f(to.left() + 20, to.top() + 20))->getNamePath();
    EXPECT_EQ(cvs.GetItems().size(), 7u);
}

namespace {

// The demo's advisors over the company, with the advisors' and the catalogue's
// columns; the profile pays in career mode, where its points count.
struct AdvisorFixture : OrganizationFixture {
    // The window receives the advisors and the profile before the two columns are made, so these
    // find both when they fill themselves. The project manager's mode is kept because that object
    // outlives the test.
    void SetUp() override {
        OrganizationFixture::SetUp();
        previousMode = ProjectManager::GetInstance().GetMode();
        ProjectManager::GetInstance().SetMode(ProjectManager::CareerMode);
        advisors.SetCrewManagement(crews.get());
        advisors.Load(AdvisorManager::FileName);
        services.advisors = &advisors;
        services.profile = &profile;
        window->SetServices(services);
        hired = std::make_shared<OrganizationColumnAdvisor>(*window, "OrganizationColumnAdvisor_");
        catalogue = std::make_shared<OrganizationColumnAdvisorCatalog>(*window, "OrganizationColumnAdvisorCatalog_");
        window->AddColumn(hired);
        window->AddColumn(catalogue);
        Pay(1000);
    }
    void TearDown() override {
        while (InfoBox::GetOpenCount() > openBoxes) Answer(false);
        hired.reset();
        catalogue.reset();
        window.reset();
        advisors.Clear();
        // The base destroys the crews in its TearDown while the advisor manager, a member of this
        // fixture, still exists. The pointer is taken back first so that it does not outlast them.
        advisors.SetCrewManagement(nullptr);
        ProjectManager::GetInstance().SetMode(previousMode);
        OrganizationFixture::TearDown();
    }
    CEGUI::StaticLayout& DraggedAdvisor(int32_t type, int32_t id) {
        return Dragged({"_ItemAdvisor", std::to_string(type), std::to_string(id), "dragged"});
    }
    // Answers the box on top.
    void Answer(bool yes) {
        CEGUI::Window* box = Context().getModalWindow();
        ASSERT_NE(box, nullptr);
        // A box and its buttons share the ending of their names: for a box named "InfoBoxWindow7"
        // the button is "IBW_Yes7". Cutting off the fixed part finds the buttons of the top box
        // even when several are open.
        const std::string suffix = box->getName().substr(std::string("InfoBoxWindow").size()).c_str();
        Click(Widget((yes ? "IBW_Yes" : "IBW_No") + suffix));
        NextFrame();
    }
    // The advisors a column shows, as "type/id".
    static std::vector<std::string> Shown(const IOrganizationColumn& column) {
        // Hides the base's Shown, which lists workers. An item is named after its column's prefix,
        // an underscore and the advisor, so "Column_0 _1" in a column "Column" is cut to "0 _1".
        std::vector<std::string> shown;
        for (const IItem* item : column.GetItems())
            shown.push_back(item->GetItemName().substr(column.GetPrefix().size() + 1));
        return shown;
    }

    AdvisorManager advisors;
    PlayerProfile profile;
    std::shared_ptr<OrganizationColumnAdvisor> hired;
    std::shared_ptr<OrganizationColumnAdvisorCatalog> catalogue;
    int32_t previousMode = 0;
    // Taken when the fixture is constructed, before SetUp, so that TearDown answers the boxes
    // opened since then and no older ones.
    const int openBoxes = InfoBox::GetOpenCount();
};

} // namespace

TEST_F(AdvisorFixture, TheHireOfAnAdvisorAsksForHisPointsOnceAndTheCatalogueTakesHimBack) {
    // The six defaults are hired; the second human-resources advisor costs 20 points.
    EXPECT_EQ(Shown(*hired), (std::vector<std::string>{"0 _0", "1 _0", "2 _0", "3 _0", "4 _0", "5 _0"}));
    EXPECT_EQ(Shown(*catalogue), std::vector<std::string>{"0 _1"});
    const int open = InfoBox::GetOpenCount();
    // A hired advisor dropped again, or a default given back, changes nothing.
    EXPECT_FALSE(hired->OnItemDropped(DraggedAdvisor(0, 0)));
    EXPECT_FALSE(catalogue->OnItemDropped(DraggedAdvisor(0, 0)));
    // One point short: no box.
    profile.AddPoints(19);
    EXPECT_FALSE(hired->OnItemDropped(DraggedAdvisor(0, 1)));
    EXPECT_EQ(InfoBox::GetOpenCount(), open);
    // Exactly his points: the box asks; no keeps them.
    profile.AddPoints(1);
    // The drop is accepted as soon as the box is open; the hire and the payment wait for the
    // answer. After a no he is not hired and all 20 points are still there.
    EXPECT_TRUE(hired->OnItemDropped(DraggedAdvisor(0, 1)));
    EXPECT_EQ(InfoBox::GetOpenCount(), open + 1);
    Answer(false);
    EXPECT_FALSE(advisors.GetAdvisor(0, 1).IsHired());
    EXPECT_EQ(profile.GetPoints(), 20u);
    // Yes pays and hires him in the default's place.
    EXPECT_TRUE(hired->OnItemDropped(DraggedAdvisor(0, 1)));
    Answer(true);
    EXPECT_TRUE(advisors.GetAdvisor(0, 1).IsHired());
    EXPECT_EQ(profile.GetPoints(), 0u);
    EXPECT_EQ(Shown(*catalogue), std::vector<std::string>{"0 _0"});
    // He takes over the default's post but not his place in the list: the new item is added at the
    // end.
    EXPECT_EQ(Shown(*hired).back(), "0 _1");
    // Given back, the default returns; paid once, he comes back without a box or a cost.
    EXPECT_TRUE(catalogue->OnItemDropped(DraggedAdvisor(0, 1)));
    EXPECT_TRUE(advisors.GetAdvisor(0, 0).IsHired());
    // The profile has 0 points now, so a second payment would be impossible. The drop hires at
    // once because he was bought before, and being given back did not undo that.
    EXPECT_TRUE(hired->OnItemDropped(DraggedAdvisor(0, 1)));
    EXPECT_TRUE(advisors.GetAdvisor(0, 1).IsHired());
    EXPECT_EQ(InfoBox::GetOpenCount(), open);
    // Drag information that names no advisor is refused.
    for (const std::vector<std::string>& info : std::vector<std::vector<std::string>>{
             {"_ItemAdvisor"}, {"_ItemAdvisor", "0", "x"}, {"_ItemAdvisor", "0", "9"}, {"_ItemWorker", "0", "1"}})
        EXPECT_FALSE(hired->OnItemDropped(Dragged(info)));
    // The fourth parameter is the item's name, built from the column, the type and the number, and
    // it is what Shown takes apart above.
    EXPECT_EQ(OrganizationColumnAdvisor::AdvisorParameters("Column", advisors.GetAdvisor(0, 1))[3], "Column_0 _1");
}

TEST_F(AdvisorFixture, AConfirmationAnsweredAfterThePointsWentHiresNobody) {
    profile.AddPoints(20);
    ASSERT_TRUE(hired->OnItemDropped(DraggedAdvisor(0, 1)));
    // Leaves 15 points, less than his price of 20, while the box is still open. The points have to
    // be looked at again when the yes comes, not just when the box was opened.
    profile.SpendPoints(5);
    Answer(true);
    EXPECT_FALSE(advisors.GetAdvisor(0, 1).IsHired());
    EXPECT_EQ(profile.GetPoints(), 15u);
    // Nor does one for an advisor hired meanwhile.
    profile.AddPoints(5);
    ASSERT_TRUE(hired->OnItemDropped(DraggedAdvisor(0, 1)));
    // Hired past the box, without touching the points. The yes that follows finds him hired
    // already and must not charge the 20 points that the profile holds again.
    advisors.GetAdvisor(0, 1).Buy();
    advisors.HireAdvisor(advisors.GetAdvisor(0, 1));
    Answer(true);
    EXPECT_EQ(profile.GetPoints(), 20u);
}

namespace {

// The demo's vehicle park over the company, its machines held by the engine
// without bodies to draw; crews 1 and 2 with their vehicle columns, the
// catalogue, and the excavator, the dumper and the crane open.
struct VehicleFixture : OrganizationFixture {
    struct Maker : ActorExFactory::IMaker {
        Tarnwick::BaseActor* Make(ActorExFactory::Row row, const std::string& model, const std::string&) override {
            // Workers and everything else get no body, as in the base fixture; only the vehicle
            // row yields an actor. HasMesh agrees to any name, so no model has to exist on disk
            // for a rent.
            return row == ActorExFactory::VehicleRow ? new Vehicle(model) : nullptr;
        }
        bool HasMesh(const std::string&, const std::string&) const override { return true; }
    };
    void SetUp() override {
        OrganizationFixture::SetUp();
        // The fixture's TearDown puts the maker it found back.
        ActorExFactory::Install(&maker);
        park = std::make_unique<VehiclePark>();
        VehiclePark::Services parkServices;
        parkServices.crews = crews.get();
        park->SetServices(parkServices);
        services.vehicles = park.get();
        window->SetServices(services);
        // The item services were installed by the base already, so setting the park here is enough
        // for the items made from now on.
        itemServices.vehiclePark = park.get();
        catalogue = std::make_shared<OrganizationColumnVehicleCatalog>(*window, "OrganizationColumnVehicleCatalog_");
        window->AddColumn(catalogue);
        for (const char* model : {"excavator", "dumper", "Crane"}) park->GetModel(model).Unlock();
        crews->CreateCrew(1, "Crew 1");
        crews->CreateCrew(2, "Crew 2");
        Pay(1000000);
    }
    // The catalogue goes before the window it was made for. The park goes last, because the
    // window, the items and the machines taken down by the base all belong to its work.
    void TearDown() override {
        catalogue.reset();
        OrganizationFixture::TearDown();
        park.reset();
    }
    OrganizationColumnVehicle& Vehicles(uint8_t crew) {
        return Column<OrganizationColumnVehicle>(ColumnKind::Vehicle, crew);
    }
    // A machine rented as the park does for any caller: it joins the reserve.
    Vehicle* Rent(const std::string& model) {
        VehicleMessage rent(MSG_RENT_VEHICLE);
        rent.modelName = model;
        Tarnwick::Messenger::GetInstance().Post(rent);
        // The park answers within Post by writing the machine into the message, so it can be read
        // straight away. It stays null if nobody takes the message.
        return rent.vehicle;
    }
    CEGUI::StaticLayout& DraggedModel(const std::string& model) { return Dragged({"_ItemVehicleCatalog", model}); }
    CEGUI::StaticLayout& DraggedVehicle(const std::string& model, int number) {
        // Machines are named by their model and a number that starts at 1 for each model.
        return Dragged({"_ItemVehicle", model, std::to_string(number)});
    }
    // The models the catalogue offers, in its order.
    std::vector<std::string> Offered() const {
        std::vector<std::string> models;
        for (const IItem* item : catalogue->GetItems())
            models.push_back(item->GetItemName().substr(catalogue->GetPrefix().size() + 1));
        return models;
    }
    size_t Held(uint8_t crew) const { return size_t(crews->GetCrew(crew).CountVehicles()); }

    Maker maker;
    std::unique_ptr<VehiclePark> park;
    std::shared_ptr<OrganizationColumnVehicleCatalog> catalogue;
};

} // namespace

TEST_F(VehicleFixture, AModelDroppedOnACrewRentsAMachineThatMovesBetweenCrewsAndGoesBackToTheCatalogue) {
    // The open models but the crane, in the park's order.
    EXPECT_EQ(Offered(), (std::vector<std::string>{"excavator", "dumper"}));
    EXPECT_TRUE(Vehicles(1).OnItemDropped(DraggedModel("excavator")));
    ASSERT_NE(park->GetVehicle("excavator", 1), nullptr);
    EXPECT_EQ(Held(1), 1u);
    EXPECT_EQ(Held(0), 0u) << "the rent goes to the column's crew";
    ASSERT_EQ(Vehicles(1).GetItems().size(), 1u);
    // Moved to crew 2; dropped on the crew that holds it, it stays.
    EXPECT_TRUE(Vehicles(2).OnItemDropped(DraggedVehicle("excavator", 1)));
    EXPECT_EQ(Held(1), 0u);
    EXPECT_EQ(Held(2), 1u);
    EXPECT_TRUE(Vehicles(1).GetItems().empty());
    ASSERT_EQ(Vehicles(2).GetItems().size(), 1u);
    EXPECT_FALSE(Vehicles(2).OnItemDropped(DraggedVehicle("excavator", 1)));
    // Given back: no crew holds it, and its item leaves the item manager.
    const std::string item = Vehicles(2).GetItems().front()->GetRegisteredName();
    EXPECT_TRUE(catalogue->OnItemDropped(DraggedVehicle("excavator", 1)));
    EXPECT_EQ(Held(2), 0u);
    EXPECT_TRUE(Vehicles(2).GetItems().empty());
    EXPECT_FALSE(ItemManager::GetInstance().IsRegistered(item));
    // Renting a machine did not use up its model and giving it back does not add one, so two
    // models are offered as at the start.
    EXPECT_EQ(Offered().size(), 2u);
}

TEST_F(VehicleFixture, ARentedMachinesItemShowsTheWearOfItsBrain) {
    ASSERT_TRUE(Vehicles(1).OnItemDropped(DraggedModel("excavator")));
    Vehicle* machine = park->GetVehicle("excavator", 1);
    ASSERT_NE(machine, nullptr);
    ASSERT_EQ(Vehicles(1).GetItems().size(), 1u);
    IItem& item = *Vehicles(1).GetItems().front();
    // The same widget is read three times, each time after Refresh, which is when the item takes
    // the wear from the machine's brain.
    CEGUI::Window* wear = item.GetChildWidget("_itemVehicle_usuryText");
    item.Refresh();
    EXPECT_EQ(wear->getText(), "") << "no brain, no wear";
    Logistics logistics(std::string(SOURCE_ROOT) + "/Data/Configuration/Logistics.xml");
    auto* brain = new BrainVehicle(machine, logistics);
    machine->SetBrain(brain); // the machine owns it
    brain->SetWear(12.5f);
    item.Refresh();
    EXPECT_EQ(wear->getText(), "12.5");
    // The brain goes before the logistics it was made with.
    machine->SetBrain(nullptr);
    // Given back, its item leaves the item manager, which outlives the test.
    EXPECT_TRUE(catalogue->OnItemDropped(DraggedVehicle("excavator", 1)));
}

TEST_F(VehicleFixture, TheNumberedCrewsHoldTwentyMachinesTogetherAndMayStillSwapThemAtTheLimit) {
    const VehicleModel& dumper = park->GetModel("dumper");
    // The reserve's machines do not count.
    for (int i = 0; i < 3; ++i) Rent("dumper");
    // The reserve has dumpers 1 to 3. These are 4 to 22, given to crews 1 and 2 in turn, so crew 1
    // gets ten of them, dumper 4 among them, and crew 2 gets nine.
    for (int i = 0; i < 19; ++i) crews->AssignToCrew(Rent("dumper"), uint8_t(1 + i % 2));
    EXPECT_EQ(Held(0), 3u);
    EXPECT_TRUE(Vehicles(2).CanRentVehicle(dumper, true));
    EXPECT_TRUE(Vehicles(2).OnItemDropped(DraggedModel("dumper")));
    EXPECT_EQ(Held(1) + Held(2), 20u);
    EXPECT_FALSE(Vehicles(1).CanRentVehicle(dumper, false));
    EXPECT_FALSE(Vehicles(1).OnItemDropped(DraggedModel("excavator")));
    EXPECT_EQ(Held(1) + Held(2), 20u);
    // Three in the reserve and twenty in the crews. The refused drop must not have rented a
    // machine first and then left it without a crew.
    EXPECT_EQ(park->GetPending().size(), 23u) << "no machine rented past the limit";
    // A move rents nothing.
    EXPECT_TRUE(Vehicles(2).OnItemDropped(DraggedVehicle("dumper", 4)));
    // Crews 1 and 2 had ten each. Dumper 4 goes from crew 1 to crew 2, and the total stays at the
    // limit of twenty.
    EXPECT_EQ(Held(1), 9u);
    EXPECT_EQ(Held(2), 11u);
}

TEST_F(VehicleFixture, DropsThatNameNoMachineOrModelOrBringNoMachineChangeNothing) {
    crews->AssignToCrew(Rent("dumper"), 1);
    // For machines: missing parts, a number that is a word, one far too large, a second dumper
    // that was not rented and a model that does not exist. For models: no name and an unknown one.
    // The last is another item's kind.
    const std::vector<std::vector<std::string>> infos = {
        {}, {"_ItemVehicle"}, {"_ItemVehicle", "dumper"}, {"_ItemVehicle", "dumper", "one"},
        {"_ItemVehicle", "dumper", "70000"}, {"_ItemVehicle", "dumper", "2"}, {"_ItemVehicle", "tractor", "1"},
        {"_ItemVehicleCatalog"}, {"_ItemVehicleCatalog", "tractor"}, {"_ItemWorker", "mason", "One", "x"}};
    for (IOrganizationColumn* target : std::vector<IOrganizationColumn*>{&Vehicles(2), catalogue.get()})
        for (const auto& info : infos)
            EXPECT_NO_THROW(EXPECT_FALSE(target->Drop(Dragged(info)))) << target->GetPrefix() << " " << info.size();
    // A rent that the park does not answer.
    Tarnwick::Messenger::GetInstance().Unsubscribe(park.get());
    EXPECT_NO_THROW(EXPECT_FALSE(Vehicles(2).OnItemDropped(DraggedModel("dumper"))));
    Tarnwick::Messenger::GetInstance().Subscribe(park.get());
    EXPECT_EQ(Held(1), 1u);
    EXPECT_EQ(Held(2), 0u);
    EXPECT_EQ(park->GetPending().size(), 1u);
}

TEST_F(VehicleFixture, TheCatalogueFollowsTheModelsThatCloseAndOpenButNeverOffersACrane) {
    park->GetModel("excavator").Lock();
    EXPECT_EQ(Offered(), std::vector<std::string>{"dumper"});
    park->GetModel("compactor").Unlock();
    park->GetModel("excavator").Unlock();
    park->GetModel("excavator").Unlock();
    // The excavator returns at the end and not in its old place, since a model that opens is added
    // behind the others. Its second Unlock finds it open and must not add it twice.
    EXPECT_EQ(Offered(), (std::vector<std::string>{"dumper", "compactor", "excavator"}));
    park->GetModel("Crane").Lock();
    park->GetModel("Crane").Unlock();
    EXPECT_EQ(Offered().size(), 3u);
    // Shown, it reads the park again: the open models in the park's order.
    catalogue->SetVisible(true);
    EXPECT_EQ(Offered().size(), 3u);
}

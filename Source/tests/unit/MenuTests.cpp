// The menus on the null renderer with the demo's layouts: the screen
// framework (current screen, screens without a slot, the escape key and its
// suppression, the wide layout), the city map's squares and rows, the
// briefings' figures, the history's pages, the load and save lists, the
// options pages, the credits' roll, the demo pictures and the load screen.
#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Sectors/Checks/SectorTypeCheck.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Core/Keys/KeyShortcuts.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveHeader.h"
#include "Core/Save/SaveNames.h"
#include "UI/Menu/SavedGameStart.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/InputListener.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "RadioButtonEx.h"
#include "Settings.h"
#include "Text/LocalizedWidgetManager.h"
#include "TreeView.h"
#include "WidgetDropDownListbox.h"
#include "Sound/SoundManager.h"
#include "UI/Interface/GameUI.h"
#include "UI/Interface/InfoBox.h"
#include "UI/Menu/HistoryView.h"
#include "UI/Menu/InGameMenu.h"
#include "UI/Menu/LoadScreen.h"
#include "UI/Menu/MainMenu.h"
#include "UI/Menu/ScreenBriefingBeta.h"
#include "UI/Menu/ScreenBriefingGamma.h"
#include "UI/Menu/ScreenCityMap.h"
#include "UI/Menu/ScreenCredits.h"
#include "UI/Menu/ScreenDemoInfo.h"
#include "UI/Menu/ScreenLoadGame.h"
#include "UI/Menu/ScreenOptionsAudio.h"
#include "UI/Menu/ScreenOptionsShortcuts.h"
#include "UI/Menu/ScreenOptionsVideo.h"
#include "UI/Menu/ScreenSaveGame.h"
#include "unit/HudTestSupport.h"

using Build::GameEngine;
using Build::GameUI;
using Build::InfoBox;
using Build::KeyShortcuts;
using Build::Project;
using Build::ProjectManager;
using Build::SaveNames;
using MenuBase = Build::Menu::Menu;
namespace fs = std::filesystem;

namespace {

// A screen that counts what the menu asks of it.
struct Probe : Build::Menu::Screen {
    // The base is built before the name is moved into its member, so the name can be read only
    // once the probe is complete.
    Probe(MenuBase& menu, std::string window) : Screen(menu, true), window(std::move(window)) {}
    // Both overrides keep the base call, so a test can check what the window really does beside
    // the counts.
    void Activate() override {
        Screen::Activate();
        ++activations;
    }
    void Deactivate() override {
        Screen::Deactivate();
        ++deactivations;
    }
    std::string GetName() const override { return window; }
    // Only counts and leaves the menu alone, so the probe stays the current screen and one test
    // can send it several escapes in a row.
    void Escape() override { ++escapes; }
    std::string window;
    // A probe that was never shown does not stay at zero: the menu hides each screen once while
    // wiring it, which counts as one deactivation.
    int activations = 0, deactivations = 0, escapes = 0;
};

// Screens 0, 1 and 3 are probes over the main menu's windows; the others have no slot.
std::unique_ptr<Build::Menu::Screen> Probes(MenuBase& menu, int id) {
    switch (id) {
    case MenuBase::RootScreen: return std::make_unique<Probe>(menu, "RootMenu");
    case MenuBase::NewGameScreen: return std::make_unique<Probe>(menu, "NewGameMenu");
    case MenuBase::CityMapScreen: return std::make_unique<Probe>(menu, "CityMap");
    // A null pointer is how a factory says that an id has no slot; the menu must accept the id all
    // the same.
    default: return nullptr;
    }
}

// Shares one lazily made main menu among a test's steps and puts the project manager back
// afterwards. The manager is a singleton that outlives each test, so its mode and current project
// are noted in SetUp and restored in TearDown, whatever the test did to them.
struct Menus : HudTest::HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        // An earlier test may have left a manager that read no project (from
        // another folder), or none current: the files are read again, and the
        // first one read is current, as at the start.
        if (ProjectManager::GetInstance().GetReadOrder().empty()) ProjectManager::DestroyInstance();
        ProjectManager& projects = ProjectManager::GetInstance();
        // Noted before a project is chosen below, so an empty name still tells TearDown that none
        // was current.
        project = projects.GetCurrentName();
        mode = projects.GetMode();
        // The check on the read order guards front(), which must not be called on an empty list.
        if (project.empty() && !projects.GetReadOrder().empty()) projects.SetCurrentProject(projects.GetReadOrder().front());
    }
    // The order matters: the menu goes first, then the answered boxes, then the manager's state is
    // put back, and the base fixture closes last because the windows belong to its set-up.
    void TearDown() override {
        menu.reset();
        InfoBox::DeleteAnswered();
        // Fetched again rather than kept from SetUp, since a test may have destroyed the manager;
        // mode and project are then set on the new one.
        ProjectManager& projects = ProjectManager::GetInstance();
        projects.SetMode(mode);
        // The cast picks the overload taking a pointer; a bare nullptr could also be taken for a
        // string argument.
        if (project.empty())
            projects.SetCurrentProject(static_cast<Project*>(nullptr));
        else
            projects.SetCurrentProject(project);
        HudFixture::TearDown();
    }
    // Made on first use, so tests that build their own menu do not also have this one listening
    // for the escape key.
    Build::Menu::MainMenu& Main() {
        if (!menu) menu = std::make_unique<Build::Menu::MainMenu>();
        return *menu;
    }
    // The cast is unchecked: T must be the class that the menu makes for this id, and the id must
    // have a slot, or the null pointer is dereferenced.
    template <class T> T& ScreenOf(int id) { return *static_cast<T*>(Main().GetScreen(id)); }
    // Raises the event's signal directly, so the tests do not depend on which key is bound to it.
    static void Escape() {
        KeyShortcuts::KeyDetail key;
        KeyShortcuts::GetInstance().eventSignals[KeyShortcuts::Quit_Mode](key);
    }
    // Answers the modal box on top (OK stands for yes) and lets it go, so
    // that no box outlives the windows it stands over.
    static void AnswerBox(bool yes) {
        CEGUI::Window* frame = Context().getModalWindow();
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_NE(frame, nullptr);
        // The box's windows share an ending: a frame named "InfoBoxWindow7" gives "7", and so the
        // buttons "IBW_Yes7" and "IBW_No7".
        const std::string suffix = std::string(frame->getName().c_str()).substr(std::strlen("InfoBoxWindow"));
        CEGUI::Window* no = Widget("IBW_No" + suffix);
        // A box that shows no "no" button can only be confirmed, so the other button is clicked
        // even when the caller asks for "no".
        Click(yes || !no->isVisible() ? Widget("IBW_Yes" + suffix) : no);
        // The frame lets the answered box go, after which the open count is back to what it was
        // before the box.
        NextFrame();
    }
    // Null until Main() is first called, and null again once a test resets it.
    std::unique_ptr<Build::Menu::MainMenu> menu;
    std::string project;
    int32_t mode = 0;
};

// The save folder of the working folder, emptied, and put back as it was.
struct SaveFolder {
    // The old folder is moved aside before a new one is made. If the rename fails it throws, and
    // no file of the old folder has been touched.
    SaveFolder() {
        existed = fs::exists(SaveNames::Folder);
        if (existed) fs::rename(SaveNames::Folder, kept);
        fs::create_directories(SaveNames::Folder);
    }
    // The test's folder must go first, since a rename cannot replace a folder that still holds
    // files. If there was no folder before, none is left. This also runs when an ASSERT ends the
    // test early.
    ~SaveFolder() {
        fs::remove_all(SaveNames::Folder);
        if (existed) fs::rename(kept, SaveNames::Folder);
    }
    // The single byte is enough for a file to be listed by its name but not to be read as a save,
    // and the tests rely on both. The stream is a temporary, so the file is closed when the
    // statement ends.
    static void Write(const std::string& name) { std::ofstream(std::string(SaveNames::Folder) + "/" + name) << "x"; }
    static bool Has(const std::string& name) { return fs::exists(std::string(SaveNames::Folder) + "/" + name); }
    bool existed = false;
    // Members are initialised before the constructor's body runs, so the name is ready for the
    // rename there.
    const std::string kept = "Data/Savegame.kept";
};

} // namespace

TEST_F(Menus, ShowingAScreenHidesTheCurrentOneAndIdsWithoutASlotShowNothing) {
    // A menu of its own with the probe factory; Main() is not called here, so the escapes below
    // are not answered by a second menu.
    Build::Menu::MainMenu probed(&Probes);
    auto& root = *static_cast<Probe*>(probed.GetScreen(MenuBase::RootScreen));
    auto& map = *static_cast<Probe*>(probed.GetScreen(MenuBase::CityMapScreen));
    EXPECT_EQ(probed.GetCurrentId(), MenuBase::NoScreen);
    EXPECT_EQ(root.deactivations, 1) << "wired and hidden once";

    probed.ShowScreen(MenuBase::RootScreen);
    probed.ShowScreen(MenuBase::RootScreen);
    EXPECT_EQ(root.activations, 1) << "the current screen again changes nothing";
    // Still the one from the wiring: showing the current screen again neither leaves it nor enters
    // it.
    EXPECT_EQ(root.deactivations, 1);
    EXPECT_TRUE(root.GetWindow()->isVisible());

    probed.ShowScreen(MenuBase::CityMapScreen);
    // One from the wiring and one from being replaced by the city map.
    EXPECT_EQ(root.deactivations, 2);
    EXPECT_FALSE(root.GetWindow()->isVisible());
    EXPECT_EQ(map.activations, 1);
    // The shown screen's window is modal, so it alone takes the input while it is current.
    EXPECT_EQ(map.GetWindow()->getModalState(), true);

    Escape();
    EXPECT_EQ(map.escapes, 1);
    // The suppression lasts for a single escape: the next one is swallowed and the one after it
    // reaches the screen again.
    probed.SuppressNextEscape();
    Escape();
    EXPECT_EQ(map.escapes, 1) << "swallowed";
    Escape();
    EXPECT_EQ(map.escapes, 2);

    // An id without a slot still becomes the current one and hides the screen before it, and an
    // escape must then find no screen without failing.
    for (int id : {18, 27, int(MenuBase::HistoryScreen), 40}) {
        SCOPED_TRACE(id);
        probed.ShowScreen(id);
        EXPECT_EQ(probed.GetCurrentId(), id);
        EXPECT_FALSE(map.GetWindow()->isVisible());
        Escape(); // no screen to take it
    }
    // The four escapes in the loop did not reach the map, though it was the last screen with a
    // slot.
    EXPECT_EQ(map.escapes, 2);
    probed.HideCurrent();
    EXPECT_EQ(probed.GetCurrentId(), MenuBase::NoScreen);
}

TEST_F(Menus, TheWideLayoutIsTakenAboveAnAspectOfOneAndAHalf) {
    // The limit itself belongs to the normal layout: 1.5 keeps it and 1.51 takes the wide one. An
    // aspect of zero also falls to the normal layout.
    const struct {
        float aspect;
        const char* file;
    } cases[] = {{1.333f, "MainMenu.layout"}, {1.5f, "MainMenu.layout"}, {1.51f, "MainMenu_wide.layout"},
                 {1.78f, "MainMenu_wide.layout"}, {0.0f, "MainMenu.layout"}};
    for (const auto& c : cases) EXPECT_EQ(MenuBase::LayoutFileFor("MainMenu", c.aspect), c.file) << c.aspect;
}

TEST_F(Menus, TheInGameMenuOpensOnItsRootUnderTheInterfaceAndClosingResumesTheGame) {
    GameUI ui(GameEngine::GetInstance());
    // The interface's windows must exist before the menu opens, because the menu's root is hung
    // under the interface's root window.
    ui.Init();
    Tarnwick::Graphics::Engine& graphics = Tarnwick::Graphics::Engine::GetInstance();
    // The graphics engine is shared by the tests, so the factor is noted here and put back in the
    // last line.
    const float speed = graphics.GetSpeedFactor();
    graphics.SetSpeedFactor(9);
    // Paused before the opening, so that the check after closing shows that the menu itself
    // resumed the game.
    GameEngine::GetInstance().Pause();
    // Made by this opening: the escape that opened it does not reach it.
    ui.OpenInGameMenu();
    Build::Menu::InGameMenu* menu = ui.GetInGameMenu();
    // Must hold before the pointer is used: the in-game menu exists only once it has been opened.
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(ui.IsInGameMenuOpen());
    EXPECT_EQ(menu->GetCurrentId(), MenuBase::InGameRootScreen);
    EXPECT_EQ(menu->GetRootWindow()->getParent(), Widget(GameUI::RootWindowName));
    EXPECT_TRUE(Widget(Build::Menu::InGameMenu::RootWindowName)->isVisible());
    Escape();
    EXPECT_FALSE(ui.IsInGameMenuOpen()) << "the next escape closes it";
    EXPECT_FALSE(Widget(Build::Menu::InGameMenu::RootWindowName)->isVisible());
    EXPECT_FALSE(GameEngine::GetInstance().IsPaused());

    // Made before: the opening escape reaches it too, and is swallowed.
    GameEngine::GetInstance().Pause();
    ui.OpenInGameMenu();
    // Stands for the key press that opened the menu, arriving at a menu that was already
    // listening; without the suppression it would close the menu at once.
    Escape();
    EXPECT_TRUE(ui.IsInGameMenuOpen());
    Escape();
    EXPECT_FALSE(ui.IsInGameMenuOpen());
    EXPECT_FALSE(GameEngine::GetInstance().IsPaused());
    graphics.SetSpeedFactor(speed);
}

TEST_F(Menus, TheCityMapPlacesSquaresInEightColumnsAndListsTheProjectsWithTheirEstates) {
    // A cell is split by eight into row and column: 23 is 2 * 8 + 7, so it lies in row 2 and
    // column 7. Each position is the column or row times its step, plus a fixed margin.
    const struct {
        int cell;
        float x, y;
    } squares[] = {{0, 0.013761468f, 0.02173913f},
                   {9, 0.12232416f + 0.013761468f, 0.19323671f + 0.02173913f},
                   {10, 2 * 0.12232416f + 0.013761468f, 0.19323671f + 0.02173913f},
                   {23, 7 * 0.12232416f + 0.013761468f, 2 * 0.19323671f + 0.02173913f}};
    for (const auto& s : squares) {
        const auto [x, y] = Build::Menu::ScreenCityMap::MapButtonPosition(s.cell);
        EXPECT_FLOAT_EQ(x, s.x) << s.cell;
        EXPECT_FLOAT_EQ(y, s.y) << s.cell;
    }

    ProjectManager::GetInstance().SetMode(ProjectManager::CareerMode);
    // The count covers all open boxes, so the tests compare with a number taken beforehand and not
    // with zero.
    const int boxes = InfoBox::GetOpenCount();
    Main().ShowScreen(MenuBase::CityMapScreen);
    auto& map = ScreenOf<Build::Menu::ScreenCityMap>(MenuBase::CityMapScreen);
    CEGUI::Window* list = Widget(Build::Menu::ScreenCityMap::ListName);
    // The list holds the tutorials and the available projects together, so both numbers go into
    // the expected rows.
    const size_t rows = ProjectManager::GetInstance().GetTutorialProjects().size() +
                        ProjectManager::GetInstance().GetAvailableProjects().size();
    EXPECT_EQ(list->getChildCount(), rows);
    // The list grows with its rows, 55 pixels each: three rows would make it 165 pixels high.
    EXPECT_FLOAT_EQ(list->getPixelSize().d_height, 55.0f * float(rows));
    // One row under the other, each in its cell of the list's grid.
    for (size_t row = 1; row < list->getChildCount(); ++row)
        EXPECT_GE(list->getChildAtIdx(row)->getUnclippedOuterRect().get().top(),
                  list->getChildAtIdx(row - 1)->getUnclippedOuterRect().get().bottom())
            << row;
    EXPECT_EQ(InfoBox::GetOpenCount(), boxes) << "the pavilion is a campaign project";
    // Nothing is selected yet, so there is nothing to start; asking for the selected project
    // throws for the same reason.
    EXPECT_TRUE(Widget(Build::Menu::ScreenCityMap::StartButton)->isDisabled());
    // The demo's projects all stand on estate 0: one square.
    ASSERT_EQ(map.GetMapButtons().size(), 1u);
    // The map goes from a square's window to its estate, and here the estate is checked.
    EXPECT_EQ(map.GetMapButtons().begin()->second, 0);
    EXPECT_THROW(map.GetSelectedProject(), Build::Menu::ScreenCityMap::NoProjectSelected);

    // A click on the pavilion's square in a career selects its row and hides the price.
    auto* square = static_cast<CEGUI::RadioButtonEx*>(Widget("0_button_map"));
    square->setSelected(true);
    // The square carries its row number in the user data pointer itself, not an address, so it is
    // cast back to a number and handed to the handler.
    map.OnMapButtonClicked(reinterpret_cast<uintptr_t>(square->getUserData()));
    EXPECT_EQ(map.GetSelectedEstate(), 0);
    EXPECT_FALSE(Widget("CM_Project_TextEstateCost")->isVisible());
    EXPECT_FALSE(Widget(Build::Menu::ScreenCityMap::StartButton)->isDisabled());
    // Read before Start, because the selection belongs to this showing of the map and is gone when
    // the map is shown again.
    const std::string chosen = map.GetSelectedProject().GetKey();
    // Makes the selected project the current one and goes on to the first briefing; both are
    // checked below.
    map.Start();
    EXPECT_EQ(Main().GetCurrentId(), MenuBase::BriefingAlphaScreen);
    EXPECT_EQ(ProjectManager::GetInstance().GetCurrentName(), chosen);

    // The buttons are kept aside and made again.
    Main().ShowScreen(MenuBase::CityMapScreen);
    // The same number as before shows that the old rows were taken out and not added to.
    EXPECT_EQ(list->getChildCount(), rows);
    EXPECT_THROW(map.GetSelectedEstate(), Build::Menu::ScreenCityMap::NoEstateSelected);
}

// A click that leaves its screen runs inside the button's own CEGUI event:
// the screen must keep that event's slots (a slot dropped while its event
// runs leaves the event walking freed memory), and on the next visit the
// same buttons answer again.
TEST_F(Menus, ButtonsThatLeaveTheirScreenAnswerOnEveryVisit) {
    ProjectManager::GetInstance().SetMode(ProjectManager::CareerMode);
    const struct {
        int from;
        const char* button;
        int to;
    } cases[] = {{MenuBase::CityMapScreen, "CM_Back_Button", MenuBase::NewGameScreen},
                 {MenuBase::CityMapScreen, "CM_History_Button", MenuBase::HistoryScreen},
                 {MenuBase::HistoryScreen, "HV_Back_Button", MenuBase::CityMapScreen}};
    for (const auto& c : cases)
        for (int visit = 0; visit < 2; ++visit) {
            // Each visit starts from here, so the second one enters the screen anew and its button
            // must answer a second time.
            Main().ShowScreen(c.from);
            Click(Widget(c.button));
            EXPECT_EQ(Main().GetCurrentId(), c.to) << c.button << ", visit " << visit;
            NextFrame();
        }
}

TEST_F(Menus, TheCityMapTellsWhenACareerOffersNoCampaignProject) {
    ProjectManager& projects = ProjectManager::GetInstance();
    // Filled before the projects are changed, so the loop below knows which of them were campaign
    // projects.
    std::vector<std::pair<Project*, bool>> kinds;
    ProjectManager::GetInstance().SetMode(ProjectManager::CareerMode);
    for (const std::string& name : projects.GetAvailableProjects()) {
        Project& project = projects.GetProject(name);
        kinds.emplace_back(&project, project.IsCampaign());
    }
    // Every campaign project counted as none: the box with text 2077.
    for (auto& [project, campaign] : kinds)
        if (campaign) project->ReadProjectInfo({});
    const int boxes = InfoBox::GetOpenCount();
    Main().ShowScreen(MenuBase::CityMapScreen);
    EXPECT_EQ(InfoBox::GetOpenCount(), boxes + 1);
    // The map must be left first: showing the current screen again does nothing, so the new mode
    // would not be seen.
    Main().ShowScreen(MenuBase::NewGameScreen);
    // Free mode: squares for no row and no points shown.
    ProjectManager::GetInstance().SetMode(ProjectManager::FreeMode);
    Main().ShowScreen(MenuBase::CityMapScreen);
    EXPECT_FALSE(Widget("CM_TextZone_Label")->isVisible());
    // A square normally holds the row it selects in its user data; in free mode each one must hold
    // the mark for no row.
    for (size_t i = 0; i < Widget(Build::Menu::ScreenCityMap::MapName)->getChildCount(); ++i)
        EXPECT_EQ(reinterpret_cast<uintptr_t>(Widget(Build::Menu::ScreenCityMap::MapName)->getChildAtIdx(i)->getUserData()),
                  Build::Menu::ScreenCityMap::NoRow);
    // Leaves the map before the manager is destroyed, so the screen is not standing on projects
    // that are gone.
    Main().ShowScreen(MenuBase::NewGameScreen);
    // The projects as their files have them.
    ProjectManager::DestroyInstance();
}

TEST_F(Menus, TheSecondBriefingShowsTheBudgetWholeAndTheStarsAsBarsOfFifths) {
    // The budget is rounded to a whole number and written without an exponent: 1e9 gives all its
    // zeros and 250000.4 loses its fraction. A short number is filled with a blank in front, so
    // 1.6 becomes " 2".
    const struct {
        float budget;
        const char* text;
    } budgets[] = {{1e9f, "1000000000"}, {250000.4f, "250000"}, {1.6f, " 2"}};
    for (const auto& b : budgets) EXPECT_EQ(Build::Menu::ScreenBriefingBeta::BudgetText(b.budget), b.text);
    // Factors 3, 4 and 8 follow 2098 plus the factor, as 3 gives 2101, while 2 stands apart with
    // 2107. Outside 2 to 8 there is no label, which the cases 0, 1 and 9 check.
    const struct {
        int factor;
        const char* id;
    } labels[] = {{0, ""}, {1, ""}, {2, "_2107"}, {3, "_2101"}, {4, "_2102"}, {8, "_2106"}, {9, ""}};
    for (const auto& l : labels) EXPECT_EQ(Build::Menu::ScreenBriefingBeta::EcologyTextId(l.factor), l.id);

    ProjectManager& projects = ProjectManager::GetInstance();
    Project& project = projects.RequireCurrentProject();
    // Noted with the qualities before ReadQuality replaces them; the project is shared with later
    // tests.
    const int32_t ecology = project.GetEcologyKeyFactor();
    const auto quality = project.GetExpectedQuality();
    // A bar's width is its stars divided by five: 0 gives an empty bar, 5 a full one and 4 gives
    // 0.8. The value under "nature" fills the ecology bar, and "durability" picks its label, 2101,
    // which is factor 3 in the table above.
    project.ReadQuality({{"aesthetic", "0"}, {"performance", "5"}, {"ecology_variable", "durability"}, {"nature", "4"}});
    Main().ShowScreen(MenuBase::BriefingBetaScreen);
    EXPECT_FLOAT_EQ(Widget("SCB_Value_Quality_Here")->getSize().d_width.d_scale, 0.0f);
    EXPECT_FLOAT_EQ(Widget("SCB_Value_Usage_Here")->getSize().d_width.d_scale, 1.0f);
    EXPECT_FLOAT_EQ(Widget("SCB_Value_Ecology_Here")->getSize().d_width.d_scale, 0.8f);
    EXPECT_EQ(Widget("SCB_Info_Ecology")->getText(),
              Tarnwick::LocalizedWidgetManager::GetInstance().GetText(std::string("_2101")));
    // An escape goes one briefing back, from the second to the first, and below from the third to
    // the second.
    Escape();
    EXPECT_EQ(Main().GetCurrentId(), MenuBase::BriefingAlphaScreen);
    Main().ShowScreen(MenuBase::BriefingGammaScreen);
    Escape();
    EXPECT_EQ(Main().GetCurrentId(), MenuBase::BriefingBetaScreen) << "back, not to the city map";
    // The factor goes back first, and the ecology value is taken from the place it points to in
    // the noted qualities.
    project.SetEcologyKeyFactor(ecology);
    project.ReadQuality({{"aesthetic", std::to_string(quality[0])}, {"performance", std::to_string(quality[1])},
                         {"nature", std::to_string(quality[size_t(ecology)])}});
    // Set once more because the attributes just read name no ecology variable; the project ends
    // with its old factor whatever that reading made of it.
    project.SetEcologyKeyFactor(ecology);
}

// The demo's six types include two that are not tracable; an alias of a
// tracable type is no type of its own. Each shown type is a closed branch
// with its rules under it, and a second activation makes the tree again.
TEST_F(Menus, TheThirdBriefingTreesTheRulesOfTheProjectsTracableTypesOfTheirOwn) {
    Project& project = ProjectManager::GetInstance().RequireCurrentProject();
    std::vector<std::string> shown;
    // The expected texts are gathered by the rule under test, in the project's own order, so the
    // branches can be compared one by one.
    for (const auto& type : project.GetSectorInfos())
        if (!type->IsAlias() && type->GetDefinition().tracable) shown.push_back(type->CreateRuleChecks(-1)->GetText());
    // Makes sure the filter has something to leave out; otherwise a tree of all types would pass
    // as well.
    ASSERT_LT(shown.size(), project.GetSectorInfos().size()) << "the demo has types that are not tracable";
    ASSERT_FALSE(shown.empty());
    const Build::ISectorInfo& first = *project.GetSectorInfos().front();
    // Added after the expected texts were gathered, so a screen that listed aliases would show one
    // branch too many.
    Build::ISectorInfo& alias = project.CreateAliasSectorInfo(first, "BriefingAlias");

    for (int visit = 0; visit < 2; ++visit) {
        Main().ShowScreen(MenuBase::BriefingGammaScreen);
        auto* tree = static_cast<CEGUI::TreeView*>(Widget(Build::Menu::ScreenBriefingGamma::TreeName));
        CEGUI::TreeView::Node* root = tree->GetRootNode();
        // An ASSERT because the loop below asks for a child at each index. On the second visit an
        // unchanged count shows that the tree was made again and not extended.
        ASSERT_EQ(size_t(root->GetNbChildren()), shown.size()) << "visit " << visit;
        for (size_t i = 0; i < shown.size(); ++i) {
            CEGUI::TreeView::Node* branch = root->GetChild(int(i));
            EXPECT_EQ(std::string(branch->GetText().c_str()), shown[i]) << i;
            EXPECT_GT(branch->GetNbChildren(), 0) << shown[i] << " has no rules";
            EXPECT_FALSE(branch->IsOpened()) << shown[i];
        }
        // The third briefing has to be left, or the next ShowScreen would find it current and do
        // nothing.
        Main().ShowScreen(MenuBase::BriefingBetaScreen);
    }
    // The project outlives the test, so the alias is taken out again.
    project.RemoveSectorInfo(alias);
}

TEST_F(Menus, TheHistoryPagesItsFourteenRecordsByTheGridsItems) {
    // The fourteen records are divided by the items and rounded up: 14 / 4 is 3.5, so 4 pages, and
    // 14 / 5 is 2.8, so 3. Zero items must give one page and not divide by zero, and more items
    // than records still make one page.
    const struct {
        uint16_t items, pages;
    } cases[] = {{0, 1}, {1, 14}, {4, 4}, {5, 3}, {14, 1}, {20, 1}};
    for (const auto& c : cases) EXPECT_EQ(Build::Menu::HistoryView::PageCount(c.items), c.pages) << c.items;

    auto& history = ScreenOf<Build::Menu::HistoryView>(MenuBase::HistoryScreen);
    Main().ShowScreen(MenuBase::HistoryScreen);
    ASSERT_EQ(history.GetItemsPerPage(), 4);
    EXPECT_FALSE(Widget("HV_Previous")->isVisible());
    EXPECT_TRUE(Widget("HV_Next")->isVisible());
    // Pages count from zero here and from one in the label, so page 3 is "4 / 4". It starts at
    // record 3 * 4 = 12 and has only two records left for its four containers.
    history.ShowPage(3);
    EXPECT_EQ(Widget("HV_Page")->getText(), "4 / 4");
    EXPECT_FALSE(Widget("HV_Next")->isVisible());
    EXPECT_TRUE(Widget("02Container")->isVisible()) << "records 12 and 13";
    EXPECT_FALSE(Widget("03Container")->isVisible());
    EXPECT_FALSE(Widget("04Container")->isVisible());
    // An empty slot: the empty text and no replay to watch.
    const CEGUI::String empty = Tarnwick::LocalizedWidgetManager::GetInstance().GetText(std::string("_2621"));
    for (const char* part : {"01Project", "01Date", "01Value"}) EXPECT_EQ(Widget(part)->getText(), empty) << part;
    EXPECT_TRUE(Widget("01Viewer")->isDisabled());
    EXPECT_TRUE(history.GetScreenshotSets().empty());
    Main().ShowScreen(MenuBase::CityMapScreen);
    Main().ShowScreen(MenuBase::HistoryScreen);
    EXPECT_EQ(history.GetPage(), 3) << "kept between activations";
    // The page outlives a change of screen, so the first one is put back.
    history.ShowPage(0);
}

TEST_F(Menus, SaveListsKeepTheirFilesByLineAndTheSaveNameIsChecked) {
    // Hours, minutes, day and month are filled up to two digits, so 9 and 5 become "09:05".
    EXPECT_EQ(Build::Menu::ScreenLoadGame::LineText("abc.sav", 9, 5, 3, 7, 2008),
              "abc.sav                  09:05 - 03/07/2008");
    SaveFolder folder;
    // Five files but three lines: the picture and the text file are not saves and must not be
    // listed.
    for (const char* name : {"a.sav", "b.sav", "b.png", "c.sav", "notes.txt"}) SaveFolder::Write(name);
    const int state = GameEngine::GetInstance().GetNextState();
    const int boxes = InfoBox::GetOpenCount();
    auto& load = ScreenOf<Build::Menu::ScreenLoadGame>(MenuBase::LoadScreenId);
    Main().ShowScreen(MenuBase::LoadScreenId);
    auto* list = static_cast<CEGUI::Listbox*>(Widget(Build::Menu::ScreenLoadGame::ListName));
    ASSERT_EQ(list->getItemCount(), 3u);
    EXPECT_TRUE(Widget("LGW_Load")->isDisabled());

    // A file gone after the listing: the line keeps its own file, not the index's.
    fs::remove(std::string(SaveNames::Folder) + "/a.sav");
    // The line at index 1 was b.sav when the list was made. Counted again among the files now
    // left, index 1 would be c.sav, and the wrong save would be deleted.
    list->setItemSelectState(size_t(1), true);
    EXPECT_FALSE(Widget("LGW_Load")->isDisabled());
    EXPECT_EQ(Build::Menu::ScreenLoadGame::FileNameOf(
                  Build::Menu::ScreenLoadGame::SelectedEntry(*list, load.GetEntries())),
              "b.sav");
    load.DeleteSelected();
    EXPECT_FALSE(SaveFolder::Has("b.sav"));
    EXPECT_TRUE(SaveFolder::Has("b.png")) << "the picture stays";
    // Three lines less the deleted one. The line of a.sav remains though its file is gone, which
    // shows that the folder was not read again.
    EXPECT_EQ(list->getItemCount(), 2u);
    // A file that is no save refuses with a message and the menu stays.
    list->setItemSelectState(size_t(1), true);
    load.Load();
    EXPECT_EQ(InfoBox::GetOpenCount(), boxes + 1);
    EXPECT_EQ(GameEngine::GetInstance().GetNextState(), state);
    EXPECT_EQ(Main().GetCurrentId(), MenuBase::LoadScreenId);
    AnswerBox(true);
    EXPECT_EQ(InfoBox::GetOpenCount(), boxes);

    // The save window, shown here as a main-menu screen would be.
    Build::Menu::InGameMenu::ScreenFactory saveOnly = [](MenuBase& menu, int id) -> std::unique_ptr<Build::Menu::Screen> {
        return id == MenuBase::SaveScreen ? MenuBase::CreateScreen(menu, id) : nullptr;
    };
    // Ends the main menu before another menu is made. From here on load and list refer to things
    // that are gone and must not be used.
    menu.reset();
    // Declared before the in-game menu, so it is destroyed after the menu that hangs under its
    // windows.
    GameUI ui(GameEngine::GetInstance());
    ui.Init();
    Build::Menu::InGameMenu inGame(saveOnly);
    auto& save = *static_cast<Build::Menu::ScreenSaveGame*>(inGame.GetScreen(MenuBase::SaveScreen));
    inGame.Open();
    inGame.ShowScreen(MenuBase::SaveScreen);
    auto* edit = static_cast<CEGUI::Editbox*>(Widget(Build::Menu::ScreenSaveGame::EditName));
    EXPECT_EQ(edit->getMaxTextLength(), 20u);
    EXPECT_EQ(edit->getValidationString(), "[a-zA-Z0-9_+,]*");
    // Typed: 21 letters keep 20; a dot, a blank or a slash are refused.
    edit->activate();
    for (int i = 0; i < 21; ++i) Context().injectChar('a');
    EXPECT_EQ(edit->getText().length(), 20u);
    edit->setText("ab");
    // Puts the caret behind "ab", so the accepted characters are added at the end; three of the
    // seven are refused and four remain.
    edit->setCaretIndex(2);
    for (char c : {'.', ' ', '/', '+', ',', '_', '1'}) Context().injectChar(CEGUI::utf32(c));
    EXPECT_EQ(edit->getText(), "ab+,_1");
    edit->setText("");
    EXPECT_TRUE(Widget("SGW_Save")->isDisabled());
    // Enter with no name does nothing, as the disabled button.
    save.Save();
    EXPECT_EQ(InfoBox::GetOpenCount(), boxes);
    EXPECT_EQ(inGame.GetCurrentId(), MenuBase::SaveScreen);
    // A line selected gives its name and is then unselected.
    auto* saves = static_cast<CEGUI::Listbox*>(Widget(Build::Menu::ScreenSaveGame::ListName));
    // The one line left is c.sav, and its name arrives without the ending. The line is unselected
    // afterwards, so the name in the box is what counts from then on.
    saves->setItemSelectState(size_t(0), true);
    EXPECT_EQ(edit->getText(), "c");
    EXPECT_EQ(saves->getSelectedCount(), 0u);
    EXPECT_FALSE(Widget("SGW_Save")->isDisabled());
    // Over an existing file it asks first; "no" leaves the file.
    save.Save();
    EXPECT_EQ(InfoBox::GetOpenCount(), boxes + 1);
    AnswerBox(false);
    EXPECT_TRUE(SaveFolder::Has("c.sav"));
    // Works from the name in the box, still "c" after the refused overwrite, since no line is
    // selected.
    save.DeleteNamed();
    EXPECT_FALSE(SaveFolder::Has("c.sav"));
    EXPECT_EQ(saves->getItemCount(), 0u);
}

// The player picks a save by clicking its line: a click on the second line
// selects it and enables Load, a click below the last line selects nothing.
TEST_F(Menus, AClickOnALineOfTheLoadWindowSelectsThatSave) {
    SaveFolder folder;
    for (const char* name : {"a.sav", "b.sav"}) SaveFolder::Write(name);
    // The files must be written before the screen is shown, because the list is filled from the
    // folder at that time.
    auto& load = ScreenOf<Build::Menu::ScreenLoadGame>(MenuBase::LoadScreenId);
    Main().ShowScreen(MenuBase::LoadScreenId);
    auto* list = static_cast<CEGUI::Listbox*>(Widget(Build::Menu::ScreenLoadGame::ListName));
    ASSERT_EQ(list->getItemCount(), 2u);
    // The area is relative to the list's own window, so the window's position on the screen is
    // added to it for the mouse.
    const CEGUI::Rectf lines = list->getListRenderArea();
    const CEGUI::Vector2f origin = list->getUnclippedOuterRect().get().getPosition();
    const float lineHeight = list->getListboxItemFromIndex(0)->getPixelSize().d_height;
    // Takes a position counted in line heights from the top: 1.5 is the middle of the second line,
    // and 3.5 lies below the two lines there are.
    auto clickAt = [&](float line) {
        // The pointer moves first, because CEGUI gives a button press to the window under the
        // pointer.
        Context().injectMousePosition(origin.d_x + lines.left() + 10, origin.d_y + lines.top() + lineHeight * line);
        Context().injectMouseButtonDown(CEGUI::LeftButton);
        Context().injectMouseButtonUp(CEGUI::LeftButton);
    };
    clickAt(1.5f);
    EXPECT_EQ(Build::Menu::ScreenLoadGame::FileNameOf(
                  Build::Menu::ScreenLoadGame::SelectedEntry(*list, load.GetEntries())),
              "b.sav");
    EXPECT_FALSE(Widget("LGW_Load")->isDisabled());
    // The click below the lines must also drop the selection made before it, which disables Load
    // again.
    clickAt(3.5f);
    EXPECT_EQ(list->getSelectedCount(), 0u);
    EXPECT_TRUE(Widget("LGW_Load")->isDisabled());
}

TEST_F(Menus, TheVideoPageMapsItsDetailWordsAndAnimationChangesOnlyWhenItDiffers) {
    // Only the exact words "High" and "Med" have levels of their own; an empty text or a different
    // case falls to 0, like "Low".
    const struct {
        const char* text;
        unsigned level;
    } details[] = {{"High", 2}, {"Med", 1}, {"Low", 0}, {"", 0}, {"high", 0}};
    for (const auto& d : details) EXPECT_EQ(Build::Menu::ScreenOptionsVideo::DetailLevel(d.text), d.level) << d.text;

    Tarnwick::Settings& settings = Tarnwick::Settings::GetInstance();
    const std::string detail = settings.GetString(Build::Menu::ScreenOptionsVideo::DetailKey, "High");
    const std::string animation = settings.GetString(Build::Menu::ScreenOptionsVideo::AnimationKey, "Enabled");
    // Both settings are changed before the page is shown, since the page takes its first state,
    // and what cancel returns to, from them.
    settings.SetString(Build::Menu::ScreenOptionsVideo::DetailKey, "Low");
    settings.SetString(Build::Menu::ScreenOptionsVideo::AnimationKey, "Disabled");
    auto& video = ScreenOf<Build::Menu::ScreenOptionsVideo>(MenuBase::VideoScreen);
    Main().ShowScreen(MenuBase::VideoScreen);
    auto* box = static_cast<CEGUI::WidgetDropDownListbox*>(Widget("OVW_Details"));
    EXPECT_EQ(box->getSelectedIndex(), 2);
    // Unticked while already disabled: nothing changes.
    video.OnAnimationChanged();
    EXPECT_EQ(settings.GetString(Build::Menu::ScreenOptionsVideo::AnimationKey, ""), "Disabled");
    // Writes the settings at once, while the page is still open, so Escape has something to undo.
    video.Apply("High", true);
    EXPECT_EQ(settings.GetString(Build::Menu::ScreenOptionsVideo::DetailKey, ""), "High");
    EXPECT_EQ(settings.GetString(Build::Menu::ScreenOptionsVideo::AnimationKey, ""), "Enabled");
    // Returns to the values found on showing the page, "Low" and "Disabled", and not to those of
    // the Apply.
    video.Escape();
    EXPECT_EQ(settings.GetString(Build::Menu::ScreenOptionsVideo::DetailKey, ""), "Low") << "cancel puts it back";
    EXPECT_EQ(settings.GetString(Build::Menu::ScreenOptionsVideo::AnimationKey, ""), "Disabled");
    EXPECT_EQ(Main().GetCurrentId(), MenuBase::OptionsScreen);
    // The settings are shared with other tests, so the values read at the start go back.
    settings.SetString(Build::Menu::ScreenOptionsVideo::DetailKey, detail);
    settings.SetString(Build::Menu::ScreenOptionsVideo::AnimationKey, animation);
}

TEST_F(Menus, ADraggedSliderPlaysTheTestSoundOnceWhenLetGoAndAClickAtOnce) {
    Tarnwick::Sound::SoundManager& sound = Tarnwick::Sound::SoundManager::GetInstance();
    const unsigned short music = sound.GetVolume(0);
    auto& audio = ScreenOf<Build::Menu::ScreenOptionsAudio>(MenuBase::AudioScreen);
    Main().ShowScreen(MenuBase::AudioScreen);
    // A number to compare with, so plays counted earlier do not matter.
    const int before = audio.GetTestPlays();
    auto* slider = static_cast<CEGUI::Slider*>(Widget("OAW_Music"));
    // Between the start and the end of a drag the value changes silently as far as the test sound
    // goes; three changes must lead to one play, at the end.
    audio.OnTrackStarted();
    for (float value : {10.0f, 20.0f, 35.0f}) slider->setCurrentValue(value);
    EXPECT_EQ(sound.GetVolume(0), 35) << "heard at once";
    EXPECT_EQ(audio.GetTestPlays(), before);
    audio.OnTrackEnded();
    EXPECT_EQ(audio.GetTestPlays(), before + 1);
    // No drag was started here, so the change counts as a click and plays without waiting for an
    // end.
    slider->setCurrentValue(50.0f);
    EXPECT_EQ(audio.GetTestPlays(), before + 2) << "a click on the track";
    sound.SetVolume(0, music);
}

TEST_F(Menus, ACapturedKeyTakesTheKeyFromItsEventAndCancelKeepsTheOldKeys) {
    KeyShortcuts& keys = KeyShortcuts::GetInstance();
    auto& page = ScreenOf<Build::Menu::ScreenOptionsShortcuts>(MenuBase::ShortcutsScreen);
    Main().ShowScreen(MenuBase::ShortcutsScreen);
    const int a = KeyShortcuts::Screenshot, b = KeyShortcuts::Toggle_Music;
    const std::string oldA = page.GetKeyText(a), oldB = page.GetKeyText(b);
    // Marked as a modifier, which alone decides that Capture takes it for no binding yet; the next
    // key leaves that mark at its default.
    Tarnwick::Graphics::KeyDetail shift;
    shift.key = 42;
    shift.modifier = true;
    Tarnwick::Graphics::KeyDetail f9;
    f9.key = 0x43;

    // Capture binds to the event selected last, so an event must be selected before each key is
    // given.
    page.SelectEvent(a);
    page.Capture(shift);
    EXPECT_EQ(page.GetKeyText(a), oldA) << "a modifier alone binds nothing";
    page.Capture(f9);
    // The text is read from the page and not written out, so the test does not depend on what the
    // key is called.
    const std::string f9Text = page.GetKeyText(a);
    // The new key is only pending: the page shows it, but leaving by Escape must still be able to
    // drop it.
    EXPECT_EQ(keys.GetPendingBinding(a).key.key, 0x43);
    page.SelectEvent(b);
    // The same key for a second event: it moves there, since one key may serve only one of the
    // two.
    page.Capture(f9);
    EXPECT_EQ(page.GetKeyText(b), f9Text);
    EXPECT_EQ(page.GetKeyText(a), "") << "the key's former event is blanked";
    page.Escape();
    // Shown again to see that Escape dropped both pending changes, the new key as well as the
    // blanked one.
    Main().ShowScreen(MenuBase::ShortcutsScreen);
    EXPECT_EQ(page.GetKeyText(a), oldA);
    EXPECT_EQ(page.GetKeyText(b), oldB);
    page.Escape();
}

TEST_F(Menus, TheCreditsRollWrapsOnceTheRestFitsAndStartAgainOnEachShowing) {
    // The position is a part of the whole height: a view of 100 in 1000 takes 0.1, so the roll
    // ends at 0.9. One step adds 0.001, so 0.8995 would pass the end and wraps to 0, while 0.898
    // goes on to 0.899.
    const struct {
        float position, view, content, next;
    } steps[] = {{0.0f, 100, 1000, 0.001f}, {0.5f, 100, 1000, 0.501f}, {0.8995f, 100, 1000, 0.0f},
                 {0.898f, 100, 1000, 0.899f}};
    for (const auto& s : steps)
        EXPECT_NEAR(Build::Menu::ScreenCredits::NextPosition(s.position, s.view, s.content), s.next, 1e-5f)
            << s.position;

    auto& credits = ScreenOf<Build::Menu::ScreenCredits>(MenuBase::CreditsScreen);
    auto* pane = static_cast<CEGUI::ScrollablePane*>(Widget(Build::Menu::ScreenCredits::PaneName));
    ASSERT_EQ(credits.GetImageCount(), 2);
    // Each of the two pictures is as high as the pane, and the fixed distances come on top.
    EXPECT_FLOAT_EQ(credits.GetContentHeight(), 2 * pane->getPixelSize().d_height + 150 + 110);
    Main().ShowScreen(MenuBase::CreditsScreen);
    for (int frame = 0; frame < 5; ++frame) credits.Advance(0.02f);
    EXPECT_GT(pane->getVerticalScrollPosition(), 0.0f);
    // Hidden first, because showing the current screen again would not start the roll anew.
    Main().HideCurrent();
    Main().ShowScreen(MenuBase::CreditsScreen);
    EXPECT_FLOAT_EQ(pane->getVerticalScrollPosition(), 0.0f);
    Main().HideCurrent();
}

TEST_F(Menus, TheDemoPicturesChangeEveryThirtySecondsAndTheLastEndsTheProgram) {
    GameEngine& engine = GameEngine::GetInstance();
    // Noted because the last picture sets the state to quit, and the engine is shared by the
    // tests.
    const int state = engine.GetNextState();
    auto& demo = ScreenOf<Build::Menu::ScreenDemoInfo>(MenuBase::DemoInfoScreen);
    ASSERT_EQ(demo.GetImageCount(), 2);
    Main().ShowScreen(MenuBase::DemoInfoScreen);
    // Pictures count from one, so with two of them picture 2 is the last.
    EXPECT_EQ(demo.GetImage(), 1);
    demo.Advance(29.9f);
    EXPECT_EQ(demo.GetImage(), 1);
    // The time adds up over the calls: 29.9 and 0.2 make 30.1, just past the thirty seconds.
    demo.Advance(0.2f);
    EXPECT_EQ(demo.GetImage(), 2);
    EXPECT_NE(engine.GetNextState(), GameEngine::StateQuit);
    // Going on from the last picture asks for the end instead of another picture; showing the last
    // one did not.
    demo.NextImage();
    EXPECT_EQ(engine.GetNextState(), GameEngine::StateQuit);
    Main().HideCurrent();
    // Cursor and state belong to the shared engine, so both are put back for the tests that
    // follow.
    Tarnwick::Graphics::Engine::GetInstance().ShowMouseCursor();
    engine.SetNextState(state);
}

TEST_F(Menus, TheLoadScreenAddsItsStepsAndGivesTheInputBackWhenClosed) {
    int frames = 0;
    Build::LoadScreen screen([&] { ++frames; });
    // There may be no listener here, so the checks on the blocked input are made only if there is
    // one.
    std::shared_ptr<Tarnwick::Graphics::InputListener> input =
        Tarnwick::Graphics::Engine::GetInstance().GetInputListener();
    if (input) {
        EXPECT_TRUE(input->inputBlocked);
    }
    EXPECT_FALSE(Context().getMouseCursor().isVisible());
    EXPECT_EQ(Widget(Build::LoadScreen::BuildTextName)->getText(), "Demo Build 1221");
    // Opening draws one frame, and this step and the two additions draw one each, which makes the
    // four counted below.
    screen.SetProgress(0.05f);
    screen.AddProgress(0.01f);
    screen.AddProgress(0.01f);
    EXPECT_NEAR(screen.GetProgress(), 0.07f, 1e-6f);
    EXPECT_EQ(frames, 4) << "one frame on opening and after each step";
    // Closed by hand so the effects can be checked while the object still exists; its destructor
    // then runs on a screen that is already closed.
    screen.Close();
    EXPECT_TRUE(Context().getMouseCursor().isVisible());
    if (input) {
        EXPECT_FALSE(input->inputBlocked);
    }
    EXPECT_FALSE(Widgets().HasWidget(Build::LoadScreen::BarName));
}

TEST_F(Menus, ASavesHeadIsCheckedBeforeAnythingIsStartedFromIt) {
    SaveFolder folder;
    // Writes a save that holds nothing but its head, so each case differs in a single field.
    auto write = [](const std::string& name, uint8_t kind, const std::string& level, const std::string& project) {
        Build::GameSerializer s;
        uint32_t version = Build::SaveHeader::Version;
        s.Open(std::string(SaveNames::Folder) + "/" + name, Tarnwick::Stream::WriteMode, version);
        Build::SaveHeader header;
        header.kind = kind;
        header.level = level;
        header.project = project;
        header.Write(s, false);
        // The file has to be closed before another reader opens it by name.
        s.Close();
    };
    // Any project that was read will do, so the first key is taken and the test needs no fixed
    // name.
    const std::string pavilion = ProjectManager::GetInstance().GetProjects().begin()->first;
    write("good.sav", Build::SaveHeader::GameSave, "level001", pavilion);
    write("project.sav", Build::SaveHeader::GameSave, "level001", "NoSuchProject");
    // The level is a path instead of a known level's name, and must be refused although the
    // project exists.
    write("level.sav", Build::SaveHeader::GameSave, "../../etc/level", pavilion);
    SaveFolder::Write("cut.sav");
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {{"good.sav", true},  {"project.sav", false}, {"level.sav", false},
                 {"cut.sav", false},  {"missing.sav", false}, {"../good.sav", false}};
    for (const auto& c : cases) {
        // Header and reason are new for each case, so a reason left by the case before cannot be
        // mistaken for this one's.
        Build::SaveHeader header;
        std::string reason;
        EXPECT_EQ(Build::Menu::SavedGameStart::ReadHeader(c.name, Main().GetLevelMetrics(), header, reason), c.accepted)
            << c.name << ": " << reason;
        // A reason is given exactly when the head is refused, so a caller can show it as it is.
        EXPECT_EQ(reason.empty(), c.accepted) << c.name;
    }

    // A profile loaded from the load window leads to the city map.
    GameEngine& engine = GameEngine::GetInstance();
    const int state = engine.GetNextState();
    ASSERT_TRUE(engine.SaveProfile("profile.sav"));
    EXPECT_TRUE(Build::Menu::SavedGameStart::Start(Main(), "profile.sav", GameEngine::StateCityMap, true));
    EXPECT_EQ(engine.GetNextState(), GameEngine::StateCityMap);
    // A refused head starts nothing and says why.
    const int boxes = InfoBox::GetOpenCount();
    // Put back first: the profile above left the state at the city map, and the refused start asks
    // for the same state, so a wrong start would not be noticed.
    engine.SetNextState(state);
    EXPECT_FALSE(Build::Menu::SavedGameStart::Start(Main(), "project.sav", GameEngine::StateCityMap, true));
    EXPECT_EQ(engine.GetNextState(), state);
    EXPECT_EQ(InfoBox::GetOpenCount(), boxes + 1);
}

TEST_F(Menus, AnEstateTheLevelMetricsDoNotHoldGetsNoSquare) {
    Project& project = ProjectManager::GetInstance().RequireCurrentProject();
    const int32_t chosen = project.GetChosenEstate();
    ProjectManager::GetInstance().SetMode(ProjectManager::CareerMode);
    // The estate set below matters only for a project with one chosen estate, so the test stops
    // here if it has none.
    ASSERT_TRUE(project.HasSingleEstate());
    // Changed before the map is shown, as the squares are made on showing it.
    project.SetChosenEstate(99);
    Main().ShowScreen(MenuBase::CityMapScreen);
    auto& map = ScreenOf<Build::Menu::ScreenCityMap>(MenuBase::CityMapScreen);
    for (const auto& [child, estate] : map.GetMapButtons()) EXPECT_NE(estate, 99);
    // Squares are named by estate and an ending, so the window itself must be missing too, not
    // just its entry among the buttons.
    EXPECT_FALSE(Widgets().HasWidget("99_button_map"));
    // The map is left before the estate goes back, so that its next showing makes the squares from
    // the restored value.
    Main().ShowScreen(MenuBase::NewGameScreen);
    project.SetChosenEstate(chosen);
}

#pragma once
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <algorithm>
#include <chrono>
#include <OGRE/OgreFrameListener.h>
#include <boost/signals2/connection.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/BuildingSite.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/Facilities/Facility.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/ISiteScene.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Core/Input/InputManagerModePlaceFacility.h"
#include "Core/Input/InputManagerModeSector.h"
#include "Core/Messages/PointerMessage.h"
#include "Core/Messages/VehicleMessage.h"
#include "Core/SpeedTable.h"
#include "Entities/Vehicle.h"
#include "UI/Advisors/AdvisorBuildingSite.h"
#include "UI/Advisors/AdvisorElementBuildingSiteFacility.h"
#include "UI/CheckLists/CheckListWindow.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Choices/ChoiceSet.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Architect.h"
#include "Construction/Jobs/Job.h"
#include "Construction/Jobs/Schema.h"
#include "Construction/Rules/MetaSchema.h"
#include "Construction/Jobs/SubTask.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Input/InputManagerModeScouring.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/TextValueMessage.h"
#include "Core/Messages/WorkerMessage.h"
#include "Core/Messages/WorkerValueMessage.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Core/Shell/StartUp.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Construction/Rules/MetaJob.h"
#include "Construction/Rules/MetaSubTask.h"
#include "Construction/Rules/MetaTask.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Entities/Scene/WorkerActor.h"
#include "GameWindowTest.h"
#include "fakes/CrewMoves.h"
#include "fakes/MachineTasksAtOnce.h"
#include "fakes/SiteSearches.h"
#include "Graphics/Engine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Graphics/InputListener.h"
#include "MessageBox.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/Schedule/InputCommand.h"
#include "RadioButtonEx.h"
#include "TreeView.h"
#include "Construction/Placeables/IPlacable.h"
#include "Core/Input/InputManagerModePlaceCrane.h"
#include "Entities/Crane.h"
#include "UI/Advisors/AdvisorArchitect.h"
#include "UI/Advisors/AdvisorElementLogistics.h"
#include "UI/Advisors/AdvisorElementSector.h"
#include "UI/Advisors/AdvisorVehicles.h"
#include "UI/Advisors/AdvisorLogistics.h"
#include "Core/InfoMessages/InfoMessage.h"
#include "UI/Advisors/Advisor.h"
#include "UI/Interface/ControlBar/BuildingControlBar.h"
#include "UI/Interface/ControlBar/BuildingFloorBar.h"
#include "UI/Interface/GameUI.h"
#include "UI/Interface/InfoMessageWindow.h"
#include "UI/Menu/MainMenu.h"
#include "UI/Menu/ScreenCityMap.h"
#include "UI/Menu/ScreenLoadGame.h"
#include "UI/Items/IItem.h"
#include "UI/Items/ItemVehicleCatalog.h"
#include "UI/Items/ItemWorker.h"
#include "UI/Organization/IOrganizationColumn.h"
#include "UI/Organization/OrganizationControlBar.h"
#include "UI/Organization/OrganizationWindow.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Messenger.h"

namespace GameTests {

// The demo level run by the game engine in the test's own process, in a
// window of a private X server, on a game folder of the test's name with a
// dry climate; frames are rendered one by one as the test asks. With input,
// the player's pointer and keys reach the level through the X server, and the
// pointer helpers below drive it there.
class InProcessLevelTest : public ::testing::Test {
protected:
    // Straight in the demo level, or on the main menu with the states run as
    // the main loop runs them: the player's clicks lead to the level.
    enum StartAt { AtTheLevel, AtTheMainMenu };
    explicit InProcessLevelTest(std::string folderName, bool withInput = false, StartAt startAt = AtTheLevel)
        : m_folderName(std::move(folderName)), m_withInput(withInput), m_startAt(startAt) {}
    // With files of the test's own in the game folder besides the dry climate.
    InProcessLevelTest(std::string folderName, std::vector<std::pair<std::string, std::string>> overrides)
        : m_folderName(std::move(folderName)), m_withInput(false), m_overrides(std::move(overrides)) {}

    void SetUp() override {
        if (Display().Name().empty()) GTEST_SKIP() << "no Xvfb";
        setenv("DISPLAY", Display().Name().c_str(), 1);
        FolderOptions options;
        options.overrides = {{"Data/Configuration/LevelClimate.xml", DryClimate()}};
        options.overrides.insert(options.overrides.end(), m_overrides.begin(), m_overrides.end());
        home = std::filesystem::current_path();
        folder = MakeGameFolder(m_folderName, options);
        setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1);
        setenv("TERVANE_HEADLESS_DIALOGS", "1", 1);
        setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
        std::filesystem::current_path(folder);
        Platform::MessageBox::SetHeadless(true);
        Build::StartUp::OpenGameFiles(1);
        game = &Build::GameEngine::GetInstance();
        // The career keeps what the workers of a level earn: the next test starts from the profile found.
        profileFound = game->GetPlayerProfile();
        ASSERT_TRUE(game->Init());
        if (m_startAt == AtTheMainMenu) {
            game->SetNextState(Build::GameEngine::StateMainMenu);
            ASSERT_TRUE(game->BeginPendingState());
        } else {
            game->SetNextState(Build::GameEngine::StateNone);
            game->StartLevel("level001", false);
        }
        if (m_withInput) game->ConnectInputListeners();
        // The frame update runs where the main loop runs it, at the start of each frame.
        update = Engine().FrameStartedSignal.connect([this](const Ogre::FrameEvent&) { game->Update(); });
        Frames(m_withInput ? 10 : 5);
    }
    void TearDown() override {
        if (game) {
            update.disconnect();
            if (m_startAt == AtTheMainMenu)
                game->EndRunningState();
            else
                game->UnloadLevel();
            game->Shutdown();
            game->GetPlayerProfile() = profileFound;
        }
        // The next test makes its folder where this one started.
        if (home.empty()) return;
        std::filesystem::current_path(home);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    static Tarnwick::Graphics::Engine& Engine() { return Tarnwick::Graphics::Engine::GetInstance(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Engine().RenderOneFrame();
            // Where the main loop's render loop would have stopped.
            if (m_startAt == AtTheMainMenu && game->GetNextState() != Build::GameEngine::StateNone) {
                game->EndRunningState();
                game->BeginPendingState();
            }
        }
    }
    static PrivateDisplay& Display() { return InProcessDisplay(); }

    // The level's plot traced and confirmed as the player's excavation is: the
    // scouring mode entered with the foundation's chosen kind and depth, the
    // plot traced and confirmed (milestone 0, the lowest floor's grid, the
    // dig's jobs asked for).
    void ConfirmTheDig() {
        if (!game) return;
        using Build::BuildingConstruction::BuildingManager;
        const Build::ChoiceSet& foundation = game->GetArchitect()->GetChoiceSetByName("foundation");
        const std::string kind = foundation.GetOption(Build::NameRegistry::TypeOption).GetCurrentValue().GetName();
        const auto depth = int16_t(
            std::atoi(foundation.GetOption(Build::NameRegistry::DepthOption).GetCurrentValue().GetName().c_str()));
        Build::TextValueMessage scouring(Build::MSG_MODE_SCOURING, kind, depth, 0);
        Tarnwick::Messenger::GetInstance().Post(scouring);
        auto* mode = dynamic_cast<Build::InputManagerModeScouring*>(game->GetInputMode(Build::GameEngine::ModeScouring));
        ASSERT_TRUE(mode);
        ASSERT_EQ(game->GetCurrentInputMode(), Build::GameEngine::ModeScouring);
        const Build::Rectangle plot = game->FindBuildingPlot();
        ASSERT_TRUE(plot.HasCells()) << "the level has no plot";
        BuildingManager::GetInstance().GetExcavationArea()->AddFootprintRects(Build::RectZone(plot));
        mode->Confirm();
        Frames(2);
    }
    static Build::ExcavationArea& Excavation() {
        return *Build::BuildingConstruction::BuildingManager::GetInstance().GetExcavationArea();
    }
    // The architect's trace branch, then its foundation node: the scouring mode with the dig's check list.
    void EnterTheScouringMode() {
        ASSERT_NO_FATAL_FAILURE(ClickOn(Widget("ArchitectButton")));
        CEGUI::Window* foundation = Widget("ArchitectWindow_tracable_foundation");
        if (!foundation->isEffectiveVisible()) {
            ASSERT_NO_FATAL_FAILURE(ClickOn(Widget("ArchitectWindow_tracables")));
        }
        ASSERT_NO_FATAL_FAILURE(ClickOn(foundation));
        ASSERT_EQ(game->GetCurrentInputMode(), Build::GameEngine::ModeScouring);
    }
    // Each linking line of the dig's check list starts the linking mode (a
    // click on the line of its tree), and a click between the dig and the
    // site's north edge lays it, the two side by side.
    void LayTheDigsLinkings(const Build::Rectangle& dig) {
        Build::CheckList& list = Excavation().GetCheckList();
        auto* tree = dynamic_cast<CEGUI::TreeView*>(Widget(list.GetName() + "_conditionsTree"));
        ASSERT_TRUE(tree && tree->GetRootNode());
        const int16_t ground = Build::GameScene::GetInstance().GetGroundFloor();
        for (int32_t type : {0, 1}) {
            SCOPED_TRACE("linking " + std::to_string(type));
            const CEGUI::TreeView::Node* line = tree->GetRootNode()->GetChild(1 + type);
            ASSERT_TRUE(line);
            const CEGUI::Rectf area = line->getRect();
            ASSERT_GT(area.getWidth(), 0.0f) << "the line is not drawn";
            ASSERT_TRUE(PointAt(int(area.left() + area.getWidth() / 2), int(area.top() + area.getHeight() / 2)));
            X("click 1");
            Frames(3);
            ASSERT_EQ(game->GetCurrentInputMode(), Build::GameEngine::ModePlaceLinking);
            ASSERT_TRUE(PointAtCell(int16_t(dig.x0 + 1 + 3 * type), ground, 2, true));
            Frames(3);
            X("click 1");
            Frames(5);
            ASSERT_TRUE(Excavation().HasExternalLinking(type)) << "the click laid no linking";
        }
        ParkThePointer();
    }
    // The level's plot dug as the player digs it: the scouring mode, a drag
    // over the plot, the two linkings and the check list's validation button.
    void TraceAndConfirmTheDig() {
        const Build::Rectangle plot = game->FindBuildingPlot();
        ASSERT_TRUE(plot.HasCells()) << "the level has no plot";
        ASSERT_NO_FATAL_FAILURE(EnterTheScouringMode());
        ParkThePointer();
        ASSERT_NO_FATAL_FAILURE(TraceCells(plot, Build::GameScene::GetInstance().GetGroundFloor(), true));
        ParkThePointer();
        ASSERT_EQ(Excavation().GetFootprint().GetArea(), plot.GetWidth() * plot.GetDepth())
            << "the drag traced another dig";
        ASSERT_NO_FATAL_FAILURE(LayTheDigsLinkings(plot));
        auto* window = dynamic_cast<Build::CheckListWindow*>(Excavation().GetCheckList().GetView());
        ASSERT_TRUE(window);
        ASSERT_TRUE(FramesUntil([&] { return !window->GetValidationButton()->isDisabled(); }, 10))
            << "the dig's list does not take the dig and its linkings";
        ASSERT_NO_FATAL_FAILURE(ClickOn(window->GetValidationButton()));
        ASSERT_TRUE(Excavation().IsValidated());
        ASSERT_TRUE(Build::BuildingConstruction::BuildingManager::GetInstance().IsMilestoneReached(0));
        ASSERT_EQ(game->GetCurrentInputMode(), Build::GameEngine::ModeNormal);
        ParkThePointer();
    }
    // The player's right click with the crew selected: its rally point on
    // the plot's middle, on the building (a crew works where it rallies).
    void MoveCrewOntoThePlot(uint8_t crew) {
        GameTests::MoveCrewOntoThePlot(crew, game->FindBuildingPlot());
        ASSERT_EQ(game->GetCrewManagement()->GetCrew(crew).GetRallyMode(), Build::Crew::OnBuilding);
    }
    // The machines' part of the confirmed dig done at once (its digging
    // schemas): what follows it, the pit's floor, is left to the crews.
    void CompleteTheDigging() {
        if (!game) return;
        Build::TaskMaster& jobs = *game->GetTaskMaster();
        std::vector<std::shared_ptr<Build::Schema>> digging;
        for (const auto& job : jobs.GetJobs())
            for (const auto& schema : job->GetSchemas())
                if (schema->GetMetaSchema().name == "sc_prepare_talus") digging.push_back(schema);
        for (const auto& schema : digging) jobs.CompleteSchema(schema, Build::SubTask::LiveMode);
        Frames(2);
    }
    // Every job the site holds completed at once, the machines' and the crews'.
    void CompleteEveryJob() {
        if (!game) return;
        Build::TaskMaster& jobs = *game->GetTaskMaster();
        while (!jobs.GetJobs().empty()) jobs.CompleteJob(jobs.GetJobs().front(), Build::SubTask::LiveMode);
        Frames(3);
    }
    // The confirmed dig's work done at once: every job the confirmation asked for completed.
    void DigThePlot() {
        if (!game) return;
        ASSERT_NO_FATAL_FAILURE(ConfirmTheDig());
        CompleteEveryJob();
    }
    // An office of six cells by four traced in the dug plot's corner, on the
    // pit's floor, and validated: its jobs come at once.
    void TraceTheOffice(Build::Rectangle& office) {
        using Build::BuildingConstruction::BuildingManager;
        BuildingManager& building = BuildingManager::GetInstance();
        const auto grid = building.GetSectorGrid(building.GetLowestFloor());
        ASSERT_TRUE(grid && !grid->GetFloorZones().empty());
        const Build::Rectangle plot = grid->GetFloorZones().front().GetBoundingBox();
        office = Build::Rectangle(plot.x0, plot.z0, int16_t(plot.x0 + 6), int16_t(plot.z0 + 4));
        ASSERT_TRUE(grid->AddSectorRectangle(
            office, Build::ProjectManager::GetInstance().RequireCurrentProject().GetSectorInfo("Office"), false));
        grid->Validate();
    }
    // Every trade of the building in crew 1; the drivers' crew 2 stays on
    // the site ground, whence a crew carries for every floor.
    void HireTheBuildingCrews() {
        ASSERT_GT(HireDemoWorkers(1, {"mason", "woodplateman", "technician", "decorator"}), 0);
        ASSERT_GT(HireDemoWorkers(2, {"driver"}), 0);
    }
    // Each of the floor's zones traced whole as one sector of the type and
    // validated as the sector mode's confirmation validates them.
    void DesignTheFloor(int16_t floor, const std::string& type) {
        SCOPED_TRACE(type);
        auto& building = Build::BuildingConstruction::BuildingManager::GetInstance();
        const auto grid = building.GetSectorGrid(floor);
        ASSERT_FALSE(grid->GetFloorZones().empty()) << "nothing to build on floor " << floor;
        Build::Project& project = Build::ProjectManager::GetInstance().RequireCurrentProject();
        for (const Build::RectZone& zone : grid->GetFloorZones())
            ASSERT_TRUE(grid->AddSectorRectangle(zone.GetBoundingBox(), project.GetSectorInfo(type), false));
        building.ValidateFloor(floor);
        Frames(3);
    }

    // The crew bar's drop of a crew's icon on a floor's row: its rally block
    // taken to that floor.
    void MoveCrewToFloor(uint8_t crew, int16_t floor) {
        GameTests::MoveCrewToFloor(*game->GetCrewManagement(), crew, floor);
    }

    // The demo's candidates of the careers hired into a crew as the
    // organisation window's drops hire them: the hire message, then the crew;
    // how many came. By default the masons and drivers, the site's first work.
    int HireDemoWorkers(uint8_t crew = 1, const std::vector<std::string>& careers = {"mason", "driver"}) {
        Build::HumanResource* people = game->GetHumanResource();
        if (!people) return 0;
        std::vector<std::string> names;
        for (const auto& record : people->GetCandidates())
            if (std::find(careers.begin(), careers.end(),
                          Build::HumanResource::GetCareerName(record->GetProfession())) != careers.end())
                names.push_back(record->GetFullName());
        int hired = 0;
        for (const std::string& name : names) {
            Build::WorkerMessage hire(Build::MSG_HIRE_WORKER);
            hire.SetName(name);
            Tarnwick::Messenger::GetInstance().Post(hire);
            if (!hire.GetWorker()) continue;
            ++hired;
            if (Build::CrewManagement* crews = game->GetCrewManagement()) crews->AssignToCrew(hire.GetWorker(), crew);
        }
        return hired;
    }
    // The level's welcome and other messages stand over the site and windows:
    // closed, as the player's close button does.
    void CloseInfoMessages() {
        Build::GameUI* ui = Build::GameUI::GetCurrent();
        for (int type = 0; ui && type < Build::AdvisorCount; ++type) {
            Build::Advisor* advisor = ui->GetAdvisor(type);
            std::vector<std::shared_ptr<Build::InfoMessage>> messages;
            for (size_t i = 0; advisor && i < advisor->GetInfoMessageCount(); ++i)
                messages.push_back(advisor->GetInfoMessageAt(i));
            for (const auto& message : messages) ui->CloseInfoMessage(message);
        }
        Frames(2);
    }
    // The player's hands on the level's interface, through the X server.
    static CEGUI::Window* Widget(const std::string& name) {
        return Tarnwick::GUIWidgetHandler::GetInstance().GetWidget(name);
    }
    void ClickOn(const CEGUI::Window* window) {
        ASSERT_TRUE(window);
        const CEGUI::Rectf area = window->getUnclippedOuterRect().get();
        ASSERT_TRUE(PointAt(int(area.getPosition().d_x + area.getWidth() / 2),
                            int(area.getPosition().d_y + area.getHeight() / 2)));
        X("click 1");
        Frames(5);
    }
    // The main menu's current screen; none outside the main menu.
    int MenuScreen() const {
        const Build::Menu::MainMenu* menu = game->GetMainMenu();
        return menu ? menu->GetCurrentId() : int(Build::Menu::Menu::NoScreen);
    }
    // The level runs once its interface stands and the menu is gone.
    bool LevelRuns() const { return !game->GetMainMenu() && game->GetGameUI() && game->GetTaskMaster(); }
    void ClickTowards(const std::string& button, int screen) {
        SCOPED_TRACE(button);
        ASSERT_NO_FATAL_FAILURE(ClickOn(Widget(button)));
        ASSERT_TRUE(FramesUntil([&] { return MenuScreen() == screen; }, 30)) << "on screen " << MenuScreen();
    }
    // From the main menu, its intro skipped, into the pavilion's level as the
    // player goes: new game, career, the pavilion's square on the city map,
    // start, the three briefings, the cinematic skipped.
    void PlayFromTheMainMenu() {
        using Build::Menu::Menu;
        if (MenuScreen() == Menu::IntroScreen) X("key Escape");
        ASSERT_TRUE(FramesUntil([&] { return MenuScreen() == Menu::RootScreen; }, 30)) << "on screen " << MenuScreen();
        ASSERT_NO_FATAL_FAILURE(ClickTowards("Root_NewGame", Menu::NewGameScreen));
        ASSERT_NO_FATAL_FAILURE(ClickTowards("NewGame_Career", Menu::CityMapScreen));
        ASSERT_NO_FATAL_FAILURE(ClickOn(Widget("0_button_map")));
        ASSERT_NO_FATAL_FAILURE(ClickTowards(Build::Menu::ScreenCityMap::StartButton, Menu::BriefingAlphaScreen));
        ASSERT_NO_FATAL_FAILURE(ClickTowards("SCA_Yes", Menu::BriefingBetaScreen));
        ASSERT_NO_FATAL_FAILURE(ClickTowards("SCB_Yes", Menu::BriefingGammaScreen));
        ASSERT_NO_FATAL_FAILURE(ClickTowards("SCG_Yes", Menu::CinematicScreen));
        ParkThePointer();
        if (MenuScreen() == Menu::CinematicScreen) X("key space");
        ASSERT_TRUE(FramesUntil([&] { return LevelRuns(); }, 120)) << "the level does not start";
        Frames(10);
    }
    // The open question box's Yes.
    static CEGUI::Window* QuestionYes() {
        std::function<CEGUI::Window*(CEGUI::Window*)> find = [&](CEGUI::Window* window) -> CEGUI::Window* {
            if (window->getName().find("IBW_Yes") == 0 && window->isEffectiveVisible()) return window;
            for (size_t i = 0; i < window->getChildCount(); ++i)
                if (CEGUI::Window* yes = find(window->getChildAtIdx(i))) return yes;
            return nullptr;
        };
        CEGUI::Window* root = CEGUI::System::getSingleton().getDefaultGUIContext().getRootWindow();
        return root ? find(root) : nullptr;
    }
    // Back to the main menu's root screen: the bar's Menu, the in-game menu's Quit, Yes.
    void QuitToTheMainMenu() {
        ASSERT_NO_FATAL_FAILURE(ClickOn(Widget(Build::GameUI::MenuButtonName)));
        ASSERT_TRUE(FramesUntil([] { return Widget("IGM_Quit")->isEffectiveVisible(); }, 30)) << "no in-game menu";
        ASSERT_NO_FATAL_FAILURE(ClickOn(Widget("IGM_Quit")));
        ASSERT_NO_FATAL_FAILURE(ClickOn(QuestionYes()));
        ASSERT_TRUE(FramesUntil([&] { return MenuScreen() == Build::Menu::Menu::RootScreen; }, 60))
            << "on screen " << MenuScreen();
    }
    // The save's line chosen in the root screen's load window, then Load: the level read from it.
    void LoadFromTheRootScreen(const std::string& save) {
        using Build::Menu::Menu;
        ASSERT_NO_FATAL_FAILURE(ClickTowards("Root_LoadGame", Menu::LoadScreenId));
        auto* list = dynamic_cast<CEGUI::Listbox*>(Widget(Build::Menu::ScreenLoadGame::ListName));
        ASSERT_TRUE(list);
        CEGUI::ListboxItem* line = nullptr;
        for (size_t i = 0; i < list->getItemCount() && !line; ++i)
            if (list->getListboxItemFromIndex(i)->getText().find(save) == 0) line = list->getListboxItemFromIndex(i);
        ASSERT_TRUE(line) << "no line of " << save;
        // Where the line stands: down the list's middle until it is under the pointer.
        const CEGUI::Rectf area = list->getUnclippedOuterRect().get();
        const float x = area.left() + area.getWidth() / 3;
        float y = area.top();
        while (y < area.bottom() && list->getItemAtPoint(CEGUI::Vector2f(x, y)) != line) y += 2;
        ASSERT_LT(y, area.bottom()) << "the line of " << save << " does not show";
        ASSERT_TRUE(PointAt(int(x), int(y + 1)));
        X("click 1");
        Frames(5);
        ASSERT_TRUE(line->isSelected());
        ASSERT_NO_FATAL_FAILURE(ClickOn(Widget("LGW_Load")));
        ASSERT_TRUE(FramesUntil([&] { return LevelRuns(); }, 120)) << "the save does not load";
        Frames(10);
    }
    // The sector mode the player's way: the architect's trace branch, then its
    // rooms' node (open once the dig is traced, shut once the floors are
    // designed). The panel stays open.
    void EnterTheSectorMode() {
        Build::GameUI* ui = Build::GameUI::GetCurrent();
        ASSERT_NE(ui, nullptr);
        Build::Advisor* architect = ui->GetAdvisor(Build::AdvisorArchitect);
        ASSERT_NE(architect, nullptr);
        if (!architect->IsOpen()) ClickOn(architect->GetHudButton());
        ASSERT_TRUE(architect->IsOpen());
        CEGUI::Window* rooms = Widget("ArchitectWindow_tracable_sectors");
        ASSERT_FALSE(rooms->isDisabled()) << "the rooms cannot be traced yet";
        if (!rooms->isEffectiveVisible()) ClickOn(Widget("ArchitectWindow_tracables"));
        ClickOn(rooms);
        ASSERT_EQ(game->GetCurrentInputMode(), Build::GameEngine::ModeSector);
    }
    // A drag with the left button from the rectangle's first cell to its last.
    void TraceCells(const Build::Rectangle& cells, int16_t floor, bool onGround = false) {
        ASSERT_TRUE(PointAtCell(cells.x0, floor, cells.z0, onGround));
        Frames(2);
        X("mousedown 1");
        Frames(3);
        for (int step = 1; step <= 4; ++step) {
            PointAtCell(int16_t(cells.x0 + (cells.GetWidth() - 1) * step / 4), floor,
                        int16_t(cells.z0 + (cells.GetDepth() - 1) * step / 4), onGround);
            Frames(3);
        }
        X("mouseup 1");
        Frames(5);
    }
    // The pointer out of the way, over the bottom bar's empty corner.
    void ParkThePointer() {
        X("mousemove 1000 740");
        Frames(10);
    }
    // A left click on an idle worker of the crew, where he stands on the screen,
    // once one of them is idle.
    void SelectCrewByAWorker(const Build::Crew& crew) {
        Build::HumanResource& people = *game->GetHumanResource();
        auto idle = [&] {
            for (const auto& record : people.GetEmployed()) {
                auto* worker = dynamic_cast<Build::WorkerActor*>(record->GetWorker());
                if (worker && crew.HasMember(worker) && !worker->IsBusy()) return true;
            }
            return false;
        };
        for (int wait = 0; wait < 600 && !idle(); ++wait) Frames(1);
        // Each attempt clicks the next of them on the screen: another crew's
        // worker may stand in front of one.
        for (int attempt = 0; attempt < 10 && game->GetCrewManagement()->GetSelectedCrew() != crew.GetId(); ++attempt) {
            std::vector<std::pair<int, int>> shown;
            for (const auto& record : people.GetEmployed()) {
                auto* worker = dynamic_cast<Build::WorkerActor*>(record->GetWorker());
                if (!worker || !crew.HasMember(worker) || worker->IsBusy()) continue;
                const Tarnwick::Vector3D<float> feet = worker->Build::Worker::GetPosition();
                auto [fx, fy] = Engine().WorldToScreen(Tarnwick::Graphics::Point3(feet.x, feet.y + 1.0f, feet.z),
                                                       game->GetCamera().get());
                if (fx > 0 && fy > 0 && fx < 1 && fy < 1) shown.emplace_back(int(fx * 1024), int(fy * 768));
            }
            if (shown.empty()) {
                Frames(1);
                continue;
            }
            const auto [x, y] = shown[size_t(attempt) % shown.size()];
            if (!PointAt(x, y)) continue;
            X("click 1");
            Frames(5);
        }
        ASSERT_EQ(game->GetCrewManagement()->GetSelectedCrew(), crew.GetId()) << "no click met a worker";
    }
    // A right click on the floor's button in the control bar's lift.
    void SendSelectedCrewToFloor(int16_t floor) {
        auto* bar = dynamic_cast<Build::BuildingConstruction::BuildingControlBar*>(
            Build::BuildingConstruction::BuildingManager::GetInstance().GetFloorBar());
        ASSERT_NE(bar, nullptr);
        const CEGUI::Window* button = bar->GetFloorBar().GetButton(floor);
        ASSERT_NE(button, nullptr);
        const CEGUI::Rectf area = button->getUnclippedOuterRect().get();
        ASSERT_TRUE(PointAt(int(area.getPosition().d_x + area.getWidth() / 2),
                            int(area.getPosition().d_y + area.getHeight() / 2)));
        X("click 3");
        Frames(5);
    }
    // The logistics advisor's calendar: a full load of each material at each
    // of its (day, slot) cells, committed with OK. With `clicks` of 4 a full
    // load already there shrinks by a quarter at each click and goes.
    using CalendarCells = std::vector<std::pair<int, int>>;
    // The wastes' page (`removals`) holds the removal entries, the excavated earth's among them.
    void OrderInTheCalendar(const std::vector<std::pair<std::string, CalendarCells>>& loads, int clicks = 1,
                            bool removals = false) {
        Build::GameUI* ui = Build::GameUI::GetCurrent();
        ASSERT_NE(ui, nullptr);
        auto* advisor = static_cast<class Build::AdvisorLogistics*>(ui->GetAdvisor(Build::AdvisorLogistics));
        ClickOn(advisor->GetHudButton());
        ASSERT_TRUE(advisor->IsOpen());
        ClickOn(Widget(removals ? "LogisticsWindow_wastes" : "LogisticsWindow_materials"));
        ASSERT_TRUE(advisor->IsWindowVisible());
        for (const auto& [name, days] : loads) {
            SCOPED_TRACE(name);
            const int32_t material = Build::Logistics::GetMaterialTypeFromString(name);
            Build::AdvisorElementLogistics* element = nullptr;
            for (size_t i = 0; i < advisor->GetElementCount(); ++i) {
                auto* candidate = dynamic_cast<Build::AdvisorElementLogistics*>(advisor->GetElementAt(i));
                if (candidate && candidate->GetMaterialType() == material &&
                    candidate->GetCommandKind() == (removals ? Build::ICommand::KindOutput : Build::ICommand::KindInput))
                    element = candidate;
            }
            ASSERT_NE(element, nullptr);
            // The list scrolls: the entry brought into view by its arrows, then clicked.
            ASSERT_NO_FATAL_FAILURE(ShowInItsList(element->GetWindow()));
            ClickOn(element->GetWindow());
            ASSERT_EQ(advisor->GetSelectedElement(), element) << "the click does not choose the entry";
            for (auto [day, slot] : days)
                for (int click = 0; click < clicks; ++click) {
                    // Clicks on one cell far enough apart not to make a double click.
                    if (click > 0) std::this_thread::sleep_for(std::chrono::milliseconds(500));
                    ClickOn(advisor->GetCell(day, slot));
                }
        }
        ClickOn(advisor->GetWidget("_buttonOK"));
        EXPECT_FALSE(advisor->IsWindowVisible());
    }
    // The floor's cells traced with a drag as a sector of the type: its entry
    // among the architect's room types clicked, then its trace button (the
    // sector mode with that type), and confirmed with Return; the mode left
    // with Escape unless the confirmation left it (an Escape then opens the menu).
    void TraceTheFloorAs(int16_t floor, const Build::Rectangle& cells, const std::string& type) {
        SCOPED_TRACE(type);
        Build::GameUI* ui = Build::GameUI::GetCurrent();
        ASSERT_NE(ui, nullptr);
        Build::Advisor* architect = ui->GetAdvisor(Build::AdvisorArchitect);
        Build::AdvisorElementSector* entry = nullptr;
        for (size_t i = 0; i < architect->GetElementCount(); ++i)
            if (auto* sector = dynamic_cast<Build::AdvisorElementSector*>(architect->GetElementAt(i)))
                if (sector->GetSectorType() && sector->GetSectorType()->GetName() == type) entry = sector;
        ASSERT_NE(entry, nullptr) << "the architect lists no such room type";
        if (!architect->IsOpen()) ClickOn(architect->GetHudButton());
        ASSERT_TRUE(architect->IsOpen());
        ClickOn(architect->GetWidget("_sectorTypes"));
        ASSERT_TRUE(architect->IsWindowVisible());
        ASSERT_NO_FATAL_FAILURE(ShowInItsList(entry->GetWindow()));
        ClickOn(entry->GetWindow());
        ASSERT_EQ(architect->GetSelectedElement(), entry) << "the click does not choose the type";
        ClickOn(architect->GetWidget("_traceButton"));
        ASSERT_EQ(game->GetCurrentInputMode(), Build::GameEngine::ModeSector);
        auto* mode = dynamic_cast<Build::InputManagerModeSector*>(game->GetInputMode(Build::GameEngine::ModeSector));
        ASSERT_TRUE(mode && mode->GetSectorType());
        ASSERT_EQ(mode->GetSectorType()->GetName(), type) << "the architect does not offer it on floor " << floor;
        ASSERT_NO_FATAL_FAILURE(TraceCells(cells, floor));
        X("key Return");
        Frames(5);
        ASSERT_TRUE(Build::BuildingConstruction::BuildingManager::GetInstance().GetSectorGrid(floor)->IsValidated());
        if (game->GetCurrentInputMode() == Build::GameEngine::ModeSector) {
            X("key Escape");
            Frames(5);
        }
        ParkThePointer();
    }
    // A click on one of the crew's idle workers selects it, a right click on
    // the plot's middle on the floor (or `west` cells west of it) puts its
    // rally point on the building.
    void SendTheCrewOntoThePlot(const Build::Crew& crew, int16_t floor, int16_t west = 0) {
        const Build::Rectangle plot = game->FindBuildingPlot();
        ASSERT_NO_FATAL_FAILURE(SelectCrewByAWorker(crew));
        ASSERT_TRUE(
            PointAtCell(int16_t((plot.x0 + plot.x1) / 2 - west), floor, int16_t((plot.z0 + plot.z1) / 2), true));
        X("click 3");
        Frames(5);
        ASSERT_EQ(crew.GetRallyMode(), Build::Crew::OnBuilding) << "the right click did not send the crew onto the plot";
        ParkThePointer();
    }
    // The selected crew sent to the floor by a right click on the lift's button.
    void SendTheCrewByTheLift(const Build::Crew& crew, int16_t floor) {
        ASSERT_NO_FATAL_FAILURE(SelectCrewByAWorker(crew));
        ASSERT_NO_FATAL_FAILURE(SendSelectedCrewToFloor(floor));
        ASSERT_EQ(crew.GetRallyBlock().floor, floor);
        ParkThePointer();
    }
    // The fastest speed, by its button.
    void Turbo() {
        ClickOn(Build::GameUI::GetCurrent()->GetSpeedButton(Build::SpeedTable::Count - 1));
        ParkThePointer();
    }
    // Each machine model dragged from the organisation window's vehicle
    // catalogue (its key F3) onto the crew's vehicles column: each drop rents
    // one into the crew.
    void RentByTheCatalogue(const std::vector<std::string>& models, uint8_t crew) {
        ParkThePointer();
        if (!Organisation().IsVisible()) X("key F3");
        ASSERT_TRUE(FramesUntil([] { return Organisation().IsVisible(); }, 30)) << "the vehicles' key opens nothing";
        const Build::Crew& into = game->GetCrewManagement()->GetCrew(crew);
        for (const std::string& model : models) {
            SCOPED_TRACE(model);
            Build::IOrganizationColumn* catalogue = Organisation().FindColumn(Build::ColumnKind::VehicleCatalog);
            Build::IOrganizationColumn* column = Organisation().FindColumn(Build::ColumnKind::Vehicle, crew);
            ASSERT_TRUE(catalogue && column);
            Build::IItem* offer = nullptr;
            for (Build::IItem* item : catalogue->GetItems())
                if (const auto* entry = dynamic_cast<const Build::ItemVehicleCatalog*>(item);
                    entry && entry->GetModelName() == model)
                    offer = item;
            ASSERT_NE(offer, nullptr) << "the catalogue does not offer it";
            auto rented = [&] {
                for (const Build::CrewMember* member : into.GetMembers())
                    if (const auto* vehicle = dynamic_cast<const Build::Vehicle*>(member);
                        vehicle && vehicle->GetVehicleModelName() == model)
                        return true;
                return false;
            };
            ASSERT_FALSE(rented());
            ASSERT_NO_FATAL_FAILURE(ShowInItsList(offer->GetWindow()));
            ASSERT_NO_FATAL_FAILURE(DragOnto(offer->GetWindow(), column->GetColumnPanel()));
            ASSERT_TRUE(FramesUntil(rented, 30)) << "the drop rents nothing into the crew";
        }
        ASSERT_NO_FATAL_FAILURE(CloseTheOrganisation());
    }
    // A left click on the crew's symbol, the flag at its rally point, selects it.
    void SelectCrewBySymbol(const Build::Crew& crew) {
        Tarnwick::BaseActor* symbol = crew.GetSymbol();
        ASSERT_NE(symbol, nullptr) << "the crew shows no symbol";
        const Tarnwick::Graphics::Point3 at = symbol->GetPosition();
        // A little above its foot, on the flag's pole.
        auto [fx, fy] =
            Engine().WorldToScreen(Tarnwick::Graphics::Point3(at.x, at.y + 12.0f, at.z), game->GetCamera().get());
        ASSERT_TRUE(fx > 0 && fy > 0 && fx < 1 && fy < 1) << "the symbol is off the screen";
        ASSERT_TRUE(PointAt(int(fx * 1024), int(fy * 768)));
        Frames(5);
        X("click 1");
        Frames(5);
        ASSERT_EQ(game->GetCrewManagement()->GetSelectedCrew(), crew.GetId()) << "the click did not meet the symbol";
    }
    // The sweepers' crew put on the floor by its rally point, as they find no
    // walking way from the site ground into the pit yet.
    void PutTheSweepersOn(uint8_t crew, int16_t floor) {
        ASSERT_NO_FATAL_FAILURE(MoveCrewOntoThePlot(crew));
        MoveCrewToFloor(crew, floor);
        Frames(5);
        ParkThePointer();
    }
    // The storehouse chosen among the building-site advisor's shelters and put
    // down in the site's north-west corner, away from the plot.
    void PlaceTheStorehouse() {
        ASSERT_NO_FATAL_FAILURE(PlaceTheShelter(Build::Facility::Storehouse, {{4, 4}}));
        ASSERT_FALSE(game->GetBuildingSite()->GetFreeTools().empty()) << "the storehouse stocks no wheelbarrow";
    }
    // What a candidate's hire takes installed at once through the model: the
    // four connections on the site's north border and the office, the
    // refectory and the locker room down its west side, where the player's
    // clicks put them.
    void InstallTheHiresFacilities() {
        const int16_t ground = Build::GameScene::GetInstance().GetGroundFloor();
        using F = Build::Facility;
        const std::pair<F::Type, Build::GridPosition> facilities[] = {
            {F::Phone, {2, ground, 0}},       {F::Electricity, {4, ground, 0}}, {F::Water, {6, ground, 0}},
            {F::Draining, {8, ground, 0}},    {F::Office, {4, ground, 8}},      {F::Refectory, {4, ground, 11}},
            {F::LockerRoom, {4, ground, 14}}};
        for (const auto& [type, cell] : facilities) {
            const std::shared_ptr<F> facility = Build::FacilityCatalog::GetInstance().CreateFacility(type);
            ASSERT_TRUE(facility) << type;
            facility->SetPositionRaw(cell);
            facility->Install();
        }
        Frames(2);
    }
    // A shelter of the type chosen among the building-site advisor's shelters
    // and put down on the first of the ground cells where it may stand.
    void PlaceTheShelter(Build::Facility::Type type, const std::vector<std::pair<int16_t, int16_t>>& cells) {
        ASSERT_NO_FATAL_FAILURE(PlaceTheFacility(type, "_shelters", cells));
    }
    // The phone, the electricity, the water and the draining, each chosen
    // among the building-site advisor's connections and put down on the first
    // cell of the connection zone's north border that takes it, off the
    // plot's width (the dig's linkings run there).
    void PlaceTheConnections() {
        const Build::RectZone* zone = Build::ISiteScene::Get().GetConnectionZone();
        ASSERT_TRUE(zone && !zone->IsEmpty()) << "the level has no connection zone";
        const Build::Rectangle bounds = zone->GetBoundingBox(), plot = game->FindBuildingPlot();
        std::vector<std::pair<int16_t, int16_t>> border;
        for (int16_t x = int16_t(bounds.x0 + 2); x < bounds.x1; x = int16_t(x + 2))
            if (x < plot.x0 - 1 || x > plot.x1) border.emplace_back(x, bounds.z0);
        for (const Build::Facility::Type type :
             {Build::Facility::Phone, Build::Facility::Electricity, Build::Facility::Water, Build::Facility::Draining})
            ASSERT_NO_FATAL_FAILURE(PlaceTheFacility(type, "_connections", border));
    }
    // A facility of the type chosen in the advisor's node and put down on
    // the first of the ground cells where it may stand.
    void PlaceTheFacility(Build::Facility::Type type, const std::string& node,
                          const std::vector<std::pair<int16_t, int16_t>>& cells) {
        Build::GameUI* ui = Build::GameUI::GetCurrent();
        auto* advisor = static_cast<class Build::AdvisorBuildingSite*>(ui->GetAdvisor(Build::AdvisorBuildingSite));
        Build::AdvisorElementBuildingSiteFacility* shelter = nullptr;
        for (size_t i = 0; i < advisor->GetElementCount(); ++i)
            if (auto* facility = dynamic_cast<Build::AdvisorElementBuildingSiteFacility*>(advisor->GetElementAt(i)))
                if (facility->GetFacilityType() == type) shelter = facility;
        ASSERT_NE(shelter, nullptr);
        // Just after a placement a click may find the bar still busy: tried again after a while.
        for (int attempt = 0; attempt < 3 && !advisor->IsOpen(); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            ClickOn(advisor->GetHudButton());
            FramesUntil([&] { return advisor->IsOpen(); }, 3);
        }
        ASSERT_TRUE(advisor->IsOpen());
        // A node stays chosen after a placement and a click on it then shows
        // nothing: another node chosen first, as the player would.
        ClickOn(advisor->GetWidget(node));
        if (!advisor->IsWindowVisible()) {
            ClickOn(advisor->GetWidget(node == "_shelters" ? "_connections" : "_shelters"));
            ClickOn(advisor->GetWidget(node));
        }
        ASSERT_TRUE(advisor->IsWindowVisible());
        ClickOn(shelter->GetWindow());
        ASSERT_EQ(advisor->GetSelectedElement(), shelter);
        ASSERT_FALSE(advisor->GetWidget("_traceButton")->isDisabled()) << "the site's credits do not afford it";
        ClickOn(advisor->GetWidget("_traceButton"));
        ASSERT_EQ(game->GetCurrentInputMode(), Build::GameEngine::ModePlaceFacility);
        auto* mode =
            dynamic_cast<Build::InputManagerModePlaceFacility*>(game->GetInputMode(Build::GameEngine::ModePlaceFacility));
        ASSERT_TRUE(mode && mode->GetItem());
        Build::BuildingSite& site = *game->GetBuildingSite();
        const size_t placed = site.GetFacilities().size();
        bool valid = false;
        for (const auto& [x, z] : cells) {
            const Build::GridPosition corner(x, Build::GameScene::GetInstance().GetGroundFloor(), z);
            if (!PointAtCell(corner.x, corner.floor, corner.z, true)) continue;
            // A cell off the facility's ground keeps it where it was.
            if (!FramesUntil([&] { return mode->GetItem() && mode->GetItem()->GetCentre() == corner; }, 5)) continue;
            valid = mode->GetCursorImage() == Build::InputManagerPlaceFixedSizeItem::ValidCursor;
            if (valid) break;
        }
        ASSERT_TRUE(valid) << "the facility may stand on none of the cells";
        X("click 1");
        Frames(5);
        ASSERT_EQ(site.GetFacilities().size(), placed + 1);
        EXPECT_EQ(site.GetFacility(placed)->GetType(), type);
        // One that uses credits the site has not got ends the placement by
        // itself; otherwise Escape ends it (an Escape in the normal mode would
        // open the game's menu, which pauses it).
        if (game->GetCurrentInputMode() == Build::GameEngine::ModePlaceFacility) {
            X("key Escape");
            Frames(5);
        }
        EXPECT_EQ(game->GetCurrentInputMode(), Build::GameEngine::ModeNormal);
        ParkThePointer();
    }
    // In the facility placement, the pointer moved to the cell and a click
    // there once the item follows it onto a valid place.
    void PlaceTheFacilityAt(const Build::GridPosition& cell) {
        auto* mode = dynamic_cast<Build::InputManagerModePlaceFacility*>(
            game->GetInputMode(Build::GameEngine::ModePlaceFacility));
        ASSERT_TRUE(mode && mode->GetItem());
        ASSERT_TRUE(PointAtCell(cell.x, cell.floor, cell.z, true));
        Frames(3);
        ASSERT_EQ(mode->GetItem()->GetCentre(), cell);
        EXPECT_EQ(mode->GetCursorImage(), Build::InputManagerPlaceFixedSizeItem::ValidCursor);
        X("click 1");
        Frames(5);
    }
    // Frames until the condition holds, for at most `seconds` of wall clock.
    bool FramesUntil(const std::function<bool()>& done, double seconds = 60.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frames(1);
        }
        return true;
    }
    // The list the window lies in scrolled by clicks on its scroll bar's
    // arrows until the window shows whole; a row that scrolls sideways (an
    // advisor's element list) by its horizontal bar's.
    void ShowInItsList(const CEGUI::Window* window) {
        ASSERT_TRUE(window);
        const CEGUI::ScrollablePane* pane = nullptr;
        for (const CEGUI::Window* up = window->getParent(); up && !pane; up = up->getParent())
            pane = dynamic_cast<const CEGUI::ScrollablePane*>(up);
        for (int click = 0; click < 100; ++click) {
            const CEGUI::Rectf whole = window->getUnclippedOuterRect().get();
            const CEGUI::Rectf shown = window->getOuterRectClipper();
            const CEGUI::Scrollbar* across = pane ? pane->getHorzScrollbar() : nullptr;
            if (across && across->isEffectiveVisible() && shown.getWidth() + 0.5f < whole.getWidth()) {
                const bool left = whole.left() < pane->getUnclippedInnerRect().get().left();
                ASSERT_NO_FATAL_FAILURE(ClickOn(left ? across->getDecreaseButton() : across->getIncreaseButton()));
                continue;
            }
            if (shown.getHeight() + 0.5f >= whole.getHeight() && shown.getWidth() > 0.0f) return;
            ASSERT_TRUE(pane) << window->getName() << " is cut and in no list";
            const CEGUI::Rectf view = pane->getUnclippedInnerRect().get();
            const CEGUI::Scrollbar* bar = pane->getVertScrollbar();
            ASSERT_TRUE(bar && bar->isEffectiveVisible()) << window->getName() << " is cut and its list does not scroll";
            ASSERT_NO_FATAL_FAILURE(ClickOn(whole.top() < view.top() ? bar->getDecreaseButton() : bar->getIncreaseButton()));
        }
        FAIL() << window->getName() << " does not come into its list's view";
    }
    // A press on one window, the pointer carried in steps onto the other, the release.
    void DragOnto(const CEGUI::Window* from, const CEGUI::Window* to) {
        ASSERT_TRUE(from && to);
        const CEGUI::Rectf a = from->getUnclippedOuterRect().get(), b = to->getUnclippedOuterRect().get();
        const int x0 = int(a.left() + a.getWidth() / 2), y0 = int(a.top() + a.getHeight() / 2);
        const int x1 = int(b.left() + b.getWidth() / 2), y1 = int(b.top() + b.getHeight() / 2);
        ASSERT_TRUE(PointAt(x0, y0));
        X("mousedown 1");
        Frames(3);
        constexpr int Steps = 8;
        for (int step = 1; step <= Steps; ++step)
            ASSERT_TRUE(PointAt(x0 + (x1 - x0) * step / Steps, y0 + (y1 - y0) * step / Steps));
        Frames(3);
        X("mouseup 1");
        Frames(3);
    }
    // The info messages that stand over the site closed one by one by their close buttons.
    void CloseInfoMessagesByHand() {
        Build::GameUI* ui = Build::GameUI::GetCurrent();
        ASSERT_NE(ui, nullptr);
        for (int round = 0; round < 20; ++round) {
            CEGUI::Window* close = nullptr;
            for (int type = 0; type < Build::AdvisorCount && !close; ++type)
                if (Build::Advisor* advisor = ui->GetAdvisor(type))
                    for (size_t i = 0; i < advisor->GetInfoMessageCount() && !close; ++i)
                        if (Build::InfoMessageWindow* shown = advisor->FindInfoMessageWindow(advisor->GetInfoMessageAt(i)))
                            if (shown->GetRoot() && shown->GetRoot()->isEffectiveVisible())
                                close = shown->GetChild("_closeButton");
            if (!close) break;
            ASSERT_NO_FATAL_FAILURE(ClickOn(close));
        }
        ParkThePointer();
    }
    static Build::OrganizationWindow& Organisation() { return *Build::GameUI::GetCurrent()->GetOrganizationWindow(); }
    // The organisation window opened by the crews' key, on the filter's columns alone.
    void OpenTheOrganisation(int32_t filter) {
        ParkThePointer();
        if (!Organisation().IsVisible()) X("key F2");
        ASSERT_TRUE(FramesUntil([] { return Organisation().IsVisible(); }, 30)) << "the crews' key opens nothing";
        ASSERT_NO_FATAL_FAILURE(ClickOn(Organisation().GetControlBar().GetFilterButton(filter)));
    }
    // Its close button, clicked after the pointer rested on it.
    void CloseTheOrganisation() {
        auto* frame = dynamic_cast<CEGUI::FrameWindow*>(Widget("_organizationWindow"));
        ASSERT_TRUE(frame);
        const CEGUI::Rectf area = frame->getCloseButton()->getUnclippedOuterRect().get();
        ASSERT_TRUE(PointAt(int(area.left() + area.getWidth() / 2), int(area.top() + area.getHeight() / 2)));
        const auto rest = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < rest) Frames(1);
        X("click 1");
        ASSERT_TRUE(FramesUntil([] { return !Organisation().IsVisible(); }, 30)) << "the close button leaves it open";
        ParkThePointer();
    }
    // Every CV of the careers dragged one by one onto the crew's column of
    // the organisation window: each drop hires the worker into the crew.
    void HireByTheCVs(uint8_t crew, const std::vector<std::string>& careers, int& hired) {
        hired = 0;
        ASSERT_NO_FATAL_FAILURE(OpenTheOrganisation(Build::OrganizationWindow::Workers));
        Build::HumanResource& people = *game->GetHumanResource();
        for (int drop = 0; drop < 100; ++drop) {
            Build::IOrganizationColumn* cvs = Organisation().FindColumn(Build::ColumnKind::CV);
            Build::IOrganizationColumn* column = Organisation().FindColumn(Build::ColumnKind::Crew, crew);
            ASSERT_TRUE(cvs && column);
            Build::IItem* next = nullptr;
            for (Build::IItem* item : cvs->GetItems())
                if (const auto* cv = dynamic_cast<const Build::ItemWorker*>(item); cv && !next)
                    if (const Build::WorkerInfo* record = cv->FindRecord())
                        if (std::find(careers.begin(), careers.end(),
                                      Build::HumanResource::GetCareerName(record->GetProfession())) != careers.end())
                            next = item;
            if (!next) break;
            const size_t employed = people.GetEmployed().size();
            ASSERT_NO_FATAL_FAILURE(ShowInItsList(next->GetWindow()));
            ASSERT_NO_FATAL_FAILURE(DragOnto(next->GetWindow(), column->GetColumnPanel()));
            ASSERT_TRUE(FramesUntil([&] { return people.GetEmployed().size() > employed; }, 30)) << "the drop hires nobody";
            const Build::Crew* into = game->GetCrewManagement()->FindCrewOfMember(people.GetEmployed().back()->GetWorker());
            ASSERT_TRUE(into && into->GetId() == crew) << "the drop hires into another crew";
            ++hired;
        }
        ASSERT_NO_FATAL_FAILURE(CloseTheOrganisation());
    }
    // A crane rented from the vehicles advisor's crane models and placed on the ground cell.
    void RentAndPlaceACrane(const Build::GridPosition& cell) {
        auto* advisor = static_cast<class Build::AdvisorVehicles*>(Build::GameUI::GetCurrent()->GetAdvisor(Build::AdvisorVehicles));
        ASSERT_NE(advisor, nullptr);
        const int16_t rentals = advisor->GetCraneRentals();
        ASSERT_NO_FATAL_FAILURE(ClickOn(advisor->GetHudButton()));
        ASSERT_TRUE(advisor->IsOpen());
        if (!advisor->GetWidget(Build::AdvisorVehicles::ModelsNode)->isEffectiveVisible()) {
            ASSERT_NO_FATAL_FAILURE(ClickOn(advisor->GetWidget("_cranes")));
        }
        ASSERT_NO_FATAL_FAILURE(ClickOn(advisor->GetWidget(Build::AdvisorVehicles::ModelsNode)));
        ASSERT_TRUE(advisor->IsWindowVisible());
        ASSERT_NO_FATAL_FAILURE(ClickOn(advisor->GetWidget("_rentButton")));
        ASSERT_EQ(game->GetCurrentInputMode(), Build::GameEngine::ModePlaceCrane);
        auto* mode = dynamic_cast<Build::InputManagerModePlaceCrane*>(game->GetInputMode(Build::GameEngine::ModePlaceCrane));
        ASSERT_TRUE(mode);
        ASSERT_TRUE(PointAtCell(cell.x, cell.floor, cell.z, true));
        ASSERT_TRUE(FramesUntil([&] { return mode->GetItem() && mode->GetItem()->GetCentre() == cell; }, 30))
            << "the crane does not follow the pointer to its cell";
        X("click 1");
        Frames(5);
        ASSERT_EQ(game->GetCurrentInputMode(), Build::GameEngine::ModeNormal) << "the crane is not placed";
        ASSERT_EQ(advisor->GetCraneRentals(), rentals + 1);
        ParkThePointer();
    }
    // The machines' work done at once, as they do not drive on the building yet.
    void CompleteMachineTasks() { GameTests::CompleteMachineTasks(*game->GetTaskMaster()); }
    std::shared_ptr<Build::Job> FindJob(const std::string& rule, int16_t floor) const {
        for (const auto& job : game->GetTaskMaster()->GetJobs())
            if (job->GetMetaJob().name == rule && job->GetFloor() == floor) return job;
        return nullptr;
    }

    void X(const std::string& command) { std::system(("xdotool " + command).c_str()); }
    // The game's cursor, as the input listener has it.
    std::pair<int, int> Cursor() {
        const Tarnwick::Vector<short> p = Engine().GetInputListener()->GetMousePosition();
        return {p.x, p.y};
    }
    // Moves the pointer until the game's cursor stands at the point: the cursor
    // follows the pointer's motion, not its place.
    bool PointAt(int x, int y) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            auto [cx, cy] = Cursor();
            if (cx == x && cy == y) return true;
            int px = 0, py = 0;
            std::sscanf(Capture("xdotool getmouselocation").c_str(), "x:%d y:%d", &px, &py);
            const int tx = px + x - cx, ty = py + y - cy;
            if (tx < 0 || ty < 0 || tx > 1023 || ty > 767)
                X("mousemove 512 384");
            else
                X("mousemove_relative -- " + std::to_string(x - cx) + " " + std::to_string(y - cy));
            Frames(3);
        }
        return false;
    }
    // Where the middle of a cell of the floor is on the screen. On the ground
    // floor the placement modes meet the pointer's ray on the ground's surface,
    // under the floor's level: `onGround` points there.
    // The landscaping phase's garden: a drag over the free ground's square from corner to corner.
    void TraceTheGarden(const Build::Rectangle& lawn) {
        const int16_t ground = Build::ISiteScene::Get().GetGroundFloor();
        ParkThePointer();
        ASSERT_TRUE(PointAtCell(lawn.x0, ground, lawn.z0, true));
        Frames(2);
        X("mousedown 1");
        Frames(3);
        for (int step = 1; step <= 4; ++step) {
            PointAtCell(int16_t(lawn.x0 + 2 * step / 4), ground, int16_t(lawn.z0 + 2 * step / 4), true);
            Frames(3);
        }
        X("mouseup 1");
        Frames(5);
    }
    // A click on the tree's line of the landscaping list takes the player to
    // placing one, and a click on free ground off the margin and the lawn plants it.
    void PlantATreeBeside(const Build::Rectangle& margin, const Build::Rectangle& lawn) {
        Build::CheckList& list = game->GetBuildingSite()->GetLandscapingCheckList();
        ASSERT_TRUE(list.IsVisible());
        ASSERT_TRUE(dynamic_cast<Build::CheckListWindow*>(list.GetView()));
        auto* lines = dynamic_cast<CEGUI::TreeView*>(Widget(list.GetName() + "_conditionsTree"));
        ASSERT_TRUE(lines);
        const CEGUI::TreeView::Node* treeLine = nullptr;
        for (const auto& line : lines->GetRootNode()->GetChildren())
            if (line->GetText().find("Tree") != CEGUI::String::npos) treeLine = line.get();
        ASSERT_TRUE(treeLine) << "no line of the tree in the list";
        const CEGUI::Rectf at = treeLine->getRect();
        ASSERT_TRUE(PointAt(int(at.left() + 30), int((at.top() + at.bottom()) / 2)));
        X("click 1");
        Frames(5);
        ASSERT_EQ(game->GetCurrentInputMode(), Build::GameEngine::ModePlaceLandscaping);
        Build::Rectangle beside;
        const Build::Rectangle taken(std::min(margin.x0, lawn.x0), std::min(margin.z0, lawn.z0),
                                     std::max(margin.x1, lawn.x1), std::max(margin.z1, lawn.z1));
        ASSERT_TRUE(FindFreeGround(3, taken, beside)) << "no free ground for the tree";
        ASSERT_TRUE(PointAtCell(int16_t(beside.x0 + 1), Build::ISiteScene::Get().GetGroundFloor(),
                                int16_t(beside.z0 + 1), true));
        Frames(5);
        X("click 1");
        Frames(5);
    }
    // The workers who hold a sub-task, by task name.
    std::map<std::string, int> AtWork() const {
        std::map<std::string, int> tasks;
        Build::HumanResource& people = *game->GetHumanResource();
        for (const auto& record : people.GetEmployed())
            if (const auto subTask = people.GetWorkerSubTask(record->GetWorker()))
                if (subTask->GetTask()) ++tasks[subTask->GetTask()->GetMetaTask().name];
        return tasks;
    }
    // Work done by the site's jobs so far, and the schemas finished.
    uint32_t DoneWork() const {
        uint32_t work = 0;
        for (const auto& job : game->GetTaskMaster()->GetJobs())
            for (const auto& schema : job->GetSchemas()) work += schema->GetDoneWork() + 1000000u;
        return work;
    }
    // Each job's schemas with their work, whether they wait, and the materials
    // they still take with what of them is on the site: what a stop needs to be understood.
    void PrintJobs() const {
        for (const auto& job : game->GetTaskMaster()->GetJobs()) {
            std::printf("  %s on %d:", job->GetMetaJob().name.c_str(), job->GetFloor());
            for (const auto& schema : job->GetSchemas()) {
                Build::Job::Quantities needs;
                Build::Job::Cells cells;
                schema->CollectMaterials(needs, true, cells);
                std::printf(" %s %u/%u%s", schema->GetMetaSchema().name.c_str(), schema->GetDoneWork(),
                            schema->GetTotalWork(),
                            schema->CanStart(game->GetTaskMaster()->GetJobs(), nullptr) ? "" : " (waits)");
                for (const auto& [material, quantity] : needs)
                    std::printf(" [%s %d, %d on site]", Build::Logistics::GetStringFromMaterialType(material).c_str(),
                                quantity, game->GetLogistics()->GetMaterialQuantityOnSite(material));
            }
            std::printf("\n");
        }
        std::fflush(stdout);
    }
    // Free ground for the landscaping whose corners show on the screen, to be traced by the pointer.
    bool FindFreeGround(int16_t size, const Build::Rectangle& avoid, Build::Rectangle& found) {
        return GameTests::FindFreeGround(size, avoid, found,
                                         [&](int16_t x, int16_t z) { return ShowsClearOfTheHud(x, z); });
    }
    // A ground-floor cell that shows on the screen away from the interface's bars.
    bool ShowsClearOfTheHud(int16_t x, int16_t z) {
        auto [sx, sy] = ScreenOf(x, Build::ISiteScene::Get().GetGroundFloor(), z, true);
        return sx > 40 && sy > 60 && sx < 980 && sy < 620;
    }
    std::pair<int, int> ScreenOf(int16_t x, int16_t floor, int16_t z, bool onGround = false) {
        const Build::GameScene& scene = Build::GameScene::GetInstance();
        Build::GameScene::Point centre = scene.GetBlockCentre(Build::GridPosition(x, floor, z), false);
        if (onGround && floor == scene.GetGroundFloor()) centre.y -= scene.GetFirstFloorOffset();
        auto [fx, fy] =
            Engine().WorldToScreen(Tarnwick::Graphics::Point3(centre.x, centre.y, centre.z), game->GetCamera().get());
        return {int(fx * 1024), int(fy * 768)};
    }
    bool PointAtCell(int16_t x, int16_t floor, int16_t z, bool onGround = false) {
        auto [sx, sy] = ScreenOf(x, floor, z, onGround);
        return PointAt(sx, sy);
    }
    // A screenshot in the test's folder, kept in TERVANE_SCREENSHOT_DIR as
    // "<folder name>-<name>.png" when that is set.
    std::filesystem::path Shot(const std::string& name) {
        const std::filesystem::path file = folder / (name + ".png");
        Screenshot(Display().Name(), file);
        if (const char* keep = std::getenv("TERVANE_SCREENSHOT_DIR"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / (m_folderName + "-" + name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        return file;
    }

    std::filesystem::path home, folder;
    Build::GameEngine* game = nullptr;
    Build::PlayerProfile profileFound;
    boost::signals2::scoped_connection update;

private:
    static std::string Capture(const std::string& command) {
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[256];
            while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
            pclose(pipe);
        }
        return out;
    }

    std::string m_folderName;
    bool m_withInput;
    StartAt m_startAt = AtTheLevel;
    std::vector<std::pair<std::string, std::string>> m_overrides;
};

// The work steps a machine ends (message 34 with 9).
struct StepCounter : Tarnwick::IReceiver {
    const Tarnwick::BaseActor* machine;
    int steps = 0;
    explicit StepCounter(const Tarnwick::BaseActor* m) : machine(m) { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~StepCounter() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    void HandleMessage(const Tarnwick::Message& message) override {
        if (auto* step = dynamic_cast<const Build::WorkerValueMessage*>(&message);
            step && message.GetId() == Build::MSG_WORK_STEP_DONE && step->GetValue() == 9 && step->GetActor() == machine)
            ++steps;
    }
};

} // namespace GameTests

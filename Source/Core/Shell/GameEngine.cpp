/*
 * Runs the game as a loop of states: Run begins the pending state, renders until another is asked
 * for, ends the running one and goes round again. Each frame reaches Update through the engine's
 * frame signal, and Update drives input, clock, weather, traffic and tutorial during a level.
 * StartLevel builds a level in a fixed order and UnloadLevel takes it down. Much of the wiring is
 * callbacks in shared tables such as LogisticsServices and SiteServices; many of them capture this
 * object, so they must be cleared before what they use is gone.
 */
#include "Core/Shell/GameEngine.h"
#include <OGRE/OgreResourceGroupManager.h>
#include "Core/Save/SaveNames.h"
#include <CEGUI/CEGUI.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <OGRE/OgreFrustum.h>
#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreRenderWindow.h>
#include "ActorModelManager.h"
#include "Construction/Architect.h"
#include "Construction/Building/SiteServices.h"
#include "Construction/BuildingSite.h"
#include "Construction/Decorations/DecorableManager.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/Landscaping/LandscapingFactory.h"
#include "Construction/Sectors/SectorBlueprintCatalog.h"
#include "Core/GameTimeSource.h"
#include "Core/InfoMessages/InfoMessageManager.h"
#include "Entities/ActorExFactory.h"
#include "Construction/Jobs/SubTask.h"
#include "Mechanics/Workforce/Worker.h"
#include "Entities/ActorServices.h"
#include "Core/Scene/HandlingEffects.h"
#include "Core/Scene/LoadMeshes.h"
#include "Entities/Scene/ActorEx.h"
#include "Entities/Vehicle.h"
#include "Entities/Scene/AnimationActor.h"
#include "Entities/Scene/FireworksNode.h"
#include "Core/ParseVector3.h"
#include "Core/Shell/GameArchitectServices.h"
#include "Entities/Brains/BrainAnimation.h"
#include "Graphics/Actor.h"
#include "Graphics/FrustumNode.h"
#include "Construction/Needs/VehicleNeed.h"
#include "Construction/Needs/WorkerNeed.h"
#include "Mechanics/Logistics/AvailabilityRegistry.h"
#include "Mechanics/Logistics/DeliveryArea.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/TrafficManager.h"
#include "Mechanics/Logistics/DeliveryTrucks.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Mechanics/Workforce/BonusCatalog.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Tools/Toolbox.h"
#include <cstdio>
#include "PathFinding/PathFinder.h"
#include "SequenceManager.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Input/KeyTextSource.h"
#include "Core/Keys/KeyShortcuts.h"
#include "Core/LevelConfiguration/LevelConfigurationReader.h"
#include "Construction/Sectors/SpecialAreaCatalog.h"
#include "Core/LocaleFolders.h"
#include "Core/RunReceivers.h"
#include "Core/Shell/ErrorText.h"
#include "Core/Shell/GameSaves.h"
#include "Core/Scene/SelectionMark.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/ReferenceLookups.h"
#include "Core/Messages/ObjectMessage.h"
#include "Core/GameTime.h"
#include "Construction/Landscaping/LandscapingInfo.h"
#include <map>
#include <optional>
#include "Construction/Sectors/Sector.h"
#include "Core/Shell/SingleInstanceGuard.h"
#include "Core/StartUpValues.h"
#include "Graphics/Engine.h"
#include "Graphics/InputListener.h"
#include "Core/Input/IInputManager.h"
#include "Core/Input/InputManagerModeNormal.h"
#include "Core/Input/InputManagerModeSector.h"
#include "Core/Input/InputManagerModePlaceCrane.h"
#include "Core/Input/InputManagerModePlaceFacility.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Construction/Facilities/ToolFacility.h"
#include "Construction/Facilities/WorkFacility.h"
#include "Core/Input/InputManagerModePlaceLandscaping.h"
#include "Core/Input/InputManagerModePlaceHanging.h"
#include "Core/Input/InputManagerModePlaceLinking.h"
#include "Construction/Placeables/IPlacable.h"
#include "Core/Input/InputManagerModeScouring.h"
#include "Core/Input/InputManagerModeSpecialArea.h"
#include "Construction/Choices/ChoiceSet.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Sectors/SpecialAreaCatalog.h"
#include "Core/Messages/PointerMessage.h"
#include "Core/Shell/GameSectorServices.h"
#include "Construction/Building/NothingConstructible.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/ISectorServices.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "UI/Interface/SectorView.h"
#include "Core/Input/InputManagerModeSelect.h"
#include "UI/Interface/GameUI.h"
#include "Core/Level/DemoBuilding.h"
#include "Core/Level/DemoSiteEnd.h"
#include "Entities/Crane.h"
#include "Core/Messages/CrewMessage.h"
#include "UI/Interface/AttachedWidget.h"
#include "UI/Items/ItemManager.h"
#include "Core/Scene/GameScene.h"
#include "Core/Scene/GameSiteScene.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/ISiteScene.h"
#include "IBrain.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Graphics/SceneFileNode.h"
#include "Core/Scene/WeatherEffects.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Floor.h"
#include "Construction/Scene/Room.h"
#include "Construction/Scene/RoomLayer.h"
#include "Graphics/CorventOcclusionSceneManager.h"
#include "UI/Menu/LoadScreen.h"
#include "UI/Menu/MainMenu.h"
#include "Core/Messages/EmptyMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/TimeMessage.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Weather/WeatherGenerator.h"
#include "Mechanics/Projects/Budget.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Mechanics/Projects/ProjectServices.h"
#include "Messenger.h"
#include "Settings.h"
#include "Sound/SoundManager.h"
#include "TerminationRequest.h"
#include "Tools/Error.h"
#include "Tools/ExceptionLog.h"
#include "Tools/Stream.h"
#include "Tools/Zobrel.h"
#include "Tools/ZobrelError.h"
#include "Tools/ZobrelItem.h"
#include "Core/Level/TrafficVehicles.h"
#ifdef TERVANE_WITH_WIDGETS
#include "TLSoundification.h"
#endif

namespace Build {

using Tarnwick::Graphics::Engine;
using Tarnwick::Sound::SoundManager;

namespace {

// The fallback for parsing the built-in default tables, which in turn are the fallback for the
// tables in the settings.
const SpeedTable::Factors NoSpeeds = {0, 0, 0, 0, 0};

// The first main menu of a program run opens on the intro screen.
bool g_firstStart = true;

Ogre::Vector3 ToOgre(const Tarnwick::Graphics::Point3& p) { return Ogre::Vector3(p.x, p.y, p.z); }

// DATASOURCE of graphics.xml: a folder under the chosen locale folder, added
// to its resource group when it exists.
Tarnwick::ZobrelItem* OnDataSource(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                                   Tarnwick::Zobrel::AttributeMap& attributes) {
    // A missing attribute reads as empty text, so one test covers both a missing and an empty
    // path.
    const std::string& path = attributes["path"];
    if (path.empty()) return nullptr;
    std::string group = attributes["group"];
    if (group.empty()) group = "General";
    // With the chosen folder "Locale/xy" and the path "Fonts" this looks for "Locale/xy/Fonts".
    std::string folder = LocaleFolders::GetChosenFolder() + "/" + path;
    if (Tarnwick::Stream::FileExists(folder)) reader->GetOwner<Engine>()->AddResourceLocation(folder, group);
    return nullptr;
}

// Asks first, so it can be called for a receiver that has not subscribed, as when a run fails
// before its state subscribed the engine.
void Unsubscribe(Tarnwick::IReceiver* receiver) {
    auto& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(receiver)) messenger.Unsubscribe(receiver);
}

} // namespace

namespace {
// Made on first use, which avoids any question of initialisation order between source files. The
// pointer can be emptied again, so one process can have several engines in turn.
std::unique_ptr<GameEngine>& Instance() {
    static std::unique_ptr<GameEngine> instance;
    return instance;
}
} // namespace

const char* const GameEngine::InterfaceImagesets[3] = {"Advisors.imageset", "Lists.imageset", "Workmen.imageset"};

GameEngine& GameEngine::GetInstance() {
    std::unique_ptr<GameEngine>& instance = Instance();
    // The pointer is set once the constructor has returned. Code run by the constructor must
    // therefore not call GetInstance, which would start a second engine.
    if (!instance) instance.reset(new GameEngine());
    return *instance;
}

// The holder is emptied before the destructor runs, so HasInstance answers false during the
// teardown and GetInstance would make a new engine.
void GameEngine::DeleteInstance() { Instance().reset(); }

bool GameEngine::HasInstance() { return Instance() != nullptr; }

GameEngine::GameEngine()
    : m_gameSpeeds(SpeedTable::Parse(SpeedTable::GameSpeedsDefault, NoSpeeds)),
      m_weatherSpeeds(SpeedTable::Parse(SpeedTable::WeatherSpeedsDefault, NoSpeeds)), m_engine(&Engine::GetInstance()),
      m_saves(std::make_unique<GameSaves>(*this)) {
    SoundManager& sound = SoundManager::GetInstance();
    // The end of one piece of music starts the next, so the project's tracks play in turn without
    // any polling.
    m_musicConnection = sound.MusicFinished.connect([this] { PlayNextMusic(); });
    if (StartUpValues::Get().mute) sound.enabled = false;
#ifdef TERVANE_WITH_WIDGETS
    CEGUI::TLSoundification::GetInstance().RegisterHook(&GameEngine::PlayUiSound);
#endif
    m_currentInputMode = ModeSelect;
    m_pendingState = StateMainMenu;

    Tarnwick::Settings& settings = Tarnwick::Settings::GetInstance();
    // The default tables parsed in the initialiser list are passed along as the fallback.
    m_gameSpeeds = SpeedTable::Parse(settings.GetString(SpeedTable::GameSpeedsKey, SpeedTable::GameSpeedsDefault),
                                     m_gameSpeeds.GetFactors());
    m_weatherSpeeds =
        SpeedTable::Parse(settings.GetString(SpeedTable::WeatherSpeedsKey, SpeedTable::WeatherSpeedsDefault),
                          m_weatherSpeeds.GetFactors());

    // This callback and the others below that capture the engine sit in shared tables which
    // outlive it; the destructor sets them back to null.
    GameTimeSource::Set([this] { return m_clock.GetTime(); });
    // A clock that has posted no hour yet marks none.
    GameTimeSource::SetLastHour([this] {
        // An hour mark of 0 seconds stands for no hour yet, and the current time is given in its
        // place.
        return m_clock.GetHourMark().GetSeconds() ? m_clock.GetHourMark() : m_clock.GetTime();
    });
    LogisticsServices& logistics = LogisticsServices::Get();
    logistics.loadSound = [](const std::string& sample) {
        return SoundManager::GetInstance().LoadSound(sample, SoundManager::Effect);
    };
    // A sound that cannot play leaves the handling as it is; sound errors log themselves.
    logistics.playSoundAt = [](unsigned sound, const Tarnwick::Vector3D<float>& at) {
        try {
            SoundManager::GetInstance().PlaySound3D(sound, Ogre::Vector3(at.x, at.y, at.z), Ogre::Vector3::ZERO,
                                                    SoundManager::EffectsGroup);
        } catch (const Tarnwick::Error&) {}
    };
    logistics.siteMilestone = [] {
        using BuildingConstruction::BuildingManager;
        // HasInstance is asked first because GetInstance is not meant to bring a building manager
        // into being just to answer; without one the milestone is 0.
        return BuildingManager::HasInstance() ? BuildingManager::GetInstance().GetLastMilestone() : 0;
    };
    logistics.addFloorMaterialAmount = [](int16_t floor, float amount) {
        using BuildingConstruction::BuildingManager;
        // The sign chooses the operation, and the manager gets a positive amount either way: 2.5
        // is added, and -2.5 becomes a subtraction of 2.5.
        if (amount >= 0)
            BuildingManager::GetInstance().AddFloorMaterialAmount(floor, amount);
        else
            BuildingManager::GetInstance().SubtractFloorMaterialAmount(floor, -amount);
    };
    ActorModelExRegistry::GetInstance().LoadAll();

    ProjectServices& projects = ProjectServices::Get();
    projects.setSaveAllowed = [this](bool allowed) { SetSaveAllowed(allowed); };
    // The landscaping catalogue lives for the whole run: saves name its types.
    projects.readLandscaping = [](std::map<std::string, std::string>& attributes) {
        LandscapingFactory::GetInstance().ReadProjectLandscaping(attributes);
    };
    LandscapingFactory::InstallReferenceLookups();
    PlayerProfile::SiteFiguresSource() = [] {
        using BuildingConstruction::BuildingManager;
        // In the menu there is no building, and the profile gets default figures.
        return BuildingManager::HasInstance() ? BuildingManager::GetInstance().GetSiteFigures() : SiteFigures();
    };
}

// Takes things down in the order of their use: first the shared callbacks that point here, then
// the signal connections, then the objects these would have reached. The level managers go before
// the camera.
GameEngine::~GameEngine() {
    // The sound system goes with the engine: a catalogue read later loads no sample.
    LogisticsServices::Get().loadSound = nullptr;
    LogisticsServices::Get().playSoundAt = nullptr;
    LogisticsServices::Get().siteMilestone = nullptr;
    GameTimeSource::Set(nullptr);
    GameTimeSource::SetLastHour(nullptr);
    LogisticsServices::Get().addFloorMaterialAmount = nullptr;
    ProjectServices::Get().setSaveAllowed = nullptr;
    ProjectServices::Get().readLandscaping = nullptr;
    ReferenceLookups::Get().landscapingName = nullptr;
    ReferenceLookups::Get().landscapingType = nullptr;
    PlayerProfile::SiteFiguresSource() = nullptr;
#ifdef TERVANE_WITH_WIDGETS
    CEGUI::TLSoundification::Destroy();
#endif
    m_musicConnection.disconnect();
    m_frameConnection.disconnect();
    for (auto& connection : m_inputConnections) connection.disconnect();
    for (auto& connection : m_keyConnections) connection.disconnect();
    // Uninstalled before the object is deleted, so that no sector finds a dangling pointer.
    // Shutdown and UnloadLevel keep the same order.
    ISectorServices::Install(nullptr);
    m_sectorServices.reset();
    m_gameUI.reset();
    for (auto& mode : m_inputModes) mode.reset();
    m_projectors.clear();
    m_deliveryArea.reset();
    m_availabilityRegistry.reset();
    DeleteLevelManagers();
    m_camera.reset();
}

// Starts the game with a window. The steps build on each other: the folder before the engine that
// reads from it, the engine before models, configuration and interface, and the camera before its
// viewport. The caller must not go on when it returns false.
bool GameEngine::Init() {
    // Thumbnails are read from the save folder as a resource location, which must exist.
    Tarnwick::Stream::CreateDirectories(SaveNames::Folder);
    // On false m_initialised stays unset, and Shutdown then leaves the interface sheet alone.
    if (!m_engine->Initialise(StartUpValues::Get().showOptionsDialog, WindowTitle)) return false;
    m_initialised = true;
    // The models' meshes and sounds need the engine's resources.
    Tarnwick::ActorModelManager::GetInstance().LoadAll();

    // The reader's owner is the graphics engine, which OnDataSource fetches back to add the
    // folders to.
    Tarnwick::Zobrel reader(m_engine);
    reader.RegisterHandler("DATASOURCE").function = &OnDataSource;
    reader.Read("Data/Configuration/graphics.xml");

    // The key shortcuts take the keys the GUI leaves, before the camera binds its own.
    KeyShortcuts& keys = KeyShortcuts::GetInstance();
    // Without an input listener the shortcuts stay unconnected and the start goes on.
    if (std::shared_ptr<Tarnwick::Graphics::InputListener> input = m_engine->GetInputListener()) {
        keys.ConnectInput(input->KeyPressed, input->KeyReleased, m_engine->FrameStartedSignal);
        keys.SetKeyTexts(std::make_unique<KeyTextSource>(input));
    }

    InitSceneServices();
    m_camera->CreateViewport(*m_engine);

    // The game's look brings the arrow; an interface file naming no scheme leaves none.
    if (CEGUI::ImageManager::getSingleton().isDefined("TambleLook/MouseArrow"))
        m_engine->SetDefaultMouseCursor("TambleLook", "MouseArrow");
    // The pictures of the interface beside its look.
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    // An imageset whose file is missing is passed over and does not stop the start.
    for (const char* imageset : InterfaceImagesets)
        if (Tarnwick::Stream::FileExists(std::string("Data/Interface/") + imageset)) images.loadImageset(imageset);

    // Logging is turned down at the very end, so the start-up above is still logged at the level
    // set before.
    CEGUI::Logger::getSingleton().setLoggingLevel(CEGUI::Errors);
    Ogre::LogManager::getSingleton().setLogDetail(Ogre::LL_LOW);
    return true;
}

// The start for a process without a window. It makes the models and scene services as Init does,
// but leaves out the graphics configuration, the key shortcuts, the viewport and the interface
// pictures.
void GameEngine::InitWithoutWindow(const std::string& meshFolder) {
    Tarnwick::Stream::CreateDirectories(SaveNames::Folder);
    m_engine->InitialiseWithoutWindow();
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    // The resource root can outlive a game engine started this way, so a second start finds the
    // folder already added and skips the rebuilding of the group.
    if (!groups.resourceLocationExists(meshFolder, "General")) {
        m_engine->AddResourceLocation(meshFolder, "General");
        // The engine without a window made its groups before the meshes were
        // declared: made again, the group holds them, those of the sub-folders too.
        groups.clearResourceGroup("General");
        groups.initialiseResourceGroup("General");
    }
    m_initialised = true;
    // Tells Shutdown to leave the graphics engine running for the next game engine.
    m_withoutWindow = true;
    Tarnwick::ActorModelManager::GetInstance().LoadAll();
    InitSceneServices();
}

// The part common to both starts. The camera is shared between this object and the scene, so both
// must release it before it goes.
void GameEngine::InitSceneServices() {
    m_camera = std::make_shared<GameCamera>("~GameCamera");
    GameScene::GetInstance().SetCamera(m_camera);
    std::vector<SpecialAreaCatalog::LandscapingZoneType> landscapingZones;
    for (const auto& [name, type] : LandscapingFactory::GetInstance().GetAllTypes())
        if (type->IsZone()) {
            SpecialAreaCatalog::LandscapingZoneType zone{name, type->GetComponentType(), std::nullopt};
            // The size is set when both sides are positive. A type of 4 by 0 cells stays without a
            // fixed size.
            if (type->GetWidth() > 0 && type->GetDepth() > 0) zone.size = GridPoint(type->GetWidth(), type->GetDepth());
            landscapingZones.push_back(zone);
        }
    SpecialAreaCatalog::GetInstance().Load(SpecialAreaCatalog::FileName, landscapingZones);
}

// Returns when no further state can begin, and throws again whatever a frame threw.
// BeginPendingState and EndRunningState come in pairs except on a failure, where the running state
// is left standing.
void GameEngine::Run() {
    // A run that failed keeps its frame connection; without this test a second call would connect
    // again and update twice a frame.
    if (!m_frameConnection.connected())
        m_frameConnection =
            m_engine->FrameStartedSignal.connect([this](const Ogre::FrameEvent& event) { OnFrameStarted(event); });
    ConnectInputListeners();
    try {
        while (BeginPendingState()) {
            RenderUntilStateChange();
            EndRunningState();
        }
    } catch (...) {
        // A failed frame leaves the run as it stands, but the engine no longer listens.
        Unsubscribe(this);
        throw;
    }
    m_frameConnection.disconnect();
    for (auto& connection : m_inputConnections) connection.disconnect();
}

// Starts what m_pendingState names and tells whether there is something to render. City map and
// demo info are screens of the menu, and a level with a save is a level that loads it on top.
bool GameEngine::BeginPendingState() {
    if (m_pendingState == StateMainMenu || m_pendingState == StateCityMap || m_pendingState == StateDemoInfo) {
        BeginMenu();
        return true;
    }
    if (m_pendingState == StateLevel || m_pendingState == StateLevelWithSave) {
        BeginLevel();
        return true;
    }
    // A render loop that ended with nothing to go on to (the window was
    // closed, or no known state was set) ends the program rather than spinning.
    m_pendingState = StateQuit;
    return false;
}

void GameEngine::EndRunningState() {
    // Remembered and cleared first, so while the state is taken down the engine already counts as
    // running nothing.
    const RunningState running = m_running;
    m_running = RunningNothing;
    // The engine leaves the messenger before the teardown, so messages posted by it no longer
    // reach HandleMessage.
    Unsubscribe(this);
    auto& messenger = Tarnwick::Messenger::GetInstance();
    if (running == RunningMenu) {
        // The menu shares CreateLevelObjects and DestroyLevelObjects with the level, but has no
        // level to unload.
        DestroyLevelObjects();
        m_inputModes[MenuSlot].reset();
        RunReceivers::Release(messenger, "menu");
    } else if (running == RunningLevel) {
        UnloadLevel();
        RunReceivers::Release(messenger, "level");
    }
}

void GameEngine::BeginMenu() {
    m_inputModes[MenuSlot] = std::make_unique<Menu::MainMenu>();
    Menu::MainMenu* menu = GetMainMenu();
    if (m_pendingState == StateCityMap) {
        SoundManager& sound = SoundManager::GetInstance();
        if (!sound.IsMusicPlaying()) sound.PlayMusic("Menu");
        // Entry mode 3 is replaced by the career mode; other values go to the project manager
        // unchanged.
        ProjectManager::GetInstance().SetMode(m_menuEntryMode == 3 ? ProjectManager::CareerMode : m_menuEntryMode);
    }
    // Must come before m_pendingState is cleared below, since the screen is chosen from it.
    menu->ShowScreen(EntryScreen(m_pendingState, g_firstStart));
    m_camera->SwitchToCamera(1);

    // Left set, the pending state would make the first Update stop the rendering again.
    m_pendingState = StateNone;
    m_running = RunningMenu;
    CreateLevelObjects(true);
    Tarnwick::Messenger::GetInstance().Subscribe(this);
}

void GameEngine::BeginLevel() {
    // Kept in a local, because the pending state can change while the level starts.
    bool withSave = m_pendingState == StateLevelWithSave;
    m_running = RunningLevel;
    // With no level requested, the one named by the start-up values is taken.
    StartLevel(m_requestedLevel.empty() ? StartUpValues::Get().levelName : m_requestedLevel, true);
    // A save that cannot be read ends the level it was to be read into.
    if (withSave && !m_saves->LoadGameAtLevelStart(m_requestedSave)) SetNextState(StateMainMenu);
    // Subscribed before the message below is posted, so the engine gets it too and reads the
    // tutorial script.
    Tarnwick::Messenger::GetInstance().Subscribe(this);
    // A level read from a save starts as a loaded one, which also ends the load's message 47.
    EmptyMessage started(withSave ? MSG_SAVEGAME_LOADED : MSG_LEVEL_STARTED);
    Tarnwick::Messenger::GetInstance().Post(started);
    // Clears the request for the level just begun, but keeps a different state set meanwhile.
    // After a failed load the main menu stays pending, and the first frame ends the level.
    if (m_pendingState == StateLevel || m_pendingState == StateLevelWithSave) m_pendingState = StateNone;
}

// Picks the menu's first screen. The intro is used up when the menu opens without a special
// screen: a run that begins on the city map still shows the intro at the next plain main menu.
int GameEngine::EntryScreen(int state, bool& firstStart) {
    if (state == StateCityMap) return Menu::Menu::CityMapScreen;
    if (state == StateDemoInfo) return Menu::Menu::DemoInfoScreen;
    int screen = firstStart ? Menu::Menu::IntroScreen : Menu::Menu::RootScreen;
    firstStart = false;
    return screen;
}

// Blocks until the render loop ends. An exception from a frame was stored by OnFrameStarted and is
// thrown here, outside the loop.
void GameEngine::RenderUntilStateChange() {
    m_frameFailure = nullptr;
    m_engine->StartRendering();
    if (m_frameFailure) {
        // Moved to a local and cleared first, so the member holds nothing old when rendering
        // starts again.
        std::exception_ptr failure = m_frameFailure;
        m_frameFailure = nullptr;
        std::rethrow_exception(failure);
    }
}

// Ends the services while the graphics engine still runs. It has to cope with a start or a level
// that got only part of the way, so it releases things that may not exist.
void GameEngine::Shutdown() {
    // The advisors leave the messenger while it lives.
    m_advisors.Deactivate();
    m_advisors.Clear();
    for (auto& mode : m_inputModes) mode.reset();
    ISectorServices::Install(nullptr);
    m_sectorServices.reset();
    m_gameUI.reset();
    m_projectors.clear();
    BonusCatalog::DeleteInstance();
    // A level that failed part-way leaves its weather subscribed to the messenger.
    GameScene::GetInstance().SetWeather(nullptr);
    // The scenes are released while both scene singletons are alive, and then these are deleted.
    GameScene::GetInstance().ReleaseScenes();
    BuildingSiteScene::DeleteInstance();
    GameScene::DeleteInstance();
    if (m_initialised) m_engine->SetGUISheet(nullptr);
    // The camera goes before the graphics engine is shut down below.
    m_camera.reset();
    // Also after a start-up that failed half-way: Ogre must not be left for the
    // exit, where its plug-ins can no longer shut down. The root without a
    // window has none and stays for the next game engine of the process.
    if (!m_withoutWindow) m_engine->Shutdown();
    m_initialised = false;
}

// Just notes the wish. The current frame runs on, Update stops the rendering at its end, and Run
// then changes the state. The input mode falls back to selecting in the meantime.
void GameEngine::SetNextState(int state) {
    m_pendingState = state;
    m_currentInputMode = ModeSelect;
}

// Null while the menu slot is empty. The unchecked cast relies on BeginMenu having put a MainMenu
// there.
Menu::MainMenu* GameEngine::GetMainMenu() const {
    return static_cast<Menu::MainMenu*>(m_inputModes[MenuSlot].get());
}

void GameEngine::OnFrameStarted(const Ogre::FrameEvent&) {
    // An exception must not unwind through the render loop: it is logged where
    // it happened, stops the loop and is raised again by Run once the loop has
    // returned.
    try {
        Update();
    } catch (...) {
        // Keeps the first failure: a further one before the loop has ended neither replaces it nor
        // is logged.
        if (!m_frameFailure) {
            m_frameFailure = std::current_exception();
            Tarnwick::ExceptionLog::GetInstance().Trace("The frame update failed: " + ErrorText::Of(m_frameFailure));
        }
        m_engine->StopRendering();
    }
}

// A refused second start hands its command line over; it is written to the log and not acted on.
void GameEngine::TakeHandOver() {
    SingleInstanceGuard* guard = SingleInstanceGuard::GetInstance();
    std::string commandLine;
    if (guard && guard->TakeHandOver(commandLine))
        Tarnwick::ExceptionLog::GetInstance().Trace("Another start of the game was refused; its command line: " +
                                                    commandLine);
}

// One frame of the game. Requests to end are handled in any state, while the level's part is
// skipped in the menu and once a new state is pending.
void GameEngine::Update() {
    TakeHandOver();
    Ogre::RenderWindow* window = m_engine->GetRenderWindow();
    // The window's close button and the termination signals end the game as
    // Quit does, also when they came during a change of state.
    if (m_engine->TakeWindowCloseRequest()) m_closeRequested = true;
    // The flag also keeps the signal from being logged again in each later frame.
    if (!m_closeRequested && Platform::TerminationRequest::GetSignal() != 0) {
        m_closeRequested = true;
        Tarnwick::ExceptionLog::GetInstance().Trace(
            "Signal " + std::to_string(Platform::TerminationRequest::GetSignal()) + " received: the game ends");
    }
    // Quitting waits while another state is pending. The request stays set, so a close that came
    // during the change to a level takes effect in that level's first frame.
    if (window && (window->isClosed() || m_closeRequested) && m_pendingState == StateNone) SetNextState(StateQuit);

    if (!m_inputModes[MenuSlot] && m_pendingState == StateNone) {
        if (IInputManager* mode = m_inputModes[m_currentInputMode].get()) mode->Update();
        if (m_gameUI) m_gameUI->UpdateInfoText();
        AdvanceGameTime();
        if (std::shared_ptr<WeatherGenerator> weather = GetWeather()) weather->Update(m_engine->GetFrameTime());
        Traffic::TrafficManager::GetInstance().Update();
        UpdateTutorial();
        // The widgets attached to things in the scene are laid out anew when the camera has moved;
        // clearing the flag afterwards spares this work while it stands still.
        if (m_camera && m_camera->HasMoved()) {
            if (m_gameUI) m_gameUI->LayoutAttachedWidgets();
            m_camera->ClearMoved();
        }
        // Comes after the input mode and the camera had their turn, so the planes belong to the
        // picture about to be drawn.
        UpdateOccluders();
        if (m_camera)
            SoundManager::GetInstance().UpdateListener(ToOgre(m_camera->GetWorldPosition()), ToOgre(m_camera->GetUp()),
                                                       ToOgre(m_camera->GetDirection()));
    }
    // Placed last, so a state asked for anywhere in this frame ends the loop without waiting for
    // the next one.
    if (m_pendingState != StateNone) m_engine->StopRendering();
}

// Moves the clock on by the frame time, the multiplier from the settings and the engine's speed. A
// frame that changes no displayed time ends early; the clock text follows every change, the
// message goes out when an hour has passed.
void GameEngine::AdvanceGameTime() {
    float multiplier = Tarnwick::Settings::GetInstance().GetFloat(TimeMultiplierKey, DefaultTimeMultiplier);
    GameClock::Step step = m_clock.Advance(m_engine->GetFrameTime(), multiplier, m_engine->GetSpeedFactor());
    if (!step.timeChanged) return;
    if (m_gameUI) m_gameUI->SetClockTime(m_clock.GetTime().GetSeconds());
    if (step.hourPassed) {
        TimeMessage message(MSG_TIME_CHANGED, m_clock.GetTime());
        Tarnwick::Messenger::GetInstance().Post(message);
    }
}

void GameEngine::SetGameSpeed(int index) {
    // An index outside the table is ignored, and neither speed changes nor is a message sent.
    if (index < 0 || index >= SpeedTable::Count) return;
    m_engine->SetSpeedFactor(m_gameSpeeds[index]);
    // The same index is used in the weather's own table, so weather can run at a different factor
    // from the game at each step.
    if (std::shared_ptr<WeatherGenerator> weather = GetWeather()) weather->SetSpeedFactor(m_weatherSpeeds[index]);
    EmptyMessage changed(MSG_GAME_SPEED_CHANGED);
    Tarnwick::Messenger::GetInstance().Post(changed);
}

void GameEngine::Pause() {
    // Read before the interface is switched to 0, so that Resume can select the same speed again.
    m_speedBeforePause = m_engine->GetSpeedFactor();
    if (m_gameUI) m_gameUI->SelectGameSpeedButton(0.0f);
    m_paused = true;
    m_engine->SetWindowPaused(true);
}

void GameEngine::Resume() {
    m_engine->SetWindowPaused(false);
    m_paused = false;
    // The window is running again by now, and the button brings back the speed that Pause stored;
    // the stored value is then reset.
    if (m_gameUI) m_gameUI->SelectGameSpeedButton(m_speedBeforePause);
    m_speedBeforePause = -1.0f;
}

// Gives the scene manager the horizontal planes of the building that hide what lies behind them.
// The lists are rebuilt from the building scene on each call, so no plane of a removed floor
// stays. With another kind of scene manager nothing happens.
void GameEngine::UpdateOccluders() {
    auto* manager = dynamic_cast<Tarnwick::Graphics::CorventOcclusionSceneManager*>(m_engine->GetSceneManager());
    if (!manager) return;
    BuildingSiteScene::OccluderPlanes planes;
    BuildingSiteScene::GetInstance().CollectOccluderPlanes(planes);
    manager->m_occluders.clear();
    const GameScene& scene = GameScene::GetInstance();
    const float s = scene.GetCellSize();
    const GameScene::Point& origin = scene.GetSiteOrigin();
    for (auto& [height, zone] : planes) {
        // Normalised before its rectangles are read, as these are what the manager gets.
        zone.Normalize();
        auto& rectangles = manager->m_occluders[height];
        // Grid edges become world coordinates: with cells of size 2 and an origin at x 10, the
        // edge 3 lies at 3 * 2 + 10 = 16.
        for (const Rectangle& r : zone.GetRectangles())
            rectangles.push_back({float(r.x0) * s + origin.x, float(r.z0) * s + origin.z, float(r.x1) * s + origin.x,
                                  float(r.z1) * s + origin.z});
    }
}

std::shared_ptr<WeatherGenerator> GameEngine::GetWeather() const { return GameScene::GetInstance().GetWeather(); }

// The one place where a change of floor is passed on: camera, input mode, interface and building
// manager get the same number. Code that moved just the camera would leave the others behind.
void GameEngine::SetCurrentFloor(int16_t floor) {
    using BuildingConstruction::BuildingManager;
    // The interface shows no hint of the next floor yet: only whether it would is kept.
    if (m_currentInputMode == ModeSector) {
        try {
            const int16_t highest = BuildingManager::GetInstance().GetHighestActiveFloor();
            // With the highest active floor at 4 the scene must reach at least floor 5 for the
            // hint. A building with nothing constructible leaves the hint as it was.
            if (GameScene::GetInstance().GetTopFloor() >= highest + 1) m_nextFloorHint = true;
        } catch (const BuildingConstruction::NothingConstructible&) {}
    } else if (m_currentInputMode == ModePlaceCrane) {
        // Cranes are placed from the ground floor, whichever floor was asked for.
        floor = GameScene::GetInstance().GetGroundFloor();
    } else {
        m_nextFloorHint = false;
    }
    if (m_camera) m_camera->SetCurrentFloor(floor);
    if (IInputManager* mode = GetInputMode(m_currentInputMode)) mode->SetFloor(floor);
    if (m_gameUI) m_gameUI->OnFloorChanged(floor);
    // Asked for first, because the camera and interface can change floors when no building exists.
    if (BuildingManager::HasInstance()) BuildingManager::GetInstance().SetCurrentFloorButton(floor);
}

// Sends the selected crew to the same block on another floor by posting a message. It does nothing
// without a normal input mode, a selected crew or the crew management; a crew number of 0 means
// none is selected.
void GameEngine::MoveSelectedCrewToFloor(int16_t floor) {
    auto* normal = dynamic_cast<InputManagerModeNormal*>(GetInputMode(ModeNormal));
    if (!normal || normal->GetSelectedCrew() == 0 || !m_crewManagement) return;
    GridPosition block;
    try {
        // The crew may be gone although its number is still selected, and the call then ends
        // without a message.
        block = m_crewManagement->GetCrew(normal->GetSelectedCrew()).GetRallyBlock();
    } catch (const CrewManagement::UnknownCrew&) {
        return;
    }
    // The block keeps its x and z from the rally point and gets the new floor.
    block.floor = floor;
    GameScene::Point centre = GameScene::GetInstance().GetBlockCentre(block, false);
    if (centre.y == 0.0f) centre.y = 10.0f;
    CrewMessage moved(MSG_CREW_MOVED);
    moved.rallyCrew = normal->GetSelectedCrew();
    moved.action = 0;
    moved.point = centre;
    Tarnwick::Messenger::GetInstance().Post(moved);
}

int16_t GameEngine::GetCurrentFloor() const { return GameScene::GetInstance().GetCurrentFloor(); }

void GameEngine::FloorUp() {
    // m_floorRange counts from the ground floor, while the current floor counts from the lowest
    // one at 0. With the range from -3 to 10 the highest floor is 10 - (-3) = 13, and a step up
    // from 13 stays there.
    SetCurrentFloor(std::min<int16_t>(int16_t(GetCurrentFloor() + 1), int16_t(m_floorRange[1] - m_floorRange[0])));
}

void GameEngine::FloorDown() { SetCurrentFloor(std::max<int16_t>(int16_t(GetCurrentFloor() - 1), 0)); }

void GameEngine::FloorReset() { SetCurrentFloor(GameScene::GetInstance().GetGroundFloor()); }

short GameEngine::GetBlocksForSectorSupplyArea() const {
    return static_cast<short>(
        Tarnwick::Settings::GetInstance().GetInt("/SETTINGS/ENVIRONMENT/BLOCKS_FOR_SECTOR_SUPPLY_AREA", 6));
}

short GameEngine::GetSearchRadiusForSectorWaste() const {
    return static_cast<short>(
        Tarnwick::Settings::GetInstance().GetInt("/SETTINGS/ENVIRONMENT/SEARCH_RADIUS_FOR_SECTOR_WASTE", 10));
}

// Builds a whole level. The order matters: the managers come before the scene that uses them, the
// building before the camera's floor is set, and the interface before the sector services that
// receive it. Sound is off during the building and comes back at the end unless the game is muted.
void GameEngine::StartLevel(const std::string& level, bool withLoadScreen) {
    Tarnwick::Messenger::GetInstance();
    SoundManager& sound = SoundManager::GetInstance();
    sound.enabled = false;
    // No music at all in a muted game.
    if (withLoadScreen && !StartUpValues::Get().mute) sound.PlayMusic("Loading");
    if (withLoadScreen) {
        m_loadScreen = std::make_unique<LoadScreen>();
        m_loadScreen->SetProgress(0.01f);
    }
    // Set before the managers and the scene are made, so the level's name can be asked for while
    // they load; UnloadLevel clears it.
    m_currentLevel = level;

    // LoadLevel needs the logistics for the delivery area and the task master for the floor range,
    // so the managers must exist first.
    CreateLevelManagers();
    LoadLevel(level, withLoadScreen);
    // Before the camera's floor: floors made after it would all show.
    ShowBuilding();
    PrepareBuilding();

    // Stored relative to the ground floor: with the bottom at 0, the ground at 3 and the top at 13
    // this gives -3 and 10.
    m_floorRange = {int16_t(m_camera->GetBottomFloor() - m_camera->GetGroundFloor()),
                    int16_t(m_camera->GetTopFloor() - m_camera->GetGroundFloor())};
    m_camera->SwitchToCamera(0);
    m_camera->SetCurrentFloor(m_camera->GetGroundFloor());
    m_camera->ReadSettings();
    if (m_loadScreen) {
        m_loadScreen->SetProgress(1.0f);
        m_loadScreen.reset();
    }
    if (m_gameUI) {
        m_gameUI->Init(GameUI::LayoutFile);
        m_gameUI->CreateOrganizationWindow();
    }
    // Gets plain pointers to the interface and the decorable manager, so UnloadLevel resets it
    // before those go.
    m_sectorServices = std::make_unique<GameSectorServices>(m_gameUI.get(), m_decorableManager.get());
    ISectorServices::Install(m_sectorServices.get());
    // The interface shows the building layer; the demo's settings may choose another.
    if (DebugDisplayedLayer() >= 0) SetDisplayedLayer(DebugDisplayedLayer());

    m_crewManagement->CreateInitialCrews();
    BonusCatalog& bonuses = BonusCatalog::GetInstance();
    // UnloadLevel deletes the catalogue, so this usually reads the file; one that is already
    // loaded is kept.
    if (!bonuses.IsLoaded()) bonuses.Read(BonusCatalog::FileName);
    m_humanResource->RegisterGroups(*m_availabilityRegistry);
    m_vehiclePark->RegisterModels(*m_availabilityRegistry);
    // The vehicle park reaches the other managers through these callbacks. Those going through the
    // engine look the manager up at the call and give an empty answer when it is not there.
    VehiclePark::Services parkServices;
    // A plain pointer, which is why DeleteLevelManagers resets the park before the crew
    // management.
    parkServices.crews = m_crewManagement.get();
    parkServices.nextArrivalPoint = [this] {
        return m_deliveryArea ? m_deliveryArea->GetNextArrivalPoint() : VehiclePark::Point();
    };
    parkServices.updateVehicleNeed = [](int16_t floor, const VehicleNeed& need) {
        // The need is copied into a shared object, since the reference is good for the length of
        // the call and the building manager may keep what it gets.
        BuildingConstruction::BuildingManager::GetInstance().UpdateVehicleNeed(floor, std::make_shared<VehicleNeed>(need));
    };
    parkServices.updateWorkerNeed = [](int16_t floor, const WorkerNeed& need) {
        BuildingConstruction::BuildingManager::GetInstance().UpdateWorkerNeed(floor, std::make_shared<WorkerNeed>(need));
    };
    parkServices.professionText = [this](int32_t profession) {
        return m_humanResource ? m_humanResource->GetProfessionText(profession) : std::string();
    };
    parkServices.findDriver = [this](Vehicle& machine, Tarnwick::Sequence& sequence) {
        return m_humanResource ? m_humanResource->FindDriver(machine, sequence) : nullptr;
    };
    ActorServices::Get().hasDriverFor = [this](const Tarnwick::BaseActor& machine) {
        return m_humanResource && m_humanResource->HasDriverFor(machine);
    };
    // Tells whether an actor's current work is waiting for material from it. The workers'
    // assignments are searched for the actor first; if none fits and the actor is a vehicle, the
    // park is asked for its subtask. An actor without a subtask awaits nothing.
    ActorServices::Get().awaitsMaterial = [this](const Tarnwick::BaseActor& actor) {
        std::shared_ptr<SubTask> subTask;
        if (m_humanResource)
            for (const auto& [worker, assigned] : m_humanResource->GetAssignments())
                if (worker->GetActor() == &actor) subTask = assigned;
        if (!subTask)
            if (const auto* machine = dynamic_cast<const Vehicle*>(&actor))
                subTask = m_vehiclePark->GetSubTaskOfVehicle(machine);
        return subTask && subTask->AwaitsMaterialFrom(&actor);
    };
    m_vehiclePark->SetServices(std::move(parkServices));
    bonuses.SetCrewManagement(m_crewManagement.get());
    bonuses.RegisterAll(*m_availabilityRegistry);
    // The advisors get the crew management before their file is loaded.
    m_advisors.SetCrewManagement(m_crewManagement.get());
    m_advisors.Load(AdvisorManager::FileName);

    m_musicCounter = 0;
    PlayNextMusic();
    // From here on Update passes its calls to the normal mode; the pending state had left the
    // selecting mode in place.
    m_currentInputMode = ModeNormal;
    ProjectManager& projects = ProjectManager::GetInstance();
    // The sector types and the budget belong to the project and not to the level, so they are
    // started afresh for it.
    projects.RequireCurrentProject().ResetSectorInfos();
    projects.StartBudget();
    if (m_deliveryArea) {
        DeliveryArea* area = m_deliveryArea.get();
        // Captures the area itself and not the engine. UnloadLevel must therefore clear this
        // callback before it deletes the area.
        LogisticsServices::Get().siteEntry = [area] { return area->GetPosition(); };
    }
    m_deliveryTrucks = std::make_unique<DeliveryTrucks>(*m_logistics);
    // The effects hold a reference to the load meshes. Old effects must go before the meshes are
    // replaced, and new ones are made after them.
    m_handlingEffects.reset();
    m_loadMeshes = std::make_unique<LoadMeshes>();
    m_handlingEffects = std::make_unique<HandlingEffects>(*m_loadMeshes);
    int32_t endHours = 0;
    // Made when the environment variable gives a usable number of hours; otherwise the member is
    // left as it is.
    if (DemoSiteEnd::ReadHours(std::getenv(DemoSiteEnd::HoursVariable), endHours))
        m_siteEnd = std::make_unique<DemoSiteEnd>(endHours);
    // A muted game stays muted through every level.
    sound.enabled = !StartUpValues::Get().mute;
}

// Releases what CreateLevelManagers made, called both when a level is unloaded and by the
// destructor, so it must work when nothing is left to release. Callbacks and plain pointers in the
// shared tables are cleared along with the managers they lead to.
void GameEngine::DeleteLevelManagers() {
    // Replaces the whole table by an empty one, which drops the driver and material callbacks
    // before the managers they ask are deleted.
    ActorServices::Get() = ActorServices();
    ReferenceLookups::Get().sectorKey = nullptr;
    ReferenceLookups::Get().sectorByKey = nullptr;
    ReferenceLookups::Get().facilityPosition = nullptr;
    ReferenceLookups::Get().facilityAt = nullptr;
    m_decorableManager.reset();
    Traffic::TrafficManager::DeleteInstance();
    m_humanResource.reset();
    m_taskMaster.reset();
    m_architect.reset();
    m_architectServices.reset();
    m_vehiclePark.reset();
    // The table holds a plain pointer, so this and the callbacks below are cleared before the
    // logistics goes.
    LogisticsServices::Get().logistics = nullptr;
    LogisticsServices::Get().addHandling = nullptr;
    LogisticsServices::Get().purchaseIntoDeliveryArea = nullptr;
    LogisticsServices::Get().earthLimit = nullptr;
    LogisticsServices::Get().dumpsters = nullptr;
    m_logistics.reset();
    // The catalogue is told that the crews are going before they are deleted.
    BonusCatalog::GetInstance().SetCrewManagement(nullptr);
    m_crewManagement.reset();
    m_buildingSite.reset();
    // The current profile is taken away when it is the engine's own; one set from elsewhere stays.
    if (PlayerProfile::GetCurrent() == &m_profile) PlayerProfile::SetCurrent(nullptr);
}

void GameEngine::SetArchitect(std::unique_ptr<Architect> architect) { m_architect = std::move(architect); }

void GameEngine::AddLoadProgress(float fraction) {
    // Levels started without a load screen come here too, and the call is then ignored.
    if (m_loadScreen) m_loadScreen->AddProgress(fraction);
}

// Fills the scene in the order the parts need: weather and scene data, ambient actors, traffic,
// ground, delivery area, floors, path finder, and last the things that hang under the floors.
void GameEngine::LoadLevel(const std::string& level, bool withLoadScreen) {
    // The load screen StartLevel opened, if withLoadScreen.
    (void)withLoadScreen;
    CreateLevelObjects(false);
    GameScene& scene = GameScene::GetInstance();
    auto effects = std::make_unique<WeatherEffects>();
    // The plain pointer is taken before the ownership moves to the weather generator, because the
    // node has to be hung into the scene further down.
    WeatherEffects* weatherNode = effects.get();
    scene.SetWeather(std::make_shared<WeatherGenerator>(std::move(effects)));
    // For the level "Site1" this looks for "Site1_animations.xml" in the level folder. The ambient
    // actors and the traffic are both read from it.
    const std::string animations = Tarnwick::Stream::FindFile(GameScene::LevelFolder + level + "_animations.xml");
    scene.Load(LevelConfigurationReader::MetricsFile, LevelConfigurationReader::AreasFile,
               LevelConfigurationReader::ClimateFile, LevelConfigurationReader::GraphicsFile, level);
    ReadLevelAnimations(animations);
    Traffic::TrafficManager::GetInstance().SetVehicleServices(TrafficVehicles::Make());
    Traffic::TrafficManager::GetInstance().Load(animations);
    scene.BuildGround(nullptr);
    scene.BuildOccluderZones();
    // The delivery area lays its cells through the site's scene.
    if (!m_siteScene) m_siteScene = std::make_unique<GameSiteScene>();
    ISiteScene::Install(m_siteScene.get());
    // The task master was made before the level's floors were known.
    if (m_taskMaster) m_taskMaster->SetFloorRange(scene.GetBottomFloor(), scene.GetTopFloor());
    CreateDeliveryArea();
    scene.BuildFloorScenes(level, scene.GetBasementMesh(), nullptr);
    // After the delivery area, whose aisle points split the walkable ground.
    SetUpPathFinder();
    BuildingSiteScene& site = BuildingSiteScene::GetInstance();
    // The floors exist from here on. The ground floor carries the weather node, while the weather
    // generator still owns it.
    site.GetFloor(scene.GetGroundFloor()).AddChild(weatherNode);
    AttachNamedActorsToFloors();
    site.SetRoomVisible(RoomLayer::ActorDecoration, BuildingSiteScene::IsAnimatedDecorationEnabled());
    ReadProjectors();
    AddLoadProgress(0.05f);
    scene.ApplyMeshChanges();
}

// Game actors follow the floor under their feet from frame to frame; until
// they do, the ambient actors (made before the ground clears the building-site
// scene) are put under their floor's animated decoration once the scene is built.
void GameEngine::AttachNamedActorsToFloors() {
    GameScene& scene = GameScene::GetInstance();
    for (auto& [name, actor] : m_namedActors) {
        auto* node = dynamic_cast<Tarnwick::Graphics::Actor*>(actor);
        // Passes over actors that are no graphics actors and those that already have a parent, so
        // a second call moves nothing.
        if (!node || node->GetParent()) continue;
        auto* game = dynamic_cast<ActorEx*>(node);
        if (game && game->IsFloorFrozen()) continue;
        const Tarnwick::Graphics::Point3 feet = node->GetPosition();
        // Feet within 0.001 of height 0 count as standing on the ground floor, so a tiny rounding
        // error cannot put the actor a floor lower.
        const int16_t floor = std::fabs(feet.y) < 0.001f
                                  ? scene.GetGroundFloor()
                                  : scene.WorldToBlock(GameScene::Point(feet.x, feet.y, feet.z)).floor;
        if (game)
            game->AttachToFloorNode(floor);
        else
            BuildingSiteScene::GetInstance().GetFloor(floor).GetRoom(RoomLayer::ActorDecoration).AddChild(node);
        // The world position was read before the actor got its parent, and setting it again keeps
        // the actor where it stood.
        node->PlaceAt(feet);
    }
}

// The level's delivery area across the site's border at its entry.
void GameEngine::CreateDeliveryArea() {
    // The entry, the lowest and the highest corner of the site are turned from world points into
    // blocks, because the area is laid out on the grid.
    GameScene& scene = GameScene::GetInstance();
    DeliveryArea::Site site;
    site.side = scene.GetEntrySide();
    site.entry = scene.WorldToBlock(scene.GetEntryPoint());
    site.minimum = scene.WorldToBlock(scene.GetSiteOrigin());
    site.maximum = scene.WorldToBlock(scene.GetSiteMaximum());
    site.groundFloor = scene.GetGroundFloor();
    site.metrics = scene.GetDeliveryAreaMetrics();
    m_deliveryArea = DeliveryArea::Create(*m_logistics, site);
    // A plain pointer for the handling code; UnloadLevel clears it before deleting the area.
    LogisticsServices::Get().deliveryArea = m_deliveryArea.get();
}

// Prepares the walkable ground for a level: one rectangle over the site at height 0, with the
// blocks of unused volumes cut out and a split along the delivery area's aisle.
void GameEngine::SetUpPathFinder() {
    using Tarnwick::PathFinding::PathFinder;
    using Tarnwick::PathFinding::Point;
    PathFinder& finder = PathFinder::GetInstance();
    // Both converters write into the caller's point and return it, the form the path finder
    // expects. UnloadLevel takes them away again.
    finder.SetGridToWorldConverter(
        [](Point& out, const Point& in) -> Point& { return out = GameScene::PathToWorld(in); });
    finder.SetWorldToGridConverter(
        [](Point& out, const Point& in) -> Point& { return out = GameScene::WorldToPath(in); });
    GameScene& scene = GameScene::GetInstance();
    const int w = scene.GetWidthInBlocks(), d = scene.GetDepthInBlocks();
    const int16_t g = int16_t(scene.ComputeGroundFloor());
    // The two corners are the centre of block 0 and that of the block one past the last: with a
    // width of 20, blocks 0 to 19 exist and the second corner is taken at 20.
    Point a = scene.GetBlockCentre(GridPosition(0, g, 0), false),
          b = scene.GetBlockCentre(GridPosition(int16_t(w), g, int16_t(d)), false);
    a.y = b.y = 0;
    finder.Reset(PathFinder::GameLevelCount);
    // The grid may run against the world's axes, so the smaller and the larger coordinate are
    // sorted out for each axis.
    finder.AddWalkableArea(Point(std::min(a.x, b.x), 0, std::min(a.z, b.z)),
                           Point(std::max(a.x, b.x), 0, std::max(a.z, b.z)));
    for (int x = 0; x < w; ++x)
        for (int z = 0; z < d; ++z) {
            // The volumes are tested with the block centre on floor 0 at its real height; for the
            // removal the height is set to 0, where the walkable ground lies.
            Point centre = scene.GetBlockCentre(GridPosition(int16_t(x), 0, int16_t(z)), false);
            for (const BoundingBox& volume : scene.GetUnusedVolumes())
                if (volume.Contains(centre)) {
                    Point ground = centre;
                    ground.y = 0;
                    finder.RemoveBlock(ground, {1, 1, 1, 1});
                }
        }
    // A site without blocks or without a delivery area has nothing to split.
    if (w > 0 && d > 0 && m_deliveryArea)
        finder.SplitArea(m_deliveryArea->GetFirstAislePoint(), m_deliveryArea->GetSecondAislePoint());
}

void GameEngine::SetDisplayedLayer(int layer) {
    // Values outside the range are ignored and the layer shown stays as it was.
    if (layer < RoomLayer::Blueprint || layer > RoomLayer::Future) return;
    m_displayedLayer = layer;
    BuildingSiteScene& site = BuildingSiteScene::GetInstance();
    // The normal mode may not exist, and the layer then changes in the scene alone.
    auto* normal = dynamic_cast<InputManagerModeNormal*>(GetInputMode(ModeNormal));
    for (int32_t shown : {RoomLayer::Blueprint, RoomLayer::Building, RoomLayer::Future}) {
        site.SetRoomVisible(shown, shown == layer);
        // The normal mode picks on the layer shown.
        if (normal) normal->SetPickLayer(shown, shown == layer);
    }
}

// Places the demo building when the settings name a file for it, and then chooses the visible
// layer. The layer comes second so that it also covers the floors just placed.
void GameEngine::ShowBuilding() {
    Tarnwick::Settings& settings = Tarnwick::Settings::GetInstance();
    const std::string file = settings.GetString(DemoBuilding::SettingKey, "");
    GameScene& scene = GameScene::GetInstance();
    if (!file.empty()) DemoBuilding(file).Place(scene, DemoBuilding::SiteOf(scene));
    const int layer = DebugDisplayedLayer();
    // A negative answer means that the settings name no layer, and the building layer is shown.
    SetDisplayedLayer(layer < 0 ? int(RoomLayer::Building) : layer);
}

int GameEngine::DebugDisplayedLayer() const {
    const std::string word = Tarnwick::Settings::GetInstance().GetString(DisplayedLayerKey, "");
    return word.empty() ? -1 : GetRoomLayerFromString(word);
}

// The site starts undug: the player traces the excavation in the scouring
// mode, and its confirmation gives the lowest floor its grid.
void GameEngine::PrepareBuilding() {
    using BuildingConstruction::BuildingManager;
    // LoadLevel has normally made the scene already; the test lets this method work without
    // relying on that.
    if (!m_siteScene) m_siteScene = std::make_unique<GameSiteScene>();
    ISiteScene::Install(m_siteScene.get());
    BuildingManager& manager = BuildingManager::GetInstance();
    // The architect is set before the floors are initialised, so that they can already ask it.
    manager.SetArchitect(m_architect.get());
    manager.InitializeFloors();
    // The vehicle park and logistics answer for themselves as they come.
    SiteServices& services = SiteServices::Get();
    // The site's callbacks test their manager at each call and not here, since managers can go
    // while the table still stands. A missing human resource counts as having no employees.
    // UnloadLevel swaps in an empty table.
    services.hasNoEmployees = [this] { return !m_humanResource || m_humanResource->HasNoEmployees(); };
    services.dismissAll = [this] {
        if (m_humanResource) m_humanResource->DismissAll();
    };
    services.careerName = [](int32_t profession) { return HumanResource::GetCareerName(profession); };
    services.vehicleModelName = [this](int32_t kind) {
        // The name is used as text, so an unknown kind or a missing park gives an empty one and no
        // exception.
        try {
            return m_vehiclePark ? m_vehiclePark->GetModelByKind(kind).GetName() : std::string();
        } catch (const VehiclePark::NoVehicleModelFound&) {
            return std::string();
        }
    };
    if (m_humanResource) {
        m_humanResource->GetServices().updateWorkerNeed = [](int16_t floor, const WorkerNeed& need) {
            BuildingManager::GetInstance().UpdateWorkerNeed(floor, std::make_shared<WorkerNeed>(need));
        };
        m_humanResource->GetServices().nextArrivalPoint = [this] {
            // Without a delivery area there is no arrival point, and the empty optional says so,
            // where the vehicle park's own callback gives a default point.
            return m_deliveryArea ? std::optional<Tarnwick::Vector3D<float>>(m_deliveryArea->GetNextArrivalPoint())
                                  : std::nullopt;
        };
    }
    services.clearDeliveryArea = [this] {
        if (m_deliveryArea) m_deliveryArea->ClearArea();
    };
    // The end of the work: the rented machines go back, no further truck is
    // ordered, and the site is empty once the last machine and truck are gone.
    services.returnAllRented = [this] {
        if (m_vehiclePark) m_vehiclePark->ReturnAllVehicles();
    };
    services.resetOrders = [this] {
        if (m_logistics) m_logistics->ClearSchedule();
    };
    // A missing park counts as empty, so the end of the work does not wait for machines that
    // cannot exist.
    services.isParkEmpty = [this] { return !m_vehiclePark || m_vehiclePark->IsEmpty(); };
    services.canEndWork = [this] { return !m_vehiclePark || m_vehiclePark->IsEmpty(); };
    services.hasNoDeliveryUnderway = [this] { return !m_logistics || m_logistics->IsDeliveryIdle(); };
    // The node runs and ends by itself; the graphics engine deletes it once burnt.
    services.launchRocket = [](float x, float y, float z, int32_t delay) {
        // The limit comes before the cast to unsigned, where a negative delay would wrap to a huge
        // one: 3 becomes 3000 and -2 becomes 0.
        new FireworksNode(Tarnwick::Graphics::Point3(x, y, z), uint32_t(std::max(0, delay)) * 1000u);
    };
    services.startLandscaping = [this] { SetLandscapingPhase(true); };
    services.addGameHours = [this](int32_t hours) { AddGameHours(hours); };
    services.decorateAll = [this] {
        if (m_decorableManager) m_decorableManager->DecorateAll();
    };
    // The site's milestones leave the current mode; they open no in-game menu.
    services.quitMode = [this] { LeaveInputMode(); };
    // The interface shows the level's closing window itself.
    services.finishLevel = [this] {
        // The mode is left first, and then the level is marked as finished; UnloadLevel clears the
        // mark for the next level.
        LeaveInputMode();
        m_levelFinished = true;
    };
}

// Gives the building plot as cells, read from a mesh with a fixed name in the level scene. An
// empty rectangle means that there is no scene, no such mesh or a plot smaller than a cell on
// either side.
Rectangle GameEngine::FindBuildingPlot() const {
    const GameScene& scene = GameScene::GetInstance();
    const Tarnwick::Graphics::SceneFileNode* level = scene.GetLevelScene();
    if (!level) return Rectangle();
    const auto found = level->GetMeshTable().find(std::string(GameScene::LevelFolder) + "BuildingPlot.mesh");
    if (found == level->GetMeshTable().end()) return Rectangle();
    const Tarnwick::Graphics::CornerBox box = found->second->GetWorldBoundingBox();
    if (box.maximum.x - box.minimum.x < scene.GetCellSize() || box.maximum.z - box.minimum.z < scene.GetCellSize())
        return Rectangle();
    // The cells whose centres the plot covers.
    const float half = scene.GetCellSize() * 0.5f;
    // Moving the borders in by half a cell picks the cells whose centres are covered. With cells
    // of size 2 starting at 0, a plot from 0.5 to 7.5 gives 1.5 and 6.5, so cells 0 to 3.
    const GridPosition low = scene.WorldToBlock(GameScene::Point(box.minimum.x + half, 0, box.minimum.z + half));
    const GridPosition high = scene.WorldToBlock(GameScene::Point(box.maximum.x - half, 0, box.maximum.z - half));
    // The rectangle's upper borders lie one past the last cell, hence the added 1: cells 0 to 3
    // become 0 to 4.
    return Rectangle(low.x, low.z, int16_t(high.x + 1), int16_t(high.z + 1));
}

// Takes a level down from the outside in: callbacks, effects and labels first, then the interface,
// actors, jobs and building, then the scenes, and the managers last. Most steps need a thing that
// a later step deletes, so they cannot be swapped freely. m_tearingDown is set for the whole time.
void GameEngine::UnloadLevel() {
    m_tearingDown = true;
    // All of the site's callbacks go in one step, so nothing that happens during the teardown can
    // still launch, order or finish anything through them.
    SiteServices::Get() = SiteServices();
    m_levelFinished = false;
    LogisticsServices::Get().siteEntry = nullptr;
    m_deliveryTrucks.reset();
    // The effects refer to the load meshes and so go before them; both go while the actors' bodies
    // still exist.
    m_handlingEffects.reset();
    m_loadMeshes.reset();
    m_siteEnd.reset();
    // The sectors' labels go with the interface; the sectors go with the building manager.
    ISectorServices::Install(nullptr);
    m_sectorServices.reset();
    DestroyLevelObjects();
    // Read again by the next level, for its crews.
    m_advisors.Deactivate();
    m_advisors.Clear();
    m_advisors.SetCrewManagement(nullptr);
    m_currentLevel.clear();
    LogisticsServices::Get().deliveryArea = nullptr;
    m_deliveryArea.reset();
    GameScene& scene = GameScene::GetInstance();
    scene.SetWeather(nullptr);
    Traffic::TrafficManager::GetInstance().ReleaseVehicles();
    if (m_buildingSite) m_buildingSite->ReleaseActors();
    // The engine deletes each actor as it leaves.
    m_engine->UnregisterAllActors();
    // The map holds plain pointers to actors that the call above has deleted, so it is emptied at
    // once.
    m_namedActors.clear();
    SoundManager::GetInstance().RemoveAllSoundSources();
    // The jobs hold the building's sectors; the building's previews hang under
    // the building scene's floors.
    if (m_taskMaster) m_taskMaster->Reset();
    BuildingConstruction::BuildingManager::DeleteInstance();
    ItemManager::DeleteInstance();
    ISiteScene::Install(nullptr);
    // The scenes are released before the building scene is cleared and, below, deleted.
    scene.ReleaseScenes();
    BuildingSiteScene::GetInstance().Clear();
    if (m_camera) m_camera->RemoveAllChildren();
    m_engine->SetGUISheet(nullptr);
    // Made afresh for the next level.
    BuildingSiteScene::DeleteInstance();
    Budget::DestroyInstance();
    InfoMessageManager::DestroyInstance();
    DeleteLevelManagers();
    BonusCatalog::DeleteInstance();
    Tarnwick::SequenceManager::GetInstance().Clear();
    Tarnwick::PathFinding::PathFinder& finder = Tarnwick::PathFinding::PathFinder::GetInstance();
    finder.Clear();
    // The converters belong to this level's scene setup, and SetUpPathFinder gives new ones for
    // the next.
    finder.SetWorldToGridConverter(nullptr);
    finder.SetGridToWorldConverter(nullptr);
    Tarnwick::ActorModelManager::GetInstance().Clear();
    m_tearingDown = false;
}

// Plays the project's track at the counter and moves the counter on. With three tracks the order
// is 0, 1, 2 and then 0 again.
void GameEngine::PlayNextMusic() {
    // A muted game plays no music either.
    if (StartUpValues::Get().mute) return;
    const Project* project = ProjectManager::GetInstance().GetCurrentProject();
    // An empty list plays nothing rather than reading past its end.
    if (!project || project->GetMusic().empty()) return;
    const std::vector<std::string>& tracks = project->GetMusic();
    // A counter that does not fit the current list starts again at 0, since the project may have
    // changed since the last track.
    if (m_musicCounter < 0 || size_t(m_musicCounter) >= tracks.size()) m_musicCounter = 0;
    SoundManager::GetInstance().PlayMusic(tracks[size_t(m_musicCounter)]);
    if (size_t(++m_musicCounter) >= tracks.size()) m_musicCounter = 0;
}

namespace {

// PROJECTOR: a material's texture projected from a frustum, one per material.
Tarnwick::ZobrelItem* OnProjector(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                                  Tarnwick::Zobrel::AttributeMap& attributes) {
    const std::string& name = attributes["material"];
    if (name.empty()) return nullptr;
    // A material that is not loaded is passed over, and the rest of the file is still read.
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name);
    if (!material) return nullptr;
    reader->GetOwner<GameEngine>()->ConfigureProjector(material, attributes);
    return nullptr;
}

// The fallback is for missing or empty text. Text that is no number gives 0 and not the fallback,
// as strtof does.
float FloatOf(Tarnwick::Zobrel::AttributeMap& attributes, const char* name, float fallback) {
    const std::string& text = attributes[name];
    return text.empty() ? fallback : std::strtof(text.c_str(), nullptr);
}

Tarnwick::ZobrelItem* OnAnimation(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                                  Tarnwick::Zobrel::AttributeMap& attributes) {
    // The returned brain becomes the parent of the child elements, which is how OnAnimationNode
    // finds it. Unlike the node items it is not marked for deletion, since the actor goes on using
    // it.
    return reader->GetOwner<GameEngine>()->CreateAnimationActor(attributes);
}

// One body serves PLACE, GO and WAIT; the kind of node is fixed by the template argument where the
// handler is registered.
template <AnimationNode::Kind kind>
Tarnwick::ZobrelItem* OnAnimationNode(Tarnwick::Zobrel*, Tarnwick::ZobrelItem* parent, bool* deleteItem,
                                      Tarnwick::Zobrel::AttributeMap&) {
    auto* brain = dynamic_cast<BrainAnimation*>(parent);
    // An element outside an ANIMATION has no brain as its parent and is ignored.
    if (!brain) return nullptr;
    // The node reads its attributes at its element's end and joins the script then.
    class NodeItem : public Tarnwick::ZobrelItem {
    public:
        // Holds references, so the brain and its node must outlive the reading of the element.
        NodeItem(BrainAnimation& brain, AnimationNode& node) : m_brain(brain), m_node(node) {}
        void End(Tarnwick::Zobrel::Element&, Tarnwick::Zobrel::AttributeMap& attributes, const std::string&,
                 const std::wstring&) override {
            m_node.ReadAttributes(attributes);
            m_brain.AppendNode(m_node);
        }

    private:
        BrainAnimation& m_brain;
        AnimationNode& m_node;
    };
    *deleteItem = true;
    // The node is made at the start of the element and belongs to the brain; the item just carries
    // it to the element's end and is then deleted by the reader.
    return new NodeItem(*brain, brain->CreateNode(kind));
}

Tarnwick::ZobrelItem* OnSoundGroup(Tarnwick::Zobrel*, Tarnwick::ZobrelItem*, bool*,
                                   Tarnwick::Zobrel::AttributeMap& attributes) {
    // The position is required, and the missing attribute is reported before the parser gets empty
    // text.
    if (attributes["position"].empty()) throw TARNWICK_ERROR(Tarnwick::ZobrelError, "SOUNDGROUP without position");
    const Tarnwick::Vector3D<float> p = ParseVector3(attributes["position"]);
    SoundManager::GetInstance().SetSourceOffset(Ogre::Vector3(p.x, p.y, p.z));
    return nullptr;
}

Tarnwick::ZobrelItem* OnSoundSource(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                                    Tarnwick::Zobrel::AttributeMap& attributes) {
    if (attributes["position"].empty()) throw TARNWICK_ERROR(Tarnwick::ZobrelError, "SOUNDSOURCE without position");
    const Tarnwick::Vector3D<float> p = ParseVector3(attributes["position"]);
    // The words "true" and "yes" make the sound loop; any other text, or none, does not.
    const std::string& loop = attributes["loop"];
    SoundManager::GetInstance().AddSoundSource(
        attributes["file"], Ogre::Vector3(p.x, p.y, p.z), FloatOf(attributes, "radius", 10.0f),
        FloatOf(attributes, "min_delay", 1.0f), FloatOf(attributes, "max_delay", 10.0f),
        loop == "true" || loop == "yes", reader->GetOwner<GameEngine>()->GetGraphicsEngine());
    return nullptr;
}

} // namespace

// Starts from an empty map, so projectors of the previous level do not stay. The reader's owner is
// this engine, and OnProjector calls ConfigureProjector on it.
void GameEngine::ReadProjectors() {
    m_projectors.clear();
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("PROJECTOR").function = &OnProjector;
    reader.Read(ProjectorsFile);
}

void GameEngine::ConfigureProjector(const Ogre::MaterialPtr& material, Tarnwick::Zobrel::AttributeMap& attributes) {
    // The map is keyed by material, so a second element for the same material changes the existing
    // projector and adds none.
    std::unique_ptr<Tarnwick::Graphics::FrustumNode>& projector = m_projectors[material->getName()];
    if (!projector) {
        projector = std::make_unique<Tarnwick::Graphics::FrustumNode>();
        // As a child of the camera the projector moves along with it, so its position and
        // direction are relative to the camera.
        if (m_camera) m_camera->AddChild(projector.get());
    }
    const Tarnwick::Graphics::Point3 position(FloatOf(attributes, "x", 0), FloatOf(attributes, "y", 0),
                                              FloatOf(attributes, "z", 0));
    const Tarnwick::Graphics::Point3 direction(FloatOf(attributes, "dirx", 0), FloatOf(attributes, "diry", 0),
                                               FloatOf(attributes, "dirz", 0));
    Ogre::Frustum* frustum = projector->GetFrustum();
    // The angle is read as a whole number of degrees, so "45.7" gives 45. Without the attribute
    // the frustum keeps the angle it has.
    if (!attributes["fov"].empty())
        frustum->setFOVy(Ogre::Radian(Ogre::Degree(float(std::atoi(attributes["fov"].c_str())))));
    // Any type other than "orthographic" counts as perspective, and a missing one changes nothing.
    if (!attributes["type"].empty())
        frustum->setProjectionType(attributes["type"] == "orthographic" ? Ogre::PT_ORTHOGRAPHIC : Ogre::PT_PERSPECTIVE);
    projector->SetPosition(position);
    projector->SetDirection(direction);
    projector->ApplyToMaterial(material, 0);
}

// Elements without a handler here are left to other readers: the same file is also given to the
// traffic manager.
void GameEngine::ReadLevelAnimations(const std::string& fileName) {
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("ANIMATION").function = &OnAnimation;
    reader.RegisterHandler("PLACE").function = &OnAnimationNode<AnimationNode::Place>;
    reader.RegisterHandler("GO").function = &OnAnimationNode<AnimationNode::Go>;
    reader.RegisterHandler("WAIT").function = &OnAnimationNode<AnimationNode::Wait>;
    reader.RegisterHandler("SOUNDSOURCE").function = &OnSoundSource;
    reader.RegisterHandler("SOUNDGROUP").function = &OnSoundGroup;
    reader.Read(fileName);
}

// An ambient actor of the model that `actor` names, driven by an animation
// brain that takes the element's children.
Tarnwick::ZobrelItem* GameEngine::CreateAnimationActor(Tarnwick::Zobrel::AttributeMap& attributes) {
    // Both checks come before the actor is made, so a faulty element leaves no half-finished actor
    // behind.
    if (attributes["actor"].empty()) throw TARNWICK_ERROR(Tarnwick::ZobrelError, "ANIMATION without actor");
    if (attributes["name"].empty()) throw TARNWICK_ERROR(Tarnwick::ZobrelError, "ANIMATION without name");
    // Without a parent for now: the level's end puts it under its floor.
    Tarnwick::BaseActor* actor = ActorExFactory::Create(AnimationActor::TypeName, attributes["actor"], "", true);
    auto* brain = new BrainAnimation(actor);
    if (!attributes["position"].empty()) {
        const Tarnwick::Vector3D<float> p = ParseVector3(attributes["position"]);
        actor->PlaceAt(Tarnwick::Graphics::Point3(p.x, p.y, p.z));
    }
    // The actor is placed before its brain is set and started, so the script begins from the
    // position given in the file.
    actor->SetBrain(brain);
    brain->Activate();
    brain->Start();
    // Kept by name so that AttachNamedActorsToFloors can find the actor later and give it a
    // parent.
    m_namedActors[attributes["name"]] = actor;
    return brain;
}

// The hook for the interface's sounds as well as the way to play one by name. No engine error or
// standard exception gets out of it, so a missing sample cannot break a click.
void GameEngine::PlayUiSound(const std::string& name) {
    // A sound that cannot play leaves the interface as it is; sound errors log themselves.
    try {
        SoundManager::GetInstance().PlaySound(name, SoundManager::Effect);
    } catch (const Tarnwick::Error&) {
    } catch (const std::exception& error) {
        Tarnwick::ExceptionLog::GetInstance().Trace("Interface sound " + name + " not played: " + error.what());
    }
}

std::string GameEngine::PlayWindowVoice(const std::string& event, const WorkerInfo* worker) {
    // While the clock stands at 0 no voice is played, and the empty name says so.
    if (GetGameTime().GetSeconds() == 0) return std::string();
    char take[8];
    // The engine's draw over 1 to 5 yields 1 to 4.
    std::snprintf(take, sizeof take, "%02d", int(Toolbox::RandomInt(1, 5)));
    // The event "Close" for a worker of gender 1 with take 3 gives "Window/CloseW_03". Any other
    // gender, or no worker, gives "M_". The name is returned even if the sound could not be
    // played.
    const std::string name = "Window/" + event + (worker && worker->GetGender() == 1 ? "W_" : "M_") + take;
    PlayUiSound(name);
    return name;
}

// Connects the key shortcuts to the game's operations. The connections are collected in
// m_keyConnections, and the destructor cuts them, because the lambdas capture this object and the
// shortcuts are a singleton.
void GameEngine::BindKeys() {
    KeyShortcuts& keys = KeyShortcuts::GetInstance();
    auto bind = [&](int event, std::function<void()> operation) {
        m_keyConnections.push_back(
            keys.eventSignals[size_t(event)].connect([operation](Tarnwick::Graphics::KeyDetail&) { operation(); }));
    };
    for (int slot = 1; slot <= 4; ++slot) {
        // Slot 3 becomes the first slot's event plus 2, so the four save events, and likewise the
        // four load events, must be numbered in a row.
        bind(KeyShortcuts::Quick_Save_Slot1 + slot - 1, [this, slot] { QuickSave(slot); });
        bind(KeyShortcuts::Quick_Load_Slot1 + slot - 1, [this, slot] { QuickLoad(slot); });
    }
    bind(KeyShortcuts::Floor_Up, [this] { FloorUp(); });
    bind(KeyShortcuts::Floor_Down, [this] { FloorDown(); });
    bind(KeyShortcuts::Floor_Reset, [this] { FloorReset(); });
    bind(KeyShortcuts::Confirm, [this] {
        // The mode is looked up when the key is pressed and not when it is bound, so the
        // confirmation goes to the mode then active.
        if (IInputManager* mode = m_inputModes[size_t(m_currentInputMode)].get()) mode->Confirm();
    });
    bind(KeyShortcuts::Quit_Mode, [this] { OnQuitMode(); });
    bind(KeyShortcuts::Toggle_Music, [this] { ToggleMusic(); });
    bind(KeyShortcuts::Toggle_Interface, [this] { m_engine->ToggleInterface(); });
    bind(KeyShortcuts::Toggle_Console, [this] {
        if (m_gameUI) m_gameUI->ToggleDebugConsole();
    });
    bind(KeyShortcuts::ToggleVader, [this] {
        if (m_gameUI) m_gameUI->ToggleVaderTool();
    });
    const std::pair<int, int32_t> organizationKeys[] = {
        {KeyShortcuts::Show_OrganizationWindowCareer, 0},
        {KeyShortcuts::Show_OrganizationWindowCrew, 1},
        {KeyShortcuts::Show_OrganizationWindowVehicle, 6},
        {KeyShortcuts::Show_OrganizationWindowBonus, GameUI::OrganizationKeyBonus},
        {KeyShortcuts::Show_OrganizationWindowOrder, GameUI::OrganizationKeyOrder}};
    // The key is copied into the lambda under its own name because C++17 does not let a lambda
    // capture a structured binding directly.
    for (const auto& [event, key] : organizationKeys)
        bind(event, [this, key = key] {
            if (m_gameUI) m_gameUI->OnOrganizationKey(key);
        });
}

// While sectors are drawn, the sector labels alone are shown; in the other modes it is the widget
// types listed for the need view.
bool GameEngine::IsAttachedWidgetShown(int32_t widgetTypeId) const {
    if (m_currentInputMode == ModeSector) return widgetTypeId == SectorView::GetClassTypeId();
    return AttachedWidget::NeedViewTypes().count(widgetTypeId) != 0;
}

void GameEngine::ToggleMusic() {
    SoundManager& sound = SoundManager::GetInstance();
    if (sound.IsMusicPlaying())
        sound.MuteMusic();
    else
        sound.UnmuteMusic();
}

bool GameEngine::SaveGame(const std::string& name, const std::string& picture) {
    return m_saves->SaveGame(name, picture);
}

bool GameEngine::LoadGame(const std::string& name) { return m_saves->LoadGame(name); }

void GameEngine::Serialize(GameSerializer& serializer) { m_saves->Serialize(serializer); }

SaveHeader GameEngine::ReadSaveHeader(const std::string& name) { return m_saves->ReadSaveHeader(name); }

bool GameEngine::SaveProfile(const std::string& name) { return m_saves->SaveProfile(name); }

bool GameEngine::LoadProfile(const std::string& name) { return m_saves->LoadProfile(name); }

// Slot 2 gives "quicksave_02.sav". Saving and loading both take the name from here, so they meet
// at the same file.
std::string GameEngine::QuickSaveName(int slot) { return "quicksave_0" + std::to_string(slot) + ".sav"; }

// Slots outside 1 to 4 give false before any file is touched.
bool GameEngine::QuickSave(int slot) { return slot >= 1 && slot <= 4 && SaveGame(QuickSaveName(slot), ""); }

bool GameEngine::QuickLoad(int slot) { return slot >= 1 && slot <= 4 && LoadGame(QuickSaveName(slot)); }

void GameEngine::EndGame() { m_saves->EndGame(); }

void GameEngine::PostLoad() { m_saves->PostLoad(); }

// Reacts to the start of a level, to loaded games and to the tools of the drawing modes. The
// engine is subscribed while a state runs, so nothing arrives between two states.
void GameEngine::HandleMessage(const Tarnwick::Message& message) {
    const unsigned id = message.GetId();
    switch (id) {
    case MSG_LEVEL_STARTED:
        // A level begun anew resets these flags and the landscaping phase. A loaded one, handled
        // below, leaves them as the load has set them.
        m_locked = false;
        m_replay = false;
        SetLandscapingPhase(false);
        ReadTutorialScript();
        return;
    case MSG_SAVEGAME_LOADED: ReadTutorialScript(); return;
    case MSG_CREW_SELECTED:
        // Selecting a crew ends the drawing of sectors, as the two would compete for the same
        // clicks.
        if (m_currentInputMode == ModeSector) OnQuitMode();
        return;
    default: break;
    }
    // The eight tool messages are numbered in a row, so the distance from the first is the tool:
    // MSG_TRACE_TOOL_0 + 3 sets tool 3.
    if (id >= MSG_TRACE_TOOL_0 && id <= MSG_TRACE_TOOL_7 && m_currentInputMode == ModeSector)
        if (auto* mode = dynamic_cast<InputManagerModeSector*>(GetInputMode(ModeSector)))
            mode->SetTool(int32_t(id - MSG_TRACE_TOOL_0), true);
    // The scouring mode shares these messages but knows two of them: 0 digs and 6 fills. The
    // others are ignored.
    if ((id == MSG_TRACE_TOOL_0 || id == MSG_TRACE_TOOL_6) && m_currentInputMode == ModeScouring)
        if (auto* mode = dynamic_cast<InputManagerModeScouring*>(GetInputMode(ModeScouring)))
            mode->SetTool(id == MSG_TRACE_TOOL_0 ? InputManagerModeScouring::Dig : InputManagerModeScouring::Fill);
}

void GameEngine::ReadTutorialScript() {
    Project* project = ProjectManager::GetInstance().GetCurrentProject();
    // In the menu or in a project without a tutorial there is nothing to read.
    if (!project || !project->HasTutorial()) return;
    // Read afresh: a level started and then loaded reads its script once.
    project->GetTutorial().Clear();
    project->GetTutorial().ReadScript();
}

void GameEngine::UpdateTutorial() {
    Project* project = ProjectManager::GetInstance().GetCurrentProject();
    if (project && project->HasTutorial()) project->GetTutorial().Update();
}

// Puts the given logistics in place and returns the former one through the same parameter, so the
// caller then owns it. The delivery area and trucks were made with a reference to the former one,
// so it should stay alive while they use it.
std::unique_ptr<Logistics> GameEngine::SwapLogistics(std::unique_ptr<Logistics> logistics) {
    m_logistics.swap(logistics);
    return logistics;
}

} // namespace Build

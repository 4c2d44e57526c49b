#include "Core/Shell/GameEngine.h"
#include <CEGUI/CEGUI.h>
#include <algorithm>
#include <functional>
#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreRenderWindow.h>
#include "Core/Camera/GameCamera.h"
#include "Core/Input/KeyTextSource.h"
#include "Core/Keys/KeyShortcuts.h"
#include "Core/LevelConfiguration/LevelConfigurationReader.h"
#include "Construction/Sectors/SpecialAreaCatalog.h"
#include "Core/LocaleFolders.h"
#include "Core/RunReceivers.h"
#include "Core/Shell/ErrorText.h"
#include "Core/Shell/SingleInstanceGuard.h"
#include "Core/StartUpValues.h"
#include "Graphics/Engine.h"
#include "Graphics/InputListener.h"
#include "Core/Input/IInputManager.h"
#include "UI/Interface/GameUI.h"
#include "Core/Level/DemoBuilding.h"
#include "Core/Level/StandInSiteCosts.h"
#include "Core/Scene/GameScene.h"
#include "Core/Scene/WeatherEffects.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Floor.h"
#include "Construction/Scene/RoomLayer.h"
#include "Graphics/CorventOcclusionSceneManager.h"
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
#ifdef TERVANE_WITH_WIDGETS
#include "TLSoundification.h"
#endif

namespace Build {

using Tarnwick::Graphics::Engine;
using Tarnwick::Sound::SoundManager;

namespace {

const SpeedTable::Factors NoSpeeds = {0, 0, 0, 0, 0};

// The first main menu of a program run opens on the intro screen.
bool g_firstStart = true;

Ogre::Vector3 ToOgre(const Tarnwick::Graphics::Point3& p) { return Ogre::Vector3(p.x, p.y, p.z); }

// DATASOURCE of graphics.xml: a folder under the chosen locale folder, added
// to its resource group when it exists.
Tarnwick::ZobrelItem* OnDataSource(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                                   Tarnwick::Zobrel::AttributeMap& attributes) {
    const std::string& path = attributes["path"];
    if (path.empty()) return nullptr;
    std::string group = attributes["group"];
    if (group.empty()) group = "General";
    std::string folder = LocaleFolders::GetChosenFolder() + "/" + path;
    if (Tarnwick::Stream::FileExists(folder)) reader->GetOwner<Engine>()->AddResourceLocation(folder, group);
    return nullptr;
}

// Unsubscribes on every way out of a run.
class Subscription {
public:
    explicit Subscription(Tarnwick::IReceiver* receiver) : m_receiver(receiver) {
        Tarnwick::Messenger::GetInstance().Subscribe(receiver);
    }
    ~Subscription() {
        auto& messenger = Tarnwick::Messenger::GetInstance();
        if (messenger.IsSubscribed(m_receiver)) messenger.Unsubscribe(m_receiver);
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

private:
    Tarnwick::IReceiver* m_receiver;
};

} // namespace

GameEngine& GameEngine::GetInstance() {
    static std::unique_ptr<GameEngine> instance(new GameEngine());
    return *instance;
}

GameEngine::GameEngine()
    : m_gameSpeeds(SpeedTable::Parse(SpeedTable::GameSpeedsDefault, NoSpeeds)),
      m_weatherSpeeds(SpeedTable::Parse(SpeedTable::WeatherSpeedsDefault, NoSpeeds)), m_engine(&Engine::GetInstance()) {
    SoundManager& sound = SoundManager::GetInstance();
    m_musicConnection = sound.MusicFinished.connect([this] { PlayNextMusic(); });
    if (StartUpValues::Get().mute) sound.enabled = false;
#ifdef TERVANE_WITH_WIDGETS
    CEGUI::TLSoundification::GetInstance().RegisterHook(&GameEngine::PlayUiSound);
#endif
    m_currentInputMode = ModeSelect;
    m_pendingState = StateMainMenu;

    Tarnwick::Settings& settings = Tarnwick::Settings::GetInstance();
    m_gameSpeeds = SpeedTable::Parse(settings.GetString(SpeedTable::GameSpeedsKey, SpeedTable::GameSpeedsDefault),
                                     m_gameSpeeds.GetFactors());
    m_weatherSpeeds =
        SpeedTable::Parse(settings.GetString(SpeedTable::WeatherSpeedsKey, SpeedTable::WeatherSpeedsDefault),
                          m_weatherSpeeds.GetFactors());

    LogisticsServices& logistics = LogisticsServices::Get();
    logistics.gameTime = [this] { return m_clock.GetTime(); };
    logistics.loadSound = [](const std::string& sample) {
        return SoundManager::GetInstance().LoadSound(sample, SoundManager::Effect);
    };
    ActorModelExRegistry::GetInstance().LoadAll();

    ProjectServices& projects = ProjectServices::Get();
    projects.setSaveAllowed = [this](bool allowed) { SetSaveAllowed(allowed); };
    projects.gameTime = [this] { return m_clock.GetTime(); };
}

GameEngine::~GameEngine() {
    LogisticsServices::Get().gameTime = nullptr;
    ProjectServices::Get().setSaveAllowed = nullptr;
    ProjectServices::Get().gameTime = nullptr;
#ifdef TERVANE_WITH_WIDGETS
    CEGUI::TLSoundification::Destroy();
#endif
    m_musicConnection.disconnect();
    m_frameConnection.disconnect();
    for (auto& connection : m_keyConnections) connection.disconnect();
    m_gameUI.reset();
    for (auto& mode : m_inputModes) mode.reset();
    m_camera.reset();
}

bool GameEngine::Init() {
    if (!m_engine->Initialise(StartUpValues::Get().showOptionsDialog, WindowTitle)) return false;
    m_initialised = true;

    Tarnwick::Zobrel reader(m_engine);
    reader.RegisterHandler("DATASOURCE").function = &OnDataSource;
    reader.Read("Data/Configuration/graphics.xml");

    // The key shortcuts take the keys the GUI leaves, before the camera binds its own.
    KeyShortcuts& keys = KeyShortcuts::GetInstance();
    if (std::shared_ptr<Tarnwick::Graphics::InputListener> input = m_engine->GetInputListener()) {
        keys.ConnectInput(input->KeyPressed, input->KeyReleased, m_engine->FrameStartedSignal);
        keys.SetKeyTexts(std::make_unique<KeyTextSource>(input));
    }

    m_camera = std::make_shared<GameCamera>("~GameCamera");
    GameScene::GetInstance().SetCamera(m_camera);
    m_camera->CreateViewport(*m_engine);

    // The game's look brings the arrow; an interface file naming no scheme leaves none.
    if (CEGUI::ImageManager::getSingleton().isDefined("TambleLook/MouseArrow"))
        m_engine->SetDefaultMouseCursor("TambleLook", "MouseArrow");

    SpecialAreaCatalog::GetInstance().Load(SpecialAreaCatalog::FileName);

    CEGUI::Logger::getSingleton().setLoggingLevel(CEGUI::Errors);
    Ogre::LogManager::getSingleton().setLogDetail(Ogre::LL_LOW);
    return true;
}

void GameEngine::Run() {
    if (!m_frameConnection.connected())
        m_frameConnection =
            m_engine->FrameStartedSignal.connect([this](const Ogre::FrameEvent& event) { OnFrameStarted(event); });
    while (m_pendingState != StateQuit) {
        if (m_pendingState == StateMainMenu || m_pendingState == StateCityMap || m_pendingState == StateDemoInfo)
            RunMenu();
        if (m_pendingState == StateLevel || m_pendingState == StateLevelWithSave) RunLevel();
        // A render loop that ended with nothing to go on to (the window was
        // closed, or no known state was set) ends the program rather than spinning.
        if (m_pendingState < StateQuit || m_pendingState > StateDemoInfo) m_pendingState = StateQuit;
    }
    m_frameConnection.disconnect();
}

void GameEngine::RunMenu() {
    m_inputModes[MenuSlot] = std::make_unique<MainMenu>(*this);
    MainMenu* menu = GetMainMenu();
    if (m_pendingState == StateCityMap) {
        SoundManager& sound = SoundManager::GetInstance();
        if (!sound.IsMusicPlaying()) sound.PlayMusic("Menu");
        ProjectManager::GetInstance().SetMode(m_menuEntryMode == 3 ? ProjectManager::CareerMode : m_menuEntryMode);
    }
    menu->ShowScreen(EntryScreen(m_pendingState, g_firstStart));
    m_camera->SwitchToCamera(1);

    m_pendingState = StateNone;
    CreateLevelObjects(true);
    {
        Subscription subscription(this);
        RenderUntilStateChange();
    }
    DestroyLevelObjects();
    m_inputModes[MenuSlot].reset();
    RunReceivers::Release(Tarnwick::Messenger::GetInstance(), "menu");
}

void GameEngine::RunLevel() {
    bool withSave = m_pendingState == StateLevelWithSave;
    StartLevel(m_requestedLevel.empty() ? StartUpValues::Get().levelName : m_requestedLevel, true);
    if (withSave) {
        // Saved games come with their own work; the level starts as new.
        Tarnwick::ExceptionLog::GetInstance().LogWarning("Saved games cannot be loaded yet: " + m_requestedSave,
                                                         __FILE__, TARNWICK_STAMP, __LINE__);
    }
    {
        Subscription subscription(this);
        EmptyMessage started(MSG_LEVEL_STARTED);
        Tarnwick::Messenger::GetInstance().Post(started);
        m_pendingState = StateNone;
        RenderUntilStateChange();
    }
    UnloadLevel();
    RunReceivers::Release(Tarnwick::Messenger::GetInstance(), "level");
}

int GameEngine::EntryScreen(int state, bool& firstStart) {
    if (state == StateCityMap) return MainMenu::CityMapScreen;
    if (state == StateDemoInfo) return MainMenu::DemoInfoScreen;
    int screen = firstStart ? MainMenu::IntroScreen : MainMenu::RootScreen;
    firstStart = false;
    return screen;
}

void GameEngine::RenderUntilStateChange() {
    m_frameFailure = nullptr;
    m_engine->StartRendering();
    if (m_frameFailure) {
        std::exception_ptr failure = m_frameFailure;
        m_frameFailure = nullptr;
        std::rethrow_exception(failure);
    }
}

void GameEngine::Shutdown() {
    for (auto& mode : m_inputModes) mode.reset();
    m_gameUI.reset();
    // A level that failed part-way leaves its weather subscribed to the messenger.
    GameScene::GetInstance().SetWeather(nullptr);
    GameScene::GetInstance().ReleaseScenes();
    BuildingSiteScene::DeleteInstance();
    GameScene::DeleteInstance();
    if (m_initialised) m_engine->SetGUISheet(nullptr);
    m_camera.reset();
    // Also after a start-up that failed half-way: Ogre must not be left for the
    // exit, where its plug-ins can no longer shut down.
    m_engine->Shutdown();
    m_initialised = false;
}

void GameEngine::SetNextState(int state) {
    m_pendingState = state;
    m_currentInputMode = ModeSelect;
}

MainMenu* GameEngine::GetMainMenu() const { return static_cast<MainMenu*>(m_inputModes[MenuSlot].get()); }

void GameEngine::CreateLevelObjects(bool menuOnly) {
    m_gameUI = std::make_shared<GameUI>(*this);
    // The availability registry, selection marks and input modes come with their own work.
    if (!menuOnly) BindKeys();
}

void GameEngine::DestroyLevelObjects() {
    for (auto& connection : m_keyConnections) connection.disconnect();
    m_keyConnections.clear();
    m_gameUI.reset();
    for (int slot = 0; slot < MenuSlot; ++slot) m_inputModes[slot].reset();
}

void GameEngine::OnFrameStarted(const Ogre::FrameEvent&) {
    // An exception must not unwind through the render loop: it is logged where
    // it happened, stops the loop and is raised again by Run once the loop has
    // returned.
    try {
        Update();
    } catch (...) {
        if (!m_frameFailure) {
            m_frameFailure = std::current_exception();
            Tarnwick::ExceptionLog::GetInstance().Trace("The frame update failed: " + ErrorText::Of(m_frameFailure));
        }
        m_engine->StopRendering();
    }
}

void GameEngine::TakeHandOver() {
    SingleInstanceGuard* guard = SingleInstanceGuard::GetInstance();
    std::string commandLine;
    if (guard && guard->TakeHandOver(commandLine))
        Tarnwick::ExceptionLog::GetInstance().Trace("Another start of the game was refused; its command line: " +
                                                    commandLine);
}

void GameEngine::Update() {
    TakeHandOver();
    Ogre::RenderWindow* window = m_engine->GetRenderWindow();
    // The window's close button and the termination signals end the game as
    // Quit does, also when they came during a change of state.
    if (m_engine->TakeWindowCloseRequest()) m_closeRequested = true;
    if (!m_closeRequested && Platform::TerminationRequest::GetSignal() != 0) {
        m_closeRequested = true;
        Tarnwick::ExceptionLog::GetInstance().Trace(
            "Signal " + std::to_string(Platform::TerminationRequest::GetSignal()) + " received: the game ends");
    }
    if (window && (window->isClosed() || m_closeRequested) && m_pendingState == StateNone) SetNextState(StateQuit);

    if (!m_inputModes[MenuSlot] && m_pendingState == StateNone) {
        if (IInputManager* mode = m_inputModes[m_currentInputMode].get()) mode->Update();
        if (m_gameUI) m_gameUI->Update();
        AdvanceGameTime();
        if (std::shared_ptr<WeatherGenerator> weather = GetWeather()) weather->Update(m_engine->GetFrameTime());
        if (m_camera && m_camera->HasMoved()) {
            if (m_gameUI) m_gameUI->RefreshAttachedWidgets();
            m_camera->ClearMoved();
        }
        UpdateOccluders();
        if (m_camera)
            SoundManager::GetInstance().UpdateListener(ToOgre(m_camera->GetWorldPosition()), ToOgre(m_camera->GetUp()),
                                                       ToOgre(m_camera->GetDirection()));
    }
    if (m_pendingState != StateNone) m_engine->StopRendering();
}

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
    if (index < 0 || index >= SpeedTable::Count) return;
    m_engine->SetSpeedFactor(m_gameSpeeds[index]);
    if (std::shared_ptr<WeatherGenerator> weather = GetWeather()) weather->SetSpeedFactor(m_weatherSpeeds[index]);
    EmptyMessage changed(MSG_GAME_SPEED_CHANGED);
    Tarnwick::Messenger::GetInstance().Post(changed);
}

void GameEngine::Pause() {
    m_speedBeforePause = m_engine->GetSpeedFactor();
    if (m_gameUI) m_gameUI->SelectGameSpeedButton(0.0f);
    m_paused = true;
}

void GameEngine::Resume() {
    m_paused = false;
    if (m_gameUI) m_gameUI->SelectGameSpeedButton(m_speedBeforePause);
    m_speedBeforePause = -1.0f;
}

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
        zone.Normalize();
        auto& rectangles = manager->m_occluders[height];
        for (const Rectangle& r : zone.GetRectangles())
            rectangles.push_back({float(r.x0) * s + origin.x, float(r.z0) * s + origin.z, float(r.x1) * s + origin.x,
                                  float(r.z1) * s + origin.z});
    }
}

std::shared_ptr<WeatherGenerator> GameEngine::GetWeather() const { return GameScene::GetInstance().GetWeather(); }

void GameEngine::SetCurrentFloor(int16_t floor) {
    // The sector mode's next-floor hint, the building's floor display and the
    // modes' own floors come with the input modes and the building.
    if (m_camera) m_camera->SetCurrentFloor(floor);
}

int16_t GameEngine::GetCurrentFloor() const { return GameScene::GetInstance().GetCurrentFloor(); }

void GameEngine::FloorUp() {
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

void GameEngine::StartLevel(const std::string& level, bool withLoadScreen) {
    (void)withLoadScreen; // the load screen comes with the menu screens
    SoundManager& sound = SoundManager::GetInstance();
    sound.enabled = false;
    m_currentLevel = level;

    CreateLevelObjects(false);
    GameScene& scene = GameScene::GetInstance();
    auto effects = std::make_unique<WeatherEffects>();
    WeatherEffects* weatherNode = effects.get();
    scene.SetWeather(std::make_shared<WeatherGenerator>(std::move(effects)));
    scene.Load(LevelConfigurationReader::MetricsFile, LevelConfigurationReader::AreasFile,
               LevelConfigurationReader::ClimateFile, LevelConfigurationReader::GraphicsFile, level);
    scene.BuildGround(nullptr);
    scene.BuildOccluderZones();
    scene.BuildFloorScenes(level, scene.GetBasementMesh(), nullptr);
    BuildingSiteScene& site = BuildingSiteScene::GetInstance();
    site.GetFloor(scene.GetGroundFloor()).AddChild(weatherNode);
    site.SetRoomVisible(RoomLayer::ActorDecoration, Tarnwick::Settings::GetInstance().GetString(
                                                        "/SETTINGS/GFX/ANIMATED_DECORATION", "Enabled") == "Enabled");
    scene.ApplyMeshChanges();
    // Before the camera's floor: floors made after it would all show.
    ShowBuilding();

    m_floorRange = {int16_t(m_camera->GetBottomFloor() - m_camera->GetGroundFloor()),
                    int16_t(m_camera->GetTopFloor() - m_camera->GetGroundFloor())};
    m_camera->SwitchToCamera(0);
    m_camera->SetCurrentFloor(m_camera->GetGroundFloor());
    m_camera->ReadSettings();
    m_gameUI->LoadLayout();

    m_musicCounter = 0;
    PlayNextMusic();
    m_currentInputMode = ModeNormal;
    ProjectManager& projects = ProjectManager::GetInstance();
    projects.RequireCurrentProject().ResetSectorInfos();
    projects.StartBudget();
    m_siteCosts = std::make_unique<StandInSiteCosts>(m_clock.GetTime());
    // A muted game stays muted through every level.
    sound.enabled = !StartUpValues::Get().mute;
}

void GameEngine::SetDisplayedLayer(int layer) {
    if (layer < RoomLayer::Blueprint || layer > RoomLayer::Future) return;
    m_displayedLayer = layer;
    BuildingSiteScene& site = BuildingSiteScene::GetInstance();
    for (int32_t shown : {RoomLayer::Blueprint, RoomLayer::Building, RoomLayer::Future})
        site.SetRoomVisible(shown, shown == layer);
}

void GameEngine::ShowBuilding() {
    Tarnwick::Settings& settings = Tarnwick::Settings::GetInstance();
    const std::string file = settings.GetString(DemoBuilding::SettingKey, "");
    GameScene& scene = GameScene::GetInstance();
    if (!file.empty()) DemoBuilding(file).Place(scene, scene.GetGroundFloor());
    int layer = RoomLayer::Building;
    const std::string word = settings.GetString(DisplayedLayerKey, "");
    if (!word.empty()) layer = GetRoomLayerFromString(word);
    SetDisplayedLayer(layer);
}

void GameEngine::UnloadLevel() {
    m_tearingDown = true;
    m_siteCosts.reset();
    DestroyLevelObjects();
    m_currentLevel.clear();
    GameScene& scene = GameScene::GetInstance();
    scene.SetWeather(nullptr);
    SoundManager::GetInstance().RemoveAllSoundSources();
    scene.ReleaseScenes();
    BuildingSiteScene::GetInstance().Clear();
    if (m_camera) m_camera->RemoveAllChildren();
    m_engine->SetGUISheet(nullptr);
    // Made afresh for the next level.
    Budget::DestroyInstance();
    BuildingSiteScene::DeleteInstance();
    m_tearingDown = false;
}

void GameEngine::PlayNextMusic() {
    // A muted game plays no music either.
    if (StartUpValues::Get().mute) return;
    const Project* project = ProjectManager::GetInstance().GetCurrentProject();
    if (!project || project->GetMusic().empty()) return;
    const std::vector<std::string>& tracks = project->GetMusic();
    if (m_musicCounter < 0 || size_t(m_musicCounter) >= tracks.size()) m_musicCounter = 0;
    SoundManager::GetInstance().PlayMusic(tracks[size_t(m_musicCounter)]);
    if (size_t(++m_musicCounter) >= tracks.size()) m_musicCounter = 0;
}

void GameEngine::PlayUiSound(const std::string& name) {
    // A sound that cannot play leaves the interface as it is; sound errors log themselves.
    try {
        SoundManager::GetInstance().PlaySound(name, SoundManager::Effect);
    } catch (const Tarnwick::Error&) {
    } catch (const std::exception& error) {
        Tarnwick::ExceptionLog::GetInstance().Trace("Interface sound " + name + " not played: " + error.what());
    }
}

void GameEngine::BindKeys() {
    KeyShortcuts& keys = KeyShortcuts::GetInstance();
    auto bind = [&](int event, std::function<void()> operation) {
        m_keyConnections.push_back(
            keys.eventSignals[size_t(event)].connect([operation](Tarnwick::Graphics::KeyDetail&) { operation(); }));
    };
    // The quick saves and loads come with saved games.
    bind(KeyShortcuts::Floor_Up, [this] { FloorUp(); });
    bind(KeyShortcuts::Floor_Down, [this] { FloorDown(); });
    bind(KeyShortcuts::Floor_Reset, [this] { FloorReset(); });
    bind(KeyShortcuts::Confirm, [this] {
        if (IInputManager* mode = m_inputModes[size_t(m_currentInputMode)].get()) mode->Confirm();
    });
    bind(KeyShortcuts::Quit_Mode, [this] { OnQuitMode(); });
    bind(KeyShortcuts::Toggle_Music, [this] { ToggleMusic(); });
    bind(KeyShortcuts::Toggle_Interface, [this] { m_engine->ToggleInterface(); });
}

void GameEngine::OnQuitMode() {
    // The current mode's cancel and the in-game menu come with the input modes
    // and the in-game interface: for now Escape always pauses.
    Pause();
    m_engine->SaveScreenshot(ThumbnailFile);
}

void GameEngine::ToggleMusic() {
    SoundManager& sound = SoundManager::GetInstance();
    if (sound.IsMusicPlaying())
        sound.MuteMusic();
    else
        sound.UnmuteMusic();
}

void GameEngine::HandleMessage(const Tarnwick::Message&) {
    // The engine's own messages come with input-mode switching and key bindings.
}

} // namespace Build

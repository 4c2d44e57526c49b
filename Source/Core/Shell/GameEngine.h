#pragma once
#include <array>
#include <boost/signals2/connection.hpp>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Geometry/Rectangle.h"
#include "Core/GameClock.h"
#include "Core/Profile/PlayerProfile.h"
#include "Core/Save/SaveHeader.h"
#include "Core/Save/SaveVersions.h"
#include "Core/SpeedTable.h"
#include <OGRE/OgrePrerequisites.h>
#include "IReceiver.h"
#include "Tools/Vector.h"
#include "Tools/Zobrel.h"
#include "Mechanics/Workforce/AdvisorManager.h"
#include "Construction/Geometry/GridPosition.h"

namespace Ogre {
struct FrameEvent;
}

namespace Tarnwick {
class BaseActor;
class ZobrelItem;
} // namespace Tarnwick

namespace Tarnwick::Graphics {
class Engine;
class FrustumNode;
} // namespace Tarnwick::Graphics

namespace Build {

class Crane;
class DemoSiteEnd;
class GameCamera;
class GameSaves;
class GameSerializer;
class GameUI;
class SelectionMark;
class IInputManager;
namespace Menu {
class MainMenu;
}
class LoadScreen;
class WeatherGenerator;
class Architect;
class AvailabilityRegistry;
class BuildingSite;
class CrewManagement;
class DecorableManager;
class LandscapingInfo;
class DeliveryArea;
class DeliveryTrucks;
class HandlingEffects;
class LoadMeshes;
class GameArchitectServices;
class GameSectorServices;
class GameSiteScene;
class HumanResource;
class Logistics;
class TaskMaster;
class VehiclePark;
class WorkerInfo;

// The game's root object: the main loop between the menu and a level, the
// per-frame update, the game clock and its speeds.
class GameEngine : public Tarnwick::IReceiver {
public:
    // The pending state of the main loop.
    enum State {
        StateNone = 0, // a menu or level is running
        StateQuit = 1,
        StateLevel = 2,         // the requested level
        StateLevelWithSave = 3, // the requested level, then the requested save
        StateMainMenu = 4,
        StateCityMap = 5,
        StateDemoInfo = 6
    };
    // Slots of the input-mode table; the last holds the menu.
    enum InputModeIndex {
        ModeSelect = 0,
        ModeNormal,
        ModeScouring,
        ModeSector,
        ModeSpecialArea,
        ModePlaceFacility,
        ModePlaceCrane,
        ModePlaceHanging,
        ModePlaceLinking,
        ModePlaceLandscaping,
        MenuSlot,
        SlotCount
    };
    static constexpr const char* WindowTitle = "Tervane Demo";
    // Read at start-up from Data/Interface when there.
    static const char* const InterfaceImagesets[3];
    static constexpr const char* TimeMultiplierKey = "SETTINGS/GAMEPLAY/TIME_MULTIPLIER";
    static constexpr float DefaultTimeMultiplier = 600.0f;

    // Made on first use, deleted at program exit.
    static GameEngine& GetInstance();
    // Deletes the engine now: the next GetInstance makes a fresh one (tests).
    static void DeleteInstance();
    static bool HasInstance();

    // The window and the scene services; false when no window could be made.
    bool Init();
    // The scene services on the graphics engine without a window, its meshes
    // and skeletons read from the folder: a level then runs without an
    // interface or input, its frames run by the caller (a frame runner).
    void InitWithoutWindow(const std::string& meshFolder);
    // Runs menus and levels until the quit state.
    void Run();
    // Run's loop a step at a time, for a caller that renders the frames
    // itself: the pending menu or level begun (false at the quit state), and
    // the running one ended once its frames asked for another state.
    bool BeginPendingState();
    void EndRunningState();
    void Shutdown();

    // Leaves the running menu or level at the end of this frame.
    void SetNextState(int state);
    int GetNextState() const { return m_pendingState; }
    void SetRequestedLevel(const std::string& level) { m_requestedLevel = level; }
    void SetRequestedSave(const std::string& save) { m_requestedSave = save; }

    void CreateLevelObjects(bool menuOnly);
    void DestroyLevelObjects();

    // The per-frame update run by the graphics engine's frame signal.
    void Update();
    void AdvanceGameTime();
    void SetGameSpeed(int index);
    // Index of the first game speed equal to the factor; 5 when none is.
    int GetSpeedIndex(float factor) const { return m_gameSpeeds.IndexOf(factor); }
    void Pause();
    void Resume();
    void UpdateOccluders();

    // The menu screen a menu run opens on: the city map, the demo information,
    // else the intro on the program's first menu (clearing firstStart) and the root after.
    static int EntryScreen(int state, bool& firstStart);

    // Builds a level: its managers, its scene, the path finder's ground, the
    // ambient animations and projectors, the interface and the music.
    void StartLevel(const std::string& level, bool withLoadScreen);
    // The scene part of StartLevel.
    void LoadLevel(const std::string& level, bool withLoadScreen);
    // The walkable ground of the level's site, less its unused volumes.
    void SetUpPathFinder();
    // Tears the level down, its singletons in a fixed order.
    void UnloadLevel();
    // The next track of the current project's music list, wrapping round.
    void PlayNextMusic();
    int GetMusicCounter() const { return m_musicCounter; }
    // The projectors of Data/Configuration/Projectors.xml, by material.
    void ReadProjectors();
    static constexpr const char* ProjectorsFile = "Data/Configuration/Projectors.xml";
    const std::map<std::string, std::unique_ptr<Tarnwick::Graphics::FrustumNode>>& GetProjectors() const {
        return m_projectors;
    }
    // Ambient animation actors and sound sources of a level's animations file.
    void ReadLevelAnimations(const std::string& fileName);
    // Actors that the level files name.
    const std::map<std::string, Tarnwick::BaseActor*>& GetNamedActors() const { return m_namedActors; }
    void SetNamedActor(const std::string& name, Tarnwick::BaseActor* actor) { m_namedActors[name] = actor; }
    std::shared_ptr<DeliveryArea> GetDeliveryArea() const { return m_deliveryArea; }
    AdvisorManager& GetAdvisorManager() { return m_advisors; }
    // The level's managers, null between levels.
    TaskMaster* GetTaskMaster() const { return m_taskMaster.get(); }
    HumanResource* GetHumanResource() const { return m_humanResource.get(); }
    CrewManagement* GetCrewManagement() const { return m_crewManagement.get(); }
    Architect* GetArchitect() const { return m_architect.get(); }
    // The construction rules a test runs the interface on without a level; null takes them away.
    void SetArchitect(std::unique_ptr<Architect> architect);
    // The file handlers' steps: a PROJECTOR element for a known material, an ANIMATION element.
    void ConfigureProjector(const Ogre::MaterialPtr& material, Tarnwick::Zobrel::AttributeMap& attributes);
    Tarnwick::ZobrelItem* CreateAnimationActor(Tarnwick::Zobrel::AttributeMap& attributes);
    Tarnwick::Graphics::Engine* GetGraphicsEngine() const { return m_engine; }
    // The widget module's sound hook.
    static void PlayUiSound(const std::string& name);
    // The organisation window's voice of an event ("OrgaWin01_" to
    // "OrgaWin10_") in the worker's voice (a man's without a worker), one of
    // four takes; nothing while the game clock stands at zero. The name of
    // the sound played, empty for none.
    std::string PlayWindowVoice(const std::string& event, const WorkerInfo* worker);

    // The engine's key events of a level.
    void BindKeys();
    // The input listener's mouse signals go to the current input mode; connected once.
    void ConnectInputListeners();
    // A left drag goes to the mode; the cursor always follows it.
    static bool ForwardLeftDrag(IInputManager& mode, const Tarnwick::Vector<short>& position,
                                const Tarnwick::Vector3D<short>& motion);
    // Left clicks of the normal mode send the selected actor to the clicked point.
    void SetNormalModeOption(bool manualMove);
    // The mode of a slot of the mode table; null when the slot is empty.
    IInputManager* GetInputMode(int index) const;
    // The Quit_Mode key: nothing while the in-game menu is open; a mode other
    // than the normal one that lets itself be cancelled goes back to the
    // normal mode; else OpenInGameMenu.
    void OnQuitMode();
    // What the site asks when its milestones end the current work: a mode
    // other than the normal one that lets itself be cancelled goes back to
    // the normal mode, as with Quit_Mode, but no in-game menu opens; true
    // when a mode was left.
    bool LeaveInputMode();
    // Pauses the game, keeps the view's picture for a save's thumbnail and
    // opens the in-game menu.
    void OpenInGameMenu();
    // Makes the mode of the index current on the floor: the mode left is left,
    // its panel closed when asked.
    void SetInputMode(int index, int16_t floor, bool closePanel);
    void SetNormalMode(bool closePanel) { SetInputMode(ModeNormal, GetCurrentFloor(), closePanel); }
    // OnQuitMode, from the sector mode only.
    void CancelSectorMode();
    // Message 37: the sector mode on the floor being designed, for the type
    // (or the floor's first type when it names none or one the floor refuses).
    void EnterSectorMode(void* sectorType);
    // Message 36: the scouring mode for the digging type, depth and tool.
    void EnterScouringMode(const std::string& diggingType, int16_t depth, int32_t tool);
    // Message 38: the special-area mode on the ground floor, for the type the
    // payload points to (an int32_t; stock when none).
    void EnterZoneMode(void* zoneKind);
    // Message 116: laying out a landscaping type (none: the one last chosen),
    // traced in mode 4 or placed in mode 9; the flag sends it to the eraser.
    void EnterLandscapingZoneMode(const LandscapingInfo* type, int32_t flag);
    // Whole hours on the game clock (round the year) and its display.
    void AddGameHours(int32_t hours);
    DecorableManager* GetDecorableManager() const { return m_decorableManager.get(); }
    // Message 40: the crane placement for the crane model, rented under the name.
    void EnterCranePlacement(const std::string& model, const std::string& name, int32_t panelValue);
    // Message 39: mode 5 with a facility of the type, on the ground floor.
    void EnterFacilityPlacement(int32_t type);
    // Message 115: the linking placement on the ground floor, for a linking of the type and width.
    void EnterLinkingPlacement(int32_t type, int16_t width);
    // Mode 7 for hanging the named item (a hoist or a discharge spout), on the displayed floor.
    void StartItemPlacement(const std::string& itemName);
    // Message 29: a crane was moved to the block.
    void OnMoveCrane(Tarnwick::BaseActor* actor, const Tarnwick::Vector3D<short>& block);
    // The crane placement: the crane stands on the block's centre, facing +x,
    // knows its cell and starts (it erects itself).
    void PlaceCrane(Tarnwick::BaseActor* actor, const GridPosition& block);
    // The special-area mode's current area over the whole level.
    void ApplySpecialModeToLevel();
    BuildingSite* GetBuildingSite() const { return m_buildingSite.get(); }
    VehiclePark* GetVehiclePark() const { return m_vehiclePark.get(); }
    // Whether the interface shows pinned widgets of the type in the current
    // mode: in the sector mode only sector views, in the others only need views.
    bool IsAttachedWidgetShown(int32_t widgetTypeId) const;
    void ToggleMusic();
    // Where OnQuitMode puts the picture that a save from the in-game menu takes as its thumbnail.
    static constexpr const char* ThumbnailFile = "Data/Interface/thumbnail.png";

    // Saved games in Data/Savegame: false when saving (or loading) is not
    // allowed, the file is missing or it was refused with a message.
    bool SaveGame(const std::string& name, const std::string& picture);
    bool LoadGame(const std::string& name);
    // The current tutorial project's script: read when a level starts or a
    // save was loaded, run every frame.
    void ReadTutorialScript();
    void UpdateTutorial();
    // The save order of the running level, in the serializer's direction.
    void Serialize(GameSerializer& serializer);
    SaveHeader ReadSaveHeader(const std::string& name);
    bool SaveProfile(const std::string& name);
    bool LoadProfile(const std::string& name);
    // Slots 1 to 4: "quicksave_01.sav" to "quicksave_04.sav".
    bool QuickSave(int slot);
    bool QuickLoad(int slot);
    static std::string QuickSaveName(int slot);
    static std::string GetReplayFileName(const std::string& name) { return name + ".replay"; }
    // The end of a project: its replay, then the end-game window.
    void EndGame();
    void PostLoad();
    PlayerProfile& GetPlayerProfile() { return m_profile; }
    SelectionMark* GetSelectionMark() const { return m_selectionMark.get(); }
    bool IsSaveAllowed() const { return m_saveAllowed; }
    bool IsLocked() const { return m_locked; }
    bool IsLandscapingPhase() const { return m_landscapingPhase; }
    // The site's preparation: on, the game stands still and the special-area
    // mode traces stock areas; off, it plays and traces vehicle ways.
    void SetLandscapingPhase(bool phase);
    // The landscaping is confirmed: the level is over.
    bool IsLevelFinished() const { return m_levelFinished; }

    GameTime GetGameTime() const { return m_clock.GetTime(); }
    // The clock itself, for what sets the game time directly.
    GameClock& GetClock() { return m_clock; }
    std::shared_ptr<GameUI> GetGameUI() const { return m_gameUI; }
    Menu::MainMenu* GetMainMenu() const;
    int GetSaveVersion() const { return int(SaveVersion::Current); }
    int GetDisplayedLayer() const { return m_displayedLayer; }
    // Shows that one of the Blueprint, Building and Future room layers, and hides the other two.
    void SetDisplayedLayer(int layer);
    // At a level's start: the demo building when the settings name its file,
    // and the displayed layer (a settings word may choose it for the demo).
    void ShowBuilding();
    // The layer the demo's settings choose, -1 when they choose none.
    int DebugDisplayedLayer() const;
    // The building manager's floors for the level, its excavation not traced yet.
    void PrepareBuilding();
    // The cells under the level scene's building plot (where the demo digs); none without one.
    Rectangle FindBuildingPlot() const;
    static constexpr const char* DisplayedLayerKey = "/SETTINGS/DEBUG/DISPLAYED_LAYER";
    int GetCurrentInputMode() const { return m_currentInputMode; }
    const std::string& GetCurrentLevelName() const { return m_currentLevel; }
    bool IsPaused() const { return m_paused; }
    void SetSaveAllowed(bool allowed) { m_saveAllowed = allowed; }
    void SetLockFlag(bool locked) { m_locked = locked; }
    void SetReplayFlag(bool replay) { m_replay = replay; }
    bool IsReplay() const { return m_replay; }
    short GetBlocksForSectorSupplyArea() const;
    short GetSectorSupplyAreaReach() const { return short(GetBlocksForSectorSupplyArea() + 10); }
    short GetSearchRadiusForSectorWaste() const;
    const SpeedTable& GetGameSpeeds() const { return m_gameSpeeds; }
    const SpeedTable& GetWeatherSpeeds() const { return m_weatherSpeeds; }
    // The weather of the running level, held by the game scene; null outside a level.
    std::shared_ptr<WeatherGenerator> GetWeather() const;
    std::shared_ptr<GameCamera> GetCamera() const { return m_camera; }

    // Floors: the displayed floor, and the floor keys. A change reaches the
    // interface and the floor bar's buttons.
    void SetCurrentFloor(int16_t floor);
    // The normal mode's selected crew goes to its rally block on that floor; nothing without one.
    void MoveSelectedCrewToFloor(int16_t floor);
    // Null outside a level.
    Logistics* GetLogistics() const { return m_logistics.get(); }
    // Takes the given logistics manager and hands back the level's: for the
    // interface's tests, which run without a level.
    std::unique_ptr<Logistics> SwapLogistics(std::unique_ptr<Logistics> logistics);
    int16_t GetCurrentFloor() const;
    void FloorUp();
    void FloorDown();
    void FloorReset();
    // The lowest and highest floors of the level, relative to its ground floor.
    int16_t GetLowestFloorOffset() const { return m_floorRange[0]; }
    int16_t GetHighestFloorOffset() const { return m_floorRange[1]; }
    // A truck's drop: what fits into the delivery area is bought (posting
    // message 99 in the purchases row), put there and queued for handling.
    // Answers the quantity stored.
    int32_t PurchaseIntoDeliveryArea(int32_t material, int32_t quantity);

    // IReceiver: every message while a menu or level runs.
    void HandleMessage(const Tarnwick::Message& message) override;
    float GetPriority(unsigned) const override { return 0.0f; }
    bool IsInterestedIn(unsigned) const override { return true; }

    ~GameEngine() override;
    GameEngine(const GameEngine&) = delete;
    GameEngine& operator=(const GameEngine&) = delete;

private:
    friend class GameSaves;
    GameEngine();
    friend struct std::default_delete<GameEngine>;

    void BeginMenu();
    void BeginLevel();
    void CreateLevelManagers();
    void CreatePlacementModes();
    void DeleteLevelManagers();
    void CreateDeliveryArea();
    void AttachNamedActorsToFloors();
    void RenderUntilStateChange();
    void OnFrameStarted(const Ogre::FrameEvent& event);
    void TakeHandOver();
    // A step of the level's load screen, when it shows one.
    void AddLoadProgress(float fraction);
    // What Init and InitWithoutWindow share once the graphics engine stands.
    void InitSceneServices();

    SpeedTable m_gameSpeeds;
    SpeedTable m_weatherSpeeds;
    Tarnwick::Graphics::Engine* m_engine;
    GameClock m_clock;
    int m_musicCounter = 0;
    bool m_savedAsSav = true;
    bool m_savedAsTut = false;
    bool m_tearingDown = false;
    int m_pendingState = StateMainMenu;
    enum RunningState { RunningNothing, RunningMenu, RunningLevel };
    RunningState m_running = RunningNothing;
    bool m_closeRequested = false;
    std::string m_requestedLevel;
    std::string m_requestedSave;
    int m_menuEntryMode = 3;
    bool m_saveAllowed = true;
    std::string m_currentLevel;
    bool m_paused = false;
    float m_speedBeforePause = -1.0f;
    boost::signals2::connection m_frameConnection;
    boost::signals2::connection m_musicConnection;
    std::array<boost::signals2::connection, 7> m_inputConnections;
    std::vector<boost::signals2::connection> m_keyConnections;
    int m_displayedLayer = 4;
    int m_currentInputMode = 0;
    std::array<std::unique_ptr<IInputManager>, SlotCount> m_inputModes;
    std::shared_ptr<GameUI> m_gameUI;
    std::shared_ptr<GameCamera> m_camera;

    std::unique_ptr<DemoSiteEnd> m_siteEnd;
    std::unique_ptr<GameSiteScene> m_siteScene;
    // The level managers, null outside a level.
    std::unique_ptr<GameArchitectServices> m_architectServices;
    std::unique_ptr<HumanResource> m_humanResource;
    std::unique_ptr<TaskMaster> m_taskMaster;
    std::unique_ptr<Architect> m_architect;
    std::unique_ptr<VehiclePark> m_vehiclePark;
    std::unique_ptr<Logistics> m_logistics;
    std::unique_ptr<CrewManagement> m_crewManagement;
    std::unique_ptr<BuildingSite> m_buildingSite;
    std::unique_ptr<DecorableManager> m_decorableManager;
    std::unique_ptr<AvailabilityRegistry> m_availabilityRegistry;
    AdvisorManager m_advisors;
    std::shared_ptr<DeliveryArea> m_deliveryArea;
    std::map<std::string, Tarnwick::BaseActor*> m_namedActors;
    std::map<std::string, std::unique_ptr<Tarnwick::Graphics::FrustumNode>> m_projectors;
    std::array<int16_t, 2> m_floorRange{};
    bool m_locked = false;
    bool m_replay = false;
    bool m_landscapingPhase = false;
    // The landscaping type last chosen for tracing.
    const LandscapingInfo* m_landscapingZone = nullptr;
    bool m_levelFinished = false;
    PlayerProfile m_profile;
    std::unique_ptr<SelectionMark> m_selectionMark;
    std::unique_ptr<GameSaves> m_saves;
    std::unique_ptr<LoadScreen> m_loadScreen;
    bool m_initialised = false;
    bool m_withoutWindow = false;
    // The sector mode's hint of the next floor is shown.
    bool m_nextFloorHint = false;
    std::unique_ptr<GameSectorServices> m_sectorServices;
    // An exception of the frame update, carried out of the render loop and
    // raised again once the loop has returned.
    std::exception_ptr m_frameFailure;
    // The trucks logistics sends, in a level.
    std::unique_ptr<DeliveryTrucks> m_deliveryTrucks;
    // The loads shown on the carriers, in a level.
    std::unique_ptr<LoadMeshes> m_loadMeshes;
    std::unique_ptr<HandlingEffects> m_handlingEffects;
};

} // namespace Build

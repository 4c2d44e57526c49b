/*
 * Keeps screens in slots indexed by their id and has at most one of them current. The constructor
 * creates the screens of its id range, loads the layout they share, then wires and deactivates
 * each. From then on ShowScreen deactivates the current screen before it activates the next, and
 * the quit key reaches the current screen through OnEscape. CreateScreen maps ids to screen
 * classes and is the factory the derived menus use by default.
 */
#include "UI/Menu/Menu.h"
#include <CEGUI/CEGUI.h>
#include "Core/Camera/GameCamera.h"
#include "Core/Keys/KeyShortcuts.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/Engine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Mechanics/Projects/LevelMetrics.h"
#include "UI/Interface/GameUI.h"
#include "UI/Menu/HistoryView.h"
#include "UI/Menu/ScreenBriefingAlpha.h"
#include "UI/Menu/ScreenBriefingBeta.h"
#include "UI/Menu/ScreenBriefingGamma.h"
#include "UI/Menu/ScreenCinematic.h"
#include "UI/Menu/ScreenCityMap.h"
#include "UI/Menu/ScreenCredits.h"
#include "UI/Menu/ScreenDemoInfo.h"
#include "UI/Menu/ScreenInGameRoot.h"
#include "UI/Menu/ScreenIntro.h"
#include "UI/Menu/ScreenLoadGame.h"
#include "UI/Menu/ScreenNewGame.h"
#include "UI/Menu/ScreenOptions.h"
#include "UI/Menu/ScreenOptionsAudio.h"
#include "UI/Menu/ScreenOptionsGame.h"
#include "UI/Menu/ScreenOptionsShortcuts.h"
#include "UI/Menu/ScreenOptionsVideo.h"
#include "UI/Menu/ScreenProjectTree.h"
#include "UI/Menu/ScreenRoot.h"
#include "UI/Menu/ScreenSaveGame.h"

namespace Build::Menu {

Menu::Menu(const std::string& name, int first, int last, bool attach, const ScreenFactory& factory)
    : m_metrics(std::make_unique<LevelMetrics>()), m_name(name), m_first(first), m_last(last), m_attach(attach) {
    // The fonts the layouts name.
    CEGUI::FontManager& fonts = CEGUI::FontManager::getSingleton();
    // Fonts belong to CEGUI as a whole, so a second menu finds them defined and skips the load.
    for (const char* font : {"Text_Menu", "List_LoadSave"})
        if (!fonts.isDefined(font)) fonts.createFromFile(std::string(font) + ".font");
    // The end is exclusive, which is why the derived menus pass their last id plus one. The
    // factory may return null, and that slot then stays empty.
    for (int id = m_first; id < m_last; ++id) m_screens[size_t(id)] = factory(*this, id);
    std::shared_ptr<GameCamera> camera = GameScene::GetInstance().GetCamera();
    const float aspect = camera ? camera->GetAspectRatio() : 0.0f;
    m_root = Tarnwick::GUIWidgetHandler::GetInstance().LoadLayout(LayoutFileFor(m_name, aspect), "", "");
    try {
        for (int id = m_first; id < m_last; ++id)
            if (Screen* screen = m_screens[size_t(id)].get()) {
                // Wiring has to follow the loading of the layout, because screens look up their
                // widgets by name.
                screen->Wire();
                screen->Deactivate();
            }
        if (m_attach)
            Tarnwick::GUIWidgetHandler::GetInstance().GetWidget(GameUI::RootWindowName)->addChild(m_root);
        else
            Tarnwick::Graphics::Engine::GetInstance().SetGUISheet(m_root);
    } catch (...) {
        // The names of a layout half wired must not stay taken.
        for (auto& screen : m_screens) screen.reset();
        // The destructor does not run when a constructor throws, so the layout is destroyed here,
        // after the screens that use its widgets.
        Tarnwick::GUIWidgetHandler::GetInstance().DestroyWidget(m_root, false);
        throw;
    }
    m_current = NoScreen;
    // Connected last: the handler holds this, and a constructor that threw after connecting would
    // leave it dangling.
    m_escape = KeyShortcuts::GetInstance().eventSignals[KeyShortcuts::Quit_Mode].connect(
        [this](KeyShortcuts::KeyDetail&) { OnEscape(); });
}

Menu::~Menu() {
    // The current screen's clip, timers and key connections end before the screens go.
    Menu::HideCurrent();
    // The root of an unattached menu is the GUI sheet, so the engine has to let go of it before it
    // is destroyed below.
    if (!m_attach) Tarnwick::Graphics::Engine::GetInstance().SetGUISheet(nullptr);
    for (int id = m_first; id < m_last; ++id) m_screens[size_t(id)].reset();
    m_escape.disconnect();
    if (m_root) Tarnwick::GUIWidgetHandler::GetInstance().DestroyWidget(m_root, false);
}

// "MainMenu" gives "MainMenu_wide.layout" above WideAspect and "MainMenu.layout" at or below it.
std::string Menu::LayoutFileFor(const std::string& name, float aspect) {
    return name + (aspect > WideAspect ? "_wide.layout" : ".layout");
}

void Menu::DestroyImagesetNamed(const std::string& name) {
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    // The texture stands for the whole imageset: without it there is nothing to destroy, and with
    // it the images and the texture go together.
    if (CEGUI::System::getSingleton().getRenderer()->isTextureDefined(name)) images.destroyImageCollection(name, true);
}

Screen* Menu::GetScreen(int id) const { return id >= 0 && id < SlotCount ? m_screens[size_t(id)].get() : nullptr; }

// Asking for the current screen again does nothing, so it is not restarted.
void Menu::ShowScreen(int id) {
    if (id == m_current) return;
    HideCurrent();
    // The current id stays NoScreen until Activate returns, so OnEscape ignores a key that arrives
    // meanwhile.
    if (Screen* screen = GetScreen(id)) screen->Activate();
    // An id without a screen (or past the slots) is current with nothing shown.
    m_current = id;
}

// A second call finds NoScreen and returns, so a screen is not deactivated twice for one showing.
void Menu::HideCurrent() {
    if (m_current == NoScreen) return;
    if (Screen* screen = GetScreen(m_current)) screen->Deactivate();
    m_current = NoScreen;
}

void Menu::Close() {
    m_open = false;
    HideCurrent();
}

void Menu::Open() {
    m_open = true;
    // Close has reset the current id, so reopening activates the first screen again instead of
    // passing it over as already shown.
    ShowScreen(m_first);
}

// An empty level name counts as being outside a level. Callers can thus name both ids of a shared
// screen, such as InGameOptionsScreen and OptionsScreen, and get the one that fits.
void Menu::ShowScreenFor(int inGameId, int mainMenuId) {
    ShowScreen(GameEngine::GetInstance().GetCurrentLevelName().empty() ? mainMenuId : inGameId);
}

void Menu::OnEscape() {
    if (m_current == NoScreen) return;
    // The flag swallows a single escape and clears itself; without a current screen it stays set
    // for a later one.
    if (m_suppressEscape) {
        m_suppressEscape = false;
        return;
    }
    if (Screen* screen = GetScreen(m_current)) screen->Escape();
}

std::unique_ptr<Screen> Menu::CreateScreen(Menu& menu, int id) {
    switch (id) {
    case RootScreen: return std::make_unique<ScreenRoot>(menu);
    case NewGameScreen: return std::make_unique<ScreenNewGame>(menu);
    case ProjectTreeScreen: return std::make_unique<ScreenProjectTree>(menu);
    case CityMapScreen: return std::make_unique<ScreenCityMap>(menu);
    case HistoryScreen: return std::make_unique<HistoryView>(menu);
    case BriefingAlphaScreen: return std::make_unique<ScreenBriefingAlpha>(menu);
    case BriefingBetaScreen: return std::make_unique<ScreenBriefingBeta>(menu);
    case BriefingGammaScreen: return std::make_unique<ScreenBriefingGamma>(menu);
    case CinematicScreen: return std::make_unique<ScreenCinematic>(menu);
    case CreditsScreen: return std::make_unique<ScreenCredits>(menu);
    case DemoInfoScreen: return std::make_unique<ScreenDemoInfo>(menu);
    case IntroScreen: return std::make_unique<ScreenIntro>(menu);
    // Screens found in both menus have two ids but one class, and each menu creates its own
    // object.
    case LoadScreenId:
    case InGameLoadScreen: return std::make_unique<ScreenLoadGame>(menu);
    case OptionsScreen:
    case InGameOptionsScreen: return std::make_unique<ScreenOptions>(menu);
    case VideoScreen:
    case InGameVideoScreen: return std::make_unique<ScreenOptionsVideo>(menu);
    case AudioScreen:
    case InGameAudioScreen: return std::make_unique<ScreenOptionsAudio>(menu);
    case GameOptionsScreen:
    case InGameGameOptionsScreen: return std::make_unique<ScreenOptionsGame>(menu);
    case ShortcutsScreen:
    case InGameShortcutsScreen: return std::make_unique<ScreenOptionsShortcuts>(menu);
    case InGameRootScreen: return std::make_unique<ScreenInGameRoot>(menu);
    case SaveScreen: return std::make_unique<ScreenSaveGame>(menu);
    default: return nullptr;
    }
}

} // namespace Build::Menu

#pragma once
#include <array>
#include <boost/signals2/connection.hpp>
#include <functional>
#include <memory>
#include <string>
#include "Core/Input/IInputManager.h"

namespace CEGUI {
class Window;
}

namespace Build {
class LevelMetrics;
}

namespace Build::Menu {

class Screen;

// A menu: one layout holding the windows of its screens, the screens of its
// id range (at most one current), the estates of the city map and the escape
// key, which goes to the current screen. Its root window is the GUI sheet, or
// a child of the in-game interface's root.
class Menu : public IInputManager {
public:
    // Screen ids; NoScreen is the current id when no screen is current.
    enum ScreenId {
        RootScreen = 0, NewGameScreen = 1, ProjectTreeScreen = 2, CityMapScreen = 3, HistoryScreen = 4,
        BriefingAlphaScreen = 5, BriefingBetaScreen = 6, BriefingGammaScreen = 7, CinematicScreen = 8,
        CreditsScreen = 9, DemoInfoScreen = 10, IntroScreen = 11, LoadScreenId = 12, OptionsScreen = 13,
        VideoScreen = 14, AudioScreen = 15, GameOptionsScreen = 16, ShortcutsScreen = 17,
        InGameRootScreen = 19, InGameLoadScreen = 20, SaveScreen = 21, InGameOptionsScreen = 22,
        InGameVideoScreen = 23, InGameAudioScreen = 24, InGameGameOptionsScreen = 25, InGameShortcutsScreen = 26,
        NoScreen = 28
    };
    static constexpr int SlotCount = 28;
    // The wide layout is taken above this aspect ratio of the game camera.
    static constexpr float WideAspect = 1.5f;
    // The id's screen, owned by the caller; null for ids without a screen.
    using ScreenFactory = std::function<std::unique_ptr<Screen>(Menu& menu, int id)>;

    // Builds the screens of [first, last), loads the layout, wires and hides them, and attaches the root.
    Menu(const std::string& name, int first, int last, bool attach, const ScreenFactory& factory);
    ~Menu() override;
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // Nothing for the current id; else hides the current and activates the id's screen.
    virtual void ShowScreen(int id);
    virtual void HideCurrent();
    virtual void Close();
    virtual void Open();
    bool IsOpen() const { return m_open; }
    // The in-game id while a level runs, else the main-menu id.
    void ShowScreenFor(int inGameId, int mainMenuId);
    // The escape notice that follows is swallowed.
    void SuppressNextEscape() { m_suppressEscape = true; }
    void OnEscape();

    int GetCurrentId() const { return m_current; }
    Screen* GetScreen(int id) const;
    const std::string& GetName() const { return m_name; }
    CEGUI::Window* GetRootWindow() const { return m_root; }
    const LevelMetrics& GetLevelMetrics() const { return *m_metrics; }

    static std::unique_ptr<Screen> CreateScreen(Menu& menu, int id);
    // name + "_wide.layout" above the wide aspect, else name + ".layout".
    static std::string LayoutFileFor(const std::string& name, float aspect);
    static void DestroyImagesetNamed(const std::string& name);

protected:
    bool m_open = false;

private:
    std::unique_ptr<LevelMetrics> m_metrics;
    CEGUI::Window* m_root = nullptr;
    std::string m_name;
    int m_current = NoScreen;
    std::array<std::unique_ptr<Screen>, SlotCount> m_screens;
    int m_first;
    int m_last;
    bool m_attach;
    bool m_suppressEscape = false;
    boost::signals2::scoped_connection m_escape;
};

} // namespace Build::Menu

/*
 * Runs the main menu's hub: its buttons lead to other screens while a movie plays behind them.
 * Activate starts the clip and listens for its end, NextClip starts the following one, and
 * Deactivate ends both. The resume button depends on GetResumableSave, which is asked again when
 * the button is pressed.
 */
#include "UI/Menu/ScreenRoot.h"
#include <CEGUI/Window.h>
#include <cstdio>
#include "Core/Save/SaveNames.h"
#include "Core/Shell/GameEngine.h"
#include "Settings.h"
#include "Sound/SoundManager.h"
#include "Text/LocalizedWidgetManager.h"
#include "Tools/Stream.h"
#include "UI/Interface/InfoBox.h"
#include "UI/Menu/Menu.h"
#include "UI/Menu/SavedGameStart.h"

namespace Build::Menu {

ScreenRoot::ScreenRoot(Menu& menu) : Screen(menu, false) {
    LoadImageset("RootMenu");
    LoadImageset("RootMenu_Mask");
    // Gives names from Intermission_00.ogg to Intermission_20.ogg, so a clip's index is also the
    // number in its name.
    for (int i = 0; i < ClipCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Intermission_%02d.ogg", i);
        m_clips.emplace_back(name);
    }
}

void ScreenRoot::Wire() {
    Screen::Wire();
    OnLeftClick("Root_NewGame", [this] { m_menu.ShowScreen(Menu::NewGameScreen); });
    OnLeftClick("Root_Quit", [this] {
        Tarnwick::LocalizedWidgetManager& texts = Tarnwick::LocalizedWidgetManager::GetInstance();
        auto* box = new InfoBox(InfoBox::Question, texts.GetTextForName("566"), texts.GetTextForName("1850"));
        // Quitting waits for the answer: only yes moves on to the demo pictures.
        box->yesSignal.connect([this](const CEGUI::EventArgs&) { m_menu.ShowScreen(Menu::DemoInfoScreen); });
    });
    OnAnyClick("Root_Intro", [this] { m_menu.ShowScreen(Menu::IntroScreen); });
    OnLeftClick("Root_LoadGame", [this] { m_menu.ShowScreen(Menu::LoadScreenId); });
    OnAnyClick(ResumeButton, [this] { Resume(); });
    OnLeftClick("Root_Option", [this] { m_menu.ShowScreen(Menu::OptionsScreen); });
    OnLeftClick("Root_Credits", [this] { m_menu.ShowScreen(Menu::CreditsScreen); });
}

void ScreenRoot::Activate() {
    Screen::Activate();
    m_rotation = 0;
    m_movie.CheckPlugin();
    PlayClip();
    m_movieEnd = m_movie.MovieFinished.connect([this] { NextClip(); });
    // Checked on each activation, as the last save may have changed or gone since the hub was last
    // shown.
    GetWidget(ResumeButton)->setEnabled(!GetResumableSave().empty());
    Tarnwick::Sound::SoundManager& sound = Tarnwick::Sound::SoundManager::GetInstance();
    // A muted game plays no music.
    if (sound.enabled && !sound.IsMusicPlaying()) sound.PlayMusic("Menu");
}

void ScreenRoot::Deactivate() {
    Screen::Deactivate();
    // Disconnected before the stop, so that an end signalled during it could not start another
    // clip after the hub is left.
    m_movieEnd.disconnect();
    m_movie.Stop();
}

void ScreenRoot::PlayClip() { m_movie.Play(false, m_clips[m_clip], "Root_Video", "RootMenu_Mask", "Mask"); }

void ScreenRoot::NextClip() {
    // At a rotation of 0 the index stays and the same clip starts again; the test also keeps the
    // remainder from dividing by zero.
    if (m_rotation > 0) m_clip = (m_clip + 1) % m_rotation;
    m_movie.Stop();
    PlayClip();
}

std::string ScreenRoot::GetResumableSave() {
    const std::string name = Tarnwick::Settings::GetInstance().GetString(LastSaveKey, "");
    // The settings file is the player's: only a save name of the save folder counts.
    if (name.empty() || !SaveNames::IsValidFileName(name)) return "";
    // The name is checked before a path is built from it. A valid name whose file has been deleted
    // gives an empty string, which disables the button.
    return Tarnwick::Stream::FileExists(SaveNames::PathOf(name)) ? name : "";
}

void ScreenRoot::Resume() {
    // The file can disappear while the hub is open, so the enabled button alone is not enough.
    const std::string name = GetResumableSave();
    if (name.empty()) return;
    SavedGameStart::Start(m_menu, name, GameEngine::StateMainMenu, false);
}

} // namespace Build::Menu

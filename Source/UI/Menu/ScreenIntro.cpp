/*
 * Plays the intro clip and moves on to the root screen. The two keys and the end of the movie all
 * go through Escape, so the cursor hidden in Activate comes back whichever way the clip ends.
 */
#include "UI/Menu/ScreenIntro.h"
#include "Core/Keys/KeyShortcuts.h"
#include "Graphics/Engine.h"
#include "Sound/SoundManager.h"
#include "UI/Menu/Menu.h"

namespace Build::Menu {

void ScreenIntro::Activate() {
    Screen::Activate();
    m_movie.CheckPlugin();
    KeyShortcuts& keys = KeyShortcuts::GetInstance();
    m_skip = keys.eventSignals[KeyShortcuts::SkipCinematic].connect([this](KeyShortcuts::KeyDetail&) { Escape(); });
    m_escape = keys.eventSignals[KeyShortcuts::Quit_Mode].connect([this](KeyShortcuts::KeyDetail&) { Escape(); });
    // Connected before Play, so that the end of the clip cannot be missed.
    m_end = m_movie.MovieFinished.connect([this] { Escape(); });
    Tarnwick::Sound::SoundManager::GetInstance().StopMusic();
    Tarnwick::Graphics::Engine::GetInstance().HideMouseCursor();
    // A muted game plays the clip without its sound.
    m_movie.Play(Tarnwick::Sound::SoundManager::GetInstance().enabled, Clip, "CinematicWindow", "", "");
}

void ScreenIntro::Deactivate() {
    m_skip.disconnect();
    m_escape.disconnect();
    // Cut before the movie is stopped below: an end signalled by Stop would otherwise call Escape
    // again and change the screen a second time.
    m_end.disconnect();
    Screen::Deactivate();
    m_movie.Stop();
}

void ScreenIntro::Escape() {
    Tarnwick::Graphics::Engine::GetInstance().ShowMouseCursor();
    m_menu.ShowScreen(Menu::RootScreen);
}

} // namespace Build::Menu

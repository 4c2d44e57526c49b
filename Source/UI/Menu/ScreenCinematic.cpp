/*
 * Plays the current project's clip and then asks the engine for the project's level. Activate has
 * Start waiting on three signals, the skip key, the quit key and the end of the movie, or calls it
 * directly when there is no clip. Start leaves its requests and a next state with the engine; the
 * movie is stopped in Deactivate.
 */
#include "UI/Menu/ScreenCinematic.h"
#include "Core/Keys/KeyShortcuts.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/Engine.h"
#include "Mechanics/Projects/LevelMetrics.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Sound/SoundManager.h"
#include "UI/Menu/Menu.h"

namespace Build::Menu {

ScreenCinematic::ScreenCinematic(Menu& menu) : Screen(menu, false) { LoadImageset("Cinematics"); }

void ScreenCinematic::Activate() {
    Screen::Activate();
    const std::string clip = ProjectManager::GetInstance().RequireCurrentProject().GetCinematic();
    if (clip.empty()) {
        Start();
        return;
    }
    m_movie.CheckPlugin();
    KeyShortcuts& keys = KeyShortcuts::GetInstance();
    m_skip = keys.eventSignals[KeyShortcuts::SkipCinematic].connect([this](KeyShortcuts::KeyDetail&) { Start(); });
    m_escape = keys.eventSignals[KeyShortcuts::Quit_Mode].connect([this](KeyShortcuts::KeyDetail&) { Start(); });
    m_end = m_movie.MovieFinished.connect([this] { Start(); });
    Tarnwick::Sound::SoundManager::GetInstance().StopMusic();
    Tarnwick::Graphics::Engine::GetInstance().HideMouseCursor();
    // A muted game plays the clip without its sound.
    m_movie.Play(Tarnwick::Sound::SoundManager::GetInstance().enabled, clip, "CinematicWindow", "", "");
}

void ScreenCinematic::Deactivate() {
    Screen::Deactivate();
    m_movie.Stop();
}

void ScreenCinematic::Start() {
    // All three go first, so that a second key press or the movie's end cannot run Start again.
    m_skip.disconnect();
    m_escape.disconnect();
    m_end.disconnect();
    Tarnwick::Graphics::Engine::GetInstance().ShowMouseCursor();
    Project& project = ProjectManager::GetInstance().RequireCurrentProject();
    GameEngine& engine = GameEngine::GetInstance();
    engine.SetRequestedLevel(m_menu.GetLevelMetrics().GetEntry(project.GetEstate()).name);
    // The conditional makes a temporary string, kept alive by the reference; it is empty without a
    // tutorial, which picks the plain level start.
    const std::string& save = project.HasTutorial() ? project.GetTutorial().GetSaveName() : std::string();
    if (save.empty()) {
        engine.SetNextState(GameEngine::StateLevel);
    } else {
        engine.SetRequestedSave(save);
        engine.SetNextState(GameEngine::StateLevelWithSave);
    }
}

} // namespace Build::Menu

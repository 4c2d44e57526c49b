#pragma once
#include <boost/signals2/connection.hpp>
#include <string>
#include <vector>
#include "Graphics/TheoraMovie.h"
#include "UI/Menu/Screen.h"

namespace Build::Menu {

// The hub of the main menu (screen 0): a background clip behind the buttons
// to a new game, a load, the options, the credits, the intro, resuming the
// last save, and quitting through the demo pictures.
class ScreenRoot : public Screen {
public:
    static constexpr const char* WindowName = "RootMenu";
    static constexpr const char* ResumeButton = "Root_ResumeGame";
    static constexpr const char* LastSaveKey = "/SETTINGS/GAME/LASTSAVE";
    static constexpr int ClipCount = 21;

    explicit ScreenRoot(Menu& menu);
    void Wire() override;
    void Activate() override;
    void Deactivate() override;
    std::string GetName() const override { return WindowName; }
    void Escape() override {}

    // The last save when it names a save file that exists; empty otherwise.
    static std::string GetResumableSave();
    void Resume();
    const std::vector<std::string>& GetClips() const { return m_clips; }

private:
    void PlayClip();
    void NextClip();

    Tarnwick::Graphics::TheoraMovie m_movie;
    boost::signals2::scoped_connection m_movieEnd;
    std::vector<std::string> m_clips;
    size_t m_clip = 0;
    unsigned m_rotation = 0;
};

} // namespace Build::Menu

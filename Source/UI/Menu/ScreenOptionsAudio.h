#pragma once
#include <array>
#include <string>
#include "UI/Menu/Screen.h"

namespace Build::Menu {

// The audio page (screens 15 and 24): the music, effects and ambient
// volumes, heard at once; a test sound plays at the volume set, once a
// dragged slider is let go. OK stores them, Cancel reads the stored ones back.
class ScreenOptionsAudio : public Screen {
public:
    static constexpr const char* WindowName = "OptionsAudioWindow";
    static constexpr const char* TestSound = "meup";
    // By sound group: music, effects, ambient.
    static constexpr std::array<const char*, 3> Sliders = {"OAW_Music", "OAW_FX", "OAW_Environment"};

    explicit ScreenOptionsAudio(Menu& menu) : Screen(menu, true) {}
    void Wire() override;
    void Activate() override;
    std::string GetName() const override { return WindowName; }
    void Escape() override;

    void OnValueChanged(int group);
    void OnTrackStarted() { m_tracking = false; }
    void OnTrackEnded();
    // How often the test sound played.
    int GetTestPlays() const { return m_testPlays; }

private:
    void PlayTest(int volume);
    static float SliderValue(int group);

    unsigned m_testSound = 0;
    bool m_tracking = true;
    int m_dragged = 0;
    int m_testPlays = 0;
};

} // namespace Build::Menu

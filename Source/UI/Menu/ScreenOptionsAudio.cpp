/*
 * Ties three volume sliders to the sound manager's groups. A slider change sets the group's volume
 * at once, and OnValueChanged and the two track handlers share m_tracking and m_dragged to decide
 * when the test sound is heard. OK saves the live volumes, while Escape loads the stored ones over
 * them.
 */
#include "UI/Menu/ScreenOptionsAudio.h"
#include <CEGUI/CEGUI.h>
#include "Core/Shell/ErrorText.h"
#include "Sound/SoundManager.h"
#include "Tools/ExceptionLog.h"
#include "UI/Menu/Menu.h"

namespace Build::Menu {

using Tarnwick::Sound::SoundManager;

namespace {
// The group number is both the index into Sliders and the number given to the sound manager, so
// the order of that array must follow the sound groups. There is no range check; callers pass 0 to
// 2.
CEGUI::Slider& Slider(int group) { return *static_cast<CEGUI::Slider*>(Screen::GetWidget(ScreenOptionsAudio::Sliders[size_t(group)])); }
} // namespace

void ScreenOptionsAudio::Wire() {
    Screen::Wire();
    // The test sound is an effect sample of the sound folder; the page works without it.
    try {
        m_testSound = SoundManager::GetInstance().LoadSound(TestSound, SoundManager::Effect);
    } catch (...) {
        // After a failed load m_testSound keeps its 0 and the rest of the wiring still runs.
        Tarnwick::ExceptionLog::GetInstance().Trace("The options' test sound is missing: " +
                                                    ErrorText::Of(std::current_exception()));
    }
    OnLeftClick("OAW_Cancel", [this] { Escape(); });
    OnLeftClick("OAW_Ok", [this] {
        SoundManager::GetInstance().SaveVolumes();
        m_menu.ShowScreenFor(Menu::InGameOptionsScreen, Menu::OptionsScreen);
    });
    OnLeftClick("OAW_Reset", [] {
        for (int group = 0; group < int(Sliders.size()); ++group)
            Slider(group).setCurrentValue(float(SoundManager::GetInstance().GetVolume(group)));
    });
    for (int group = 0; group < int(Sliders.size()); ++group) {
        // The group is captured by value, so each handler keeps its own number after the loop
        // ends.
        OnEvent(Sliders[size_t(group)], CEGUI::Slider::EventValueChanged, [this, group] { OnValueChanged(group); });
        OnEvent(Sliders[size_t(group)], CEGUI::Slider::EventThumbTrackStarted, [this] { OnTrackStarted(); });
        OnEvent(Sliders[size_t(group)], CEGUI::Slider::EventThumbTrackEnded, [this] { OnTrackEnded(); });
    }
}

void ScreenOptionsAudio::Activate() {
    Screen::Activate();
    // A slider that moves here raises its change event too, so OnValueChanged sets the same
    // group's volume again.
    for (int group = 0; group < int(Sliders.size()); ++group)
        Slider(group).setCurrentValue(float(SoundManager::GetInstance().GetVolume(group)));
}

void ScreenOptionsAudio::Escape() {
    SoundManager::GetInstance().LoadVolumes();
    m_menu.ShowScreenFor(Menu::InGameOptionsScreen, Menu::OptionsScreen);
}

float ScreenOptionsAudio::SliderValue(int group) { return Slider(group).getCurrentValue(); }

void ScreenOptionsAudio::OnValueChanged(int group) {
    // The fraction is cut off, not rounded: a slider at 63.7 sets volume 63.
    const int volume = int(SliderValue(group));
    SoundManager::GetInstance().SetVolume(group, static_cast<unsigned short>(volume));
    // m_tracking is true while no thumb is being dragged, the reverse of what it suggests. A click
    // beside the thumb therefore plays at once, while a drag just notes its group and leaves the
    // sound to OnTrackEnded.
    if (m_tracking)
        PlayTest(volume);
    else
        m_dragged = group;
}

void ScreenOptionsAudio::OnTrackEnded() {
    PlayTest(int(SliderValue(m_dragged)));
    m_tracking = true;
}

void ScreenOptionsAudio::PlayTest(int volume) {
    // Counted before the attempt, so a play that throws is included.
    ++m_testPlays;
    try {
        SoundManager::GetInstance().PlaySoundAtVolume(m_testSound, volume);
    } catch (...) {
        // Without a sound device the test sound is only missed.
    }
}

} // namespace Build::Menu

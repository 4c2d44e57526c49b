#pragma once
#include <memory>
#include "SoundSystem.h"
#include "TheoraAudioDriver.h"

namespace Ogre {
class Timer;
}

namespace Tarnwick {
namespace Graphics {

// Plays a movie's sound through a user-fed sound stream and keeps the movie's
// clock: a timer that stands still while paused. Not touched by the sound
// manager's volumes or its enabled flag.
class MovieAudioDriver : public Platform::TheoraAudioDriver {
public:
    explicit MovieAudioDriver(Platform::SoundSystem& system = Platform::GetSoundSystem());
    ~MovieAudioDriver() override;

    void SetPaused(bool paused) override;
    bool Play() override;
    float GetTime() override; // milliseconds
    bool Open(int frequency, int sampleFormat, int unused, int flags, unsigned timeOffset) override;
    bool Close() override;

    bool IsPaused() const { return m_paused; }
    int GetChannel() const { return m_channel; }

private:
    static bool Fill(Platform::SoundStream* stream, void* buffer, int length, void* userData);

    Platform::SoundSystem& m_system;
    std::unique_ptr<Ogre::Timer> m_timer;
    Platform::SoundStream* m_stream = nullptr;
    int m_channel = 0;
    bool m_paused = false;
    unsigned m_pausedTotal = 0; // milliseconds
    unsigned m_pauseStart = 0;
    unsigned m_timeOffset = 0;
};

} // namespace Graphics
} // namespace Tarnwick

#pragma once
#include <OgreVector.h>
#include <string>

namespace Tarnwick {

class IEngine;

namespace Sound {

class SoundManager;

// A positional sound of a level: plays while the listener is within its
// radius, looping or again after a random delay, and stops when the listener
// leaves. Owns its sound set.
class SoundSource {
public:
    SoundSource(SoundManager& manager, const std::string& name, const Ogre::Vector3& position, float radius,
                float minimumDelay, float maximumDelay, bool loop, IEngine* frameTimeSource);
    ~SoundSource();
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    void Update(const Ogre::Vector3& listenerPosition);

    unsigned GetSoundId() const { return m_soundId; }
    bool IsPlaying() const { return m_playing; }
    float GetRemainingDelay() const { return m_remainingDelay; }
    const Ogre::Vector3& GetPosition() const { return m_position; }
    int GetPlayHandle() const { return m_playHandle; }

private:
    SoundManager& m_manager;
    unsigned m_soundId;
    bool m_playing = false;
    float m_minimumDelay;
    float m_maximumDelay;
    float m_remainingDelay = 0.0f;
    Ogre::Vector3 m_position;
    float m_radius;
    int m_playHandle = -1;
    IEngine* m_frameTimeSource;
};

} // namespace Sound
} // namespace Tarnwick

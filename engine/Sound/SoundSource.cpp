/*
 * Plays one positional sound of a level by polling: each Update compares the listener's distance
 * with the radius, then starts, waits or stops through the sound manager. The set loaded in the
 * constructor is removed in the destructor, so the manager must outlive the source.
 */
#include "Sound/SoundSource.h"
#include <algorithm>
#include "IEngine.h"
#include "Sound/SoundError.h"
#include "Sound/SoundManager.h"
#include "Tools/Toolbox.h"

namespace Tarnwick {
namespace Sound {

SoundSource::SoundSource(SoundManager& manager, const std::string& name, const Ogre::Vector3& position, float radius,
                         float minimumDelay, float maximumDelay, bool loop, IEngine* frameTimeSource)
    : m_manager(manager),
      m_soundId(manager.LoadSound(name, loop ? SoundManager::LoopedAmbient : SoundManager::Ambient)),
      m_minimumDelay(minimumDelay), m_maximumDelay(maximumDelay), m_position(position), m_radius(radius),
      m_frameTimeSource(frameTimeSource) {}

SoundSource::~SoundSource() {
    try {
        m_manager.RemoveSound(m_soundId);
    } catch (const SoundError&) {
        // already gone, and already logged
    }
}

void SoundSource::Update(const Ogre::Vector3& listenerPosition) {
    const float distance = (listenerPosition - m_position).length();
    if (distance <= m_radius) {
        if (!m_playing) {
            // The delay runs only in range and while nothing plays. The clamp to exactly 0 makes
            // this test work: 0.05 left at 0.02 a frame gives 0.03, 0.01, 0, and the fourth update
            // plays.
            if (m_remainingDelay != 0.0f) {
                const float frameTime = m_frameTimeSource ? m_frameTimeSource->GetFrameTime() : 0.0f;
                m_remainingDelay = std::max(0.0f, m_remainingDelay - frameTime);
            } else {
                m_playHandle =
                    m_manager.PlaySound3D(m_soundId, m_position, Ogre::Vector3::ZERO, SoundManager::AmbientGroup);
                if (m_maximumDelay > 0.0f) m_remainingDelay = Toolbox::RandomFloat(m_minimumDelay, m_maximumDelay);
            }
        }
        m_playing = m_manager.IsPlaying(m_playHandle);
    } else if (m_playing) {
        m_manager.StopSound(m_playHandle);
        // Coming back into range then plays at once instead of waiting out the old delay.
        m_remainingDelay = 0.0f;
        m_playing = false;
    }
}

} // namespace Sound
} // namespace Tarnwick

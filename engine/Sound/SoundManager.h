#pragma once
#include <OgreVector.h>
#include <array>
#include <boost/signals2/signal.hpp>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include "Sound/SoundSet.h"
#include "SoundSystem.h"

namespace Tarnwick {

class IEngine;

namespace Sound {

class SoundSource;

// The engine's sound service: named sounds from four data folders played flat
// or in 3D on four volume groups, one music stream with an end signal, the 3D
// listener and the level's positional sound sources.
class SoundManager {
public:
    // The kind argument of LoadSound and PlaySound.
    enum SoundKind { Effect = 0, LoopedEffect = 1, Ambient = 2, LoopedAmbient = 3, Dialogue = 4 };
    // Volume groups.
    enum Group { MusicGroup = 0, EffectsGroup = 1, AmbientGroup = 2, DialogueGroup = 3 };

    // The manager on the process-wide sound system, made on first use.
    static SoundManager& GetInstance();
    // That manager, or null while nobody has asked for it.
    static SoundManager* GetExisting();

    explicit SoundManager(Platform::SoundSystem& system);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Raised after the music stream has reached its end, from the next
    // DeliverNotifications or UpdateListener.
    boost::signals2::signal<void()> MusicFinished;

    unsigned LoadSound(const std::string& name, int kind);
    int PlaySound(const std::string& name, int kind);
    int Play(unsigned id, int group);
    int PlaySoundAtVolume(unsigned id, int volume);
    int PlaySound3D(unsigned id, const Ogre::Vector3& position, const Ogre::Vector3& velocity, int group);
    void StopSound(int handle);
    bool IsPlaying(int handle);
    void Set3DAttributes(int handle, const Ogre::Vector3& position, const Ogre::Vector3& velocity);
    void RemoveSound(unsigned id);

    void SetVolume(int group, unsigned short volume);
    unsigned short GetVolume(int group) const;
    void LoadVolumes();
    void SaveVolumes();

    void PlayMusic(const std::string& name);
    void StopMusic();
    void MuteMusic();
    void UnmuteMusic();
    bool IsMusicPlaying();

    void SetSourceOffset(const Ogre::Vector3& offset);
    void AddSoundSource(const std::string& name, const Ogre::Vector3& position, float radius, float minimumDelay,
                        float maximumDelay, bool loop, IEngine* frameTimeSource);
    void RemoveAllSoundSources();

    // Once per frame, with the camera's position, up and forward vectors.
    void UpdateListener(const Ogre::Vector3& position, const Ogre::Vector3& up, const Ogre::Vector3& forward);
    // Once per frame from the engine's own frame, in menus and levels alike:
    // lets the sound system make its notifications (the end of the music)
    // and announces them. The system's update runs here only when
    // UpdateListener has not run it since the last call.
    void DeliverNotifications();

    // While false every play returns -1 and plays nothing.
    bool enabled;

    // For tests and tools.
    const SoundSet* FindSet(unsigned id) const;
    // The set that PlaySound loaded for the name and kind, null before.
    const SoundSet* FindPlayedSet(const std::string& name, int kind) const;
    size_t GetSetCount() const { return m_soundSets.size(); }
    size_t GetRegisteredChannelCount() const { return m_channelHandles.size(); }
    const std::string& GetFolder(int group) const { return m_folders.at(static_cast<size_t>(group)); }
    const std::string& GetExtension(int group) const { return m_extensions.at(static_cast<size_t>(group)); }
    const std::list<std::shared_ptr<SoundSource>>& GetSoundSources() const { return m_soundSources; }

private:
    void StopChannel(int channel, unsigned id);
    int RegisterChannel(int channel, unsigned id);
    const SoundSet& SetToPlay(unsigned id, const char* failure) const;
    // One of the set's samples on a free channel; throws SoundError when none is had.
    int StartOnFreeChannel(const SoundSet& set);
    static bool MusicEnded(Platform::SoundStream* stream, void* buffer, int length, void* userData);
    void AnnounceEndedMusic();

    unsigned m_nextSoundId;
    int m_nextPlayHandle;
    Ogre::Vector3 m_sourceOffset;
    std::list<std::shared_ptr<SoundSource>> m_soundSources;
    std::map<unsigned, SoundSet> m_soundSets;
    std::map<int, unsigned> m_channelSounds;
    std::map<int, int> m_channelHandles;
    Platform::SoundStream* m_musicStream;
    int m_musicChannel;
    std::array<unsigned short, 4> m_volumes;
    std::array<std::string, 4> m_folders;
    std::array<std::string, 4> m_extensions;

    Platform::SoundSystem& m_system;
    // Sets that PlaySound loaded, by name and kind, reused on the next call.
    std::map<std::pair<std::string, int>, unsigned> m_playedSounds;
    // The stream whose end was reported and not yet announced.
    Platform::SoundStream* m_endedMusic = nullptr;
    // UpdateListener updated the system since the last DeliverNotifications.
    bool m_systemUpdated = false;
    // Without a sound device the game runs silent: sets are made without samples.
    bool m_silent = false;
};

} // namespace Sound
} // namespace Tarnwick

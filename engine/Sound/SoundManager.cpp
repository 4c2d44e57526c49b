/*
 * Plays effect, ambient and dialogue sounds and one music stream through Platform::SoundSystem,
 * with a volume for each of four groups. A sound is loaded as a set under an id; playing it picks
 * one sample, takes a free channel and returns a handle. Two tables keyed by channel tie these
 * together: m_channelSounds gives the set's id, m_channelHandles the handle of the latest play.
 * UpdateListener has to be called regularly, since it updates the sources and drops finished plays
 * from both tables. The end of the music is only noted in a callback and announced later, from
 * UpdateListener or DeliverNotifications.
 */
#include "Sound/SoundManager.h"
#include <boost/tokenizer.hpp>
#include "Settings.h"
#include "Sound/SoundError.h"
#include "Sound/SoundSource.h"
#include "Tools/ExceptionLog.h"

namespace Tarnwick {
namespace Sound {

// The errors name this module, as the exception log expects.
#define SOUND_ERROR(message) SoundError((message), "Sound\\SoundManager", __LINE__, TARNWICK_STAMP)

namespace {

constexpr unsigned ThreeD = Platform::SoundMode::Hardware3D;
constexpr unsigned Looped = Platform::SoundMode::Hardware3D | Platform::SoundMode::LoopNormal;
constexpr unsigned MusicMode = Platform::SoundMode::Signed | Platform::SoundMode::Mono | Platform::SoundMode::Bits16;

struct KindEntry {
    int group; // also selects the folder and extension
    unsigned mode;
};
// Indexed directly by the kind's number, so the order of the rows is fixed and a kind must lie in
// 0 to 4.
constexpr KindEntry Kinds[] = {
    {SoundManager::EffectsGroup, ThreeD}, {SoundManager::EffectsGroup, Looped},  {SoundManager::AmbientGroup, ThreeD},
    {SoundManager::AmbientGroup, Looped}, {SoundManager::DialogueGroup, ThreeD},
};

const KindEntry& KindOf(int kind) { return Kinds[static_cast<size_t>(kind)]; }

// Settings key part and default folder of each group.
struct GroupEntry {
    const char* key;
    const char* folder;
};
constexpr GroupEntry Groups[] = {
    {"MUSIC", "Music"}, {"FX", "Sound"}, {"AMBIENT", "Sounds/Environment"}, {"DIALOGUE", "DIALOGUE"}};

// Group 1 with leaf "VOLUME" gives "/SETTINGS/SOUND/FX/VOLUME".
std::string Key(int group, const char* leaf) {
    return std::string("/SETTINGS/SOUND/") + Groups[group].key + "/" + leaf;
}

// Whole-number scaling that drops the fraction: 80 gives 80 * 255 / 100 = 204, and 100 gives 255.
int PercentToChannel(unsigned volume) { return static_cast<int>(volume * 255u / 100u); }

// Both volumes are percentages, hence the division by 10000: group 50 and set 80 give 50 * 80 *
// 255 / 10000 = 102. Dividing last keeps small products from being cut to 0 too early.
int SetVolumeToChannel(unsigned groupVolume, unsigned setVolume) {
    return static_cast<int>(groupVolume * setVolume * 255u / 10000u);
}

} // namespace

namespace {
SoundManager* g_instance = nullptr;
}

SoundManager& SoundManager::GetInstance() {
    static SoundManager instance(Platform::GetSoundSystem());
    g_instance = &instance;
    return instance;
}

// Null until the first GetInstance has finished building the manager, and null again once that
// manager is destroyed. Unlike GetInstance it never builds one.
SoundManager* SoundManager::GetExisting() { return g_instance; }

SoundManager::SoundManager(Platform::SoundSystem& system)
    : enabled(true), m_nextSoundId(1), m_nextPlayHandle(1), m_sourceOffset(0.0f, 0.0f, 0.0f), m_musicStream(nullptr),
      m_musicChannel(-1), m_volumes{}, m_system(system) {
    m_system.SetMinHardwareChannels(32);
    if (!m_system.Init(44100, 32, 0)) {
        // Loading and playing test this flag; volumes and folders are still read below, so the
        // settings work without a device.
        m_silent = true;
        ExceptionLog::GetInstance().Trace("No sound device could be opened: the game runs without sound");
    }
    m_system.SetDistanceFactor(10.0f);
    LoadVolumes();
    Settings& settings = Settings::GetInstance();
    for (int group = 0; group < 4; ++group) {
        // A missing setting falls back to the table's folder, so group 2 then reads from
        // "Data/Sounds/Environment/".
        m_folders[group] = "Data/" + settings.GetString(Key(group, "DIRECTORY"), Groups[group].folder) + "/";
        m_extensions[group] = settings.GetString(Key(group, "EXTENSION"), "ogg");
    }
}

SoundManager::~SoundManager() {
    if (g_instance == this) g_instance = nullptr;
    // Sources go before the sets, because they still use this manager while they are being
    // removed.
    m_soundSources.clear(); // removes their sets
    m_soundSets.clear();
    // The stream stays open, but must no longer call back into this manager.
    if (m_musicStream) m_system.StreamSetEndCallback(m_musicStream, nullptr, nullptr);
}

// The name may list several files separated by commas: "a,b" loads two samples into one set, from
// which each play picks one. A name that itself holds a comma has to be quoted or escaped. One
// file that fails to load throws, and no set is stored.
unsigned SoundManager::LoadSound(const std::string& name, int kind) {
    const KindEntry& entry = KindOf(kind);
    const std::string& folder = m_folders[static_cast<size_t>(entry.group)];
    const std::string& extension = m_extensions[static_cast<size_t>(entry.group)];
    const unsigned id = m_nextSoundId++;

    SoundSet set(m_system, name, entry.group);
    using Tokenizer = boost::tokenizer<boost::escaped_list_separator<char>>;
    Tokenizer files(name, boost::escaped_list_separator<char>('\\', ',', '"'));
    for (const std::string& file : files) {
        // Without a device the set is stored empty under a valid id, so callers need no special
        // case; the play methods return -1 before they would refuse an empty set.
        if (m_silent) break;
        const std::string path = folder + file + "." + extension;
        Platform::SoundSample* sample = m_system.SampleLoad(Platform::UnmanagedSample, path, entry.mode, 0, 0);
        m_system.GetError();
        if (!sample) throw SOUND_ERROR("Unable to load sound sample " + path);
        m_system.SampleSetMinMaxDistance(sample, 100.0f, 1e12f);
        set.Add(path, sample);
    }
    m_soundSets.emplace(id, set);
    return id;
}

int SoundManager::PlaySound(const std::string& name, int kind) {
    const int group = kind == Effect || kind == LoopedEffect ? EffectsGroup
                      : kind == Dialogue                     ? DialogueGroup
                                                             : AmbientGroup;
    // Loaded on first use: the widgets ask for their sounds on every click.
    const auto key = std::make_pair(name, kind);
    // RemoveSound leaves its id in m_playedSounds, so a remembered id counts only while its set
    // still exists; otherwise the sound is loaded again under a new id.
    auto known = m_playedSounds.find(key);
    unsigned id;
    if (known != m_playedSounds.end() && m_soundSets.count(known->second)) {
        id = known->second;
    } else {
        id = LoadSound(name, kind);
        // Stored only after LoadSound has returned, so a failed load is tried again at the next
        // play.
        m_playedSounds[key] = id;
    }
    return Play(id, group);
}

// Throws the given text both for an unknown id and for a set without samples. The reference points
// into m_soundSets and must not be used after that set is removed.
const SoundSet& SoundManager::SetToPlay(unsigned id, const char* failure) const {
    auto found = m_soundSets.find(id);
    if (found == m_soundSets.end() || found->second.GetSampleCount() == 0) throw SOUND_ERROR(failure);
    return found->second;
}

int SoundManager::StartOnFreeChannel(const SoundSet& set) {
    const int channel = m_system.PlaySound(Platform::FreeChannel, set.PickSample());
    if (channel == -1) {
        m_system.GetError();
        throw SOUND_ERROR("Unable to play sound");
    }
    return channel;
}

int SoundManager::Play(unsigned id, int group) {
    // Tested before the look-up, so while sound is off even an unknown id gives -1 and no error.
    if (!enabled || m_silent) return -1;
    const SoundSet& set = SetToPlay(id, "Unable to play sound");
    const int channel = StartOnFreeChannel(set);
    m_system.SetVolume(channel, SetVolumeToChannel(m_volumes.at(static_cast<size_t>(group)), set.GetVolume()));
    return RegisterChannel(channel, id);
}

// The volume is a percentage that replaces both the group's and the set's: 40 gives 40 * 255 / 100
// = 102. A later SetVolume on the set's group overrides it if the sound is still registered.
int SoundManager::PlaySoundAtVolume(unsigned id, int volume) {
    if (!enabled || m_silent) return -1;
    const SoundSet& set = SetToPlay(id, "Unable to play sound");
    const int channel = StartOnFreeChannel(set);
    m_system.SetVolume(channel, volume * 255 / 100);
    return RegisterChannel(channel, id);
}

int SoundManager::PlaySound3D(unsigned id, const Ogre::Vector3& position, const Ogre::Vector3& velocity, int group) {
    if (!enabled || m_silent) return -1;
    const SoundSet& set = SetToPlay(id, "Unable to play 3D sound");
    const int channel = m_system.PlaySound(Platform::FreeChannel, set.PickSample());
    if (channel == -1) throw SOUND_ERROR("Unable to play 3D sound");
    m_system.SetVolume(channel, SetVolumeToChannel(m_volumes.at(static_cast<size_t>(group)), set.GetVolume()));
    if (!m_system.Set3DAttributes(channel, position.ptr(), velocity.ptr())) {
        // Unregistered, it could never be stopped.
        m_system.StopSound(channel);
        throw SOUND_ERROR("Unable to play 3D sound");
    }
    return RegisterChannel(channel, id);
}

// A reused channel overwrites its old entries, so an older handle can no longer reach the new
// sound: if handle 8 takes over the channel of handle 7, StopSound(7) does nothing. Handles count
// up from 1 and so stay apart from the -1 of a play that did not start.
int SoundManager::RegisterChannel(int channel, unsigned id) {
    m_channelSounds[channel] = id;
    m_channelHandles[channel] = m_nextPlayHandle;
    return m_nextPlayHandle++;
}

void SoundManager::StopChannel(int channel, unsigned id) {
    auto found = m_channelSounds.find(channel);
    if (found == m_channelSounds.end()) throw SOUND_ERROR("Channel is not playing");
    // The channel has since been given to another sound, which must go on playing.
    if (found->second != id) return;
    m_system.StopSound(channel);
    m_channelSounds.erase(found);
}

void SoundManager::StopSound(int handle) {
    for (auto it = m_channelHandles.begin(); it != m_channelHandles.end();) {
        if (it->second != handle) {
            ++it;
            continue;
        }
        // The sound entry can be gone while the handle remains, and StopChannel throws for a
        // channel it does not know, hence the look-up first.
        auto sound = m_channelSounds.find(it->first);
        if (sound != m_channelSounds.end()) StopChannel(it->first, sound->second);
        it = m_channelHandles.erase(it);
    }
}

// A handle that is unknown, already released or -1 gives false.
bool SoundManager::IsPlaying(int handle) {
    for (const auto& [channel, registered] : m_channelHandles)
        if (registered == handle) return m_system.IsPlaying(channel);
    return false;
}

void SoundManager::Set3DAttributes(int handle, const Ogre::Vector3& position, const Ogre::Vector3& velocity) {
    for (const auto& [channel, registered] : m_channelHandles)
        if (registered == handle) m_system.Set3DAttributes(channel, position.ptr(), velocity.ptr());
}

// Only the set is erased. Channels registered under the id stay in the tables until UpdateListener
// finds them finished.
void SoundManager::RemoveSound(unsigned id) {
    auto found = m_soundSets.find(id);
    if (found == m_soundSets.end()) throw SOUND_ERROR("RemoveSound: Unable to find the given ID");
    m_soundSets.erase(found);
}

const SoundSet* SoundManager::FindSet(unsigned id) const {
    auto found = m_soundSets.find(id);
    return found == m_soundSets.end() ? nullptr : &found->second;
}

// Null both when the name was never played with this kind and when its set has since been removed.
const SoundSet* SoundManager::FindPlayedSet(const std::string& name, int kind) const {
    auto known = m_playedSounds.find(std::make_pair(name, kind));
    return known == m_playedSounds.end() ? nullptr : FindSet(known->second);
}

void SoundManager::SetVolume(int group, unsigned short volume) {
    m_volumes.at(static_cast<size_t>(group)) = volume;
    if (group == MusicGroup) {
        if (m_musicChannel != -1) m_system.SetVolume(m_musicChannel, PercentToChannel(volume));
    } else if (group == EffectsGroup || group == AmbientGroup) {
        // Channels are matched by the group of their set, not by the group passed to Play; a
        // channel whose set was removed keeps its volume.
        for (const auto& [channel, id] : m_channelSounds) {
            auto set = m_soundSets.find(id);
            if (set != m_soundSets.end() && set->second.GetGroup() == group)
                m_system.SetVolume(channel, SetVolumeToChannel(volume, set->second.GetVolume()));
        }
    }
    // Dialogue: applies from the next play on.
}

unsigned short SoundManager::GetVolume(int group) const { return m_volumes.at(static_cast<size_t>(group)); }

void SoundManager::LoadVolumes() {
    Settings& settings = Settings::GetInstance();
    for (int group = 0; group < 4; ++group)
        m_volumes[static_cast<size_t>(group)] = static_cast<unsigned short>(settings.GetInt(Key(group, "VOLUME"), 100));
}

// Changes only the settings tree; the file itself is written when Settings saves.
void SoundManager::SaveVolumes() {
    Settings& settings = Settings::GetInstance();
    for (int group = 0; group < 4; ++group)
        settings.SetInt(Key(group, "VOLUME"), m_volumes[static_cast<size_t>(group)]);
}

void SoundManager::PlayMusic(const std::string& name) {
    const std::string path = m_folders[MusicGroup] + name + "." + m_extensions[MusicGroup];
    // The old stream is closed before the new one is opened, so a file that cannot be opened
    // leaves silence and a null m_musicStream.
    StopMusic();
    m_musicStream = m_system.StreamOpen(path, MusicMode, 0, 0);
    if (!m_musicStream) return;
    m_musicChannel = m_system.StreamPlay(Platform::FreeChannel, m_musicStream);
    m_system.SetVolume(m_musicChannel, PercentToChannel(m_volumes[MusicGroup]));
    m_system.StreamSetEndCallback(m_musicStream, &SoundManager::MusicEnded, this);
}

bool SoundManager::MusicEnded(Platform::SoundStream* stream, void*, int, void* userData) {
    // Only noted here; announced from UpdateListener, where the listeners may
    // close this stream and open the next.
    static_cast<SoundManager*>(userData)->m_endedMusic = stream;
    return false;
}

void SoundManager::StopMusic() {
    if (m_musicStream) m_system.StreamClose(m_musicStream);
    m_musicStream = nullptr;
    // Cleared after the close, so that a noted end of the old stream is not announced later. A new
    // stream could get the same address and be taken for the one that ended.
    m_endedMusic = nullptr;
}

// Touches only the channel and leaves m_volumes alone, which is where UnmuteMusic finds the volume
// to restore.
void SoundManager::MuteMusic() {
    if (m_musicStream) m_system.SetVolume(m_musicChannel, 0);
}

void SoundManager::UnmuteMusic() {
    if (m_musicStream) m_system.SetVolume(m_musicChannel, PercentToChannel(m_volumes[MusicGroup]));
}

bool SoundManager::IsMusicPlaying() { return m_system.GetVolume(m_musicChannel) != 0; }

// Added once, when a source is created; sources that already exist do not move.
void SoundManager::SetSourceOffset(const Ogre::Vector3& offset) { m_sourceOffset = offset; }

void SoundManager::AddSoundSource(const std::string& name, const Ogre::Vector3& position, float radius,
                                  float minimumDelay, float maximumDelay, bool loop, IEngine* frameTimeSource) {
    m_soundSources.push_back(std::make_shared<SoundSource>(*this, name, position + m_sourceOffset, radius, minimumDelay,
                                                           maximumDelay, loop, frameTimeSource));
}

void SoundManager::RemoveAllSoundSources() { m_soundSources.clear(); }

void SoundManager::UpdateListener(const Ogre::Vector3& position, const Ogre::Vector3& up,
                                  const Ogre::Vector3& forward) {
    // Sources run first, so that sounds they start are already registered when the finished ones
    // are cleared below.
    for (const auto& source : m_soundSources) {
        try {
            source->Update(position);
        } catch (const SoundError&) {
            // logged when raised; the other sources and the listener go on
        }
    }
    m_system.ListenerSetAttributes(position.ptr(), nullptr, forward.x, forward.y, forward.z, up.x, up.y, up.z);
    m_system.Update();
    m_systemUpdated = true;

    for (auto it = m_channelSounds.begin(); it != m_channelSounds.end();) {
        auto set = m_soundSets.find(it->second);
        // A stopped channel is dropped when it has no sample or still holds one of its own set. If
        // it reports a sample that its registered set does not contain, or the set was removed,
        // the entry stays.
        const Platform::SoundSample* current = m_system.GetCurrentSample(it->first);
        // A channel with no sample any more is gone for good.
        if (!m_system.IsPlaying(it->first) && (!current || (set != m_soundSets.end() && set->second.Contains(current))))
            it = m_channelSounds.erase(it);
        else
            ++it;
    }
    // Finished plays release their handles, or the table grows with every click.
    for (auto it = m_channelHandles.begin(); it != m_channelHandles.end();) {
        if (!m_channelSounds.count(it->first) && !m_system.IsPlaying(it->first))
            it = m_channelHandles.erase(it);
        else
            ++it;
    }

    AnnounceEndedMusic();
}

void SoundManager::DeliverNotifications() {
    // UpdateListener has already updated the system if the flag is set, so this call skips a
    // second update and clears the flag for the next round.
    if (!m_systemUpdated) m_system.Update();
    m_systemUpdated = false;
    AnnounceEndedMusic();
}

void SoundManager::AnnounceEndedMusic() {
    if (!m_endedMusic) return;
    // An end noted for a stream that is no longer the current one is dropped without a signal.
    const bool current = m_endedMusic == m_musicStream;
    // Cleared before the listeners run: they may start new music or come back here, and the same
    // end must not be announced twice.
    m_endedMusic = nullptr;
    if (current) MusicFinished();
}

} // namespace Sound
} // namespace Tarnwick

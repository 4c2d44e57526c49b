#pragma once
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>
#include <AL/alc.h>
#include "SoundSystem.h"

namespace Platform {

// The sound system on OpenAL Soft, with Ogg Vorbis files decoded by vorbisfile.
// File streams are decoded by a feeder thread of our own, so music keeps
// playing through long frames; every notification (a stream's end, a user
// stream's fill) is made from Update, on the caller's thread. A channel handle
// carries a generation, so a handle kept after its channel was taken for
// another sound no longer works.
class SoundSystemOpenAL : public SoundSystem {
public:
    enum ErrorCode { NoError = 0, NotInitialised, FileFailed, NoFreeChannel, InvalidHandle };

    SoundSystemOpenAL();
    ~SoundSystemOpenAL() override; // closes the device
    SoundSystemOpenAL(const SoundSystemOpenAL&) = delete;
    SoundSystemOpenAL& operator=(const SoundSystemOpenAL&) = delete;

    bool SetMinHardwareChannels(int count) override;
    bool Init(int mixRate, int maxChannels, unsigned flags) override;
    void SetDistanceFactor(float unitsPerMetre) override;
    int GetError() override;

    SoundSample* SampleLoad(int index, const std::string& path, unsigned mode, int offset, int length) override;
    bool SampleSetMinMaxDistance(SoundSample* sample, float minimum, float maximum) override;
    void SampleFree(SoundSample* sample) override;

    int PlaySound(int channel, SoundSample* sample) override;
    bool SetVolume(int channel, int volume) override;
    int GetVolume(int channel) override;
    bool SetPaused(int channel, bool paused) override;
    bool Set3DAttributes(int channel, const float* position, const float* velocity) override;
    bool IsPlaying(int channel) override;
    SoundSample* GetCurrentSample(int channel) override;
    bool StopSound(int channel) override;

    void ListenerSetAttributes(const float* position, const float* velocity, float fx, float fy, float fz, float tx,
                               float ty, float tz) override;
    void Update() override;

    SoundStream* StreamOpen(const std::string& path, unsigned mode, int offset, int length) override;
    SoundStream* StreamCreate(StreamCallback fill, int lengthBytes, unsigned mode, int rate, void* userData) override;
    int StreamPlay(int channel, SoundStream* stream) override;
    bool StreamStop(SoundStream* stream) override;
    bool StreamSetEndCallback(SoundStream* stream, StreamCallback callback, void* userData) override;
    bool StreamClose(SoundStream* stream) override;

    bool IsInitialised() const { return m_context != nullptr; }
    // Stops the feeder thread for good; streams are then fed by Update alone.
    void StopFeeder();

private:
    struct Channel {
        unsigned source = 0;
        uint32_t generation = 0; // 0: never handed out
        SoundSample* sample = nullptr;
        SoundStream* stream = nullptr;
        int volume = 255;
        bool paused = false;
        bool positioned = false;
    };

    Channel* Find(int handle);
    int HandleOf(size_t index) const;
    int Allocate(); // index of a free channel made ready to play, or -1 (error set)
    void Reset(Channel& channel);
    bool Active(const Channel& channel);
    void DetachStream(SoundStream& stream);
    bool FillBuffer(SoundStream& stream, unsigned buffer);
    void Feed(bool fileStreams); // under the lock
    void FeederLoop();
    void Fail(ErrorCode code) { m_error = code; }

    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    std::vector<Channel> m_channels;
    size_t m_nextChannel = 0;
    uint32_t m_generation = 0;
    int m_error = NoError;
    std::unordered_map<SoundSample*, std::unique_ptr<SoundSample>> m_samples;
    std::unordered_map<SoundStream*, std::unique_ptr<SoundStream>> m_streams;
    uint64_t m_nextStreamSerial = 1;
    std::vector<std::pair<SoundStream*, uint64_t>> m_ended; // awaiting their notification

    std::recursive_mutex m_lock; // the feeder thread shares everything above
    std::condition_variable_any m_wake;
    bool m_stopFeeder = false;
    std::thread m_feeder;
};

} // namespace Platform

#pragma once
#include <string>

// The sound library calls that the game makes, in the shape the game was
// written against: samples played on numbered channels, 3D attributes and a
// listener, volumes 0 to 255, file streams with an end notification and
// user-fed streams. Notifications are made from Update, on the caller's thread.
namespace Platform {

// Mode bits of samples and streams.
namespace SoundMode {
constexpr unsigned LoopOff = 0x1;
constexpr unsigned LoopNormal = 0x2;
constexpr unsigned Bits8 = 0x8;
constexpr unsigned Bits16 = 0x10;
constexpr unsigned Mono = 0x20;
constexpr unsigned Stereo = 0x40;
constexpr unsigned Unsigned = 0x80;
constexpr unsigned Signed = 0x100;
constexpr unsigned Hardware3D = 0x1000;
} // namespace SoundMode

constexpr int FreeChannel = -1;     // "any free channel"
constexpr int UnmanagedSample = -2; // a sample index the library does not keep

// Opaque handles.
struct SoundSample;
struct SoundStream;

// Fill notification: fill buffer with length bytes. End notification: buffer
// null and length 0. The result is ignored for end notifications.
using StreamCallback = bool (*)(SoundStream* stream, void* buffer, int length, void* userData);

class SoundSystem {
public:
    virtual ~SoundSystem() = default;

    virtual bool SetMinHardwareChannels(int count) = 0;
    virtual bool Init(int mixRate, int maxChannels, unsigned flags) = 0;
    virtual void SetDistanceFactor(float unitsPerMetre) = 0;
    // The code of the last failure, 0 when there was none; reading clears it.
    virtual int GetError() = 0;

    // Null when the file cannot be loaded.
    virtual SoundSample* SampleLoad(int index, const std::string& path, unsigned mode, int offset, int length) = 0;
    virtual bool SampleSetMinMaxDistance(SoundSample* sample, float minimum, float maximum) = 0;
    // Stops the channels that play the sample.
    virtual void SampleFree(SoundSample* sample) = 0;

    // A channel handle (above 0), or -1. The sound starts at once.
    virtual int PlaySound(int channel, SoundSample* sample) = 0;
    virtual bool SetVolume(int channel, int volume) = 0;
    // 0 for a channel that no longer plays.
    virtual int GetVolume(int channel) = 0;
    virtual bool SetPaused(int channel, bool paused) = 0;
    virtual bool Set3DAttributes(int channel, const float* position, const float* velocity) = 0;
    virtual bool IsPlaying(int channel) = 0;
    // The sample the channel played last, null when none.
    virtual SoundSample* GetCurrentSample(int channel) = 0;
    virtual bool StopSound(int channel) = 0;

    // Velocity may be null; f is the forward vector, t the top (up) vector.
    virtual void ListenerSetAttributes(const float* position, const float* velocity, float fx, float fy, float fz,
                                       float tx, float ty, float tz) = 0;
    // Once per frame: feeds the streams and makes the notifications.
    virtual void Update() = 0;

    // A file stream, not yet playing; null when the file cannot be opened.
    virtual SoundStream* StreamOpen(const std::string& path, unsigned mode, int offset, int length) = 0;
    // A stream fed by fill, lengthBytes of buffering, in the format the mode names.
    virtual SoundStream* StreamCreate(StreamCallback fill, int lengthBytes, unsigned mode, int rate,
                                      void* userData) = 0;
    // The stream's channel, or -1.
    virtual int StreamPlay(int channel, SoundStream* stream) = 0;
    virtual bool StreamStop(SoundStream* stream) = 0;
    virtual bool StreamSetEndCallback(SoundStream* stream, StreamCallback callback, void* userData) = 0;
    // Stops and frees the stream; allowed from its own end notification.
    virtual bool StreamClose(SoundStream* stream) = 0;
};

// The process-wide sound system: the OpenAL one, made on first use and never
// shut down, unless another was installed (tests install fakes).
SoundSystem& GetSoundSystem();
// Installs a system (null goes back to the OpenAL one); returns the one
// installed before (null for none).
SoundSystem* SetSoundSystem(SoundSystem* system);

} // namespace Platform

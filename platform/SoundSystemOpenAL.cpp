/*
 * Plays whole samples and queued streams through a pool of OpenAL sources made in Init, which must
 * come before loading or playing. A play call looks its sound up in m_samples or m_streams, takes
 * a source through Allocate and Reset, and returns a handle that later calls resolve with Find. A
 * sample sits in one buffer, while a stream cycles four that FillBuffer loads and Feed queues
 * again, files from the feeder thread and user streams from Update. The recursive m_lock guards
 * the shared state, and ended streams wait in m_ended until Update reports them.
 */
#include "SoundSystemOpenAL.h"
#include <AL/al.h>
#include <AL/alc.h>
#include <vorbis/vorbisfile.h>
#include <algorithm>
#include <chrono>
#include <cstring>

namespace Platform {

struct SoundSample {
    ALuint buffer = 0;
    unsigned mode = 0;
    float minDistance = 1.0f;
    float maxDistance = 1e9f;
};

struct SoundStream {
    static constexpr int BufferCount = 4;

    // Tells this stream from a later one allocated at the same address, so that an end waiting in
    // m_ended is not reported to the newcomer.
    uint64_t serial = 0;
    bool isFile = false;
    OggVorbis_File file{};
    // Set when the decoder has nothing more to give. This comes before finished, as the buffers
    // still queued have yet to be heard.
    bool endOfFile = false;
    StreamCallback fill = nullptr;
    void* fillData = nullptr;
    StreamCallback end = nullptr;
    void* endData = nullptr;
    ALenum format = AL_FORMAT_MONO16;
    int rate = 44100;
    int bufferBytes = 0;
    bool signed8 = false; // fed as signed 8-bit, OpenAL wants unsigned
    ALuint buffers[BufferCount] = {};
    int channel = -1;      // handle from play to stop
    bool finished = false; // played to its end; keeps its channel until stopped
    std::vector<char> scratch;
};

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// A handle is the generation shifted left by 8 bits, with the channel index in the low bits:
// generation 3 on channel 5 gives 3 * 256 + 5 = 773. With at most 255 channels, the index runs
// from 0 to 254 and fits the mask.
constexpr int IndexBits = 8;
constexpr int IndexMask = (1 << IndexBits) - 1;
constexpr int MaxChannels = 255;

// Whole file as 16-bit little-endian samples; false when it is not Ogg Vorbis.
bool DecodeVorbis(const std::string& path, bool forceMono, std::vector<int16_t>& pcm, ALenum& format, int& rate) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return false;
    vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels < 1) {
        ov_clear(&file);
        return false;
    }
    const int channels = info->channels;
    rate = static_cast<int>(info->rate);
    std::vector<int16_t> raw;
    char block[8192];
    int section = 0;
    for (;;) {
        long got = ov_read(&file, block, sizeof block, 0, 2, 1, &section);
        if (got == OV_HOLE) continue;
        if (got < 0) {
            ov_clear(&file);
            return false;
        }
        if (got == 0) break;
        size_t old = raw.size();
        raw.resize(old + static_cast<size_t>(got) / 2);
        std::memcpy(raw.data() + old, block, static_cast<size_t>(got) & ~size_t(1));
    }
    ov_clear(&file);

    if (channels == 1 || (channels == 2 && !forceMono)) {
        pcm = std::move(raw);
        format = channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        return true;
    }
    // OpenAL places only mono sounds in space: mix down.
    const size_t frames = raw.size() / static_cast<size_t>(channels);
    pcm.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        // The average stays within 16 bits: a stereo frame of 1000 and -400 sums to 600 and gives
        // 300. Summing in an int keeps the total from overflowing.
        int sum = 0;
        for (int c = 0; c < channels; ++c) sum += raw[i * static_cast<size_t>(channels) + static_cast<size_t>(c)];
        pcm[i] = static_cast<int16_t>(sum / channels);
    }
    format = AL_FORMAT_MONO16;
    return true;
}

} // namespace

SoundSystemOpenAL::SoundSystemOpenAL() = default;

SoundSystemOpenAL::~SoundSystemOpenAL() {
    // The feeder works on the sources and streams freed below, so it must be gone first.
    StopFeeder();
    if (!m_context) return;
    // A buffer can be deleted only once no source holds it, and OpenAL calls need a current
    // context. So the sources are emptied first and the context goes last.
    for (auto& channel : m_channels) {
        alSourceStop(channel.source);
        alSourcei(channel.source, AL_BUFFER, 0);
    }
    for (auto& entry : m_streams) {
        alDeleteBuffers(SoundStream::BufferCount, entry.second->buffers);
        if (entry.second->isFile) ov_clear(&entry.second->file);
    }
    m_streams.clear();
    for (auto& entry : m_samples) alDeleteBuffers(1, &entry.second->buffer);
    m_samples.clear();
    for (auto& channel : m_channels) alDeleteSources(1, &channel.source);
    m_channels.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

bool SoundSystemOpenAL::SetMinHardwareChannels(int) { return true; }

bool SoundSystemOpenAL::Init(int mixRate, int maxChannels, unsigned) {
    Guard guard(m_lock);
    if (m_context) return true;
    m_device = alcOpenDevice(nullptr);
    if (!m_device) {
        Fail(NotInitialised);
        return false;
    }
    const ALCint attributes[] = {ALC_FREQUENCY, mixRate, 0};
    m_context = alcCreateContext(m_device, attributes);
    if (!m_context || !alcMakeContextCurrent(m_context)) {
        if (m_context) alcDestroyContext(m_context);
        m_context = nullptr;
        alcCloseDevice(m_device);
        m_device = nullptr;
        Fail(NotInitialised);
        return false;
    }
    const int wanted = std::clamp(maxChannels, 1, MaxChannels);
    for (int i = 0; i < wanted; ++i) {
        ALuint source = 0;
        // Clears an older error, so that the check below speaks of this source alone. If the
        // device grants fewer sources than wanted, those made so far are kept.
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break;
        Channel channel;
        channel.source = source;
        m_channels.push_back(channel);
    }
    // Gain falls with distance from the minimum outwards: with the default rolloff of 1, a sample
    // whose minDistance is 2, heard from 8 units away, plays at 2 / 8 = 0.25.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // The new thread waits on m_lock until Init lets go of it. StopFeeder leaves m_stopFeeder set,
    // so an Init after it starts no thread.
    if (!m_channels.empty() && !m_feeder.joinable() && !m_stopFeeder) m_feeder = std::thread([this] { FeederLoop(); });
    return !m_channels.empty();
}

void SoundSystemOpenAL::SetDistanceFactor(float unitsPerMetre) {
    Guard guard(m_lock);
    // OpenAL uses this speed for the Doppler shift and wants it in the caller's units: 100 units
    // per metre gives 34330 units per second.
    if (m_context && unitsPerMetre > 0.0f) alSpeedOfSound(343.3f * unitsPerMetre);
}

int SoundSystemOpenAL::GetError() {
    Guard guard(m_lock);
    int error = m_error;
    m_error = NoError;
    return error;
}

SoundSample* SoundSystemOpenAL::SampleLoad(int, const std::string& path, unsigned mode, int, int) {
    Guard guard(m_lock);
    if (!m_context) {
        Fail(NotInitialised);
        return nullptr;
    }
    std::vector<int16_t> pcm;
    ALenum format = AL_FORMAT_MONO16;
    int rate = 0;
    if (!DecodeVorbis(path, (mode & SoundMode::Hardware3D) != 0, pcm, format, rate) || pcm.empty() || rate <= 0) {
        Fail(FileFailed);
        return nullptr;
    }
    auto sample = std::make_unique<SoundSample>();
    sample->mode = mode;
    alGetError();
    alGenBuffers(1, &sample->buffer);
    alBufferData(sample->buffer, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &sample->buffer);
        Fail(FileFailed);
        return nullptr;
    }
    SoundSample* handle = sample.get();
    m_samples.emplace(handle, std::move(sample));
    return handle;
}

bool SoundSystemOpenAL::SampleSetMinMaxDistance(SoundSample* sample, float minimum, float maximum) {
    Guard guard(m_lock);
    auto found = m_samples.find(sample);
    if (found == m_samples.end()) return false;
    found->second->minDistance = minimum;
    found->second->maxDistance = maximum;
    return true;
}

void SoundSystemOpenAL::SampleFree(SoundSample* sample) {
    Guard guard(m_lock);
    auto found = m_samples.find(sample);
    if (found == m_samples.end()) return;
    // A buffer still attached to a source cannot be deleted.
    for (auto& channel : m_channels) {
        if (channel.sample == sample && !channel.stream) {
            alSourceStop(channel.source);
            alSourcei(channel.source, AL_BUFFER, 0);
            channel.sample = nullptr;
        }
    }
    alDeleteBuffers(1, &found->second->buffer);
    m_samples.erase(found);
}

// Turns a handle back into its channel, with m_lock held. The low bits give the index, and the
// handle rebuilt from the channel must then match in full. Once Reset has given channel 5 another
// generation, 773 no longer matches and the result is null.
SoundSystemOpenAL::Channel* SoundSystemOpenAL::Find(int handle) {
    if (handle <= 0) return nullptr;
    const size_t index = static_cast<size_t>(handle & IndexMask);
    if (index >= m_channels.size()) return nullptr;
    Channel& channel = m_channels[index];
    if (channel.generation == 0 || HandleOf(index) != handle) return nullptr;
    return &channel;
}

int SoundSystemOpenAL::HandleOf(size_t index) const {
    return static_cast<int>((m_channels[index].generation << IndexBits) | static_cast<uint32_t>(index));
}

bool SoundSystemOpenAL::Active(const Channel& channel) {
    // A stream is judged by its flag and not by its source, because a source that ran dry between
    // two feeds reads as stopped though the stream goes on.
    if (channel.stream) return !channel.stream->finished;
    if (!channel.sample) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

int SoundSystemOpenAL::Allocate() {
    // Round robin, so that a finished channel keeps its handle for a while.
    for (size_t n = 0; n < m_channels.size(); ++n) {
        // The search starts after the channel given last and wraps: with 4 channels and
        // m_nextChannel at 3, it tries 3, 0, 1, 2.
        size_t index = (m_nextChannel + n) % m_channels.size();
        // A finished stream still owns its channel, so channels with a stream are passed over
        // whatever its state.
        if (!m_channels[index].stream && !Active(m_channels[index])) {
            m_nextChannel = (index + 1) % m_channels.size();
            Reset(m_channels[index]);
            return static_cast<int>(index);
        }
    }
    Fail(NoFreeChannel);
    return -1;
}

void SoundSystemOpenAL::Reset(Channel& channel) {
    alSourceStop(channel.source);
    alSourcei(channel.source, AL_BUFFER, 0);
    alSourcei(channel.source, AL_LOOPING, AL_FALSE);
    alSourcei(channel.source, AL_SOURCE_RELATIVE, AL_TRUE);
    const ALfloat zero[3] = {0.0f, 0.0f, 0.0f};
    alSourcefv(channel.source, AL_POSITION, zero);
    alSourcefv(channel.source, AL_VELOCITY, zero);
    alSourcef(channel.source, AL_GAIN, 1.0f);
    channel.sample = nullptr;
    channel.stream = nullptr;
    channel.volume = 255;
    channel.paused = false;
    channel.positioned = false;
    // Generation 0 means "never handed out"; keep the handle positive.
    if (++m_generation >= (1u << (31 - IndexBits))) m_generation = 1;
    // The new generation cuts off handles from the channel's previous use. It stays below 2 to the
    // power 23, so that shifted by 8 it fits a positive int.
    channel.generation = m_generation;
}

int SoundSystemOpenAL::PlaySound(int, SoundSample* sample) {
    Guard guard(m_lock);
    auto found = m_samples.find(sample);
    if (!m_context || found == m_samples.end()) {
        Fail(m_context ? InvalidHandle : NotInitialised);
        return -1;
    }
    const int index = Allocate();
    if (index < 0) return -1;
    Channel& channel = m_channels[static_cast<size_t>(index)];
    channel.sample = sample;
    // Until it is given a place, a sound plays at the listener.
    alSourcei(channel.source, AL_BUFFER, static_cast<ALint>(sample->buffer));
    alSourcei(channel.source, AL_LOOPING, (sample->mode & SoundMode::LoopNormal) ? AL_TRUE : AL_FALSE);
    alSourcef(channel.source, AL_REFERENCE_DISTANCE, sample->minDistance);
    alSourcef(channel.source, AL_MAX_DISTANCE, sample->maxDistance);
    alSourcePlay(channel.source);
    return HandleOf(static_cast<size_t>(index));
}

bool SoundSystemOpenAL::SetVolume(int handle, int volume) {
    Guard guard(m_lock);
    Channel* channel = Find(handle);
    if (!channel) {
        Fail(InvalidHandle);
        return false;
    }
    // Values outside 0 to 255 are clamped: 300 becomes 255 and a gain of 1.0, while 51 gives a
    // gain of 0.2.
    channel->volume = std::clamp(volume, 0, 255);
    alSourcef(channel->source, AL_GAIN, static_cast<float>(channel->volume) / 255.0f);
    return true;
}

int SoundSystemOpenAL::GetVolume(int handle) {
    Guard guard(m_lock);
    Channel* channel = Find(handle);
    return channel && Active(*channel) ? channel->volume : 0;
}

bool SoundSystemOpenAL::SetPaused(int handle, bool paused) {
    Guard guard(m_lock);
    Channel* channel = Find(handle);
    if (!channel || !Active(*channel)) return false;
    // Playing a source that already plays would start it again from the beginning, so an unchanged
    // state is left alone.
    if (paused == channel->paused) return true;
    channel->paused = paused;
    if (paused)
        alSourcePause(channel->source);
    else
        alSourcePlay(channel->source);
    return true;
}

bool SoundSystemOpenAL::Set3DAttributes(int handle, const float* position, const float* velocity) {
    Guard guard(m_lock);
    Channel* channel = Find(handle);
    if (!channel) {
        Fail(InvalidHandle);
        return false;
    }
    if (position) {
        // The first position switches the source from listener-relative to world coordinates; a
        // velocity alone leaves it relative.
        if (!channel->positioned) alSourcei(channel->source, AL_SOURCE_RELATIVE, AL_FALSE);
        channel->positioned = true;
        alSourcefv(channel->source, AL_POSITION, position);
    }
    if (velocity) alSourcefv(channel->source, AL_VELOCITY, velocity);
    return true;
}

bool SoundSystemOpenAL::IsPlaying(int handle) {
    Guard guard(m_lock);
    Channel* channel = Find(handle);
    return channel && Active(*channel);
}

SoundSample* SoundSystemOpenAL::GetCurrentSample(int handle) {
    Guard guard(m_lock);
    Channel* channel = Find(handle);
    return channel ? channel->sample : nullptr;
}

bool SoundSystemOpenAL::StopSound(int handle) {
    Guard guard(m_lock);
    Channel* channel = Find(handle);
    if (!channel) return false;
    if (channel->stream) {
        DetachStream(*channel->stream);
        return true;
    }
    alSourceStop(channel->source);
    return true;
}

void SoundSystemOpenAL::ListenerSetAttributes(const float* position, const float* velocity, float fx, float fy,
                                              float fz, float tx, float ty, float tz) {
    Guard guard(m_lock);
    if (!m_context) return;
    if (position) alListenerfv(AL_POSITION, position);
    if (velocity) alListenerfv(AL_VELOCITY, velocity);
    const ALfloat orientation[6] = {fx, fy, fz, tx, ty, tz};
    alListenerfv(AL_ORIENTATION, orientation);
}

// Loads one buffer from the decoder or the fill callback; the buffer must not be in a queue at the
// time. False means a file with nothing left, and the caller must then keep the buffer out of the
// queue.
bool SoundSystemOpenAL::FillBuffer(SoundStream& stream, unsigned buffer) {
    stream.scratch.resize(static_cast<size_t>(stream.bufferBytes));
    int filled = 0;
    if (stream.isFile) {
        int section = 0;
        // One ov_read may give less than asked, so it is repeated until the buffer is full or the
        // data ends. The last buffer may be short, and the call after it returns false.
        while (filled < stream.bufferBytes && !stream.endOfFile) {
            long got =
                ov_read(&stream.file, stream.scratch.data() + filled, stream.bufferBytes - filled, 0, 2, 1, &section);
            if (got == OV_HOLE) continue;
            if (got <= 0)
                stream.endOfFile = true;
            else
                filled += static_cast<int>(got);
        }
        if (filled == 0) return false;
    } else {
        std::fill(stream.scratch.begin(), stream.scratch.end(), 0);
        if (stream.fill) stream.fill(&stream, stream.scratch.data(), stream.bufferBytes, stream.fillData);
        filled = stream.bufferBytes;
        // Flipping the top bit shifts the range: -128 becomes 0, 0 becomes 128 and 127 becomes
        // 255.
        if (stream.signed8)
            for (auto& byte : stream.scratch) byte = static_cast<char>(static_cast<unsigned char>(byte) ^ 0x80u);
    }
    alBufferData(buffer, stream.format, stream.scratch.data(), filled, stream.rate);
    return true;
}

// Takes back the buffers a source has played, refills them and queues them again. Handling one
// kind of stream per call keeps the users' fill callbacks off the feeder thread, which asks for
// files only.
void SoundSystemOpenAL::Feed(bool fileStreams) {
    for (auto& channel : m_channels) {
        SoundStream* stream = channel.stream;
        if (!stream || stream->finished || stream->isFile != fileStreams) continue;
        ALint processed = 0;
        alGetSourcei(channel.source, AL_BUFFERS_PROCESSED, &processed);
        while (processed-- > 0) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(channel.source, 1, &buffer);
            if (FillBuffer(*stream, buffer)) alSourceQueueBuffers(channel.source, 1, &buffer);
        }
        ALint state = AL_STOPPED, queued = 0;
        alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
        alGetSourcei(channel.source, AL_BUFFERS_QUEUED, &queued);
        // A source also stops when it has used up its queue. If buffers are queued it is started
        // again; if none are left and the file is at its end, the stream has finished. A paused
        // channel must not be started here.
        if (state == AL_PLAYING || channel.paused) continue;
        if (queued > 0) {
            alSourcePlay(channel.source); // ran dry between two feeds
        } else if (stream->isFile && stream->endOfFile) {
            stream->finished = true;
            // Only noted here, because the lock is held and this may be the feeder thread; Update
            // makes the call.
            if (stream->end) m_ended.emplace_back(stream, stream->serial);
        }
    }
}

void SoundSystemOpenAL::FeederLoop() {
    std::unique_lock<std::recursive_mutex> lock(m_lock);
    while (!m_stopFeeder) {
        Feed(true);
        // The wait releases m_lock, which gives the other methods their turn. A file buffer lasts
        // about a quarter of a second, so 20 ms leaves ample time to refill it, and waking early
        // does no harm.
        m_wake.wait_for(lock, std::chrono::milliseconds(20));
    }
}

void SoundSystemOpenAL::StopFeeder() {
    {
        Guard guard(m_lock);
        m_stopFeeder = true;
    }
    m_wake.notify_all();
    // Joined without the lock, because the feeder has to take it once more to see the flag and
    // leave. A caller that holds m_lock, such as a fill callback, would wait forever.
    if (m_feeder.joinable()) m_feeder.join();
}

void SoundSystemOpenAL::Update() {
    std::vector<std::pair<SoundStream*, uint64_t>> ended;
    {
        Guard guard(m_lock);
        if (!m_context) return;
        Feed(false);
        if (!m_feeder.joinable()) Feed(true);
        ended.swap(m_ended);
    }
    // Made outside the lock and after the walk, so that a notification may
    // close or open streams, its own among them.
    for (auto& [stream, serial] : ended) {
        StreamCallback callback = nullptr;
        void* data = nullptr;
        {
            Guard guard(m_lock);
            auto found = m_streams.find(stream);
            // An earlier callback may have closed this stream, and its address may have been used
            // again, so both address and serial must match before stream is read.
            if (found == m_streams.end() || found->second->serial != serial) continue;
            callback = stream->end;
            data = stream->endData;
        }
        if (callback) callback(stream, nullptr, 0, data);
    }
}

SoundStream* SoundSystemOpenAL::StreamOpen(const std::string& path, unsigned, int, int) {
    Guard guard(m_lock);
    if (!m_context) {
        Fail(NotInitialised);
        return nullptr;
    }
    auto stream = std::make_unique<SoundStream>();
    if (ov_fopen(path.c_str(), &stream->file) != 0) {
        Fail(FileFailed);
        return nullptr;
    }
    vorbis_info* info = ov_info(&stream->file, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) {
        ov_clear(&stream->file);
        Fail(FileFailed);
        return nullptr;
    }
    stream->isFile = true;
    stream->format = info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    stream->rate = static_cast<int>(info->rate);
    // A quarter of a second per buffer.
    stream->bufferBytes = std::max(4, (stream->rate * info->channels * 2 / 4) & ~3);
    stream->serial = m_nextStreamSerial++;
    alGenBuffers(SoundStream::BufferCount, stream->buffers);
    SoundStream* handle = stream.get();
    m_streams.emplace(handle, std::move(stream));
    return handle;
}

SoundStream* SoundSystemOpenAL::StreamCreate(StreamCallback fill, int lengthBytes, unsigned mode, int rate,
                                             void* userData) {
    Guard guard(m_lock);
    if (!m_context || !fill || rate <= 0 || lengthBytes <= 0) {
        Fail(m_context ? InvalidHandle : NotInitialised);
        return nullptr;
    }
    auto stream = std::make_unique<SoundStream>();
    const bool stereo = (mode & SoundMode::Stereo) != 0;
    const bool bits16 = (mode & SoundMode::Bits16) != 0;
    stream->format =
        bits16 ? (stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16) : (stereo ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8);
    stream->signed8 = !bits16 && (mode & SoundMode::Signed) != 0;
    stream->rate = rate;
    const int frameBytes = (stereo ? 2 : 1) * (bits16 ? 2 : 1);
    // Fed half the length at a time, as a double buffer is.
    stream->bufferBytes = std::max(frameBytes, (lengthBytes / 2) / frameBytes * frameBytes);
    stream->fill = fill;
    stream->fillData = userData;
    stream->serial = m_nextStreamSerial++;
    alGenBuffers(SoundStream::BufferCount, stream->buffers);
    SoundStream* handle = stream.get();
    m_streams.emplace(handle, std::move(stream));
    return handle;
}

int SoundSystemOpenAL::StreamPlay(int, SoundStream* stream) {
    Guard guard(m_lock);
    auto found = m_streams.find(stream);
    if (found == m_streams.end()) {
        Fail(InvalidHandle);
        return -1;
    }
    if (stream->channel > 0 && !stream->finished && Find(stream->channel)) return stream->channel;
    // The buffers must be off the old source before they are filled again, and its channel becomes
    // free for Allocate to use.
    DetachStream(*stream);
    const int index = Allocate();
    if (index < 0) return -1;
    Channel& channel = m_channels[static_cast<size_t>(index)];
    channel.stream = stream;
    stream->finished = false;
    // Only a file read to its end is rewound; one stopped earlier goes on from where the decoder
    // stands.
    if (stream->isFile && stream->endOfFile) {
        ov_raw_seek(&stream->file, 0);
        stream->endOfFile = false;
    }
    int queued = 0;
    for (ALuint buffer : stream->buffers) {
        // A short file can run out before the fourth buffer: 0.6 seconds fills two of a quarter
        // second and part of a third. For a user stream, the fill callback runs four times before
        // StreamPlay returns.
        if (!FillBuffer(*stream, buffer)) break;
        alSourceQueueBuffers(channel.source, 1, &buffer);
        ++queued;
    }
    stream->channel = HandleOf(static_cast<size_t>(index));
    if (queued > 0) alSourcePlay(channel.source);
    return stream->channel;
}

// Takes the stream off its source and forgets its handle, with m_lock held. A stream that is not
// playing is fine too, as Find gives null for -1.
void SoundSystemOpenAL::DetachStream(SoundStream& stream) {
    Channel* channel = Find(stream.channel);
    if (channel && channel->stream == &stream) {
        alSourceStop(channel->source);
        alSourcei(channel->source, AL_BUFFER, 0); // unqueues every buffer
        channel->stream = nullptr;
    }
    stream.channel = -1;
    stream.finished = false;
}

bool SoundSystemOpenAL::StreamStop(SoundStream* stream) {
    Guard guard(m_lock);
    auto found = m_streams.find(stream);
    if (found == m_streams.end()) return false;
    DetachStream(*stream);
    return true;
}

bool SoundSystemOpenAL::StreamSetEndCallback(SoundStream* stream, StreamCallback callback, void* userData) {
    Guard guard(m_lock);
    auto found = m_streams.find(stream);
    if (found == m_streams.end()) return false;
    // Update reads the callback when it reports, so a change made here also applies to an end that
    // is already waiting.
    stream->end = callback;
    stream->endData = userData;
    return true;
}

bool SoundSystemOpenAL::StreamClose(SoundStream* stream) {
    Guard guard(m_lock);
    auto found = m_streams.find(stream);
    if (found == m_streams.end()) return false;
    DetachStream(*stream);
    alDeleteBuffers(SoundStream::BufferCount, stream->buffers);
    if (stream->isFile) ov_clear(&stream->file);
    m_streams.erase(found);
    return true;
}

} // namespace Platform

/*
 * Implements Platform::SoundSystem in memory, without producing audio. Sample and Stream records
 * live in deques and their addresses serve as the opaque handles; playing one creates a Channel
 * under a fresh number, which later calls look up. Nothing ends by itself: a test calls Finish,
 * and for a stream the next Update runs the end callback. Switches such as refuseChannels make
 * calls fail on demand, while the log and the records show what the code under test did.
 */
#pragma once
// A recording sound system for headless tests: keeps every call as a line of
// text and plays "sounds" that end when the test says so.
#include <deque>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "SoundSystem.h"

class SoundSystemFake : public Platform::SoundSystem {
public:
    struct Sample {
        std::string path;
        unsigned mode = 0;
        float minimum = 0, maximum = 0;
        // Only a mark: the record stays in the deque, so it can still be inspected after
        // SampleFree.
        bool freed = false;
    };
    struct Stream {
        std::string path;
        Platform::StreamCallback end = nullptr;
        void* endData = nullptr;
        Platform::StreamCallback fill = nullptr; // user streams
        void* fillData = nullptr;
        bool closed = false;
        int channel = -1;
    };
    // PlaySound sets the sample and StreamPlay the stream, so one of the two pointers stays null.
    // Entries are not erased when a sound stops; only playing turns false.
    struct Channel {
        Sample* sample = nullptr;
        Stream* stream = nullptr;
        int volume = 255;
        bool playing = true;
        float position[3] = {0, 0, 0};
        float velocity[3] = {0, 0, 0};
    };

    // What the test controls.
    std::set<std::string> missingFiles;
    // PlaySound and StreamPlay then log the call, return -1 and use up no channel number.
    bool refuseChannels = false;
    // Init fails, as without a sound device.
    bool noDevice = false;
    bool refuse3D = false;

    // What the test reads.
    std::vector<std::string> calls;
    std::deque<Sample> samples; // stable addresses
    std::deque<Stream> streams;
    std::map<int, Channel> channels;
    // Set by StreamClose when a stream is closed from inside its own end callback. It is not
    // reset, so one occurrence marks the whole test.
    bool closedInOwnEndCallback = false;

    // Ends a sound; an ended stream is reported from the next Update.
    void Finish(int channel) {
        // at throws std::out_of_range for a channel that was not handed out, so a wrong number
        // does not pass unnoticed.
        auto& c = channels.at(channel);
        c.playing = false;
        if (c.stream) pendingEnds.push_back(c.stream);
    }
    int LastChannel() const { return nextChannel - 1; }
    // Asks a user stream for bytes, as the output would.
    std::vector<char> Fill(Stream& stream, int bytes) {
        // Bytes the callback leaves unwritten stay 'x', so a test can tell a short fill from
        // silence. The stream must come from StreamCreate, since StreamOpen leaves fill null.
        std::vector<char> buffer(static_cast<size_t>(bytes), 'x');
        stream.fill(reinterpret_cast<Platform::SoundStream*>(&stream), buffer.data(), bytes, stream.fillData);
        return buffer;
    }
    // Matches by prefix, so "SetVolume 101" counts each volume set on channel 101, and an empty
    // prefix counts the whole log.
    int CountCalls(const std::string& prefix) const {
        int n = 0;
        for (const auto& call : calls) n += call.compare(0, prefix.size(), prefix) == 0;
        return n;
    }
    // The whole line must match, arguments included; a bool prints as 1 or 0, as in "SetPaused 101
    // 1".
    bool Called(const std::string& call) const {
        for (const auto& c : calls)
            if (c == call) return true;
        return false;
    }
    static Sample* Of(Platform::SoundSample* s) { return reinterpret_cast<Sample*>(s); }
    static Platform::SoundSample* Handle(Sample* s) { return reinterpret_cast<Platform::SoundSample*>(s); }
    static Stream* Of(Platform::SoundStream* s) { return reinterpret_cast<Stream*>(s); }

    bool SetMinHardwareChannels(int count) override { return Log("SetMinHardwareChannels", count), true; }
    bool Init(int rate, int count, unsigned flags) override { return Log("Init", rate, count, flags), !noDevice; }
    void SetDistanceFactor(float f) override { Log("SetDistanceFactor", f); }
    int GetError() override { return Log("GetError"), 0; }

    Platform::SoundSample* SampleLoad(int index, const std::string& path, unsigned mode, int, int) override {
        Log("SampleLoad", index, path, mode);
        if (missingFiles.count(path)) return nullptr;
        samples.push_back(Sample{path, mode});
        return Handle(&samples.back());
    }
    bool SampleSetMinMaxDistance(Platform::SoundSample* s, float minimum, float maximum) override {
        Log("SampleSetMinMaxDistance", Of(s)->path, minimum, maximum);
        Of(s)->minimum = minimum;
        Of(s)->maximum = maximum;
        return true;
    }
    void SampleFree(Platform::SoundSample* s) override {
        Log("SampleFree", Of(s)->path);
        Of(s)->freed = true;
    }

    int PlaySound(int channel, Platform::SoundSample* s) override {
        Log("PlaySound", channel, s ? Of(s)->path : "null");
        if (refuseChannels || !s) return -1;
        // operator[] creates the entry with its defaults: volume 255, playing, at the origin. The
        // requested channel number is only logged.
        channels[nextChannel].sample = Of(s);
        return nextChannel++;
    }
    bool SetVolume(int channel, int volume) override {
        Log("SetVolume", channel, volume);
        auto c = channels.find(channel);
        if (c == channels.end()) return false;
        c->second.volume = volume;
        return true;
    }
    // Not logged, like IsPlaying and GetCurrentSample, so polling does not fill the call list. A
    // stopped channel reads 0 although its volume is kept.
    int GetVolume(int channel) override {
        auto c = channels.find(channel);
        return c != channels.end() && c->second.playing ? c->second.volume : 0;
    }
    bool SetPaused(int channel, bool paused) override { return Log("SetPaused", channel, paused), true; }
    bool Set3DAttributes(int channel, const float* p, const float* v) override {
        Log("Set3DAttributes", channel, p[0], p[1], p[2], v[0], v[1], v[2]);
        auto c = channels.find(channel);
        if (refuse3D || c == channels.end()) return false;
        std::copy(p, p + 3, c->second.position);
        std::copy(v, v + 3, c->second.velocity);
        return true;
    }
    bool IsPlaying(int channel) override {
        auto c = channels.find(channel);
        return c != channels.end() && c->second.playing;
    }
    Platform::SoundSample* GetCurrentSample(int channel) override {
        auto c = channels.find(channel);
        return c == channels.end() ? nullptr : Handle(c->second.sample);
    }
    // Unlike Finish, stopping queues no end report, so a stream's end callback does not run
    // because of it.
    bool StopSound(int channel) override {
        Log("StopSound", channel);
        auto c = channels.find(channel);
        if (c == channels.end()) return false;
        c->second.playing = false;
        return true;
    }
    void ListenerSetAttributes(const float* p, const float* v, float fx, float fy, float fz, float tx, float ty,
                               float tz) override {
        Log("ListenerSetAttributes", p[0], p[1], p[2], v ? "velocity" : "null", fx, fy, fz, tx, ty, tz);
    }
    void Update() override {
        Log("Update");
        std::vector<Stream*> ended;
        // Taking the list first lets a callback finish further streams: they land in the emptied
        // pendingEnds and wait for the next Update instead of changing the vector being looped
        // over.
        ended.swap(pendingEnds);
        for (Stream* s : ended) {
            // Checked at each turn because an earlier callback in this loop may have closed this
            // stream or removed its callback.
            if (s->closed || !s->end) continue;
            inEndCallback = s;
            s->end(reinterpret_cast<Platform::SoundStream*>(s), nullptr, 0, s->endData);
            inEndCallback = nullptr;
        }
    }

    Platform::SoundStream* StreamOpen(const std::string& path, unsigned mode, int, int) override {
        Log("StreamOpen", path, mode);
        if (missingFiles.count(path)) return nullptr;
        streams.push_back(Stream{path});
        return reinterpret_cast<Platform::SoundStream*>(&streams.back());
    }
    Platform::SoundStream* StreamCreate(Platform::StreamCallback fill, int length, unsigned mode, int rate,
                                        void* data) override {
        Log("StreamCreate", length, mode, rate);
        streams.push_back(Stream{"user"});
        streams.back().fill = fill;
        streams.back().fillData = data;
        return reinterpret_cast<Platform::SoundStream*>(&streams.back());
    }
    int StreamPlay(int channel, Platform::SoundStream* s) override {
        Log("StreamPlay", channel, Of(s)->path);
        if (refuseChannels) return -1;
        channels[nextChannel].stream = Of(s);
        Of(s)->channel = nextChannel;
        return nextChannel++;
    }
    bool StreamStop(Platform::SoundStream* s) override {
        Log("StreamStop", Of(s)->path);
        // A stream that was not played has channel -1; without the test, operator[] would add an
        // entry under that number.
        if (Of(s)->channel > 0) channels[Of(s)->channel].playing = false;
        return true;
    }
    bool StreamSetEndCallback(Platform::SoundStream* s, Platform::StreamCallback callback, void* data) override {
        Log("StreamSetEndCallback", Of(s)->path, callback ? "callback" : "null");
        Of(s)->end = callback;
        Of(s)->endData = data;
        return true;
    }
    bool StreamClose(Platform::SoundStream* s) override {
        Log("StreamClose", Of(s)->path);
        if (inEndCallback == Of(s)) closedInOwnEndCallback = true;
        Of(s)->closed = true;
        if (Of(s)->channel > 0) channels[Of(s)->channel].playing = false;
        return true;
    }

private:
    template <typename... A>
    void Log(const char* name, const A&... args) {
        // Joins the name and the arguments with single spaces: Log("SetVolume", 101, 200) gives
        // "SetVolume 101 200". Floats print in the stream's default format, so 1.0f becomes "1".
        std::ostringstream line;
        line << name;
        ((line << ' ' << args), ...);
        calls.push_back(line.str());
    }

    int nextChannel = 101; // never equal to a play handle by chance
    std::vector<Stream*> pendingEnds;
    Stream* inEndCallback = nullptr;
};

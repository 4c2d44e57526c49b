#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Platform {

// Where a clip sends its decoded sound: a ring buffer that the clip fills and
// a subclass plays from, and the clip's clock while there is sound.
class TheoraAudioDriver {
public:
    static constexpr int Format16Bit = 1; // sample format given to Open
    static constexpr int FlagStereo = 8;  // flags bit given to Open

    virtual ~TheoraAudioDriver() = default;

    virtual void SetPaused(bool paused) = 0;
    virtual bool Play() = 0;
    // The clip's time, in milliseconds.
    virtual float GetTime() = 0;
    virtual bool Open(int frequency, int sampleFormat, int unused, int flags, unsigned timeOffset) = 0;
    virtual bool Close() = 0;
    // Made by the clip at each frame check while automatic audio updating is on.
    virtual void AutoUpdate() {}

    // By the clip: 16-bit samples, interleaved. What does not fit is dropped.
    void Write(const int16_t* samples, size_t count);
    // By the player: up to size bytes; the number of bytes given.
    size_t Read(void* buffer, size_t size);
    size_t GetBuffered() const;

private:
    static constexpr size_t Capacity = 1 << 20; // bytes: many seconds of sound

    mutable std::mutex m_lock; // the player may read on a thread of its own
    std::vector<uint8_t> m_ring = std::vector<uint8_t>(Capacity);
    size_t m_start = 0, m_size = 0;
};

} // namespace Platform

/*
 * Passes sound bytes from the clip to the player through a fixed ring, with one mutex keeping
 * m_start and m_size in step for both sides.
 */
#include "TheoraAudioDriver.h"
#include <algorithm>
#include <cstring>

namespace Platform {

void TheoraAudioDriver::Write(const int16_t* samples, size_t count) {
    std::lock_guard<std::mutex> guard(m_lock);
    const auto* bytes = reinterpret_cast<const uint8_t*>(samples);
    size_t size = std::min(count * sizeof(int16_t), Capacity - m_size);
    size_t end = (m_start + m_size) % Capacity;
    while (size > 0) {
        // A run stops at the end of the ring: with 100 bytes left before it, a 300-byte write
        // copies 100, wraps to 0 and copies the other 200.
        const size_t run = std::min(size, Capacity - end);
        std::memcpy(m_ring.data() + end, bytes, run);
        bytes += run;
        size -= run;
        m_size += run;
        end = (end + run) % Capacity;
    }
}

size_t TheoraAudioDriver::Read(void* buffer, size_t size) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto* out = static_cast<uint8_t*>(buffer);
    size_t left = std::min(size, m_size);
    const size_t given = left;
    while (left > 0) {
        const size_t run = std::min(left, Capacity - m_start);
        std::memcpy(out, m_ring.data() + m_start, run);
        out += run;
        left -= run;
        m_size -= run;
        m_start = (m_start + run) % Capacity;
    }
    return given;
}

size_t TheoraAudioDriver::GetBuffered() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_size;
}

} // namespace Platform

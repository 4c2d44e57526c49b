/*
 * Feeds a movie's decoded sound to a sound stream and measures the movie's time. The stream calls
 * Fill for data, while GetTime counts from Play, adds the offset given to Open and takes off the
 * pauses that have ended. Open comes before Play, which needs the stream.
 */
#include "Graphics/MovieAudioDriver.h"
#include <OgreTimer.h>
#include <cstring>

namespace Tarnwick {
namespace Graphics {

namespace {
constexpr int StreamBytes = 16384;
}

MovieAudioDriver::MovieAudioDriver(Platform::SoundSystem& system) : m_system(system) {}

MovieAudioDriver::~MovieAudioDriver() {
    if (m_stream) Close();
}

// With a stream already open, only the time offset and the pause counts are renewed; the new
// format is ignored.
bool MovieAudioDriver::Open(int frequency, int sampleFormat, int, int flags, unsigned timeOffset) {
    m_pausedTotal = 0;
    m_pauseStart = 0;
    m_timeOffset = timeOffset;
    if (m_stream) return true;
    using namespace Platform::SoundMode;
    unsigned mode = Signed;
    if (sampleFormat == Format16Bit) mode |= Bits16;
    mode |= (flags & FlagStereo) ? Stereo : Mono;
    m_stream = m_system.StreamCreate(&MovieAudioDriver::Fill, StreamBytes, mode, frequency, this);
    m_timer = std::make_unique<Ogre::Timer>();
    return m_stream != nullptr;
}

bool MovieAudioDriver::Fill(Platform::SoundStream*, void* buffer, int length, void* userData) {
    auto* driver = static_cast<MovieAudioDriver*>(userData);
    const size_t wanted = length > 0 ? static_cast<size_t>(length) : 0;
    const size_t given = driver->Read(buffer, wanted);
    // What the movie cannot supply becomes silence: if 16384 bytes are wanted and 10000 given, the
    // last 6384 are zeroed.
    if (given < wanted) std::memset(static_cast<char*>(buffer) + given, 0, wanted - given);
    return true;
}

bool MovieAudioDriver::Play() {
    m_channel = m_system.StreamPlay(Platform::FreeChannel, m_stream);
    m_paused = false;
    if (m_timer) m_timer->reset();
    return m_channel > 0;
}

float MovieAudioDriver::GetTime() {
    const double timer = m_timer ? static_cast<double>(m_timer->getMilliseconds()) : 0.0;
    return static_cast<float>(timer + m_timeOffset - static_cast<double>(m_pausedTotal));
}

void MovieAudioDriver::SetPaused(bool paused) {
    if (paused == m_paused) return;
    m_system.SetPaused(m_channel, paused);
    const auto now = static_cast<unsigned>(GetTime());
    if (paused) {
        m_paused = true;
        m_pauseStart = now;
    } else {
        m_paused = false;
        // Both readings have the same earlier pauses taken off. A pause from 5000 to 7000 adds
        // 2000, and the clock goes on from 5000.
        m_pausedTotal += now - m_pauseStart;
    }
}

bool MovieAudioDriver::Close() {
    m_timer.reset();
    if (m_stream) {
        m_system.StreamStop(m_stream);
        m_system.StreamClose(m_stream);
    }
    m_channel = 0;
    m_paused = true;
    m_stream = nullptr;
    return true;
}

} // namespace Graphics
} // namespace Tarnwick

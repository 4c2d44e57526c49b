/*
 * Plays one clip by comparing a clock with the display times of decoded frames. While the clip
 * plays, blitFrameCheck uploads the frames that have come due, tops up the sound and reports the
 * end, so it has to be called again and again. The clock is the audio driver's once its sound has
 * started, otherwise a timer added to the seconds played before the last pause.
 */
#include "TheoraMovieClip.h"
#include "TheoraAudioDriver.h"

namespace Platform {

TheoraMovieClip::TheoraMovieClip(const std::string& movieName, std::unique_ptr<TheoraDecoder> decoder,
                                 const std::string& textureName, const std::string& group)
    : m_movieName(movieName), m_decoder(std::move(decoder)) {
    m_video = std::make_unique<TheoraVideoDriver>(textureName, group, m_decoder->GetWidth(), m_decoder->GetHeight());
    // The first picture is there before the clip starts.
    if (m_decoder->NextFrame()) {
        m_video->Upload(m_decoder->GetPixels());
        m_lastFrameTime = m_decoder->GetFrameTime();
        ++m_framesShown;
    }
}

TheoraMovieClip::~TheoraMovieClip() {
    // The driver is not owned: while open, it has to outlive the clip or be replaced first.
    if (m_audio && m_audioOpen) m_audio->Close();
}

void TheoraMovieClip::setAudioDriver(TheoraAudioDriver* driver) {
    if (m_audio && m_audioOpen) m_audio->Close();
    m_audio = driver;
    m_audioOpen = false;
    m_audioStarted = false;
    if (!m_audio || !m_decoder->HasSound()) return;
    const int flags = m_decoder->GetSoundChannels() == 2 ? TheoraAudioDriver::FlagStereo : 0;
    const unsigned offset = static_cast<unsigned>(Time() * 1000.0);
    m_audioOpen = m_audio->Open(m_decoder->GetSoundRate(), TheoraAudioDriver::Format16Bit, 0, flags, offset);
    if (!m_audioOpen) return;
    PassSound(); // the sound's first moments are there before it starts
    if (m_mode != Ogre::TextureEffectPause) m_audioStarted = m_audio->Play();
}

double TheoraMovieClip::Time() {
    if (m_audioOpen && m_audioStarted) return m_audio->GetTime() / 1000.0;
    if (m_mode == Ogre::TextureEffectPause) return m_timeBeforePause;
    return m_timeBeforePause + m_timer.getMicroseconds() / 1e6;
}

void TheoraMovieClip::changePlayMode(Ogre::eTexturePlayMode mode) {
    const bool play = mode != Ogre::TextureEffectPause;
    const bool playing = m_mode != Ogre::TextureEffectPause;
    if (play == playing) {
        m_mode = mode;
        return;
    }
    if (play) {
        m_mode = mode;
        // m_timeBeforePause already holds the earlier seconds; without the reset the paused time
        // would count as played.
        m_timer.reset();
        if (m_audioOpen) {
            if (!m_audioStarted)
                m_audioStarted = m_audio->Play();
            else
                m_audio->SetPaused(false);
        }
        Send(TheoraClipStarted);
    } else {
        // Read before m_mode changes, because in pause mode Time() can return the old
        // m_timeBeforePause.
        m_timeBeforePause = Time();
        m_mode = mode;
        if (m_audioOpen && m_audioStarted) m_audio->SetPaused(true);
        Send(TheoraClipPaused);
    }
}

void TheoraMovieClip::blitFrameCheck() {
    if (m_mode == Ogre::TextureEffectPause || m_ended) return;
    if (m_audio && m_autoAudioUpdate) m_audio->AutoUpdate();
    const double now = Time();
    // At 25 frames a second and now = 0.10, the frames for 0.04 and 0.08 are uploaded; the one for
    // 0.12 stays in the decoder, and m_haveNext keeps NextFrame from replacing it.
    for (;;) {
        if (!m_haveNext) m_haveNext = m_decoder->NextFrame();
        if (!m_haveNext || m_decoder->GetFrameTime() > now) break;
        m_video->Upload(m_decoder->GetPixels());
        m_lastFrameTime = m_decoder->GetFrameTime();
        m_haveNext = false;
        ++m_framesShown;
    }
    PassSound();
    if (!m_haveNext && m_decoder->IsFinished() && now >= m_lastFrameTime + 1.0 / m_decoder->GetFrameRate()) {
        m_ended = true;
        Send(TheoraClipEnded);
    }
}

void TheoraMovieClip::PassSound() {
    if (m_audioOpen) {
        // 16-bit stereo at 44100 Hz makes 176400 bytes a second, so 88200 buffered bytes last 0.5
        // s and another 0.5 s is read.
        const double bytesPerSecond = 2.0 * m_decoder->GetSoundChannels() * m_decoder->GetSoundRate();
        const double buffered = double(m_audio->GetBuffered()) / bytesPerSecond;
        if (buffered < SoundAhead) m_decoder->ReadSoundAhead(SoundAhead - buffered);
    }
    // Taken even without an open driver, and then dropped, so that it does not pile up in the
    // decoder.
    m_decoder->TakeSound(m_sound);
    if (m_audioOpen && !m_sound.empty()) m_audio->Write(m_sound.data(), m_sound.size());
    m_sound.clear();
}

void TheoraMovieClip::Send(TheoraMessage message) {
    if (m_handler) m_handler->messageEvent(message);
}

} // namespace Platform

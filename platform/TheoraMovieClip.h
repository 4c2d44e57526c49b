#pragma once
#include <OgreExternalTextureSource.h>
#include <OgreTimer.h>
#include <memory>
#include <string>
#include <vector>
#include "TheoraDecoder.h"
#include "TheoraMovieMessage.h"
#include "TheoraVideoDriver.h"

namespace Platform {

class TheoraAudioDriver;

// One playing clip: its decoder, the texture its frames go to, its sound
// (through an audio driver, when it has one) and its clock.
class TheoraMovieClip {
public:
    TheoraMovieClip(const std::string& movieName, std::unique_ptr<TheoraDecoder> decoder,
                    const std::string& textureName, const std::string& group);
    ~TheoraMovieClip();
    TheoraMovieClip(const TheoraMovieClip&) = delete;
    TheoraMovieClip& operator=(const TheoraMovieClip&) = delete;

    void registerMessageHandler(TheoraMovieMessage* handler) { m_handler = handler; }
    // Opens the driver for the clip's sound; the driver then keeps the clock.
    void setAudioDriver(TheoraAudioDriver* driver);
    TheoraAudioDriver* getAudioDriver() const { return m_audio; }
    void setAutoAudioUpdate(bool on) { m_autoAudioUpdate = on; }
    const std::string& getMovieName() const { return m_movieName; }
    TheoraVideoDriver* getVideoDriver() const { return m_video.get(); }
    Ogre::eTexturePlayMode getPlayMode() const { return m_mode; }
    // Play at once (1) or pause (0).
    void changePlayMode(Ogre::eTexturePlayMode mode);
    // Shows the frame that is due, if any; says when the clip has ended.
    void blitFrameCheck();
    bool IsEnded() const { return m_ended; }
    int GetFramesShown() const { return m_framesShown; }

private:
    // Keeps the driver's sound this far ahead of what it has played, so that
    // its player never waits for the pictures to be read.
    static constexpr double SoundAhead = 1.0;

    double Time(); // seconds into the clip
    void PassSound();
    void Send(TheoraMessage message);

    std::string m_movieName;
    std::unique_ptr<TheoraDecoder> m_decoder;
    std::unique_ptr<TheoraVideoDriver> m_video;
    TheoraMovieMessage* m_handler = nullptr;
    TheoraAudioDriver* m_audio = nullptr;
    bool m_audioOpen = false;
    bool m_audioStarted = false;
    bool m_autoAudioUpdate = true;
    Ogre::eTexturePlayMode m_mode = Ogre::TextureEffectPause;
    Ogre::Timer m_timer;
    double m_timeBeforePause = 0; // seconds played before the last pause
    bool m_haveNext = false;      // a decoded frame waits for its time
    double m_lastFrameTime = 0;
    bool m_ended = false;
    int m_framesShown = 0;
    std::vector<int16_t> m_sound;
};

} // namespace Platform

#pragma once
#include <OgreFrameListener.h>
#include <boost/signals2/signal.hpp>
#include <memory>
#include <string>
#include "TheoraMovieMessage.h"

namespace CEGUI {
class Texture;
class Window;
} // namespace CEGUI

namespace Platform {
class TheoraMovieClip;
class TheoraVideoController;
} // namespace Platform

namespace Tarnwick {
namespace Graphics {

class MovieAudioDriver;

// Plays an Ogg Theora clip inside a CEGUI window: the clip decodes into a
// texture, shown by a static image that covers the parent window (with an
// optional mask image on top); the frames are kept flowing from the Ogre frame
// listener, and MovieFinished is raised when the clip ends.
class TheoraMovie : public Platform::TheoraMovieMessage, public Ogre::FrameListener {
public:
    static constexpr const char* MaterialName = "Example/TheoraVideoPlayer/Play";
    static constexpr const char* ImagesetName = "MoviePlay";

    TheoraMovie();
    ~TheoraMovie() override;
    TheoraMovie(const TheoraMovie&) = delete;
    TheoraMovie& operator=(const TheoraMovie&) = delete;

    boost::signals2::signal<void()> MovieFinished;

    // Finds the "ogg_video" texture source; raises when there is none.
    void CheckPlugin();
    void Play(bool withSound, const std::string& fileName, const std::string& parentName,
              const std::string& maskImageset, const std::string& maskImage);
    void Stop();

    int messageEvent(Platform::TheoraMessage message) override;
    bool frameStarted(const Ogre::FrameEvent& event) override;

    bool IsPlaying() const { return m_clip != nullptr; }
    const std::string& GetMovieName() const { return m_movieName; }
    CEGUI::Window* GetPlayerWindow() const { return m_playerWindow; }
    CEGUI::Window* GetMaskWindow() const { return m_maskWindow; }
    MovieAudioDriver* GetAudioDriver() const { return m_audioDriver.get(); }

private:
    std::string m_movieName;
    CEGUI::Texture* m_texture = nullptr;
    bool m_imageDefined = false;
    CEGUI::Window* m_playerWindow = nullptr;
    CEGUI::Window* m_maskWindow = nullptr;
    CEGUI::Window* m_parentWindow = nullptr;
    Platform::TheoraVideoController* m_videoSource = nullptr;
    Platform::TheoraMovieClip* m_clip = nullptr;
    std::unique_ptr<MovieAudioDriver> m_audioDriver;
};

} // namespace Graphics
} // namespace Tarnwick

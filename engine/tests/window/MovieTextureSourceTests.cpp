// The "ogg_video" texture source on a real GL window: clips decode into their
// texture, send their sound to the audio driver and say when they end.
#include <gtest/gtest.h>
#include <Ogre.h>
#include <OgreExternalTextureSourceManager.h>
#include <OgreHardwarePixelBuffer.h>
#include <chrono>
#include <memory>
#include <thread>
#include "TheoraAudioDriver.h"
#include "TheoraVideoController.h"

namespace {

// Both tests create, look up and destroy their clip under this name, and the video texture's name
// ends in it.
const std::string Material = "Example/TheoraVideoPlayer/Play";

// Ogre with a small GL window, unless the process runs one already.
class OgreWindow {
public:
    // With a root already running, m_root and m_window stay null: Frame then just sleeps, and the
    // destructor leaves that root alone.
    OgreWindow() {
        if (Ogre::Root::getSingletonPtr()) return;
        m_root = std::make_unique<Ogre::Root>("", "", "MovieTextureSource.log");
        // The renderer list is empty until the plugin is loaded. initialise(false) opens no window
        // of its own, so the small one is created explicitly, which also gives GL its context.
        m_root->loadPlugin("/usr/lib/x86_64-linux-gnu/OGRE/RenderSystem_GL");
        m_root->setRenderSystem(m_root->getAvailableRenderers().at(0));
        m_root->initialise(false);
        m_window = m_root->createRenderWindow("movie test", 320, 240, false);
    }
    ~OgreWindow() {
        // The controller goes first, while Ogre is still there for its textures and materials.
        // This happens even if the root belongs to someone else.
        Platform::TheoraVideoController::ShutDownInstalled();
        if (m_root) {
            Ogre::MaterialManager::getSingleton().removeAll();
            Ogre::ResourceGroupManager::getSingleton().removeResourceLocation(SOURCE_ROOT "/Data/Movies", "General");
            m_root.reset();
        }
    }
    // Can be called again on the same root: the location is added once and an existing material is
    // reused. The clip is drawn into technique 0, pass 0, unit 0, so that unit has to exist before
    // the clip is created.
    void Prepare() {
        auto& groups = Ogre::ResourceGroupManager::getSingleton();
        if (!groups.resourceLocationExists(SOURCE_ROOT "/Data/Movies", "General")) {
            groups.addResourceLocation(SOURCE_ROOT "/Data/Movies", "FileSystem", "General");
            groups.initialiseResourceGroup("General");
        }
        auto material = Ogre::MaterialManager::getSingleton().getByName(Material, "General");
        if (!material) material = Ogre::MaterialManager::getSingleton().create(Material, "General");
        if (material->getTechnique(0)->getPass(0)->getNumTextureUnitStates() == 0)
            material->getTechnique(0)->getPass(0)->createTextureUnitState();
    }
    void Frame() {
        if (m_window) m_window->update();
        // Playback follows real time, so the pause costs nothing and keeps the loops from
        // spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

private:
    std::unique_ptr<Ogre::Root> m_root;
    Ogre::RenderWindow* m_window = nullptr;
};

// Takes the clip's sound and keeps its clock.
class RecordingAudio : public Platform::TheoraAudioDriver {
public:
    // format and flags start at -1, because 0 is a real result: the test expects flags 0 for mono.
    int frequency = 0, format = -1, flags = -1, opens = 0, plays = 0, closes = 0;
    std::vector<bool> pauses;
    // Pausing adds the stretch just played to m_before; resuming restarts the timer, so the pause
    // itself is not counted. 400 ms of play, 300 ms of pause and 100 ms of play read as 500.
    void SetPaused(bool paused) override {
        pauses.push_back(paused);
        if (paused)
            m_before += m_timer.getMilliseconds();
        else
            m_timer.reset();
        m_paused = paused;
    }
    bool Play() override {
        ++plays;
        m_timer.reset();
        m_paused = false;
        return true;
    }
    // Milliseconds: the finished stretches plus the running one, or just the finished ones while
    // paused.
    float GetTime() override { return float(m_before + (m_paused ? 0 : m_timer.getMilliseconds())); }
    bool Open(int f, int sampleFormat, int, int fl, unsigned) override {
        ++opens;
        frequency = f;
        format = sampleFormat;
        flags = fl;
        return true;
    }
    bool Close() override { return ++closes, true; }

private:
    Ogre::Timer m_timer;
    unsigned long m_before = 0;
    // Starts paused, so the clock stands at 0 until Play.
    bool m_paused = true;
};

// Keeps the messages in order of arrival, so a test can compare the whole sequence.
class Messages : public Platform::TheoraMovieMessage {
public:
    std::vector<int> received;
    int messageEvent(Platform::TheoraMessage message) override {
        received.push_back(message);
        return 0;
    }
};

// Reads the texture back from the graphics card, converted to 4 bytes a pixel whatever its own
// format. A 160 by 128 texture gives 81920 bytes.
std::vector<uint8_t> Pixels(const Ogre::TexturePtr& texture) {
    std::vector<uint8_t> pixels(texture->getWidth() * texture->getHeight() * 4);
    Ogre::PixelBox box(texture->getWidth(), texture->getHeight(), 1, Ogre::PF_BYTE_BGRA, pixels.data());
    texture->getBuffer()->blitToMemory(box);
    return pixels;
}

TEST(MovieTextureSourceTest, AClipPlaysIntoItsTextureWithItsSoundAndEnds) {
    OgreWindow ogre;
    auto* manager = Ogre::ExternalTextureSourceManager::getSingletonPtr();
    ASSERT_NE(manager, nullptr);
    auto* source = Platform::TheoraVideoController::Install();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(manager->getExternalTextureSource("ogg_video"), source);
    ogre.Prepare();

    // The setters describe the next clip, so they come before createDefinedTexture. Starting
    // paused holds the first picture still for the comparison below.
    source->setInputName("intro.ogg");
    source->setPlayMode(Ogre::TextureEffectPause);
    source->setTextureTecPassStateLevel(0, 0, 0);
    source->setAutoAudioUpdate(false);
    source->createDefinedTexture(Material, "General");
    Platform::TheoraMovieClip* clip = source->getMaterialNameClip(Material);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getMovieName(), "intro.ogg");
    Messages messages;
    RecordingAudio audio;
    // Registered once the clip exists, so the messages expected below begin with the start and not
    // with the creation.
    clip->registerMessageHandler(&messages);
    clip->setAudioDriver(&audio);
    // Attaching the driver opens it at once, before playback starts.
    EXPECT_EQ(audio.opens, 1);
    // At 16-bit mono this is 44100 bytes a second, so the 3 s clip should buffer 132300 bytes; the
    // check at the end allows 4410 either way, a tenth of a second.
    EXPECT_EQ(audio.frequency, 22050);
    EXPECT_EQ(audio.format, Platform::TheoraAudioDriver::Format16Bit);
    EXPECT_EQ(audio.flags, 0); // mono

    auto* video = clip->getVideoDriver();
    EXPECT_EQ(video->getWidth(), 160);
    EXPECT_EQ(video->getHeight(), 128);
    auto material = Ogre::MaterialManager::getSingleton().getByName(Material, "General");
    EXPECT_EQ(material->getTechnique(0)->getPass(0)->getTextureUnitState(0)->getTextureName(),
              video->getTexture()->getName());

    // Paused, nothing moves.
    const auto first = Pixels(video->getTexture());
    for (int i = 0; i < 10; ++i) clip->blitFrameCheck(), ogre.Frame();
    EXPECT_EQ(Pixels(video->getTexture()), first);
    EXPECT_EQ(audio.plays, 0);

    clip->changePlayMode(Ogre::TextureEffectPlay_ASAP);
    // The sound starts with the mode change itself, before another frame is drawn.
    EXPECT_EQ(audio.plays, 1);
    std::vector<uint8_t> later;
    const auto start = std::chrono::steady_clock::now();
    // blitFrameCheck moves the clip on, so it has to be called in the loop. The 8 s limit turns a
    // clip that hangs into a failure.
    while (!clip->IsEnded() && std::chrono::steady_clock::now() - start < std::chrono::seconds(8)) {
        clip->blitFrameCheck();
        ogre.Frame();
        // Taken once, after more than 10 frames, so the picture comes from well inside the clip.
        if (later.empty() && clip->GetFramesShown() > 10) later = Pixels(video->getTexture());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(clip->IsEnded());
    EXPECT_NEAR(seconds, 3.0, 0.5);
    EXPECT_NE(later, first);
    // 45 frames in 3 s are 15 a second; 30 leaves room for a third of them to be skipped on a slow
    // machine.
    EXPECT_GE(clip->GetFramesShown(), 30); // most of the 45 frames, whatever the frame rate here
    EXPECT_EQ(messages.received, (std::vector<int>{Platform::TheoraClipStarted, Platform::TheoraClipEnded}));
    // The whole sound reached the driver: 3 s at 22050 Hz, 16-bit mono.
    EXPECT_NEAR(double(audio.GetBuffered()), 3.0 * 22050 * 2, 22050 * 2 * 0.1);

    // The clip was given pointers to messages and audio, which go out of scope before ogre shuts
    // the controller down, so the clip is destroyed here.
    source->destroyAdvancedTexture(Material, Ogre::RGN_DEFAULT);
    EXPECT_EQ(source->getMaterialNameClip(Material), nullptr);
    EXPECT_EQ(audio.closes, 1);
    EXPECT_FALSE(Ogre::TextureManager::getSingleton().resourceExists("TheoraVideo/" + Material, "General"));
}

TEST(MovieTextureSourceTest, PausingStopsTheClockAndAMissingClipGivesNoClip) {
    OgreWindow ogre;
    auto* source = Platform::TheoraVideoController::Install();
    ogre.Prepare();
    // A file that is not there leaves no clip under the material's name, and the same source and
    // material then serve for the next clip.
    source->setInputName("none.ogg");
    source->createDefinedTexture(Material, "General");
    EXPECT_EQ(source->getMaterialNameClip(Material), nullptr);

    source->setInputName("menu.ogg");
    source->createDefinedTexture(Material, "General");
    Platform::TheoraMovieClip* clip = source->getMaterialNameClip(Material);
    ASSERT_NE(clip, nullptr);
    RecordingAudio audio;
    clip->setAudioDriver(&audio);
    EXPECT_EQ(audio.opens, 0); // a silent clip opens no sound
    clip->changePlayMode(Ogre::TextureEffectPlay_ASAP);
    // 20 rounds of at least 5 ms give the clip 100 ms or more to run.
    for (int i = 0; i < 20; ++i) clip->blitFrameCheck(), ogre.Frame();
    clip->changePlayMode(Ogre::TextureEffectPause);
    const int shown = clip->GetFramesShown();
    // Long enough for several frames to fall due if the clock ran on during the pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    clip->blitFrameCheck();
    EXPECT_EQ(clip->GetFramesShown(), shown);
    clip->changePlayMode(Ogre::TextureEffectPlay_ASAP);
    clip->blitFrameCheck();
    // After the pause the clip goes on where it stopped: one frame may be due, but the 300 ms must
    // not be caught up.
    EXPECT_LE(clip->GetFramesShown(), shown + 1);
    source->destroyAdvancedTexture(Material, "General");
}

} // namespace

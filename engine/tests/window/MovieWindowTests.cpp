// Movies in the game's window: the picture changes on screen, the sound is
// heard (through OpenAL Soft's WAV writer) and the end is announced.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Ogre/Renderer.h>
#include <OGRE/Ogre.h>
#include <dlfcn.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include "Graphics/CameraNode.h"
#include "Graphics/Engine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Graphics/WindowTargetHolder.h"
#include "Graphics/MovieAudioDriver.h"
#include "Graphics/TheoraMovie.h"
#include "SoundSystemOpenAL.h"
#include "TLSoundification.h"
#include "Tools/Error.h"
#include "Tools/Stream.h"
#include "WindowTestSupport.h"
#include "unit/SoundWavCapture.h"

using Tarnwick::GUIWidgetHandler;
using Tarnwick::Graphics::Engine;
using Tarnwick::Graphics::TheoraMovie;

namespace {

// The engine with the game's widget texts and look, the look's module taken
// from where this program loaded it.
Engine& MovieEngine() {
    // Fetched on each call, while the preparation below is done once per process.
    Engine& engine = WindowTests::InitialisedEngine();
    static bool prepared = false;
    if (!prepared) {
        prepared = true;
        namespace fs = std::filesystem;
        // The link is made in the working directory, where Data has to exist already. A link left
        // by an earlier run is kept.
        if (!fs::exists("Data/Text")) fs::create_directory_symlink(fs::path(SOURCE_ROOT) / "Data/Text", "Data/Text");
        Tarnwick::Stream::AddSearchDirectory("Data");
        Tarnwick::Stream::AddSearchDirectory("1033/Data");
        // dladdr names the library file that holds GetInstance, and its folder becomes CEGUI's
        // module folder. This must happen before the scheme is created, because that loads the
        // look's module.
        Dl_info module{};
        if (dladdr(reinterpret_cast<void*>(&CEGUI::TLSoundification::GetInstance), &module) && module.dli_fname)
            setenv("CEGUI_MODULE_DIR", fs::path(module.dli_fname).parent_path().c_str(), 1);
        // Another test in the same process may have loaded the scheme already. The resource
        // location comes first, since the scheme file is found through it.
        if (!CEGUI::SchemeManager::getSingleton().isDefined("TambleLook")) {
            engine.AddResourceLocation("Data/Interface/TambleLook", "General");
            CEGUI::SchemeManager::getSingleton().createFromFile("TambleLook.scheme");
        }
    }
    return engine;
}

// A sheet holding one window over the middle of the screen.
CEGUI::Window* Stage(Engine& engine, const std::string& name) {
    GUIWidgetHandler& widgets = GUIWidgetHandler::GetInstance();
    CEGUI::Window* sheet = widgets.CreateWidget("DefaultWindow", "MovieTestSheet");
    sheet->setSize(CEGUI::USize(CEGUI::UDim(1, 0), CEGUI::UDim(1, 0)));
    engine.SetGUISheet(sheet);
    CEGUI::Window* window = widgets.CreateWidget("DefaultWindow", name);
    // From a quarter to three quarters of the screen both ways. On a 1024 by 768 screen that is x
    // 256 to 768 and y 192 to 576, so the area compared in the intro test lies inside it and the
    // top left corner outside.
    window->setPosition(CEGUI::UVector2(CEGUI::UDim(0.25f, 0), CEGUI::UDim(0.25f, 0)));
    window->setSize(CEGUI::USize(CEGUI::UDim(0.5f, 0), CEGUI::UDim(0.5f, 0)));
    sheet->addChild(window);
    return window;
}

// A camera gives the window its viewport, for the screenshots.
class MovieWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = std::make_unique<Tarnwick::Graphics::CameraNode>("MovieCamera", "Movie", 100);
        camera->SetRenderTarget(Engine::GetInstance().GetRenderWindowTarget());
        // Clearing each frame keeps earlier pictures out of the screenshots, and the fixed grey
        // makes the area around the video the same in both.
        camera->GetViewport()->setClearEveryFrame(true, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH);
        camera->GetViewport()->setBackgroundColour(Ogre::ColourValue(0.2f, 0.2f, 0.2f));
    }
    void TearDown() override {
        // The sheet and the camera are given up while the engine, which outlives the test, is
        // still running.
        Engine::GetInstance().SetGUISheet(nullptr);
        camera.reset();
    }
    // Initialised when the fixture is constructed, so the engine is ready when SetUp asks for
    // GetInstance.
    Engine& engine = MovieEngine();
    std::unique_ptr<Tarnwick::Graphics::CameraNode> camera;
};

// Takes the picture by way of a PNG file in the working directory and loads it back. The false
// leaves the ifstream to this function, where it is declared before the stream and so outlives it.
Ogre::Image Screenshot(Engine& engine, const std::string& name) {
    engine.SaveScreenshot(name);
    Ogre::Image image;
    std::ifstream file(name, std::ios::binary);
    Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(&file, false));
    image.load(stream, "png");
    return image;
}

// Share of pixels of the rectangle that differ clearly between two images.
double Changed(const Ogre::Image& a, const Ogre::Image& b, size_t left, size_t top, size_t right, size_t bottom) {
    // Looks at every second pixel both ways, a quarter of them; right and bottom are exclusive.
    // The rectangle from (300, 230) to (720, 530) gives 210 x 150 = 31500 samples.
    size_t changed = 0, all = 0;
    for (size_t y = top; y < bottom; y += 2)
        for (size_t x = left; x < right; x += 2) {
            const Ogre::ColourValue p = a.getColourAt(x, y, 0), q = b.getColourAt(x, y, 0);
            // A pixel counts when its three channel differences add up to more than 0.1, about 25
            // steps of 255, so slight noise is ignored.
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.1f;
            ++all;
        }
    // An empty rectangle counts as unchanged instead of dividing by zero.
    return all ? double(changed) / double(all) : 0.0;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

TEST_F(MovieWindowTest, TheIntroPlaysOnScreenWithItsSoundAndAnnouncesItsEnd) {
    SoundWavCapture capture; // before the first sound device
    int finished = 0;
    double playedFor = 0;
    {
        // The inner block ends the movie and then the sound system before the capture is read, so
        // the recording is complete by then. The counters are declared outside because they are
        // checked afterwards.
        Platform::SoundSystemOpenAL sound;
        ASSERT_TRUE(sound.Init(44100, 32, 0));
        // Set before Play, so that the movie finds a sound system for its audio driver.
        Platform::SetSoundSystem(&sound);
        CEGUI::Window* cinema = Stage(engine, "CinematicWindow");

        TheoraMovie movie;
        movie.CheckPlugin();
        movie.MovieFinished.connect([&] { ++finished; });
        // The two empty strings name no mask, so no mask window may appear. The player window is
        // created inside the named window and takes its name plus a suffix.
        movie.Play(true, "intro.ogg", "CinematicWindow", "", "");
        EXPECT_EQ(movie.GetMovieName(), "intro.ogg");
        ASSERT_NE(movie.GetPlayerWindow(), nullptr);
        EXPECT_EQ(GUIWidgetHandler::FullName(movie.GetPlayerWindow()), "CinematicWindow_MoviePlayerWindow");
        EXPECT_EQ(movie.GetPlayerWindow()->getParent(), cinema);
        EXPECT_EQ(movie.GetMaskWindow(), nullptr);
        EXPECT_FALSE(GUIWidgetHandler::GetInstance().HasWidget("CinematicWindow_MaskPlayerWindow"));
        ASSERT_NE(movie.GetAudioDriver(), nullptr);

        Ogre::Image early, late;
        const auto start = std::chrono::steady_clock::now();
        while (!finished && Seconds(start) < 8) {
            engine.RenderOneFrame();
            // A width of 0 means not taken yet, so each shot is taken once. 0.6 s and 1.8 s both
            // fall inside the 3 s clip.
            if (early.getWidth() == 0 && Seconds(start) > 0.6) early = Screenshot(engine, "early.png");
            if (late.getWidth() == 0 && Seconds(start) > 1.8) late = Screenshot(engine, "late.png");
        }
        // Read before the checks and Stop, so their time is not counted.
        playedFor = Seconds(start);
        ASSERT_GT(early.getWidth(), 0u);
        ASSERT_GT(late.getWidth(), 0u);
        // The video covers the middle of the screen and moves; the rest stays as it was.
        EXPECT_GT(Changed(early, late, 300, 230, 720, 530), 0.3);
        // A hundredth is allowed here, against the three tenths that must change inside the video.
        EXPECT_LT(Changed(early, late, 0, 0, 200, 150), 0.01);

        movie.Stop();
        EXPECT_FALSE(movie.IsPlaying());
        CEGUI::Window* player = GUIWidgetHandler::GetInstance().GetWidget("CinematicWindow_MoviePlayerWindow");
        EXPECT_EQ(player->getParent(), nullptr); // detached and kept for the next play
        // sound is a local of this block, so the global pointer is cleared before it goes.
        Platform::SetSoundSystem(nullptr);
    }
    // Checked after Stop and after the movie is gone, so it also shows that neither announces the
    // end a second time.
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(playedFor, 3.0, 0.7);
    // The longest stretch of sound is taken to be the clip, so a short stray noise does not
    // matter.
    double longest = 0;
    for (const auto& span : capture.Sounding()) longest = std::max(longest, span.second);
    EXPECT_NEAR(longest, 3.0, 0.5) << "the clip's tone, heard through the sound system";
}

TEST_F(MovieWindowTest, TheMenuVideoPlaysSilentlyUnderItsMaskAndReusesItsWindow) {
    Stage(engine, "Root_Video");
    // A mask image: a frame of opaque black around a transparent middle.
    std::vector<Ogre::uint32> pixels(16 * 16, 0);
    // Sets row 0, row 15, column 0 and column 15 in one pass. On a little-endian machine
    // 0xFF000000 lies in memory as 0, 0, 0, 255, which is opaque black in RGBA order.
    for (int i = 0; i < 16; ++i) pixels[i] = pixels[15 * 16 + i] = pixels[i * 16] = pixels[i * 16 + 15] = 0xFF000000;
    // The cast relies on the GUI being drawn by CEGUI's Ogre renderer.
    auto& renderer = *static_cast<CEGUI::OgreRenderer*>(CEGUI::System::getSingleton().getRenderer());
    CEGUI::Texture& maskTexture = renderer.createTexture("RootMenu_MaskTexture");
    maskTexture.loadFromMemory(pixels.data(), CEGUI::Sizef(16, 16), CEGUI::Texture::PF_RGBA);
    auto& mask =
        static_cast<CEGUI::BasicImage&>(CEGUI::ImageManager::getSingleton().create("BasicImage", "RootMenu_Mask/Mask"));
    mask.setTexture(&maskTexture);
    // The image covers the whole 16 by 16 texture.
    mask.setArea(CEGUI::Rectf(0, 0, 16, 16));

    TheoraMovie movie;
    movie.CheckPlugin();
    int finished = 0;
    movie.MovieFinished.connect([&] { ++finished; });
    // The last two arguments are the two halves of the image name "RootMenu_Mask/Mask", so the
    // image has to exist by now.
    movie.Play(false, "menu.ogg", "Root_Video", "RootMenu_Mask", "Mask");
    CEGUI::Window* player = movie.GetPlayerWindow();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(movie.GetMaskWindow(), nullptr);
    EXPECT_EQ(GUIWidgetHandler::FullName(player), "Root_Video_MoviePlayerWindow");
    EXPECT_EQ(GUIWidgetHandler::FullName(movie.GetMaskWindow()), "Root_Video_MaskPlayerWindow");
    // As a child of the player the mask is drawn over the video and moves with it.
    EXPECT_EQ(movie.GetMaskWindow()->getParent(), player);
    EXPECT_EQ(movie.GetAudioDriver(), nullptr);

    // Handed in directly, without waiting for a clip to send them: none of these three may count
    // as the end.
    for (auto message : {Platform::TheoraClipCreated, Platform::TheoraClipStarted, Platform::TheoraClipPaused})
        EXPECT_EQ(movie.messageEvent(message), 0);
    EXPECT_EQ(finished, 0);

    const auto start = std::chrono::steady_clock::now();
    while (!finished && Seconds(start) < 6) engine.RenderOneFrame();
    EXPECT_EQ(finished, 1);
    // The menu clip runs for about 2 s; the loop's 6 s limit stops a clip that does not end.
    EXPECT_NEAR(Seconds(start), 2.0, 0.6);

    // Looping as the menu does: stop, then play again into the same windows.
    movie.Stop();
    movie.Play(false, "menu.ogg", "Root_Video", "RootMenu_Mask", "Mask");
    // The same pointer shows that the window was taken up again and not created anew.
    EXPECT_EQ(movie.GetPlayerWindow(), player);
    auto material = Ogre::MaterialManager::getSingleton().getByName(TheoraMovie::MaterialName, "General");
    EXPECT_EQ(material->getTechnique(0)->getPass(0)->getNumTextureUnitStates(), 1u); // not one more per play
    // A few frames let the second play run before it is stopped.
    for (int i = 0; i < 5; ++i) engine.RenderOneFrame();
    movie.Stop();
    // The image points to the texture, so it is destroyed first.
    CEGUI::ImageManager::getSingleton().destroy("RootMenu_Mask/Mask");
    renderer.destroyTexture(maskTexture);
}

TEST_F(MovieWindowTest, AMissingClipIsReportedAfterTheSourceWasPrepared) {
    Stage(engine, "CinematicWindow");
    TheoraMovie movie;
    movie.CheckPlugin();
    // Written out instead of using EXPECT_THROW, so that the message can be checked as well as the
    // type.
    try {
        movie.Play(true, "missing.ogg", "CinematicWindow", "", "");
        ADD_FAILURE() << "no error";
    } catch (const Tarnwick::Error& e) {
        EXPECT_EQ(e.GetMessage(), "Movie clip not available");
    }
    // The failed Play must not leave the movie marked as playing.
    EXPECT_FALSE(movie.IsPlaying());
    // The material is set up before the clip is looked for, so it is there even though Play
    // failed.
    EXPECT_TRUE(Ogre::MaterialManager::getSingleton().resourceExists(TheoraMovie::MaterialName, "General"));
}

} // namespace

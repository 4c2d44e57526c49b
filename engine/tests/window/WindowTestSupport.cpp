/*
 * Starts one engine and one window for a whole test run and gives the tests their screenshots,
 * shell commands and display. InitialisedEngine prepares the working folder, opens the window once
 * and has the engine shut down after the last test. UsePrivateDisplay must be called before it,
 * since the window opens on the display named in the environment at that time. Static flags keep
 * the setup from being repeated, so any test may ask for it.
 */
#include "WindowTestSupport.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <CEGUI/CEGUI.h>
#include <OGRE/OgreDataStream.h>
#include <OGRE/OgreImage.h>
#include "Graphics/Engine.h"
#include "MessageBox.h"
#include "Text/TextResourceReader.h"
#include "Tools/Stream.h"

namespace fs = std::filesystem;

namespace WindowTests {

void PrepareWorkingFolder() {
    static bool done = false;
    if (done) return;
    // Repeating the steps below would throw, because create_symlink fails on a path that exists.
    done = true;
    const fs::path source = SOURCE_ROOT;
    fs::create_directories("Data");
    fs::create_symlink(source / "plugins.cfg", "plugins.cfg");
    // Copied, not linked, so that settings written during a run stay out of the source tree.
    fs::copy(source / "Data/Configuration", "Data/Configuration", fs::copy_options::recursive);
    // The checkout's settings are the ones a game run from it wrote back: the tests take their own.
    fs::copy_file(fs::path(TEST_FIXTURES) / "window/Settings.xml", "Data/Configuration/Settings.xml",
                  fs::copy_options::overwrite_existing);
    for (const char* folder : {"Interface", "Movies", "Meshes", "Particles", "Effects", "Levels", "Models", "Sound"})
        if (fs::exists(source / "Data" / folder))
            fs::create_directory_symlink(source / "Data" / folder, fs::path("Data") / folder);
    for (const char* locale : {"1033", "1036"})
        if (fs::exists(source / locale)) fs::create_directory_symlink(source / locale, locale);
    Platform::MessageBox::SetHeadless(true);
    Tarnwick::TextResourceReader::GetInstance().Load("1033/Data/Text/locatedTexts.xml");
}

namespace {
// googletest takes ownership of the environment and calls TearDown after the last test.
class ShutdownAtExit : public ::testing::Environment {
public:
    void TearDown() override {
        if (m_engine) m_engine->Shutdown();
    }
    Tarnwick::Graphics::Engine* m_engine = nullptr;
};
ShutdownAtExit* g_environment = nullptr;
bool g_windowMade = false;
} // namespace

Tarnwick::Graphics::Engine& InitialisedEngine() {
    auto& engine = Tarnwick::Graphics::Engine::GetInstance();
    if (!g_environment) {
        PrepareWorkingFolder();
        // Set before the attempt, so a start that fails also rules out a later change of display.
        g_windowMade = true;
        if (!engine.Initialise(false, "Tervane Window Test")) throw std::runtime_error("engine did not start");
        g_environment = new ShutdownAtExit;
        g_environment->m_engine = &engine;
        ::testing::AddGlobalTestEnvironment(g_environment);
    }
    return engine;
}

void UseTambleLook(Tarnwick::Graphics::Engine& engine) {
    static bool done = false;
    // Files and search folders are added once; the font and cursor below are set on each call.
    if (!done) {
        done = true;
        Tarnwick::Stream::AddSearchDirectory("Data");
        Tarnwick::Stream::AddSearchDirectory("1036/Data");
        Tarnwick::TextResourceReader::GetInstance().Load("Text/locatedTexts.xml");
        engine.AddResourceLocation("Data/Interface/TambleLook", "General");
        engine.AddResourceLocation("Data/Interface", "General");
        CEGUI::SchemeManager::getSingleton().createFromFile("TambleLook.scheme");
    }
    CEGUI::System::getSingleton().getDefaultGUIContext().setDefaultFont("TambleLook-10");
    engine.SetDefaultMouseCursor("TambleLook", "MouseArrow");
}

Ogre::Image LoadPng(const std::string& name) {
    Ogre::Image image;
    std::ifstream file(name, std::ios::binary);
    // The false keeps the stream from deleting the file, which is a local variable.
    Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(&file, false));
    image.load(stream, "png");
    return image;
}

void SaveScreenshot(Tarnwick::Graphics::Engine& engine, const std::string& name) {
    // Draws the present state first, which also moves running animations on by a frame.
    engine.RenderOneFrame();
    engine.SaveScreenshot(name);
    if (const char* folder = std::getenv("TERVANE_SCREENSHOT_DIR"))
        fs::copy_file(name, fs::path(folder) / name, fs::copy_options::overwrite_existing);
}

int Run(const std::string& command) { return std::system(command.c_str()); }

namespace {
pid_t g_server = 0;
void StopServer() {
    if (g_server > 0) {
        kill(g_server, SIGTERM);
        waitpid(g_server, nullptr, 0);
        g_server = 0;
    }
}
} // namespace

void UsePrivateDisplay() {
    // Every early return leaves DISPLAY as it was, so the window then opens on the caller's
    // display.
    if (g_server || g_windowMade) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM); // the server ends with the test, crashed or not
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        // Reached only if the server could not be started; _exit skips the exit handlers inherited
        // from the test.
        _exit(127);
    }
    // With this end left open, the read below would never see the end of the pipe if the server
    // died.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return;
    }
    std::string display;
    char c;
    // The server writes its display number once it accepts connections.
    while (read(fds[0], &c, 1) == 1 && c != '\n') display.push_back(c);
    close(fds[0]);
    if (display.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return;
    }
    g_server = pid;
    // A display of "99" becomes ":99".
    setenv("DISPLAY", (":" + display).c_str(), 1);
    std::atexit(&StopServer);
}

} // namespace WindowTests

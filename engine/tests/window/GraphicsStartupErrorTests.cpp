// A missing or broken configuration file ends start-up with an error that
// names the file, shown as the game's error box (stderr and the log under test).
// Each case starts the engine in a child process of its own: one Ogre root per process.
#include <gtest/gtest.h>
#include "TestFiles.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "Graphics/Engine.h"
#include "MessageBox.h"
#include "Tools/Error.h"
#include "Graphics/OptionsDialogController.h"
#include "WindowTestSupport.h"
#include "unit/GraphicsFakes.h"

namespace fs = std::filesystem;

namespace {
// The name selects the case through the environment variable and also names the child's error
// file.
struct Case {
    const char* name;
    const char* file;     // the file damaged or removed
    const char* contents; // null: removed
};
const Case kCases[] = {
    {"NoPlugins", "plugins.cfg", nullptr},
    {"UnknownPlugin", "plugins.cfg", "PluginFolder=/usr/lib/x86_64-linux-gnu/OGRE\nPlugin=RenderSystem_Nothing\n"},
    {"NoGraphics", "Data/Configuration/graphics.xml", nullptr},
    {"BrokenGraphics", "Data/Configuration/graphics.xml", "<GRAPHICS><DATASOURCE path=\"Data\"</GRAPHICS>"},
    {"NoUI", "Data/Configuration/UI.xml", nullptr},
    {"SchemeWithoutName", "Data/Configuration/UI.xml", "<UI><SCHEME/></UI>"},
};

using TestFiles::ReadFile;
} // namespace

// The child: damages one file, starts the engine, reports the error as the game does.
TEST(GraphicsStartupChild, Run) {
    // In an ordinary run the variable is unset and the test skips; the parent tests set it and
    // filter for this one test.
    const char* which = std::getenv("TERVANE_STARTUP_CASE");
    if (!which) GTEST_SKIP() << "run by GraphicsStartup tests";
    // Comes before the damage, because the files are given relative to the working folder.
    WindowTests::PrepareWorkingFolder();
    // DialogSaysNoStart and NoScheme match no entry here and are handled below.
    for (const Case& c : kCases) {
        if (std::string(c.name) != which) continue;
        fs::remove(c.file);
        if (c.contents) std::ofstream(c.file) << c.contents;
    }
    auto& engine = Tarnwick::Graphics::Engine::GetInstance();
    bool dialog = std::string(which) == "DialogSaysNoStart";
    if (dialog)
        engine.SetOptionsDialogFactory([] {
            auto fake = std::make_unique<GraphicsFakes::FakeDialog>();
            fake->script = [](GraphicsFakes::FakeDialog& d) {
                d.Press(Tarnwick::Graphics::OptionsDialogController::NoStartButton);
            };
            return fake;
        });
    // Well-formed but without a SCHEME element, unlike the SchemeWithoutName case: with this file
    // the engine is expected to start.
    if (std::string(which) == "NoScheme") std::ofstream("Data/Configuration/UI.xml") << "<UI></UI>";
    try {
        bool started = engine.Initialise(dialog, "Tervane Start-up Test");
        std::printf("started=%d root=%d scheme=[%s]\n", started, engine.GetRoot() != nullptr,
                    engine.GetSchemeName().c_str());
        // _Exit does not flush stdio, and output into a pipe is buffered, so the line would be
        // lost without this.
        std::fflush(stdout);
        if (started) engine.Shutdown();
    } catch (const Tarnwick::Error& e) {
        Platform::MessageBox::Show("Error", e.GetMessage() + "\nApplication will shutdown");
        // 3 marks the reported error, apart from 0 for a normal end and the 1 that gtest returns
        // for failed tests. _Exit skips destructors and static teardown.
        std::_Exit(3);
    }
    std::_Exit(0);
}

namespace {
std::string RunChild(const std::string& which, int& status) {
    // The link leads to the running test binary, so the child is this same program.
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    // grep keeps just the started= line from among gtest's own output. A pipeline's status is that
    // of its last command, so it tells whether grep found the line, not how the child ended.
    status =
        WindowTests::Run("TERVANE_STARTUP_CASE=" + which + " '" + self +
                         "' --gtest_filter=GraphicsStartupChild.Run 2>/dev/null | grep started= > " + which + ".out");
    return ReadFile(which + ".out");
}
} // namespace

// Declining the dialog is a normal end, not an error: Initialise returns false, and the engine has
// neither root nor scheme.
TEST(GraphicsStartup, ADialogAnsweredWithoutStartLeavesNoRoot) {
    int status = 0;
    EXPECT_EQ(RunChild("DialogSaysNoStart", status), "started=0 root=0 scheme=[]\n");
}

TEST(GraphicsStartup, AnInterfaceFileWithoutSchemeLoadsNoScheme) {
    int status = 0;
    EXPECT_EQ(RunChild("NoScheme", status), "started=1 root=1 scheme=[]\n");
}

TEST(GraphicsStartup, EachBrokenConfigurationFileEndsStartUpNamingIt) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    for (const Case& c : kCases) {
        std::string out = std::string(c.name) + ".err";
        // No pipe here, so the status is the child's own; stderr is kept because the error box
        // text goes there.
        int status = WindowTests::Run("TERVANE_STARTUP_CASE=" + std::string(c.name) + " '" + self +
                                      "' --gtest_filter=GraphicsStartupChild.Run > /dev/null 2> " + out);
        std::string err = ReadFile(out);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << c.name << ": " << err;
        // Only the last part of the path is looked for: "Data/Configuration/UI.xml" gives
        // "UI.xml".
        std::string base = fs::path(c.file).filename().string();
        EXPECT_NE(err.find("Error: "), std::string::npos) << c.name;
        EXPECT_NE(err.find(base), std::string::npos) << c.name << " should name " << base << ": " << err;
        EXPECT_NE(err.find("Application will shutdown"), std::string::npos) << c.name;
    }
}

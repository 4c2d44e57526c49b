#pragma once
#include <gtest/gtest.h>
#include <OGRE/OgreFrameListener.h>
#include <boost/signals2/connection.hpp>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>
#include "Core/Shell/GameEngine.h"
#include "Core/Shell/StartUp.h"
#include "GameWindowTest.h"
#include "Graphics/Engine.h"
#include "MessageBox.h"

namespace GameTests {

// The demo level run by the game engine in the test's own process, in a
// window of a private X server, on a game folder of the test's name with a
// dry climate; frames are rendered one by one as the test asks.
class InProcessLevelTest : public ::testing::Test {
protected:
    explicit InProcessLevelTest(std::string folderName) : m_folderName(std::move(folderName)) {}
    // With files of the test's own in the game folder besides the dry climate.
    InProcessLevelTest(std::string folderName, std::vector<std::pair<std::string, std::string>> overrides)
        : m_folderName(std::move(folderName)), m_overrides(std::move(overrides)) {}

    void SetUp() override {
        if (Display().Name().empty()) GTEST_SKIP() << "no Xvfb";
        setenv("DISPLAY", Display().Name().c_str(), 1);
        FolderOptions options;
        options.overrides = {{"Data/Configuration/LevelClimate.xml", DryClimate()}};
        options.overrides.insert(options.overrides.end(), m_overrides.begin(), m_overrides.end());
        home = std::filesystem::current_path();
        folder = MakeGameFolder(m_folderName, options);
        setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1);
        setenv("TERVANE_HEADLESS_DIALOGS", "1", 1);
        setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
        std::filesystem::current_path(folder);
        Platform::MessageBox::SetHeadless(true);
        Build::StartUp::OpenGameFiles(1);
        game = &Build::GameEngine::GetInstance();
        ASSERT_TRUE(game->Init());
        game->SetNextState(Build::GameEngine::StateNone);
        game->StartLevel("level001", false);
        update = Engine().FrameStartedSignal.connect([this](const Ogre::FrameEvent&) { game->Update(); });
        Frames(5);
    }
    void TearDown() override {
        if (game) {
            update.disconnect();
            game->UnloadLevel();
            game->Shutdown();
        }
        // The next test makes its folder where this one started.
        if (!home.empty()) std::filesystem::current_path(home);
    }
    static Tarnwick::Graphics::Engine& Engine() { return Tarnwick::Graphics::Engine::GetInstance(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine().RenderOneFrame();
    }
    static PrivateDisplay& Display() { return InProcessDisplay(); }

    std::filesystem::path home, folder;
    Build::GameEngine* game = nullptr;
    boost::signals2::scoped_connection update;

private:
    std::string m_folderName;
    std::vector<std::pair<std::string, std::string>> m_overrides;
};

} // namespace GameTests

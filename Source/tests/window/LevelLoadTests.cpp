// Loads with the game engine in this test process on the demo level, in a
// window of a private X server: a quick load and the load of a level started
// from a save both end with "loaded" (2) once the level is read, a level
// started from a save posts no "level started" (1), no player's save is
// overwritten by the level kept aside while a load runs, and a level ended
// and started again gets its interface back on the kept in-game sheet.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <OGRE/OgreFrameListener.h>
#include <algorithm>
#include <boost/signals2/connection.hpp>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "Construction/Scene/RoomLayer.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Shell/GameEngine.h"
#include "Core/Shell/StartUp.h"
#include "GameWindowTest.h"
#include "Graphics/Engine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "IReceiver.h"
#include "MessageBox.h"
#include "Messenger.h"
#include "TestFiles.h"
#include "UI/Interface/GameUI.h"
#include "UI/Interface/SiteToolButtons.h"

namespace fs = std::filesystem;
using namespace Build;

namespace {

// The ids of the level's and the saves' messages, in the order they come, while subscribed.
struct Recorder : Tarnwick::IReceiver {
    std::vector<unsigned> ids;
    void Listen() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    void Stop() {
        Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
        if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
    }
    ~Recorder() override { Stop(); }
    void HandleMessage(const Tarnwick::Message& message) override { ids.push_back(message.GetId()); }
    bool IsInterestedIn(unsigned id) const override {
        return id == MSG_LEVEL_STARTED || id == MSG_SAVEGAME_LOADED || id == MSG_SAVEGAME_SAVING ||
               id == MSG_SAVEGAME_LOADING;
    }
};

using Ids = std::vector<unsigned>;

class LevelLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (GameTests::InProcessDisplay().Name().empty()) GTEST_SKIP() << "no Xvfb";
        setenv("DISPLAY", GameTests::InProcessDisplay().Name().c_str(), 1);
        GameTests::FolderOptions options;
        options.overrides = {{"Data/Configuration/LevelClimate.xml", GameTests::DryClimate()}};
        home = fs::current_path();
        folder = GameTests::MakeGameFolder("loads", options);
        setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1);
        setenv("TERVANE_HEADLESS_DIALOGS", "1", 1);
        setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
        fs::current_path(folder);
        Platform::MessageBox::SetHeadless(true);
        StartUp::OpenGameFiles(1);
        game = &GameEngine::GetInstance();
        ASSERT_TRUE(game->Init());
        game->SetNextState(GameEngine::StateNone);
    }
    void TearDown() override {
        recorder.Stop();
        if (game) {
            if (levelRuns) game->UnloadLevel();
            game->Shutdown();
        }
        // The next test makes its folder afresh where this one made its own.
        if (!home.empty()) {
            fs::current_path(home);
            fs::remove_all(folder);
        }
    }
    void StartLevel() {
        game->StartLevel("level001", false);
        levelRuns = true;
        Frames(3);
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Tarnwick::Graphics::Engine::GetInstance().RenderOneFrame();
    }
    fs::path Saved(const std::string& name) const { return folder / "Data/Savegame" / name; }

    fs::path home, folder;
    GameEngine* game = nullptr;
    bool levelRuns = false;
    Recorder recorder;
};

} // namespace

TEST_F(LevelLoadTest, AQuickLoadEndsWithLoadedWhetherTheSaveIsReadOrRefused) {
    StartLevel();
    recorder.Listen();
    ASSERT_TRUE(game->QuickSave(1));
    ASSERT_TRUE(game->QuickLoad(1));
    EXPECT_EQ(recorder.ids, (Ids{MSG_SAVEGAME_SAVING, MSG_SAVEGAME_LOADING, MSG_SAVEGAME_LOADED}));

    // A damaged save: the level is put back, and the load still ends.
    const TestFiles::Bytes bytes = TestFiles::ReadBytes(Saved("quicksave_01.sav"));
    TestFiles::WriteBytes(Saved("quicksave_02.sav"), TestFiles::Bytes(bytes.begin(), bytes.end() - 9));
    recorder.ids.clear();
    EXPECT_FALSE(game->QuickLoad(2));
    EXPECT_EQ(recorder.ids, (Ids{MSG_SAVEGAME_LOADING, MSG_SAVEGAME_LOADED}));
    // A file refused by its head (a profile's) is never read: no load begins.
    TestFiles::WriteBytes(Saved("quicksave_03.sav"), {99, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0});
    recorder.ids.clear();
    EXPECT_FALSE(game->QuickLoad(3));
    EXPECT_TRUE(recorder.ids.empty());
}

TEST_F(LevelLoadTest, ALevelStartedFromASaveIsLoadedNotStarted) {
    StartLevel();
    ASSERT_TRUE(game->QuickSave(1));
    game->UnloadLevel();
    levelRuns = false;

    // The main loop starts the level and loads the save; a few frames of the
    // level later the test quits (the load screen draws frames of its own
    // while the level is built, and a level that never comes is given up).
    game->SetRequestedLevel("level001");
    game->SetRequestedSave("quicksave_01.sav");
    game->SetNextState(GameEngine::StateLevelWithSave);
    int frames = 0, all = 0;
    boost::signals2::scoped_connection quit =
        Tarnwick::Graphics::Engine::GetInstance().FrameStartedSignal.connect([&](const Ogre::FrameEvent&) {
            const Ids& ids = recorder.ids;
            if (std::find(ids.begin(), ids.end(), MSG_SAVEGAME_LOADED) != ids.end()) ++frames;
            if (frames < 5 && ++all < 2000) return;
            recorder.Stop();
            game->SetNextState(GameEngine::StateQuit);
        });
    recorder.Listen();
    game->Run();
    EXPECT_GE(frames, 5);
    EXPECT_EQ(recorder.ids, (Ids{MSG_SAVEGAME_LOADING, MSG_SAVEGAME_LOADED}));
}

TEST_F(LevelLoadTest, ASaveNamedAsTheLevelKeptAsideLoadsAsSaved) {
    StartLevel();
    game->SetDisplayedLayer(RoomLayer::Future);
    ASSERT_TRUE(game->SaveGame("before_load.tmp", ""));
    game->SetDisplayedLayer(RoomLayer::Blueprint);
    ASSERT_TRUE(game->LoadGame("before_load.tmp"));
    EXPECT_EQ(game->GetDisplayedLayer(), RoomLayer::Future);
    EXPECT_TRUE(fs::exists(Saved("before_load.tmp")));
}

TEST_F(LevelLoadTest, ALevelEndedAndStartedAgainGetsItsInterfaceBackOnTheKeptSheet) {
    CEGUI::GUIContext& context = CEGUI::System::getSingleton().getDefaultGUIContext();
    Tarnwick::GUIWidgetHandler& widgets = Tarnwick::GUIWidgetHandler::GetInstance();
    const std::string stockArea = std::string(SiteToolButtons::Prefix) + SiteToolButtons::StockAreaButton;
    StartLevel();
    CEGUI::Window* sheet = context.getRootWindow();
    ASSERT_TRUE(sheet);
    game->UnloadLevel();
    levelRuns = false;
    Frames(2);
    EXPECT_EQ(GameUI::GetCurrent(), nullptr);
    EXPECT_EQ(context.getRootWindow(), nullptr);

    StartLevel();
    GameUI* ui = GameUI::GetCurrent();
    ASSERT_TRUE(ui && ui->IsSetUp());
    EXPECT_EQ(context.getRootWindow(), sheet);
    // The windows made for the level hang under the sheet again, once.
    ASSERT_TRUE(widgets.HasWidget(stockArea));
    EXPECT_TRUE(widgets.GetWidget(stockArea)->isAncestor(sheet));
    EXPECT_TRUE(widgets.GetWidget(GameUI::RootWindowName)->isAncestor(sheet));
    EXPECT_TRUE(ui->GetAdvisor(AdvisorArchitect));
    Frames(3);
}

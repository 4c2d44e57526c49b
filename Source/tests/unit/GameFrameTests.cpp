// The game's per-frame update on the graphics engine without a window, run
// frame by frame as the render loop runs it: the game time follows the
// frames' time, and a message marks each game hour.
#include <gtest/gtest.h>
#include <OGRE/OgreFrameListener.h>
#include <boost/signals2/connection.hpp>
#include <vector>
#include "Construction/Scene/BuildingSiteScene.h"
#include "Core/GameClock.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/TimeMessage.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "FrameRunner.h"
#include "Graphics/Engine.h"
#include "IReceiver.h"
#include "Mechanics/Logistics/TrafficManager.h"
#include "Messenger.h"
#include "Settings.h"
#include "unit/FreshGameEngine.h"
#include "unit/GraphicsHeadless.h"

using Build::GameEngine;

namespace {

struct HourProbe : Tarnwick::IReceiver {
    bool IsInterestedIn(unsigned id) const override { return id == Build::MSG_TIME_CHANGED; }
    void HandleMessage(const Tarnwick::Message& message) override {
        times.push_back(static_cast<const Build::TimeMessage&>(message).GetTime().GetSeconds());
    }
    std::vector<uint32_t> times;
};

// The game's update connected to the frame signal as the game's run connects
// it, with the game running a level (no state pending). The clock, the state,
// the speed and the singletons the update makes are put back at the end.
struct GameFrame : ::testing::Test {
    GameFrame() {
        game.GetClock() = Build::GameClock();
        game.SetNextState(GameEngine::StateNone);
        graphics.SetSpeedFactor(1.0f);
        Tarnwick::Messenger::GetInstance().Subscribe(&probe);
    }
    ~GameFrame() override {
        Tarnwick::Messenger::GetInstance().Unsubscribe(&probe);
        update.disconnect();
        graphics.SetSpeedFactor(speed);
        game.SetNextState(state);
        game.GetClock() = clock;
        Build::Traffic::TrafficManager::DeleteInstance();
        Build::BuildingSiteScene::DeleteInstance();
        Build::GameScene::DeleteInstance();
    }

    Tarnwick::Graphics::Engine& graphics = GraphicsHeadless::Engine();
    GameEngineAsFound asFound;
    GameEngine& game = GameEngine::GetInstance();
    const Build::GameClock clock = game.GetClock();
    const int state = game.GetNextState();
    const float speed = graphics.GetSpeedFactor();
    boost::signals2::scoped_connection update =
        graphics.FrameStartedSignal.connect([this](const Ogre::FrameEvent&) { game.Update(); });
    HourProbe probe;
};

} // namespace

TEST_F(GameFrame, TheGameTimeFollowsTheFramesAndAMessageMarksEachGameHour) {
    ASSERT_EQ(
        Tarnwick::Settings::GetInstance().GetFloat(GameEngine::TimeMultiplierKey, GameEngine::DefaultTimeMultiplier),
        GameEngine::DefaultTimeMultiplier);
    // A tenth of a second at the multiplier 600: a game minute per frame. The
    // hour counts from the second frame's time, when the clock first marks it.
    Tarnwick::FrameRunner runner(graphics, 0.1f);
    runner.Run(60);
    EXPECT_EQ(game.GetGameTime().GetSeconds(), 3600u);
    EXPECT_TRUE(probe.times.empty());
    runner.Run(1);
    EXPECT_EQ(probe.times, (std::vector<uint32_t>{3660}));
    runner.Run(60);
    EXPECT_EQ(probe.times, (std::vector<uint32_t>{3660, 7260}));

    // Twice the speed, twice the game time per frame; paused, none.
    graphics.SetSpeedFactor(2.0f);
    runner.Run(30);
    EXPECT_EQ(probe.times, (std::vector<uint32_t>{3660, 7260, 10860}));
    graphics.SetSpeedFactor(0.0f);
    runner.Run(100);
    EXPECT_EQ(game.GetGameTime().GetSeconds(), 10860u);
    EXPECT_EQ(probe.times.size(), 3u);
}

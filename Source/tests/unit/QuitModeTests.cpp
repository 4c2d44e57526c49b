// Escape in a level without a window or interface: it pauses the game and
// sets the render window's pause mark; with no interface set up no menu
// opens, and the game stays paused until it is resumed.
#include <gtest/gtest.h>
#include "Core/Shell/GameEngine.h"
#include "Graphics/Engine.h"
#include "unit/FreshGameEngine.h"
#include "unit/GraphicsHeadless.h"

using Build::GameEngine;

TEST(QuitModeTest, EscapePausesAndWithoutAnInterfaceTheGameStaysPausedUntilResumed) {
    Tarnwick::Graphics::Engine& graphics = GraphicsHeadless::Engine();
    GameEngineAsFound asFound;
    GameEngine& game = GameEngine::GetInstance();
    const float speed = graphics.GetSpeedFactor();
    graphics.SetSpeedFactor(9);
    ASSERT_FALSE(game.IsPaused());

    game.OnQuitMode();
    EXPECT_TRUE(game.IsPaused());
    EXPECT_TRUE(graphics.IsWindowPaused());
    // A second Escape is the in-game menu's to take; without one nothing changes.
    game.OnQuitMode();
    EXPECT_TRUE(game.IsPaused());
    EXPECT_TRUE(graphics.IsWindowPaused());

    game.Resume();
    EXPECT_FALSE(game.IsPaused());
    EXPECT_FALSE(graphics.IsWindowPaused());
    EXPECT_EQ(graphics.GetSpeedFactor(), 9.0f) << "the speed of before the pause";
    graphics.SetSpeedFactor(speed);
}

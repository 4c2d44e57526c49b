// Escape in a level without a window: it pauses the game and sets the render
// window's pause mark, and on the game it paused it leaves the pause.
#include <gtest/gtest.h>
#include "Core/Shell/GameEngine.h"
#include "Graphics/Engine.h"
#include "unit/GraphicsHeadless.h"

using Build::GameEngine;

TEST(QuitModeTest, EscapePausesAndASecondEscapeOnThePausedGameLeavesThePause) {
    Tarnwick::Graphics::Engine& graphics = GraphicsHeadless::Engine();
    GameEngine& game = GameEngine::GetInstance();
    const float speed = graphics.GetSpeedFactor();
    graphics.SetSpeedFactor(9);
    ASSERT_FALSE(game.IsPaused());

    game.OnQuitMode();
    EXPECT_TRUE(game.IsPaused());
    EXPECT_TRUE(graphics.IsWindowPaused());
    // What the interface's Pause button does when the pause selects it; there is no interface here.
    graphics.SetSpeedFactor(0);

    game.OnQuitMode();
    EXPECT_FALSE(game.IsPaused());
    EXPECT_FALSE(graphics.IsWindowPaused());

    // A game set going again while paused pauses again, remembering its new speed.
    game.OnQuitMode();
    graphics.SetSpeedFactor(1);
    game.OnQuitMode();
    EXPECT_TRUE(game.IsPaused());
    EXPECT_TRUE(graphics.IsWindowPaused());
    game.Resume();
    EXPECT_FALSE(graphics.IsWindowPaused());
    graphics.SetSpeedFactor(speed);
}

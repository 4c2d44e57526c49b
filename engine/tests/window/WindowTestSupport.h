#pragma once
#include <string>

namespace Ogre {
class Image;
}
namespace Tarnwick::Graphics {
class Engine;
}

namespace WindowTests {

// Lays out the test's working folder like the game's: plugins.cfg and the
// data folders linked from the repository, Data/Configuration copied with the
// tests' own settings in it (the settings are written back at exit).
void PrepareWorkingFolder();

// The engine of this test process, initialised once with the demo data's
// configuration; shut down when the process ends.
Tarnwick::Graphics::Engine& InitialisedEngine();

// The game's look on the engine: the demo data's texts, the "TambleLook"
// scheme with its font and cursor; done once per process.
void UseTambleLook(Tarnwick::Graphics::Engine& engine);

// Saves a screenshot of the next frame under the name; with
// TERVANE_SCREENSHOT_DIR set, a copy goes there as well.
void SaveScreenshot(Tarnwick::Graphics::Engine& engine, const std::string& name);

// A PNG file of the working folder, such as a screenshot.
Ogre::Image LoadPng(const std::string& name);

// Pumps frames until the condition holds or the frame budget is spent.
template <typename F>
bool RunFramesUntil(Tarnwick::Graphics::Engine& engine, F&& condition, int maxFrames = 200);

// Moves this test process to an X server of its own, for tests that drive the
// pointer and the keyboard focus: tests run in parallel share the display
// otherwise. Does nothing once a window exists in the process.
void UsePrivateDisplay();

// Runs a shell command and returns its exit status.
int Run(const std::string& command);

} // namespace WindowTests

#include "Graphics/Engine.h"

template <typename F>
bool WindowTests::RunFramesUntil(Tarnwick::Graphics::Engine& engine, F&& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        engine.RenderOneFrame();
        if (condition()) return true;
    }
    return false;
}

/*
 * Shows a numbered series of pictures one after the other and then asks the engine to quit. The
 * frame signal, through Advance, and the skip key both lead to NextImage, and both are connected
 * only between Activate and Deactivate.
 */
#include "UI/Menu/ScreenDemoInfo.h"
#include <CEGUI/Window.h>
#include "Core/Keys/KeyShortcuts.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/Engine.h"
#include "UI/Menu/NumberedImagesets.h"

namespace Build::Menu {

namespace {
const char* const PictureFormat = "EndScreen%02d";
}

ScreenDemoInfo::ScreenDemoInfo(Menu& menu) : Screen(menu, false) {
    m_count = NumberedImagesets::Count(PictureFormat);
    for (int n = 1; n <= m_count; ++n) LoadImageset(NumberedImagesets::Name(PictureFormat, n));
}

void ScreenDemoInfo::Activate() {
    Screen::Activate();
    m_skip = KeyShortcuts::GetInstance().eventSignals[KeyShortcuts::SkipCinematic].connect(
        [this](KeyShortcuts::KeyDetail&) { NextImage(); });
    Tarnwick::Graphics::Engine& engine = Tarnwick::Graphics::Engine::GetInstance();
    engine.HideMouseCursor();
    m_frame = engine.FrameStartedSignal.connect(
        [this](const Ogre::FrameEvent&) { Advance(Tarnwick::Graphics::Engine::GetInstance().GetFrameTime()); });
    // NextImage counts up before it shows anything, so starting from 0 brings up picture 1.
    m_image = 0;
    m_elapsed = 0.0f;
    NextImage();
}

void ScreenDemoInfo::Deactivate() {
    m_skip.disconnect();
    m_frame.disconnect();
    Screen::Deactivate();
}

void ScreenDemoInfo::NextImage() {
    // Without pictures the first call already gets here, as 1 > 0. Going back to 1 keeps the
    // number within the imagesets that were loaded, since the property below is still set after
    // the last picture.
    if (++m_image > m_count) {
        m_image = 1;
        GameEngine::GetInstance().SetNextState(GameEngine::StateQuit);
    }
    if (m_count > 0)
        GetWidget(ImageWidget)->setProperty("Image", NumberedImagesets::Name(PictureFormat, m_image) + "/Background");
}

void ScreenDemoInfo::Advance(float seconds) {
    m_elapsed += seconds;
    if (m_elapsed > PictureSeconds) {
        m_elapsed -= PictureSeconds;
        NextImage();
    }
}

} // namespace Build::Menu

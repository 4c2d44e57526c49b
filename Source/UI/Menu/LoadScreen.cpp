/*
 * Takes over the display while a level is built. The constructor blocks input, makes its layout
 * the GUI sheet and draws a first frame, and each change of progress draws another. Close undoes
 * this, and the destructor calls it if the screen is still open.
 */
#include "UI/Menu/LoadScreen.h"
#include <CEGUI/CEGUI.h>
#include <cstdio>
#include "Graphics/Engine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Graphics/InputListener.h"

namespace Build {

namespace {
void BlockInput(bool blocked) {
    if (std::shared_ptr<Tarnwick::Graphics::InputListener> input =
            Tarnwick::Graphics::Engine::GetInstance().GetInputListener())
        input->inputBlocked = blocked;
}
} // namespace

LoadScreen::LoadScreen(std::function<void()> render) : m_render(std::move(render)) {
    // Calling an empty std::function throws, so the default null is replaced here.
    if (!m_render) m_render = [] { Tarnwick::Graphics::Engine::GetInstance().RenderOneFrame(); };
    Tarnwick::Graphics::Engine& engine = Tarnwick::Graphics::Engine::GetInstance();
    engine.HideMouseCursor();
    BlockInput(true);
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    if (!CEGUI::System::getSingleton().getRenderer()->isTextureDefined(ImagesetName)) {
        images.loadImageset(std::string(ImagesetName) + ".imageset");
        // Noted only when this object loaded the imageset, so that Close leaves one that was
        // already there alone.
        m_imageset = ImagesetName;
    }
    Tarnwick::GUIWidgetHandler& widgets = Tarnwick::GUIWidgetHandler::GetInstance();
    m_root = widgets.LoadLayout(LayoutFile, "");
    m_bar = static_cast<CEGUI::ProgressBar*>(widgets.GetWidget(BarName));
    m_buildText = widgets.GetWidget(BuildTextName);
    char text[32];
    std::snprintf(text, sizeof text, "Demo Build %d", BuildNumber);
    m_buildText->setText(text);
    engine.SetGUISheet(m_root);
    m_render();
}

LoadScreen::~LoadScreen() {
    if (IsOpen()) Close();
}

void LoadScreen::SetProgress(float fraction) {
    m_bar->setProgress(fraction);
    m_render();
}

// Steps add up: 0.25 after 0.5 gives 0.75. The screen must still be open, as Close clears m_bar.
void LoadScreen::AddProgress(float fraction) { SetProgress(m_bar->getProgress() + fraction); }

float LoadScreen::GetProgress() const { return m_bar->getProgress(); }

void LoadScreen::Close() {
    Tarnwick::Graphics::Engine& engine = Tarnwick::Graphics::Engine::GetInstance();
    engine.ShowMouseCursor();
    BlockInput(false);
    // A sheet set by someone else in the meantime stays; our own must go before its window is
    // destroyed.
    if (engine.GetGUISheet() == m_root) engine.SetGUISheet(nullptr);
    Tarnwick::GUIWidgetHandler::GetInstance().DestroyWidget(m_root, false);
    m_root = nullptr;
    m_bar = nullptr;
    m_buildText = nullptr;
    if (!m_imageset.empty()) CEGUI::ImageManager::getSingleton().destroyImageCollection(m_imageset, true);
    m_imageset.clear();
}

} // namespace Build

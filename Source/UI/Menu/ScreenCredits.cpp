/*
 * Stacks the numbered credit pictures in a scrolling pane and rolls them upwards while the screen
 * is active. The constructor counts the pictures and loads their imagesets, which Wire needs to
 * lay them out and measure the whole. The frame signal connected in Activate then drives Advance,
 * which takes each new position from NextPosition.
 */
#include "UI/Menu/ScreenCredits.h"
#include <CEGUI/CEGUI.h>
#include "Graphics/Engine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "TLMetrics.h"
#include "UI/Menu/Menu.h"
#include "UI/Menu/NumberedImagesets.h"

namespace Build::Menu {

namespace TL = CEGUI::TLMetrics;

namespace {
const char* const PictureFormat = "Credits%02d";
}

ScreenCredits::ScreenCredits(Menu& menu) : Screen(menu, false) {
    LoadImageset("Credits");
    LoadImageset("Credits_Background");
    m_count = NumberedImagesets::Count(PictureFormat);
    for (int n = 1; n <= m_count; ++n) LoadImageset(NumberedImagesets::Name(PictureFormat, n));
}

void ScreenCredits::Wire() {
    Screen::Wire();
    m_pane = static_cast<CEGUI::ScrollablePane*>(GetWidget(PaneName));
    const CEGUI::Sizef size = m_pane->getPixelSize();
    m_viewWidth = size.d_width;
    m_viewHeight = size.d_height;
    // One empty view above the pictures and one below: with a view of 600 and two pictures of 800
    // the content is 2800 high and the pictures start at 600 and 1400.
    m_contentHeight = 2 * m_viewHeight;
    float y = m_viewHeight;
    for (int n = 1; n <= m_count; ++n) {
        const std::string set = NumberedImagesets::Name(PictureFormat, n);
        const CEGUI::Image& image = CEGUI::ImageManager::getSingleton().get(set + "/Background");
        const CEGUI::Sizef imageSize = image.getRenderedSize();
        CEGUI::Window* picture =
            Tarnwick::GUIWidgetHandler::GetInstance().CreateWidget("TambleLook/StaticImage", set + "_static_image");
        picture->setProperty("Image", set + "/Background");
        picture->setProperty("FrameEnabled", "False");
        picture->setHorizontalAlignment(CEGUI::HA_CENTRE);
        picture->setProperty("HorzFormatting", "CentreAligned");
        picture->setProperty("VertFormatting", "CentreAligned");
        picture->setArea(TL::AbsolutePoint(0, y), TL::AbsoluteSize(imageSize.d_width, imageSize.d_height));
        m_pane->addChild(picture);
        m_contentWidth = imageSize.d_width;
        m_contentHeight += imageSize.d_height;
        y += imageSize.d_height;
    }
    // Auto-sizing goes off first: it would fit the content to the pictures and lose the empty view
    // below them.
    m_pane->setContentPaneAutoSized(false);
    m_pane->setContentPaneArea(CEGUI::Rectf(0, 0, m_contentWidth, m_contentHeight));
}

void ScreenCredits::Activate() {
    Screen::Activate();
    m_pane->setShowVertScrollbar(false);
    m_pane->getVertScrollbar()->setVisible(false);
    m_frame = Tarnwick::Graphics::Engine::GetInstance().FrameStartedSignal.connect(
        [this](const Ogre::FrameEvent&) { Advance(Tarnwick::Graphics::Engine::GetInstance().GetFrameTime()); });
    m_elapsed = 0;
    m_pane->setVerticalScrollPosition(0);
}

void ScreenCredits::Deactivate() {
    Screen::Deactivate();
    m_frame.disconnect();
}

void ScreenCredits::Escape() { m_menu.ShowScreenFor(Menu::InGameRootScreen, Menu::RootScreen); }

// Positions are fractions of the content height, so one pixel is 1 / contentHeight. With a view of
// 600 and a content of 3000 the roll returns to 0 at about 0.8, where the last 600 pixels fill the
// view.
float ScreenCredits::NextPosition(float position, float viewHeight, float contentHeight) {
    const float d = position + 1.0f / contentHeight;
    return viewHeight >= contentHeight * (1.0f - d) ? 0.0f : d;
}

void ScreenCredits::Advance(float seconds) {
    m_elapsed += seconds;
    if (m_elapsed < StepSeconds) return;
    // Subtracting keeps the excess: 0.025 seconds leave 0.005 for the next frame.
    m_elapsed -= StepSeconds;
    m_pane->setVerticalScrollPosition(
        NextPosition(m_pane->getVerticalScrollPosition(), m_viewHeight, m_contentHeight));
}

} // namespace Build::Menu

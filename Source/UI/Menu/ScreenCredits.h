#pragma once
#include <boost/signals2/connection.hpp>
#include <string>
#include "UI/Menu/Screen.h"

namespace CEGUI {
class ScrollablePane;
}

namespace Build::Menu {

// The credits (screen 9): the pictures "Credits01", "Credits02", ... stacked
// between two empty views in a pane that rolls up one pixel every 0.02
// seconds and starts again once the rest fits in the view.
class ScreenCredits : public Screen {
public:
    static constexpr const char* WindowName = "Credits";
    static constexpr const char* PaneName = "CreditsScroll";
    static constexpr float StepSeconds = 0.02f;

    explicit ScreenCredits(Menu& menu);
    void Wire() override;
    void Activate() override;
    void Deactivate() override;
    std::string GetName() const override { return WindowName; }
    void Escape() override;

    // The time step of a frame.
    void Advance(float seconds);
    // The roll's next position from one and the sizes: 0 once the rest fits.
    static float NextPosition(float position, float viewHeight, float contentHeight);
    float GetContentHeight() const { return m_contentHeight; }
    int GetImageCount() const { return m_count; }

private:
    CEGUI::ScrollablePane* m_pane = nullptr;
    float m_viewWidth = 0, m_viewHeight = 0;
    float m_contentWidth = 0, m_contentHeight = 0;
    int m_count = 0;
    float m_elapsed = 0;
    boost::signals2::scoped_connection m_frame;
};

} // namespace Build::Menu

#pragma once
#include <boost/signals2/connection.hpp>
#include <string>
#include "UI/Menu/Screen.h"

namespace Build::Menu {

// The pictures that end the program (screen 10): "EndScreen01", "EndScreen02"
// and on while their imagesets exist, each for 30 seconds or until the skip
// key; after the last one the program quits (at once without any).
class ScreenDemoInfo : public Screen {
public:
    static constexpr const char* WindowName = "DemoInfo";
    static constexpr const char* ImageWidget = "DemoInfo";
    static constexpr float PictureSeconds = 30.0f;

    explicit ScreenDemoInfo(Menu& menu);
    void Activate() override;
    void Deactivate() override;
    std::string GetName() const override { return WindowName; }
    void Escape() override {}

    void NextImage();
    // The time step of a frame.
    void Advance(float seconds);
    int GetImageCount() const { return m_count; }
    int GetImage() const { return m_image; }

private:
    int m_count = 0;
    int m_image = 0;
    float m_elapsed = 0.0f;
    boost::signals2::scoped_connection m_skip;
    boost::signals2::scoped_connection m_frame;
};

} // namespace Build::Menu

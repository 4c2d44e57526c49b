#pragma once
#include <functional>
#include <string>

namespace CEGUI {
class ProgressBar;
class Window;
} // namespace CEGUI

namespace Build {

// The full screen shown while a level is built: a progress bar and the build
// text of "LoadLevel.layout" over the "LoadScreen" imageset, with one frame
// drawn after each step of the bar; the mouse is hidden and its input held
// back until it closes.
class LoadScreen {
public:
    static constexpr const char* LayoutFile = "LoadLevel.layout";
    static constexpr const char* ImagesetName = "LoadScreen";
    static constexpr const char* BarName = "LoadScreen_ProgressBar";
    static constexpr const char* BuildTextName = "LoadScreen_BuildText";
    static constexpr int BuildNumber = 1221;

    // render draws one frame; by default the graphics engine's.
    explicit LoadScreen(std::function<void()> render = nullptr);
    ~LoadScreen();
    LoadScreen(const LoadScreen&) = delete;
    LoadScreen& operator=(const LoadScreen&) = delete;

    void SetProgress(float fraction);
    void AddProgress(float fraction);
    float GetProgress() const;
    void Close();
    bool IsOpen() const { return m_root != nullptr; }

private:
    CEGUI::ProgressBar* m_bar = nullptr;
    CEGUI::Window* m_root = nullptr;
    std::string m_imageset;
    CEGUI::Window* m_buildText = nullptr;
    std::function<void()> m_render;
};

} // namespace Build

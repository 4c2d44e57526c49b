#pragma once
#include "Core/Input/IInputSurface.h"

namespace CEGUI {
class Tooltip;
class Window;
} // namespace CEGUI

namespace Build {

// The input modes' window, mouse and tooltip: the graphics engine's input
// listener, cursor and actor picking through the game camera, and the tooltip
// of the GUI sheet, the interface's root window.
class EngineInputSurface : public IInputSurface {
public:
    static EngineInputSurface& Get();

    std::pair<float, float> GetRelativeMousePosition() override;
    std::pair<int, int> GetMousePosition() override;
    std::pair<int, int> GetWindowSize() override;
    bool IsMouseOnScene() override;
    bool IsMouseOverGUI() override;
    void SetCursor(const std::string& image) override;
    Tarnwick::BaseActor* PickActor(float x, float y) override;
    float GetFrameTime() override;
    float GetTooltipDelay() override;
    void SetTooltipDelay(float seconds) override;
    void SetTooltipText(const std::string& text) override;
    void ShowTooltip() override;
    std::string GetActorText(Tarnwick::BaseActor* actor) override;

private:
    static CEGUI::Window* RootWindow();
    static CEGUI::Tooltip* RootTooltip();
};

} // namespace Build

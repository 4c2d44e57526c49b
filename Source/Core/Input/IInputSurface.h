#pragma once
#include <string>
#include <utility>

namespace Tarnwick {
class BaseActor;
}

namespace Build {

// What the input modes ask of the window, the mouse and the interface: the
// engine gives the real ones, tests their own.
class IInputSurface {
public:
    virtual ~IInputSurface() = default;

    // The mouse as fractions of the render window (0 to 1).
    virtual std::pair<float, float> GetRelativeMousePosition() = 0;
    // Pixels.
    virtual std::pair<int, int> GetMousePosition() = 0;
    virtual std::pair<int, int> GetWindowSize() = 0;
    // Mouse input goes to the game, not to a GUI window.
    virtual bool IsMouseOnScene() = 0;
    virtual bool IsMouseOverGUI() = 0;
    // An image of the "TambleLook" image set.
    virtual void SetCursor(const std::string& image) = 0;
    // The actor hit first by the game camera's ray through the screen point, or none.
    virtual Tarnwick::BaseActor* PickActor(float x, float y) = 0;
    // Seconds since the previous frame.
    virtual float GetFrameTime() = 0;

    // The actor tooltip of the interface's root window.
    virtual float GetTooltipDelay() = 0;
    virtual void SetTooltipDelay(float seconds) = 0;
    // Hides the tooltip, then gives the root window the text.
    virtual void SetTooltipText(const std::string& text) = 0;
    // Shows it at once.
    virtual void ShowTooltip() = 0;
    // The text an actor's tooltip shows.
    virtual std::string GetActorText(Tarnwick::BaseActor* actor) = 0;
};

} // namespace Build

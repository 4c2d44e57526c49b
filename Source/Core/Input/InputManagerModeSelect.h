#pragma once
#include "Core/Input/IInputManager.h"

namespace Build {

// The inert mode: the mouse shows the selection cursor and moves nothing, not
// even the camera.
class InputManagerModeSelect : public IInputManager {
public:
    static constexpr const char* Cursor = "MouseSelect";

    explicit InputManagerModeSelect(IInputSurface* surface = nullptr) : IInputManager(surface) {}

    void Update() override;
    bool OnLeftDrag(const MousePosition&, const MouseMotion&) override { return true; }
    bool OnRightDrag(const MousePosition&, const MouseMotion&) override { return true; }
    bool OnMouseMove(const MousePosition&, const MouseMotion&) override { return true; }
};

} // namespace Build

#pragma once

namespace Build {

// One of the engine's input modes (and, in the last slot, the menu). Input
// forwarding and picking come with the input modes' own work.
class IInputManager {
public:
    virtual ~IInputManager() = default;
    // Once per frame while the mode is current.
    virtual void Update() {}
    // The Confirm key.
    virtual void Confirm() {}
};

} // namespace Build

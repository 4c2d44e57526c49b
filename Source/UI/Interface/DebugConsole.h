#pragma once

namespace CEGUI {
class Window;
}

namespace Build {

// The debug console of the in-game interface. A stand-in until the console
// is built: it attaches to nothing and takes no command.
class DebugConsole {
public:
    void Attach(CEGUI::Window* root) { (void)root; }
    void Reset() {}
};

} // namespace Build

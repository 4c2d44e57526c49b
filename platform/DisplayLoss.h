#pragma once
#include <functional>

namespace Platform {

// Ends the program at once when its X display goes away (the server ended,
// the session closed). Xlib would otherwise call exit() after its handler,
// and the destructors run at exit would then work on the dead display.
class DisplayLoss {
public:
    // `onLost` runs once, on the thread that met the lost connection; then
    // the process ends with `exitStatus`, running no destructor and no exit
    // handler. Installing again replaces the action (and takes the handler
    // back from a library that set its own meanwhile).
    static void Install(std::function<void()> onLost, int exitStatus);
};

} // namespace Platform

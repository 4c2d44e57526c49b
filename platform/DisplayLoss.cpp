#include "DisplayLoss.h"
#include <X11/Xlib.h>
#include <atomic>
#include <unistd.h>

namespace Platform {

namespace {
std::function<void()>& Action() {
    static std::function<void()> action;
    return action;
}
int g_exitStatus = 1;
std::atomic<bool> g_lost{false};

int OnIOError(Display*) {
    // A second loss met while the first is handled ends the process straight away.
    if (!g_lost.exchange(true)) {
        try {
            if (Action()) Action()();
        } catch (...) {}
    }
    _exit(g_exitStatus);
}
} // namespace

void DisplayLoss::Install(std::function<void()> onLost, int exitStatus) {
    Action() = std::move(onLost);
    g_exitStatus = exitStatus;
    XSetIOErrorHandler(&OnIOError);
}

} // namespace Platform

#include "X11ScreenSaver.h"
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#include <cstdlib>

namespace Platform {

std::unique_ptr<ScreenSaver> ScreenSaver::CreateSystem() { return std::make_unique<X11ScreenSaver>(); }

X11ScreenSaver::X11ScreenSaver() {
    const char* name = std::getenv("DISPLAY");
    m_display = name && *name ? XOpenDisplay(nullptr) : nullptr;
    int event = 0, error = 0;
    if (m_display && !XScreenSaverQueryExtension(m_display, &event, &error)) {
        XCloseDisplay(m_display);
        m_display = nullptr;
    }
}

X11ScreenSaver::~X11ScreenSaver() {
    SetActive(true);
    if (m_display) XCloseDisplay(m_display);
}

bool X11ScreenSaver::IsActive() { return m_display && !m_suspended; }

void X11ScreenSaver::SetActive(bool active) {
    // The server counts the suspensions of a connection: one of each, in turn.
    if (!m_display || active != m_suspended) return;
    XScreenSaverSuspend(m_display, active ? False : True);
    m_suspended = !active;
    // Wait until the server has it: other clients read the state at once.
    XSync(m_display, False);
}

} // namespace Platform

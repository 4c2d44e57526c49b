#include "X11ScreenSaver.h"
#include <X11/Xlib.h>
#include <cstdlib>

namespace Platform {

std::unique_ptr<ScreenSaver> ScreenSaver::CreateSystem() { return std::make_unique<X11ScreenSaver>(); }

X11ScreenSaver::X11ScreenSaver() {
    const char* name = std::getenv("DISPLAY");
    m_display = name && *name ? XOpenDisplay(nullptr) : nullptr;
}

X11ScreenSaver::~X11ScreenSaver() {
    if (m_display) XCloseDisplay(m_display);
}

bool X11ScreenSaver::IsActive() {
    if (!m_display) return false;
    int timeout = 0, interval = 0, preferBlanking = 0, allowExposures = 0;
    XGetScreenSaver(m_display, &timeout, &interval, &preferBlanking, &allowExposures);
    return timeout != 0;
}

void X11ScreenSaver::SetActive(bool active) {
    if (!m_display) return;
    int timeout = 0, interval = 0, preferBlanking = 0, allowExposures = 0;
    XGetScreenSaver(m_display, &timeout, &interval, &preferBlanking, &allowExposures);
    if (active) {
        if (timeout != 0) return;
        timeout = m_savedTimeout;
    } else {
        if (timeout == 0) return;
        m_savedTimeout = timeout;
        timeout = 0;
    }
    XSetScreenSaver(m_display, timeout, interval, preferBlanking, allowExposures);
    // Wait until the server has it: other clients read the setting at once.
    XSync(m_display, False);
}

} // namespace Platform

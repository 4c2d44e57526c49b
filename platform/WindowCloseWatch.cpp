/*
 * Registers for the window manager's delete message, then polls the X queue for it without
 * blocking. With a null display or window it does nothing and reports no request.
 */
#include "WindowCloseWatch.h"
#include <X11/Xlib.h>

namespace Platform {

WindowCloseWatch::WindowCloseWatch(void* display, unsigned long window)
    : m_display(display), m_window(window), m_deleteAtom(0) {
    if (!m_display || !m_window) return;
    Display* x = static_cast<Display*>(m_display);
    Atom deleteWindow = XInternAtom(x, "WM_DELETE_WINDOW", False);
    m_deleteAtom = deleteWindow;
    // Ask the window manager for a message instead of a killed connection.
    XSetWMProtocols(x, m_window, &deleteWindow, 1);
    XFlush(x);
}

bool WindowCloseWatch::TakeCloseRequest() {
    if (!m_display || !m_window) return false;
    Display* x = static_cast<Display*>(m_display);
    bool requested = false;
    XEvent event;
    // Empties the queue of this window's client messages, so two waiting requests give a single
    // true; messages with another atom are discarded.
    while (XCheckTypedWindowEvent(x, m_window, ClientMessage, &event))
        if (static_cast<unsigned long>(event.xclient.data.l[0]) == m_deleteAtom) requested = true;
    return requested;
}

} // namespace Platform

#pragma once

namespace Platform {

// Notices the window manager's close request (the window's close button) on
// an X11 window whose events nobody else reads.
class WindowCloseWatch {
public:
    // display: the X Display* of the connection that created the window.
    WindowCloseWatch(void* display, unsigned long window);
    // True once for each close request received since the last call.
    bool TakeCloseRequest();

private:
    void* m_display;
    unsigned long m_window;
    unsigned long m_deleteAtom;
};

} // namespace Platform

#pragma once
#include "ScreenSaver.h"

typedef struct _XDisplay Display;

namespace Platform {

// The X server's screen saver and its display power management (DPMS),
// suspended through the screen-saver extension while switched off. The
// player's own settings (timeout, DPMS timeouts) are never changed, and the
// server ends the suspension itself when the connection goes, so a game that
// crashes or is killed cannot leave the screen without its saver.
class X11ScreenSaver : public ScreenSaver {
public:
    X11ScreenSaver();
    ~X11ScreenSaver() override;
    X11ScreenSaver(const X11ScreenSaver&) = delete;
    X11ScreenSaver& operator=(const X11ScreenSaver&) = delete;

    // False while this connection suspends the saver, and without a display.
    bool IsActive() override;
    void SetActive(bool active) override;
    // A display with the screen-saver extension.
    bool HasDisplay() const { return m_display != nullptr; }

private:
    Display* m_display;
    bool m_suspended = false;
};

} // namespace Platform

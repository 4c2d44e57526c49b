#pragma once
#include "ScreenSaver.h"

typedef struct _XDisplay Display;

namespace Platform {

// The X server's screen-saver timeout: 0 is off. Switching it on again gives
// back the timeout it had when it was switched off (the server default when
// it was never seen on).
class X11ScreenSaver : public ScreenSaver {
public:
    X11ScreenSaver();
    ~X11ScreenSaver() override;
    X11ScreenSaver(const X11ScreenSaver&) = delete;
    X11ScreenSaver& operator=(const X11ScreenSaver&) = delete;

    bool IsActive() override;
    void SetActive(bool active) override;
    bool HasDisplay() const { return m_display != nullptr; }

private:
    Display* m_display;
    int m_savedTimeout = -1; // -1: the server's default
};

} // namespace Platform

#pragma once
#include <memory>

namespace Platform {

// The desktop's screen saver, switched off while the game runs.
class ScreenSaver {
public:
    virtual ~ScreenSaver() = default;
    virtual bool IsActive() = 0;
    virtual void SetActive(bool active) = 0;

    // The X11 screen saver of $DISPLAY; without a display it does nothing and
    // reports inactive.
    static std::unique_ptr<ScreenSaver> CreateSystem();
};

} // namespace Platform

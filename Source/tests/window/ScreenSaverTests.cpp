/*
 * Checks on a private X server that switching the saver object off holds back the screen saver and
 * leaves the timeout as set. The test asks through its own connection, so it sees the server's
 * state, not the object's.
 */
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#include <cstdlib>
#include "GameProcess.h"
#include "X11ScreenSaver.h"

namespace {
int Timeout(Display* x) {
    int timeout, interval, blanking, exposures;
    XGetScreenSaver(x, &timeout, &interval, &blanking, &exposures);
    return timeout;
}

// Whether the saver of a one-second timeout comes within two idle seconds.
bool SaverComes(Display* x) {
    // Ends a saver left on by an earlier call and restarts the idle count, so the 2.2 s wait
    // outlasts the 1 s timeout.
    XResetScreenSaver(x);
    XSync(x, False);
    GameTests::Sleep(2.2);
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    XScreenSaverQueryInfo(x, DefaultRootWindow(x), info);
    bool on = info->state == ScreenSaverOn;
    XFree(info);
    return on;
}
} // namespace

TEST(X11ScreenSaverTest, SuspendedAndResumedWithoutTouchingThePlayersTimeout) {
    GameTests::PrivateDisplay display;
    if (display.Name().empty()) GTEST_SKIP() << "no Xvfb";
    Display* x = XOpenDisplay(display.Name().c_str());
    ASSERT_NE(x, nullptr);
    XSetScreenSaver(x, 1, 0, DefaultBlanking, DefaultExposures);
    XSync(x, False);

    // Set before the saver is constructed, which is given no display name.
    setenv("DISPLAY", display.Name().c_str(), 1);
    {
        Platform::X11ScreenSaver saver;
        ASSERT_TRUE(saver.HasDisplay());
        EXPECT_TRUE(saver.IsActive());
        saver.SetActive(false);
        saver.SetActive(false); // twice off is still one suspension
        EXPECT_FALSE(saver.IsActive());
        EXPECT_FALSE(SaverComes(x));
        EXPECT_EQ(Timeout(x), 1);
        saver.SetActive(true);
        EXPECT_TRUE(SaverComes(x));

        // Left suspended at the block's end, so the last SaverComes depends on the destructor.
        saver.SetActive(false);
        EXPECT_FALSE(SaverComes(x));
    } // a connection that goes ends its suspension
    EXPECT_TRUE(SaverComes(x));
    EXPECT_EQ(Timeout(x), 1);
    XCloseDisplay(x);
}

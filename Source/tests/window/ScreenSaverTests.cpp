#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <cstdlib>
#include "GameProcess.h"
#include "X11ScreenSaver.h"

namespace {
int Timeout(Display* x) {
    int timeout, interval, blanking, exposures;
    XGetScreenSaver(x, &timeout, &interval, &blanking, &exposures);
    return timeout;
}
} // namespace

TEST(X11ScreenSaverTest, SwitchedOffAndBackToItsTimeout) {
    GameTests::PrivateDisplay display;
    if (display.Name().empty()) GTEST_SKIP() << "no Xvfb";
    Display* x = XOpenDisplay(display.Name().c_str());
    ASSERT_NE(x, nullptr);
    XSetScreenSaver(x, 300, 0, DefaultBlanking, DefaultExposures);
    XSync(x, False);

    setenv("DISPLAY", display.Name().c_str(), 1);
    Platform::X11ScreenSaver saver;
    ASSERT_TRUE(saver.HasDisplay());
    EXPECT_TRUE(saver.IsActive());
    saver.SetActive(false);
    EXPECT_FALSE(saver.IsActive());
    EXPECT_EQ(Timeout(x), 0);
    saver.SetActive(false); // twice off keeps the timeout to give back
    saver.SetActive(true);
    EXPECT_EQ(Timeout(x), 300);

    // A screen saver that was off stays off when "restored" as off.
    XSetScreenSaver(x, 0, 0, DefaultBlanking, DefaultExposures);
    XSync(x, False);
    Platform::X11ScreenSaver other;
    bool was = other.IsActive();
    other.SetActive(false);
    other.SetActive(was);
    EXPECT_EQ(Timeout(x), 0);
    XCloseDisplay(x);
}

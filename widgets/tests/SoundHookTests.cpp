/*
 * Checks that a sound played for a widget reaches the registered hook with its name, unless there
 * is no hook or the widget or an ancestor is hidden. The hooks are plain functions that write to
 * the two lists below, so SetUp empties the lists and drops the TLSoundification instance, and
 * each test starts without a hook.
 */
#include <string>
#include <vector>
#include "NullGui.h"
#include "TLSoundification.h"

using namespace CEGUI;

namespace {

std::vector<std::string> heard, heardBySecond;
void Hook(const std::string& name) { heard.push_back(name); }
void SecondHook(const std::string& name) { heardBySecond.push_back(name); }

class SoundHookTest : public TambleLookTest::NullGui {
protected:
    void SetUp() override {
        NullGui::SetUp();
        heard.clear();
        heardBySecond.clear();
        TLSoundification::Destroy();
    }
    void TearDown() override {
        // A hook left registered would go on to other tests in the same program.
        TLSoundification::Destroy();
        NullGui::TearDown();
    }
};

TEST_F(SoundHookTest, AWidgetsSoundReachesTheGameOnlyWhileTheWidgetIsShown) {
    Window* frame = Create("DefaultWindow", "Frame");
    Window* button = Create("TambleLook/Button", "Button");
    Root()->addChild(frame);
    frame->addChild(button);

    // Before the game registered its hook: silent, no error.
    TLSoundification::GetInstance().PlaySound(button, "clic");
    EXPECT_TRUE(heard.empty());

    TLSoundification::GetInstance().RegisterHook(&Hook);
    TLSoundification::GetInstance().PlaySound(button, "clic");
    EXPECT_EQ(heard, std::vector<std::string>{"clic"});

    // Inside a hidden ancestor, and hidden itself, it says nothing.
    frame->hide();
    TLSoundification::GetInstance().PlaySound(button, "woop");
    frame->show();
    button->hide();
    TLSoundification::GetInstance().PlaySound(button, "woop");
    // Showing the frame again did not bring its sound back.
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(SoundHookTest, ASecondHookReplacesTheFirstAndDestroyForgetsIt) {
    Window* button = Create("TambleLook/Button", "Button");
    Root()->addChild(button);
    TLSoundification::GetInstance().RegisterHook(&Hook);
    TLSoundification::GetInstance().RegisterHook(&SecondHook);
    TLSoundification::GetInstance().PlaySound(button, "cloc");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(heardBySecond, std::vector<std::string>{"cloc"});

    TLSoundification::Destroy();
    // GetInstance makes a new instance here, one without a hook, so the call is silent.
    TLSoundification::GetInstance().PlaySound(button, "meup");
    EXPECT_EQ(heardBySecond.size(), 1u);
}

} // namespace

// The input listener on CEGUI's null renderer with a US keyboard: what reaches
// the GUI and what reaches the game.
#include <gtest/gtest.h>
#include "FakeKeyboardLayout.h"
#include "Graphics/InputListener.h"
#include "GraphicsHeadless.h"

using namespace Tarnwick;
using namespace Tarnwick::Graphics;

namespace {

struct InputFixture : ::testing::Test {
    InputFixture() : context(GraphicsHeadless::Gui()) {
        auto layout = std::make_unique<Platform::FakeKeyboardLayout>();
        keyboard = layout.get();
        CEGUI::WindowManager& wm = CEGUI::WindowManager::getSingleton();
        sheet = wm.createWindow("DefaultWindow", "InputSheet");
        button = wm.createWindow("CEGUI/PushButton", "InputButton");
        button->setArea(
            CEGUI::URect(CEGUI::UDim(0, 100), CEGUI::UDim(0, 100), CEGUI::UDim(0, 200), CEGUI::UDim(0, 150)));
        sheet->addChild(button);
        // Every press a press: a new button at the address of an earlier test's
        // would take a quick second press for a double click.
        button->setWantsMultiClickEvents(false);
        Engine::GetInstance().SetGUISheet(sheet);
        listener = std::make_unique<InputListener>(Engine::GetInstance(), std::move(layout));
        button->subscribeEvent(CEGUI::Window::EventMouseButtonDown, [this](const CEGUI::EventArgs&) {
            gui.push_back("down");
            return true;
        });
        button->subscribeEvent(CEGUI::Window::EventMouseButtonUp, [this](const CEGUI::EventArgs&) {
            gui.push_back("up");
            return true;
        });
        for (int b = 0; b < InputListener::ButtonCount; ++b) {
            listener->MousePressed[b].connect([this, b](const OIS::MouseEvent&) { Game("pressed", b); });
            listener->MouseReleased[b].connect([this, b](const OIS::MouseEvent&) { Game("released", b); });
            listener->MouseClicked[b].connect([this, b](const OIS::MouseEvent&) { Game("clicked", b); });
            listener->MouseDragged[b].connect([this, b](const Vector<short>&, const Vector3D<short>&) {
                Game("dragged", b);
                return true;
            });
        }
        MoveTo(500, 500);
    }
    ~InputFixture() override {
        Engine::GetInstance().SetGUISheet(nullptr);
        CEGUI::WindowManager::getSingleton().destroyWindow(sheet);
        CEGUI::WindowManager::getSingleton().cleanDeadPool();
    }
    void Game(const char* what, int b) { game.push_back(std::string(what) + " " + std::to_string(b)); }

    OIS::MouseState State(int dx, int dy, int buttons = 0, int wheel = 0) {
        OIS::MouseState s;
        s.X.rel = dx;
        s.Y.rel = dy;
        s.Z.rel = wheel;
        s.buttons = buttons;
        return s;
    }
    void MoveTo(int x, int y, int buttons = 0) {
        const CEGUI::Vector2f& p = context.getMouseCursor().getPosition();
        listener->mouseMoved(OIS::MouseEvent(nullptr, State(x - int(p.d_x), y - int(p.d_y), buttons)));
    }
    void Press(OIS::MouseButtonID id) { listener->mousePressed(OIS::MouseEvent(nullptr, State(0, 0, 1 << id)), id); }
    void Release(OIS::MouseButtonID id) { listener->mouseReleased(OIS::MouseEvent(nullptr, State(0, 0)), id); }
    // One capture of OIS on X11 in which the pointer moves by (dx, dy) and the
    // button is pressed and released: the press and the release come first,
    // each with the capture's motion so far, then the capture's whole move.
    void ClickAfterMove(int dx, int dy, OIS::MouseButtonID id) {
        listener->mousePressed(OIS::MouseEvent(nullptr, State(dx, dy, 1 << id)), id);
        listener->mouseReleased(OIS::MouseEvent(nullptr, State(dx, dy)), id);
        listener->mouseMoved(OIS::MouseEvent(nullptr, State(dx, dy)));
    }
    void Key(int key, unsigned int text = 0) {
        OIS::KeyEvent e(nullptr, static_cast<OIS::KeyCode>(key), text);
        listener->keyPressed(e);
        listener->keyReleased(e);
    }

    CEGUI::GUIContext& context;
    Platform::FakeKeyboardLayout* keyboard;
    CEGUI::Window* sheet;
    CEGUI::Window* button;
    std::unique_ptr<InputListener> listener;
    std::vector<std::string> gui, game;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(InputFixture, RightButtonOverTheScenePressesDragsReleasesAndClicksForTheGame) {
    Press(OIS::MB_Right);
    EXPECT_FALSE(listener->IsMouseOverGUI()) << "a game press keeps the mouse on the scene";
    MoveTo(520, 510, 1 << OIS::MB_Right);
    Release(OIS::MB_Right);
    EXPECT_EQ(game, (Log{"pressed 1", "dragged 1", "released 1", "clicked 1"}));
    EXPECT_TRUE(gui.empty());
    EXPECT_EQ(listener->GetMousePosition(), Vector<short>(520, 510));
    EXPECT_EQ(listener->GetMouseMovement(), Vector3D<short>(20, 10, 0));
}

TEST_F(InputFixture, APressOverTheGUIReleasedOverTheSceneReachesNeither) {
    CEGUI::Window* panel = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", "Panel");
    panel->setArea(CEGUI::URect(CEGUI::UDim(0, 300), CEGUI::UDim(0, 100), CEGUI::UDim(0, 400), CEGUI::UDim(0, 150)));
    sheet->addChild(panel);
    Log panelEvents;
    panel->subscribeEvent(CEGUI::Window::EventMouseButtonDown, [&](const CEGUI::EventArgs&) {
        panelEvents.push_back("down");
        return true;
    });
    panel->subscribeEvent(CEGUI::Window::EventMouseButtonUp, [&](const CEGUI::EventArgs&) {
        panelEvents.push_back("up");
        return true;
    });
    MoveTo(350, 120);
    EXPECT_TRUE(listener->IsMouseOverGUI());
    Press(OIS::MB_Left);
    EXPECT_TRUE(listener->mouseWithheld);
    MoveTo(600, 600, 1 << OIS::MB_Left);
    Release(OIS::MB_Left);
    EXPECT_EQ(panelEvents, (Log{"down"}));
    EXPECT_TRUE(game.empty());
    EXPECT_FALSE(listener->mouseWithheld);
}

// A push button captures the mouse while pushed, and CEGUI keeps counting the
// captured window as the one under the mouse: it gets its button-up, the game
// still nothing.
TEST_F(InputFixture, APushedButtonGetsItsReleaseWhereverTheMouseWent) {
    MoveTo(150, 120);
    Press(OIS::MB_Left);
    MoveTo(600, 600, 1 << OIS::MB_Left);
    Release(OIS::MB_Left);
    EXPECT_EQ(gui, (Log{"down", "up"}));
    EXPECT_TRUE(game.empty());
}

TEST_F(InputFixture, AGamePressKeepsTheMouseOnTheSceneUntilItsRelease) {
    Press(OIS::MB_Left);
    MoveTo(150, 120, 1 << OIS::MB_Left);
    EXPECT_FALSE(listener->IsMouseOverGUI());
    Release(OIS::MB_Left);
    // Released over the button: the release is the game's, the click is not.
    EXPECT_EQ(game, (Log{"pressed 0", "dragged 0", "released 0"}));
    EXPECT_TRUE(gui.empty());
    EXPECT_TRUE(listener->IsMouseOverGUI());
}

TEST_F(InputFixture, AMouseTransparentWindowLetsPressesThroughToTheGame) {
    listener->SetWindowMouseTransparent("InputButton", true);
    listener->SetWindowMouseTransparent(button, true); // listed once
    MoveTo(150, 120);
    EXPECT_FALSE(listener->IsMouseOverGUI());
    Press(OIS::MB_Middle);
    Release(OIS::MB_Middle);
    EXPECT_EQ(game, (Log{"pressed 2", "released 2", "clicked 2"}));
    listener->SetWindowMouseTransparent(button, false);
    EXPECT_TRUE(listener->IsMouseOverGUI());
}

TEST_F(InputFixture, AClickInTheCaptureOfAMoveActsWhereThePointerWent) {
    std::vector<Vector<short>> where;
    auto pressed = listener->MousePressed[0].connect(
        [&](const OIS::MouseEvent&) { where.push_back(listener->GetMousePosition()); });
    // From the scene onto the button: the button's click, nothing for the game.
    ClickAfterMove(150 - 500, 120 - 500, OIS::MB_Left);
    EXPECT_EQ(gui, (Log{"down", "up"}));
    EXPECT_TRUE(game.empty());
    EXPECT_EQ(listener->GetMousePosition(), Vector<short>(150, 120)) << "the capture's move is made once";
    // From the button onto the scene: the game's click, there.
    ClickAfterMove(600 - 150, 600 - 120, OIS::MB_Left);
    EXPECT_EQ(gui, (Log{"down", "up"}));
    EXPECT_EQ(game, (Log{"pressed 0", "released 0", "clicked 0"}));
    EXPECT_EQ(where, (std::vector<Vector<short>>{{600, 600}}));
    EXPECT_EQ(listener->GetMousePosition(), Vector<short>(600, 600));
    // A drag's release in the capture of its last move: the move is a drag.
    Press(OIS::MB_Right);
    listener->mouseReleased(OIS::MouseEvent(nullptr, State(-20, 0)), OIS::MB_Right);
    listener->mouseMoved(OIS::MouseEvent(nullptr, State(-20, 0)));
    EXPECT_EQ(game, (Log{"pressed 0", "released 0", "clicked 0", "pressed 1", "dragged 1", "released 1", "clicked 1"}));
    EXPECT_EQ(listener->GetMousePosition(), Vector<short>(580, 600));
}

TEST_F(InputFixture, ASecondButtonWhileOneIsHeldIsIgnored) {
    Press(OIS::MB_Left);
    Press(OIS::MB_Right);
    Release(OIS::MB_Right);
    Release(OIS::MB_Left);
    EXPECT_EQ(game, (Log{"pressed 0", "released 0", "clicked 0"}));
}

TEST_F(InputFixture, AMoveSlotAnsweringFalseKeepsTheCursorWhereItWas) {
    auto keep = listener->MouseMoved.connect([](const Vector<short>&, const Vector3D<short>&) { return false; });
    MoveTo(700, 600);
    const CEGUI::Vector2f& p = context.getMouseCursor().getPosition();
    EXPECT_EQ(int(p.d_x), 500);
    EXPECT_EQ(int(p.d_y), 500);
    EXPECT_EQ(listener->GetMousePosition(), Vector<short>(500, 500));
    keep.disconnect();
    auto pass = listener->MouseMoved.connect([](const Vector<short>&, const Vector3D<short>&) { return true; });
    MoveTo(700, 600);
    EXPECT_EQ(listener->GetMousePosition(), Vector<short>(700, 600));
    auto [rx, ry] = listener->GetRelativeMousePosition();
    EXPECT_FLOAT_EQ(rx, 700.0f / 1024);
    EXPECT_FLOAT_EQ(ry, 600.0f / 768);
}

TEST_F(InputFixture, WheelStepsAreCountedInHundredthsOfANotch) {
    Vector3D<short> seen;
    auto c = listener->MouseMoved.connect([&](const Vector<short>&, const Vector3D<short>& m) {
        seen = m;
        return true;
    });
    listener->mouseMoved(OIS::MouseEvent(nullptr, State(0, 0, 0, -InputListener::WheelNotch * 2)));
    EXPECT_EQ(seen.z, -200);
}

TEST_F(InputFixture, BlockedInputDoesNothingGUIIncluded) {
    listener->inputBlocked = true;
    int keys = 0;
    auto c = listener->KeyPressedRaw.connect([&](KeyDetail&) { ++keys; });
    MoveTo(150, 120);
    Press(OIS::MB_Left);
    Release(OIS::MB_Left);
    Key(30);
    listener->inputBlocked = false;
    EXPECT_TRUE(gui.empty());
    EXPECT_TRUE(game.empty());
    EXPECT_EQ(keys, 0);
    EXPECT_EQ(listener->GetMousePosition(), Vector<short>(500, 500));
}

// A level that loads blocks input while the player may move the mouse: once
// unblocked, the cursor sits where the pointer has gone (a cursor left behind
// could not reach the far side of the screen), and the game is offered only
// the new motion, not the jump.
TEST_F(InputFixture, MotionWhileBlockedIsMadeByTheCursorWithTheNextMotion) {
    Vector3D<short> offered;
    auto c = listener->MouseMoved.connect([&](const Vector<short>&, const Vector3D<short>& m) {
        offered = m;
        return true;
    });
    listener->inputBlocked = true;
    listener->mouseMoved(OIS::MouseEvent(nullptr, State(-300, -200)));
    ClickAfterMove(-40, -30, OIS::MB_Left);
    listener->inputBlocked = false;
    EXPECT_EQ(listener->GetMousePosition(), Vector<short>(500, 500));
    listener->mouseMoved(OIS::MouseEvent(nullptr, State(5, 4)));
    EXPECT_EQ(listener->GetMousePosition(), Vector<short>(165, 274));
    EXPECT_EQ(offered, Vector3D<short>(5, 4, 0));
    EXPECT_TRUE(game.empty());
}

TEST_F(InputFixture, ModifierKeysAreFlaggedOnPressesOnly) {
    keyboard->modifiers.shift = true;
    std::vector<KeyDetail> pressed, raw, released, clicked;
    auto a = listener->KeyPressed.connect([&](KeyDetail& d) { pressed.push_back(d); });
    auto b = listener->KeyPressedRaw.connect([&](KeyDetail& d) { raw.push_back(d); });
    auto c = listener->KeyReleased.connect([&](KeyDetail& d) { released.push_back(d); });
    auto e = listener->KeyClicked.connect([&](KeyDetail& d) { clicked.push_back(d); });
    Key(42);  // left shift
    Key(184); // right alt does not count as a modifier
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_TRUE(pressed[0].modifier);
    EXPECT_TRUE(pressed[0].shift);
    EXPECT_FALSE(pressed[0].reserved);
    EXPECT_FALSE(pressed[1].modifier);
    ASSERT_EQ(raw.size(), 2u);
    EXPECT_TRUE(raw[0].modifier);
    ASSERT_EQ(released.size(), 2u);
    EXPECT_FALSE(released[0].modifier);
    ASSERT_EQ(clicked.size(), 2u);
    EXPECT_EQ(clicked[0].key, 42);
    EXPECT_FALSE(clicked[0].modal);
}

TEST_F(InputFixture, CharactersGoToTheFocusedWindowWithTheKeypadUnderNumLock) {
    CEGUI::Window* field = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", "Field");
    sheet->addChild(field);
    field->activate();
    std::u32string typed;
    field->subscribeEvent(CEGUI::Window::EventCharacterKey, [&](const CEGUI::EventArgs& args) {
        typed.push_back(static_cast<const CEGUI::KeyEventArgs&>(args).codepoint);
        return true;
    });
    int gamePresses = 0;
    auto c = listener->KeyPressed.connect([&](KeyDetail&) { ++gamePresses; });
    Key(71); // keypad 7, Num Lock off: no character
    keyboard->numLock = true;
    Key(71);
    Key(30);
    keyboard->modifiers.shift = true;
    Key(30);
    EXPECT_EQ(typed, U"7aA");
    EXPECT_EQ(gamePresses, 1) << "only the key that typed nothing reaches the game";
    keyboard->deadKey = 26;
    Key(26);
    keyboard->stateReadable = false;
    Key(30);
    EXPECT_EQ(typed, U"7aA");

    // The device's own text wins: the a key of a French keyboard reports the
    // code of q's key, and a key with no code of its own still types.
    typed.clear();
    keyboard->stateReadable = true;
    keyboard->modifiers.shift = false;
    Key(30, 'q');
    Key(0, 0xE9);
    Key(14, '\b');
    Key(1, 0x1B); // escape is no text: the layout decides
    EXPECT_EQ(typed, U"q\u00E9\b");
    keyboard->modifiers.control = true;
    Key(30, 'a');
    EXPECT_EQ(typed, U"q\u00E9\b") << "control and a letter is a shortcut";
}

TEST_F(InputFixture, KeyNamesUseThePlainMapping) {
    KeyDetail a;
    a.key = 30;
    EXPECT_EQ(listener->GetKeyName(a), "a");
    a.shift = true;
    EXPECT_EQ(listener->GetKeyName(a), "A");
    KeyDetail keypad;
    keypad.key = 71;
    keyboard->numLock = true;
    EXPECT_EQ(listener->GetKeyName(keypad), "") << "no keypad table for names";
    keyboard->stateReadable = false;
    EXPECT_EQ(listener->GetKeyName(a), "");
}

TEST(Input, ButtonIndices) {
    EXPECT_EQ(InputListener::ButtonIndex(OIS::MB_Left), 0);
    EXPECT_EQ(InputListener::ButtonIndex(OIS::MB_Right), 1);
    EXPECT_EQ(InputListener::ButtonIndex(OIS::MB_Middle), 2);
    EXPECT_EQ(InputListener::ButtonIndex(OIS::MB_Button3), 3);
    EXPECT_EQ(InputListener::ButtonIndex(OIS::MB_Button5), 0);
}

// Keys and mouse sent with xdotool into the game window: CEGUI first, the
// game's signals for what CEGUI does not take.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include "Graphics/Engine.h"
#include "Graphics/InputListener.h"
#include "WindowTestSupport.h"

using namespace Tarnwick;
using namespace Tarnwick::Graphics;

namespace {

// Each test gets a fresh sheet with one button and one edit box, and the slots write what the
// listener signals into plain vectors. A test sends input, waits for an effect, then reads the
// vectors to see whether CEGUI or the game got it.
struct InputWindowFixture : ::testing::Test {
    // Runs in the initialiser list, so the private display is chosen before the engine is asked
    // for.
    static Engine& PrivateEngine() {
        WindowTests::UsePrivateDisplay();
        return WindowTests::InitialisedEngine();
    }
    // The listener is fetched through the engine member, so engine has to stay declared before
    // listener.
    InputWindowFixture() : engine(PrivateEngine()), listener(*engine.GetInputListener()) {
        WindowTests::UseTambleLook(engine);
        CEGUI::WindowManager& wm = CEGUI::WindowManager::getSingleton();
        sheet = wm.createWindow("DefaultWindow", "InputSheet");
        button = wm.createWindow("TambleLook/Button", "InputButton");
        // Offsets are in pixels: x 40 to 200 and y 60 to 100, so the (120, 80) used below is the
        // middle of the button.
        button->setArea(CEGUI::URect(CEGUI::UDim(0, 40), CEGUI::UDim(0, 60), CEGUI::UDim(0, 200), CEGUI::UDim(0, 100)));
        sheet->addChild(button);
        editbox = wm.createWindow("TambleLook/Editbox", "InputEditbox");
        editbox->setArea(
            CEGUI::URect(CEGUI::UDim(0, 20), CEGUI::UDim(0, 700), CEGUI::UDim(0, 300), CEGUI::UDim(0, 730)));
        sheet->addChild(editbox);
        CEGUI::System::getSingleton().getDefaultGUIContext().setDefaultFont("TambleLook-10");
        engine.SetGUISheet(sheet);
        button->subscribeEvent(CEGUI::PushButton::EventClicked, [this](const CEGUI::EventArgs&) {
            ++buttonClicks;
            return true;
        });
        // b is captured by value, so each slot keeps its own button number. The three kinds share
        // one log, which therefore also keeps the order in which they arrived.
        for (int b = 0; b < InputListener::ButtonCount; ++b) {
            connections.push_back(
                listener.MousePressed[b].connect([this, b](const OIS::MouseEvent&) { Game("pressed", b); }));
            connections.push_back(
                listener.MouseReleased[b].connect([this, b](const OIS::MouseEvent&) { Game("released", b); }));
            connections.push_back(
                listener.MouseClicked[b].connect([this, b](const OIS::MouseEvent&) { Game("clicked", b); }));
        }
        // The details are copied, so a test can read them after the signal has returned.
        connections.push_back(listener.KeyPressed.connect([this](KeyDetail& d) { pressed.push_back(d); }));
        connections.push_back(listener.KeyPressedRaw.connect([this](KeyDetail& d) { raw.push_back(d); }));
        connections.push_back(listener.KeyReleased.connect([this](KeyDetail& d) { released.push_back(d); }));
        connections.push_back(listener.KeyClicked.connect([this](KeyDetail& d) { clicked.push_back(d); }));
        engine.RenderOneFrame();
        // The id goes into window.id in the working directory, where later commands read it. Keys
        // sent without a window go to the focused one, hence the focus step. A constructor cannot
        // use ASSERT, so the result is kept in found and the tests assert it first.
        found = WindowTests::Run("xdotool search --sync --name 'Tervane Window Test' | head -1 > window.id && "
                                 "xdotool windowfocus --sync $(cat window.id)") == 0;
    }
    ~InputWindowFixture() override {
        // The slots capture this and the listener outlives the fixture. Plain signals2 connections
        // do not disconnect when destroyed, so it is done by hand.
        for (auto& c : connections) c.disconnect();
        // The engine lets go of the sheet before it is destroyed; the button and edit box go with
        // their parent.
        engine.SetGUISheet(nullptr);
        CEGUI::WindowManager::getSingleton().destroyWindow(sheet);
    }
    void Game(const char* what, int b) { game.push_back(std::string(what) + " " + std::to_string(b)); }
    // Sends xdotool commands to the window, then runs frames until the condition holds.
    template <typename F>
    bool Send(const std::string& commands, F&& condition) {
        // A command that fails ends the wait at once, without running frames.
        if (WindowTests::Run("xdotool " + commands) != 0) return false;
        return WindowTests::RunFramesUntil(engine, condition, 300);
    }
    // Coordinates are relative to the window. Waiting for the listener to report the position
    // makes sure that a click sent next lands there.
    bool MoveTo(int x, int y) {
        return Send("mousemove --window $(cat window.id) " + std::to_string(x) + " " + std::to_string(y),
                    [&] { return listener.GetMousePosition() == Vector<short>(short(x), short(y)); });
    }

    Engine& engine;
    InputListener& listener;
    bool found = false;
    CEGUI::Window* sheet;
    CEGUI::Window* button;
    CEGUI::Window* editbox;
    int buttonClicks = 0;
    std::vector<std::string> game;
    std::vector<KeyDetail> pressed, raw, released, clicked;
    std::vector<boost::signals2::connection> connections;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(InputWindowFixture, ClicksGoToTheGUIOverItsWindowsAndToTheGameOverTheScene) {
    ASSERT_TRUE(found);
    ASSERT_TRUE(MoveTo(120, 80));
    EXPECT_TRUE(listener.IsMouseOverGUI());
    EXPECT_TRUE(Send("click 1", [&] { return buttonClicks == 1; }));
    EXPECT_TRUE(game.empty());

    ASSERT_TRUE(MoveTo(600, 400));
    EXPECT_TRUE(listener.IsMouseOnScene());
    // One xdotool click gives three entries, so the wait is for the last of them. X counts the
    // right button as 3, the listener as 1.
    EXPECT_TRUE(Send("click 3", [&] { return game.size() == 3; }));
    EXPECT_EQ(game, (Log{"pressed 1", "released 1", "clicked 1"}));
    EXPECT_EQ(buttonClicks, 1);
}

TEST_F(InputWindowFixture, TypedKeysReachTheFocusedEditBoxAndTheRestReachesTheGame) {
    ASSERT_TRUE(found);
    ASSERT_TRUE(MoveTo(100, 715));
    ASSERT_TRUE(Send("click 1", [&] { return editbox->isActive(); }));
    // shift+b presses shift as a key of its own, so three presses arrive for two characters.
    EXPECT_TRUE(Send("key a shift+b", [&] { return editbox->getText() == "aB"; })) << editbox->getText();
    EXPECT_TRUE(pressed.empty()) << "CEGUI took the characters";
    // KeyPressedRaw also reports keys that CEGUI takes, unlike KeyPressed, which stayed empty
    // above.
    ASSERT_EQ(raw.size(), 3u) << "a, shift, b";
    EXPECT_EQ(raw[0].key, 30);
    EXPECT_FALSE(raw[0].shift);
    EXPECT_EQ(raw[1].key, 42);
    EXPECT_TRUE(raw[1].modifier);
    EXPECT_EQ(raw[2].key, 48);
    EXPECT_TRUE(raw[2].shift);

    raw.clear();
    // The click comes with the release, so by then the press and the release are recorded too.
    EXPECT_TRUE(Send("key F5", [&] { return !clicked.empty(); }));
    ASSERT_EQ(pressed.size(), 1u) << "the edit box took shift, not F5";
    EXPECT_EQ(pressed[0].key, 63);
    EXPECT_FALSE(pressed[0].modifier);
    ASSERT_FALSE(released.empty());
    // released was not emptied before F5, so the last entry is the one to look at.
    EXPECT_EQ(released.back().key, 63);
    EXPECT_EQ(clicked.back().key, 63);

    KeyDetail name;
    name.key = 30;
    EXPECT_EQ(listener.GetKeyName(name), "a");
    // The name depends on the code and on shift together: code 2 with shift is the "!" of the US
    // layout.
    name.key = 2;
    name.shift = true;
    EXPECT_EQ(listener.GetKeyName(name), "!");
}

TEST_F(InputWindowFixture, TheGamesEditBoxTakesTypedTextInTheEnglishAndTheFrenchLayouts) {
    ASSERT_TRUE(found);
    ASSERT_EQ(editbox->getType(), "TambleLook/Editbox");
    struct Layout {
        const char* name;
        const char* keys;
        CEGUI::String text;
    };
    // In the French layout é has a key of its own, the 2 of the US one.
    const Layout layouts[] = {
        {"us", "a shift+b q", "aBq"},
        {"fr", "a shift+b q eacute", CEGUI::String("aBq") + CEGUI::String(1, 0xE9)},
    };
    // The layout belongs to the display and would stay for later tests. A destructor also runs
    // when an ASSERT leaves the test early.
    struct Restore {
        ~Restore() { WindowTests::Run("setxkbmap -layout us"); }
    } restore;
    for (const Layout& layout : layouts) {
        ASSERT_EQ(WindowTests::Run(std::string("setxkbmap -layout ") + layout.name), 0) << layout.name;
        // Text and raw start empty in both rounds. pressed is left alone, since it has to stay
        // empty throughout.
        editbox->setText("");
        raw.clear();
        ASSERT_TRUE(MoveTo(100, 715));
        ASSERT_TRUE(Send("click 1", [&] { return editbox->isActive(); }));
        EXPECT_TRUE(Send(std::string("key ") + layout.keys, [&] { return editbox->getText() == layout.text; }))
            << layout.name << ": " << editbox->getText();
        // The game's key code follows the symbol on the key, wherever the layout puts it.
        ASSERT_FALSE(raw.empty());
        // The French a sits where the US layout has q, yet its code must be 30 in both rounds.
        EXPECT_EQ(raw[0].key, 30) << layout.name;
        EXPECT_TRUE(pressed.empty()) << "CEGUI took the characters";
    }
}

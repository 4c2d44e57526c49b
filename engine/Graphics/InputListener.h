#pragma once
#include <OIS/OISKeyboard.h>
#include <OIS/OISMouse.h>
#include <boost/signals2/signal.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "Graphics/KeyDetail.h"
#include "KeyboardLayout.h"
#include "Tools/Vector.h"

namespace CEGUI {
class GUIContext;
class String;
class Window;
} // namespace CEGUI

namespace Tarnwick::Graphics {

class Engine;

// Sits between the input devices and the rest of the program: every mouse and
// key event goes to CEGUI first; what the GUI does not take is offered to the
// game through the signals, per mouse button and per key event kind.
class InputListener : public OIS::MouseListener, public OIS::KeyListener {
public:
    static constexpr int NoButton = 4;
    static constexpr int ButtonCount = 4;
    // OIS reports this much wheel movement per notch.
    static constexpr int WheelNotch = 120;

    using MouseSignal = boost::signals2::signal<void(const OIS::MouseEvent&)>;
    using MoveSignal = boost::signals2::signal<bool(const Vector<short>&, const Vector3D<short>&),
                                               boost::signals2::optional_last_value<bool>>;
    using KeySignal = boost::signals2::signal<void(KeyDetail&)>;

    MouseSignal MouseClicked[ButtonCount];
    MouseSignal MousePressed[ButtonCount];
    MouseSignal MouseReleased[ButtonCount];
    MoveSignal MouseMoved;
    MoveSignal MouseDragged[ButtonCount];
    KeySignal KeyClicked;
    KeySignal KeyPressed;
    KeySignal KeyReleased;
    KeySignal KeyPressedRaw;

    // The layout may be null: no characters and no modifiers are then known.
    InputListener(Engine& engine, std::unique_ptr<Platform::IKeyboardLayout> layout);
    ~InputListener() override;

    // OIS callbacks. Moves with a button held are drags; a release of the held
    // button is followed by a click, a key release by a key click.
    bool mouseMoved(const OIS::MouseEvent& event) override;
    bool mousePressed(const OIS::MouseEvent& event, OIS::MouseButtonID id) override;
    bool mouseReleased(const OIS::MouseEvent& event, OIS::MouseButtonID id) override;
    bool keyPressed(const OIS::KeyEvent& event) override;
    bool keyReleased(const OIS::KeyEvent& event) override;

    void OnMouseMoved(const OIS::MouseEvent& event);
    void OnMouseDragged(const OIS::MouseEvent& event);
    void OnMousePressed(const OIS::MouseEvent& event, int button);
    void OnMouseReleased(const OIS::MouseEvent& event, int button);
    void OnMouseClicked(const OIS::MouseEvent& event, int button);
    void OnKeyPressed(const OIS::KeyEvent& event);
    void OnKeyReleased(const OIS::KeyEvent& event);
    void OnKeyClicked(const OIS::KeyEvent& event);

    bool IsMouseOverGUI();
    bool IsMouseOnScene() { return !mouseWithheld && !IsMouseOverGUI(); }
    Vector<short> GetMousePosition() const { return {m_x, m_y}; }
    Vector3D<short> GetMouseMovement() const { return {m_dx, m_dy, m_wheel}; }
    std::pair<float, float> GetRelativeMousePosition();
    void SetWindowMouseTransparent(CEGUI::Window* window, bool transparent);
    void SetWindowMouseTransparent(const std::string& name, bool transparent);

    bool InjectChar(const KeyDetail& detail);
    // The character the keyboard device gave with the key, if any, else the layout's.
    bool InjectChar(const KeyDetail& detail, unsigned int text);
    CEGUI::String GetKeyName(const KeyDetail& detail);

    // 0 left, 1 right, 2 middle, 3 fourth; anything else 0.
    static int ButtonIndex(OIS::MouseButtonID id);
    static bool IsModifierKey(int key);

    bool inputBlocked = false;
    bool mouseWithheld = false;

    Platform::IKeyboardLayout* GetKeyboardLayout() const { return m_layout.get(); }

private:
    CEGUI::GUIContext& Context();
    KeyDetail BuildDetail(const OIS::KeyEvent& event, bool modifier);
    Platform::KeyModifiers ModifiersOf(const OIS::KeyEvent& event);
    void MoveCursor(const OIS::MouseEvent& event);
    void OnMove(const OIS::MouseEvent& event);
    void CatchUp(const OIS::MouseEvent& event, int heldButtons);
    void OfferMove(MoveSignal& signal, float x0, float y0);
    void KeepBlockedMotion(const OIS::MouseEvent& event);

    Engine& m_engine;
    std::unique_ptr<Platform::IKeyboardLayout> m_layout;
    short m_x, m_y;
    short m_dx = 0, m_dy = 0, m_wheel = 0;
    // The part of the current capture's motion that its presses and releases made.
    Vector<short> m_caughtUp{0, 0};
    // The pointer's motion while input was blocked (a level loading): the
    // cursor makes it with the next motion after, or it would no longer sit
    // under the pointer, which a screen edge then keeps from some places.
    Vector<int> m_blockedMotion{0, 0};
    int m_gameButton = NoButton;
    int m_downButton = NoButton;
    bool m_gamePress = false;
    bool m_keyUpTaken = false;
    bool m_keyDownTaken = false;
    std::vector<CEGUI::Window*> m_transparentWindows;
};

} // namespace Tarnwick::Graphics

#include "Graphics/InputListener.h"
#include <CEGUI/GUIContext.h>
#include <CEGUI/MouseCursor.h>
#include <CEGUI/System.h>
#include <CEGUI/Window.h>
#include <CEGUI/WindowManager.h>
#include <algorithm>
#include "Graphics/Engine.h"
#include "Graphics/GUIWidgetHandler.h"

namespace Tarnwick::Graphics {

InputListener::InputListener(Engine& engine, std::unique_ptr<Platform::IKeyboardLayout> layout)
    : m_engine(engine), m_layout(std::move(layout)) {
    CEGUI::GUIContext& context = Context();
    const CEGUI::Vector2f& p = context.getMouseCursor().getPosition();
    m_x = static_cast<short>(p.d_x);
    m_y = static_cast<short>(p.d_y);
    context.setMouseButtonClickTimeout(1500);
}

InputListener::~InputListener() = default;

CEGUI::GUIContext& InputListener::Context() { return CEGUI::System::getSingleton().getDefaultGUIContext(); }

int InputListener::ButtonIndex(OIS::MouseButtonID id) {
    switch (id) {
    case OIS::MB_Right: return 1;
    case OIS::MB_Middle: return 2;
    case OIS::MB_Button3: return 3;
    default: return 0;
    }
}

bool InputListener::IsModifierKey(int key) { return key == 29 || key == 157 || key == 42 || key == 54 || key == 56; }

bool InputListener::IsMouseOverGUI() {
    CEGUI::Window* sheet = m_engine.GetGUISheet();
    if (m_gamePress || !sheet) return false;
    CEGUI::GUIContext& context = Context();
    CEGUI::Window* w = context.getWindowContainingMouse();
    CEGUI::Window* modal = context.getModalWindow();
    if ((!w && !modal) || w == sheet) return false;
    return std::find(m_transparentWindows.begin(), m_transparentWindows.end(), w) == m_transparentWindows.end();
}

std::pair<float, float> InputListener::GetRelativeMousePosition() {
    auto [width, height] = m_engine.GetScreenSize();
    if (width <= 0 || height <= 0) return {0.0f, 0.0f};
    return {static_cast<float>(m_x) / width, static_cast<float>(m_y) / height};
}

void InputListener::SetWindowMouseTransparent(CEGUI::Window* window, bool transparent) {
    auto& list = m_transparentWindows;
    if (transparent) {
        if (std::find(list.begin(), list.end(), window) == list.end()) list.push_back(window);
    } else {
        list.erase(std::remove(list.begin(), list.end(), window), list.end());
    }
}

// Windows are found by name through the widget handler, which knows the
// game's full names.
void InputListener::SetWindowMouseTransparent(const std::string& name, bool transparent) {
    SetWindowMouseTransparent(GUIWidgetHandler::GetInstance().GetWidget(name), transparent);
}

// OIS moves are in pixels already.
void InputListener::MoveCursor(const OIS::MouseEvent& event) {
    CEGUI::GUIContext& context = Context();
    context.injectMouseMove(static_cast<float>(event.state.X.rel + m_blockedMotion.x),
                            static_cast<float>(event.state.Y.rel + m_blockedMotion.y));
    m_blockedMotion = {0, 0};
    const CEGUI::Vector2f& p = context.getMouseCursor().getPosition();
    m_x = static_cast<short>(p.d_x);
    m_y = static_cast<short>(p.d_y);
    m_dx = static_cast<short>(event.state.X.rel);
    m_dy = static_cast<short>(event.state.Y.rel);
    m_wheel = static_cast<short>(event.state.Z.rel * 100 / WheelNotch);
}

void InputListener::OfferMove(MoveSignal& signal, float x0, float y0) {
    boost::optional<bool> keep = signal(Vector<short>(m_x, m_y), Vector3D<short>(m_dx, m_dy, m_wheel));
    if (keep && !*keep) {
        Context().getMouseCursor().setPosition(CEGUI::Vector2f(x0, y0));
        m_x = static_cast<short>(x0);
        m_y = static_cast<short>(y0);
    }
}

void InputListener::OnMouseMoved(const OIS::MouseEvent& event) {
    if (inputBlocked) return KeepBlockedMotion(event);
    CEGUI::Vector2f p0 = Context().getMouseCursor().getPosition();
    MoveCursor(event);
    if (IsMouseOverGUI()) {
        if (event.state.Z.rel != 0)
            Context().injectMouseWheelChange(static_cast<float>(event.state.Z.rel) / WheelNotch);
        return;
    }
    if (!mouseWithheld && !MouseMoved.empty()) OfferMove(MouseMoved, p0.d_x, p0.d_y);
}

void InputListener::KeepBlockedMotion(const OIS::MouseEvent& event) {
    m_blockedMotion.x += event.state.X.rel;
    m_blockedMotion.y += event.state.Y.rel;
}

void InputListener::OnMouseDragged(const OIS::MouseEvent& event) {
    if (inputBlocked) return KeepBlockedMotion(event);
    CEGUI::Vector2f p0 = Context().getMouseCursor().getPosition();
    MoveCursor(event);
    if (mouseWithheld || IsMouseOverGUI()) return;
    if (m_gameButton >= 0 && m_gameButton < ButtonCount && !MouseDragged[m_gameButton].empty())
        OfferMove(MouseDragged[m_gameButton], p0.d_x, p0.d_y);
}

void InputListener::OnMousePressed(const OIS::MouseEvent& event, int b) {
    if (inputBlocked || m_downButton != NoButton) return;
    if (IsMouseOverGUI()) {
        Context().injectMouseButtonDown(static_cast<CEGUI::MouseButton>(b));
        mouseWithheld = true;
    } else if (!mouseWithheld) {
        m_gameButton = b;
        MousePressed[b](event);
        m_gamePress = true;
    }
    m_downButton = b;
}

void InputListener::OnMouseReleased(const OIS::MouseEvent& event, int b) {
    if (inputBlocked || b != m_downButton) return;
    if (IsMouseOverGUI())
        Context().injectMouseButtonUp(static_cast<CEGUI::MouseButton>(b));
    else if (!mouseWithheld)
        MouseReleased[b](event);
    mouseWithheld = false;
    m_gamePress = false;
    m_downButton = NoButton;
}

void InputListener::OnMouseClicked(const OIS::MouseEvent& event, int b) {
    if (!inputBlocked && !IsMouseOverGUI()) MouseClicked[b](event);
}

void InputListener::OnMove(const OIS::MouseEvent& event) {
    if (event.state.buttons != 0 && event.state.Z.rel == 0)
        OnMouseDragged(event);
    else
        OnMouseMoved(event);
}

// OIS reports the presses and releases of a capture as they come, each with
// the motion of the capture so far, and the capture's whole motion after them:
// the cursor first makes the motion not yet made, with the buttons held
// before the event, so that the event acts where it happened.
void InputListener::CatchUp(const OIS::MouseEvent& event, int heldButtons) {
    OIS::MouseState state = event.state;
    state.X.rel -= m_caughtUp.x;
    state.Y.rel -= m_caughtUp.y;
    if (state.X.rel == 0 && state.Y.rel == 0) return;
    m_caughtUp = {static_cast<short>(event.state.X.rel), static_cast<short>(event.state.Y.rel)};
    state.Z.rel = 0;
    state.buttons = heldButtons;
    OnMove(OIS::MouseEvent(const_cast<OIS::Object*>(event.device), state));
}

bool InputListener::mouseMoved(const OIS::MouseEvent& event) {
    if (m_caughtUp.x == 0 && m_caughtUp.y == 0) {
        OnMove(event);
        return true;
    }
    // What the presses and releases of this capture already moved.
    OIS::MouseState state = event.state;
    state.X.rel -= m_caughtUp.x;
    state.Y.rel -= m_caughtUp.y;
    m_caughtUp = {0, 0};
    if (state.X.rel != 0 || state.Y.rel != 0 || state.Z.rel != 0)
        OnMove(OIS::MouseEvent(const_cast<OIS::Object*>(event.device), state));
    return true;
}

bool InputListener::mousePressed(const OIS::MouseEvent& event, OIS::MouseButtonID id) {
    CatchUp(event, event.state.buttons & ~(1 << id));
    OnMousePressed(event, ButtonIndex(id));
    return true;
}

bool InputListener::mouseReleased(const OIS::MouseEvent& event, OIS::MouseButtonID id) {
    CatchUp(event, event.state.buttons | (1 << id));
    // A click is a press and release of the same button that both went to the game.
    int b = ButtonIndex(id);
    bool click = b == m_downButton && m_gamePress;
    OnMouseReleased(event, b);
    if (click) OnMouseClicked(event, b);
    return true;
}

// The modifier state as it was when the event happened: the keyboard device
// tracks it event by event; the layout's query would give the state of now.
Platform::KeyModifiers InputListener::ModifiersOf(const OIS::KeyEvent& event) {
    Platform::KeyModifiers m;
    if (auto* keyboard = dynamic_cast<const OIS::Keyboard*>(event.device)) {
        m.shift = keyboard->isModifierDown(OIS::Keyboard::Shift);
        m.control = keyboard->isModifierDown(OIS::Keyboard::Ctrl);
        m.alt = keyboard->isModifierDown(OIS::Keyboard::Alt);
    } else if (m_layout) {
        m = m_layout->GetModifiers();
    }
    return m;
}

KeyDetail InputListener::BuildDetail(const OIS::KeyEvent& event, bool modifier) {
    KeyDetail detail;
    detail.key = event.key;
    Platform::KeyModifiers m = ModifiersOf(event);
    detail.shift = m.shift;
    detail.control = m.control;
    detail.alt = m.alt;
    detail.modifier = modifier;
    detail.modal = Context().getModalWindow() != nullptr;
    return detail;
}

void InputListener::OnKeyPressed(const OIS::KeyEvent& event) {
    if (inputBlocked) return;
    KeyDetail detail = BuildDetail(event, IsModifierKey(event.key));
    bool guiDown = Context().injectKeyDown(static_cast<CEGUI::Key::Scan>(event.key));
    bool guiChar = InjectChar(detail, event.text);
    if (!guiDown && !guiChar) {
        KeyPressed(detail);
        m_keyDownTaken = false;
    } else {
        m_keyDownTaken = true;
    }
    KeyPressedRaw(detail);
}

void InputListener::OnKeyReleased(const OIS::KeyEvent& event) {
    if (inputBlocked) return;
    m_keyUpTaken = Context().injectKeyUp(static_cast<CEGUI::Key::Scan>(event.key));
    if (!m_keyUpTaken && !m_keyDownTaken) {
        KeyDetail detail = BuildDetail(event, false);
        KeyReleased(detail);
    }
}

void InputListener::OnKeyClicked(const OIS::KeyEvent& event) {
    if (inputBlocked || m_keyUpTaken || m_keyDownTaken) return;
    KeyDetail detail = BuildDetail(event, false);
    KeyClicked(detail);
}

bool InputListener::keyPressed(const OIS::KeyEvent& event) {
    OnKeyPressed(event);
    return true;
}

bool InputListener::keyReleased(const OIS::KeyEvent& event) {
    OnKeyReleased(event);
    OnKeyClicked(event);
    return true;
}

namespace {
// Control characters other than the usual editing ones are not typed text.
bool IsTypedCharacter(char32_t c) { return (c >= 0x20 || c == '\b' || c == '\t' || c == '\r') && c != 0x7F; }
} // namespace

bool InputListener::InjectChar(const KeyDetail& detail, unsigned int text) {
    // On X11 the keyboard device reports its key codes from the symbol the
    // layout gave the key, and the key's text with them: that text is the
    // typed character, in any layout. Without one the layout translates the key.
    if (text == 0 || !IsTypedCharacter(text)) return InjectChar(detail);
    if (detail.control && !detail.alt) return false;
    return Context().injectChar(static_cast<CEGUI::utf32>(text));
}

bool InputListener::InjectChar(const KeyDetail& detail) {
    if (!m_layout) return false;
    // Control with a letter is a shortcut, not text.
    if (detail.control && !detail.alt) return false;
    std::u32string characters;
    if (!m_layout->Translate(detail.key, detail.shift, m_layout->IsNumLockOn(), characters)) return false;
    bool taken = false;
    for (char32_t c : characters) taken = Context().injectChar(static_cast<CEGUI::utf32>(c)) || taken;
    return taken;
}

CEGUI::String InputListener::GetKeyName(const KeyDetail& detail) {
    CEGUI::String name;
    if (!m_layout) return name;
    std::u32string characters;
    // The plain mapping: extended keys read as their base keys, no keypad digits.
    if (!m_layout->Translate(detail.key & 0x7F, detail.shift, false, characters)) return name;
    for (char32_t c : characters) name += static_cast<CEGUI::utf32>(c);
    return name;
}

} // namespace Tarnwick::Graphics

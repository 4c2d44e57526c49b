#pragma once
#include <memory>
#include <string>

namespace Platform {

// The state of the modifier keys as the keyboard reports them now.
struct KeyModifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
};

// The player's keyboard layout: turns a key's scan code (the DirectInput-style
// code that OIS reports) into the characters it types.
class IKeyboardLayout {
public:
    virtual ~IKeyboardLayout() = default;
    // Characters typed by the key with the active layout: shift is forced when
    // asked; numLockKeypad makes the numeric keypad type its digits. A dead key
    // waiting for the next key, or a key without a character, gives none.
    // False when the keyboard state cannot be read.
    virtual bool Translate(int scanCode, bool shift, bool numLockKeypad, std::u32string& characters) = 0;
    virtual bool IsNumLockOn() = 0;
    virtual KeyModifiers GetModifiers() = 0;
};

// Keypad scan codes that type digits and signs while Num Lock is on.
bool IsKeypadScanCode(int scanCode);

// The layout of the X server's keyboard (X11 + XKB). Null when there is no display.
std::unique_ptr<IKeyboardLayout> CreateX11KeyboardLayout();

} // namespace Platform

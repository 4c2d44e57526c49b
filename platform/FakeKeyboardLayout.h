#pragma once
#include "KeyboardLayout.h"

namespace Platform {

// A US keyboard for tests: letters, digits, a few signs and the keypad.
class FakeKeyboardLayout : public IKeyboardLayout {
public:
    bool Translate(int scanCode, bool shift, bool numLockKeypad, std::u32string& characters) override;
    bool IsNumLockOn() override { return numLock; }
    KeyModifiers GetModifiers() override { return modifiers; }

    bool numLock = false;
    bool stateReadable = true;
    KeyModifiers modifiers;
    // Scan code of a key that acts as a dead key (types nothing), or 0.
    int deadKey = 0;
};

} // namespace Platform

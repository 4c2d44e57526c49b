/*
 * Answers key translations from two fixed US character tables and a keypad switch, so tests need
 * no X server. Translate empties the output first, then tries its cases in order; the public
 * fields of the class steer the outcome.
 */
#include "FakeKeyboardLayout.h"

namespace Platform {

namespace {
// Scan codes 0..57 of a US keyboard, unshifted and shifted.
const char* const kPlain = "\0\0331234567890-=\b\tqwertyuiop[]\r\0asdfghjkl;'`\0\\zxcvbnm,./\0*\0 ";
const char* const kShift = "\0\033!@#$%^&*()_+\b\tQWERTYUIOP{}\r\0ASDFGHJKL:\"~\0|ZXCVBNM<>?\0*\0 ";
constexpr int kTableSize = 58;

char32_t KeypadCharacter(int scanCode) {
    switch (scanCode) {
    case 71: return U'7';
    case 72: return U'8';
    case 73: return U'9';
    case 74: return U'-';
    case 75: return U'4';
    case 76: return U'5';
    case 77: return U'6';
    case 78: return U'+';
    case 79: return U'1';
    case 80: return U'2';
    case 81: return U'3';
    case 82: return U'0';
    case 83: return U'.';
    default: return 0;
    }
}
} // namespace

bool FakeKeyboardLayout::Translate(int scanCode, bool shift, bool numLockKeypad, std::u32string& characters) {
    characters.clear();
    if (!stateReadable) return false;
    if (scanCode == deadKey && deadKey != 0) return true;
    // Minus and plus type their sign whatever Num Lock says, so they are settled before the keypad
    // branch, which gives nothing without it.
    if (scanCode == 74) {
        characters = U"-";
        return true;
    }
    if (scanCode == 78) {
        characters = U"+";
        return true;
    }
    if (IsKeypadScanCode(scanCode)) {
        if (numLockKeypad) characters.push_back(KeypadCharacter(scanCode));
        return true;
    }
    if (scanCode > 0 && scanCode < kTableSize) {
        char c = (shift ? kShift : kPlain)[scanCode];
        // Drops NUL, Escape, Backspace, Tab and Return: scan code 2 gives '1' or, shifted, '!',
        // but 28 gives no character and still returns true.
        if (c >= ' ') characters.push_back(static_cast<char32_t>(c));
    }
    return true;
}

} // namespace Platform

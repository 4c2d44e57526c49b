#include "KeyboardLayout.h"
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

namespace Platform {

bool IsKeypadScanCode(int scanCode) { return scanCode >= 71 && scanCode <= 83; }

namespace {

// Extended scan codes (0xE0-prefixed keys) to Linux evdev key numbers; the X
// key code is the evdev number plus 8.
int ExtendedToEvdev(int scanCode) {
    switch (scanCode) {
    case 0x9C: return 96;  // keypad enter
    case 0x9D: return 97;  // right control
    case 0xB5: return 98;  // keypad divide
    case 0xB7: return 99;  // print screen
    case 0xB8: return 100; // right alt
    case 0xC7: return 102; // home
    case 0xC8: return 103; // up
    case 0xC9: return 104; // page up
    case 0xCB: return 105; // left
    case 0xCD: return 106; // right
    case 0xCF: return 107; // end
    case 0xD0: return 108; // down
    case 0xD1: return 109; // page down
    case 0xD2: return 110; // insert
    case 0xD3: return 111; // delete
    case 0xDB: return 125; // left windows
    case 0xDC: return 126; // right windows
    case 0xDD: return 127; // menu
    default: return scanCode & 0x7F;
    }
}

class X11KeyboardLayout : public IKeyboardLayout {
public:
    explicit X11KeyboardLayout(Display* display) : m_display(display) {}
    ~X11KeyboardLayout() override { XCloseDisplay(m_display); }

    bool Translate(int scanCode, bool shift, bool numLockKeypad, std::u32string& characters) override {
        characters.clear();
        XkbStateRec state;
        if (XkbGetState(m_display, XkbUseCoreKbd, &state) != Success) return false;
        unsigned keycode = static_cast<unsigned>(ExtendedToEvdev(scanCode)) + 8;
        unsigned mods = state.locked_mods & LockMask; // caps lock as the keyboard has it
        if (shift) mods |= ShiftMask;
        if (numLockKeypad && IsKeypadScanCode(scanCode)) mods |= NumLockMask();
        mods |= XkbBuildCoreState(0, state.group);
        KeySym keysym = NoSymbol;
        unsigned consumed = 0;
        if (!XkbLookupKeySym(m_display, static_cast<KeyCode>(keycode), mods, &consumed, &keysym)) return true;
        uint32_t code = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(keysym));
        // Control characters other than the usual editing ones are not typed text.
        if (code != 0 && (code >= 0x20 || code == '\b' || code == '\t' || code == '\r') && code != 0x7F)
            characters.push_back(static_cast<char32_t>(code));
        return true;
    }

    bool IsNumLockOn() override {
        XkbStateRec state;
        if (XkbGetState(m_display, XkbUseCoreKbd, &state) != Success) return false;
        return (state.locked_mods & NumLockMask()) != 0;
    }

    KeyModifiers GetModifiers() override {
        char keys[32];
        XQueryKeymap(m_display, keys);
        auto down = [&](KeySym sym) {
            KeyCode code = XKeysymToKeycode(m_display, sym);
            return code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0;
        };
        KeyModifiers m;
        m.shift = down(XK_Shift_L) || down(XK_Shift_R);
        m.control = down(XK_Control_L) || down(XK_Control_R);
        m.alt = down(XK_Alt_L) || down(XK_Alt_R);
        return m;
    }

private:
    unsigned NumLockMask() {
        unsigned mask = XkbKeysymToModifiers(m_display, XK_Num_Lock);
        return mask ? mask : Mod2Mask;
    }

    Display* m_display;
};

} // namespace

std::unique_ptr<IKeyboardLayout> CreateX11KeyboardLayout() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return nullptr;
    return std::make_unique<X11KeyboardLayout>(display);
}

} // namespace Platform

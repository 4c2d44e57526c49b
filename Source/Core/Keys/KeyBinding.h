#pragma once
#include <cstdint>
#include "Graphics/KeyDetail.h"

namespace Build {

// The key of one key event: which key with which modifiers, and when it fires.
struct KeyBinding {
    enum Trigger : int32_t {
        Pressed = 0,  // once on key down
        Released = 1, // once on key up
        Pushed = 2    // every frame while held
    };

    // Only the code, shift, control and alt count; the other flags stay false.
    Tarnwick::Graphics::KeyDetail key;
    int32_t trigger = Pressed;
    bool authorizeWhenModal = false;

    bool HasKey(const Tarnwick::Graphics::KeyDetail& d) const {
        return key.key == d.key && key.shift == d.shift && key.control == d.control && key.alt == d.alt;
    }
};

} // namespace Build

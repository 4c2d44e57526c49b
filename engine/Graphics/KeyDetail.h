#pragma once

namespace Tarnwick::Graphics {

// A key event as the key signals carry it.
struct KeyDetail {
    int key = 0; // OIS key code: the keyboard scan code
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool reserved = false;
    bool modifier = false; // a press of a control, shift or left alt key
    bool modal = false;    // the GUI has a modal window
};

} // namespace Tarnwick::Graphics

#pragma once
#include <string>

namespace Build::Menu {

class Screen;

// The forward and back buttons of a briefing: their standardised look from
// "TambleLook" and the screens they show.
struct BriefingButtons {
    struct Button {
        const char* widget;
        const char* image;
        int target;
    };
    static void Wire(Screen& screen, const Button& forward, const Button& back);
};

} // namespace Build::Menu

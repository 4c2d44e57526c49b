#pragma once
#include <string>

namespace Build::Menu {

// The names of a numbered series of imagesets ("Credits%02d" gives
// "Credits01", "Credits02", ...): how many of their files exist in a row
// under "Interface/", from 1.
struct NumberedImagesets {
    static std::string Name(const char* format, int number);
    static int Count(const char* format);
};

} // namespace Build::Menu

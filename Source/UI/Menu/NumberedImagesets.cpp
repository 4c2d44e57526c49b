/*
 * Formats the names of a numbered imageset series and counts its files from 1 up to the first gap:
 * with 1, 2 and 4 present the count is 2.
 */
#include "UI/Menu/NumberedImagesets.h"
#include <cstdio>
#include "Tools/Stream.h"

namespace Build::Menu {

std::string NumberedImagesets::Name(const char* format, int number) {
    char name[64];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

int NumberedImagesets::Count(const char* format) {
    int count = 0;
    for (;;) {
        const std::string file = Tarnwick::Stream::FindFile("Interface/" + Name(format, count + 1) + ".imageset");
        if (!Tarnwick::Stream::FileExists(file)) return count;
        ++count;
    }
}

} // namespace Build::Menu

/*
 * Two text helpers: one keeps the ASCII characters of a string, the other reads a colour from
 * comma-separated numbers.
 */
#include "Graphics/GraphicsText.h"
#include <cstdlib>
#include <sstream>
#include <vector>

namespace Toolbox {

std::string StripNonAscii(const char* text) {
    std::string result;
    if (!text) return result;
    // Without the cast, bytes from 128 up would be negative where char is signed, and would pass
    // the test.
    for (const char* c = text; *c; ++c)
        if (static_cast<unsigned char>(*c) < 128) result.push_back(*c);
    return result;
}

} // namespace Toolbox

namespace Tarnwick::Graphics {

// The original read four tokens unchecked; a short text reads past them.
CEGUI::Colour ParseColour(const std::string& text) {
    std::vector<float> parts;
    std::stringstream in(text);
    std::string token;
    // Parts after the fourth are ignored; "0.5,1" gives 0.5, 1, 0 and an alpha of 1.
    while (parts.size() < 4 && std::getline(in, token, ','))
        parts.push_back(static_cast<float>(std::atof(token.c_str())));
    while (parts.size() < 3) parts.push_back(0.0f);
    if (parts.size() < 4) parts.push_back(1.0f);
    return CEGUI::Colour(parts[0], parts[1], parts[2], parts[3]);
}

} // namespace Tarnwick::Graphics

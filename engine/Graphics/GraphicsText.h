#pragma once
#include <CEGUI/Colour.h>
#include <string>

namespace Toolbox {
// The characters of the text whose code is below 128, in order. A UTF-8
// sequence is dropped whole.
std::string StripNonAscii(const char* text);
} // namespace Toolbox

namespace Tarnwick::Graphics {
// "r,g,b,a" to a colour; missing or unreadable parts count as 0 (alpha as 1).
CEGUI::Colour ParseColour(const std::string& text);
} // namespace Tarnwick::Graphics

#pragma once
#include <CEGUI/String.h>
#include <map>
#include <string>

namespace Tarnwick::Graphics {

// One graphics option: its values in settings form with their display texts,
// ordered by the value's text, and the current value (empty when the render
// system reports none of them as current).
struct GraphicsOption {
    std::map<std::string, CEGUI::String> values;
    std::string current;
};

using GraphicsOptionList = std::map<std::string, GraphicsOption>;

} // namespace Tarnwick::Graphics

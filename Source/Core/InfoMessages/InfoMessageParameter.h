#pragma once
#include <string>

namespace Build {

// A placeholder of an info message's text ("%floor_number") and what replaces it (UTF-8).
struct InfoMessageParameter {
    std::string name;
    std::string value;
};

} // namespace Build

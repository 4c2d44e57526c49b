#pragma once
#include <string>

namespace Build {

// An answer an info message offers: the name of its text.
struct InfoMessageChoice {
    std::string text;
};

} // namespace Build

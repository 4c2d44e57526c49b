#pragma once
#include <string>
#include <vector>
#include "Core/StartUpValues.h"

namespace Build {

// The command line as the game reads it: words cut at blanks and dashes,
// then the command words interpreted in order.
class CommandLine {
public:
    // Every '-' and ' ' separates and is dropped; empty words between adjacent
    // separators or before a leading one are kept. No quoting.
    static std::vector<std::string> Split(const std::string& text);
    // Case-sensitive command words; `l` takes the next word and ends the
    // interpretation. An empty level name becomes "level001".
    static StartUpValues Interpret(const std::vector<std::string>& words);
    // The program's arguments after its name, joined by blanks.
    static std::string Join(int argc, const char* const* argv, int first);
};

} // namespace Build

#pragma once
#include <exception>
#include <string>

namespace Build {

// The one place that turns an exception into the text of the error box:
// an introduction naming where it came from, its message, and the closing
// "Application will shutdown". Every kind that can leave the engine, Ogre,
// the XML reader or the game is known here.
class ErrorText {
public:
    static std::string Of(std::exception_ptr error);

    static std::string Ogre(const std::string& fullDescription);
    static std::string Zobrel(const std::string& message);
    static std::string Engine(const std::string& message);
    static std::string Other(const std::string& message);
};

} // namespace Build

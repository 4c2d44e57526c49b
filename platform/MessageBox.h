#pragma once
#include <functional>
#include <string>

namespace Platform {

// The game's message boxes. With no display, or when headless mode is on
// (tests, CI, TERVANE_HEADLESS_DIALOGS set), a box never blocks: its text goes
// to stderr and to the log sink instead.
class MessageBox {
public:
    enum class Kind { Error, Warning, Information };
    using LogSink = std::function<void(const std::string&)>;

    // Shows the box and returns once it is closed (or at once when headless).
    static void Show(const std::string& title, const std::string& text, Kind kind = Kind::Error);

    static void SetHeadless(bool headless);
    static bool IsHeadless();
    // Receives every box's text, shown or not; the engine routes it to its log.
    static void SetLogSink(LogSink sink);
    // Formats a box as it goes to stderr and the log.
    static std::string Compose(const std::string& title, const std::string& text);
};

} // namespace Platform

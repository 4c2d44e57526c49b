#pragma once
#include <exception>
#include <string>

namespace Tarnwick {

// Misuse of a sequence; not an Error.
class SequenceError : public std::exception {
public:
    explicit SequenceError(std::string text) : m_text(std::move(text)) {}
    const std::string& GetText() const { return m_text; }
    const char* what() const noexcept override { return m_text.c_str(); }

private:
    std::string m_text;
};

} // namespace Tarnwick

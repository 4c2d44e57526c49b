#pragma once
#include <cstdint>
#include <string>
#include "Message.h"

namespace Build {

// A text with two values; the first holds a 16-bit value.
class TextValueMessage : public Tarnwick::Message {
public:
    TextValueMessage(unsigned id, const std::string& text, int32_t first, int32_t second)
        : Message(id), m_text(text), m_first(first), m_second(second) {}

    const std::string& GetText() const { return m_text; }
    int32_t GetFirst() const { return m_first; }
    int32_t GetSecond() const { return m_second; }

private:
    std::string m_text;
    int32_t m_first;
    int32_t m_second;
};

} // namespace Build

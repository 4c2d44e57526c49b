/*
 * Carries a text and an integer fixed at construction; GetText returns a copy, so the caller's
 * string can outlive the message.
 */
#pragma once
#include <cstdint>
#include <string>
#include "Message.h"

namespace Build {

class MessageText : public Tarnwick::Message {
public:
    MessageText(unsigned id, const std::string& text, int32_t value) : Message(id), m_text(text), m_value(value) {}

    std::string GetText() const { return m_text; }
    int32_t GetValue() const { return m_value; }

private:
    std::string m_text;
    int32_t m_value;
};

} // namespace Build

/*
 * Carries two texts and an integer fixed at construction. The text getters return references into
 * the message, so a receiver that keeps a text longer must copy it.
 */
#pragma once
#include <cstdint>
#include <string>
#include "Message.h"

namespace Build {

class MessageTextPair : public Tarnwick::Message {
public:
    MessageTextPair(unsigned id, const std::string& first, const std::string& second, int32_t value)
        : Message(id), m_first(first), m_second(second), m_value(value) {}

    const std::string& GetFirst() const { return m_first; }
    const std::string& GetSecond() const { return m_second; }
    int32_t GetValue() const { return m_value; }

private:
    std::string m_first;
    std::string m_second;
    int32_t m_value;
};

} // namespace Build

#pragma once
#include <cstdint>
#include "Message.h"

namespace Build {

// A crew number or flag byte with two values (crew bonuses and bonus slots).
class FlagsMessage : public Tarnwick::Message {
public:
    FlagsMessage(unsigned id, uint8_t byte, int32_t first, int32_t second, int32_t argument = 0)
        : Message(id), m_byte(byte), m_first(first), m_second(second), m_argument(argument) {}

    uint8_t GetByte() const { return m_byte; }
    int32_t GetFirst() const { return m_first; }
    int32_t GetSecond() const { return m_second; }
    int32_t GetArgument() const { return m_argument; }
    bool GetFlag() const { return m_flag; }

private:
    uint8_t m_byte;
    int32_t m_first;
    int32_t m_second;
    int32_t m_argument;
    bool m_flag = false;
};

} // namespace Build

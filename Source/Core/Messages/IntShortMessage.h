/*
 * Carries a 32-bit and a 16-bit integer, both fixed at construction; the id tells a receiver how
 * to read them.
 */
#pragma once
#include <cstdint>
#include "Core/Messages/EmptyMessage.h"

namespace Build {

class IntShortMessage : public EmptyMessage {
public:
    IntShortMessage(unsigned id, int32_t value, int16_t shortValue)
        : EmptyMessage(id), m_int(value), m_short(shortValue) {}

    int32_t GetInt() const { return m_int; }
    int16_t GetShort() const { return m_short; }

private:
    int32_t m_int;
    int16_t m_short;
};

} // namespace Build

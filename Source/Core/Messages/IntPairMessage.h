/*
 * Carries two integers fixed at construction, whose meaning depends on the id: a weather change
 * puts the kind first and 0 second.
 */
#pragma once
#include <cstdint>
#include "Core/Messages/EmptyMessage.h"

namespace Build {

class IntPairMessage : public EmptyMessage {
public:
    IntPairMessage(unsigned id, int32_t first, int32_t second) : EmptyMessage(id), m_first(first), m_second(second) {}

    int32_t GetFirst() const { return m_first; }
    int32_t GetSecond() const { return m_second; }

private:
    int32_t m_first;
    int32_t m_second;
};

} // namespace Build

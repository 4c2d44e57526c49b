#pragma once
#include <cstdint>

namespace Build {

// The random picks of zones: a 15-bit generator of their own, seeded from the
// wall clock in seconds when it is made, so that picks made within one second
// agree. The toolbox's shared generator, which start-up seeds once, is never touched.
class ClockSeededRandom {
public:
    using Clock = uint32_t (*)();
    static constexpr int RandMax = 32767;

    ClockSeededRandom();
    int Next();

    // Tests hand in a clock of their own; null restores the wall clock. Returns the previous one.
    static Clock SetClock(Clock clock);

private:
    uint32_t m_state;
};

} // namespace Build

#pragma once
#include <cstdint>

namespace Build {

class HumanResource;

// Until the organisation window lets the player hire, a new level hires every
// worker of the pool by message 4 and puts those hired in one crew.
class StandInHiring {
public:
    static constexpr uint8_t Crew = 1;

    // Answers how many were hired (the budget may refuse some); the log says
    // how many, and the money left.
    static int HireAll(HumanResource& workers, uint8_t crew);
};

} // namespace Build

#pragma once
#include <cstdint>
#include "Construction/Geometry/GridPosition.h"

namespace Build {

// A crew of the company: its number and the block where its members rally.
// A stand-in until the workforce is built: it has no members, leader,
// bonuses or orders.
class Crew {
public:
    Crew(uint8_t number, const GridPosition& rallyBlock) : m_number(number), m_rallyBlock(rallyBlock) {}

    uint8_t GetNumber() const { return m_number; }
    const GridPosition& GetRallyBlock() const { return m_rallyBlock; }
    void SetRallyBlock(const GridPosition& block) { m_rallyBlock = block; }

private:
    uint8_t m_number;
    GridPosition m_rallyBlock;
};

} // namespace Build

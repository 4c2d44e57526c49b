#pragma once
#include <cstdint>
#include "Construction/Placeables/IPositionGenerator.h"

namespace Build {

// Tries the cells round its start cell in a square spiral, first east, then
// south, west and north, until one lies outside the occupied zone or the
// tries run out (the last cell tried is then given although occupied). Each
// call goes on from the cell it gave last.
class SpiralPositionGenerator : public IPositionGenerator {
public:
    // The site's placements step one cell in x and z and try 50 times.
    SpiralPositionGenerator(const GridPosition& start, const GridPosition& step, uint32_t maximumTries);

    void NextPosition(GridPosition& position, const RectZone& occupied) override;
    // The origin, "SpiralPositionGenerator_Begin", step, current cell,
    // direction, tries, run length, steps, toggle, "SpiralPositionGenerator_End".
    void Serialize(Tarnwick::Serializer& serializer) override;

    const GridPosition& GetCurrent() const { return m_current; }

private:
    GridPosition m_step;
    GridPosition m_current;
    int32_t m_direction;
    uint32_t m_maximumTries;
    int16_t m_runLength = 2;
    int16_t m_stepsTaken = 0;
    bool m_toggle = false;
};

} // namespace Build

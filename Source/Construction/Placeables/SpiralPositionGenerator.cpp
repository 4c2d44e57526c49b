/*
 * Finds a free cell for a placement by moving on from the cell given last, in legs that grow
 * longer, until the occupied zone no longer covers the candidate. Cell, direction, run length,
 * steps and toggle stay in the object between calls, so the walk resumes where it stopped. Saving
 * and loading pass the same state in one fixed order, and a loaded generator continues the same
 * walk.
 */
#include "Construction/Placeables/SpiralPositionGenerator.h"
#include <string>
#include "Construction/Geometry/Orientation.h"
#include "Construction/Geometry/RectZone.h"
#include "Serializer.h"

namespace Build {

namespace {

bool IsOccupied(const RectZone& occupied, const GridPosition& cell) {
    // The far edges are excluded: a rectangle from 2 to 4 covers 2 and 3.
    for (const Rectangle& r : occupied.GetRectangles())
        if (cell.x >= r.x0 && cell.x < r.x1 && cell.z >= r.z0 && cell.z < r.z1) return true;
    return false;
}

// East, South, West, North and round, a quarter clockwise seen from above.
int32_t TurnClockwise(int32_t side) {
    switch (side) {
    case Orientations::East: return Orientations::South;
    case Orientations::South: return Orientations::West;
    case Orientations::West: return Orientations::North;
    default: return Orientations::East;
    }
}

void SerializeCell(Tarnwick::Serializer& s, GridPosition& cell) {
    s.ReadWrite16(cell.x);
    s.ReadWrite16(cell.floor);
    s.ReadWrite16(cell.z);
}

} // namespace

SpiralPositionGenerator::SpiralPositionGenerator(const GridPosition& start, const GridPosition& step,
                                                 uint32_t maximumTries)
    : IPositionGenerator(start), m_step(step), m_current(start), m_direction(Orientations::East),
      m_maximumTries(maximumTries) {}

void SpiralPositionGenerator::NextPosition(GridPosition& position, const RectZone& occupied) {
    GridPosition candidate = m_current;
    // A free current cell is given again without a move, so two calls with an unchanged zone give
    // the same cell.
    for (uint32_t tries = 0; IsOccupied(occupied, candidate) && tries < m_maximumTries; ++tries) {
        // The turn comes before the move, and the run grows on every second turn. The initial
        // values give one move east, two south, three west, three north, four east.
        if (++m_stepsTaken >= m_runLength) {
            m_direction = TurnClockwise(m_direction);
            m_stepsTaken = 0;
            if (m_toggle) ++m_runLength;
            m_toggle = !m_toggle;
        }
        int16_t dx = 0, dz = 0;
        switch (m_direction) {
        case Orientations::East: dx = 1; break;
        case Orientations::South: dz = 1; break;
        case Orientations::West: dx = -1; break;
        default: dz = -1; break;
        }
        candidate.x = int16_t(candidate.x + dx * m_step.x);
        candidate.z = int16_t(candidate.z + dz * m_step.z);
    }
    m_current = candidate;
    position = candidate;
}

void SpiralPositionGenerator::Serialize(Tarnwick::Serializer& s) {
    IPositionGenerator::Serialize(s);
    s.Mark("SpiralPositionGenerator_Begin");
    SerializeCell(s, m_step);
    SerializeCell(s, m_current);
    s.SerializeInt(m_direction);
    s.SerializeInt(m_maximumTries);
    s.ReadWrite16(m_runLength);
    s.ReadWrite16(m_stepsTaken);
    s.SerializeByte(m_toggle);
    // NextPosition would treat an unknown direction as north, so a bad value would otherwise go
    // unnoticed.
    if (s.IsReading() && (m_direction < Orientations::North || m_direction > Orientations::East))
        s.Refuse("The spiral's direction " + std::to_string(m_direction) + ", which is no side,");
    s.Mark("SpiralPositionGenerator_End");
}

} // namespace Build

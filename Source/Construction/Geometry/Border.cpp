/*
 * Keeps the ends of a run twice, as given and sorted by (x, z). Construction sorts them once
 * through Order; the setters then write a given end and its sorted twin together without sorting
 * again. Serialize carries all four points, so a moved run comes back as it stood.
 */
#include "Construction/Geometry/Border.h"
#include "Serializer.h"

namespace Build {

Border::Border(const GridPoint& start, const GridPoint& end, int32_t side, int16_t floor)
    : m_start(start), m_end(end), m_side(side), m_floor(floor) {
    Order();
}

Border::Border(const Border& other)
    : m_start(other.m_start), m_end(other.m_end), m_side(other.m_side), m_floor(other.m_floor) {
    Order();
}

void Border::Order() {
    const bool startFirst = m_start.x < m_end.x || (m_start.x == m_end.x && m_start.z < m_end.z);
    m_low = startFirst ? m_start : m_end;
    m_high = startFirst ? m_end : m_start;
}

void Border::SetStart(const GridPoint& point) { m_start = m_low = point; }

void Border::SetEnd(const GridPoint& point) { m_end = m_high = point; }

void Border::SetStartCoordinate(int16_t value) {
    // Differing x means a run along x: (3,5) to (9,5) with value 4 starts at (4,5). Equal x, a
    // one-cell run included, moves z instead.
    if (m_low.x != m_high.x)
        m_low.x = m_start.x = value;
    else
        m_low.z = m_start.z = value;
}

void Border::SetEndCoordinate(int16_t value) {
    if (m_low.x != m_high.x)
        m_high.x = m_end.x = value;
    else
        m_high.z = m_end.z = value;
}

GridPoint Border::GetRunDirection() const {
    if (m_side == 0 || m_side == 1) return GridPoint(1, 0);
    if (m_side == 2 || m_side == 3) return GridPoint(0, 1);
    return GridPoint(0, 0);
}

void Border::Serialize(Tarnwick::Serializer& s) {
    s.Mark("Border_begin");
    for (GridPoint* p : {&m_start, &m_end, &m_low, &m_high}) {
        s.ReadWrite16(p->x);
        s.ReadWrite16(p->z);
    }
    s.SerializeInt(m_side);
    s.ReadWrite16(m_floor);
    s.Mark("Border_end");
}

} // namespace Build

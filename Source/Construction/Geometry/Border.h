#pragma once
#include <cstdint>
#include "Construction/Geometry/GridPoint.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

// One straight run of border cells along one side of a zone: its two ends as
// given and the same two in (x, z) order. Moving an end moves it in both forms
// and never reorders, so callers that move the ends keep the start as the low end.
class Border {
public:
    // side: orientation code of the zone side, 0 north, 1 south, 2 west, 3 east.
    Border(const GridPoint& start, const GridPoint& end, int32_t side, int16_t floor);
    Border(const Border& other);
    Border& operator=(const Border& other) = default;
    virtual ~Border() = default;

    virtual int GetKind() const { return 2; }
    virtual void Serialize(Tarnwick::Serializer& serializer);

    void SetStart(const GridPoint& point);
    void SetEnd(const GridPoint& point);
    // Moves the low end along the run (x for a run along x, z otherwise).
    void SetStartCoordinate(int16_t value);
    void SetEndCoordinate(int16_t value);
    // (1, 0) along the north and south sides, (0, 1) along west and east.
    GridPoint GetRunDirection() const;

    const GridPoint& GetStart() const { return m_start; }
    const GridPoint& GetEnd() const { return m_end; }
    const GridPoint& GetLow() const { return m_low; }
    const GridPoint& GetHigh() const { return m_high; }
    int32_t GetSide() const { return m_side; }
    int16_t GetFloor() const { return m_floor; }

private:
    void Order();

    GridPoint m_start, m_end, m_low, m_high;
    int32_t m_side;
    int16_t m_floor;
};

} // namespace Build

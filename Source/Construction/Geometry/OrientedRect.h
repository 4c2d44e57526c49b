#pragma once
#include <cstdint>
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Geometry/Rectangle.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Lego/LegoDirection.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

// A rectangle of site cells seen from a facing direction: local offsets
// (u, v) from the corner where a layout starts, v along the facing direction
// and u a quarter turn counter-clockwise from it, so that one layout fills a
// rectangle facing any side. Offsets map to grid corners; a value type.
class OrientedRect {
public:
    // Fills every field from the facing direction (1, 3, 5, 7 or 8); any
    // other code leaves a frame that maps every offset to (0, floor, 0).
    void Init(LegoDirection code, const Rectangle& rectangle, int16_t floor);
    // The site corner (x, floor, z) of the local offset.
    GridPosition LocalToCell(int16_t u, int16_t v) const;
    GridPosition LocalToCell(const GridPoint& uv) const { return LocalToCell(uv.x, uv.z); }
    // The minimum cell of a component of the type whose anchor is the given
    // corner, its size taken in the frame's direction; only NORTH, EAST and
    // WEST move it.
    GridPosition GetFootprintCorner(const GridPosition& anchor, LegoComponentType type) const;
    // The same for an extent measured along u (x of the size) and v (z of it).
    GridPosition GetFootprintCornerForSize(const GridPosition& anchor, const GridPoint& size) const;
    // The code, then origin, far corner, rectangle, floor and steps as 16-bit
    // values, then the swap flag; no marks of its own.
    void Serialize(Tarnwick::Serializer& serializer);

    LegoDirection GetCode() const { return LegoDirection(m_code); }
    const Rectangle& GetRectangle() const { return m_rectangle; }
    int16_t GetFloor() const { return m_floor; }
    GridPoint GetOrigin() const { return GridPoint(m_originU, m_originV); }
    GridPoint GetFarCorner() const { return GridPoint(m_farU, m_farV); }
    int16_t GetStepU() const { return m_stepU; }
    int16_t GetStepV() const { return m_stepV; }
    bool IsSwapped() const { return m_swap; }

private:
    uint32_t m_code = uint32_t(LegoDirections::None);
    int16_t m_originU = 0, m_originV = 0;
    int16_t m_farU = 0, m_farV = 0;
    Rectangle m_rectangle;
    int16_t m_floor = 0;
    int16_t m_stepU = 0, m_stepV = 0;
    bool m_swap = false;
};

} // namespace Build

/*
 * Maps layout offsets to site coordinates for a rectangle facing one of four directions. Init
 * picks an origin corner, a sign for each local axis and whether the axes are exchanged;
 * LocalToCell then needs only those values and no further look at the direction. The footprint
 * functions go by the stored code instead, so Init or Serialize must have filled the frame before
 * either is used.
 */
#include "Construction/Geometry/OrientedRect.h"
#include "Construction/ISiteScene.h"
#include "Serializer.h"

namespace Build {

void OrientedRect::Init(LegoDirection code, const Rectangle& r, int16_t floor) {
    m_code = uint32_t(code);
    m_rectangle = r;
    m_floor = floor;
    // Cleared first so that a code without a case keeps zero steps, which is what sends every
    // offset to the same corner.
    m_originU = m_originV = m_farU = m_farV = 0;
    m_stepU = m_stepV = 0;
    m_swap = false;
    // Origin and far corner in (u axis, v axis) order.
    auto set = [this](int16_t ou, int16_t ov, int16_t fu, int16_t fv, int16_t su, int16_t sv, bool swap) {
        m_originU = ou, m_originV = ov, m_farU = fu, m_farV = fv;
        m_stepU = su, m_stepV = sv, m_swap = swap;
    };
    switch (code) {
    case LegoDirections::North: set(r.x1, r.z1, r.x0, r.z0, -1, -1, false); break;
    // Facing east, u runs toward smaller z and v toward larger x. With x 2 to 6 and z 1 to 4 the
    // origin is (4, 2), and offset (1, 3) gives u 3 and v 5, swapped to x 5, z 3.
    case LegoDirections::East: set(r.z1, r.x0, r.z0, r.x1, -1, 1, true); break;
    case LegoDirections::South:
    case LegoDirections::Unspecified: set(r.x0, r.z0, r.x1, r.z1, 1, 1, false); break;
    case LegoDirections::West: set(r.z0, r.x1, r.z1, r.x0, 1, -1, true); break;
    default: break;
    }
}

GridPosition OrientedRect::LocalToCell(int16_t u, int16_t v) const {
    const int16_t alongU = int16_t(m_stepU * u + m_originU), alongV = int16_t(m_stepV * v + m_originV);
    return m_swap ? GridPosition(alongV, m_floor, alongU) : GridPosition(alongU, m_floor, alongV);
}

GridPosition OrientedRect::GetFootprintCorner(const GridPosition& anchor, LegoComponentType type) const {
    // The scene is asked for the size in this direction, so x and z are subtracted on their own
    // axes without the exchange that GetFootprintCornerForSize makes.
    const GridPoint size = ISiteScene::Get().GetComponentSize(type, LegoDirection(m_code));
    switch (m_code) {
    case LegoDirections::North:
        return GridPosition(int16_t(anchor.x - size.x), anchor.floor, int16_t(anchor.z - size.z));
    case LegoDirections::East: return GridPosition(anchor.x, anchor.floor, int16_t(anchor.z - size.z));
    case LegoDirections::West: return GridPosition(int16_t(anchor.x - size.x), anchor.floor, anchor.z);
    default: return anchor;
    }
}

GridPosition OrientedRect::GetFootprintCornerForSize(const GridPosition& anchor, const GridPoint& size) const {
    const int16_t su = size.x, sv = size.z;
    switch (m_code) {
    case LegoDirections::North: return GridPosition(int16_t(anchor.x - su), anchor.floor, int16_t(anchor.z - sv));
    // The size is in local axes here, so facing east or west its u extent lies along z and its v
    // extent along x. Size (2, 3) at anchor (10, 10) gives (10, 8) facing east and (7, 10) facing
    // west.
    case LegoDirections::East: return GridPosition(anchor.x, anchor.floor, int16_t(anchor.z - su));
    case LegoDirections::West: return GridPosition(int16_t(anchor.x - sv), anchor.floor, anchor.z);
    default: return anchor;
    }
}

void OrientedRect::Serialize(Tarnwick::Serializer& s) {
    s.SerializeInt(m_code);
    // The order of this list is the stored layout. The derived origin and steps are carried along,
    // so a loaded frame works without Init.
    for (int16_t* value : {&m_originU, &m_originV, &m_farU, &m_farV, &m_rectangle.x0, &m_rectangle.z0, &m_rectangle.x1,
                           &m_rectangle.z1, &m_floor, &m_stepU, &m_stepV})
        s.ReadWrite16(*value);
    s.SerializeByte(m_swap);
}

} // namespace Build

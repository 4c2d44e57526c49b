/*
 * Hands out cells around a zone as places to go, using up m_ring as it does so. A call for a
 * position inside the zone may shrink the ring or grow the zone, so an answer depends on the calls
 * before it.
 */
#include "Mechanics/Workforce/EvacuationZone.h"
#include "Construction/ISiteScene.h"

namespace Build {

namespace {
RectZone RingAround(const RectZone& zone) {
    RectZone grown(zone), ring(zone);
    ring.Inflate(1);
    ring.RemoveZone(grown);
    return ring;
}
} // namespace

EvacuationZone::EvacuationZone(const RectZone& zone, int16_t floor)
    : m_zone(zone), m_ring(RingAround(zone)), m_zoneFloor(floor), m_destinationFloor(floor) {}

EvacuationZone::Point EvacuationZone::GetEvacuationPoint(const Point& position) {
    ISiteScene& scene = ISiteScene::Get();
    GridPosition block = scene.WorldToBlock(position);
    if (position.y == 0.0f) block.floor = 5;
    if (block.floor != m_zoneFloor || !m_zone.ContainsPoint(block.ToPoint())) return position;
    if (m_ring.IsEmpty()) {
        // The zone itself grows, so positions in the used-up ring count as inside from now on.
        m_zone.Inflate(1);
        m_ring = RingAround(m_zone);
        if (m_ring.IsEmpty()) return position;
    }
    m_ring.Normalize();
    const Rectangle box = m_ring.GetBoundingBox();
    for (int16_t z = box.z0; z < box.z1; ++z) {
        const GridPoint cell(box.x0, z);
        if (!m_ring.ContainsPoint(cell)) continue;
        const Point point = scene.GetBlockCentre(GridPosition(box.x0, m_destinationFloor, z));
        const bool walkable = scene.HasPathSectorAt(point);
        // Taken out before the answer is given, so a blocked cell isn't tried again and a walkable
        // one isn't given twice.
        m_ring.RemoveCell(cell);
        if (walkable) return point;
        if (m_ring.IsEmpty()) return GetEvacuationPoint(position);
    }
    return position;
}

} // namespace Build

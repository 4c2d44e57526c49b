/*
 * Answers, actor by actor, where someone standing in a zone being emptied must walk.
 * GetDestination takes cells out of m_target until one has a path sector and calls Refill when the
 * target is empty, so the derived classes decide where actors are sent. Each derived constructor
 * fills the first target itself, and every answer uses up part of what the next one finds.
 */
#include "Construction/Building/ClearingEvacuation.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/BuildingSite.h"
#include "Construction/ISiteScene.h"
#include "Construction/Sectors/SectorGrid.h"

namespace Build::BuildingConstruction {

ClearingEvacuation::ClearingEvacuation(BuildingManager& manager, const RectZone& zone, int16_t floor)
    : m_manager(manager), m_zone(zone), m_zoneFloor(floor) {}

ClearingEvacuation::Point ClearingEvacuation::GetDestination(const Point& actor) {
    const ISiteScene& scene = ISiteScene::Get();
    GridPosition block = scene.WorldToBlock(actor);
    if (actor.y == 0.0f) block.floor = GroundHeightFloor;
    if (block.floor != m_zoneFloor || !m_zone.ContainsPoint(block.ToPoint())) return actor;
    for (int refills = 0; refills <= MaxRefills; ++refills) {
        if (m_target.IsEmpty()) {
            Refill();
            continue;
        }
        m_target.Normalize();
        const Rectangle box = m_target.GetBoundingBox();
        // One answer tries only the column at the target's lowest x. If that yields nothing while
        // cells remain elsewhere, the actor stays where it is and a later call goes on with what
        // is left.
        const int16_t x = box.x0;
        bool usedUp = false;
        for (int16_t z = box.z0; z < box.z1; ++z) {
            const GridPoint cell(x, z);
            if (!m_target.ContainsPoint(cell)) continue;
            const Point centre = scene.GetBlockCentre(GridPosition(x, m_targetFloor, z));
            m_target.RemoveCell(cell);
            if (scene.HasPathSectorAt(centre)) return centre;
            if (m_target.IsEmpty()) {
                usedUp = true;
                break;
            }
        }
        if (!usedUp) return actor;
    }
    return actor;
}

FloorEvacuation::FloorEvacuation(BuildingManager& manager, const RectZone& zone, int16_t floor)
    : ClearingEvacuation(manager, zone, floor), m_current(floor) {
    PrepareTarget(true);
}

void FloorEvacuation::PrepareTarget(bool keep) {
    const ISiteScene& scene = ISiteScene::Get();
    const ExcavationArea* excavation = m_manager.GetExcavationArea().get();
    const int16_t lowest =
        excavation ? int16_t(scene.GetGroundFloor() - excavation->GetDepth()) : scene.GetGroundFloor();
    // With ground floor 5 and a depth of 2, floor 5 is emptied to 4, then to 3, and from then on
    // to the ring on floor 5. The descent ends on equality, so the start floor must not lie below
    // lowest.
    if (m_current == lowest) {
        m_targetFloor = scene.GetGroundFloor();
        BuildingSite::ExpandZoneInto(m_zone, m_zoneFloor, m_target, m_targetFloor, keep);
        return;
    }
    m_current = int16_t(m_current - 1);
    m_target = m_manager.GetSectorGrid(m_current)->GetSectorsZone(0);
    m_targetFloor = m_current;
}

GroundEvacuation::GroundEvacuation(BuildingManager& manager, int16_t floor)
    : ClearingEvacuation(manager, RectZone(), floor) {
    m_targetFloor = ISiteScene::Get().GetGroundFloor();
    // Without an excavation the zone stays empty, so GetDestination hands back each actor's own
    // position.
    if (const ExcavationArea* excavation = manager.GetExcavationArea().get())
        m_zone.AddZone(excavation->GetFootprint());
    BuildingSite::ExpandZoneInto(m_zone, m_zoneFloor, m_target, m_targetFloor, true);
}

void GroundEvacuation::Refill() {
    m_targetFloor = ISiteScene::Get().GetGroundFloor();
    BuildingSite::ExpandZoneInto(m_zone, m_zoneFloor, m_target, m_targetFloor, false);
}

} // namespace Build::BuildingConstruction

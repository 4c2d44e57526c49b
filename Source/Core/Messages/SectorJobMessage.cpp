/*
 * Builds the job requests that start from sectors and names each after a sector's type; the name
 * stays empty when there is no type to ask.
 */
#include "Core/Messages/SectorJobMessage.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/Sector.h"

namespace Build {

// A null sector still enters the list, as its one entry.
SectorJobMessage::SectorJobMessage(const std::shared_ptr<Sector>& sector, int16_t floor, int32_t choiceSet)
    : Message(MSG_GENERATE_SECTOR_JOBS), m_floor(floor), m_choiceSet(choiceSet), m_sectors{sector} {
    if (sector && sector->GetSectorType()) m_name = sector->GetSectorType()->GetName();
}

SectorJobMessage::SectorJobMessage(int16_t floor, const Sectors& all, const Sectors& inside, const Sectors& scaffolded)
    : Message(MSG_REGENERATE_SECTOR_JOBS), m_floor(floor), m_sectors(all), m_inside(inside), m_scaffolded(scaffolded) {
    // The first entry must not be null, since only emptiness is tested.
    if (!all.empty() && all.front()->GetSectorType()) m_name = all.front()->GetSectorType()->GetName();
}

} // namespace Build

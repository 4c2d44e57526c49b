/*
 * Keeps a portal's list of sectors and the sectors' own portal lists in step: attaching and
 * detaching change both sides, while a replacement leaves the old sector's list as it was. The
 * portal owns its own lifetime, since the detach that empties the list also deletes it.
 */
#include "PathFinding/PortalMultipleConnection.h"
#include <algorithm>
#include "PathFinding/PathFinder.h"
#include "PathFinding/Sector.h"
#include "Serializer.h"

namespace Tarnwick {
namespace PathFinding {

void PortalMultipleConnection::AttachSector(Sector* sector) {
    if (!sector) return;
    sector->AddPortal(this);
    m_sectors.push_back(sector);
}

void PortalMultipleConnection::Detach(Sector* sector) {
    if (!sector) return;
    auto it = std::find(m_sectors.begin(), m_sectors.end(), sector);
    if (it == m_sectors.end()) return;
    sector->RemovePortal(this);
    m_sectors.erase(it);
    if (m_sectors.empty()) {
        // Unregistered while the object still exists, because the next statement frees it. After a
        // Detach that may have removed the last sector, the caller must not touch the portal
        // again.
        PathFinder::GetInstance().UnregisterPortal(this);
        delete this;
    }
}

void PortalMultipleConnection::ReplaceSector(Sector* old, Sector* replacement) {
    for (Sector*& s : m_sectors)
        if (s == old) {
            s = replacement;
            // Listed on the new sector too, so that searches from it see the portal.
            if (replacement && !replacement->HasPortal(this)) replacement->AddPortal(this);
        }
}

bool PortalMultipleConnection::Connects(const Sector* sector) const {
    return std::find(m_sectors.begin(), m_sectors.end(), sector) != m_sectors.end();
}

void PortalMultipleConnection::Serialize(Serializer& s) {
    s.Mark("PortalMultipleConnection");
    m_searchStamp = 0;
    s.Mark("EndPortalMultipleConnection");
}

} // namespace PathFinding
} // namespace Tarnwick

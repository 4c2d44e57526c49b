/*
 * Holds the two sides of a portal and the link back from each sector, for the portal kinds built
 * on it. A side may be null for a while, but when Detach leaves both null the portal unregisters
 * and deletes itself. In a save the sides are sector indices, so the sectors must be countable in
 * the path finder before a portal is read.
 */
#include "PathFinding/PortalPair.h"
#include "PathFinding/PathFinder.h"
#include "PathFinding/Sector.h"
#include "Serializer.h"

namespace Tarnwick {
namespace PathFinding {

PortalPair::PortalPair(int32_t kind, Sector* a, Sector* b) : Portal(kind), m_sectorA(a), m_sectorB(b) {
    if (a) a->AddPortal(this);
    if (b) b->AddPortal(this);
}

// Fills the first free side, A before B, and leaves the sector's own list alone, unlike the
// constructor. With both sides taken the call changes nothing.
void PortalPair::AttachSector(Sector* sector) {
    if (!m_sectorA)
        m_sectorA = sector;
    else if (!m_sectorB)
        m_sectorB = sector;
}

// A null sector means both sides, which makes Detach(nullptr) the way to dispose of a portal. The
// pointer is dead afterwards.
void PortalPair::Detach(Sector* sector) {
    if (m_sectorA && (!sector || sector == m_sectorA)) {
        m_sectorA->RemovePortal(this);
        m_sectorA = nullptr;
    }
    if (m_sectorB && (!sector || sector == m_sectorB)) {
        m_sectorB->RemovePortal(this);
        m_sectorB = nullptr;
    }
    if (!m_sectorA && !m_sectorB) {
        PathFinder::GetInstance().UnregisterPortal(this);
        delete this;
    }
}

void PortalPair::ReplaceSector(Sector* old, Sector* replacement) {
    // Both fields when the portal joins a sector to itself, so none is left dangling.
    if (m_sectorA == old) {
        m_sectorA = replacement;
        if (replacement) replacement->AddPortal(this);
    }
    if (m_sectorB == old) {
        m_sectorB = replacement;
        if (replacement) replacement->AddPortal(this);
    }
}

// For a portal that joins a sector to itself the answer is that same sector, not null.
Sector* PortalPair::OtherSector(const Sector* sector) const {
    if (sector == m_sectorA) return m_sectorB;
    if (sector == m_sectorB) return m_sectorA;
    return nullptr;
}

void PortalPair::SerializeSectors(Serializer& s) {
    m_searchStamp = 0;
    PathFinder& finder = PathFinder::GetInstance();
    if (s.IsWriting()) {
        uint32_t a = m_sectorA ? uint32_t(finder.GetSectorIndex(m_sectorA)) : Serializer::NullId;
        uint32_t b = m_sectorB ? uint32_t(finder.GetSectorIndex(m_sectorB)) : Serializer::NullId;
        s.ReadWrite32(a);
        s.ReadWrite32(b);
        return;
    }
    Sector* sectors[2] = {nullptr, nullptr};
    for (Sector*& sector : sectors) {
        uint32_t index = 0;
        s.ReadWrite32(index);
        if (index == Serializer::NullId) continue;
        // Checked while still unsigned, before the cast to int: with 10 sectors, index 9 passes
        // and 10 throws.
        if (index >= uint32_t(finder.GetSectorCount()))
            throw Stream::FileError("Damaged save " + s.GetFileName() + ": portal joins sector " +
                                    std::to_string(index) + " of " + std::to_string(finder.GetSectorCount()));
        sector = finder.GetSectorForIndex(int(index));
    }
    // The sectors list the portal by index; the lists are resolved afterwards.
    m_sectorA = sectors[0];
    m_sectorB = sectors[1];
}

} // namespace PathFinding
} // namespace Tarnwick

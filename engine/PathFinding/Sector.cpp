/*
 * Keeps a sector's portal list right while the sector is released, merged, cut or saved. TryMerge
 * widens this box over a neighbour, moves the neighbour's portals across with HandOverPortals and
 * then joins portals that can absorb one another. A cut goes the other way:
 * TransferPortalsToPieces relinks the portals to the pieces before it lets go of them. Loading
 * takes two steps, as Serialize reads portal numbers that ResolvePortalIndices later turns into
 * pointers through the path finder.
 */
#include "PathFinding/Sector.h"
#include <algorithm>
#include "PathFinding/DumpText.h"
#include "PathFinding/PathFinder.h"
#include "PathFinding/Portal.h"
#include "Serializer.h"

namespace Tarnwick {
namespace PathFinding {

Sector::~Sector() { ReleasePortals(); }

void Sector::ReleasePortals() {
    // Starts again at the front each time, because Detach can change the list and would upset an
    // iterator.
    while (!m_portals.empty()) {
        Portal* p = m_portals.front();
        if (p->GetKind() != Portal::Dynamic) p->Detach(nullptr); // deletes p
        // The entry goes in any case; p is compared, never used, from here on.
        RemovePortal(p);
    }
}

void Sector::RemovePortal(Portal* portal) {
    // A portal that is not listed changes nothing, so callers may repeat a removal that Detach has
    // already made.
    m_portals.erase(std::remove(m_portals.begin(), m_portals.end(), portal), m_portals.end());
}

bool Sector::HasPortal(const Portal* portal) const {
    return std::find(m_portals.begin(), m_portals.end(), portal) != m_portals.end();
}

Portal* Sector::FindPortalTo(const Sector* other) const {
    for (Portal* p : m_portals)
        if (p->GetKind() != Portal::Dynamic && p->Connects(other)) return p;
    return nullptr;
}

// On false both sectors are unchanged. On true the other sector keeps its old box but has no
// portals left; it is neither deleted here nor taken out of a SectorIndex. Boxes with x from 0 to
// 4 and from 4 to 9 and equal y and z become one with x from 0 to 9.
bool Sector::TryMerge(Sector* other) {
    Portal* p = FindPortalTo(other);
    if (!p || !p->SpansWholeSharedEdge()) return false;
    const GridBox& o = other->GetBox();
    GridBox merged;
    merged.minX = std::min(m_box.minX, o.minX);
    merged.minY = std::min(m_box.minY, o.minY);
    merged.minZ = std::min(m_box.minZ, o.minZ);
    merged.maxX = std::max(m_box.maxX, o.maxX);
    merged.maxY = std::max(m_box.maxY, o.maxY);
    merged.maxZ = std::max(m_box.maxZ, o.maxZ);
    m_box = merged;
    other->HandOverPortals(this);
    MergeCollinearPortals();
    return true;
}

void Sector::HandOverPortals(Sector* target) {
    while (!m_portals.empty()) {
        Portal* q = m_portals.front();
        // After the merge a portal to the target would join the target to itself, so it is
        // dropped; a portal to a third sector changes its end instead.
        if (!q->Connects(target)) {
            q->ReplaceSector(this, target);
        } else if (q->GetKind() != Portal::Dynamic) {
            q->Detach(nullptr); // deletes q and takes it out of both lists
        }
        RemovePortal(q);
    }
}

void Sector::MergeCollinearPortals() {
    for (size_t i = 0; i < m_portals.size(); ++i) {
        Portal* p = m_portals[i];
        // Comparing with earlier entries meets each pair once, from its later side. If p at 3
        // absorbs q at 1, p moves to 2, and j wraps from the largest size_t to 0 so that the grown
        // p is tried on all earlier portals again.
        for (size_t j = 0; j < i; ++j) {
            Portal* q = m_portals[j];
            if (q == p || !p->TryAbsorb(q)) continue;
            // q is gone: find p again and rescan from the start of the list.
            i = size_t(std::find(m_portals.begin(), m_portals.end(), p) - m_portals.begin());
            j = size_t(-1);
        }
    }
}

void Sector::CollectEdges(std::vector<WallSegment>& edges) const {
    float x0 = m_box.minX, y0 = m_box.minY, x1 = m_box.maxX, y1 = m_box.maxY;
    edges.push_back({x0, y0, x1, y0});
    edges.push_back({x0, y1, x1, y1});
    edges.push_back({x0, y0, x0, y1});
    edges.push_back({x1, y0, x1, y1});
    for (Portal* p : m_portals) p->SubtractFromEdges(edges);
}

void Sector::RelinkFrom(Sector* old, const Cell&, const SideFlags&) {
    if (old == this) return;
    const std::vector<Portal*>& portals = old->GetPortals();
    // Index and size are read afresh each pass, so the loop still holds if relinking appends to
    // the old sector's list.
    for (size_t i = 0; i < portals.size(); ++i) portals[i]->RelinkToPiece(old, this);
}

void Sector::TransferPortalsToPieces(const std::vector<Sector*>& pieces) {
    // Relinking must come first: ReleasePortals deletes the portals that are not dynamic.
    for (size_t i = 0; i < m_portals.size(); ++i) m_portals[i]->RelinkToPieces(this, pieces);
    ReleasePortals();
}

void Sector::Serialize(Serializer& s) {
    s.Mark("Sector");
    s.ReadWrite16(m_box.minX);
    s.ReadWrite16(m_box.minY);
    s.ReadWrite16(m_box.minZ);
    s.ReadWrite16(m_box.maxX);
    s.ReadWrite16(m_box.maxY);
    s.ReadWrite16(m_box.maxZ);
    PathFinder& finder = PathFinder::GetInstance();
    if (s.IsWriting()) {
        std::vector<int32_t> indices;
        indices.reserve(m_portals.size());
        // Only listed portals have an index; dynamic ones register again after a load.
        for (Portal* p : m_portals)
            if (p->GetKind() != Portal::Dynamic) indices.push_back(finder.GetPortalIndex(p));
        uint32_t count = uint32_t(indices.size());
        s.ReadWrite32(count);
        for (int32_t& index : indices) s.ReadWrite32(index);
        return;
    }
    uint32_t count = 0;
    s.ReadWrite32(count);
    s.RequireCount(count, 4, "sector portal indices");
    // The numbers wait here and m_portals is left alone, since the portals they name must be in
    // the finder before ResolvePortalIndices can run.
    m_pendingPortalIndices.assign(count, 0);
    for (int32_t& index : m_pendingPortalIndices) s.ReadWrite32(index);
}

void Sector::ResolvePortalIndices() {
    PathFinder& finder = PathFinder::GetInstance();
    for (int32_t index : m_pendingPortalIndices) {
        Portal* p = finder.GetPortalForIndex(index);
        // A portal whose block names no sectors (a strap) takes the sectors that list it.
        if (!p->Connects(this)) p->AttachSector(this);
        m_portals.push_back(p);
    }
    m_pendingPortalIndices.clear();
}

void Sector::Dump(Stream& log) const {
    DumpText::Write(log, DumpText::Rectangle(m_box));
    DumpText::Write(log, "\n");
    for (Portal* p : m_portals) p->Dump(log);
}

} // namespace PathFinding
} // namespace Tarnwick

/*
 * Offers a crane as a lift between the walkable sectors under its swing circle during a path
 * search. ConcernsSector tells whether a sector's rectangle touches that circle, OnSectorCreated
 * and OnSectorRemoved keep the sector list and the sectors' own portal entries in step, and Expand
 * adds a walk under the hook followed by lifts to other levels. Boxes and cells are in grid units,
 * while reach and dead radius are in world units, so the distances pass through a conversion with
 * ToWorld first.
 */
#include "Entities/CraneConnection.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "Entities/Crane.h"
#include "PathFinding/PathFinder.h"
#include "PathFinding/PathNode.h"
#include "PathFinding/PathQueue.h"
#include "PathFinding/PathSearchSettings.h"
#include "PathFinding/Sector.h"

namespace Build {

using namespace Tarnwick::PathFinding;

CraneConnection::CraneConnection(const Crane& crane) : PortalMultipleConnection(Dynamic), m_crane(crane) {}

float CraneConnection::DistanceTo(const Point& grid) const {
    const Point world = PathFinder::GetInstance().ToWorld(grid);
    const Tarnwick::Vector3D<float> at = m_crane.GetPosition();
    return std::hypot(world.x - at.x, world.z - at.z);
}

bool CraneConnection::ConcernsSector(Sector* sector) {
    if (!sector) return false;
    const GridBox& box = sector->GetBox();
    const float level = float(box.minZ);
    const float reach = m_crane.GetReach(), dead = m_crane.GetMinRadius();
    const Point corners[4] = {{float(box.minX), float(box.minY), level},
                              {float(box.maxX), float(box.minY), level},
                              {float(box.maxX), float(box.maxY), level},
                              {float(box.minX), float(box.maxY), level}};
    bool allDead = true;
    // Four corners are enough here: a circle is convex, so a rectangle with every corner inside
    // the dead circle lies wholly inside it.
    for (const Point& corner : corners) allDead = allDead && DistanceTo(corner) <= dead;
    if (allDead) return false;
    // The rectangle's point nearest the crane within reach: it holds the
    // crane, some corner, or an edge the swing circle crosses. A crane
    // standing amid a wide ground reaches it too, though no edge is crossed.
    const Point world0 = PathFinder::GetInstance().ToWorld(corners[0]);
    const Point world2 = PathFinder::GetInstance().ToWorld(corners[2]);
    const Tarnwick::Vector3D<float> at = m_crane.GetPosition();
    // Clamping gives the nearest point on each axis: with the crane at x 5 and a span of 10 to 30,
    // nearX is 10, and with the crane at 20 it is 20. The min and max keep the bounds ordered
    // whichever way the world axes run against the grid.
    const float nearX = std::clamp(at.x, std::min(world0.x, world2.x), std::max(world0.x, world2.x));
    const float nearZ = std::clamp(at.z, std::min(world0.z, world2.z), std::max(world0.z, world2.z));
    return std::hypot(nearX - at.x, nearZ - at.z) <= reach;
}

void CraneConnection::OnSectorCreated(Sector* sector) {
    if (!sector || Connects(sector)) return;
    m_sectors.push_back(sector);
    if (!sector->HasPortal(this)) sector->AddPortal(this);
}

void CraneConnection::OnSectorRemoved(Sector* sector) {
    // The list is copied because the loop erases from m_sectors as it goes.
    const std::vector<Sector*> which = sector ? std::vector<Sector*>{sector} : m_sectors;
    for (Sector* s : which) {
        if (!Connects(s)) continue;
        if (s->HasPortal(this)) s->RemovePortal(this);
        m_sectors.erase(std::remove(m_sectors.begin(), m_sectors.end(), s), m_sectors.end());
    }
}

Point CraneConnection::BestCell(const Sector& sector) const {
    const GridBox& box = sector.GetBox();
    const float level = float(box.minZ), reach = m_crane.GetReach(), dead = m_crane.GetMinRadius();
    Point best(0, 0, 0);
    float nearest = std::numeric_limits<float>::max();
    // The upper bounds are exclusive: a box from 4 to 6 offers the centres 4.5 and 5.5.
    for (int x = box.minX; x < box.maxX; ++x)
        for (int y = box.minY; y < box.maxY; ++y) {
            const Point centre(float(x) + 0.5f, float(y) + 0.5f, level);
            const float distance = DistanceTo(centre);
            // The trolley stops short of the mast.
            if (distance >= nearest || distance < dead) continue;
            if (DistanceTo(Point(float(x), float(y), level)) > reach ||
                DistanceTo(Point(float(x + 1), float(y + 1), level)) > reach)
                continue;
            nearest = distance;
            best = centre;
        }
    return best;
}

void CraneConnection::Expand(PathQueue& queue, PathNode* node, const Point& goal, const PathSearchSettings& settings) {
    if (!node || !node->sector || !settings.craneHops || !m_crane.CanWork()) return;
    const int16_t level = node->sector->GetBox().minZ;
    if (CellOf(goal).z == level) return;
    const Point entry = BestCell(*node->sector);
    // BestCell answers the origin when no cell qualifies, so the origin means no lift from here.
    if (entry == Point(0, 0, 0)) return;
    PathNode* under = queue.TakeNode();
    // This node is not pushed; it serves as the parent of the lifts, so a path through one first
    // walks under the hook.
    under->Init(PathNode::Plain, node, goal, entry, settings, 1.0f);
    under->removable = false;
    for (Sector* sector : m_sectors) {
        if (sector->GetBox().minZ == level) continue;
        const Point where = BestCell(*sector);
        if (where == Point(0, 0, 0)) continue;
        PathNode* lift = queue.TakeNode();
        lift->Init(PathNode::Special, under, goal, where, settings, 10.0f);
        lift->sector = sector;
        lift->removable = false;
        queue.Push(lift);
    }
}

} // namespace Build

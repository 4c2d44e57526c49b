/*
 * Gives portals default answers, so that a kind overrides only the hooks it needs: events and
 * edits do nothing, and tests say no. EstimateCost alone computes something, a price for a
 * candidate point.
 */
#include "PathFinding/Portal.h"
#include "PathFinding/PathSearchSettings.h"

namespace Tarnwick {
namespace PathFinding {

bool Portal::ConcernsSector(Sector*) { return false; }
void Portal::OnSectorCreated(Sector*) {}
void Portal::OnSectorRemoved(Sector*) {}
void Portal::RelinkToPiece(Sector*, Sector*) {}
bool Portal::RemoveCell(const Cell&, const SideFlags&) { return false; }
bool Portal::TryAbsorb(Portal*) { return false; }
void Portal::ExtendByCell(const Cell&) {}
void Portal::SubtractFromEdges(std::vector<WallSegment>&) const {}
bool Portal::ContainsCell(const Cell&) const { return false; }
bool Portal::IsOnSharedEdge() const { return false; }
bool Portal::SpansWholeSharedEdge() const { return false; }
// With no node pushed, a search cannot cross a portal that keeps this default.
void Portal::Expand(PathQueue&, PathNode*, const Point&, const PathSearchSettings&) {}
void Portal::RelinkToPieces(Sector*, const std::vector<Sector*>&) {}
void Portal::Dump(Stream&) const {}

float Portal::EstimateCost(const Point& candidate, const Point& from, const Point& goal,
                           const PathSearchSettings& settings) const {
    // The callback replaces only the step: 3 from `from` and 4 to the goal give 7, while a
    // callback returning 10 makes it 14. stepCost and the heuristic callback play no part.
    float step = settings.costCallback ? settings.costCallback(from, candidate) : Distance(candidate, from);
    return Distance(candidate, goal) + step;
}

} // namespace PathFinding
} // namespace Tarnwick

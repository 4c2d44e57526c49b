/*
 * Prices the nodes of a search and moves them to and from saves. Init builds on the parent's g and
 * sector, so those must be set before its children are made. Serialize stores the sector as an
 * index into the finder's list, so the sectors must be loaded before the nodes.
 */
#include "PathFinding/PathNode.h"
#include "PathFinding/PathFinder.h"
#include "PathFinding/PathSearchSettings.h"
#include "PathFinding/Sector.h"
#include "Serializer.h"

namespace Tarnwick {
namespace PathFinding {

void PathNode::Init(int32_t kind_, PathNode* parent_, const Point& goal, const Point& position_,
                    const PathSearchSettings& settings, float factor) {
    kind = kind_;
    position = position_;
    if (parent_) {
        parent = parent_;
        sector = parent_->sector;
        // With a distance of 3, stepCost 1, factor 2 and a parent's g of 10, g becomes (3 + 1) * 2
        // + 10 = 18.
        g = (Distance(position, parent_->position) + settings.stepCost) * factor + parent_->g;
        h = Distance(position, goal);
        // Off the goal's level a distance of 5 counts as 100, which draws the search towards nodes
        // on that level.
        if (position.z != goal.z) h *= 20.0f;
    } else {
        parent = nullptr;
        sector = nullptr;
        g = 0.0f;
        h = 0.0f;
    }
    removable = true;
    avoidanceOff = true;
    // The callback's cost stands for the whole step, so stepCost and factor drop out. Without a
    // cost callback the heuristic callback is not asked.
    if (settings.costCallback && parent_) {
        g = settings.costCallback(parent_->position, position) + parent_->g;
        if (settings.heuristicCallback) h = settings.heuristicCallback(position, goal);
    }
}

void PathNode::Serialize(Serializer& s) {
    s.Mark("PathNode");
    s.ReadWrite32(g);
    s.ReadWrite32(h);
    s.ReadWrite32(kind);
    PathFinder& finder = PathFinder::GetInstance();
    uint32_t index = sector ? uint32_t(finder.GetSectorIndex(sector)) : Serializer::NullId;
    s.ReadWrite32(index);
    if (s.IsWriting()) return;
    sector = nullptr;
    if (index != Serializer::NullId) {
        if (index >= uint32_t(finder.GetSectorCount()))
            throw Stream::FileError("Damaged save " + s.GetFileName() + ": path node in sector " +
                                    std::to_string(index) + " of " + std::to_string(finder.GetSectorCount()));
        sector = finder.GetSectorForIndex(int(index));
    }
    // The block holds no position: the node stands at the centre of its sector,
    // a walkable place, until its owner plans again.
    parent = nullptr;
    position = Point();
    if (sector) {
        const GridBox& b = sector->GetBox();
        position = finder.ToWorld(Point((b.minX + b.maxX) * 0.5f, (b.minY + b.maxY) * 0.5f, b.minZ));
    }
    removable = true;
    avoidanceOff = true;
}

} // namespace PathFinding
} // namespace Tarnwick

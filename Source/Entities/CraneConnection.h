#pragma once
#include "PathFinding/PortalMultipleConnection.h"

namespace Build {

class Crane;

// The crane's link in the walkable graph: the sectors under its swing circle
// (outside its mast's dead circle) are joined through it, so that a search
// for a vehicle bound for another level may plan a lift by the crane. The
// crane owns it and registers it with the path finder once it stands.
class CraneConnection : public Tarnwick::PathFinding::PortalMultipleConnection {
public:
    using Point = Tarnwick::PathFinding::Point;
    using Sector = Tarnwick::PathFinding::Sector;

    explicit CraneConnection(const Crane& crane);

    // The four corners within reach, or the reach crossing into the
    // rectangle, unless all four corners lie inside the dead circle.
    bool ConcernsSector(Sector* sector) override;
    void OnSectorCreated(Sector* sector) override;
    // One sector, or every listed one with none.
    void OnSectorRemoved(Sector* sector) override;
    // The crane, not a sector, decides when it goes.
    void Detach(Sector*) override {}
    // From the node's sector, a step to the cell nearest the crane, then a
    // lift (kind 5, ten times the cost) to each served sector on another
    // level; only for a working crane, a search that allows lifts and a goal
    // on another level.
    void Expand(Tarnwick::PathFinding::PathQueue& queue, Tarnwick::PathFinding::PathNode* node, const Point& goal,
                const Tarnwick::PathFinding::PathSearchSettings& settings) override;
    // The centre of the sector's cell nearest the crane, outside the dead
    // circle, with two opposite corners within reach (grid coordinates); the
    // origin when none has.
    Point BestCell(const Sector& sector) const;

private:
    // Horizontal distance from the crane to a grid point, in world units.
    float DistanceTo(const Point& grid) const;

    const Crane& m_crane;
};

} // namespace Build

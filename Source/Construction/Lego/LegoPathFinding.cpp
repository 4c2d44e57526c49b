/*
 * Holds the program-wide path-finding switch, off at start, and chooses between adding a block to
 * the walkable graph and removing it.
 */
#include "Construction/Lego/LegoPathFinding.h"

namespace Build {

namespace {
bool g_pathFindingEnabled = false;
}

bool IsPathFindingEnabled() { return g_pathFindingEnabled; }

void SetPathFindingEnabled(bool enabled) { g_pathFindingEnabled = enabled; }

void UpdatePathBlock(ILegoPathServices& services, const ILegoPathServices::Point& point,
                     const ILegoPathServices::SideFlags& flags) {
    const bool allClosed = flags[0] && flags[1] && flags[2] && flags[3];
    // Flags {1, 1, 1, 0} add the block only where no sector exists.
    if (allClosed || services.HasSectorAt(point))
        services.RemoveBlock(point, flags);
    else
        services.AddBlock(point, flags);
}

} // namespace Build

#pragma once
#include "Construction/Lego/ILegoPathServices.h"

namespace Build {

// The switch of the path-finding updates: lego components change the walkable
// space only while it is on, which the rule effects do while they apply.
bool IsPathFindingEnabled();
void SetPathFindingEnabled(bool enabled);

// Turns the switch on for its lifetime and back to what it was after.
class PathFindingScope {
public:
    PathFindingScope() : m_previous(IsPathFindingEnabled()) { SetPathFindingEnabled(true); }
    ~PathFindingScope() { SetPathFindingEnabled(m_previous); }
    PathFindingScope(const PathFindingScope&) = delete;
    PathFindingScope& operator=(const PathFindingScope&) = delete;

private:
    bool m_previous;
};

// A block with all sides closed, or one the graph already holds, is taken out
// (or re-linked by the flags); any other is added.
void UpdatePathBlock(ILegoPathServices& services, const ILegoPathServices::Point& point,
                     const ILegoPathServices::SideFlags& flags);

} // namespace Build

#include "Core/Scene/GamePathServices.h"
#include "Core/Scene/GameScene.h"
#include "PathFinding/PathFinder.h"

namespace Build {

namespace {
Tarnwick::PathFinding::PathFinder& Finder() { return Tarnwick::PathFinding::PathFinder::GetInstance(); }
} // namespace

GamePathServices& GamePathServices::GetInstance() {
    static GamePathServices instance;
    return instance;
}

bool GamePathServices::IsReady() { return Finder().GetLevelCount() > 0; }

GamePathServices::Point GamePathServices::GetBlockCentre(const GridPosition& block) const {
    return GameScene::GetInstance().GetBlockCentre(block, false);
}

GamePathServices::Point GamePathServices::BlockCornerToWorld(const GridPosition& block) const {
    return GameScene::GetInstance().BlockCornerToWorld(block);
}

bool GamePathServices::HasSectorAt(const Point& world) const { return Finder().HasSectorAt(world); }

// The open sides come from the wall tables, which batched edits leave for the
// end: those waiting are applied first. The path finder answers for the sides
// on its sector's border; a side inside the sector is open as well, or a wall
// put on a large floor would close the whole block.
bool GamePathServices::GetOpenSides(const Point& world, std::array<bool, 4>& open) const {
    using namespace Tarnwick::PathFinding;
    if (m_pending) {
        Finder().EndEdits();
        Finder().BeginEdits();
        m_pending = false;
    }
    if (!Finder().GetOpenSides(world, open)) return false;
    const Point grid = Finder().ToGrid(world);
    const Sector* sector = Finder().SectorAt(grid);
    for (int side = 0; side < SideCount; ++side) {
        const Point next(grid.x + float(DirectionX[side]), grid.y + float(DirectionY[side]), grid.z);
        if (Finder().SectorAt(next) == sector) open[size_t(side)] = true;
    }
    return true;
}

void GamePathServices::AddBlock(const Point& world, const SideFlags& flags) {
    Finder().AddBlock(world, flags);
    Edited();
}

void GamePathServices::RemoveBlock(const Point& world, const SideFlags& flags) {
    Finder().RemoveBlock(world, flags);
    Edited();
}

void GamePathServices::AddStairs(const std::vector<Point>& points, const std::vector<uint8_t>& flags) {
    Finder().AddStairs(points, flags);
    Edited();
}

void GamePathServices::RemovePortal(const Point& a, const Point& b) {
    Finder().RemovePortal(a, b);
    Edited();
}

void GamePathServices::BeginBatch() {
    if (m_depth++ == 0) Finder().BeginEdits();
}

void GamePathServices::EndBatch() {
    if (m_depth == 0 || --m_depth > 0) return;
    m_pending = false;
    Finder().EndEdits();
}

} // namespace Build

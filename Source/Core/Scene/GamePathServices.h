#pragma once
#include "Construction/Lego/ILegoPathServices.h"

namespace Build {

// The lego components' path-finding updates on the level: the game scene's
// blocks and the engine's path finder. Between BeginBatch and EndBatch the
// path finder's edits are batched (each level's wall table rebuilt once, at
// the end), but a query of the open sides first brings the graph up to date,
// so that every update still sees the graph as the updates before it left it.
class GamePathServices : public ILegoPathServices {
public:
    static GamePathServices& GetInstance();
    // Whether the path finder has the level's floors to edit.
    static bool IsReady();

    Point GetBlockCentre(const GridPosition& block) const override;
    Point BlockCornerToWorld(const GridPosition& block) const override;
    bool HasSectorAt(const Point& world) const override;
    bool GetOpenSides(const Point& world, std::array<bool, 4>& open) const override;
    void AddBlock(const Point& world, const SideFlags& flags) override;
    void RemoveBlock(const Point& world, const SideFlags& flags) override;
    void AddStairs(const std::vector<Point>& points, const std::vector<uint8_t>& flags) override;
    void RemovePortal(const Point& a, const Point& b) override;

    // Batches may nest; the outermost end applies the edits.
    void BeginBatch();
    void EndBatch();

private:
    void Edited() { m_pending = m_depth > 0; }

    int m_depth = 0;
    mutable bool m_pending = false;
};

// A batch of path-finding updates for its lifetime.
class PathBatch {
public:
    PathBatch() { GamePathServices::GetInstance().BeginBatch(); }
    ~PathBatch() { GamePathServices::GetInstance().EndBatch(); }
    PathBatch(const PathBatch&) = delete;
    PathBatch& operator=(const PathBatch&) = delete;
};

} // namespace Build

#pragma once
#include <vector>
#include "PathFinding/GridBox.h"

namespace Tarnwick {
namespace PathFinding {

class Sector;

// Cell look-up for the path finder's sectors: per level, a dense grid that
// names for every cell the first listed sector holding it. It answers exactly
// as a scan of the sector list would, and falls back to that scan (IsUsable
// false) for boxes outside the levels or for grids too large to hold.
class SectorIndex {
public:
    void Reset(int levels);
    bool IsUsable() const { return m_usable; }
    Sector* Find(int x, int y, int z) const;
    // A sector appended at the end of the list.
    void Insert(Sector* sector);
    // A sector taken out of the list: its cells go to the next listed sector
    // that holds them (the pieces of a cut, or one that merged it), if any.
    void Remove(Sector* sector);
    void Rebuild(const std::vector<Sector*>& sectors);
    // The sectors on a level, in list order; none when the index is not usable.
    const std::vector<Sector*>* SectorsOn(int level) const {
        if (!m_usable || level < 0 || level >= int(m_levels.size())) return nullptr;
        return &m_levels[size_t(level)].sectors;
    }

private:
    struct Level {
        int originX = 0, originY = 0, width = 0, height = 0;
        std::vector<Sector*> cells;
        std::vector<Sector*> sectors; // those on this level, in list order
    };
    bool Covers(const GridBox& box);
    bool Grow(Level& level, int x0, int y0, int x1, int y1);
    void Fill(Sector* sector, const GridBox& region);

    std::vector<Level> m_levels;
    bool m_usable = true;
    long long m_cells = 0; // in the grids of all levels
};

} // namespace PathFinding
} // namespace Tarnwick

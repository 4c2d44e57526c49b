/*
 * Answers which sector holds a cell from one dense grid per level instead of a scan. Insert grows
 * the grids through Covers and Grow, then claims free cells with Fill; Remove frees a sector's
 * cells and offers them to the others on that level. Since Fill leaves taken cells alone, the
 * order of insertion decides who owns a shared cell. A box that cannot be covered turns the index
 * off until Reset or Rebuild, so callers check IsUsable before they trust Find.
 */
#include "PathFinding/SectorIndex.h"
#include <algorithm>
#include "PathFinding/Sector.h"

namespace Tarnwick {
namespace PathFinding {

namespace {
// Over all levels: a graph that would need more is looked up by scanning.
constexpr long long MaxCells = 1ll << 24;
// Spare cells on each side of a grown grid, so that boxes added nearby need no new allocation.
constexpr int Margin = 16;
} // namespace

void SectorIndex::Reset(int levels) {
    m_levels.assign(std::max(levels, 0), Level());
    m_usable = true;
    m_cells = 0;
}

Sector* SectorIndex::Find(int x, int y, int z) const {
    // Null stands both for a cell outside the grid and for one that no sector holds.
    if (z < 0 || z >= int(m_levels.size())) return nullptr;
    const Level& l = m_levels[z];
    int cx = x - l.originX, cy = y - l.originY;
    if (cx < 0 || cy < 0 || cx >= l.width || cy >= l.height) return nullptr;
    return l.cells[size_t(cy) * l.width + cx];
}

// Makes the grid cover the given range, or returns false with the level untouched. For a first box
// of 0 to 10 both ways the grid starts at -16 and is 42 wide and high, which is 1764 cells.
bool SectorIndex::Grow(Level& l, int x0, int y0, int x1, int y1) {
    if (l.width > 0 && x0 >= l.originX && y0 >= l.originY && x1 <= l.originX + l.width && y1 <= l.originY + l.height)
        return true;
    int nx0 = x0 - Margin, ny0 = y0 - Margin, nx1 = x1 + Margin, ny1 = y1 + Margin;
    if (l.width > 0) {
        nx0 = std::min(nx0, l.originX);
        ny0 = std::min(ny0, l.originY);
        nx1 = std::max(nx1, l.originX + l.width);
        ny1 = std::max(ny1, l.originY + l.height);
    }
    const long long cells = (long long)(nx1 - nx0) * (ny1 - ny0);
    // The level's present grid is taken off the total, because the new one replaces it.
    if (m_cells - (long long)l.cells.size() + cells > MaxCells) return false;
    m_cells += cells - (long long)l.cells.size();
    Level grown;
    grown.originX = nx0;
    grown.originY = ny0;
    grown.width = nx1 - nx0;
    grown.height = ny1 - ny0;
    grown.cells.assign(size_t(grown.width) * grown.height, nullptr);
    // Each old row lands shifted by the change of origin, so a cell keeps its sector at the same
    // world position. A level without a grid has height 0 and copies nothing.
    for (int y = 0; y < l.height; ++y)
        std::copy(l.cells.begin() + size_t(y) * l.width, l.cells.begin() + size_t(y + 1) * l.width,
                  grown.cells.begin() + size_t(y + l.originY - ny0) * grown.width + (l.originX - nx0));
    grown.sectors = std::move(l.sectors);
    l = std::move(grown);
    return true;
}

bool SectorIndex::Covers(const GridBox& box) {
    if (box.IsEmpty()) return true;
    if (box.minZ < 0 || box.maxZ > int(m_levels.size())) return false;
    // Levels below the one that fails may already have grown; they hold no cell of the new sector
    // yet.
    for (int z = box.minZ; z < box.maxZ; ++z)
        if (!Grow(m_levels[z], box.minX, box.minY, box.maxX, box.maxY)) return false;
    return true;
}

// Fills the still-empty cells of the region that the sector holds.
void SectorIndex::Fill(Sector* sector, const GridBox& region) {
    const GridBox& b = sector->GetBox();
    int x0 = std::max(b.minX, region.minX), x1 = std::min(b.maxX, region.maxX);
    int y0 = std::max(b.minY, region.minY), y1 = std::min(b.maxY, region.maxY);
    int z0 = std::max<int>(std::max(b.minZ, region.minZ), 0);
    int z1 = std::min<int>(std::min(b.maxZ, region.maxZ), int(m_levels.size()));
    if (x0 >= x1 || y0 >= y1) return;
    for (int z = z0; z < z1; ++z) {
        Level& l = m_levels[z];
        int cx0 = std::max(x0, l.originX), cx1 = std::min(x1, l.originX + l.width);
        int cy0 = std::max(y0, l.originY), cy1 = std::min(y1, l.originY + l.height);
        for (int y = cy0; y < cy1; ++y) {
            Sector** row = l.cells.data() + size_t(y - l.originY) * l.width;
            for (int x = cx0; x < cx1; ++x)
                if (!row[x - l.originX]) row[x - l.originX] = sector;
        }
    }
}

void SectorIndex::Insert(Sector* sector) {
    if (!m_usable) return;
    if (!Covers(sector->GetBox())) {
        // The cells are now incomplete, so later inserts and removals do nothing until the index
        // is reset.
        m_usable = false;
        return;
    }
    Fill(sector, sector->GetBox());
    const GridBox& b = sector->GetBox();
    if (!b.IsEmpty())
        for (int z = b.minZ; z < b.maxZ; ++z) m_levels[z].sectors.push_back(sector);
}

void SectorIndex::Remove(Sector* sector) {
    // The box must still cover the cells the sector was given: cells outside it would go on naming
    // the sector.
    const GridBox& region = sector->GetBox();
    if (!m_usable || region.IsEmpty()) return;
    for (int z = region.minZ; z < region.maxZ; ++z) {
        Level& l = m_levels[z];
        // The sector leaves the list before the refill, or Fill would hand it its own cells back.
        l.sectors.erase(std::remove(l.sectors.begin(), l.sectors.end(), sector), l.sectors.end());
        int cx0 = std::max<int>(region.minX, l.originX), cx1 = std::min<int>(region.maxX, l.originX + l.width);
        int cy0 = std::max<int>(region.minY, l.originY), cy1 = std::min<int>(region.maxY, l.originY + l.height);
        for (int y = cy0; y < cy1; ++y) {
            Sector** row = l.cells.data() + size_t(y - l.originY) * l.width;
            for (int x = cx0; x < cx1; ++x)
                if (row[x - l.originX] == sector) row[x - l.originX] = nullptr;
        }
        // Only sectors on this level can hold the freed cells; in list order, the first wins.
        GridBox level = region;
        level.minZ = int16_t(z);
        level.maxZ = int16_t(z + 1);
        for (Sector* s : l.sectors) {
            const GridBox& b = s->GetBox();
            // Upper bounds are exclusive: a box ending at x 4 and a region starting at x 4 share
            // no cell.
            if (b.maxX <= region.minX || region.maxX <= b.minX || b.maxY <= region.minY || region.maxY <= b.minY)
                continue;
            Fill(s, level);
        }
    }
}

void SectorIndex::Rebuild(const std::vector<Sector*>& sectors) {
    // The number of levels is kept; inserting in list order restores the rule that the first
    // listed sector wins.
    Reset(int(m_levels.size()));
    for (Sector* s : sectors) {
        Insert(s);
        if (!m_usable) return;
    }
}

} // namespace PathFinding
} // namespace Tarnwick

/*
 * Keeps tiles sorted in two nested maps, so that either axis can lead without sorting on reading;
 * both maps must be filled together or the chosen axis would change which tiles come out.
 */
#include "Construction/Jobs/TileQuarterIndex.h"
#include "Construction/Geometry/Tile.h"

namespace Build {

namespace {

template <typename Map, typename Visit>
void Walk(const Map& map, bool descending, Visit visit) {
    if (descending)
        for (auto it = map.rbegin(); it != map.rend(); ++it) visit(it->second);
    else
        for (auto it = map.begin(); it != map.end(); ++it) visit(it->second);
}

} // namespace

void TileQuarterIndex::Add(const std::shared_ptr<Tile>& tile) {
    const GridPoint o = tile->GetOrigin();
    m_byX[o.x][o.z] = tile;
    m_byZ[o.z][o.x] = tile;
}

void TileQuarterIndex::AppendInOrder(std::vector<std::shared_ptr<Tile>>& out, int major, bool xDescending,
                                     bool zDescending) {
    m_xDescending = xDescending;
    m_zDescending = zDescending;
    const bool outer = major == 0 ? xDescending : zDescending;
    const bool inner = major == 0 ? zDescending : xDescending;
    // Tiles at (1, 5), (2, 3) and (2, 8), with major 1 and both flags false, come out as (2, 3),
    // (1, 5), (2, 8).
    Walk(major == 0 ? m_byX : m_byZ, outer, [&](const Inner& line) {
        Walk(line, inner, [&](const std::shared_ptr<Tile>& tile) { out.push_back(tile); });
    });
}

} // namespace Build

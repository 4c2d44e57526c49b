#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Build {

class Tile;

// The tiles of one quarter of a zone, by origin, twice over: x then z, and z
// then x. A tile entered at an origin already held replaces the one there.
class TileQuarterIndex {
public:
    void Add(const std::shared_ptr<Tile>& tile);
    // Major 0 walks x outer and z inner, major 1 z outer and x inner; each
    // coordinate descending by its flag.
    void AppendInOrder(std::vector<std::shared_ptr<Tile>>& out, int major, bool xDescending, bool zDescending);

private:
    using Inner = std::map<int16_t, std::shared_ptr<Tile>>;
    std::map<int16_t, Inner> m_byX, m_byZ;
    bool m_xDescending = false;
    bool m_zDescending = false;
};

} // namespace Build

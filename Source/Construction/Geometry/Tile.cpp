/*
 * Stores a tile's cells in fixed arrays of 100 slots and turns grid points into slots of them.
 * Reads and writes of a cell's content go through IndexOf, which throws for a point outside the
 * rectangle. FillAll and the copies write through SetCell, which keeps absent cells at their
 * cleared values. Scans by rows walk points, while the search for the last cell walks numbers and
 * comes back to a point through CellAt.
 */
#include "Construction/Geometry/Tile.h"
#include <stdexcept>
#include "Construction/Rules/RuleVocabulary.h"
#include "Core/Save/SaveVersions.h"
#include "Serializer.h"

namespace Build {

Tile::Tile(int32_t id) : m_id(id) {
    m_values.fill(ClearedValue);
    m_values2.fill(0);
    m_flags.fill(0);
}

Tile::Tile(const GridPoint& origin, const PresenceWords& presence, const GridPoint& size, int32_t id,
           const std::string& name)
    : Tile(id) {
    m_width = size.x;
    m_depth = size.z;
    m_originX = origin.x;
    m_originZ = origin.z;
    m_name = name;
    // Cell 37, for example, is bit 5 of word 1. The four words hold 128 bits, of which the last 28
    // are ignored.
    for (int i = 0; i < CellCapacity; ++i) m_presence[size_t(i)] = (presence[size_t(i / 32)] >> (i % 32)) & 1u;
}

Tile::PresenceWords Tile::GetPresenceWords() const {
    PresenceWords words{};
    for (int i = 0; i < CellCapacity; ++i)
        if (m_presence[size_t(i)]) words[size_t(i / 32)] |= 1u << (i % 32);
    return words;
}

bool Tile::Contains(const GridPoint& p) const {
    return m_originX <= p.x && p.x < m_originX + m_width && m_originZ <= p.z && p.z < m_originZ + m_depth;
}

// A number below 100 of a cell outside the rectangle would be another cell's.
size_t Tile::IndexOf(const GridPoint& p) const {
    // With the origin at (5, 10) and a size of 4 x 3, the cell (7, 11) gets 2 * 3 + 1 = 7.
    const uint16_t index = uint16_t((p.x - m_originX) * m_depth + (p.z - m_originZ));
    if (!Contains(p) || index >= CellCapacity) throw std::out_of_range("A cell outside the tile");
    return index;
}

GridPoint Tile::CellAt(int index) const {
    // Undoes IndexOf: number 7 at depth 3 gives column 7 / 3 = 2 and row 7 % 3 = 1. The depth must
    // not be zero, which holds for GetLastPresentCell because its loop is empty for a tile of no
    // cells.
    return GridPoint(int16_t(m_originX + index / m_depth), int16_t(m_originZ + index % m_depth));
}

bool Tile::GetCell(const GridPoint& p, uint8_t* flag) const {
    const size_t i = IndexOf(p);
    if (flag) *flag = m_flags[i];
    return m_presence[i];
}

void Tile::SetCell(const GridPoint& p, bool present, int32_t value, int32_t value2, uint8_t flag) {
    const size_t i = IndexOf(p);
    m_presence[i] = present;
    m_values[i] = present ? value : ClearedValue;
    m_values2[i] = present ? value2 : 0;
    m_flags[i] = flag;
}

void Tile::FillAll(bool present, int32_t value) {
    for (int z = m_originZ; z < m_originZ + m_depth; ++z)
        for (int x = m_originX; x < m_originX + m_width; ++x)
            SetCell(GridPoint(int16_t(x), int16_t(z)), present, value, 0, 0);
}

int32_t Tile::GetCellValue(const GridPoint& p) const { return m_values[IndexOf(p)]; }

int32_t Tile::GetCellValue2(const GridPoint& p) const { return m_values2[IndexOf(p)]; }

// Compares coordinates alone and does not throw for a point outside. In a 4 x 3 tile at (5, 10)
// the cell (8, 10) is in the east column, 5 + 4 - 1, and the north row, so it is SideNorthEast.
int32_t Tile::GetCellPlaceSide(const GridPoint& p) const {
    const bool west = p.x == m_originX;
    const bool east = !west && p.x == m_originX + m_width - 1;
    const bool north = p.z == m_originZ;
    const bool south = !north && p.z == m_originZ + m_depth - 1;
    if (west) return north ? SideNorthWest : south ? SideSouthWest : SideWest;
    if (east) return north ? SideNorthEast : south ? SideSouthEast : SideEast;
    if (north) return SideNorth;
    if (south) return SideSouth;
    return SideFloor;
}

int32_t Tile::CountPresentCells() const {
    int32_t count = 0;
    for (int z = m_originZ; z < m_originZ + m_depth; ++z)
        for (int x = m_originX; x < m_originX + m_width; ++x) count += GetCell(GridPoint(int16_t(x), int16_t(z)));
    return count;
}

GridPoint Tile::GetFirstPresentCell() const {
    for (int z = m_originZ; z < m_originZ + m_depth; ++z)
        for (int x = m_originX; x < m_originX + m_width; ++x)
            if (GetCell(GridPoint(int16_t(x), int16_t(z)))) return GridPoint(int16_t(x), int16_t(z));
    throw NoPresenceInTile();
}

GridPoint Tile::GetLastPresentCellByRow() const {
    for (int z = m_originZ + m_depth - 1; z >= m_originZ; --z)
        for (int x = m_originX + m_width - 1; x >= m_originX; --x)
            if (GetCell(GridPoint(int16_t(x), int16_t(z)))) return GridPoint(int16_t(x), int16_t(z));
    throw NoPresenceInTile();
}

GridPoint Tile::GetLastPresentCell() const {
    // Starts at the last number inside the rectangle, so presence bits beyond it, which the
    // constructor can set, are not found.
    for (int i = m_width * m_depth - 1; i >= 0; --i)
        if (m_presence.test(size_t(i))) return CellAt(i);
    return GetOrigin();
}

Rectangle Tile::GetPresenceRectangle() const {
    // An empty tile throws in the first call, so the origin that GetLastPresentCell falls back on
    // is not used here. Cells filling (2, 3) to (4, 6) give the rectangle 2, 3, 5, 7.
    const GridPoint first = GetFirstPresentCell(), last = GetLastPresentCell();
    return Rectangle(first.x, first.z, int16_t(last.x + 1), int16_t(last.z + 1));
}

Tarnwick::PathFinding::GridBox Tile::GetPresenceBox(int16_t floor) const {
    const Rectangle r = GetPresenceRectangle();
    return Tarnwick::PathFinding::GridBox(r.x0, floor, r.z0, r.x1, floor, r.z1);
}

// Walks the other tile's rectangle, not this one's. A present cell there that lies outside this
// tile throws from SetCell, with the cells before it already copied; absent cells are passed over
// and change nothing here.
void Tile::CopyPresentCells(const Tile& other) {
    for (int x = other.m_originX; x < other.m_originX + other.m_width; ++x)
        for (int z = other.m_originZ; z < other.m_originZ + other.m_depth; ++z)
            CopyCell(GridPoint(int16_t(x), int16_t(z)), other);
}

void Tile::CopyCell(const GridPoint& p, const Tile& other) {
    const size_t i = other.IndexOf(p);
    if (other.m_presence[i]) SetCell(p, true, other.m_values[i], other.m_values2[i], other.m_flags[i]);
}

void Tile::Serialize(Tarnwick::Serializer& s) {
    s.Mark("Tile");
    s.ReadWrite16(m_width);
    s.ReadWrite16(m_depth);
    s.ReadWrite16(m_originX);
    s.ReadWrite16(m_originZ);
    // The product is computed in int, so two 16-bit sizes cannot overflow it.
    if (s.IsReading() && (m_width < 0 || m_depth < 0 || m_width * m_depth > CellCapacity)) {
        s.Refuse("A tile of " + std::to_string(m_width) + " x " + std::to_string(m_depth) + " cells (at most 100)");
    }
    s.ReadWriteString(m_name);
    for (size_t i = 0; i < size_t(CellCapacity); ++i) {
        // A single bit of a bitset cannot be bound to a byte reference, so presence passes through
        // a local. All 100 slots are stored whatever the tile's size.
        uint8_t present = m_presence[i];
        s.SerializeByte(present);
        m_presence[i] = present != 0;
        s.SerializeInt(m_values[i]);
        s.SerializeInt(m_values2[i]);
    }
    // Reading an older save leaves the flags as they were, which is zero in a tile just made by
    // LoadTile.
    if (s.GetVersion() >= SaveVersion::TileFlags) s.ReadWrite(m_flags.data(), m_flags.size());
    s.Mark("EndTile");
}

void SerializeTile(Tile& tile, Tarnwick::Serializer& s) {
    uint8_t kind = uint8_t(tile.GetKind());
    int32_t id = tile.GetId();
    s.SerializeByte(kind);
    s.SerializeInt(id);
    tile.Serialize(s);
}

std::shared_ptr<Tile> LoadTile(Tarnwick::Serializer& s) {
    uint8_t kind = 0;
    int32_t id = 0;
    s.SerializeByte(kind);
    s.SerializeInt(id);
    if (kind != 0) {
        s.Refuse("A tile of unknown kind " + std::to_string(kind));
    }
    auto tile = std::make_shared<Tile>(id);
    tile->Serialize(s);
    return tile;
}

} // namespace Build

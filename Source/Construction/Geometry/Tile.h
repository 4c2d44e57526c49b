#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/Rectangle.h"
#include "PathFinding/GridBox.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

// The unit of work of the tiling sub-tasks: a rectangle of at most 100 cells
// on one floor, with a presence bit, two values and a flag byte per cell. The
// rule model keeps in the first value the side (north, east, south, west,
// north_east, north_west, south_east, south_west, floor) of what the cell
// holds, 9 when cleared, and in the second the lego component kind its
// effects place there, 0 when cleared.
//
// Cells are numbered column by column: (x - origin x) * depth + (z - origin z).
// A cell outside the rectangle has no number: asking for it is a range error
// (std::out_of_range), as is a number of 100 or more.
class Tile {
public:
    static constexpr int CellCapacity = 100;
    static constexpr int32_t ClearedValue = 9;
    using PresenceWords = std::array<uint32_t, 4>;

    // The tile has no present cell.
    class NoPresenceInTile : public std::exception {
    public:
        const char* what() const noexcept override { return "No cell is present in the tile"; }
    };

    // Size (0, 0) at (-1, -1), nothing present.
    explicit Tile(int32_t id);
    // Cell i is present when bit i % 32 of word i / 32 is set; every cell
    // starts with the values of a cleared cell and a zero flag.
    Tile(const GridPoint& origin, const PresenceWords& presence, const GridPoint& size, int32_t id,
         const std::string& name);
    virtual ~Tile() = default;

    // The only kind there is.
    virtual int32_t GetKind() const { return 0; }
    // The id is not part of it: SerializeTile writes it.
    virtual void Serialize(Tarnwick::Serializer& serializer);

    bool Contains(const GridPoint& p) const;
    bool GetCell(const GridPoint& p, uint8_t* flag = nullptr) const;
    // A cell set absent takes the cleared values whatever is given; the flag is always kept.
    void SetCell(const GridPoint& p, bool present, int32_t value, int32_t value2, uint8_t flag);
    // Every cell of the rectangle, with the second value and the flag cleared.
    void FillAll(bool present, int32_t value);
    int32_t GetCellValue(const GridPoint& p) const;
    int32_t GetCellValue2(const GridPoint& p) const;
    // Where the cell lies in the rectangle, as a side word's number: 8 (floor)
    // inside, the side on an edge, the corner on two. The west column and the
    // north row win in a tile one cell wide or deep.
    int32_t GetCellPlaceSide(const GridPoint& p) const;
    int32_t CountPresentCells() const;
    // The first present cell by rows from the north, each from the west.
    GridPoint GetFirstPresentCell() const;
    // The first present cell by rows from the south, each from the east.
    GridPoint GetLastPresentCellByRow() const;
    // The present cell of the highest number, or the origin when none is.
    GridPoint GetLastPresentCell() const;
    // From the first present cell to one past the last (by number).
    Rectangle GetPresenceRectangle() const;
    // The same on a floor, corners (x, floor, z).
    Tarnwick::PathFinding::GridBox GetPresenceBox(int16_t floor) const;
    // Sets present here every cell present there, with its values and flag.
    void CopyPresentCells(const Tile& other);
    void CopyCell(const GridPoint& p, const Tile& other);

    int16_t GetWidth() const { return m_width; }
    int16_t GetDepth() const { return m_depth; }
    GridPoint GetOrigin() const { return GridPoint(m_originX, m_originZ); }
    int32_t GetId() const { return m_id; }
    // The tiling keeps a tile's side here.
    void SetId(int32_t id) { m_id = id; }
    const std::string& GetName() const { return m_name; }
    PresenceWords GetPresenceWords() const;

private:
    size_t IndexOf(const GridPoint& p) const;
    GridPoint CellAt(int index) const;

    int16_t m_width = 0, m_depth = 0;
    int16_t m_originX = -1, m_originZ = -1;
    std::bitset<CellCapacity> m_presence;
    std::array<int32_t, CellCapacity> m_values;
    std::array<uint8_t, CellCapacity> m_flags;
    std::array<int32_t, CellCapacity> m_values2;
    int32_t m_id;
    std::string m_name;
};

// The kind byte and the id, then the tile; reading into a tile drops both.
void SerializeTile(Tile& tile, Tarnwick::Serializer& serializer);
// A new tile of the id and kind read; an unknown kind is a damaged stream.
std::shared_ptr<Tile> LoadTile(Tarnwick::Serializer& serializer);

} // namespace Build

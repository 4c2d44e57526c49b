/*
 * Checks a tile as a small grid of cells, each with a presence bit, two values and a flag byte,
 * held for at most 100 cells whatever the rectangle's shape. The tests set cells through points in
 * world coordinates, then read them back through the cell getters, the raw presence words and the
 * searches built on those bits. Most start from one shared two-cell tile, so their expected
 * numbers lean on its values. The last tests send tiles through a byte stream and back, then alter
 * single bytes of that stream to see it refused.
 */
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>
#include "Construction/Geometry/RectZone.h"
#include "Construction/Geometry/Tile.h"
#include "SaveBytes.h"
#include "model/GeometryPrinters.h"
#include "model/ZoneCells.h"

using Build::GridPoint;
using Build::Rectangle;
using Build::RectZone;
using Build::Tile;
namespace Fakes = Tarnwick::Fakes;

namespace {
// Takes plain ints so that loop counters and literals need no cast at each call. It serves for
// sizes as well as positions; a number beyond 16 bits would not survive the cast.
GridPoint P(int x, int z) { return GridPoint(int16_t(x), int16_t(z)); }

// The 3 x 2 tile at (10, 20) with only (10, 21) and (12, 20) present.
Tile TwoCells() {
    // The arguments are origin, presence words, size, id and name. SetCell below takes the cell,
    // its presence, the first value, the second value and the flag. The two cells have numbers 1
    // and 4, and lie in different rows and columns, so row order and column order give different
    // answers.
    Tile tile(P(10, 20), {}, P(3, 2), 4, "two");
    tile.SetCell(P(10, 21), true, 3, 9, 1);
    tile.SetCell(P(12, 20), true, 0, 597, 2);
    return tile;
}

using ZoneCells::Cells;
using ZoneCells::CellsOf;
} // namespace

TEST(TileTest, CellsAreNumberedColumnByColumn) {
    // A cell's number is (x - origin x) * depth + (z - origin z). With depth 2, (12, 21) is 2 * 2
    // + 1 = 5 and (11, 20) is 1 * 2 + 0 = 2. Numbering by row would give 5 and 1, so only the
    // second check tells the two apart.
    Tile tile(P(10, 20), {}, P(3, 2), 1, "");
    tile.SetCell(P(12, 21), true, 0, 0, 0);
    EXPECT_EQ(tile.GetPresenceWords(), (Tile::PresenceWords{1u << 5, 0, 0, 0}));
    tile.SetCell(P(12, 21), false, 0, 0, 0);
    tile.SetCell(P(11, 20), true, 0, 0, 0);
    EXPECT_EQ(tile.GetPresenceWords(), (Tile::PresenceWords{1u << 2, 0, 0, 0}));

    // Presence words given to the constructor read back cell by cell.
    const Tile given(P(0, 0), {0, 1u << 3, 0, 1u << 3}, P(10, 10), 2, "given");
    // Each word holds 32 cells: cell 35 is bit 3 of word 1, and cell 99 is bit 3 of word 3.
    EXPECT_EQ(given.CountPresentCells(), 2);
    EXPECT_TRUE(given.GetCell(P(3, 5))); // cell 35
    EXPECT_TRUE(given.GetCell(P(9, 9))); // cell 99
    EXPECT_EQ(given.GetPresenceWords(), (Tile::PresenceWords{0, 1u << 3, 0, 1u << 3}));
    EXPECT_EQ(given.GetCellValue(P(3, 5)), 9); // values start cleared
    EXPECT_EQ(given.GetCellValue2(P(3, 5)), 0);

    // A tile made from an id alone has no cells, so it does not contain even its own origin.
    const Tile empty(7);
    EXPECT_EQ(empty.GetOrigin(), P(-1, -1));
    EXPECT_EQ(empty.GetWidth(), 0);
    EXPECT_EQ(empty.CountPresentCells(), 0);
    EXPECT_FALSE(empty.Contains(P(-1, -1)));
}

TEST(TileTest, SettingClearingAndFilling) {
    Tile tile = TwoCells();
    uint8_t flag = 0;
    EXPECT_TRUE(tile.GetCell(P(12, 20), &flag));
    EXPECT_EQ(flag, 2);
    EXPECT_EQ(tile.GetCellValue(P(12, 20)), 0);
    EXPECT_EQ(tile.GetCellValue2(P(12, 20)), 597);

    // A cleared cell takes 9 and 0 whatever is given, and keeps the flag given.
    tile.SetCell(P(12, 20), false, 5, 7, 3);
    EXPECT_FALSE(tile.GetCell(P(12, 20), &flag));
    EXPECT_EQ(flag, 3);
    EXPECT_EQ(tile.GetCellValue(P(12, 20)), 9);
    EXPECT_EQ(tile.GetCellValue2(P(12, 20)), 0);

    // Filling overwrites every cell's second value and flag with 0, including the flag 3 left on
    // (12, 20) above.
    tile.FillAll(true, 2);
    EXPECT_EQ(tile.CountPresentCells(), 6);
    EXPECT_EQ(tile.GetCellValue(P(10, 21)), 2);
    EXPECT_EQ(tile.GetCellValue2(P(10, 21)), 0);
    EXPECT_TRUE(tile.GetCell(P(10, 21), &flag));
    EXPECT_EQ(flag, 0);
    // The value 2 is ignored here: cells filled as absent take 9, as they do in SetCell.
    tile.FillAll(false, 2);
    EXPECT_EQ(tile.CountPresentCells(), 0);
    EXPECT_EQ(tile.GetCellValue(P(11, 20)), 9);
}

// Cells outside the rectangle would have taken the number of another cell.
TEST(TileTest, CellsOutsideTheTileAreOutOfRange) {
    Tile tile = TwoCells();
    // One point past each side. By the numbering formula (10, 22) would be 2, the number of (11,
    // 20), and (11, 19) would be 1, the present cell (10, 21). A check on the number alone would
    // therefore let both through.
    for (const GridPoint& outside : {P(13, 20), P(10, 22), P(9, 20), P(11, 19)}) {
        SCOPED_TRACE(testing::PrintToString(outside));
        // No cell of this tile has flag 77, so finding it unchanged shows that the throw comes
        // before the output is written.
        uint8_t flag = 77;
        EXPECT_THROW(tile.GetCell(outside, &flag), std::out_of_range);
        EXPECT_EQ(flag, 77);
        EXPECT_THROW(tile.SetCell(outside, true, 1, 1, 1), std::out_of_range);
        EXPECT_THROW(tile.GetCellValue(outside), std::out_of_range);
        EXPECT_THROW(tile.GetCellValue2(outside), std::out_of_range);
    }
    EXPECT_EQ(tile.CountPresentCells(), 2);

    // A rectangle of more than 100 cells has numbers past the bit set.
    Tile large(P(0, 0), {}, P(20, 10), 1, "");
    // With depth 10, (9, 9) is cell 99, the last that fits. (10, 0) is cell 100 and throws
    // although it lies inside the rectangle.
    EXPECT_NO_THROW(large.SetCell(P(9, 9), true, 0, 0, 0));
    EXPECT_THROW(large.SetCell(P(10, 0), true, 0, 0, 0), std::out_of_range);
}

TEST(TileTest, FirstAndLastPresentCells) {
    const Tile tile = TwoCells();
    // The first cell is sought row by row: row 20 comes first and holds only (12, 20). The last
    // one depends on the order: by row it is (10, 21), in row 21; by column it is (12, 20), in
    // column 12.
    EXPECT_EQ(tile.GetFirstPresentCell(), P(12, 20));
    EXPECT_EQ(tile.GetLastPresentCellByRow(), P(10, 21));
    EXPECT_EQ(tile.GetLastPresentCell(), P(12, 20));

    Tile block(P(5, 7), {}, P(4, 3), 1, "");
    block.SetCell(P(6, 8), true, 0, 0, 0);
    block.SetCell(P(7, 9), true, 0, 0, 0);
    // The far edges are exclusive: the cells span x 6 to 7 and z 8 to 9, giving ends 8 and 10. The
    // box below uses the same edges, with the level passed in as both its lower and upper y.
    EXPECT_EQ(block.GetPresenceRectangle(), Rectangle(6, 8, 8, 10));
    EXPECT_EQ(block.GetPresenceBox(3), Tarnwick::PathFinding::GridBox(6, 3, 8, 8, 3, 10));

    const Tile empty(P(5, 7), {}, P(4, 3), 1, "");
    EXPECT_THROW(empty.GetFirstPresentCell(), Tile::NoPresenceInTile);
    EXPECT_THROW(empty.GetLastPresentCellByRow(), Tile::NoPresenceInTile);
    // Unlike the other searches, this one does not throw on a tile without present cells but
    // returns the origin, so a caller can't tell that result from a present first cell.
    EXPECT_EQ(empty.GetLastPresentCell(), P(5, 7));
    EXPECT_THROW(empty.GetPresenceRectangle(), Tile::NoPresenceInTile);
    EXPECT_THROW(empty.GetPresenceBox(0), Tile::NoPresenceInTile);
}

TEST(TileTest, PlaceSideOfACell) {
    struct Case {
        GridPoint size;
        const char* sides; // by row from the north, each from the west
    };
    // Each digit is the side number of one cell, and 8 marks a cell touching no edge. Where a cell
    // touches two opposite edges, west wins over east and north over south, so a single cell is
    // the north-west corner, 5.
    const Case cases[] = {
        {P(3, 3), "504\n381\n726"},
        {P(4, 3), "5004\n3881\n7226"},
        {P(1, 3), "5\n3\n7"}, // one column: the west one
        {P(3, 1), "504"},     // one row: the north one
        {P(1, 1), "5"},
    };
    for (const Case& c : cases) {
        const Tile tile(P(10, 20), {}, c.size, 1, "");
        std::string sides;
        // Rows form the outer loop so that the string reads like a map, although the tile numbers
        // its cells by column. Each side must stay a single digit for the character sum to work.
        for (int z = 20; z < 20 + c.size.z; ++z) {
            if (z != 20) sides += '\n';
            for (int x = 10; x < 10 + c.size.x; ++x) sides += char('0' + tile.GetCellPlaceSide(P(x, z)));
        }
        EXPECT_EQ(sides, c.sides);
    }
}

TEST(TileTest, CopyingCells) {
    const Tile from = TwoCells();
    Tile to(P(10, 20), {}, P(3, 2), 5, "to");
    to.SetCell(P(11, 21), true, 6, 8, 4);
    // The two cells copied and the one already here are all different, which makes three.
    to.CopyPresentCells(from);
    EXPECT_EQ(to.CountPresentCells(), 3); // absent cells of the other tile leave this one's alone
    uint8_t flag = 0;
    EXPECT_TRUE(to.GetCell(P(12, 20), &flag));
    EXPECT_EQ(flag, 2);
    EXPECT_EQ(to.GetCellValue2(P(12, 20)), 597);
    EXPECT_EQ(to.GetCellValue(P(11, 21)), 6);

    Tile one(P(10, 20), {}, P(3, 2), 6, "one");
    one.CopyCell(P(10, 21), from);
    one.CopyCell(P(11, 20), from); // absent there: nothing
    EXPECT_EQ(one.CountPresentCells(), 1);
    EXPECT_EQ(one.GetCellValue(P(10, 21)), 3);

    // A tile of its own makes the zone of its present cells.
    RectZone zone;
    zone.AddTileCells(from);
    EXPECT_EQ(CellsOf(zone), (Cells{{10, 21}, {12, 20}}));
}

TEST(TileTest, SavedAndLoaded) {
    Tile tile = TwoCells();
    const Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { Build::SerializeTile(tile, s); });
    // Header; kind and id; mark, size and origin, the name; 100 cells of 9 bytes, the flags, the end mark.
    const size_t header = Fakes::Write([](Tarnwick::Serializer&) {}).size();
    // All 100 cells are written although this tile has only 6, so apart from the name the size is
    // fixed: 1028 bytes after the header here.
    EXPECT_EQ(bytes.size(), header + 1 + 4 + 4 + 8 + 4 + 3 + 900 + 100 + 4);

    std::shared_ptr<Tile> loaded;
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded = Build::LoadTile(s); });
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetId(), 4);
    EXPECT_EQ(loaded->GetName(), "two");
    EXPECT_EQ(loaded->GetOrigin(), P(10, 20));
    EXPECT_EQ(loaded->GetWidth(), 3);
    EXPECT_EQ(loaded->GetDepth(), 2);
    EXPECT_EQ(loaded->GetPresenceWords(), tile.GetPresenceWords());
    // (11, 20) is absent, so the cleared values 9 and 0 must come back too.
    for (const GridPoint& p : {P(10, 21), P(12, 20), P(11, 20)}) {
        uint8_t savedFlag = 0, loadedFlag = 0;
        EXPECT_EQ(loaded->GetCell(p, &loadedFlag), tile.GetCell(p, &savedFlag));
        EXPECT_EQ(loadedFlag, savedFlag);
        EXPECT_EQ(loaded->GetCellValue(p), tile.GetCellValue(p));
        EXPECT_EQ(loaded->GetCellValue2(p), tile.GetCellValue2(p));
    }

    // Reading into a tile drops the id read.
    Tile existing(P(0, 0), {}, P(1, 1), 99, "");
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { Build::SerializeTile(existing, s); });
    EXPECT_EQ(existing.GetId(), 99);
    EXPECT_EQ(existing.GetPresenceWords(), tile.GetPresenceWords());
}

TEST(TileTest, FullTilesOfEveryShapeComeBackCellForCell) {
    // Every cell of a tile at its capacity, each with values of its own.
    for (const GridPoint& size : {P(10, 10), P(100, 1), P(1, 100), P(25, 4)}) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.z);
        Tile tile(P(-5, 7), {}, size, 12, "full");
        for (int x = 0; x < size.x; ++x)
            for (int z = 0; z < size.z; ++z)
                tile.SetCell(P(x - 5, z + 7), true, x * 1000 + z, -(x + 1) * (z + 1), uint8_t(x + z));
        ASSERT_EQ(tile.CountPresentCells(), Tile::CellCapacity);
        const Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { Build::SerializeTile(tile, s); });
        std::shared_ptr<Tile> loaded;
        Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded = Build::LoadTile(s); });
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->CountPresentCells(), Tile::CellCapacity);
        EXPECT_EQ(loaded->GetPresenceWords(), tile.GetPresenceWords());
        for (int x = 0; x < size.x; ++x)
            for (int z = 0; z < size.z; ++z) {
                const GridPoint p = P(x - 5, z + 7);
                uint8_t flag = 0;
                ASSERT_TRUE(loaded->GetCell(p, &flag)) << x << " " << z;
                EXPECT_EQ(flag, uint8_t(x + z));
                EXPECT_EQ(loaded->GetCellValue(p), x * 1000 + z);
                EXPECT_EQ(loaded->GetCellValue2(p), -(x + 1) * (z + 1));
            }
        // Saving the loaded tile again must give the same bytes, which also covers stored data
        // that the getters above do not compare.
        EXPECT_EQ(Fakes::Write([&](Tarnwick::Serializer& s) { Build::SerializeTile(*loaded, s); }), bytes);
    }
}

TEST(TileTest, OlderStreamsHaveNoFlagsAndDamagedOnesAreRefused) {
    Tile tile = TwoCells();
    const Fakes::Bytes older = Fakes::Write([&](Tarnwick::Serializer& s) { Build::SerializeTile(tile, s); }, true, 29);
    Tile reader(P(10, 20), {}, P(3, 2), 1, "");
    // An absent cell keeps the flag it is given. The 9 differs from the 2 that the saved tile has
    // there, so the check below shows which of them remained.
    reader.SetCell(P(12, 20), false, 0, 0, 9);
    Fakes::Read(older, [&](Tarnwick::Serializer& s) { Build::SerializeTile(reader, s); });
    uint8_t flag = 0;
    EXPECT_TRUE(reader.GetCell(P(12, 20), &flag));
    EXPECT_EQ(flag, 9); // as it was before loading
    EXPECT_EQ(reader.GetCellValue2(P(12, 20)), 597);

    const Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { Build::SerializeTile(tile, s); });
    const size_t header = Fakes::Write([](Tarnwick::Serializer&) {}).size();
    Fakes::Bytes unknownKind = bytes;
    // The kind is the first byte after the header.
    unknownKind[header] = 1;
    Fakes::Bytes tooLarge = bytes;
    // Past the kind and id (5 bytes) and the mark (4) comes the width, low byte first, then the
    // depth, 2 bytes each. 60 x 2 is 120 cells, over the capacity of 100.
    tooLarge[header + 5 + 4] = 60; // width 60 x depth 2
    Fakes::Bytes negative = bytes;
    // Setting the high byte turns depth 2 into 0xff02, which is -254. The product 3 * -254 is
    // below 100, so an upper limit on the cell count alone would not catch it.
    negative[header + 5 + 4 + 3] = 0xff; // depth below 0
    Fakes::Bytes oneTooMany = bytes;
    // 101 cells is the smallest count over the capacity, the counterpart of the full tiles that
    // load above.
    oneTooMany[header + 5 + 4] = 101; // width 101 x depth 1
    oneTooMany[header + 5 + 4 + 2] = 1;
    for (const Fakes::Bytes* damaged : {&unknownKind, &tooLarge, &negative, &oneTooMany})
        EXPECT_THROW(Fakes::Read(*damaged, [](Tarnwick::Serializer& s) { Build::LoadTile(s); }),
                     Tarnwick::Serializer::InvalidStream);
}

/*
 * Follows a spiral search for a free cell from a start position, and saves and restores it
 * halfway; a last test does a round trip of costs and gains. Each NextPosition call goes on from
 * the cell where the previous one stopped and moves until it finds a cell outside the occupied
 * zone or runs out of tries. The cell, the direction and the progress along the spiral are
 * therefore state that a save has to carry.
 */
#include <gtest/gtest.h>
#include <utility>
#include <vector>
#include "Construction/Geometry/RectZone.h"
#include "Construction/Placeables/ISiteBuyable.h"
#include "Construction/Placeables/SpiralPositionGenerator.h"
#include "SaveBytes.h"
#include "model/GeometryPrinters.h"

using namespace Build;
namespace Fakes = Tarnwick::Fakes;

namespace {
const GridPosition Start(10, 3, 20);
const GridPosition UnitStep(1, 0, 1);
} // namespace

// With every cell occupied, each try moves one cell along the spiral: runs of
// 1, 2, 3, 3, 4, 4 ... cells, the floor never changing.
TEST(SpiralPositionGeneratorTest, TriesTheCellsRoundTheStartInSpiralOrder) {
    const std::vector<std::pair<int, int>> offsets = {{0, 0},  {1, 0},  {1, 1},   {1, 2},   {0, 2},  {-1, 2}, {-2, 2},
                                                      {-2, 1}, {-2, 0}, {-2, -1}, {-1, -1}, {0, -1}, {1, -1}, {2, -1},
                                                      {2, 0},  {2, 1},  {2, 2},   {2, 3},   {1, 3},  {0, 3},  {-1, 3}};
    // No cell on the way is free, so the search uses up its tries and answers with the cell it has
    // reached.
    const RectZone everything(Rectangle(-100, -100, 100, 100));
    for (size_t tries = 0; tries < offsets.size(); ++tries) {
        // A new generator for every length, because a used one would go on from its last cell.
        // With 0 tries the answer is the start itself.
        SpiralPositionGenerator spiral(Start, UnitStep, uint32_t(tries));
        GridPosition found;
        spiral.NextPosition(found, everything);
        EXPECT_EQ(found, GridPosition(int16_t(10 + offsets[tries].first), 3, int16_t(20 + offsets[tries].second)))
            << tries << " tries";
    }
}

TEST(SpiralPositionGeneratorTest, StopsAtTheFirstFreeCellAndGoesOnFromIt) {
    SpiralPositionGenerator spiral(Start, GridPosition(2, 0, 2), 50);
    GridPosition found;
    // Nothing is occupied, so the start is returned without a move.
    spiral.NextPosition(found, RectZone());
    EXPECT_EQ(found, Start);
    // The start and the first step east (two cells) are taken.
    const RectZone taken(Rectangle(10, 20, 13, 21));
    // The zone covers x 10 to 12 at z = 20, hence the start and (12, 20). The next move turns
    // towards larger z and finds (12, 22).
    spiral.NextPosition(found, taken);
    EXPECT_EQ(found, GridPosition(12, 3, 22));
    spiral.NextPosition(found, RectZone(Rectangle(12, 22, 13, 23)));
    // The move continues the run of two begun in the call before, which shows that the direction
    // is kept between calls.
    EXPECT_EQ(found, GridPosition(12, 3, 24));
}

TEST(SpiralPositionGeneratorTest, ItsStateRoundTripsAndADamagedDirectionIsRefused) {
    SpiralPositionGenerator spiral(Start, UnitStep, 50);
    GridPosition found;
    // Leaves the spiral in mid-run at (11, 22), three moves from the start, so that more than its
    // initial state is saved.
    spiral.NextPosition(found, RectZone(Rectangle(5, 15, 12, 22)));
    Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { spiral.Serialize(s); });
    // Built from empty positions and 0 tries, so going on like the original has to come from the
    // stream.
    SpiralPositionGenerator loaded(GridPosition(), GridPosition(), 0);
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
    EXPECT_EQ(loaded.GetOrigin(), Start);
    EXPECT_EQ(loaded.GetCurrent(), spiral.GetCurrent());
    GridPosition a, b;
    const RectZone occupied(Rectangle(5, 15, 14, 24));
    spiral.NextPosition(a, occupied);
    loaded.NextPosition(b, occupied);
    EXPECT_EQ(a, b);

    // Origin (6), mark (4), step (6), current (6): the direction follows.
    bytes[4 + 1 + 6 + 4 + 6 + 6] = 9;
    // The direction is a single byte after the 5 bytes of the head and 22 of fields; 9 is no
    // direction, and loading throws instead of keeping it.
    EXPECT_THROW(Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); }),
                 Tarnwick::Serializer::InvalidStream);
}

TEST(SiteBuyableTest, CostsAndGainsRoundTrip) {
    ISiteBuyable bought;
    // One entry on each side, at different indexes and one of them negative, shows that the two
    // tables are not swapped and keep their signs.
    bought.GetCost()[0] = 2;
    bought.GetGain()[8] = -3;
    const Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { bought.Serialize(s); });
    ISiteBuyable loaded;
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
    EXPECT_EQ(loaded.GetCost(), bought.GetCost());
    EXPECT_EQ(loaded.GetGain(), bought.GetGain());
    EXPECT_EQ(ISiteBuyable(bought).GetGain()[8], -3);
}

#pragma once
#include <cstdint>
#include "Construction/Geometry/GridPosition.h"

namespace Build {

class Sector;
class Tile;

// The tests of the building as it stands that the tiling keeps, drops and
// chains its tiles by: the openings the cell registry holds beside a tile,
// the blueprint marks of its cells, the piers of a floor and the fixed
// elements of a sector. A tile's side is its id, its origin cell's side the
// cell's first value.

// Beside a cell of the zone of the floor's inside sectors, a corner toward
// the direction (a lego direction) reaches out of it.
bool IsCornerOutsideSectors(const GridPosition& cell, int32_t direction);
// A door (registry 2 to 4) beside a present cell of the tile on its side, or
// facing back from the next cell; shifted, the cells first move back by the
// corner offset of the side.
bool HasRegisteredOpening(int16_t floor, const Tile& tile, bool shifted);
// A window (5 to 7), looked for at the tile's origin only.
bool HasRegisteredWindow(int16_t floor, const Tile& tile, bool shifted);
// A present cell's blueprint lego (layer 3) has the subtype: 3 a door, 4 a window.
bool HasBlueprintSubtype(int32_t subtype, int16_t floor, const Tile& tile);
// A door is registered beside the origin on its cell's side, or for a corner on either of its sides.
bool HasRegisteredWallBeside(int16_t floor, const Tile& tile);
bool IsPierCell(int16_t floor, const Tile& tile);
// Appends the origin and its cell's side to the floor's piers.
void RecordPier(const Tile& tile, int16_t floor);
// A fixed element of the sector covers the tile's origin.
bool SectorHasItemAt(const Sector& sector, const Tile& tile);
// The next tile's origin lies as far from the tile's as the tile's presence is wide or deep.
bool TileFollows(const Tile& tile, const Tile& next);

} // namespace Build

/*
 * Answers the yes-or-no questions that decide which tiles stay and how they chain, reading the
 * building manager, the site's lego nodes and the tile's own cells afresh on each call. Nothing is
 * cached, so an answer holds only until the building changes. The door and window tests share one
 * path: the tile's id gives a direction, an optional shift moves the starting cell, and the
 * registry is asked from both sides of the edge. RecordPier is the one function here that writes.
 */
#include "Construction/Jobs/TilePredicates.h"
#include <cmath>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Geometry/Orientation.h"
#include "Construction/Geometry/Tile.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Lego/LegoDirection.h"
#include "Construction/Rules/PlaceGeometry.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Construction/Sectors/Sector.h"
#include "Construction/Sectors/SectorGrid.h"

namespace Build {

namespace {

using BuildingConstruction::BuildingManager;

// The kinds of the registry's doors and windows.
bool IsDoor(int32_t value) { return value >= 2 && value <= 4; }
bool IsWindow(int32_t value) { return value >= 5 && value <= 7; }
constexpr int32_t BlueprintLayer = 3;
constexpr int SectorsInside = 1;

// The sums are made in int and narrowed back to int16_t without a range check, so callers must
// stay within the grid's coordinates.
GridPoint Plus(const GridPoint& a, const GridPoint& b) { return GridPoint(int16_t(a.x + b.x), int16_t(a.z + b.z)); }

// Beside the cell on the direction, or facing back from the next cell.
template <typename Kind>
bool OpeningAt(int16_t floor, const GridPoint& cell, int32_t direction, Kind kind) {
    const BuildingManager& manager = BuildingManager::GetInstance();
    if (kind(manager.GetRegisteredObjectBeside(floor, cell, direction))) return true;
    // An opening may be registered on either of the two cells that share an edge. From cell (5, 5)
    // with an offset of (1, 0), the second question goes to (6, 5), looking in the opposite
    // direction.
    const GridPoint next = Plus(cell, GetDirectionOffset(direction));
    return kind(manager.GetRegisteredObjectFacing(floor, next, GetOppositeDirection(direction)));
}

GridPoint OpeningStart(const Tile& tile, int32_t direction, bool shifted) {
    const GridPoint origin = tile.GetOrigin();
    return shifted ? SubtractOrientationOffset(origin, OrientationFromCompassIndex(direction)) : origin;
}

} // namespace

bool IsCornerOutsideSectors(const GridPosition& cell, int32_t direction) {
    const auto grid = BuildingManager::GetInstance().FindSectorGrid(cell.floor);
    const RectZone zone = grid ? grid->GetSectorsZone(SectorsInside) : RectZone();
    const GridPoint d = GetDirectionOffset(direction);
    const GridPoint p = cell.ToPoint();
    // A diagonal step touches four cells, and one outside is enough. From (4, 7) with offset (1,
    // 1) they are (4, 7), (5, 8), (5, 7) and (4, 8). With a straight offset the last two merely
    // repeat the first two.
    const GridPoint probes[4] = {p, Plus(p, d), GridPoint(int16_t(p.x + d.x), p.z), GridPoint(p.x, int16_t(p.z + d.z))};
    for (const GridPoint& probe : probes)
        if (!zone.ContainsPoint(probe)) return true;
    return false;
}

bool HasRegisteredOpening(int16_t floor, const Tile& tile, bool shifted) {
    const int32_t d = OriginSideToLegoDirection(tile.GetId());
    const GridPoint start = OpeningStart(tile, d, shifted);
    const GridPoint origin = tile.GetOrigin();
    for (int16_t i = 0; i < tile.GetWidth(); ++i)
        for (int16_t j = 0; j < tile.GetDepth(); ++j) {
            // Presence is read at the tile's own cell, while the registry is asked at the shifted
            // one. With origin (10, 4) and start (9, 4), step i = 2, j = 0 tests presence at (12,
            // 4) and looks for a door at (11, 4).
            if (!tile.GetCell(GridPoint(int16_t(origin.x + i), int16_t(origin.z + j)))) continue;
            if (OpeningAt(floor, Plus(start, GridPoint(i, j)), d, IsDoor)) return true;
        }
    return false;
}

bool HasRegisteredWindow(int16_t floor, const Tile& tile, bool shifted) {
    const int32_t d = OriginSideToLegoDirection(tile.GetId());
    return OpeningAt(floor, OpeningStart(tile, d, shifted), d, IsWindow);
}

bool HasBlueprintSubtype(int32_t subtype, int16_t floor, const Tile& tile) {
    ILegoNodeProvider* nodes = ISiteScene::Get().GetLegoNodes();
    // Without a node provider no blueprint mark can be found, so the answer is no.
    if (!nodes) return false;
    const GridPoint origin = tile.GetOrigin();
    for (int16_t i = 0; i < tile.GetWidth(); ++i)
        for (int16_t j = 0; j < tile.GetDepth(); ++j) {
            const GridPoint cell(int16_t(origin.x + i), int16_t(origin.z + j));
            if (!tile.GetCell(cell)) continue;
            const ILego* lego = nodes->FindPartitionNode(GridPosition(cell.x, floor, cell.z), BlueprintLayer);
            if (lego && lego->GetSubtype() == subtype) return true;
        }
    return false;
}

bool HasRegisteredWallBeside(int16_t floor, const Tile& tile) {
    const BuildingManager& manager = BuildingManager::GetInstance();
    const GridPoint origin = tile.GetOrigin();
    // The side comes from the origin cell's value, where HasRegisteredOpening takes it from the
    // tile's id; the two need not agree.
    const int32_t side = tile.GetCellValue(origin);
    auto doorOn = [&](int32_t s) {
        return IsDoor(manager.GetRegisteredObjectBeside(floor, origin, OriginSideToLegoDirection(s)));
    };
    // A corner is split into its two straight sides, and a door on either suffices. Unlike
    // OpeningAt, this does not ask the neighbouring cell for a door facing back.
    switch (side) {
    case SideNorthEast: return doorOn(SideNorth) || doorOn(SideEast);
    case SideNorthWest: return doorOn(SideNorth) || doorOn(SideWest);
    case SideSouthEast: return doorOn(SideSouth) || doorOn(SideEast);
    case SideSouthWest: return doorOn(SideSouth) || doorOn(SideWest);
    default: return doorOn(side);
    }
}

bool IsPierCell(int16_t floor, const Tile& tile) {
    const GridPoint origin = tile.GetOrigin();
    // Piers are matched by position alone; the side stored with them plays no part.
    for (const BuildingManager::Pier& pier : BuildingManager::GetInstance().GetPiers(floor))
        if (pier.x == origin.x && pier.z == origin.z) return true;
    return false;
}

void RecordPier(const Tile& tile, int16_t floor) {
    BuildingManager::GetInstance().AddPier(tile.GetOrigin(), tile.GetCellValue(tile.GetOrigin()), floor);
}

bool SectorHasItemAt(const Sector& sector, const Tile& tile) {
    return sector.IsInFixedSector(tile.GetOrigin().x, tile.GetOrigin().z);
}

bool TileFollows(const Tile& tile, const Tile& next) {
    const GridPoint a = tile.GetOrigin(), b = next.GetOrigin();
    const float distance = std::sqrt(float((b.x - a.x) * (b.x - a.x) + (b.z - a.z) * (b.z - a.z)));
    // A tile with no present cell is measured by this rectangle, from its origin to one further on
    // both axes, instead of by its presence.
    Rectangle presence(a.x, a.z, int16_t(a.x + 1), int16_t(a.z + 1));
    if (tile.CountPresentCells() > 0) presence = tile.GetPresenceRectangle();
    // Only the distance counts, not the direction. An offset of (3, 0) gives exactly 3 and matches
    // a width or depth of 3, while (1, 1) gives about 1.41 and matches no whole size.
    return distance == float(presence.GetWidth()) || distance == float(presence.GetDepth());
}

} // namespace Build

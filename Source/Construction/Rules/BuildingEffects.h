#pragma once
#include <cstdint>
#include <utility>
#include <vector>
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/GridPosition.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Lego/LegoDirection.h"

namespace Build {

class ILego;
class ILegoComponent;
class ILegoPathServices;
class Tile;

// The changes finished work makes to the building site: lego components added,
// removed and textured on the cells of a tile, the cells' marks, and the path
// finder's walkable blocks and stair portals. It holds the installed scene for
// one effect; without lego cells or a path finder those changes are skipped.
class BuildingEffects {
public:
    using Point = ISiteScene::Point;
    // A component type with the direction it faces.
    using Piece = std::pair<LegoComponentType, LegoDirection>;
    // The first-part types of the scaffold stairs, by row: part 1, part 1 on the
    // building's lowest floor, parts 2 to 5.
    static constexpr int StairsRowCount = 2;
    static const LegoComponentType StairsTable[StairsRowCount][6];

    BuildingEffects();

    // ---- the scene's cells
    // Null without lego cells.
    ILego* Node(const GridPosition& block, int32_t layer);
    ILego* FindNode(const GridPosition& block, int32_t layer) const;
    ILegoComponent* Add(ILego* node, LegoComponentType type, LegoDirection direction);
    void Remove(ILego* node, LegoComponentType type, LegoDirection direction);
    static bool Has(const ILego* node, LegoComponentType type, LegoDirection direction);
    // The variant of the type shown on the floor, the ground floor being the reference.
    LegoComponentType ForFloor(LegoComponentType type, int16_t floor) const;
    GridPoint GetSize(LegoComponentType type, LegoDirection direction) const;
    int16_t GetGroundFloor() const { return m_scene.GetGroundFloor(); }
    bool HasMaterial(const std::string& name) const { return m_scene.HasMaterial(name); }

    // ---- the path finder, sides given by name
    bool HasPathFinder() const { return m_path != nullptr; }
    // The block's centre on its floor; with the ground test, on the ground where there is some.
    Point GetCentre(const GridPosition& block, bool groundTest) const;
    Point BlockToWorld(float x, float floor, float z) const;
    void AddBlock(const Point& world, bool north, bool east, bool south, bool west);
    void RemoveBlock(const Point& world, bool north, bool east, bool south, bool west);
    void AddStairs(const std::vector<Point>& points, const std::vector<uint8_t>& flags);
    void RemovePortal(const Point& a, const Point& b);

    // ---- building operations on one tile, a floor and a room layer
    void PlacePier(const Tile& tile, const std::string& texture, int16_t floor, int32_t layer);
    void PlaceCrossBeam(const Tile& tile, const std::string& texture, int16_t floor, int32_t layer);
    void PlaceBetweenBeams(const Tile& tile, const std::string& texture, int16_t floor, int32_t layer);
    void PlaceParallelBeam(const Tile& tile, int16_t floorBelow, LegoComponentType type, int32_t layer, bool preview);
    void PlaceCeiling(const Tile& tile, int16_t floorBelow, LegoComponentType type, int32_t layer, bool preview);
    // The type's variant for the floor at the tile origin, facing the tile's direction.
    void PlaceFixture(const Tile& tile, int16_t floor, int32_t layer, LegoComponentType type);
    void TextureTileCells(const Tile& tile, int16_t floor, const std::string& texture, int32_t layer, bool preview,
                          bool remove);
    void TextureTileBorders(const Tile& tile, int16_t floor, LegoComponentType border, LegoComponentType inner,
                            int32_t layer, bool remove);
    // Pieces laid over the tile in steps of their footprint; a direction 8 takes each cell's side.
    void AppearComponents(const Tile& tile, int16_t floor, int32_t sideCode, LegoComponentType type, int32_t layer);
    void DisappearComponents(const Tile& tile, int16_t floor, LegoComponentType type, int32_t layer);
    void UpdateSiteAreaAvailability(const Tile& tile, bool add);
    void PoseCofferedPostBanch(const Tile& tile, int16_t floor);
    void FillCofferedPost(const Tile& tile, int16_t floor);
    void TakeAwayCofferedPostBanch(const Tile& tile, int16_t floor);
    // Each cell's component value facing its side.
    void ApplyTileComponents(bool create, const Tile& tile, int16_t floor, int32_t layer);
    // Each cell's block leaves the path graph and its node is emptied.
    void ClearCellsForDigging(const Tile& tile, int16_t floor, int32_t layer);
    // The excavation wall piece a dug cell leaves on a neighbouring cell,
    // given what stands there: (661, 8) for none.
    static Piece ResolveBorderCorner(LegoDirection existingDirection, LegoComponentType existing,
                                     LegoDirection newDirection, LegoComponentType wall, LegoComponentType c,
                                     LegoComponentType d);
    // The same, none on a cell of the excavation area.
    static Piece ResolveDiggingBorderPiece(const GridPoint& cell, LegoDirection existingDirection,
                                           LegoComponentType existing, LegoDirection newDirection,
                                           LegoComponentType wall, LegoComponentType c, LegoComponentType d);
    // A door or window piece on the cell's side 0 to 3 with its corner wall;
    // other sides place nothing.
    void PlaceOpeningPiece(int32_t side, const GridPoint& cell, int16_t floor, int32_t settledTag, bool door,
                           int32_t layer, bool preview, int32_t registryValue);
    // The floor opened under the stairs and the path grid around them.
    void OpenStairsWell(const GridPosition& origin, LegoDirection direction, bool large, bool preview);
    // A scaffold piece at the start of its aligned run along the cell's side.
    void ApplyAlignedScaffoldComponent(const GridPosition& cell, LegoDirection direction, bool create,
                                       LegoComponentType type, int32_t layer);
    // The first candidate the cell holds or shares with a neighbour.
    bool FindSharedComponent(const GridPosition& cell, const std::vector<Piece>& candidates, int32_t layer,
                             ILego*& node, ILegoComponent*& component, LegoDirection* direction = nullptr);
    // Trench end walls: facing walls of the neighbours removed, the rest placed.
    void RemoveFacingComponents(const GridPosition& cell, std::vector<std::pair<LegoDirection, bool>>& entries,
                                LegoComponentType type, int32_t layer);
    void RecreateUnflaggedComponents(ILego* node, LegoComponentType type,
                                     const std::vector<std::pair<LegoDirection, bool>>& entries);
    // Whether the cell is near the edge of the floor's building zone at the corner.
    static bool IsCornerOnBuildingEdge(const GridPosition& cell, LegoDirection corner);

private:
    void PlaceCeilingCell(const GridPosition& block, LegoComponentType type, int32_t layer, bool preview);
    void ReplaceCofferedPost(const Tile& tile, int16_t floor, LegoComponentType from, LegoComponentType to);

    ISiteScene& m_scene;
    ILegoNodeProvider* m_nodes;
    ILegoPathServices* m_path;
};

// Side codes of tiles (0 north, 1 east, 2 south, 3 west, 4 north-east,
// 5 north-west, 6 south-east, 7 south-west, 8 floor) as lego directions; 9 for others.
LegoDirection DirectionFromSideCode(int32_t side);
// 0<->2, 1<->3, 4<->7, 5<->6, 8 stays; 9 for others.
int32_t MirrorSideCode(int32_t side);
// A side code 0-3 combined with another into a corner code.
int32_t CombineSides(int32_t side, int32_t other);

} // namespace Build

/*
 * Turns building work, finished or previewed, into changes of the site: components on the cells'
 * nodes, settled tags, and blocks and stairs in the path finder. The tile methods walk the cells,
 * translate side codes into directions, fetch the node of each cell and change it through Add,
 * Remove or Has, which accept a null node. Path changes go through small wrappers that do nothing
 * without a path finder. The object itself keeps just the scene and its two services, so the
 * lasting state lies there and in the BuildingManager.
 */
#include "Construction/Rules/BuildingEffects.h"
#include <cmath>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Geometry/GridMeasures.h"
#include "Construction/Geometry/Orientation.h"
#include "Construction/Geometry/OrientedRect.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/Geometry/Tile.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoComponent.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Lego/ILegoPathServices.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Construction/Sectors/SectorGrid.h"

namespace Build {

namespace D = LegoDirections;
using BuildingConstruction::BuildingManager;

namespace {

// Every present cell, x outer and z inner.
template <typename F>
void ForEachPresent(const Tile& tile, F&& f) {
    const GridPoint o = tile.GetOrigin();
    for (int16_t x = o.x; x < o.x + tile.GetWidth(); ++x)
        for (int16_t z = o.z; z < o.z + tile.GetDepth(); ++z)
            if (tile.GetCell(GridPoint(x, z))) f(GridPoint(x, z));
}

GridPosition At(const GridPoint& p, int16_t floor) { return GridPosition(p.x, floor, p.z); }

// The tile's id doubles as its side code here, in contrast to the cell values, which hold a side
// for each cell.
int32_t TileSide(const Tile& tile) { return tile.GetId(); }

} // namespace

LegoDirection DirectionFromSideCode(int32_t side) {
    static const LegoDirection directions[9] = {D::North,     D::East,      D::South,     D::West,       D::NorthEast,
                                                D::NorthWest, D::SouthEast, D::SouthWest, D::Unspecified};
    // Codes outside the table give None, which differs from Unspecified, the direction of code 8.
    // The 9 that MirrorSideCode returns for a bad code therefore ends as None here too.
    return side >= 0 && side < 9 ? directions[side] : D::None;
}

int32_t MirrorSideCode(int32_t side) {
    static const int32_t mirrors[9] = {2, 3, 0, 1, 7, 6, 5, 4, 8};
    return side >= 0 && side < 9 ? mirrors[side] : 9;
}

int32_t CombineSides(int32_t side, int32_t other) {
    // The order of the tests decides the result. An 8 adds nothing to the side, and a side that is
    // not one of the four gives way to the other code. Sides 1 and 0 then make corner 4 in either
    // order, while equal or opposite sides, such as 0 and 2, make no corner and leave the first
    // one.
    if (other == 8) return side;
    if (side < 0 || side > 3) return other;
    const auto pair = [&](int32_t a, int32_t b) { return (side == a && other == b) || (side == b && other == a); };
    if (pair(0, 1)) return 4;
    if (pair(0, 3)) return 5;
    if (pair(2, 1)) return 6;
    if (pair(2, 3)) return 7;
    return side;
}

// The columns must stay parallel in both rows. The small stairs have no entry piece of their own,
// so their part 1 stands in both of the first two columns.
const LegoComponentType BuildingEffects::StairsTable[StairsRowCount][6] = {
    {LegoKind::ScaffoldStairsPart1, LegoKind::ScaffoldStairsPart1Entry, LegoKind::ScaffoldStairsPart2,
     LegoKind::ScaffoldStairsPart3, LegoKind::ScaffoldStairsPart4, LegoKind::ScaffoldStairsPart5},
    {LegoKind::ScaffoldSmallStairsPart1, LegoKind::ScaffoldSmallStairsPart1, LegoKind::ScaffoldSmallStairsPart2,
     LegoKind::ScaffoldSmallStairsPart3, LegoKind::ScaffoldSmallStairsPart4, LegoKind::ScaffoldSmallStairsPart5}};

// The two services are read from m_scene, so m_scene must stay declared before them in the class.
// Either pointer may be null, and the methods below test for that.
BuildingEffects::BuildingEffects()
    : m_scene(ISiteScene::Get()), m_nodes(m_scene.GetLegoNodes()), m_path(m_scene.GetPathServices()) {}

// ---- cells

ILego* BuildingEffects::Node(const GridPosition& block, int32_t layer) {
    // The provider returns a reference here, so null can only mean that there is no provider.
    // FindNode can also give null for a single cell, and its callers must test each result.
    return m_nodes ? &m_nodes->GetPartitionNode(block, layer) : nullptr;
}

ILego* BuildingEffects::FindNode(const GridPosition& block, int32_t layer) const {
    return m_nodes ? m_nodes->FindPartitionNode(block, layer) : nullptr;
}

ILegoComponent* BuildingEffects::Add(ILego* node, LegoComponentType type, LegoDirection direction) {
    return node ? node->GetOrCreateComponent(type, direction) : nullptr;
}

void BuildingEffects::Remove(ILego* node, LegoComponentType type, LegoDirection direction) {
    if (node) node->RemoveComponent(type, direction);
}

bool BuildingEffects::Has(const ILego* node, LegoComponentType type, LegoDirection direction) {
    return node && node->HasComponent(type, direction);
}

LegoComponentType BuildingEffects::ForFloor(LegoComponentType type, int16_t floor) const {
    return GetComponentTypeForFloor(type, floor, m_scene.GetGroundFloor());
}

GridPoint BuildingEffects::GetSize(LegoComponentType type, LegoDirection direction) const {
    const GridPoint size = m_scene.GetComponentSize(type, direction);
    // A footprint of no cells would never step on.
    return GridPoint(std::max<int16_t>(size.x, 1), std::max<int16_t>(size.z, 1));
}

// ---- path finder

BuildingEffects::Point BuildingEffects::GetCentre(const GridPosition& block, bool groundTest) const {
    // Points for AddBlock and RemoveBlock are asked for without the ground test, so they come from
    // the path finder itself whenever there is one. The scene's own centre is the fallback.
    if (groundTest || !m_path) return m_scene.GetBlockCentre(block);
    return m_path->GetBlockCentre(block);
}

BuildingEffects::Point BuildingEffects::BlockToWorld(float x, float floor, float z) const {
    return m_scene.BlockToWorld(Point(x, floor, z));
}

// The path finder's side flags run north, east, west, south.
void BuildingEffects::AddBlock(const Point& world, bool north, bool east, bool south, bool west) {
    if (m_path) m_path->AddBlock(world, {uint8_t(north), uint8_t(east), uint8_t(west), uint8_t(south)});
}

void BuildingEffects::RemoveBlock(const Point& world, bool north, bool east, bool south, bool west) {
    if (m_path) m_path->RemoveBlock(world, {uint8_t(north), uint8_t(east), uint8_t(west), uint8_t(south)});
}

void BuildingEffects::AddStairs(const std::vector<Point>& points, const std::vector<uint8_t>& flags) {
    if (m_path) m_path->AddStairs(points, flags);
}

void BuildingEffects::RemovePortal(const Point& a, const Point& b) {
    if (m_path) m_path->RemovePortal(a, b);
}

// ---- piers and beams

void BuildingEffects::PlacePier(const Tile& tile, const std::string& texture, int16_t floor, int32_t layer) {
    const GridPoint origin = tile.GetOrigin();
    // An origin cell outside the tile has no side to read, so it counts as code 8.
    const int32_t side = tile.Contains(origin) ? tile.GetCellValue(origin) : 8;
    const Orientation o = OrientationFromPlaceSide(side);
    // The component stands on the cell next to the origin that the orientation's offset gives, but
    // the registry entry below is made at the origin itself. Code that looks up one from the other
    // has to apply the same offset.
    ILegoComponent* pier = Add(Node(At(AddOrientationOffset(origin, o), floor), layer), LegoKind::Pier, D::Unspecified);
    if (pier && !texture.empty()) pier->SetFaceMaterial(texture, ILegoComponent::FaceWhole);
    BuildingManager& building = BuildingManager::GetInstance();
    // RegisterObject takes no floor, so the floor has to be selected first.
    building.SelectFloor(floor);
    building.RegisterObject(BuildingConstruction::RegistryRow::Pier, origin, o);
}

void BuildingEffects::PlaceCrossBeam(const Tile& tile, const std::string& texture, int16_t floor, int32_t layer) {
    const int32_t side = TileSide(tile);
    // A side outside the four has no beam type.
    if (side < 0 || side > 3) return;
    // This is the squared diagonal of the tile. One by three cells give 1 + 9 = 10 and the short
    // beam; one by four give 1 + 16 = 17 and the long one.
    const int16_t size = int16_t(tile.GetWidth() * tile.GetWidth() + tile.GetDepth() * tile.GetDepth());
    LegoComponentType type = size > 10 ? LegoKind::Long_CrossBeam : LegoKind::CrossBeam;
    const GridPoint origin = tile.GetOrigin();
    const int16_t along = side == 0 || side == 2 ? origin.x : origin.z;
    // Odd positions along the beam's axis take the type numbered directly after, so each beam type
    // and its partner must stay neighbours in the numbering. Comparing with 0 rather than 1 also
    // catches negative odd coordinates, whose remainder is -1.
    if (along % 2 != 0) ++type;
    ILegoComponent* beam = Add(Node(At(origin, floor), layer), type, DirectionFromSideCode(side));
    if (beam && !texture.empty()) beam->SetFaceMaterial(texture, ILegoComponent::FaceWhole);
}

void BuildingEffects::PlaceBetweenBeams(const Tile& tile, const std::string& texture, int16_t floor, int32_t layer) {
    const GridPoint o = tile.GetOrigin();
    ILegoComponent* last = nullptr;
    // The whole rectangle is walked here, including cells that the tile marks as absent, which
    // ForEachPresent would leave out.
    for (int16_t x = o.x; x < o.x + tile.GetWidth(); ++x)
        for (int16_t z = o.z; z < o.z + tile.GetDepth(); ++z)
            last = Add(Node(GridPosition(x, floor, z), layer), LegoKind::BetweenBeam,
                       DirectionFromSideCode(TileSide(tile)));
    if (last && !texture.empty()) last->SetFaceMaterial(texture, ILegoComponent::FaceWhole);
}

void BuildingEffects::PlaceCeilingCell(const GridPosition& block, LegoComponentType type, int32_t layer, bool preview) {
    ILego* node = Node(block, layer);
    Add(node, type, D::Unspecified);
    // The tag is set for a preview as well; only the walkable block is withheld from it. Above the
    // scene's upper corner floor the piece still appears, but no block is added.
    if (node) node->SetSettledTag(29);
    if (!preview && block.floor <= m_scene.GetUpperCornerFloor())
        AddBlock(GetCentre(block, false), false, false, false, false);
}

void BuildingEffects::PlaceParallelBeam(const Tile& tile, int16_t floorBelow, LegoComponentType type, int32_t layer,
                                        bool preview) {
    const GridPoint o = tile.GetOrigin();
    const int16_t floor = int16_t(floorBelow + 1);
    // The beam runs along the longer side, through the middle row. A tile five wide and three deep
    // with its origin at z 10 gets its beam at z 10 + 3 / 2 = 11. A square tile takes the other
    // branch and runs along z. Absent cells leave gaps in the beam.
    if (tile.GetDepth() < tile.GetWidth()) {
        const int16_t z = int16_t(o.z + tile.GetDepth() / 2);
        for (int16_t x = o.x; x < o.x + tile.GetWidth(); ++x)
            if (tile.GetCell(GridPoint(x, z))) PlaceCeilingCell(GridPosition(x, floor, z), type, layer, preview);
    } else {
        const int16_t x = int16_t(o.x + tile.GetWidth() / 2);
        for (int16_t z = o.z; z < o.z + tile.GetDepth(); ++z)
            if (tile.GetCell(GridPoint(x, z))) PlaceCeilingCell(GridPosition(x, floor, z), type, layer, preview);
    }
}

void BuildingEffects::PlaceCeiling(const Tile& tile, int16_t floorBelow, LegoComponentType type, int32_t layer,
                                   bool preview) {
    // The tile belongs to the floor below, so the pieces go one floor higher, as in
    // PlaceParallelBeam.
    ForEachPresent(tile,
                   [&](const GridPoint& p) { PlaceCeilingCell(At(p, int16_t(floorBelow + 1)), type, layer, preview); });
}

void BuildingEffects::PlaceFixture(const Tile& tile, int16_t floor, int32_t layer, LegoComponentType type) {
    Add(Node(At(tile.GetOrigin(), floor), layer), ForFloor(type, floor), DirectionFromSideCode(TileSide(tile)));
}

// ---- ground textures

void BuildingEffects::TextureTileCells(const Tile& tile, int16_t floor, const std::string& texture, int32_t layer,
                                       bool preview, bool remove) {
    // Preview and finished floor are different types, so removing one leaves the other in place. A
    // removal must be called with the same preview value as the placement.
    const LegoComponentType type = preview ? LegoKind::Floor_Preview : LegoKind::Floor02;
    ForEachPresent(tile, [&](const GridPoint& p) {
        ILego* node = Node(At(p, floor), layer);
        if (remove) {
            Remove(node, type, D::Unspecified);
            return;
        }
        ILegoComponent* piece = Add(node, type, D::Unspecified);
        if (piece && !texture.empty()) piece->SetFaceMaterial(texture, ILegoComponent::FaceWhole);
    });
}

void BuildingEffects::TextureTileBorders(const Tile& tile, int16_t floor, LegoComponentType border,
                                         LegoComponentType inner, int32_t layer, bool remove) {
    ForEachPresent(tile, [&](const GridPoint& p) {
        const LegoDirection d = DirectionFromSideCode(tile.GetCellPlaceSide(p));
        const LegoComponentType type = d == D::Unspecified ? inner : border;
        ILego* node = Node(At(p, floor), layer);
        if (!remove) {
            Add(node, type, d);
            return;
        }
        // The direction a piece was placed with may no longer match the cell's present side, so
        // each direction up to Unspecified is tried. The type still follows the present side:
        // border on a sided cell, inner on one without.
        for (LegoDirection any = 0; any <= D::Unspecified; ++any) Remove(node, type, any);
    });
}

// ---- pieces over footprints

void BuildingEffects::AppearComponents(const Tile& tile, int16_t floor, int32_t sideCode, LegoComponentType type,
                                       int32_t layer) {
    const GridPoint o = tile.GetOrigin();
    // A piece covers several cells, so the walk jumps by its footprint instead of going cell by
    // cell. Within a column z advances by the depth of each piece, and x then advances by the
    // widest piece of that column, at least 1. A piece of 2 by 3 on a full tile of 4 by 6 is
    // placed four times, at offsets (0, 0), (0, 3), (2, 0) and (2, 3).
    for (int x = o.x; x < o.x + tile.GetWidth();) {
        int step = 1;
        for (int z = o.z; z < o.z + tile.GetDepth();) {
            const GridPoint p{int16_t(x), int16_t(z)};
            if (!tile.GetCell(p)) {
                ++z;
                continue;
            }
            // Code 8 stands for no common side, so each cell's own value decides, and the
            // footprint can change from piece to piece.
            const int32_t side = sideCode == 8 ? tile.GetCellValue(p) : sideCode;
            const LegoDirection l = DirectionFromSideCode(side);
            const GridPoint size = GetSize(type, l);
            Add(Node(At(p, floor), layer), type, l);
            z += size.z;
            step = std::max<int>(step, size.x);
        }
        x += step;
    }
}

void BuildingEffects::DisappearComponents(const Tile& tile, int16_t floor, LegoComponentType type, int32_t layer) {
    const GridPoint o = tile.GetOrigin();
    for (int x = o.x; x < o.x + tile.GetWidth();) {
        int step = 1;
        for (int z = o.z; z < o.z + tile.GetDepth();) {
            const GridPoint p{int16_t(x), int16_t(z)};
            if (!tile.GetCell(p)) {
                ++z;
                continue;
            }
            // The walk must land on the cells where the pieces were placed. Its steps use each
            // cell's own side, as AppearComponents does when it is given code 8.
            const GridPoint size = GetSize(type, DirectionFromSideCode(tile.GetCellValue(p)));
            ILego* node = FindNode(At(p, floor), layer);
            LegoDirection found = D::None;
            // The piece is removed in whatever direction it is found, so the cell's side matters
            // for the step alone.
            if (node && node->FindComponent(type, &found)) node->RemoveComponent(type, found);
            z += size.z;
            step = std::max<int>(step, size.x);
        }
        x += step;
    }
}

void BuildingEffects::UpdateSiteAreaAvailability(const Tile& tile, bool add) {
    // Adding means occupying: true reserves the tile's cells in the scene and false releases them.
    RectZone zone;
    zone.AddTileCells(tile);
    if (add)
        m_scene.ReserveZone(zone, false);
    else
        m_scene.ReleaseZone(zone, false);
}

// ---- coffered posts and banches

void BuildingEffects::PoseCofferedPostBanch(const Tile& tile, int16_t floor) {
    // The first of three stages on the same cell, always in layer 0: empty coffer, full coffer,
    // final post. FillCofferedPost and TakeAwayCofferedPostBanch find the cell again from the
    // tile, so they need the same tile and floor.
    Add(Node(FindPresentCellOfLastColumn(tile, floor), 0), LegoKind::CofferedPost_CofferEmpty, D::Unspecified);
}

void BuildingEffects::ReplaceCofferedPost(const Tile& tile, int16_t floor, LegoComponentType from,
                                          LegoComponentType to) {
    ILego* node = Node(FindPresentCellOfLastColumn(tile, floor), 0);
    // A stage only follows its predecessor. If the expected piece is not there, because a step is
    // repeated or comes out of order, the cell stays as it is.
    if (!Has(node, from, D::Unspecified)) return;
    node->RemoveComponent(from, D::Unspecified);
    Add(node, to, D::Unspecified);
}

void BuildingEffects::FillCofferedPost(const Tile& tile, int16_t floor) {
    ReplaceCofferedPost(tile, floor, LegoKind::CofferedPost_CofferEmpty, LegoKind::CofferedPost_CofferFull);
}

void BuildingEffects::TakeAwayCofferedPostBanch(const Tile& tile, int16_t floor) {
    ReplaceCofferedPost(tile, floor, LegoKind::CofferedPost_CofferFull, LegoKind::CofferedPost_Final);
}

void BuildingEffects::ApplyTileComponents(bool create, const Tile& tile, int16_t floor, int32_t layer) {
    ForEachPresent(tile, [&](const GridPoint& p) {
        ILego* node = Node(At(p, floor), layer);
        // Type and side are both read from the tile, so a removal finds its pieces only if the
        // tile still holds the values it had at creation.
        const LegoComponentType type = tile.GetCellValue2(p);
        const LegoDirection d = DirectionFromSideCode(tile.GetCellValue(p));
        if (create)
            Add(node, type, d);
        else
            Remove(node, type, d);
    });
}

// ---- digging

void BuildingEffects::ClearCellsForDigging(const Tile& tile, int16_t floor, int32_t layer) {
    ForEachPresent(tile, [&](const GridPoint& p) {
        const GridPosition block = At(p, floor);
        ILego* node = Node(block, layer);
        Point w = GetCentre(block, false);
        const int32_t tag = node ? node->GetSettledTag() : 0;
        // The block is removed by its world point, so the height has to be settled first. Flat
        // ground and the three listed tags use height 0, and a missing node counts as tag 0. The
        // tag is read before Reset empties the node.
        if (m_scene.IsFlatGroundBlock(block) || tag == 0 || tag == 6 || tag == 35) w.y = 0.f;
        RemoveBlock(w, true, true, true, true);
        if (node) node->Reset();
    });
}

BuildingEffects::Piece BuildingEffects::ResolveBorderCorner(LegoDirection existingDirection, LegoComponentType existing,
                                                            LegoDirection newDirection, LegoComponentType wall,
                                                            LegoComponentType c, LegoComponentType d) {
    if (newDirection < 0 || newDirection > 8) return {NoLegoComponent, D::Unspecified};
    // Each entry: the kind (w wall, c, d, n none) and the direction.
    struct Entry {
        char kind;
        LegoDirection direction;
    };
    using Row = Entry[9];
    // The row is chosen by what stands on the cell, the column by the new direction. Without any
    // interplay odd directions give the wall and even ones give c; d is the piece that joins two.
    // A wall facing 1 that meets new direction 3 reads wall1[3] and becomes d facing 2, while new
    // direction 7 gives d facing 0.
    static const Row plain = {{'c', 0}, {'w', 1}, {'c', 2}, {'w', 3}, {'c', 4}, {'w', 5}, {'c', 6}, {'w', 7}, {'w', 8}};
    // Differs from plain only in the last column: on a cell with none of the three kinds, new
    // direction 8 places nothing.
    static const Row none = {{'c', 0}, {'w', 1}, {'c', 2}, {'w', 3}, {'c', 4}, {'w', 5}, {'c', 6}, {'w', 7}, {'n', 8}};
    static const Row wall1 = {{'w', 1}, {'w', 1}, {'w', 1}, {'d', 2}, {'d', 2}, {'w', 5}, {'d', 0}, {'d', 0}, {'w', 8}};
    static const Row wall3 = {{'c', 0}, {'d', 2}, {'w', 3}, {'w', 3}, {'w', 3}, {'d', 4}, {'c', 6}, {'w', 7}, {'w', 8}};
    static const Row wall5 = {{'d', 6}, {'w', 1}, {'d', 4}, {'d', 4}, {'w', 5}, {'w', 5}, {'w', 5}, {'d', 6}, {'w', 8}};
    static const Row wall7 = {{'w', 7}, {'d', 0}, {'c', 2}, {'w', 3}, {'c', 4}, {'d', 6}, {'w', 7}, {'w', 7}, {'w', 8}};
    static const Row corner0 = {{'c', 0}, {'w', 1}, {'c', 2}, {'w', 3}, {'c', 4},
                                {'d', 6}, {'c', 6}, {'w', 7}, {'w', 8}};
    static const Row corner2 = {{'c', 0}, {'w', 1}, {'c', 2}, {'w', 3}, {'c', 4},
                                {'d', 4}, {'c', 6}, {'w', 7}, {'w', 8}};
    static const Row corner4 = {{'c', 0}, {'d', 2}, {'c', 2}, {'w', 3}, {'c', 4},
                                {'w', 5}, {'c', 6}, {'w', 7}, {'w', 8}};
    static const Row corner6 = {{'c', 0}, {'d', 0}, {'c', 2}, {'w', 3}, {'c', 4},
                                {'w', 5}, {'c', 6}, {'w', 7}, {'w', 8}};
    const Row* row = &none;
    // An existing d is final and keeps its direction whatever comes next. The tests against 0 here
    // and below keep a type given as 0 from matching an existing value of 0.
    if (existing == d && d != 0) return {d, existingDirection};
    if (existing == wall && wall != 0) {
        switch (existingDirection) {
        case 1: row = &wall1; break;
        case 3: row = &wall3; break;
        case 5: row = &wall5; break;
        case 7: row = &wall7; break;
        default: row = &plain; break;
        }
    } else if (existing == c && c != 0) {
        switch (existingDirection) {
        case 0: row = &corner0; break;
        case 2: row = &corner2; break;
        case 4: row = &corner4; break;
        case 6: row = &corner6; break;
        default: row = &plain; break;
        }
    }
    const Entry& e = (*row)[newDirection];
    const LegoComponentType type = e.kind == 'w' ? wall : e.kind == 'c' ? c : e.kind == 'd' ? d : NoLegoComponent;
    return {type, e.direction};
}

BuildingEffects::Piece BuildingEffects::ResolveDiggingBorderPiece(const GridPoint& cell,
                                                                  LegoDirection existingDirection,
                                                                  LegoComponentType existing,
                                                                  LegoDirection newDirection, LegoComponentType wall,
                                                                  LegoComponentType c, LegoComponentType d) {
    // The excavation test comes first because a cell inside the area needs no border, whatever
    // stands on it. ResolveBorderCorner stays free of the BuildingManager and depends on its
    // arguments alone.
    if (BuildingManager::GetInstance().IsInExcavation(cell)) return {NoLegoComponent, D::Unspecified};
    return ResolveBorderCorner(existingDirection, existing, newDirection, wall, c, d);
}

// ---- openings and stairs

void BuildingEffects::PlaceOpeningPiece(int32_t side, const GridPoint& cell, int16_t floor, int32_t settledTag,
                                        bool door, int32_t layer, bool preview, int32_t registryValue) {
    if (side < 0 || side > 3) return;
    // The preview variants are reached by adding 6 to the finished types, so the two groups must
    // keep that distance and the same order.
    const int32_t shift = preview ? 6 : 0;
    const LegoComponentType left = (door ? LegoKind::Door_Left : LegoKind::Window_Left) + shift;
    const LegoComponentType right = (door ? LegoKind::Door_Right : LegoKind::Window_Right) + shift;
    LegoComponentType piece = (door ? LegoKind::Door_Middle : LegoKind::Window_Middle) + shift;
    // The registry value tells which part of the opening this cell is: 3 or 4 for the left or
    // right end of a door, 6 or 7 for a window. Other values leave the middle piece, which gets no
    // corner wall.
    const int32_t leftValue = door ? 3 : 6, rightValue = door ? 4 : 7;
    if (registryValue == leftValue) piece = left;
    if (registryValue == rightValue) piece = right;
    const LegoComponentType wall = preview ? LegoKind::Wall_Main_Preview : LegoKind::Wall_Main;
    ILego* node = Node(At(cell, floor), layer);
    if (node) node->SetSettledTag(settledTag);
    Add(node, piece, DirectionFromSideCode(side));
    static const LegoDirection leftCorner[4] = {D::NorthWest, D::NorthEast, D::SouthWest, D::NorthWest};
    static const LegoDirection rightCorner[4] = {D::NorthEast, D::SouthEast, D::SouthEast, D::SouthWest};
    if (piece == left) {
        // The left end adds its corner wall only if the cell before it has no wall of this kind in
        // any direction. For side 0 at cell (5, 2) that is cell (4, 2), and the corner added is
        // north-west. For sides 1 and 3 the cell before lies at z - 1. The right end adds its
        // corner without looking.
        const GridPoint previous =
            side == 0 || side == 2 ? GridPoint(int16_t(cell.x - 1), cell.z) : GridPoint(cell.x, int16_t(cell.z - 1));
        const ILego* before = FindNode(At(previous, floor), layer);
        LegoDirection any = D::None;
        if (!(before && before->FindComponent(wall, &any))) Add(node, wall, leftCorner[side]);
    } else if (piece == right) {
        Add(node, wall, rightCorner[side]);
    }
}

void BuildingEffects::OpenStairsWell(const GridPosition& origin, LegoDirection direction, bool large, bool preview) {
    const bool swap = direction == D::East || direction == D::West;
    int16_t width = 7, depth = int16_t(large ? 6 : 4);
    // The footprint is seven cells across the local frame, so facing east or west exchanges its
    // extent in x and z.
    if (swap) std::swap(width, depth);
    const Rectangle footprint(origin.x, origin.z, int16_t(origin.x + width), int16_t(origin.z + depth));
    OrientedRect frame;
    frame.Init(direction, footprint, origin.floor);
    // A box between two local corners, in cells: minimum included, maximum excluded.
    const auto box = [&](int16_t u0, int16_t v0, int16_t u1, int16_t v1) {
        // Depending on the direction, the frame can turn the corners round, so the smaller and
        // larger coordinates are sorted out again before they form a rectangle.
        const GridPosition a = frame.LocalToCell(u0, v0), b = frame.LocalToCell(u1, v1);
        return Rectangle(std::min(a.x, b.x), std::min(a.z, b.z), std::max(a.x, b.x), std::max(a.z, b.z));
    };
    // The walkable strip is two wide and spans the full depth. Its first half also becomes
    // walkable one floor up, and its second half is the well, where the floor pieces are taken
    // out. For large stairs the halves meet at local depth 3, for small ones at 2.
    const Rectangle walkable = box(0, 0, 2, int16_t(large ? 6 : 4));
    const Rectangle upper = box(0, 0, 2, int16_t(large ? 3 : 2));
    const Rectangle well = large ? box(0, 3, 2, 6) : box(0, 2, 2, 4);
    const auto inside = [](const Rectangle& r, int16_t x, int16_t z) {
        return r.x0 <= x && x < r.x1 && r.z0 <= z && z < r.z1;
    };
    // A preview leaves the building's floor and the walkable space as they are.
    if (preview) return;
    for (int16_t x = well.x0; x < well.x1; ++x)
        for (int16_t z = well.z0; z < well.z1; ++z)
            for (int32_t layer : {4, 0}) {
                // FindNode may give null for a cell, which Remove accepts, so a layer without a
                // node is passed over.
                ILego* node = FindNode(GridPosition(x, origin.floor, z), layer);
                Remove(node, LegoKind::Floor02, D::Unspecified);
            }
    for (int16_t x = footprint.x0; x < footprint.x1; ++x)
        for (int16_t z = footprint.z0; z < footprint.z1; ++z) {
            const Point centre = GetCentre(GridPosition(x, origin.floor, z), false);
            // The rest of the footprint leaves the path graph, so walkers reach the stairs through
            // the strip alone.
            if (inside(walkable, x, z))
                AddBlock(centre, false, false, false, false);
            else
                RemoveBlock(centre, true, true, true, true);
            if (inside(upper, x, z))
                AddBlock(GetCentre(GridPosition(x, int16_t(origin.floor + 1), z), false), false, false, false, false);
        }
}

// ---- scaffolds

void BuildingEffects::ApplyAlignedScaffoldComponent(const GridPosition& cell, LegoDirection direction, bool create,
                                                    LegoComponentType type, int32_t layer) {
    const GridPoint size = GetSize(type, direction);
    if (create) {
        // Only creation depends on the cell's tag; a removal goes ahead whatever the tag is now.
        const ILego* own = Node(cell, layer);
        if (!own || own->GetSettledTag() != 23) return;
    }
    const bool alongX = direction == D::North || direction == D::South;
    // The piece belongs to the run, not to the cell, and is kept on the run's first cell. With a
    // size of 3 along x, cells 6, 7 and 8 all lead to 6, as 7 - 7 % 3 = 6. Repeated creation
    // therefore meets the same piece, and a removal from one cell takes it away for the whole run.
    GridPosition start = cell;
    int16_t length;
    if (alongX) {
        start.x = int16_t(cell.x - cell.x % size.x);
        length = size.x;
    } else {
        start.z = int16_t(cell.z - cell.z % size.z);
        length = size.z;
    }
    ILego* first = FindNode(start, layer);
    if (!first) return;
    if (!create) {
        if (Has(first, type, direction)) first->RemoveComponent(type, direction);
        return;
    }
    // Each cell tested must hold a ScaffoldWall in some direction, or nothing is placed. For a
    // length of 3 starting at 6 these are cells 6 and 7; a length of 1 tests none.
    for (int16_t i = 0; i < length - 1; ++i) {
        GridPosition p = start;
        (alongX ? p.x : p.z) = int16_t((alongX ? start.x : start.z) + i);
        const ILego* node = FindNode(p, layer);
        LegoDirection any = D::None;
        if (!node || !node->FindComponent(LegoKind::ScaffoldWall, &any)) return;
    }
    first->GetOrCreateComponent(type, direction);
}

bool BuildingEffects::FindSharedComponent(const GridPosition& cell, const std::vector<Piece>& candidates, int32_t layer,
                                          ILego*& node, ILegoComponent*& component, LegoDirection* direction) {
    node = nullptr;
    component = nullptr;
    const auto neighbour = [&](LegoDirection d) {
        const GridPoint offset = GetDirectionOffset(d);
        return FindNode(GridPosition(int16_t(cell.x + offset.x), cell.floor, int16_t(cell.z + offset.z)), layer);
    };
    const auto take = [&](ILego* found, LegoComponentType type, LegoDirection d) {
        if (!Has(found, type, d)) return false;
        node = found;
        // Has has just confirmed the piece, so this call fetches it and creates nothing. The
        // direction reported is the one in the cell that holds the piece, which can differ from
        // the candidate's.
        component = found->GetOrCreateComponent(type, d);
        if (direction) *direction = d;
        return true;
    };
    // A candidate is looked for in all its places before the next one is tried, so the order of
    // the list is a priority. If none is found, node and component stay null and direction is not
    // written.
    for (const auto& [type, d] : candidates) {
        if (take(FindNode(cell, layer), type, d)) return true;
        if (take(neighbour(d), type, GetOppositeDirection(d))) return true;
        // A corner is shared by four cells. The north-east corner of this cell is also the
        // south-west one of the diagonal neighbour, the north-west one of the east neighbour and
        // the south-east one of the north neighbour.
        if (d == D::NorthWest || d == D::NorthEast || d == D::SouthEast || d == D::SouthWest) {
            const LegoDirection ew = GetEastWestPart(d), ns = GetNorthSouthPart(d);
            if (take(neighbour(ew), type, CombineDirections(ns, GetOppositeDirection(ew)))) return true;
            if (take(neighbour(ns), type, CombineDirections(ew, GetOppositeDirection(ns)))) return true;
        }
    }
    return false;
}

void BuildingEffects::RemoveFacingComponents(const GridPosition& cell,
                                             std::vector<std::pair<LegoDirection, bool>>& entries,
                                             LegoComponentType type, int32_t layer) {
    for (auto& [d, flagged] : entries) {
        const GridPoint offset = GetDirectionOffset(d);
        ILego* next = Node(GridPosition(int16_t(cell.x + offset.x), cell.floor, int16_t(cell.z + offset.z)), layer);
        // A neighbour's piece facing this cell stands on the shared side, so both cells being open
        // there means no wall between them. The flag is only ever set, so entries must start as
        // false; RecreateUnflaggedComponents then places pieces on the sides still unflagged.
        if (Has(next, type, GetOppositeDirection(d))) {
            next->RemoveComponent(type, GetOppositeDirection(d));
            flagged = true;
        }
    }
}

void BuildingEffects::RecreateUnflaggedComponents(ILego* node, LegoComponentType type,
                                                  const std::vector<std::pair<LegoDirection, bool>>& entries) {
    for (const auto& [d, flagged] : entries)
        if (!flagged) Add(node, type, d);
}

bool BuildingEffects::IsCornerOnBuildingEdge(const GridPosition& cell, LegoDirection corner) {
    const std::shared_ptr<SectorGrid> grid = BuildingManager::GetInstance().FindSectorGrid(cell.floor);
    // A floor without a sector grid has no known zone, so each of its corners counts as edge.
    if (!grid) return true;
    const GridPoint ew = GetDirectionOffset(GetEastWestPart(corner)),
                    ns = GetDirectionOffset(GetNorthSouthPart(corner));
    const auto in = [&](int dx, int dz) {
        const int16_t x = int16_t(cell.x + dx), z = int16_t(cell.z + dz);
        return grid->IsInFloorZone(Rectangle(x, z, int16_t(x + 1), int16_t(z + 1)));
    };
    // Four cells meet at the corner: this one, its two side neighbours and the diagonal one. All
    // must lie in the floor zone for the corner to be inside; a single one outside makes it an
    // edge.
    return !(in(0, 0) && in(ew.x, ew.z) && in(ns.x, ns.z) && in(ew.x + ns.x, ew.z + ns.z));
}

} // namespace Build

// The effects on the ground and the walls: digging and ballast, trenches,
// concrete along the scouring marks, walls with their doors and windows.
#include "Construction/Building/BuildingManager.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoComponent.h"
#include "Construction/Rules/MetaEffectRun.h"

namespace Build {

namespace D = LegoDirections;
using BuildingConstruction::BuildingManager;

namespace {

// DigCells both paints this material on new ground and looks for it to recognise neighbours
// already dug, so the two uses must keep the same name.
const char* const DugMaterial = "Mat_Floor001";
const char* const BallastMaterial = "Mat_Floor002";

// Corner codes run from 4 to 7. Trenches turn a flagged corner with 11 - side, which swaps 4 with
// 7 and 5 with 6 and so stays in this range.
bool IsCornerCode(int32_t side) { return side >= 4 && side <= 7; }

} // namespace

// ---- digging

void MetaEffect::Excavate(Run& run, bool vertical, bool outsideOnly) const {
    // A live run clears the cells before anything is dug; a preview leaves them. The ground is
    // then laid one floor below the effect and the border pieces on the effect floor itself: for
    // floor 0, ground on -1 and walls on 0.
    if (run.live()) run.site.ClearCellsForDigging(run.tile(), run.floor, run.layer);
    DigCells(run, int16_t(run.floor - 1), 1, false, vertical, outsideOnly, false);
}

void MetaEffect::Ballast(Run& run) const {
    // Filling works on one floor for both ground and borders (step 0), caps the walkable height
    // and reverses the border pieces. The floor below is then cleared, in a live run, and textured
    // as ballast: an effect on floor 0 does this on -1.
    DigCells(run, run.floor, 0, true, false, true, true);
    const int16_t below = int16_t(run.floor - 1);
    if (run.live()) run.site.ClearCellsForDigging(run.tile(), below, run.layer);
    run.site.TextureTileCells(run.tile(), below, BallastMaterial, run.layer, run.preview, false);
}

// Lays ground on floor a in each present cell, then sets border pieces on floor a + b in the
// neighbour cells outside the open edges. A border cell may already hold a piece from an adjoining
// dig or from an earlier cell of this loop, so each new piece is merged with what is there and not
// simply added.
void MetaEffect::DigCells(Run& run, int16_t a, int16_t b, bool clamp, bool vertical, bool outsideOnly,
                          bool fill) const {
    BuildingEffects& site = run.site;
    const Tile& tile = run.tile();
    const GridPoint o = tile.GetOrigin();
    const int16_t x1 = int16_t(o.x + tile.GetWidth() - 1), z1 = int16_t(o.z + tile.GetDepth() - 1);
    const LegoComponentType floorPiece = site.ForFloor(LegoKind::Floor01, a);
    const int16_t upperFloor = int16_t(a + b);
    const LegoComponentType wall = site.ForFloor(LegoKind::ExcavationWall01, upperFloor);
    const LegoComponentType convex = site.ForFloor(LegoKind::ExcavationWallConvex01, upperFloor);
    const LegoComponentType concave = site.ForFloor(LegoKind::ExcavationWallConcave01, upperFloor);
    const LegoComponentType trenchCeiling = site.ForFloor(LegoKind::TrenchWallsCeil01, a);
    for (int16_t x = o.x; x <= x1; ++x)
        for (int16_t z = o.z; z <= z1; ++z) {
            if (!tile.GetCell(GridPoint(x, z))) continue;
            const auto absent = [&](int dx, int dz) {
                return !tile.GetCell(GridPoint(int16_t(x + dx), int16_t(z + dz)));
            };
            // The tile's edge is tested first, so absent is not asked about a cell beyond the
            // tile's bounds.
            const bool left = x == o.x || absent(-1, 0), right = x == x1 || absent(1, 0);
            const bool top = z == o.z || absent(0, -1), bottom = z == z1 || absent(0, 1);
            std::vector<std::pair<LegoDirection, GridPoint>> walls;
            const auto list = [&](LegoDirection d, int dx, int dz) {
                const GridPoint n(int16_t(x + dx), int16_t(z + dz));
                // A direction is kept once. A lone cell reaches North and South from both its left
                // and its right branch, and this leaves it with eight entries: four sides and four
                // corners.
                for (const auto& w : walls)
                    if (w.first == d) return;
                walls.emplace_back(d, n);
            };
            // A diagonal neighbour is listed just where two open sides meet. A cell open to the
            // left alone gives West; open to the left and the top it gives West, NorthWest and
            // North.
            if (left) {
                list(D::West, -1, 0);
                if (top) list(D::NorthWest, -1, -1), list(D::North, 0, -1);
                if (bottom) list(D::SouthWest, -1, 1), list(D::South, 0, 1);
            }
            if (right) {
                list(D::East, 1, 0);
                if (top) list(D::NorthEast, 1, -1), list(D::North, 0, -1);
                if (bottom) list(D::SouthEast, 1, 1), list(D::South, 0, 1);
            }
            // Top and bottom of a cell that is open to the left or right were listed above, so
            // this handles cells with neighbours on both sides.
            if (!left && !right) {
                if (top) list(D::North, 0, -1);
                if (bottom) list(D::South, 0, 1);
            }
            // Filling turns the pieces round but keeps the neighbour cells: the cell to the west
            // gets an East piece. It runs after the list is complete, because the duplicate check
            // compares the unturned directions.
            if (fill)
                for (auto& w : walls) w.first = GetOppositeDirection(w.first);

            const GridPosition cell(x, a, z);
            ILego* node = site.Node(cell, run.layer);
            // The cell is emptied before the ground goes in, so no earlier piece stays beside it.
            if (node) node->Reset();
            ILegoComponent* ground = site.Add(node, floorPiece, D::Unspecified);
            if (ground) ground->SetFaceMaterial(DugMaterial, ILegoComponent::FaceWhole);
            if (node) node->SetSettledTag(1);
            const auto walkable = [&](const GridPosition& block) {
                BuildingEffects::Point centre = site.GetCentre(block, true);
                // With clamp the walkable centre is capped at height 0: a centre at 0.3 becomes 0,
                // while one at -2 stays.
                if (clamp && centre.y > 0.f) centre.y = 0.f;
                site.AddBlock(centre, false, false, false, false);
            };
            walkable(cell);

            for (const auto& [d, n] : walls) {
                const GridPosition upperCell(n.x, upperFloor, n.z), lowerCell(n.x, a, n.z);
                ILego* upper = site.Node(upperCell, run.layer);
                const ILego* lower = site.FindNode(lowerCell, run.layer);
                if (!fill) {
                    ILegoComponent* dug = nullptr;
                    // HasComponent is asked first so that GetOrCreateComponent can merely fetch
                    // the piece and not create one in a cell that was never dug.
                    if (lower && lower->HasComponent(floorPiece, D::Unspecified))
                        dug = const_cast<ILego*>(lower)->GetOrCreateComponent(floorPiece, D::Unspecified);
                    // No wall belongs between two dug cells, so a neighbour that already has dug
                    // ground is left open.
                    if (dug && dug->GetFaceMaterialName(ILegoComponent::FaceWhole) == DugMaterial) continue;
                    // Vertical digging also leaves the side open toward a trench. The trench
                    // ceiling is looked up in the building layer whatever layer the run draws in,
                    // so a preview respects the trenches really built.
                    if (vertical) {
                        const ILego* building = site.FindNode(lowerCell, RuleRoomLayerBuilding);
                        if (BuildingEffects::Has(building, trenchCeiling, D::Unspecified)) continue;
                    }
                }
                LegoComponentType existing = 0;
                LegoDirection existingDirection = D::None;
                // The first of the three shapes found is taken as the existing border piece.
                for (LegoComponentType t : {wall, convex, concave})
                    if (upper && upper->FindComponent(t, &existingDirection)) {
                        existing = t;
                        break;
                    }
                // Cleared when nothing was found, so the resolvers get None whatever the failed
                // searches left in the variable.
                if (existing == 0) existingDirection = D::None;
                // When filling, a neighbour that holds components but no border piece is finished
                // ground and is skipped. Empty neighbours and those with a border piece go on.
                if (fill && !(lower == nullptr || !lower->HasComponents() || existing != 0)) continue;
                // Seen from the filled side the corners bend the other way, so convex and concave
                // change roles along with the turned directions.
                const LegoComponentType c = fill ? concave : convex, e = fill ? convex : concave;
                const BuildingEffects::Piece result =
                    outsideOnly
                        ? BuildingEffects::ResolveDiggingBorderPiece(n, existingDirection, existing, d, wall, c, e)
                        : BuildingEffects::ResolveBorderCorner(existingDirection, existing, d, wall, c, e);
                // A type of NoLegoComponent or above means that no piece results, and the
                // neighbour stays as it is.
                if (result.first >= NoLegoComponent || !upper) continue;
                // The neighbour is emptied and its walkable block added again just when the shape
                // or direction changes. An unchanged piece keeps its node as it is, and
                // GetOrCreateComponent below then finds the piece already there.
                if (result.first != existing || result.second != existingDirection) {
                    upper->Reset();
                    walkable(upperCell);
                }
                upper->GetOrCreateComponent(result.first, result.second);
                // Beside a dig the bordering cell can no longer be crossed, so a live run removes
                // its block in all four directions. This has to follow the walkable call above,
                // which would otherwise open the cell again.
                if (!fill && (result.first == wall || result.first == convex || result.first == concave)) {
                    upper->SetSettledTag(6);
                    if (run.live()) site.RemoveBlock(site.GetCentre(upperCell, false), true, true, true, true);
                }
            }
        }
}

// ---- walls by side

void MetaEffect::PlaceWallBySide(Run& run, bool add, int32_t side, const GridPoint& cell, int16_t floor,
                                 LegoComponentType sideType, LegoComponentType cornerType, bool bothSides,
                                 int32_t searchLayer, bool pathFlag, const std::vector<LegoComponentType>& further,
                                 bool pathUpdate) const {
    // Works through the directions around the cell's side, adding a piece where none of the
    // accepted types stands or removing one where it does, and then updates the path finder for
    // the whole side at once. Corner directions use cornerType and the others sideType.
    BuildingEffects& site = run.site;
    const LegoDirection g = DirectionFromSideCode(side);
    std::vector<LegoDirection> directions = DirectionsAroundSide(g);
    // Both sides of a trench are walled from one cell. A straight side adds the full set of its
    // mirror, 3 + 3 = 6 directions; a corner already covers five and adds just the mirrored corner
    // itself, again 6.
    if (bothSides) {
        const int32_t mirrored = MirrorSideCode(side);
        if (IsCornerCode(side)) {
            directions.push_back(DirectionFromSideCode(mirrored));
        } else {
            const std::vector<LegoDirection> more = DirectionsAroundSide(DirectionFromSideCode(mirrored));
            directions.insert(directions.end(), more.begin(), more.end());
        }
    }
    const GridPosition block(cell.x, floor, cell.z);
    for (LegoDirection p : directions) {
        const bool corner = p == D::NorthWest || p == D::NorthEast || p == D::SouthEast || p == D::SouthWest;
        const LegoComponentType t = corner ? cornerType : sideType;
        std::vector<BuildingEffects::Piece> candidates = {{t, p}};
        // The further types count as already present when found in the same direction, which
        // prevents a second wall on top of, say, a main wall.
        for (LegoComponentType more : further) candidates.emplace_back(more, p);
        // Looked up anew for each direction, so pieces placed in an earlier turn are seen.
        ILego* found = site.FindNode(block, searchLayer);
        bool holds = false;
        for (const auto& [type, d] : candidates) holds = holds || BuildingEffects::Has(found, type, d);
        if (add && !holds) {
            ILego* node = site.Node(block, RuleRoomLayerBuilding);
            site.Add(node, t, p);
            if (node) node->SetSettledTag(26);
        } else if (!add && holds) {
            found->RemoveComponent(t, p);
            found->SetSettledTag(0);
        }
    }
    // The path finder changes only if the caller asks with both flags and the run is not a
    // preview. Trenches pass false for both.
    if (!pathUpdate || !pathFlag || run.preview) return;
    // Adding starts with all four flags false and raises those the side touches; removing starts
    // with all true and lowers them. Adding at NorthWest gives north and west true, east and south
    // false.
    bool north = !add, east = !add, south = !add, west = !add;
    if (g == D::NorthWest || g == D::North || g == D::NorthEast) north = add;
    if (g == D::NorthEast || g == D::East || g == D::SouthEast) east = add;
    if (g == D::SouthEast || g == D::South || g == D::SouthWest) south = add;
    if (g == D::SouthWest || g == D::West || g == D::NorthWest) west = add;
    site.RemoveBlock(site.GetCentre(block, true), north, east, south, west);
}

// ---- trenches

void MetaEffect::DigTrench(Run& run) const {
    const Tile& tile = run.tile();
    const GridPoint o = tile.GetOrigin();
    // Goes down through the span with both ends included: floor 0 with a span of 2 digs 0, -1 and
    // -2.
    for (int level = run.floor; level >= run.floor - run.context.floorSpan; --level) {
        const int16_t f = int16_t(level);
        const LegoComponentType mud = run.site.ForFloor(LegoKind::MudFloor01, f);
        const LegoComponentType border = run.site.ForFloor(LegoKind::MudBorder01, f);
        for (int16_t x = o.x; x < o.x + tile.GetWidth(); ++x)
            for (int16_t z = o.z; z < o.z + tile.GetDepth(); ++z) {
                uint8_t flag = 0;
                const GridPoint p(x, z);
                if (!tile.GetCell(p, &flag)) continue;
                ILego* node = run.site.Node(GridPosition(x, f, z), run.layer);
                if (node) node->Reset();
                run.site.Add(node, mud, D::Unspecified);
                int32_t side = tile.GetCellValue(p);
                // A flagged corner is turned, for example 4 becomes 7, before its borders are
                // chosen.
                if (IsCornerCode(side) && flag) side = 11 - side;
                PlaceWallBySide(run, true, side, p, f, border, border, true, run.layer, false, {}, false);
                // The cell in layer 0 is emptied as well, so its former ground does not remain
                // inside the trench.
                if (ILego* ground = run.site.Node(GridPosition(x, f, z), 0)) ground->Reset();
            }
    }
}

// Covers the same floors as DigTrench and empties each cell first. Walls and ceilings are built
// only below the ground floor, and the lowest floor also gets a ground piece in layer 0.
void MetaEffect::FillTrench(Run& run) const {
    const Tile& tile = run.tile();
    const GridPoint o = tile.GetOrigin();
    // The first present cell decides which way the trench runs. A tile without cells falls back to
    // its origin, and side 8, used when that cell lies outside the tile, matches neither
    // direction.
    const GridPoint firstCell = tile.CountPresentCells() > 0 ? tile.GetFirstPresentCell() : o;
    const int32_t firstSide = tile.Contains(firstCell) ? tile.GetCellValue(firstCell) : 8;
    // A trench runs along x if it is one cell deep and starts with side 0, side 2 or a corner: a 5
    // by 1 tile with side 0 does. In all other cases the steps below count positions and look for
    // ends along z.
    const bool alongX = tile.GetDepth() == 1 && (firstSide == 0 || firstSide == 2 || IsCornerCode(firstSide));
    const bool alongZ =
        !alongX && tile.GetWidth() == 1 && (firstSide == 1 || firstSide == 3 || IsCornerCode(firstSide));
    const int16_t lowest = int16_t(run.floor - run.context.floorSpan);
    const int16_t ground = run.site.GetGroundFloor();
    for (int level = run.floor; level >= lowest; --level) {
        const int16_t f = int16_t(level);
        const LegoComponentType walls = run.site.ForFloor(LegoKind::TrenchWalls01, f);
        const LegoComponentType rods = run.site.ForFloor(LegoKind::TrenchWallsWithTrussRod01, f);
        for (int16_t x = o.x; x < o.x + tile.GetWidth(); ++x)
            for (int16_t z = o.z; z < o.z + tile.GetDepth(); ++z) {
                uint8_t flag = 0;
                const GridPoint p(x, z);
                if (!tile.GetCell(p, &flag)) continue;
                const GridPosition cell(x, f, z);
                ILego* node = run.site.Node(cell, run.layer);
                if (node) node->Reset();
                // This comes before the ground floor test, so the bottom is laid even when the
                // lowest floor is not below ground.
                if (f == lowest)
                    run.site.Add(run.site.Node(cell, 0), run.site.ForFloor(LegoKind::Floor01, f), D::Unspecified);
                if (f >= ground) continue;
                run.site.Add(node, run.site.ForFloor(LegoKind::TrenchWallsCeil01, f), D::Unspecified);
                int32_t side = tile.GetCellValue(p);
                const int16_t position = alongX ? x : z;
                // Trussed and plain walls alternate along the trench: position 4 gets rods,
                // position 5 plain walls. Corners are always plain.
                LegoComponentType sideType = position % 2 == 0 ? rods : walls;
                if (IsCornerCode(side)) {
                    sideType = walls;
                    if (flag) side = 11 - side;
                }
                PlaceWallBySide(run, true, side, p, f, sideType, walls, true, run.layer, false, {}, false);
                const GridPoint previous = alongX ? GridPoint(int16_t(x - 1), z) : GridPoint(x, int16_t(z - 1));
                const GridPoint next = alongX ? GridPoint(int16_t(x + 1), z) : GridPoint(x, int16_t(z + 1));
                const bool atFirst = alongX ? x == o.x : z == o.z;
                const bool atLast = alongX ? x == o.x + tile.GetWidth() - 1 : z == o.z + tile.GetDepth() - 1;
                // A gap inside the tile counts as an end too. The edge test comes first, so no
                // cell outside the tile is read.
                const bool nearEnd = atFirst || !tile.GetCell(previous);
                const bool farEnd = atLast || !tile.GetCell(next);
                // A corner goes through TrenchEnd even in mid-trench; its list of end directions
                // is then empty.
                if (nearEnd || farEnd || IsCornerCode(tile.GetCellValue(p)))
                    TrenchEnd(run, cell, DirectionFromSideCode(side), alongX, nearEnd, farEnd, walls);
            }
    }
    (void)alongZ;
}

// The near end is the one with the lower coordinate. Along x a straight cell is closed by West at
// the near end and East at the far end, and a single North cell, being both ends, gets both. A
// corner is closed on the side its bend leaves open: NorthWest at the near end gives South.
// Directions that do not fit the axis, such as East along x, give nothing.
std::vector<LegoDirection> TrenchEndDirections(LegoDirection d, bool alongX, bool alongZ, bool nearEnd, bool farEnd) {
    std::vector<LegoDirection> out;
    const auto add = [&](LegoDirection e) { out.push_back(e); };
    if (alongX) {
        if (nearEnd) {
            if (d == D::NorthWest)
                add(D::South);
            else if (d == D::SouthWest)
                add(D::North);
            else if (d == D::North || d == D::NorthEast || d == D::SouthEast || d == D::South)
                add(D::West);
        }
        if (farEnd) {
            if (d == D::NorthEast)
                add(D::South);
            else if (d == D::SouthEast)
                add(D::North);
            else if (d == D::NorthWest || d == D::North || d == D::South || d == D::SouthWest)
                add(D::East);
        }
    } else if (alongZ) {
        if (nearEnd) {
            if (d == D::NorthWest)
                add(D::East);
            else if (d == D::NorthEast)
                add(D::West);
            else if (d == D::East || d == D::SouthEast || d == D::SouthWest || d == D::West)
                add(D::North);
        }
        if (farEnd) {
            if (d == D::NorthWest || d == D::NorthEast || d == D::East || d == D::West)
                add(D::South);
            else if (d == D::SouthEast)
                add(D::West);
            else if (d == D::SouthWest)
                add(D::East);
        }
    }
    return out;
}

void MetaEffect::TrenchEnd(Run& run, const GridPosition& cell, LegoDirection d, bool alongX, bool nearEnd, bool farEnd,
                           LegoComponentType wall) const {
    std::vector<std::pair<LegoDirection, bool>> entries;
    // Passing !alongX as alongZ means one of the two axes always applies. Each entry starts with
    // its flag false.
    for (LegoDirection e : TrenchEndDirections(d, alongX, !alongX, nearEnd, farEnd)) entries.emplace_back(e, false);
    // Facing pieces are removed before the end walls are made again; the same list of entries
    // drives both steps.
    run.site.RemoveFacingComponents(cell, entries, wall, run.layer);
    run.site.RecreateUnflaggedComponents(run.site.Node(cell, run.layer), wall, entries);
}

// ---- concrete and walls

void MetaEffect::FillConcrete(Run& run) const {
    const Tile& tile = run.tile();
    const LegoComponentType w = run.site.ForFloor(LegoKind::Wall_Main, run.floor);
    const LegoComponentType mark = run.site.ForFloor(LegoKind::BlockMark_ScouringOuterBorder01, run.floor);
    const GridPoint o = tile.GetOrigin();
    for (int16_t x = o.x; x < o.x + tile.GetWidth(); ++x)
        for (int16_t z = o.z; z < o.z + tile.GetDepth(); ++z) {
            const GridPoint p(x, z);
            if (!tile.GetCell(p)) continue;
            int32_t side = tile.GetCellValue(p);
            const ILego* ground = run.site.FindNode(GridPosition(x, run.floor, z), 0);
            // A scouring mark in layer 0 overrides the tile's own side with a corner code. The
            // tests are not exclusive, so with several marks the last one wins: NorthWest and
            // SouthWest together give 7.
            if (BuildingEffects::Has(ground, mark, D::NorthWest)) side = 5;
            if (BuildingEffects::Has(ground, mark, D::NorthEast)) side = 4;
            if (BuildingEffects::Has(ground, mark, D::SouthEast)) side = 6;
            if (BuildingEffects::Has(ground, mark, D::SouthWest)) side = 7;
            // The path is updated whatever the run.
            const bool preview = run.preview;
            // PlaceWallBySide skips the path update in a preview, so the flag is lowered for this
            // one call and put back afterwards, before the next cell.
            run.preview = false;
            PlaceWallBySide(run, true, side, p, run.floor, w, w, false, RuleRoomLayerBuilding, true, {}, true);
            run.preview = preview;
        }
}

void MetaEffect::AdvanceWall(Run& run, LegoComponentType wall) const {
    const Tile& tile = run.tile();
    BuildingManager& building = BuildingManager::GetInstance();
    // The caller's type is used if there is one; without it the main wall is taken, in its preview
    // form for a preview.
    const LegoComponentType plain = wall != NoLegoComponent ? wall
                                    : run.preview           ? LegoKind::Wall_Main_Preview
                                                            : LegoKind::Wall_Main;
    const GridPoint o = tile.GetOrigin();
    for (int16_t x = o.x; x < o.x + tile.GetWidth(); ++x)
        for (int16_t z = o.z; z < o.z + tile.GetDepth(); ++z) {
            const GridPoint p(x, z);
            if (!tile.GetCell(p)) continue;
            const int32_t side = tile.GetCellValue(p);
            const int32_t code = building.GetRegisteredObjectBeside(run.floor, p, side);
            // Codes 2 to 7 mean that an opening is registered beside the cell, and it replaces the
            // wall: 2 to 4 are doors with value 27, 5 to 7 the other openings with 28. Any other
            // code gets a plain wall.
            if (code >= 2 && code <= 7) {
                const bool door = code <= 4;
                run.site.PlaceOpeningPiece(side, p, run.floor, door ? 27 : 28, door, run.layer, run.preview, code);
            } else {
                PlaceWallBySide(run, true, side, p, run.floor, plain, plain, false, run.layer, true, {}, true);
            }
            // Set after the pieces, so 20 replaces the tag 26 that PlaceWallBySide leaves when
            // both use the same node.
            if (ILego* node = run.site.Node(GridPosition(x, run.floor, z), run.layer)) node->SetSettledTag(20);
        }
}

void MetaEffect::BuildBorderWall(Run& run, LegoComponentType wall) const {
    const Tile& tile = run.tile();
    const GridPoint o = tile.GetOrigin();
    for (int16_t x = o.x; x < o.x + tile.GetWidth(); ++x)
        for (int16_t z = o.z; z < o.z + tile.GetDepth(); ++z) {
            const GridPoint p(x, z);
            if (!tile.GetCell(p)) continue;
            // Wall_Main is among the accepted types, so where a main wall already stands no border
            // wall is added. The path update still runs for that cell in a live run.
            PlaceWallBySide(run, true, tile.GetCellValue(p), p, run.floor, wall, wall, false, run.layer, true,
                            {LegoKind::Wall_Main, wall}, true);
        }
}

} // namespace Build

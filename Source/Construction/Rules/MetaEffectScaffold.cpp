// The effects that raise and take down scaffolds and their stairs, and build
// the building's stairs, with the path finder's stair portals.
#include <cmath>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Rules/MetaEffectRun.h"

namespace Build {

namespace D = LegoDirections;
using BuildingConstruction::BuildingManager;

namespace {

bool IsLowestFloor(int16_t floor) { return floor == BuildingManager::GetInstance().GetLowestFloor(); }

// Adds or removes the piece; nothing without a node.
void Operate(BuildingEffects& site, ILego* node, bool add, LegoComponentType type, LegoDirection d) {
    if (add)
        site.Add(node, type, d);
    else
        site.Remove(node, type, d);
}

// Every security rail the node holds, whatever it faces.
void RemoveSecurity(ILego* node) {
    LegoDirection d = D::None;
    for (int i = 0; node && i <= D::Unspecified && node->FindComponent(LegoKind::ScaffoldSecurity, &d); ++i)
        node->RemoveComponent(LegoKind::ScaffoldSecurity, d);
}

GridPosition Offset(const GridPosition& p, int dx, int dfloor, int dz) {
    return GridPosition(int16_t(p.x + dx), int16_t(p.floor + dfloor), int16_t(p.z + dz));
}

// The cell one step against the direction.
GridPosition Behind(const GridPosition& p, LegoDirection d) {
    const GridPoint o = GetDirectionOffset(d);
    return Offset(p, -o.x, 0, -o.z);
}

// 0 north, 1 east, 2 south, 3 west for the four sides; -1 for any other direction.
int SideIndex(LegoDirection d) {
    switch (d) {
    case D::North: return 0;
    case D::East: return 1;
    case D::South: return 2;
    case D::West: return 3;
    default: return -1;
    }
}

// Turns (x, z) about (0, 0) by a quarter turns.
void Rotate(float& x, float& z, int quarters) {
    const double a = double(quarters) * M_PI / 2.0;
    const double c = std::round(std::cos(a)), s = std::round(std::sin(a));
    const double rx = double(x) * c - double(z) * s, rz = double(x) * s + double(z) * c;
    x = float(rx);
    z = float(rz);
}

Tile LineTile(const GridPoint& origin, const GridPoint& size) {
    return Tile(origin, Tile::PresenceWords{0, 0, 0, 0}, size, 8, std::string());
}

} // namespace

// ---- scaffold borders

void MetaEffect::PlaceScaffoldBorder(Run& run, const Tile& tile, int16_t floor, int32_t mark, LegoComponentType wall,
                                     LegoComponentType concave, bool add) const {
    const GridPoint o = tile.GetOrigin();
    for (int16_t x = o.x; x < o.x + tile.GetWidth(); ++x)
        for (int16_t z = o.z; z < o.z + tile.GetDepth(); ++z) {
            if (!tile.GetCell(GridPoint(x, z))) continue;
            const GridPosition cell(x, floor, z);
            ILego* node = run.site.Node(cell, run.layer);
            RemoveSecurity(node);
            if (node) node->SetSettledTag(mark);
            PlaceScaffoldCell(run, cell, tile, add, wall, concave);
        }
}

LegoComponentType MetaEffect::PlaceScaffoldCell(Run& run, const GridPosition& cell, const Tile& tile, bool add,
                                                LegoComponentType wall, LegoComponentType concave) const {
    const GridPoint p = cell.ToPoint();
    const LegoDirection d = DirectionFromSideCode(MirrorSideCode(tile.GetCellValue(p)));
    LegoComponentType placed = wall;
    if (tile.GetCellValue2(p) == LegoKind::ScaffoldConcaveWall) placed = concave;
    if (placed == 0) return 0;
    Operate(run.site, run.site.Node(cell, run.layer), add, placed, d);
    if (legoCustom[0] == NoLegoComponent && run.entrance) {
        std::vector<LegoDirection> sides;
        if (d == D::NorthWest || d == D::NorthEast || d == D::SouthEast || d == D::SouthWest)
            sides = {GetNorthSouthPart(d), GetEastWestPart(d)};
        else if (SideIndex(d) >= 0)
            sides = {d};
        for (LegoDirection side : sides)
            run.site.ApplyAlignedScaffoldComponent(cell, side, add, LegoKind::ScaffoldCross, run.layer);
    }
    return placed;
}

void MetaEffect::Scaffold(Run& run) const {
    const int16_t f = run.floor;
    LegoComponentType wall = legoCustom[0] != NoLegoComponent ? legoCustom[0] : LegoKind::ScaffoldWall;
    if (IsLowestFloor(f)) wall = LegoKind::ScaffoldEntryWall;
    const LegoComponentType concave = legoCustom[1] != NoLegoComponent ? legoCustom[1] : LegoKind::ScaffoldConcaveWall;
    const int16_t above = int16_t(f + 1);
    if (type == EffectUninstallScaffold) {
        PlaceScaffoldBorder(run, run.tile(), f, 0, wall, concave, false);
        PlaceScaffoldBorder(run, run.tile(), above, 0, LegoKind::ScaffoldSecurity, 0, false);
        return;
    }
    PlaceScaffoldBorder(run, run.tile(), f, 23, wall, concave, true);
    if (type == EffectScaffold) PlaceScaffoldBorder(run, run.tile(), above, 24, LegoKind::ScaffoldSecurity, 0, true);
}

// ---- the scaffold cage: a wall line and a stairs line of five cells

void MetaEffect::ScaffoldCage(Run& run) const {
    const Tile& tile = run.tile();
    const GridPoint o = tile.GetOrigin();
    const int32_t code = tile.GetId();
    const bool lowest = IsLowestFloor(run.floor);
    const bool alongZ = tile.GetWidth() == 2;
    if (!alongZ && tile.GetDepth() != 2) return;
    // The stairs line's offset across the strip, the sides of both lines, and the cells along it.
    bool stairsFirst;
    int32_t wallSide, stairsSide, firstCorner, lastCorner;
    if (alongZ) {
        stairsFirst = code == 4 || code == 6;
        wallSide = stairsFirst ? 1 : 3;
        stairsSide = stairsFirst ? 3 : 1;
        firstCorner = stairsFirst ? 0 : 2;
        lastCorner = stairsFirst ? 2 : 0;
    } else {
        stairsFirst = code == 6 || code == 7;
        wallSide = stairsFirst ? 2 : 0;
        stairsSide = stairsFirst ? 0 : 2;
        firstCorner = stairsFirst ? 3 : 1;
        lastCorner = stairsFirst ? 1 : 3;
    }
    const int16_t length = alongZ ? tile.GetDepth() : tile.GetWidth();
    const GridPoint lineSize = alongZ ? GridPoint(1, length) : GridPoint(length, 1);
    const GridPoint wallOrigin = alongZ ? GridPoint(int16_t(o.x + (stairsFirst ? 1 : 0)), o.z)
                                        : GridPoint(o.x, int16_t(o.z + (stairsFirst ? 1 : 0)));
    const GridPoint stairsOrigin = alongZ ? GridPoint(int16_t(o.x + (stairsFirst ? 0 : 1)), o.z)
                                          : GridPoint(o.x, int16_t(o.z + (stairsFirst ? 0 : 1)));
    Tile wallLine = LineTile(wallOrigin, lineSize), stairsLine = LineTile(stairsOrigin, lineSize);
    const auto along = [&](const GridPoint& origin, int16_t i) {
        return alongZ ? GridPoint(origin.x, int16_t(origin.z + i)) : GridPoint(int16_t(origin.x + i), origin.z);
    };
    const LegoComponentType part1 = lowest ? LegoKind::ScaffoldStairsPart1Entry : LegoKind::ScaffoldStairsPart1;
    const LegoComponentType parts[5] = {part1, LegoKind::ScaffoldStairsPart2, LegoKind::ScaffoldStairsPart3,
                                        LegoKind::ScaffoldStairsPart4, LegoKind::ScaffoldStairsPart5};
    // Part 5 stands where the stairs climb out: at the far end when the stairs line is the second.
    const bool partFiveLast = !stairsFirst;
    for (int16_t i = 0; i < length; ++i) {
        const GridPoint w = along(wallOrigin, i), s = along(stairsOrigin, i);
        if (tile.GetCell(w)) {
            int32_t side = wallSide;
            if (i == 0) side = CombineSides(wallSide, firstCorner);
            if (i == length - 1) side = CombineSides(wallSide, lastCorner);
            wallLine.SetCell(w, true, side, LegoKind::ScaffoldWall, 0);
        }
        // Counted from part 5: the cells past the fifth get no part.
        const int16_t fromTop = partFiveLast ? int16_t(length - 1 - i) : i;
        if (tile.GetCell(s) && fromTop < 5) stairsLine.SetCell(s, true, stairsSide, parts[4 - fromTop], 0);
    }
    const LegoComponentType wall = lowest ? LegoKind::ScaffoldEntryWall : LegoKind::ScaffoldWall;
    PlaceScaffoldBorder(run, wallLine, run.floor, 23, wall, LegoKind::ScaffoldConcaveWall, true);
    PlaceScaffoldBorder(run, wallLine, int16_t(run.floor + 1), 24, LegoKind::ScaffoldSecurity, 0, true);
    PlaceScaffoldStairs(run, stairsLine, run.floor, true, true);
}

void MetaEffect::UninstallScaffoldCage(Run& run) const {
    static const LegoComponentType lower[] = {LegoKind::ScaffoldWall,
                                              LegoKind::ScaffoldEntryWall,
                                              LegoKind::ScaffoldConcaveWall,
                                              LegoKind::ScaffoldStairEntranceWall,
                                              LegoKind::ScaffoldCross,
                                              LegoKind::ScaffoldStairsPart1,
                                              LegoKind::ScaffoldStairsPart1Entry,
                                              LegoKind::ScaffoldStairsPart2,
                                              LegoKind::ScaffoldStairsPart3,
                                              LegoKind::ScaffoldStairsPart4,
                                              LegoKind::ScaffoldStairsPart5};
    const Tile& tile = run.tile();
    const GridPoint o = tile.GetOrigin();
    for (int16_t x = o.x; x < o.x + tile.GetWidth(); ++x)
        for (int16_t z = o.z; z < o.z + tile.GetDepth(); ++z) {
            if (!tile.GetCell(GridPoint(x, z))) continue;
            ILego* down = run.site.FindNode(GridPosition(x, run.floor, z), outputRoom);
            ILego* up = run.site.FindNode(GridPosition(x, int16_t(run.floor + 1), z), outputRoom);
            LegoDirection d = D::None;
            if (down)
                for (LegoComponentType t : lower)
                    if (down->FindComponent(t, &d)) {
                        down->RemoveComponent(t, d);
                        break;
                    }
            if (up && up->FindComponent(LegoKind::ScaffoldSecurity, &d))
                up->RemoveComponent(LegoKind::ScaffoldSecurity, d);
        }
}

// ---- scaffold stairs

void MetaEffect::PlaceScaffoldStairs(Run& run, const Tile& tile, int16_t floor, bool add, bool rail) const {
    const LegoComponentType* row = BuildingEffects::StairsTable[GetStairsTableRow()];
    const LegoComponentType* first = BuildingEffects::StairsTable[0];
    const GridPoint o = tile.GetOrigin();
    for (int16_t x = o.x; x < o.x + tile.GetWidth(); ++x)
        for (int16_t z = o.z; z < o.z + tile.GetDepth(); ++z) {
            const GridPoint p(x, z);
            if (!tile.GetCell(p)) continue;
            const LegoDirection d = DirectionFromSideCode(tile.GetCellValue(p));
            LegoComponentType part = tile.GetCellValue2(p);
            for (int column = 0; column < 6; ++column)
                if (part == first[column]) {
                    part = row[column];
                    break;
                }
            const GridPosition cell(x, floor, z), above(x, int16_t(floor + 1), z);
            ILego* lower = run.site.Node(cell, run.layer);
            ILego* upper = run.site.Node(above, run.layer);
            RemoveSecurity(lower);
            RemoveSecurity(upper);
            for (ILego* node : {lower, upper})
                if (node) node->SetSettledTag(add ? 25 : 0);
            if (part == row[0] || part == row[1]) {
                PlaceStairsFoot(run, cell, d, add, rail);
            } else if (part == row[5]) {
                PlaceStairsHead(run, cell, d, add, rail);
            } else {
                Operate(run.site, lower, add, part, d);
                if (rail) Operate(run.site, upper, add, LegoKind::ScaffoldSecurity, d);
            }
            run.site.ApplyAlignedScaffoldComponent(Behind(cell, d), d, false, LegoKind::ScaffoldCross, run.layer);
            run.site.ApplyAlignedScaffoldComponent(cell, d, add, LegoKind::ScaffoldCross, run.layer);
        }
}

void MetaEffect::PlaceStairsFoot(Run& run, const GridPosition& cell, LegoDirection d, bool add, bool rail) const {
    const LegoComponentType* row = BuildingEffects::StairsTable[GetStairsTableRow()];
    const bool lowest = IsLowestFloor(cell.floor);
    Operate(run.site, run.site.Node(cell, run.layer), add, lowest ? row[1] : row[0], d);
    static const LegoDirection clockwise[4] = {D::NorthEast, D::SouthEast, D::SouthWest, D::NorthWest};
    const int side = SideIndex(d);
    if (rail && side >= 0)
        Operate(run.site, run.site.Node(Offset(cell, 0, 1, 0), run.layer), add, LegoKind::ScaffoldSecurity,
                clockwise[side]);
    // The wall beside opens only behind one of the four sides.
    if (legoCustom[0] != NoLegoComponent || !run.entrance || side < 0) return;
    ILego* beside = run.site.Node(Behind(cell, d), run.layer);
    if (!beside) return;
    LegoDirection found = D::None;
    if (add) {
        if (beside->FindComponent(LegoKind::ScaffoldWall, &found))
            beside->RemoveComponent(LegoKind::ScaffoldWall, found);
        else if (beside->FindComponent(LegoKind::ScaffoldEntryWall, &found))
            beside->RemoveComponent(LegoKind::ScaffoldEntryWall, found);
        beside->GetOrCreateComponent(LegoKind::ScaffoldStairEntranceWall, d);
    } else {
        beside->RemoveComponent(LegoKind::ScaffoldStairEntranceWall, d);
        beside->GetOrCreateComponent(lowest ? LegoKind::ScaffoldEntryWall : LegoKind::ScaffoldWall, d);
    }
}

void MetaEffect::PlaceStairsHead(Run& run, const GridPosition& cell, LegoDirection d, bool add, bool rail) const {
    const LegoComponentType* row = BuildingEffects::StairsTable[GetStairsTableRow()];
    const int side = SideIndex(d);
    Operate(run.site, run.site.Node(cell, run.layer), add, row[5], d);
    // Only the four sides have a rail corner, a portal and a landing.
    if (side < 0) return;
    static const LegoDirection railCorner[4] = {D::NorthWest, D::NorthEast, D::SouthEast, D::SouthWest};
    if (rail)
        Operate(run.site, run.site.Node(Offset(cell, 0, 1, 0), run.layer), add, LegoKind::ScaffoldSecurity,
                railCorner[side]);
    if (run.live()) {
        static const float points[4][4][3] = {{{4.5f, -1, 0.5f}, {4.0f, -1, 0.5f}, {1.0f, 0, 0.5f}, {0.5f, 0, 0.5f}},
                                              {{0.5f, -1, 4.5f}, {0.5f, -1, 4.0f}, {0.5f, 0, 1.0f}, {0.5f, 0, 0.5f}},
                                              {{-3.5f, -1, 0.5f}, {-3.0f, -1, 0.5f}, {0.0f, 0, 0.5f}, {0.5f, 0, 0.5f}},
                                              {{0.5f, -1, -3.5f}, {0.5f, -1, -3.0f}, {0.0f, 0, 0.5f}, {0.5f, 0, 0.5f}}};
        std::vector<BuildingEffects::Point> world;
        for (const auto& q : points[side])
            world.push_back(
                run.site.BlockToWorld(float(cell.x) + q[0], float(cell.floor + 1) + q[1], float(cell.z) + q[2]));
        if (add)
            run.site.AddStairs(world, {0, 1, 1, 0});
        else
            run.site.RemovePortal(world.front(), world.back());
    }
    static const int landing[4][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    ILego* back = run.site.Node(Offset(cell, landing[side][0], 1, landing[side][1]), run.layer);
    if (add) {
        if (!rail) return;
        static const LegoDirection facing[4] = {D::West, D::North, D::East, D::South};
        RemoveSecurity(back);
        run.site.Add(back, LegoKind::ScaffoldSecurity, facing[side]);
    } else if (back) {
        LegoDirection found = D::None;
        if (!back->FindComponent(LegoKind::ScaffoldSecurity, &found)) return;
        back->RemoveComponent(LegoKind::ScaffoldSecurity, found);
        back->GetOrCreateComponent(LegoKind::ScaffoldSecurity, railCorner[side]);
    }
}

// ---- the building's stairs

void MetaEffect::BuildStairs(Run& run, bool large) const {
    const Tile& tile = run.tile();
    const GridPosition cell(tile.GetOrigin().x, run.floor, tile.GetOrigin().z);
    const int32_t k = tile.GetId();
    const LegoDirection d = DirectionFromSideCode(k);
    run.site.Add(run.site.Node(cell, run.layer),
                 run.site.ForFloor(large ? LegoKind::Stairs_Large : LegoKind::Stairs_Small, run.floor), d);
    run.site.OpenStairsWell(cell, d, large, run.preview);
    if (!run.live() || k < 0 || k > 3) return;
    const float nearZ = large ? 1.5f : 1.0f, farZ = large ? 4.5f : 3.0f;
    float points[8][3] = {{6, 0, nearZ},   {5, 0, nearZ},   {2, 0.5f, nearZ}, {1, 0.5f, nearZ},
                          {1, 0.5f, farZ}, {2, 0.5f, farZ}, {5, 1, farZ},     {6, 1, farZ}};
    static const int offsets[2][4][2] = {{{0, 0}, {4, 0}, {7, 4}, {0, 7}}, {{0, 0}, {6, 0}, {7, 6}, {0, 7}}};
    std::vector<BuildingEffects::Point> world;
    for (auto& q : points) {
        Rotate(q[0], q[2], k);
        world.push_back(run.site.BlockToWorld(float(cell.x + offsets[large][k][0]) + q[0], float(cell.floor) + q[1],
                                              float(cell.z + offsets[large][k][1]) + q[2]));
    }
    run.site.AddStairs(world, {0, 1, 1, 0, 0, 1, 1, 0});
}

void MetaEffect::AddOutsideStairsPortal(Run& run) const {
    const Tile& tile = run.tile();
    const GridPoint o = tile.GetOrigin();
    const float xm = float(tile.GetWidth() / 2) + 0.5f, depth = float(tile.GetDepth());
    float points[4][2] = {{xm, 0.5f}, {xm, 1.0f}, {xm, depth}, {xm, depth + 0.5f}};
    const int32_t k = tile.GetId();
    const float ground = float(run.site.GetGroundFloor());
    std::vector<BuildingEffects::Point> world;
    for (auto& q : points) {
        // Turned about the tile's origin, where the stairs stand.
        if (k >= 1 && k <= 3) Rotate(q[0], q[1], k);
        world.push_back(run.site.BlockToWorld(float(o.x) + q[0], ground, float(o.z) + q[1]));
    }
    run.site.AddStairs(world, {0, 1, 1, 0});
}

} // namespace Build

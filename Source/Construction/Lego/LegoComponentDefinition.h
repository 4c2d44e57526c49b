#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "Construction/Lego/LegoStairPart.h"

namespace Build {

// How a component of one kind, seen in one direction, is shown and how it
// changes the walkable space: one entry of the catalogue file.
struct LegoComponentDefinition {
    // Walkable words: "true", "false", "undef".
    enum Walkable : int32_t { WalkableTrue = 0, WalkableFalse = 1, WalkableUndefined = 2 };
    // Face sub-meshes, by face.
    enum Face { Front = 0, Back = 1, Top = 2, Frame = 3 };

    std::string model; // mesh of the component's entity
    // Offset from the lego node, in cells (times UNIT_SIZE in the scene).
    float position[3] = {0.f, 0.f, 0.f};
    uint8_t faceSubMeshes[4] = {0, 0, 0, 0};
    uint8_t width = 1, height = 1; // footprint in cells along x and along z
    // Closes a horizontal plane that hides what lies behind it, this high above the position.
    bool planeOccluder = false;
    float occluderDistance = 0.f;
    // WalkableUndefined while the definition gives no walkable sides, WalkableTrue once it does.
    int32_t walkableState = WalkableUndefined;
    // In the path finder's side order: north, east, west, south.
    int32_t walkableSides[4] = {WalkableUndefined, WalkableUndefined, WalkableUndefined, WalkableUndefined};
    int32_t walkableTop = WalkableUndefined;    // for the block above
    int32_t walkableBottom = WalkableUndefined; // for the block below
    bool bottomIsGround = false;
    bool topIsGround = false;
    bool currentIsGround = false;
    std::vector<LegoStairPart> stairParts;
};

} // namespace Build

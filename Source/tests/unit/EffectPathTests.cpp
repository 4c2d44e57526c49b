// Finished work on the default site with the engine's path finder: the live
// scaffold stairs and the building's stairs that effects build let a path
// climb from their floor to the next.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Geometry/Tile.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ComponentSelector.h"
#include "Construction/Lego/LegoPathFinding.h"
#include "Construction/Rules/MetaEffect.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Core/Scene/GameScene.h"
#include "Core/Scene/GameSiteScene.h"
#include "PathFinding/PathFinder.h"
#include "PathFinding/PathNodeStore.h"
#include "Tools/Error.h"
#include "unit/PathSiteFixture.h"

using namespace Build;
namespace PF = Tarnwick::PathFinding;
using Point = GameScene::Point;

namespace {

// The default site's ground, at height 0.
constexpr int16_t Ground = 5;

struct EffectPathFixture : PathSiteFixture {};

} // namespace

TEST_F(EffectPathFixture, LiveScaffoldStairsLeadToTheFloorAbove) {
    // Five cells climbing north from (10, 14) to (10, 10) on the ground floor.
    Tile stairs(GridPoint(10, 10), Tile::PresenceWords{0, 0, 0, 0}, GridPoint(1, 5), 0, "");
    const LegoComponentType parts[5] = {LegoKind::ScaffoldStairsPart5, LegoKind::ScaffoldStairsPart4,
                                        LegoKind::ScaffoldStairsPart3, LegoKind::ScaffoldStairsPart2,
                                        LegoKind::ScaffoldStairsPart1};
    for (int16_t i = 0; i < 5; ++i) stairs.SetCell(GridPoint(10, int16_t(10 + i)), true, 0, parts[i], 0);
    const Point below = At(16, 10, Ground), above = At(10, 10, Ground + 1);
    EXPECT_TRUE(Heights(below, above).empty());
    Apply(EffectScaffoldStairs, stairs, Ground);
    EXPECT_FALSE(IsPathFindingEnabled());
    const std::vector<float> heights = Heights(below, above);
    ASSERT_FALSE(heights.empty());
    EXPECT_FLOAT_EQ(heights.front(), below.y);
    EXPECT_FLOAT_EQ(heights.back(), above.y);
}

TEST_F(EffectPathFixture, BuildingStairsLeadToTheFloorAbove) {
    // The floor above is walkable over the stairs' landing only.
    Tile origin(GridPoint(20, 20), Tile::PresenceWords{1, 0, 0, 0}, GridPoint(1, 1), 0, "");
    origin.SetCell(GridPoint(20, 20), true, 8, 0, 0);
    const Point below = At(30, 21, Ground), above = At(26, 23, Ground + 1);
    EXPECT_TRUE(Heights(below, above).empty());
    Apply(EffectBuildStairs, origin, Ground);
    const std::vector<float> heights = Heights(below, above);
    ASSERT_FALSE(heights.empty());
    EXPECT_FLOAT_EQ(heights.back(), above.y);
}

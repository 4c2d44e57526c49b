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
#include "unit/GraphicsHeadless.h"

using namespace Build;
namespace PF = Tarnwick::PathFinding;
using Point = GameScene::Point;

namespace {

// The default site's ground, at height 0.
constexpr int16_t Ground = 5;

struct EffectPathFixture : ::testing::Test {
    EffectPathFixture() {
        GraphicsHeadless::DemoMeshes();
        namespace fs = std::filesystem;
        fs::create_directories("Data/Configuration");
        fs::copy_file(fs::path(SOURCE_ROOT) / "Data/Configuration/Lego.xml", "Data/Configuration/Lego.xml",
                      fs::copy_options::overwrite_existing);
        Finder().SetWorldToGridConverter(
            [](PF::Point& out, const PF::Point& in) -> PF::Point& { return out = GameScene::WorldToPath(in); });
        Finder().SetGridToWorldConverter(
            [](PF::Point& out, const PF::Point& in) -> PF::Point& { return out = GameScene::PathToWorld(in); });
        BuildingSiteScene::GetInstance().Clear();
        Finder().Reset(PF::PathFinder::GameLevelCount);
        Finder().AddWalkableArea(Point(-195, 0, -195), Point(205, 0, 205));
        ISiteScene::Install(&scene);
    }
    ~EffectPathFixture() override {
        ISiteScene::Install(nullptr);
        BuildingConstruction::BuildingManager::DeleteInstance();
        Finder().Clear();
        ComponentSelector::GetInstance().SetPathServices(nullptr);
        ComponentSelector::GetInstance().ClearStairChains();
        BuildingSiteScene::DeleteInstance();
        GameScene::DeleteInstance();
    }
    static PF::PathFinder& Finder() { return PF::PathFinder::GetInstance(); }
    static Point At(int x, int z, int16_t floor) {
        return GameScene::GetInstance().GetBlockCentre(GridPosition(int16_t(x), floor, int16_t(z)), false);
    }
    // The heights of the route's points, or none when no route exists.
    static std::vector<float> Heights(const Point& from, const Point& to) {
        PF::Path path;
        try {
            Finder().FindPath(from, to, path, {});
        } catch (const PF::PathFinder::PointNotReachable&) {
            return {};
        }
        std::vector<float> heights;
        for (PF::PathNode* node : path) heights.push_back(node->position.y);
        PF::PathNodeStore::GetInstance().Give(path);
        return heights;
    }
    static void Apply(int32_t kind, const Tile& tile, int16_t floor) {
        RuleAttributes::AttributeMap attributes;
        attributes["type"] = EffectKindNames[kind];
        EffectContext context;
        context.tile = tile;
        context.floor = floor;
        MetaEffect(attributes).Apply(context);
    }

    GameSiteScene scene;
};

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

#pragma once
// The default site with the engine's path finder over its ground, the demo's
// lego components and the site scene installed; the test's building manager,
// path finder, stair chains and scenes go with it.
#include <gtest/gtest.h>
#include <filesystem>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Geometry/Tile.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ComponentSelector.h"
#include "Construction/Rules/MetaEffect.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Core/Scene/GameScene.h"
#include "Core/Scene/GameSiteScene.h"
#include "PathFinding/PathFinder.h"
#include "PathFinding/PathNodeStore.h"
#include "unit/GraphicsHeadless.h"

// The demo's meshes and lego components, and the path finder reading the
// game scene's coordinates: what every path test over the site sets up first.
inline void PrepareDemoPaths() {
    namespace PF = Tarnwick::PathFinding;
    using Build::GameScene;
    GraphicsHeadless::DemoMeshes();
    namespace fs = std::filesystem;
    fs::create_directories("Data/Configuration");
    fs::copy_file(fs::path(SOURCE_ROOT) / "Data/Configuration/Lego.xml", "Data/Configuration/Lego.xml",
                  fs::copy_options::overwrite_existing);
    PF::PathFinder& finder = PF::PathFinder::GetInstance();
    finder.SetWorldToGridConverter(
        [](PF::Point& out, const PF::Point& in) -> PF::Point& { return out = GameScene::WorldToPath(in); });
    finder.SetGridToWorldConverter(
        [](PF::Point& out, const PF::Point& in) -> PF::Point& { return out = GameScene::PathToWorld(in); });
}

// The site's 40 x 40 cells of ground, and nothing built.
inline void ResetDemoGround() {
    namespace PF = Tarnwick::PathFinding;
    PF::PathFinder& finder = PF::PathFinder::GetInstance();
    Build::BuildingSiteScene::GetInstance().Clear();
    finder.Reset(PF::PathFinder::GameLevelCount);
    finder.AddWalkableArea(Build::GameScene::Point(-195, 0, -195), Build::GameScene::Point(205, 0, 205));
}

struct PathSiteFixture : ::testing::Test {
    using Point = Build::GameScene::Point;

    PathSiteFixture() {
        PrepareDemoPaths();
        ResetDemoGround();
        Build::ISiteScene::Install(&scene);
    }
    ~PathSiteFixture() override {
        Build::ISiteScene::Install(nullptr);
        Build::BuildingConstruction::BuildingManager::DeleteInstance();
        Finder().Clear();
        Build::ComponentSelector::GetInstance().SetPathServices(nullptr);
        Build::ComponentSelector::GetInstance().ClearStairChains();
        Build::BuildingSiteScene::DeleteInstance();
        Build::GameScene::DeleteInstance();
    }
    static Tarnwick::PathFinding::PathFinder& Finder() { return Tarnwick::PathFinding::PathFinder::GetInstance(); }
    static Point At(int x, int z, int16_t floor) {
        return Build::GameScene::GetInstance().GetBlockCentre(Build::GridPosition(int16_t(x), floor, int16_t(z)),
                                                              false);
    }
    // The heights of the route's points, or none when no route exists.
    static std::vector<float> Heights(const Point& from, const Point& to,
                                      const Tarnwick::PathFinding::PathSearchSettings& settings = {}) {
        namespace PF = Tarnwick::PathFinding;
        PF::Path path;
        try {
            Finder().FindPath(from, to, path, settings);
        } catch (const PF::PathFinder::PointNotReachable&) {
            return {};
        }
        std::vector<float> heights;
        for (PF::PathNode* node : path) heights.push_back(node->position.y);
        PF::PathNodeStore::GetInstance().Give(path);
        return heights;
    }
    // The effect of the kind applied to the tile of the floor, as a completed sub-task applies it.
    static void Apply(int32_t kind, const Build::Tile& tile, int16_t floor) {
        Build::RuleAttributes::AttributeMap attributes;
        attributes["type"] = Build::EffectKindNames[kind];
        Build::EffectContext context;
        context.tile = tile;
        context.floor = floor;
        Build::MetaEffect(attributes).Apply(context);
    }

    Build::GameSiteScene scene;
};

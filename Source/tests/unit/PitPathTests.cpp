// A pit dug on the default site with the engine's path finder: the
// excavation's stairs link the site ground with the pit's floor, so that a
// worker walks down into the pit and back up.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Architect.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Geometry/Tile.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ComponentSelector.h"
#include "Construction/Rules/MetaEffect.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Scene/GameScene.h"
#include "Core/Scene/GameSiteScene.h"
#include "PathFinding/PathFinder.h"
#include "PathFinding/PathNodeStore.h"
#include "model/ArchitectFakes.h"
#include "unit/PathSiteFixture.h"

using namespace Build;
using BuildingConstruction::BuildingManager;
namespace PF = Tarnwick::PathFinding;
using Point = GameScene::Point;

namespace {

// The default site's ground floor, at height 0, over floors 0 to 4.
constexpr int16_t Ground = 5;

struct PitPathFixture : PathSiteFixture {
    PitPathFixture() {
        camera = std::make_shared<GameCamera>("~GameCamera");
        camera->SetFloorRange(0, 9);
        camera->SetGroundFloor(Ground);
        GameScene::GetInstance().SetCamera(camera);
        BuildingManager::GetInstance().SetArchitect(&architect);
    }
    ~PitPathFixture() override { BuildingManager::GetInstance().SetArchitect(nullptr); }
    // A worker's search: stairs allowed.
    static std::vector<float> Heights(const Point& from, const Point& to) {
        PF::PathSearchSettings settings;
        settings.stairsAllowed = true;
        return PathSiteFixture::Heights(from, to, settings);
    }
    // The footprint traced with its talus bands, one floor deep, and its dig
    // (footprint and inner bands) done from the ground floor in tiles of at
    // most 10 x 10 cells.
    ExcavationArea& DigTalus(const Rectangle& footprint) {
        ExcavationArea& area = *BuildingManager::GetInstance().GetExcavationArea();
        area.SetKind("talus");
        area.SetDepth(1);
        area.AddFootprintRects(RectZone(footprint));
        ExcavationArea::Rectangles dig;
        area.CollectDigRects(dig);
        for (const Rectangle& r : dig)
            for (int16_t x = r.x0; x < r.x1; x = int16_t(x + 10))
                for (int16_t z = r.z0; z < r.z1; z = int16_t(z + 10)) {
                    const GridPoint size(int16_t(std::min(10, r.x1 - x)), int16_t(std::min(10, r.z1 - z)));
                    Tile tile(GridPoint(x, z), Tile::PresenceWords{0, 0, 0, 0}, size, 0, "");
                    tile.FillAll(true, 0);
                    Apply(EffectExcavation, tile, Ground);
                }
        return area;
    }

    std::shared_ptr<GameCamera> camera;
    ArchitectFakes::Services services;
    ArchitectFakes::Files files;
    Architect architect{services, files.Write(std::string(ArchitectFakes::FoundationSet) +
                                              R"(<CHOICESET name="Structure"><OPTION name="Resistance">
                               <VALUE name="12 floors" default="true"/></OPTION></CHOICESET>)")};
};

} // namespace

// The talus pit of a 6 x 4 footprint, one floor deep: its dig (with the two
// cells of the inner bands) takes (12, 12) to (22, 20) down a floor, and the
// rim round it, whose excavation walls close the ground, is closed too.
TEST_F(PitPathFixture, TheExcavationsStairsLinkTheSiteGroundWithThePitsFloor) {
    DigTalus(Rectangle(14, 14, 20, 18));
    // A cell on the ground away from the pit, and one of the pit's floor.
    Point outside = At(4, 4, Ground), inside = At(16, 15, Ground - 1);
    outside.y = 0;
    const auto onGround = [](int x, int z) {
        Point p = At(x, z, Ground);
        p.y = 0;
        return Finder().HasSectorAt(p);
    };
    ASSERT_TRUE(Finder().HasSectorAt(inside)) << "the dug floor is not walkable";
    ASSERT_FALSE(onGround(16, 15)) << "the dug ground is still walkable";
    EXPECT_TRUE(Heights(outside, inside).empty()) << "a way down before the stairs";
    BuildingManager::GetInstance().BuildExcavationStairs(1);
    for (const auto& [from, to] : {std::pair{outside, inside}, {inside, outside}}) {
        const std::vector<float> heights = Heights(from, to);
        ASSERT_FALSE(heights.empty()) << "no way from height " << from.y << " to " << to.y;
        EXPECT_FLOAT_EQ(heights.back(), to.y);
    }
    // Each corner's stairs climb onto the rim, which is ground again under
    // their top step alone.
    struct Case {
        const char* corner;
        int x, z;
        bool ground;
    } cases[] = {{"north-west top step", 12, 11, true}, {"south-east top step", 21, 20, true},
                 {"south-west top step", 11, 19, true}, {"north-east top step", 22, 12, true},
                 {"north rim", 13, 11, false},          {"west rim", 11, 14, false},
                 {"south rim", 20, 20, false},          {"east rim", 22, 13, false}};
    for (const Case& c : cases) EXPECT_EQ(onGround(c.x, c.z), c.ground) << c.corner;
}

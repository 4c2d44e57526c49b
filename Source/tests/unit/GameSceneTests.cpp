// The game scene on an Ogre root without a display: the level files of a
// site, block conversions, floors, the entry side, the site zones, the ground
// and basements built on the building-site scene, occluder zones and the save
// block.
#include <gtest/gtest.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreResourceGroupManager.h>
#include "Graphics/Engine.h"
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Floor.h"
#include "Construction/Scene/Lego.h"
#include "Construction/Scene/LegoComponent.h"
#include "Construction/Scene/Room.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Scene/GameScene.h"
#include "Graphics/SceneFileNode.h"
#include "Mechanics/Weather/WeatherGenerator.h"
#include "PathFinding/PathFinder.h"
#include "SaveBytes.h"
#include "Settings.h"
#include "TestFiles.h"
#include "unit/GraphicsHeadless.h"

using namespace Build;
using Point = GameScene::Point;

namespace {

// The demo level's site: 40 x 40 cells, the ground floor 5, rock 5 floors
// down, ground water 3 floors down.
const char* const DefaultSite =
    R"(<BUILDING_SITE minx="-200" miny="-150" minz="-200" maxx="200" maxy="1000" maxz="200"
                      entryx="0" entryy="0" entryz="200"/>
       <CAM_LIMITS minx="-300" minz="-300" maxx="300" maxz="300"/>
       <FLOOR_CONFIGURATION hardRockDepth="5" groundWaterDepth="3"/>
       <BASEMENT name="Basement.mesh"/>)";

// Both scenes are singletons, so the destructor deletes them and the next test starts without the
// last one's floors, zones or weather. The paths are relative to the working directory, where the
// constructor puts the files the tests read.
struct SceneFixture : ::testing::Test {
    SceneFixture() {
        GraphicsHeadless::DemoMeshes();
        namespace fs = std::filesystem;
        fs::create_directories("Data/Configuration");
        fs::copy_file(fs::path(SOURCE_ROOT) / "Data/Configuration/Lego.xml", "Data/Configuration/Lego.xml",
                      fs::copy_options::overwrite_existing);
        // The level's scene: two of the demo level's meshes.
        if (!fs::exists("level_meshes")) {
            fs::create_directories("level_meshes/Levels");
            for (const char* mesh : {"Stake.mesh", "House.mesh"})
                fs::copy_file(fs::path(SOURCE_ROOT) / "Data/Meshes/Levels" / mesh,
                              fs::path("level_meshes/Levels") / mesh);
            Tarnwick::Graphics::Engine::GetInstance().AddResourceLocation("level_meshes", "General");
        }
        fs::create_directories("Levels");
        TestFiles::WriteFile("Levels/test.xml", R"(<SCENE><ENTITY mesh="Levels/Stake.mesh"/>
                                                   <ENTITY mesh="Levels/House.mesh" x="50"/></SCENE>)");
        camera = std::make_shared<GameCamera>("~GameCamera");
        scene().SetCamera(camera);
    }
    // The basement meshes and the level's scene hang under rooms of the building site, so they are
    // released before the site is deleted. The camera member is destroyed only after this body has
    // run.
    ~SceneFixture() override {
        scene().SetWeather(nullptr);
        scene().ReleaseScenes();
        BuildingSiteScene::DeleteInstance();
        GameScene::DeleteInstance();
    }
    static GameScene& scene() { return GameScene::GetInstance(); }
    // The level "test" with these metric elements; the other three files are empty.
    void Load(const std::string& metrics = DefaultSite) {
        // The files are written anew on each call, so a test may load several levels one after
        // another under the same name.
        dir.Write("metrics.xml", "<LEVELS><LEVEL name=\"test\">" + metrics + "</LEVEL></LEVELS>");
        for (const char* name : {"areas.xml", "climate.xml", "graphics.xml"}) dir.Write(name, "<NONE/>");
        scene().Load(dir.File("metrics.xml"), dir.File("areas.xml"), dir.File("climate.xml"), dir.File("graphics.xml"),
                     "test");
    }
    static std::string Text(const GridPosition& b) {
        return std::to_string(b.x) + " " + std::to_string(b.floor) + " " + std::to_string(b.z);
    }

    TestFiles::TempDir dir;
    std::shared_ptr<GameCamera> camera;
};

} // namespace

// The numbers follow from cells of 10 and floors of 30 units: the ground floor is (0 + 150) / 30 =
// 5 and the width (200 + 200) / 10 = 40. The height of 1150 holds 38 whole floors, 0 to 37.
TEST_F(SceneFixture, TheDefaultSiteHasGroundFloorFiveAndTopFloor37) {
    Load();
    EXPECT_EQ(scene().GetBottomFloor(), 0);
    EXPECT_EQ(scene().GetGroundFloor(), 5);
    EXPECT_EQ(scene().GetTopFloor(), 37);
    EXPECT_EQ(scene().ComputeGroundFloor(), 5);
    EXPECT_EQ(scene().GetWidthInBlocks(), 40);
    EXPECT_EQ(scene().GetDepthInBlocks(), 40);
    EXPECT_EQ(scene().GetBasementMesh(), "Basement.mesh");
    // Hard rock from five floors down, ground water from three.
    EXPECT_TRUE(scene().IsHardRockFloor(0));
    // Ground floor 5 less the rock depth of 5 leaves floor 0 as rock; less the water depth of 3 it
    // gives floor 2 as the highest with water. Floor 0 is deep enough for water too, but rock
    // takes precedence there.
    EXPECT_FALSE(scene().IsHardRockFloor(1));
    EXPECT_FALSE(scene().IsGroundWaterFloor(0));
    EXPECT_TRUE(scene().IsGroundWaterFloor(1));
    EXPECT_TRUE(scene().IsGroundWaterFloor(2));
    EXPECT_FALSE(scene().IsGroundWaterFloor(3));
}

TEST_F(SceneFixture, WorldPointsBecomeBlocksByTruncationTowardZero) {
    Load();
    const struct {
        Point world;
        const char* block;
    } cases[] = {
        {{-195, -150, -200}, "0 0 0"},   {{-205, -150, -195}, "0 0 0"},            // half a cell before the origin
        {{-215, -150, -215}, "-1 0 -1"},                                           // one and a half cells before it
        {{195, 999, 195}, "39 38 39"},   {{0, -150 + 60 - 0.0015f, 0}, "20 2 20"}, // a hair below a floor boundary
        {{0, 0, 0}, "20 5 20"},
    };
    // The point just below height -90 is 59.9985 above the bottom, or 1.99995 floors. Plain
    // truncation would give floor 1, yet 2 is expected, so heights have a small tolerance at a
    // boundary.
    for (const auto& c : cases) EXPECT_EQ(Text(scene().WorldToBlock(c.world)), c.block) << c.block;

    const Point corner = scene().BlockCornerToWorld(GridPosition(3, 2, -1));
    EXPECT_EQ(corner, Point(-170, -90, -210));
    // The centre is half a cell, 5, further in x and z but stays at the floor's own height, not
    // halfway up the block.
    const Point centre = scene().GetBlockCentre(GridPosition(3, 2, -1), false);
    EXPECT_EQ(centre, Point(-165, -90, -205));
}

// Path positions are x, z and floor, with the fraction of the cell kept: x -195 is 0.5 cells from
// the minimum. Height 30 is (30 + 150) / 30 = 6, but height 0, which would be 5, becomes 100. Both
// conversions are static yet depend on the loaded site, so Load comes first.
TEST_F(SceneFixture, PathPositionsPutTheGroundOnPathFloor100) {
    Load();
    const struct {
        Point world, path;
    } cases[] = {
        {{-195, 0, -195}, {0.5f, 0.5f, 100}},
        // Heights from arithmetic are rarely exactly 0: the ground takes them too.
        {{-195, 0.00001f, -195}, {0.5f, 0.5f, 100}},
        {{-195, -0.002f, 5}, {0.5f, 20.5f, 100}},
        {{-195, 30, 5}, {0.5f, 20.5f, 6}},
        {{-195, -60, 5}, {0.5f, 20.5f, 3}},
    };
    for (const auto& c : cases) EXPECT_EQ(GameScene::WorldToPath(c.world), c.path) << c.world.y;
    EXPECT_EQ(GameScene::PathToWorld(Point(0.5f, 20.5f, 100)), Point(-195, 0, 5));
    EXPECT_EQ(GameScene::PathToWorld(Point(0.5f, 20.5f, 6)), Point(-195, 30, 5));
}

TEST_F(SceneFixture, TheGroundTestFindsWalkableGroundOnTheGroundFloorOnly) {
    // The ground floor of this site lies 10 below the ground level.
    Load(R"(<BUILDING_SITE minx="-200" miny="-160" minz="-200" maxx="200" maxy="1000" maxz="200"/>)");
    // 160 / 30 is 5.33, cut to 5, so floor 5 starts at -160 + 150 = -10. The heights below rely on
    // this gap to the ground at 0, so the test stops here if the floor differs.
    ASSERT_EQ(scene().GetGroundFloor(), 5);
    Tarnwick::PathFinding::PathFinder& finder = Tarnwick::PathFinding::PathFinder::GetInstance();
    // The path finder gets world points and turns them into grid points through these functions.
    // They use the loaded site's metrics, so the level is loaded before an area is added.
    finder.SetWorldToGridConverter(
        [](Tarnwick::PathFinding::Point& out, const Tarnwick::PathFinding::Point& in) -> Tarnwick::PathFinding::Point& {
            return out = GameScene::WorldToPath(in);
        });
    finder.SetGridToWorldConverter(
        [](Tarnwick::PathFinding::Point& out, const Tarnwick::PathFinding::Point& in) -> Tarnwick::PathFinding::Point& {
            return out = GameScene::PathToWorld(in);
        });
    finder.Reset(101);
    // In cells the area runs from 0.5 to 9.5 both ways, so block (2, 2), centred at -175, has
    // ground under it and block (30, 30), centred at 105, has none.
    finder.AddWalkableArea(Point(-195, 0, -195), Point(-105, 0, -105));

    EXPECT_EQ(scene().GetBlockCentre(GridPosition(2, 5, 2), true).y, 0.0f);
    EXPECT_TRUE(scene().IsFlatGroundBlock(GridPosition(2, 5, 2)));
    // Without the test, or without ground under it, the block keeps its floor's height.
    EXPECT_EQ(scene().GetBlockCentre(GridPosition(2, 5, 2), false).y, -10.0f);
    EXPECT_EQ(scene().GetBlockCentre(GridPosition(30, 5, 30), true).y, -10.0f);
    EXPECT_FALSE(scene().IsFlatGroundBlock(GridPosition(30, 5, 30)));
    // Floor 6 starts at -160 + 180 = 20 and keeps that height although there is ground under the
    // same cell.
    EXPECT_EQ(scene().GetBlockCentre(GridPosition(2, 6, 2), true).y, 20.0f);
    // The path finder is a singleton that the fixture does not delete, so its walkable area would
    // still be there for the next tests.
    finder.Clear();
}

// The sides are 1 for minimum z, 3 for maximum x, 5 for maximum z and 7 for minimum x. The ties
// fix the preference: an x side wins over a z side that is as near, and minimum x wins over
// maximum x.
TEST_F(SceneFixture, TheEntrySideIsTheNearestSideOfTheSite) {
    const struct {
        int x, z, side;
    } cases[] = {
        {0, 200, 5},     {0, -200, 1},  {200, 0, 3},
        {-200, 0, 7},    {200, 200, 3}, // as near the maximum-z side as the maximum-x side: not 5
        {0, 0, 7},                      // the middle: as near both x sides as both z sides
        {-200, -200, 7},                // a corner: as near the origin's z side as its x side
    };
    for (const auto& c : cases) {
        // The raw string ends right after the opening quote of entryx; the pieces added to it
        // close that attribute and write entryz.
        Load(R"(<BUILDING_SITE minx="-200" miny="-150" minz="-200" maxx="200" maxy="1000" maxz="200" entryx=")" +
             std::to_string(c.x) + "\" entryz=\"" + std::to_string(c.z) + "\"/>");
        EXPECT_EQ(scene().GetEntrySide(), c.side) << c.x << " " << c.z;
    }
}

// Maximum edges are exclusive, so 0 to 40 covers exactly the 40 cells. A margin of 3 narrows the
// range to 3 up to 37 on both axes, and one cell too many on one side is enough to fail.
TEST_F(SceneFixture, RectanglesAreInsideTheSiteWithinTheMargin) {
    Load();
    EXPECT_TRUE(scene().IsInsideSite(Rectangle(0, 0, 40, 40), 0));
    EXPECT_FALSE(scene().IsInsideSite(Rectangle(0, 0, 41, 40), 0));
    EXPECT_FALSE(scene().IsInsideSite(Rectangle(-1, 0, 10, 10), 0));
    EXPECT_TRUE(scene().IsInsideSite(Rectangle(3, 3, 37, 37), 3));
    EXPECT_FALSE(scene().IsInsideSite(Rectangle(2, 3, 37, 37), 3));
    EXPECT_FALSE(scene().IsInsideSite(Rectangle(3, 3, 37, 38), 3));
}

TEST_F(SceneFixture, TheSiteZonesLeaveOutTheUnusedVolumesAndBlockTheSurroundings) {
    // The x and z bounds come with the larger value first, so they have to be put in order on
    // reading: 50 becomes cell (50 + 200) / 10 = 25 and 100 becomes cell 30.
    Load(std::string(DefaultSite) + R"(<UNUSED minx="100" miny="-150" minz="100" maxx="50" maxy="0" maxz="50"/>)");
    ASSERT_EQ(scene().GetUnusedVolumeCount(), 1);
    // The footprint, cells 25 to 30, is out of the site zone; the block grows it by 3.
    EXPECT_EQ(scene().SiteZone.GetArea(), 40 * 40 - 5 * 5);
    EXPECT_FALSE(scene().SiteZone.ContainsPoint(GridPoint(27, 27)));
    EXPECT_TRUE(scene().SiteZone.ContainsPoint(GridPoint(24, 27)));
    EXPECT_TRUE(scene().BlockedZone.ContainsPoint(GridPoint(22, 27)));
    EXPECT_FALSE(scene().BlockedZone.ContainsPoint(GridPoint(21, 27)));
    EXPECT_EQ(scene().FreeZone.GetArea(), scene().SiteZone.GetArea());
    EXPECT_EQ(scene().SectorFreeZone.GetArea(), scene().SiteZone.GetArea());
    // The band of three cells inside the edges and everything around the site are blocked.
    for (GridPoint p : {GridPoint(2, 20), GridPoint(20, 37), GridPoint(-500, -500), GridPoint(40, 20)}) {
        // Both blocked zones share this frame: cells 0 to 2 and 37 to 39 within the grid, and the
        // points outside it, however far away.
        EXPECT_TRUE(scene().BlockedZone.ContainsPoint(p) && scene().SectorBlockedZone.ContainsPoint(p))
            << p.x << " " << p.z;
    }
    EXPECT_FALSE(scene().BlockedZone.ContainsPoint(GridPoint(3, 20)));
}

// ReleaseZone moves cells from the free to the blocked zone and ReserveZone moves them back. There
// are two such pairs, FreeZone with BlockedZone and SectorFreeZone with SectorBlockedZone; the
// flag limits a call to the first pair.
TEST_F(SceneFixture, ReleaseOccupiesAZoneAndReserveFreesItAgain) {
    Load();
    // These are 4 x 2 = 8 cells. They lie clear of the blocked band, so they start out free and
    // both areas can return exactly to their old values.
    const RectZone zone(Rectangle(10, 10, 14, 12));
    const int32_t free = scene().FreeZone.GetArea(), blocked = scene().BlockedZone.GetArea();
    for (bool firstPairOnly : {false, true}) {
        SCOPED_TRACE(firstPairOnly);
        scene().ReleaseZone(zone, firstPairOnly);
        EXPECT_EQ(scene().FreeZone.GetArea(), free - 8);
        EXPECT_TRUE(scene().BlockedZone.ContainsRectangle(Rectangle(10, 10, 14, 12)));
        EXPECT_EQ(scene().SectorFreeZone.GetArea(), firstPairOnly ? free : free - 8);
        EXPECT_EQ(scene().SectorBlockedZone.ContainsRectangle(Rectangle(10, 10, 14, 12)), !firstPairOnly);
        scene().ReserveZone(zone, firstPairOnly);
        EXPECT_EQ(scene().FreeZone.GetArea(), free);
        EXPECT_EQ(scene().BlockedZone.GetArea(), blocked);
        EXPECT_EQ(scene().SectorFreeZone.GetArea(), free);
        EXPECT_EQ(scene().SectorBlockedZone.GetArea(), blocked);
    }
}

TEST_F(SceneFixture, TheGroundFillsFloorsZeroToTheGroundFloorWithTheirGroundWork) {
    // The materials exist before BuildGround looks for them by name, and the destructor removes
    // them even when an ASSERT leaves the test early.
    struct Materials {
        Materials() {
            for (const char* material : {GameScene::GroundStoneMaterial, GameScene::GroundWaterMaterial})
                Ogre::MaterialManager::getSingleton().create(material, "General");
        }
        ~Materials() {
            for (const char* material : {GameScene::GroundStoneMaterial, GameScene::GroundWaterMaterial})
                Ogre::MaterialManager::getSingleton().remove(material, "General");
        }
    } groundWork;
    Load(std::string(DefaultSite) +
         R"(<UNUSED minx="-200" miny="-150" minz="-200" maxx="-180" maxy="10" maxz="-190"/>)");
    float progress = 0;
    // The steps add up to 0.9: six floors, 0 to 5, at 0.75 / 5 = 0.15 each. The tolerance allows
    // for summing in floats.
    scene().BuildGround([&](float step) { progress += step; });
    EXPECT_NEAR(progress, 0.75f * 6 / 5, 1e-5f);

    BuildingSiteScene& site = BuildingSiteScene::GetInstance();
    ASSERT_EQ(site.GetFloors().size(), 6u);
    // One row per floor, indexed by its number: rock on 0, ground water on 1 and 2, and another
    // kind of component on the ground floor.
    const struct {
        LegoComponentType kind;
        const char* material;
    } expected[] = {
        {LegoKind::Floor02, GameScene::GroundStoneMaterial},
        {LegoKind::Floor02, GameScene::GroundWaterMaterial},
        {LegoKind::Floor02, GameScene::GroundWaterMaterial},
        {LegoKind::Floor02, ""},
        {LegoKind::Floor02, ""},
        {LegoKind::Floor01, ""},
    };
    for (int16_t f = 0; f <= 5; ++f) {
        SCOPED_TRACE(f);
        Room& room = site.FindFloor(f)->GetRoom(RoomLayer::Default);
        // The unused volume takes 2 x 1 cells from every floor.
        EXPECT_EQ(room.GetLegoCount(), 1600u - 2);
        EXPECT_EQ(room.GetPartitions().size(), 4u);
        EXPECT_FALSE(room.HasLego(0, 0));
        Lego& lego = *room.FindLego(7, 9);
        EXPECT_EQ(lego.GetSettledTag(), 1);
        ASSERT_EQ(lego.GetComponentCount(), 1u);
        LegoComponent* component = lego.GetComponent(expected[f].kind, 8);
        ASSERT_NE(component, nullptr);
        const std::string material = component->GetFaceMaterialName(4);
        // Floors 3 to 5 have no ground work, so their material's name is left open and only the
        // two ground-work materials are ruled out.
        if (*expected[f].material) {
            EXPECT_EQ(material, expected[f].material);
        } else {
            EXPECT_NE(material, GameScene::GroundStoneMaterial);
            EXPECT_NE(material, GameScene::GroundWaterMaterial);
        }
        // Cells sit at their block's centre; the floor node carries the height.
        EXPECT_EQ(lego.GetPosition(), Tarnwick::Graphics::Point3(-125, 0, -105));
        // The cell's own position is the same on each floor: 7 * 10 + 5 - 200 = -125 and 9 * 10 +
        // 5 - 200 = -105. Its height comes from the floor node, -150 on floor 0 up to 0 on floor
        // 5.
        EXPECT_FLOAT_EQ(site.FindFloor(f)->GetPosition().y, -150.0f + 30 * f);
    }
    EXPECT_EQ(scene().FindPartitionNode(GridPosition(7, 3, 9), RoomLayer::Default),
              site.FindFloor(3)->GetRoom(0).FindLego(7, 9));
    EXPECT_EQ(scene().FindPartitionNode(GridPosition(7, 3, 9), RoomLayer::Blueprint), nullptr);
}

// With the site's bottom at ground level the ground floor is 0, and dividing the progress by that
// number would give infinity. One floor of 10 x 10 cells reports the whole 0.75 instead.
TEST_F(SceneFixture, AGroundFloorOfZeroFillsOneFloorWithAFiniteProgress) {
    Load(R"(<BUILDING_SITE minx="-50" miny="0" minz="-50" maxx="50" maxy="300" maxz="50"/>)");
    ASSERT_EQ(scene().ComputeGroundFloor(), 0);
    float progress = 0;
    scene().BuildGround([&](float step) { progress += step; });
    EXPECT_FLOAT_EQ(progress, 0.75f);
    ASSERT_EQ(BuildingSiteScene::GetInstance().GetFloors().size(), 1u);
    EXPECT_EQ(BuildingSiteScene::GetInstance().FindFloor(0)->GetRoom(0).GetLegoCount(), 100u);
}

TEST_F(SceneFixture, OccluderZonesSurroundTheGridOnEveryFloorUpToTheGround) {
    Load();
    scene().BuildOccluderZones();
    BuildingSiteScene& site = BuildingSiteScene::GetInstance();
    ASSERT_EQ(site.GetFloors().size(), 6u);
    for (int16_t f = 0; f <= 5; ++f) {
        SCOPED_TRACE(f);
        // Each entry maps a plane's height to the zone it covers. Floor 4 has the key -150 + 120 =
        // -30; floor 5 would have 0 and gets -10.
        auto& zones = site.FindFloor(f)->GetRoom(RoomLayer::Default).GetOccluderZones();
        ASSERT_EQ(zones.size(), 1u);
        // On the ground floor the key is lowered by the first-floor offset.
        EXPECT_FLOAT_EQ(zones.begin()->first, f == 5 ? -10.0f : -150.0f + 30 * f);
        const RectZone& zone = zones.begin()->second;
        EXPECT_FALSE(zone.ContainsPoint(GridPoint(0, 0)));
        EXPECT_FALSE(zone.ContainsPoint(GridPoint(39, 39)));
        for (GridPoint p : {GridPoint(-1, 5), GridPoint(40, 5), GridPoint(5, -1), GridPoint(5, 40)})
            EXPECT_TRUE(zone.ContainsPoint(p));
    }
    BuildingSiteScene::OccluderPlanes planes;
    site.CollectOccluderPlanes(planes);
    EXPECT_EQ(planes.size(), 6u);
    // A hidden floor gives no plane, so five of six are left. The list is emptied first so that
    // its size is the second call's alone.
    site.FindFloor(2)->Hide();
    planes.clear();
    site.CollectOccluderPlanes(planes);
    EXPECT_EQ(planes.size(), 5u);
}

TEST_F(SceneFixture, EachFloorBelowTheGroundGetsABasementAndTheGroundFloorTheLevelsScene) {
    // The names are short forms, Stake for Levels/Stake.mesh. Missing matches no mesh of the scene
    // file and must be passed over without an error.
    Load(std::string(DefaultSite) + R"(<ADD mesh="Stake"/><REMOVE mesh="House"/><REMOVE mesh="Missing"/>)");
    float progress = 0;
    scene().BuildFloorScenes("test", scene().GetBasementMesh(), [&](float step) { progress += step; });
    EXPECT_FLOAT_EQ(progress, 0.05f);
    ASSERT_EQ(scene().GetBasementMeshes().size(), 5u);
    for (int16_t f = 0; f < 5; ++f) {
        auto& mesh = *scene().GetBasementMeshes()[size_t(f)];
        EXPECT_EQ(mesh.GetMeshName(), "Basement.mesh");
        EXPECT_EQ(mesh.GetParent(), &BuildingSiteScene::GetInstance().FindFloor(f)->GetRoom(RoomLayer::Decoration));
    }
    // The level's scene stands on the ground floor, lowered by the first-floor offset.
    Tarnwick::Graphics::SceneFileNode* level = scene().GetLevelScene();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetParent(), &BuildingSiteScene::GetInstance().FindFloor(5)->GetRoom(RoomLayer::Decoration));
    EXPECT_FLOAT_EQ(level->GetPosition().y, -10.0f);

    // The level files' mesh changes show the added meshes and hide the removed ones, and go back.
    Tarnwick::Graphics::SceneGraphNode* stake = level->GetMeshTable().at("Levels/Stake.mesh");
    Tarnwick::Graphics::SceneGraphNode* house = level->GetMeshTable().at("Levels/House.mesh");
    // The stake is hidden by hand so that showing it is a visible change. Reverting must then
    // restore the state before ApplyMeshChanges: stake hidden, house shown.
    stake->Hide();
    scene().ApplyMeshChanges();
    EXPECT_TRUE(stake->IsVisible());
    EXPECT_FALSE(house->IsVisible());
    scene().RevertMeshChanges();
    EXPECT_FALSE(stake->IsVisible());
    EXPECT_TRUE(house->IsVisible());

    // A level without its scene file cannot be built.
    EXPECT_ANY_THROW(scene().BuildFloorScenes("missing", scene().GetBasementMesh(), nullptr));
}

TEST_F(SceneFixture, ALevelsResourceGroupsLoadAndThoseTheNextLevelDropsAreCleared) {
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    // The group and its meshes go again with the test.
    struct Group {
        Group() { Tarnwick::Graphics::Engine::GetInstance().AddResourceLocation("level_meshes/Levels", "Extra"); }
        ~Group() {
            Tarnwick::Graphics::Engine::GetInstance().RemoveResourceLocation("level_meshes/Levels", "Extra");
            Ogre::ResourceGroupManager::getSingleton().destroyResourceGroup("Extra");
        }
    } extra;
    const std::string listed = std::string(DefaultSite) + R"(<SPECIFIC_RESOURCE_GROUP name="Extra" bulkLoad="true"/>
                                                             <SPECIFIC_RESOURCE_GROUP name="Nowhere" bulkLoad="true"/>)";
    Load(listed);
    EXPECT_TRUE(groups.isResourceGroupLoaded("Extra"));
    // The list holds what the level file names, so Nowhere counts too although there is no such
    // group to load.
    EXPECT_EQ(scene().GetSpecificResourceGroups().size(), 2u);
    // Listed again, the group stays loaded; a group no data source made is passed over.
    Load(listed);
    EXPECT_TRUE(groups.isResourceGroupLoaded("Extra"));
    Load();
    // The group is unloaded but not destroyed: Ogre's isResourceGroupLoaded throws for an unknown
    // name, so Extra must still exist here.
    EXPECT_FALSE(groups.isResourceGroupLoaded("Extra"));
    EXPECT_TRUE(scene().GetSpecificResourceGroups().empty());
}

TEST_F(SceneFixture, TheSaveBlockKeepsTheZonesTheWeatherAndTheNames) {
    Load(std::string(DefaultSite) + R"(<UNUSED minx="100" miny="-150" minz="100" maxx="50" maxy="0" maxz="50"/>)");
    auto weather = std::make_shared<WeatherGenerator>();
    weather->SetMonth(3, WeatherGenerator::Rainy, 0.25f);
    weather->SetHeight(1234);
    scene().SetWeather(weather);
    scene().BuildGround(nullptr);
    // This occupies 2 x 2 more cells, so the free area that goes into the save is 1600 - 25 - 4 =
    // 1571.
    scene().ReleaseZone(RectZone(Rectangle(10, 10, 12, 12)), false);
    const int32_t free = scene().FreeZone.GetArea(), blocked = scene().BlockedZone.GetArea();
    auto save = [&](uint32_t version) {
        return Tarnwick::Fakes::Write([&](Tarnwick::Serializer& s) { scene().Serialize(s); }, true, version);
    };
    const Tarnwick::Fakes::Bytes current = save(99), old = save(44);

    for (auto [bytes, version] : {std::pair{&current, 99}, std::pair{&old, 44}}) {
        SCOPED_TRACE(version);
        // The level is built from its files before the save is read.
        scene().ReleaseScenes();
        // With the site emptied, the cells counted below must come from the save. The Load that
        // follows leaves out the unused volume, so the site zone of 1575 cells must have been read
        // as well.
        BuildingSiteScene::GetInstance().Clear();
        Load();
        auto loaded = std::make_shared<WeatherGenerator>();
        scene().SetWeather(loaded);
        Tarnwick::Fakes::Read(*bytes, [&](Tarnwick::Serializer& s) { scene().Serialize(s); });
        EXPECT_EQ(scene().GetLevelName(), "test");
        EXPECT_EQ(loaded->GetMonth(3).kind, uint32_t(WeatherGenerator::Rainy));
        EXPECT_FLOAT_EQ(loaded->GetHeight(), 1234.0f);
        EXPECT_EQ(scene().FreeZone.GetArea(), free);
        EXPECT_EQ(scene().SiteZone.GetArea(), 40 * 40 - 25);
        // Older saves have no blocked zones: the level files' ones stay.
        EXPECT_EQ(scene().BlockedZone.ContainsPoint(GridPoint(11, 11)), version > 44);
        // For version 44 the blocked area is that of the files just loaded, without the unused
        // volume and the released cells, so it differs from the saved one.
        EXPECT_EQ(scene().BlockedZone.GetArea() == blocked, version > 44);
        // The cells come back, and the basements and occluders are rebuilt.
        EXPECT_EQ(BuildingSiteScene::GetInstance().FindFloor(5)->GetRoom(0).GetLegoCount(), 1600u);
        // The ground floor counts all 1600 cells because the unused volume ends at height 0, where
        // floor 5 begins. This test does not call BuildFloorScenes, so the basements are made
        // while reading.
        EXPECT_EQ(scene().GetBasementMeshes().size(), 5u);
        EXPECT_EQ(BuildingSiteScene::GetInstance().FindFloor(5)->GetRoom(0).GetOccluderZones().size(), 1u);
    }

    // A damaged end mark is the serializer's stream error.
    Tarnwick::Fakes::Bytes damaged = current;
    // Flipping all bits of the last byte gives a value other than the one written, whatever that
    // was.
    damaged[damaged.size() - 1] ^= 0xff;
    EXPECT_THROW(Tarnwick::Fakes::Read(damaged, [&](Tarnwick::Serializer& s) { scene().Serialize(s); }),
                 Tarnwick::Serializer::InvalidStream);
}

// The demo building placed through the lego protocol on the default site with
// the engine's path finder: the walkable space its components make (a way in
// through the door and up the stair), and the same graph whether the path
// finder's edits are batched or not.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>
#include "Construction/Lego/ComponentSelector.h"
#include "Construction/Lego/LegoPathFinding.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Lego.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Level/DemoBuilding.h"
#include "Core/Scene/GamePathServices.h"
#include "Core/Scene/GameScene.h"
#include "PathFinding/PathFinder.h"
#include "PathFinding/PathNodeStore.h"
#include "PathFinding/Sector.h"
#include "LogReader.h"
#include "TestFiles.h"
#include "Tools/Error.h"
#include "unit/GraphicsHeadless.h"
#include "unit/PathSiteFixture.h"

using namespace Build;
namespace PF = Tarnwick::PathFinding;
using Point = GameScene::Point;

namespace {

// The default site's ground floor, and the site: 40 x 40 cells, floors 0 to 9.
constexpr int16_t Ground = 5;
constexpr DemoBuilding::Site TestSite{Ground, 0, 9, 40, 40};

struct BuildingPathFixture : ::testing::Test {
    BuildingPathFixture() {
        PrepareDemoPaths();
        ResetDemoGround();
    }
    ~BuildingPathFixture() override {
        Finder().Clear();
        ComponentSelector::GetInstance().SetPathServices(nullptr);
        BuildingSiteScene::DeleteInstance();
        GameScene::DeleteInstance();
    }
    static PF::PathFinder& Finder() { return PF::PathFinder::GetInstance(); }
    static DemoBuilding Demo() {
        return DemoBuilding(std::string(SOURCE_ROOT) + "/Data/Configuration/DemoBuilding.xml");
    }
    // The world point of a cell's centre on a floor.
    static Point At(int x, int z, int16_t floor) {
        return GameScene::GetInstance().GetBlockCentre(GridPosition(int16_t(x), floor, int16_t(z)), false);
    }
    // The world points of a path, or the error that no path exists.
    static std::vector<Point> Route(const Point& from, const Point& to) {
        PF::Path path;
        Finder().FindPath(from, to, path, {});
        std::vector<Point> points;
        for (PF::PathNode* node : path) points.push_back(node->position);
        PF::PathNodeStore::GetInstance().Give(path);
        return points;
    }
    // The first step of the route within the box of world x and z on a floor's height, or the route's size.
    static size_t StepIn(const std::vector<Point>& route, float x0, float z0, float x1, float z1, float y) {
        for (size_t i = 0; i < route.size(); ++i)
            if (x0 <= route[i].x && route[i].x <= x1 && z0 <= route[i].z && route[i].z <= z1 &&
                std::fabs(route[i].y - y) < 0.01f)
                return i;
        return route.size();
    }
    // The graph: every sector's box, the portals' count and the wall tables of the floors used.
    static std::string Graph() {
        std::vector<std::tuple<int, int, int, int, int, int>> boxes;
        for (const PF::Sector* s : Finder().GetSectors()) {
            const PF::GridBox& b = s->GetBox();
            boxes.emplace_back(b.minX, b.minY, b.minZ, b.maxX, b.maxY, b.maxZ);
        }
        std::sort(boxes.begin(), boxes.end());
        std::string text = std::to_string(Finder().GetPortals().size()) + " portals;";
        for (const auto& [a, b, c, d, e, f] : boxes)
            text += " " + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + "-" +
                    std::to_string(d) + "," + std::to_string(e) + "," + std::to_string(f);
        for (int level : {Ground + 1, 100}) {
            std::vector<std::tuple<float, float, float, float>> walls;
            for (const PF::WallSegment& w : Finder().GetWallTable(level)) walls.emplace_back(w.x0, w.y0, w.x1, w.y1);
            std::sort(walls.begin(), walls.end());
            text += "; level " + std::to_string(level) + ": " + std::to_string(walls.size()) + " walls";
            for (const auto& [x0, y0, x1, y1] : walls)
                text += " " + std::to_string(x0) + "," + std::to_string(y0) + "," + std::to_string(x1) + "," +
                        std::to_string(y1);
        }
        return text;
    }
};

} // namespace

TEST_F(BuildingPathFixture, AWorkerGetsInThroughTheDoorAndUpTheStair) {
    ASSERT_TRUE(GamePathServices::IsReady());
    Demo().Place(GameScene::GetInstance(), TestSite);
    EXPECT_FALSE(IsPathFindingEnabled());
    // The stair joined its points into one registered chain.
    ASSERT_EQ(ComponentSelector::GetInstance().GetStairChains().size(), 1u);

    // From the yard south of the building to the middle of the first floor.
    const Point yard = At(19, 25, Ground), upstairs = At(18, 14, Ground + 1);
    std::vector<Point> route;
    try {
        route = Route(yard, upstairs);
    } catch (const Tarnwick::Error& e) {
        ADD_FAILURE() << e.GetMessage();
    }
    // Through the door's cell (19, 17), to the stair's foot in (21, 16) and off its head in (21, 12) upstairs.
    const size_t door = StepIn(route, -10, -30, 0, -10, 0);
    const size_t foot = StepIn(route, 10, -40, 20, -30, 0);
    const size_t head = StepIn(route, 10, -80, 20, -70, 30);
    EXPECT_LT(door, foot);
    EXPECT_LT(foot, head);
    EXPECT_LT(head, route.size());
    // Into the ground floor's room the door is the only way.
    EXPECT_NO_THROW(Route(yard, At(18, 14, Ground)));

    // Walled up, the door lets nobody in: neither the room nor the first floor is reached.
    PathFindingScope pathFinding;
    GameScene::GetInstance()
        .GetPartitionNode(GridPosition(19, Ground, 17), RoomLayer::Building)
        .SetComponent(0, LegoKind::Wall_Main, LegoDirections::South);
    EXPECT_THROW(Route(yard, At(18, 14, Ground)), PF::PathFinder::PointNotReachable);
    EXPECT_THROW(Route(yard, upstairs), PF::PathFinder::PointNotReachable);
    // The first floor keeps its way down, and the yard is still open around the building.
    EXPECT_NO_THROW(Route(upstairs, At(18, 14, Ground)));
    EXPECT_NO_THROW(Route(yard, At(19, 5, Ground)));
}

TEST_F(BuildingPathFixture, BatchedEditsLeaveTheGraphAsEditsOneByOne) {
    const DemoBuilding demo = Demo();
    for (const DemoBuilding::Placement& p : demo.GetPlacements()) {
        // Only what is built changes the walkable space.
        SetPathFindingEnabled(p.layer == RoomLayer::Building);
        for (int x = p.x; x < p.x + p.width; ++x)
            for (int z = p.z; z < p.z + p.depth; ++z) {
                Lego& lego = GameScene::GetInstance().GetPartitionNode(
                    GridPosition(int16_t(x), int16_t(Ground + p.floor), int16_t(z)), p.layer);
                if (p.add)
                    lego.GetOrCreateComponent(p.kind, p.direction);
                else
                    lego.SetComponent(p.tag, p.kind, p.direction);
            }
    }
    SetPathFindingEnabled(false);
    const std::string oneByOne = Graph();
    ResetDemoGround();
    demo.Place(GameScene::GetInstance(), TestSite); // batched
    EXPECT_EQ(Graph(), oneByOne);
    EXPECT_NE(oneByOne.find("level 6: "), std::string::npos);
}

TEST_F(BuildingPathFixture, AFaultyPlacementNamesItsWordAndTheFile) {
    TestFiles::TempDir dir;
    const struct {
        const char* element;
        const char* message;
    } cases[] = {
        {R"(<LEGO kind="Wall_Mian" layer="building"/>)", "LEGO kind \"Wall_Mian\" of "},
        {R"(<LEGO kind="Pier" direction="north" layer="building"/>)", "LEGO direction \"north\" of "},
        {R"(<LEGO kind="Pier" layer="roof"/>)", "LEGO layer \"roof\" of "},
    };
    for (const auto& c : cases) {
        dir.Write("demo.xml", std::string("<DEMO_BUILDING>") + c.element + "</DEMO_BUILDING>");
        EXPECT_THROW(DemoBuilding(dir.File("demo.xml")), Tarnwick::Error) << c.element;
        EXPECT_NE(ReadLog().find(std::string(c.message) + dir.File("demo.xml") + " is not in its table"),
                  std::string::npos)
            << c.element;
    }
    // Numbers are whole numbers, never cut to fit.
    const struct {
        const char* attribute;
        const char* message;
    } numbers[] = {
        {R"(x="70000")", "LEGO x \"70000\" of "},   {R"(width="-40000")", "LEGO width \"-40000\" of "},
        {R"(z="12a")", "LEGO z \"12a\" of "},       {R"(floor="1.5")", "LEGO floor \"1.5\" of "},
        {R"(depth=" 2")", "LEGO depth \" 2\" of "}, {R"(tag="4294967296")", "LEGO tag \"4294967296\" of "},
    };
    for (const auto& n : numbers) {
        dir.Write("demo.xml", std::string(R"(<DEMO_BUILDING><LEGO kind="Pier" layer="building" )") + n.attribute +
                                  "/></DEMO_BUILDING>");
        EXPECT_THROW(DemoBuilding(dir.File("demo.xml")), Tarnwick::Error) << n.attribute;
        EXPECT_NE(ReadLog().find(std::string(n.message) + dir.File("demo.xml") + " is not a whole number of"),
                  std::string::npos)
            << n.attribute;
    }
    dir.Write("demo.xml", R"(<DEMO_BUILDING><LEGO kind="Pier" floor="2" x="-3" z="4" width="2" depth="3"
                                   layer="future" add="true" tag="6"/></DEMO_BUILDING>)");
    const DemoBuilding building(dir.File("demo.xml"));
    ASSERT_EQ(building.GetPlacements().size(), 1u);
    const DemoBuilding::Placement& p = building.GetPlacements()[0];
    EXPECT_EQ(std::tie(p.kind, p.direction, p.floor, p.x, p.z, p.width, p.depth, p.layer, p.tag, p.add),
              std::make_tuple(LegoKind::Pier, LegoDirections::Unspecified, int16_t(2), int16_t(-3), int16_t(4),
                              int16_t(2), int16_t(3), RoomLayer::Future, int32_t(6), true));
}

TEST_F(BuildingPathFixture, APlacementReachingOutsideTheSiteIsRefusedBeforeAnythingIsPlaced) {
    TestFiles::TempDir dir;
    const char* const cases[] = {
        R"(x="38" width="3")",
        R"(x="-1")",
        R"(z="40")",
        R"(z="30" depth="11")",
        R"(width="0")",
        R"(floor="5")",
        R"(floor="-6")",
        // Past the 16-bit cells: a loop over them would wrap and never end.
        R"(x="32767" width="2")",
        R"(z="32767" depth="32767")",
    };
    for (const char* c : cases) {
        ResetDemoGround();
        dir.Write("demo.xml", std::string("<DEMO_BUILDING><LEGO kind=\"Pier\" layer=\"building\"/>"
                                          "<LEGO kind=\"Pier\" layer=\"building\" ") +
                                  c + "/></DEMO_BUILDING>");
        const DemoBuilding building(dir.File("demo.xml"));
        try {
            building.Place(GameScene::GetInstance(), TestSite);
            ADD_FAILURE() << c << " was placed";
        } catch (const Tarnwick::Error& e) {
            EXPECT_NE(e.GetMessage().find("LEGO element 2 of " + dir.File("demo.xml") + ": "), std::string::npos)
                << e.GetMessage();
            EXPECT_NE(e.GetMessage().find("reach outside the site"), std::string::npos) << e.GetMessage();
        }
        EXPECT_TRUE(BuildingSiteScene::GetInstance().GetFloors().empty()) << c << ": the first one was placed";
    }
    // The site's far corner and its top and bottom floors are on it.
    ResetDemoGround();
    dir.Write("demo.xml", R"(<DEMO_BUILDING><LEGO kind="Pier" layer="building" x="39" z="39" floor="4"/>
                             <LEGO kind="Pier" layer="building" x="0" z="0" width="40" floor="-5"/></DEMO_BUILDING>)");
    EXPECT_NO_THROW(DemoBuilding(dir.File("demo.xml")).Place(GameScene::GetInstance(), TestSite));
    EXPECT_NE(BuildingSiteScene::GetInstance().FindFloor(9), nullptr);
    EXPECT_NE(BuildingSiteScene::GetInstance().FindFloor(0), nullptr);
}

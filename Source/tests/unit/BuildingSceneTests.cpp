// The building scene's tree on an Ogre root without a display: partitions of
// 20 x 20 cells, floors at their heights, layers shown on existing floors
// only, descriptions, clearing, layer words, and the demo building's
// first-floor slabs: their occluder planes, and no face of theirs in the plane
// of a wall's.
#include <gtest/gtest.h>
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreMesh.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>
#include "Construction/Lego/ComponentSelector.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Floor.h"
#include "Construction/Scene/Lego.h"
#include "Construction/Scene/Room.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Level/DemoBuilding.h"
#include "Core/Scene/GameScene.h"
#include "Graphics/CorventOcclusionSceneManager.h"
#include "Tools/Toolbox.h"
#include "unit/GraphicsHeadless.h"

using namespace Build;

namespace {

struct BuildingSceneFixture : ::testing::Test {
    BuildingSceneFixture() {
        GraphicsHeadless::DemoMeshes();
        namespace fs = std::filesystem;
        fs::create_directories("Data/Configuration");
        fs::copy_file(fs::path(SOURCE_ROOT) / "Data/Configuration/Lego.xml", "Data/Configuration/Lego.xml",
                      fs::copy_options::overwrite_existing);
    }
    ~BuildingSceneFixture() override {
        BuildingSiteScene::DeleteInstance();
        GameScene::DeleteInstance();
    }
    static BuildingSiteScene& Site() { return BuildingSiteScene::GetInstance(); }
};

// A component's mesh as it stands on the site, in world units.
struct Placed {
    std::string mesh;
    Ogre::AxisAlignedBox box;
};

void CollectPlaced(Ogre::SceneNode& node, std::vector<Placed>& out) {
    for (Ogre::MovableObject* object : node.getAttachedObjects())
        if (auto* entity = dynamic_cast<Ogre::Entity*>(object))
            out.push_back({entity->getMesh()->getName(), entity->getWorldBoundingBox(true)});
    for (Ogre::Node* child : node.getChildren()) CollectPlaced(*static_cast<Ogre::SceneNode*>(child), out);
}

} // namespace

TEST_F(BuildingSceneFixture, CellsGroupInPartitionsOf20By20TruncatedTowardZero) {
    const struct {
        int16_t x, z;
        Room::PartitionKey key;
    } cases[] = {{0, 0, {0, 0}},   {19, 19, {0, 0}},  {19, 0, {0, 0}}, {20, 0, {1, 0}},
                 {-19, 5, {0, 0}}, {-20, 5, {-1, 0}}, {7, 45, {0, 2}}};
    Room& room = Site().GetFloor(5).GetRoom(RoomLayer::Building);
    for (const auto& c : cases) {
        EXPECT_EQ(Room::GetPartitionKey(c.x, c.z), c.key) << c.x << "," << c.z;
        EXPECT_FALSE(room.HasLego(c.x, c.z)); // asking creates nothing
    }
    for (const auto& c : cases) room.GetLego(c.x, c.z);
    EXPECT_EQ(room.GetPartitions().size(), 4u);
    EXPECT_EQ(room.GetLegoCount(), 7u);
    EXPECT_TRUE(room.HasLego(-20, 5));
    // A lego's parent is its room, and its block is its cell on the floor.
    EXPECT_EQ(room.GetLego(20, 0).GetParent(), &room);
    EXPECT_EQ(room.GetLego(20, 0).GetBlock(), GridPosition(20, 5, 0));
}

TEST_F(BuildingSceneFixture, FloorsStandAtTheirHeightAndLayersShowOnExistingFloorsOnly) {
    // 30 a floor above the site's lower corner (-150 by default).
    EXPECT_FLOAT_EQ(Site().GetFloor(0).GetPosition().y, -150.0f);
    EXPECT_FLOAT_EQ(Site().GetFloor(7).GetPosition().y, 60.0f);
    Site().Clear();
    Site().GetFloor(2);
    Site().SetRoomVisible(RoomLayer::Blueprint, false);
    ASSERT_EQ(Site().GetFloors().size(), 1u);
    ASSERT_NE(Site().FindFloor(2)->FindRoom(RoomLayer::Blueprint), nullptr);
    EXPECT_FALSE(Site().FindFloor(2)->FindRoom(RoomLayer::Blueprint)->IsVisible());
    Site().SetRoomVisible(RoomLayer::Blueprint, true);
    EXPECT_TRUE(Site().FindFloor(2)->FindRoom(RoomLayer::Blueprint)->IsVisible());

    EXPECT_EQ(Site().GetFloor(12).GetDescription(), "floor: 12");
    EXPECT_EQ(Site().GetFloor(12).GetRoom(RoomLayer::ActorDecoration).GetDescription(), "room: ActorDecoration");
    EXPECT_EQ(Site().GetFloor(12).GetRoom(9).GetDescription(), "room: ");
    Lego& lego = Site().GetFloor(12).GetRoom(0).GetLego(1, 1);
    lego.SetComponent(0, LegoKind::Pier, LegoDirections::Unspecified);
    Site().Clear();
    EXPECT_TRUE(Site().GetFloors().empty());
    EXPECT_TRUE(Site().GetFloor(12).GetRooms().empty());
}

TEST_F(BuildingSceneFixture, LayerWordsAreTheConfigurationWords) {
    const char* const words[] = {"default", "decoration", "markers", "blueprint",      "building",
                                 "future",  "material",   "actor",   "actorDecoration"};
    for (int32_t layer = 0; layer <= RoomLayer::ActorDecoration; ++layer)
        EXPECT_EQ(GetRoomLayerFromString(words[layer]), layer);
    EXPECT_THROW(GetRoomLayerFromString("Building"), Toolbox::ConversionError);
    EXPECT_THROW(GetRoomLayerFromString(""), Toolbox::ConversionError);
}

TEST_F(BuildingSceneFixture, TheFirstFloorsSlabsHideTheGroundFloorFromAbove) {
    const DemoBuilding demo(std::string(SOURCE_ROOT) + "/Data/Configuration/DemoBuilding.xml");
    demo.Place(GameScene::GetInstance(), DemoBuilding::Site{5, 0, 9, 40, 40});
    // The building crosses the line between two partitions.
    EXPECT_EQ(Site().FindFloor(5)->GetRoom(RoomLayer::Building).GetPartitions().size(), 2u);

    BuildingSiteScene::OccluderPlanes planes;
    Site().CollectOccluderPlanes(planes);
    ASSERT_EQ(planes.size(), 1u);
    // The slabs' plane lies on the first floor, 30 above the ground floor; it
    // covers the 8 x 6 cells but for the stair's three.
    EXPECT_FLOAT_EQ(planes.begin()->first, 30.0f);
    RectZone& zone = planes.begin()->second;
    EXPECT_EQ(zone.GetArea(), 8 * 6 - 3);
    EXPECT_FALSE(zone.ContainsPoint(GridPoint(21, 14)));

    // As the scene manager sees it: a thing in the ground floor's room is hidden
    // from an eye above the building, but not one under the stair's opening.
    Tarnwick::Graphics::CorventOcclusionSceneManager::OccluderMap occluders;
    for (const Rectangle& r : zone.GetRectangles())
        occluders[30.0f].push_back({r.x0 * 10.0f - 200, r.z0 * 10.0f - 200, r.x1 * 10.0f - 200, r.z1 * 10.0f - 200});
    const Ogre::Vector3 eye(0, 400, -50);
    const Ogre::AxisAlignedBox inside(-25, 0, -65, -15, 20, -55), underStair(11, 0, -64, 19, 20, -56);
    using Manager = Tarnwick::Graphics::CorventOcclusionSceneManager;
    EXPECT_TRUE(Manager::IsOccluded(occluders, inside, eye, 0, 0));
    EXPECT_FALSE(Manager::IsOccluded(occluders, underStair, eye, 0, 0));
    // With the Building layer hidden its slabs hide nothing.
    Site().FindFloor(5)->GetRoom(RoomLayer::Building).Hide();
    planes.clear();
    Site().CollectOccluderPlanes(planes);
    EXPECT_TRUE(planes.empty());
}

// Two faces in one plane that look the same way flicker where they overlap,
// drawn in turn from frame to frame.
TEST_F(BuildingSceneFixture, NoFaceOfTheFirstFloorsSlabsLiesInThePlaneOfAWallsFace) {
    const DemoBuilding demo(std::string(SOURCE_ROOT) + "/Data/Configuration/DemoBuilding.xml");
    demo.Place(GameScene::GetInstance(), DemoBuilding::Site{5, 0, 9, 40, 40});
    std::vector<Placed> placed;
    for (const auto& [number, floor] : Site().GetFloors()) CollectPlaced(*floor, placed);
    const std::string slab = "LegoCeilingSlab.mesh";
    size_t slabs = 0, others = 0;
    for (const Placed& s : placed) {
        if (s.mesh != slab) {
            ++others;
            continue;
        }
        ++slabs;
        for (const Placed& o : placed) {
            if (o.mesh == slab) continue;
            for (int axis = 0; axis < 3; ++axis) {
                const int u = (axis + 1) % 3, v = (axis + 2) % 3;
                const auto overlap = [&](int a) {
                    return std::min(s.box.getMaximum()[a], o.box.getMaximum()[a]) -
                           std::max(s.box.getMinimum()[a], o.box.getMinimum()[a]);
                };
                if (overlap(u) <= 0.01f || overlap(v) <= 0.01f) continue;
                EXPECT_GT(std::fabs(s.box.getMaximum()[axis] - o.box.getMaximum()[axis]), 0.05f)
                    << "a slab shares its face toward + "
                    << "xyz"[axis] << " with " << o.mesh;
                EXPECT_GT(std::fabs(s.box.getMinimum()[axis] - o.box.getMinimum()[axis]), 0.05f)
                    << "a slab shares its face toward - "
                    << "xyz"[axis] << " with " << o.mesh;
            }
        }
    }
    EXPECT_EQ(slabs, 8u * 6 - 3);
    EXPECT_GT(others, 50u);
}

// Impostors without a display: the atlas packer and its sizes, the billboards
// of a group's copies, the pictures' places in the atlas and the refresh on a
// camera turn past the group's threshold.
#include <gtest/gtest.h>
#include <algorithm>
#include <OGRE/OgreBillboard.h>
#include <OGRE/OgreBillboardSet.h>
#include <OGRE/OgreCamera.h>
#include <OGRE/OgreParticleSystemManager.h>
#include <cmath>
#include <memory>
#include <vector>
#include "Graphics/CameraNode.h"
#include "Graphics/ImpostorGroupNode.h"
#include "Graphics/LightNode.h"
#include "Graphics/Mesh.h"
#include "Graphics/ParticleSystemNode.h"
#include "GraphicsHeadless.h"

using namespace Tarnwick::Graphics;

namespace {

struct ImpostorFixture : ::testing::Test {
    GraphicsHeadless::EntityPoolScope pool;
    ImpostorFixture() {
        GraphicsHeadless::DemoMeshes();
        GraphicsHeadless::DemoMaterials();
    }
    ~ImpostorFixture() override {
        for (auto& mesh : meshes) mesh->ReleaseEntity();
    }
    Mesh* Add(SceneGraphNode& parent, const std::string& name, const Point3& at, float scale = 1) {
        meshes.push_back(std::make_unique<Mesh>());
        EXPECT_TRUE(meshes.back()->SetMesh(name)) << name;
        meshes.back()->SetPosition(at);
        meshes.back()->SetScale(Point3(scale, scale, scale));
        parent.AddChild(meshes.back().get());
        return meshes.back().get();
    }
    std::vector<std::unique_ptr<Mesh>> meshes;
};

std::vector<Ogre::Billboard*> Billboards(ImpostorGroupNode& group) {
    std::vector<Ogre::Billboard*> all;
    Ogre::BillboardSet* set = group.GetImpostorSet().GetBillboardSet();
    for (unsigned i = 0; i < static_cast<unsigned>(set->getNumBillboards()); ++i) all.push_back(set->getBillboard(i));
    return all;
}

} // namespace

TEST_F(ImpostorFixture, ThePackerPlacesPicturesInCellsOfTwiceTheirSizeAndLeavesOutThoseOfNoSize) {
    SceneGraphNode a, b, c, d, e;
    ImpostorQuadTree tree;
    EXPECT_EQ(tree.MinimumDepth(), 0);
    // A picture without size would halve its cell to nothing and double the root for ever.
    EXPECT_FALSE(tree.Insert(&a)) << "a plain node has no size";
    EXPECT_FALSE(tree.Insert(&a, std::nanf("")));
    EXPECT_FALSE(tree.Insert(&a, INFINITY));
    EXPECT_EQ(tree.GetRoot(), nullptr);

    ASSERT_TRUE(tree.Insert(&a, 10));
    EXPECT_EQ(tree.GetRootSize(), 10);
    EXPECT_EQ(tree.MinimumDepth(), 1);
    EXPECT_FALSE(tree.Insert(&e, 0)) << "not after a first one either";
    // As large as the first: the root doubles twice, the new one takes a child cell.
    ASSERT_TRUE(tree.Insert(&b, 10));
    EXPECT_EQ(tree.GetRootSize(), 40);
    EXPECT_EQ(tree.MinimumDepth(), 2);
    ASSERT_EQ(tree.GetRoot()->children.size(), 2u);
    EXPECT_EQ(tree.GetRoot()->children[1]->holder, &b);
    // Small ones go down into cells of the first one's quarter.
    ASSERT_TRUE(tree.Insert(&c, 4));
    ASSERT_TRUE(tree.Insert(&d, 2));
    EXPECT_EQ(tree.GetRootSize(), 40);
    const ImpostorQuadTree::Node& old = *tree.GetRoot()->children[0];
    ASSERT_EQ(old.children.size(), 2u);
    EXPECT_EQ(old.children[0]->holder, &a);
    const ImpostorQuadTree::Node& quarter = *old.children[1];
    ASSERT_EQ(quarter.children.size(), 2u);
    EXPECT_EQ(quarter.children[0]->holder, &c);
    EXPECT_EQ(quarter.children[1]->children[0]->holder, &d);
}

TEST(ImpostorAtlas, TheAtlasGrowsWithThePackingDepthAndFitsTheWindowWithoutRenderToTexture) {
    struct Case {
        int maxTexture, maxImpostor, depth;
        bool twoColumns, renderToTexture;
        int windowWidth, windowHeight;
        std::pair<int, int> size;
    } const cases[] = {
        {2048, 256, 1, false, true, 0, 0, {256, 256}},
        {2048, 256, 2, true, true, 0, 0, {512, 256}},
        {2048, 256, 16, false, true, 0, 0, {2048, 2048}},
        {2048, 512, 4, false, false, 1024, 768, {512, 512}},
        {2048, 512, 4, false, false, 300, 100, {128, 32}},
        // a window of nothing leaves a texture of a few texels, never of none
        {2048, 512, 4, false, false, 0, 0, {2, 2}},
        {2048, 2, 1, true, false, 0, 0, {2, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImpostorGroupNode::AtlasSize(c.maxTexture, c.maxImpostor, c.depth, c.twoColumns, c.renderToTexture,
                                               c.windowWidth, c.windowHeight),
                  c.size)
            << c.maxImpostor << " x " << c.depth << " in " << c.windowWidth << " x " << c.windowHeight;
}

TEST_F(ImpostorFixture, EveryCopyBecomesABillboardAsWideAsItsDiagonalOverOnePicturePerMesh) {
    CameraNode player("ImpostorPlayer", "", 100);
    ImpostorGroupNode group;
    player.AddChild(&group);
    for (int i = 0; i < 40; ++i) Add(group, "Box.mesh", Point3(i * 30.0f, 0, -500), i % 4 ? 1.0f : 2.0f);
    meshes[5]->Hide(); // hidden copies are pictured too
    Add(group, "LegoPier.mesh", Point3(0, 0, -800));
    // Only meshes are pictured: not a light, not a particle system.
    LightNode lamp;
    ASSERT_TRUE(lamp.CreateLight("impostor lamp", LightNode::Point));
    group.AddChild(&lamp);
    Ogre::ParticleSystemManager& particles = Ogre::ParticleSystemManager::getSingleton();
    if (!particles.getTemplate("Impostor/Sparks")) particles.createTemplate("Impostor/Sparks", "General");
    ParticleSystemNode sparks;
    ASSERT_TRUE(sparks.CreateParticleSystem("Impostor/Sparks"));
    group.AddChild(&sparks);

    group.Rebuild();
    EXPECT_TRUE(group.IsBatchedFormShown());
    EXPECT_EQ(group.GetHolders().size(), 2u);
    EXPECT_EQ(group.GetMeshIndices(), (std::map<std::string, uint16_t>{{"Box.mesh", 0}, {"LegoPier.mesh", 1}}));
    std::vector<Ogre::Billboard*> billboards = Billboards(group);
    ASSERT_EQ(billboards.size(), 41u);
    // The set holds the copies in the group's order of its children, not in the
    // order they were added: the boxes are taken along x, the pier last.
    std::sort(billboards.begin(), billboards.end(), [](Ogre::Billboard* a, Ogre::Billboard* b) {
        if (a->getTexcoordIndex() != b->getTexcoordIndex()) return a->getTexcoordIndex() < b->getTexcoordIndex();
        return a->getPosition().x < b->getPosition().x;
    });
    const float diagonal = std::sqrt(3.0f) * 10;
    for (int i = 0; i < 40; ++i) {
        EXPECT_TRUE(billboards[i]->hasOwnDimensions());
        EXPECT_NEAR(billboards[i]->getOwnWidth(), i % 4 ? diagonal : 2 * diagonal, 1e-3) << i;
        EXPECT_EQ(billboards[i]->getTexcoordIndex(), 0);
    }
    EXPECT_EQ(billboards[40]->getTexcoordIndex(), 1);
    // At the copy's place, lifted to the centre of its mesh.
    EXPECT_TRUE(billboards[1]->getPosition().positionEquals(Ogre::Vector3(30, 5, -500), 1e-3f));

    // The pier, the larger picture, takes the right half of an atlas half as
    // high as wide; the box a cell a quarter as wide at the bottom left.
    EXPECT_EQ(group.GetAtlasSize(), std::make_pair(512, 256));
    const std::vector<Ogre::FloatRect>& cells = group.GetTextureRectangles();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_TRUE(cells[0] == Ogre::FloatRect(0, 0.5f, 0.25f, 1)) << cells[0];
    EXPECT_TRUE(cells[1] == Ogre::FloatRect(0.5f, 0, 1, 1)) << cells[1];

    group.Unbatch();
    EXPECT_FALSE(group.IsBatchedFormShown());
    EXPECT_TRUE(group.GetHolders().empty());
    EXPECT_EQ(group.GetImpostorSet().GetBillboardSet()->getNumBillboards(), 0);
    EXPECT_EQ(group.GetImpostorCamera(), nullptr);
    group.RemoveAllChildren();
    player.RemoveAllChildren();
}

TEST_F(ImpostorFixture, PicturesAreDrawnAgainOnlyWhenTheCameraTurnsPastEachGroupsThreshold) {
    Engine& engine = GraphicsHeadless::Engine();
    CameraNode player("TurningPlayer", "", 100);
    player.SetPosition(Point3(0, 50, 200));
    player.LookAt(Point3(0, 0, -300));
    ImpostorGroupNode near, wide(256, 2048, 1 - 5 * 0.017453292f); // turns of some 24 degrees
    for (ImpostorGroupNode* group : {&near, &wide}) {
        player.AddChild(group);
        Add(*group, "Box.mesh", Point3(0, 0, -300));
        group->NotifyChanged(true);
    }
    Ogre::FrameEvent frame;
    engine.frameStarted(frame);
    ASSERT_EQ(engine.GetImpostorGroups(), (std::set<ImpostorGroupNode*>{&near, &wide}));
    // The first update turns the new pictures.
    const Ogre::Quaternion first = (*near.GetHolders().begin())->getOrientation();
    EXPECT_NE(first, Ogre::Quaternion::IDENTITY);

    struct Turn {
        float degrees;
        bool nearRefreshes, wideRefreshes;
    } const turns[] = {
        {3, false, false}, // 3 degrees: within the default 0.9961
        {3, true, false},  // 6 degrees since the last refresh
        {4, false, false},
        {20, true, true}, // past both: both in the same frame
    };
    for (const Turn& turn : turns) {
        for (ImpostorGroupNode* group : {&near, &wide}) group->GetImpostorCamera()->ClearRenderRequest();
        player.Yaw(turn.degrees * 0.017453292f);
        engine.frameStarted(frame);
        EXPECT_EQ(near.GetImpostorCamera()->IsRenderRequested(), turn.nearRefreshes) << turn.degrees;
        EXPECT_EQ(wide.GetImpostorCamera()->IsRenderRequested(), turn.wideRefreshes) << turn.degrees;
    }
    EXPECT_NE((*near.GetHolders().begin())->getOrientation(), first) << "turned with the camera";
    EXPECT_TRUE(near.GetImpostorCamera()->getOrientation().equals(player.GetOgreCamera()->getDerivedOrientation(),
                                                                  Ogre::Radian(1e-4f)))
        << "the pictures are lit as the copies are";

    // A hidden group keeps its pictures as they are drawn.
    near.Hide();
    near.GetImpostorCamera()->ClearRenderRequest();
    player.Yaw(30 * 0.017453292f);
    engine.frameStarted(frame);
    EXPECT_FALSE(near.GetImpostorCamera()->IsRenderRequested());
    EXPECT_TRUE(wide.GetImpostorCamera()->IsRenderRequested());

    for (ImpostorGroupNode* group : {&near, &wide}) group->RemoveAllChildren();
    EXPECT_TRUE(engine.GetImpostorGroups().empty());
    player.RemoveAllChildren();
}

// Scene graph nodes on an Ogre root without a display.
#include <gtest/gtest.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreSceneManager.h>
#include <filesystem>
#include <fstream>
#include "Graphics/SceneGraphNode.h"
#include "Graphics/TarnOgreSceneManager_Base.h"
#include "GraphicsHeadless.h"
#include "Serializer.h"

using namespace Tarnwick;
using namespace Tarnwick::Graphics;

namespace {

// Counts the change notices that reach it from below.
class ListeningNode : public SceneGraphNode {
public:
    using SceneGraphNode::SceneGraphNode;
    // The notice is counted and then passed to the base class, so the node still behaves like an
    // ordinary one.
    void NotifyChanged(bool changed) override {
        ++notices;
        SceneGraphNode::NotifyChanged(changed);
    }
    int notices = 0;
};

// Starts the engine before a test makes its first node.
struct NodeFixture : ::testing::Test {
    NodeFixture() { GraphicsHeadless::Engine(); }
};

// Compares each coordinate by itself with a tolerance of 1e-4, which absorbs the rounding of
// rotations and inverted transforms.
bool Near(const Point3& a, const Point3& b) {
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f;
}

} // namespace

// A generated name is two underscores and a number. The nodes are made one right after the other,
// so the numbers differ by exactly 1. The prefix is asserted because the conversion would throw on
// other text.
TEST_F(NodeFixture, UnnamedNodesGetConsecutiveGeneratedNames) {
    SceneGraphNode a, b;
    ASSERT_EQ(a.GetName().rfind("__", 0), 0u);
    EXPECT_EQ(std::stoull(b.GetName().substr(2)), std::stoull(a.GetName().substr(2)) + 1);
    EXPECT_EQ(a.GetTypeText(), "sn");
    EXPECT_EQ(a.GetFlags(), SceneGraphNode::Visible);
}

// A new node is visible, so the first Show changes nothing. Of the two calls to Hide one changes
// the state, and the Show after them changes it back, so two notices reach the root from four
// calls.
TEST_F(NodeFixture, ShowAndHideNotifyTheParentChainOnlyOnAChange) {
    ListeningNode root("root");
    SceneGraphNode child("child");
    SceneGraphNode grandchild("grandchild");
    root.AddChild(&child);
    child.AddChild(&grandchild);
    // Starts the count anew, so notices from building the tree do not matter.
    root.notices = 0;
    grandchild.Show();
    EXPECT_EQ(root.notices, 0);
    grandchild.Hide();
    grandchild.Hide();
    EXPECT_EQ(root.notices, 1);
    EXPECT_FALSE(grandchild.IsVisible());
    grandchild.Show();
    EXPECT_EQ(root.notices, 2);
    root.RemoveAllChildren();
}

TEST_F(NodeFixture, RemoveAllChildrenDismantlesTheSubtreeWithoutDeleting) {
    SceneGraphNode root("r"), child("c"), grandchild("g");
    // AddChild returns the child it was given, so the second call hangs grandchild below child and
    // not below root.
    root.AddChild(&child)->AddChild(&grandchild);
    EXPECT_EQ(grandchild.GetParent(), &child);
    root.RemoveAllChildren();
    // The engine's parent link and Ogre's own, GetParent and getParent, are separate, and both
    // have to be cleared at each depth.
    for (SceneGraphNode* n : {&child, &grandchild}) {
        EXPECT_EQ(n->GetParent(), nullptr);
        EXPECT_TRUE(n->IsLeaf());
        EXPECT_EQ(n->getParent(), nullptr);
    }
    EXPECT_TRUE(root.IsLeaf());
}

TEST_F(NodeFixture, RemovingANodeThatIsNotAChildDoesNothing) {
    SceneGraphNode a("a"), b("b");
    a.RemoveChild(&b);
    EXPECT_EQ(b.GetParent(), nullptr);
    SceneGraphNode c("c");
    a.AddChild(&b);
    // Ogre refuses a node that already has a parent, so a node must be removed from its old parent
    // before it moves to another one.
    EXPECT_THROW(c.AddChild(&b), Ogre::Exception) << "already has an Ogre parent";
    c.RemoveAllChildren();
    a.RemoveAllChildren();
}

// Hidden state and detail level are set before the mode, so a mode change that spilled into them
// would show in the checks afterwards.
TEST_F(NodeFixture, SetModeReachesEveryDescendantAndNoOtherBit) {
    SceneGraphNode root("r"), child("c"), grandchild("g");
    root.AddChild(&child)->AddChild(&grandchild);
    grandchild.Hide();
    grandchild.SetDetailLevel("HIGH");
    root.SetMode(2);
    EXPECT_EQ(child.GetMode(), 2);
    EXPECT_EQ(grandchild.GetMode(), 2);
    EXPECT_FALSE(grandchild.IsVisible());
    EXPECT_EQ(grandchild.GetDetailLevel(), 2);
    root.RemoveAllChildren();
}

// Case does not matter here, and an unknown word counts as the lowest level.
TEST_F(NodeFixture, DetailLevelsFromText) {
    SceneGraphNode n("n");
    const std::pair<const char*, int> cases[] = {{"high", 2}, {"Med", 1}, {"low", 0}, {"ultra", 0}};
    for (auto [text, level] : cases) {
        n.SetDetailLevel(text);
        EXPECT_EQ(n.GetDetailLevel(), level) << text;
    }
}

// Either side may go first. A dying parent clears the links of its children, and a dying child
// removes itself from its parent, so neither is left with a pointer to a deleted node.
TEST_F(NodeFixture, DeletingAParentLeavesItsChildrenAliveWithoutParent) {
    SceneGraphNode child("orphan");
    {
        SceneGraphNode parent("parent");
        parent.AddChild(&child);
    }
    EXPECT_EQ(child.GetParent(), nullptr);
    EXPECT_EQ(child.getParent(), nullptr);
    SceneGraphNode survivor("survivor");
    {
        SceneGraphNode doomed("doomed");
        survivor.AddChild(&doomed);
    }
    EXPECT_TRUE(survivor.IsLeaf()) << "a deleted child leaves its parent's set";
}

TEST_F(NodeFixture, TransformsFollowTheParent) {
    SceneGraphNode parent("p"), child("c");
    parent.SetPosition(Point3(10, 0, 0));
    parent.AddChild(&child);
    // The parent stands at x = 10, so the world position (15, 2, 0) becomes the local position (5,
    // 2, 0).
    child.SetWorldPosition(Point3(15, 2, 0));
    EXPECT_TRUE(Near(child.GetPosition(), Point3(5, 2, 0)));
    EXPECT_TRUE(Near(child.GetWorldPosition(), Point3(15, 2, 0)));
    EXPECT_TRUE(Near(child.GetDirection(), Point3(0, 0, -1)));

    // The angle is in radians. A quarter turn about y takes the forward direction from -z to -x.
    child.Yaw(static_cast<float>(M_PI / 2));
    float yaw, pitch, roll;
    child.GetYawPitchRoll(yaw, pitch, roll);
    EXPECT_NEAR(yaw, M_PI / 2, 1e-4);
    EXPECT_TRUE(Near(child.GetDirection(), Point3(-1, 0, 0)));

    // A world transform is made relative to the parent's.
    Matrix44 world(1, 0, 0, 30, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    // The matrix has its translation in the last column. The parent's x of 10 is taken off the 30,
    // which leaves the local 20 checked below.
    child.SetWorldTransform(world);
    EXPECT_TRUE(Near(child.GetWorldPosition(), Point3(30, 0, 0)));
    Matrix44 local = child.GetTransform();
    EXPECT_NEAR(local.m[0][3], 20, 1e-4);
    parent.RemoveAllChildren();
}

// The product applies the right-hand matrix first, so the translation stays (1, 2, 3). The other
// way round it would be scaled to (2, 4, 6). The corners checked agree with the order in Ogre's
// axis-aligned box.
TEST_F(NodeFixture, MatrixProductAndCornerBoxOrder) {
    Matrix44 translate(1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1);
    Matrix44 scale(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1);
    Matrix44 ts = translate * scale;
    EXPECT_EQ(ts, Matrix44(2, 0, 0, 1, 0, 2, 0, 2, 0, 0, 2, 3, 0, 0, 0, 1));
    CornerBox box(Point3(0, 0, 0), Point3(1, 2, 3));
    EXPECT_EQ(box.corners[1], Point3(0, 2, 0));
    EXPECT_EQ(box.corners[4], Point3(1, 2, 3));
    EXPECT_EQ(box.corners[7], Point3(1, 0, 3));
}

TEST_F(NodeFixture, VisibilityIsSavedAndReadBackThroughShowAndHide) {
    SceneGraphNode saved("saved");
    saved.Hide();
    {
        Serializer out;
        uint32_t version = 99;
        // The second argument is 1 for writing here and 0 for reading below. Reading must follow
        // the same sequence as writing: the marks flag first, then the node.
        out.Open("node.sav", 1, version);
        bool marks = true;
        out.SerializeMarksFlag(marks);
        saved.Serialize(out);
        out.Close();
    }
    // The loaded node starts out visible. Reading the hidden state has to go through Hide, so the
    // parent hears of exactly one change; setting the flag directly would leave the count at 0.
    ListeningNode parent("listening");
    SceneGraphNode loaded("loaded");
    parent.AddChild(&loaded);
    parent.notices = 0;
    Serializer in;
    uint32_t version = 0;
    in.Open("node.sav", 0, version);
    bool marks = false;
    in.SerializeMarksFlag(marks);
    loaded.Serialize(in);
    in.Close();
    EXPECT_FALSE(loaded.IsVisible());
    EXPECT_EQ(parent.notices, 1);
    parent.RemoveAllChildren();
}

TEST_F(NodeFixture, TheSceneManagerMakesEngineNodes) {
    Ogre::SceneManager* sm = Engine::GetInstance().GetSceneManager();
    // Ogre has the scene manager create its child nodes, so even a node made through Ogre's own
    // call is an engine node.
    Ogre::SceneNode* node = sm->getRootSceneNode()->createChildSceneNode("made by Ogre");
    EXPECT_NE(dynamic_cast<SceneGraphNode*>(node), nullptr);
    sm->destroySceneNode(node);
    // Unlike the detail level of a node, this text is matched by exact case, so "high" falls back
    // to 0 like an unknown word.
    EXPECT_EQ(TarnOgreSceneManager_Base::ParseSceneDetail("High"), 2u);
    EXPECT_EQ(TarnOgreSceneManager_Base::ParseSceneDetail("Med"), 1u);
    EXPECT_EQ(TarnOgreSceneManager_Base::ParseSceneDetail("Low"), 0u);
    EXPECT_EQ(TarnOgreSceneManager_Base::ParseSceneDetail("high"), 0u);
}

// Names are declared relative to the folder, with slashes. The ending is accepted in either case,
// while files of another kind and folders that begin with a dot are left out.
TEST_F(NodeFixture, AFolderLocationDeclaresEveryMeshBelowIt) {
    namespace fs = std::filesystem;
    fs::create_directories("meshes/sub/deeper");
    fs::create_directories("meshes/.hidden");
    // One letter is enough as content, because the test reads the declarations and loads none of
    // the meshes.
    for (const char* f : {"meshes/a.mesh", "meshes/sub/b.mesh", "meshes/sub/deeper/c.MESH", "meshes/.hidden/d.mesh",
                          "meshes/notes.txt"})
        std::ofstream(f) << "x";
    Engine::GetInstance().AddResourceLocation("meshes", "TestMeshes");
    std::vector<std::string> declared;
    for (const auto& d : Ogre::ResourceGroupManager::getSingleton().getResourceDeclarationList("TestMeshes")) {
        EXPECT_EQ(d.resourceType, "Mesh");
        declared.push_back(d.resourceName);
    }
    EXPECT_EQ(declared, (std::vector<std::string>{"a.mesh", "sub/b.mesh", "sub/deeper/c.MESH"}));
    // Resource groups belong to an Ogre singleton and would otherwise outlast this test.
    Ogre::ResourceGroupManager::getSingleton().destroyResourceGroup("TestMeshes");
}

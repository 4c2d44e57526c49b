// Camera nodes on an Ogre root without a display.
#include <gtest/gtest.h>
#include <OGRE/OgreCamera.h>
#include "Graphics/CameraNode.h"
#include "GraphicsHeadless.h"

using namespace Tarnwick::Graphics;

namespace {
struct CameraFixture : ::testing::Test {
    CameraFixture() : engine(GraphicsHeadless::Engine()) {}
    // The names in the engine's own order, so that one comparison checks both membership and
    // order.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (CameraNode* c : engine.GetCameras()) names.push_back(c->GetName());
        return names;
    }
    Engine& engine;
};
} // namespace

TEST_F(CameraFixture, CamerasStandInTheListByPriorityThenCreationOrder) {
    CameraNode first("first", "", 100), second("second", "", 200), third("third", "", 100);
    // Lower priorities come first. The third camera shares 100 with the first and follows it,
    // ahead of the second with its 200, although that one was created earlier.
    EXPECT_EQ(Names(), (std::vector<std::string>{"first", "third", "second"}));
    EXPECT_EQ(engine.FindCamera("third"), &third);
    {
        // Priority 0 puts it in front; the end of the block destroys it, which must also take it
        // off the engine's list.
        CameraNode gone("gone", "", 0);
        EXPECT_EQ(Names().front(), "gone");
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"first", "third", "second"}));
    EXPECT_EQ(engine.FindCamera("gone"), nullptr);
}

TEST_F(CameraFixture, ConstructionSetsTheCameraUp) {
    CameraNode camera("set up", "Bloom", 5);
    Ogre::Camera* c = camera.GetOgreCamera();
    EXPECT_FLOAT_EQ(c->getNearClipDistance(), 4);
    EXPECT_FLOAT_EQ(c->getFarClipDistance(), 10000);
    EXPECT_FALSE(c->getVisible());
    EXPECT_TRUE(camera.IsRenderRequested());
    EXPECT_EQ(camera.GetTypeText(), "camera");
    EXPECT_EQ(camera.GetDescription(), "camera: set up");
    EXPECT_EQ(camera.GetTag(), "Bloom");
    EXPECT_EQ(camera.GetViewport(), nullptr);
}

TEST_F(CameraFixture, NodesBelowACameraFindIt) {
    CameraNode camera("finder", "", 1);
    SceneGraphNode child("c"), grandchild("g"), loose("l");
    camera.AddChild(&child)->AddChild(&grandchild);
    EXPECT_EQ(grandchild.GetCamera(), &camera);
    EXPECT_EQ(loose.GetCamera(), nullptr);
    // The nodes below are destroyed before the camera, so they are detached first.
    camera.RemoveAllChildren();
}

TEST_F(CameraFixture, FogKindsMapToOgreModesAndKindZeroKeepsTheValues) {
    CameraNode camera("fog", "", 1);
    const std::pair<int, int> kinds[] = {{1, Ogre::FOG_LINEAR}, {2, Ogre::FOG_EXP}, {3, Ogre::FOG_EXP2}};
    for (auto [kind, mode] : kinds) {
        camera.SetFog(kind, 0.5f, 0.25f, 1, 0.01f, 10, 500);
        EXPECT_EQ(camera.GetFogMode(), mode);
    }
    // The mode kept is the one from the loop's last pass.
    camera.SetFog(7, 0.1f, 0.1f, 0.1f, 0.02f, 20, 600);
    EXPECT_EQ(camera.GetFogMode(), Ogre::FOG_EXP2) << "an unknown kind keeps the mode";
    camera.SetFog(0, 0.5f, 0.25f, 1, 0.01f, 10, 500);
    EXPECT_EQ(camera.GetFogMode(), Ogre::FOG_NONE);
    // Kind 0 switches the fog off but still reports the values passed with it. The fourth colour
    // component is 1 though SetFog takes only three.
    EXPECT_FLOAT_EQ(camera.GetFogColour()[1], 0.25f);
    EXPECT_FLOAT_EQ(camera.GetFogColour()[3], 1);
    EXPECT_FLOAT_EQ(camera.GetFogEnd(), 500);
}

TEST_F(CameraFixture, CameraMotionsMoveTheCameraNotTheNode) {
    CameraNode camera("mover", "", 1);
    // The qualified call moves the node underneath; the plain one after it moves the camera
    // relative to that node, which gives (100, 10, 0) in the world.
    camera.SceneGraphNode::SetPosition(Point3(100, 0, 0));
    camera.SetPosition(Point3(0, 10, 0));
    camera.LookAt(Point3(100, 10, -50)); // a world point
    EXPECT_EQ(camera.GetPosition(), Point3(0, 10, 0));
    Point3 world = camera.GetWorldPosition();
    EXPECT_FLOAT_EQ(world.x, 100);
    EXPECT_FLOAT_EQ(world.y, 10);
    Point3 d = camera.GetDirection();
    // The target lies straight ahead of the world position, hence -1. Taken as a local point it
    // would give about -0.45.
    EXPECT_NEAR(d.z, -1, 1e-5);
    // Node motions are disabled on a camera.
    camera.SetScale(Point3(5, 5, 5));
    camera.SetWorldPosition(Point3(1, 2, 3));
    // Both getters return default-constructed values, even though the node stands at x = 100.
    EXPECT_EQ(camera.GetScale(), Point3());
    EXPECT_EQ(camera.GetWorldTransform(), Matrix44());
    EXPECT_EQ(camera.SceneGraphNode::GetPosition(), Point3(100, 0, 0));
}

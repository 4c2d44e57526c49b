// The occlusion scene manager without a display: the five-plane test against
// floor rectangles, the walk's counters and choices, and its configuration.
#include <gtest/gtest.h>
#include <OGRE/OgreMovableObject.h>
#include <OGRE/OgreRenderQueue.h>
#include <fstream>
#include "Graphics/CameraNode.h"
#include "Graphics/CorventOcclusionSceneManager.h"
#include "GraphicsHeadless.h"

using namespace Tarnwick::Graphics;
using Occluders = CorventOcclusionSceneManager::OccluderMap;

namespace {

// Something to draw with a box, which notes each time it is queued.
class BoxObject : public Ogre::MovableObject {
public:
    // The box is in the node's own space. Queuing only raises a counter that is never reset, so
    // counts add up over successive walks.
    explicit BoxObject(const Ogre::AxisAlignedBox& box) : m_box(box) {}
    const Ogre::String& getMovableType() const override {
        static const Ogre::String type = "TestBox";
        return type;
    }
    const Ogre::AxisAlignedBox& getBoundingBox() const override { return m_box; }
    Ogre::Real getBoundingRadius() const override { return m_box.getHalfSize().length(); }
    void _updateRenderQueue(Ogre::RenderQueue*) override { ++queued; }
    void visitRenderables(Ogre::Renderable::Visitor*, bool) override {}
    int queued = 0;

private:
    Ogre::AxisAlignedBox m_box;
};

// A node that carries one such box.
class BoxNode : public SceneGraphNode {
public:
    BoxNode(const std::string& name, const Ogre::Vector3& low, const Ogre::Vector3& high)
        : SceneGraphNode(name), object(Ogre::AxisAlignedBox(low, high)) {
        attachObject(&object);
    }
    // Detaches while the object still exists: members are destroyed after this body but before the
    // base class, which would otherwise still hold the pointer.
    ~BoxNode() override { detachObject(&object); }
    bool HasObjects() override { return true; }
    BoxObject object;
};

Ogre::AxisAlignedBox Box(float x0, float y0, float z0, float x1, float y1, float z1) {
    return Ogre::AxisAlignedBox(x0, y0, z0, x1, y1, z1);
}

// The cast is unchecked and relies on the headless engine having created this type of manager. It
// is the engine's own instance, so occluders and scene detail set through it stay set.
CorventOcclusionSceneManager& Manager() {
    return static_cast<CorventOcclusionSceneManager&>(*GraphicsHeadless::Engine().GetSceneManager());
}

} // namespace

TEST(Occlusion, OnlyARectangleBetweenTheEyeAndEveryCornerHides) {
    // Occluders map a floor's height to its rectangles, each given as low x, low z, high x, high
    // z.
    const Occluders floor = {{10, {{-50, -50, 50, 50}}}};
    const Occluders twoFloors = {{10, {{-50, -50, 50, 50}}}, {20, {{-50, -50, 50, 50}}}};
    const Ogre::Vector3 above(0, 100, 0);
    // A box is hidden when the lines from the eye to its corners cross the floor inside one
    // rectangle. From height 100, a corner at x 60, y 0 crosses the floor at height 10 at 60 * 90
    // / 100 = 54, past the edge at 50, so that box shows. A corner at x 49, y -95 crosses at 49 *
    // 90 / 195, about 22.6, and is covered. A rectangle counts if either side reaches the minimum
    // of 30: 20 x 100 does, 20 x 20 does not.
    struct Case {
        const char* what;
        Occluders occluders;
        Ogre::AxisAlignedBox box;
        Ogre::Vector3 eye;
        bool occluded;
    } const cases[] = {
        {"under a covering floor", floor, Box(-5, 0, -5, 5, 5, 5), above, true},
        {"no occluder", {}, Box(-5, 0, -5, 5, 5, 5), above, false},
        {"20 x 20 is below the minimum", {{10, {{-10, -10, 10, 10}}}}, Box(-5, 0, -5, 5, 5, 5), above, false},
        {"20 x 100 is deep enough", {{10, {{-10, -50, 10, 50}}}}, Box(-5, 0, -5, 5, 5, 5), above, true},
        {"straddles the highest floor below the eye", twoFloors, Box(-5, 15, -5, 5, 25, 5), above, false},
        {"below both floors", twoFloors, Box(-5, 0, -5, 5, 5, 5), above, true},
        {"sticks out of the floor", floor, Box(40, 0, -5, 60, 5, 5), above, false},
        {"near the edge, seen within it", floor, Box(45, -100, -5, 49, -95, 5), above, true},
        {"near the edge, seen past it", floor, Box(55, 0, -5, 60, 5, 5), above, false},
        {"the eye below the floor", floor, Box(-5, 20, -5, 5, 25, 5), Ogre::Vector3(0, -50, 0), false},
        {"the second rectangle of a floor",
         {{10, {{100, 100, 140, 140}, {-50, -50, 50, 50}}}},
         Box(-5, 0, -5, 5, 5, 5),
         above,
         true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CorventOcclusionSceneManager::IsOccluded(c.occluders, c.box, c.eye, 30, 30), c.occluded) << c.what;
}

TEST(Occlusion, TheWalkSkipsOccludedSubtreesAndChildrenAboveTheSceneDetail) {
    CorventOcclusionSceneManager& manager = Manager();
    CameraNode camera("OcclusionCamera", "", 1);
    camera.SetPosition(Point3(0, 100, 0));
    BoxNode storey("storey", {-5, 0, -5}, {5, 5, 5});       // floor content below the floor
    BoxNode furniture("furniture", {-2, 0, -2}, {2, 2, 2}); // in it
    BoxNode ground("ground", {-5, 0, -5}, {5, 1, 5});       // scenery, mode 0
    BoxNode detailed("detailed", {20, 0, 20}, {22, 2, 22}); // high detail
    BoxNode hidden("hidden", {30, 0, 30}, {32, 2, 32});
    camera.AddChild(&storey);
    storey.AddChild(&furniture);
    camera.AddChild(&ground);
    camera.AddChild(&detailed);
    camera.AddChild(&hidden);
    // Only the storey is given a mode. The count of two mode 1 nodes in the second walk shows that
    // its child, added earlier, is counted under that mode too.
    storey.SetMode(1);
    detailed.SetDetailLevel("high");
    hidden.Hide();
    // This floor at height 10 lies between the camera at 100 and the storey, whose top is at 5.
    // The ground is also beneath it but has mode 0, so it is drawn.
    manager.m_occluders = {{10, {{-50, -50, 50, 50}}}};
    manager.SetSceneDetail(1);

    manager.RenderCameras(); // zeroes the counters; no camera of this test has a target
    manager.Visit(&camera, &camera);
    // The same pointer is read again after the second walk, so the counters have to be zeroed in
    // place.
    const unsigned* statistics = manager.GetFrameStatistics();
    // One and not two: the walk stops at the storey and never reaches the furniture inside it.
    EXPECT_EQ(statistics[TarnOgreSceneManager_Base::NodesOccluded], 1u);
    EXPECT_EQ(statistics[TarnOgreSceneManager_Base::NodesQueued], 1u);
    EXPECT_EQ(statistics[TarnOgreSceneManager_Base::QueuedMode0], 1u);
    EXPECT_EQ(storey.object.queued + furniture.object.queued, 0) << "nothing of an occluded subtree";
    EXPECT_EQ(ground.object.queued, 1) << "a node of mode 0 is never tested";
    EXPECT_EQ(detailed.object.queued + hidden.object.queued, 0);

    manager.m_occluders.clear();
    manager.SetSceneDetail(2);
    manager.RenderCameras();
    manager.Visit(&camera, &camera);
    EXPECT_EQ(statistics[TarnOgreSceneManager_Base::NodesOccluded], 0u);
    // Storey, furniture, ground and detailed; the hidden node stays out at every detail level.
    EXPECT_EQ(statistics[TarnOgreSceneManager_Base::NodesQueued], 4u);
    EXPECT_EQ(statistics[TarnOgreSceneManager_Base::QueuedMode1], 2u);
    EXPECT_EQ(detailed.object.queued, 1) << "shown at high detail";
    EXPECT_EQ(hidden.object.queued, 0);
    // The nodes are declared after the camera and so are destroyed before it. Unlinking them first
    // keeps the camera from holding children that are gone.
    camera.RemoveAllChildren();
}

TEST(Occlusion, TheMinimumOccluderSizeComesFromTheConfigurationWhenItExists) {
    // The engine has to be running before further scene managers are constructed here.
    GraphicsHeadless::Engine();
    // The constructor reads this file, so a leftover would replace the defaults checked next.
    // Removing a file that does not exist is not an error.
    std::filesystem::remove(CorventOcclusionSceneManager::ConfigurationFile); // an earlier run's
    {
        CorventOcclusionSceneManager defaults("NoConfiguration");
        EXPECT_EQ(defaults.m_minimumOccluderWidth, 30.0f);
        EXPECT_EQ(defaults.m_minimumOccluderDepth, 30.0f);
    }
    std::filesystem::create_directories("Data/Configuration");
    struct Configuration {
        Configuration() {
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before the manager below reads it.
            std::ofstream(CorventOcclusionSceneManager::ConfigurationFile)
                << "<OCCLUSION><MIN_OCCLUDER_PLANE_SIZE x=\"50\"/></OCCLUSION>";
        }
        // Removes the file even if an exception leaves the test early, so later runs start with
        // the defaults.
        ~Configuration() { std::filesystem::remove(CorventOcclusionSceneManager::ConfigurationFile); }
    } configuration;
    CorventOcclusionSceneManager configured("Configured");
    EXPECT_EQ(configured.m_minimumOccluderWidth, 50.0f);
    EXPECT_EQ(configured.m_minimumOccluderDepth, 30.0f) << "an absent attribute keeps its value";
    EXPECT_EQ(configured.getTypeName(), "CorventOcclusionSceneManager");
    std::filesystem::remove(CorventOcclusionSceneManager::ConfigurationFile);
}

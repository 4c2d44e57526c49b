// The occlusion scene manager's camera walk against Ogre's default scene
// manager on the same generated building: 5,000 nodes of content on 20 floors,
// whose 200 floor slabs are the occluder rectangles, seen from above. Both
// find what to draw for one camera per frame (the scene graph update, the
// frustum tests and the queueing); what each sends to render is counted.
// Runs without a display: the objects are boxes that only count their queueing.
#include <benchmark/benchmark.h>
#include <OGRE/Ogre.h>
#include <memory>
#include <vector>
#include "Graphics/CorventOcclusionSceneManager.h"
#include "Graphics/Engine.h"
#include "Graphics/SceneGraphNode.h"
#include "Tools/Toolbox.h"

using namespace Tarnwick::Graphics;

namespace {

constexpr int Floors = 20, NodesPerFloor = 250, SlabsPerFloor = 10;
constexpr float FloorHeight = 30, Footprint = 400, ContentHeight = 25;

long g_queued = 0; // boxes queued in the current frame, either manager

// A box that counts the times it is queued.
class CountedBox : public Ogre::MovableObject {
public:
    explicit CountedBox(const Ogre::AxisAlignedBox& box) : m_box(box) {}
    const Ogre::String& getMovableType() const override {
        static const Ogre::String type = "CountedBox";
        return type;
    }
    const Ogre::AxisAlignedBox& getBoundingBox() const override { return m_box; }
    Ogre::Real getBoundingRadius() const override { return m_box.getHalfSize().length(); }
    void _updateRenderQueue(Ogre::RenderQueue*) override { ++g_queued; }
    void visitRenderables(Ogre::Renderable::Visitor*, bool) override {}

private:
    Ogre::AxisAlignedBox m_box;
};

// The camera's node: the camera sits at an offset from it, as in the engine's
// camera nodes, and the node's world position is the camera's.
class EyeNode : public SceneGraphNode {
public:
    EyeNode(Ogre::SceneManager* creator, Ogre::Camera* camera) : SceneGraphNode(creator, "eye"), m_camera(camera) {
        attachObject(camera);
    }
    ~EyeNode() override { detachObject(m_camera); }
    Point3 GetWorldPosition() override { return FromOgreValue(m_camera->getDerivedPosition()); }

private:
    Ogre::Camera* m_camera;
};

class BoxNode : public SceneGraphNode {
public:
    BoxNode(Ogre::SceneManager* creator, const std::string& name) : SceneGraphNode(creator, name) {}
    bool HasObjects() override { return true; }
};

// The walk for one camera, as the manager runs it inside a render.
class Walker : public CorventOcclusionSceneManager {
public:
    using CorventOcclusionSceneManager::CorventOcclusionSceneManager;
    void Walk(Ogre::Camera* camera, SceneGraphNode* cameraNode) {
        for (unsigned& s : m_statistics) s = 0;
        mCameraInProgress = camera;
        _updateSceneGraph(camera);
        getRenderQueue()->clear();
        Visit(cameraNode, cameraNode);
        mCameraInProgress = nullptr;
    }
};

// Where each box of the building stands: floor, then position on it.
struct Layout {
    struct Box {
        int floor;
        Ogre::Vector3 position;
        Ogre::Vector3 size;
    };
    std::vector<Box> boxes;
    Layout() {
        Toolbox::SeedRandom(2024);
        for (int f = 0; f < Floors; ++f)
            for (int i = 0; i < NodesPerFloor; ++i) {
                float x = Toolbox::RandomFloat(-Footprint / 2 + 10, Footprint / 2 - 10);
                float z = Toolbox::RandomFloat(-Footprint / 2 + 10, Footprint / 2 - 10);
                float w = Toolbox::RandomFloat(2, 8), h = Toolbox::RandomFloat(4, ContentHeight),
                      d = Toolbox::RandomFloat(2, 8);
                boxes.push_back({f, {x, f * FloorHeight, z}, {w, h, d}});
            }
    }
    // The floor slabs: strips across the footprint at each floor's height.
    CorventOcclusionSceneManager::OccluderMap Slabs() const {
        CorventOcclusionSceneManager::OccluderMap map;
        const float strip = Footprint / SlabsPerFloor;
        for (int f = 0; f < Floors; ++f)
            for (int s = 0; s < SlabsPerFloor; ++s) {
                float x0 = -Footprint / 2 + s * strip;
                map[f * FloorHeight].push_back({x0, -Footprint / 2, x0 + strip, Footprint / 2});
            }
        return map;
    }
};

const Layout& TheLayout() {
    static Layout layout;
    return layout;
}

const Ogre::Vector3 Eye(0, Floors* FloorHeight + 450, 700);
const Ogre::Vector3 Target(0, Floors* FloorHeight / 2, 0);

void SetUpCamera(Ogre::Camera* camera) {
    camera->setNearClipDistance(4);
    camera->setFarClipDistance(10000);
    camera->setAspectRatio(4.0f / 3);
    camera->setFOVy(Ogre::Degree(45));
}

struct Scene {
    std::vector<std::unique_ptr<CountedBox>> objects;
    CountedBox* Add(const Layout::Box& b) {
        objects.push_back(std::make_unique<CountedBox>(
            Ogre::AxisAlignedBox(-b.size.x / 2, 0, -b.size.z / 2, b.size.x / 2, b.size.y, b.size.z / 2)));
        return objects.back().get();
    }
};

void BM_OcclusionWalk(benchmark::State& state) {
    Engine::GetInstance().InitialiseWithoutWindow();
    Walker manager("OcclusionBench");
    manager.m_occluders = TheLayout().Slabs();
    Ogre::Camera* camera = manager.createCamera("OcclusionBenchCamera");
    SetUpCamera(camera);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    camera->setPosition(Eye);
    camera->lookAt(Target);
#pragma GCC diagnostic pop
    // The camera node is the root of what it shows, as the engine's cameras are.
    EyeNode cameraNode(&manager, camera);
    manager.getRootSceneNode()->addChild(&cameraNode);
    SceneGraphNode building(&manager, "building");
    cameraNode.AddChild(&building);
    Scene scene;
    std::vector<std::unique_ptr<SceneGraphNode>> floors;
    std::vector<std::unique_ptr<BoxNode>> nodes;
    for (int f = 0; f < Floors; ++f) {
        floors.push_back(std::make_unique<SceneGraphNode>(&manager, "floor" + std::to_string(f)));
        building.AddChild(floors.back().get());
    }
    for (const Layout::Box& b : TheLayout().boxes) {
        nodes.push_back(std::make_unique<BoxNode>(&manager, "box" + std::to_string(nodes.size())));
        nodes.back()->attachObject(scene.Add(b));
        nodes.back()->setPosition(b.position);
        floors[b.floor]->AddChild(nodes.back().get());
    }
    for (auto& floor : floors) floor->SetMode(1); // floor content is tested against the slabs
    for (auto _ : state) {
        g_queued = 0;
        manager.Walk(camera, &cameraNode);
        benchmark::DoNotOptimize(g_queued);
    }
    state.counters["queued"] = double(g_queued);
    state.counters["occluded"] = double(manager.GetFrameStatistics()[TarnOgreSceneManager_Base::NodesOccluded]);
    for (auto& n : nodes) n->detachAllObjects();
    building.RemoveAllChildren();
    cameraNode.RemoveAllChildren();
    manager.getRootSceneNode()->removeChild(&cameraNode);
}
BENCHMARK(BM_OcclusionWalk)->Unit(benchmark::kMicrosecond);

void BM_DefaultSceneManager(benchmark::State& state) {
    Engine::GetInstance().InitialiseWithoutWindow();
    Ogre::Root& root = Ogre::Root::getSingleton();
    Ogre::SceneManager* manager = root.createSceneManager(Ogre::DefaultSceneManagerFactory::FACTORY_TYPE_NAME);
    Ogre::Camera* camera = manager->createCamera("DefaultBenchCamera");
    SetUpCamera(camera);
    Ogre::SceneNode* eye = manager->getRootSceneNode()->createChildSceneNode(Eye);
    eye->attachObject(camera);
    eye->lookAt(Target, Ogre::Node::TS_WORLD);
    Scene scene;
    std::vector<Ogre::SceneNode*> floors;
    for (int f = 0; f < Floors; ++f) floors.push_back(manager->getRootSceneNode()->createChildSceneNode());
    for (const Layout::Box& b : TheLayout().boxes)
        floors[b.floor]->createChildSceneNode(b.position)->attachObject(scene.Add(b));
    Ogre::VisibleObjectsBoundsInfo bounds;
    for (auto _ : state) {
        g_queued = 0;
        manager->_updateSceneGraph(camera);
        manager->getRenderQueue()->clear();
        bounds.reset();
        manager->_findVisibleObjects(camera, &bounds, false);
        benchmark::DoNotOptimize(g_queued);
    }
    state.counters["queued"] = double(g_queued);
    manager->getRootSceneNode()->removeAndDestroyAllChildren();
    manager->destroyCamera(camera);
    root.destroySceneManager(manager);
}
BENCHMARK(BM_DefaultSceneManager)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// The demo worker in a real window: sent across a room around a block, it
// walks the path it is given with its walk animation and rests at the end.
#include <gtest/gtest.h>
#include <OGRE/Ogre.h>
#include <cstdlib>
#include <memory>
#include "ActorModelManager.h"
#include "Animatronics.h"
#include "Graphics/Actor.h"
#include "Graphics/CameraNode.h"
#include "Graphics/Engine.h"
#include "Graphics/Mesh.h"
#include "Graphics/SceneGraphNode.h"
#include "Graphics/TarnOgreSceneManager_Base.h"
#include "Graphics/WindowTargetHolder.h"
#include "PathFinding/PathFinder.h"
#include "Sequence.h"
#include "SequenceManager.h"
#include "Tools/Stream.h"
#include "LogReader.h"
#include "WindowTestSupport.h"

using namespace Tarnwick;
using namespace Tarnwick::Graphics;
using PathFinding::PathFinder;

namespace {

// Pixels that differ between two pictures within a rectangle.
int Differing(const Ogre::Image& a, const Ogre::Image& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min<int>(y1, int(a.getHeight())); ++y)
        for (int x = std::max(x0, 0); x < std::min<int>(x1, int(a.getWidth())); ++x) {
            Ogre::ColourValue p = a.getColourAt(x, y, 0), q = b.getColourAt(x, y, 0);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.1f) ++n;
        }
    return n;
}

} // namespace

TEST(ActorWalkWindow, TheDemoWorkerWalksAroundABlockWithItsWalkAnimation) {
    setenv("ALSOFT_DRIVERS", "null", 1); // the model's sounds load on no sound card
    Engine& engine = WindowTests::InitialisedEngine();
    Stream::AddSearchDirectory("Data");
    auto camera = std::make_unique<CameraNode>("WalkCamera", "", 100);
    camera->SetRenderTarget(engine.GetRenderWindowTarget());
    camera->GetViewport()->setClearEveryFrame(true, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH);
    camera->GetViewport()->setBackgroundColour(Ogre::ColourValue(0.1f, 0.12f, 0.15f));
    camera->SetPosition(Point3(30, 90, 110));
    camera->LookAt(Point3(30, 0, 20));
    Ogre::SceneManager* scene = engine.GetSceneManager();
    scene->setAmbientLight(Ogre::ColourValue(0.5f, 0.5f, 0.5f));
    Ogre::Light* light = scene->createLight();
    light->setType(Ogre::Light::LT_DIRECTIONAL);
    Ogre::SceneNode* sun = scene->getRootSceneNode()->createChildSceneNode();
    sun->attachObject(light);
    sun->setDirection(Ogre::Vector3(-0.4f, -1, -0.3f).normalisedCopy());

    // A room of 6 by 4 cells (10 units each) with a block in the middle,
    // shown as a floor of tiles and a crate.
    PathFinder& finder = PathFinder::GetInstance();
    finder.Clear();
    finder.Reset(PathFinder::GameLevelCount);
    finder.SetWorldToGridConverter([](PathFinding::Point& out, const PathFinding::Point& in) -> PathFinding::Point& {
        out = PathFinding::Point(in.x / 10, in.z / 10, 100);
        return out;
    });
    finder.SetGridToWorldConverter([](PathFinding::Point& out, const PathFinding::Point& in) -> PathFinding::Point& {
        out = PathFinding::Point(in.x * 10, 0, in.y * 10);
        return out;
    });
    finder.AddWalkableArea({0, 0, 0}, {60, 0, 40});
    finder.RemoveBlock({25, 0, 15}, {1, 1, 1, 1});
    finder.RemoveBlock({25, 0, 25}, {1, 1, 1, 1});
    // World positions of the site's content are those of a plain node: the
    // camera node answers the eye as its position.
    SceneGraphNode site("WalkSite");
    camera->AddChild(&site);
    std::vector<std::unique_ptr<Mesh>> scenery;
    for (int x = 0; x < 60; x += 40)
        for (int z = 0; z < 40; z += 40) {
            auto tile = std::make_unique<Mesh>();
            tile->SetMesh("FloorTile.mesh");
            const float width = x == 40 ? 0.5f : 1.0f;
            tile->SetPosition(Point3(x + 20 * width, 0, z + 20.0f));
            tile->setScale(width, 1, 1);
            site.AddChild(tile.get());
            scenery.push_back(std::move(tile));
        }
    auto crate = std::make_unique<Mesh>();
    crate->SetMesh("Box.mesh");
    crate->SetPosition(Point3(25, 0, 20));
    crate->setScale(1, 1, 2);
    site.AddChild(crate.get());

    auto* worker = new Actor("Worker", "");
    site.AddChild(worker);
    worker->Register();
    Animatronics* table = worker->GetAnimatronics();
    ASSERT_NE(table, nullptr) << "the demo model was read";
    const uint32_t walk = table->GetAnimationId("move", "move", "move");
    const uint32_t rest = table->GetAnimationId("upright", "wait", "wait");
    worker->PlaceAt(Point3(5, 0, 20));
    worker->SetHeading(Point3(1, 0, 0));
    worker->PlayAnimationByNames("upright", "wait", "wait");
    WindowTests::SaveScreenshot(engine, "walk_start.png");
    Ogre::Image start = WindowTests::LoadPng("walk_start.png");

    const Point3 destination(52, 0, 20);
    worker->MoveTo(destination);
    ASSERT_TRUE(worker->IsBusy()) << ReadLog();
    ASSERT_GE(worker->GetOrders().size(), 2u) << "round the block, not through it";
    // Half-way the worker walks: the walk animation plays and moves the legs.
    // The walk takes game time, and a frame lasts as long as the machine takes
    // to draw it: the bounds allow for very short frames.
    ASSERT_TRUE(WindowTests::RunFramesUntil(
        engine, [&] { return worker->GetPosition().x > 25; }, 20000));
    EXPECT_EQ(worker->GetCurrentAnimation(), walk);
    Ogre::AnimationState* legs = worker->GetEntity()->getAnimationState("Walk");
    EXPECT_TRUE(legs->getEnabled());
    const float phase = legs->getTimePosition();
    EXPECT_NE(worker->GetPosition().z, 20.0f) << "off the straight line";
    WindowTests::SaveScreenshot(engine, "walk_half_way.png");
    Ogre::Image halfWay = WindowTests::LoadPng("walk_half_way.png");
    EXPECT_GT(Differing(start, halfWay, 0, 0, 1024, 768), 300) << "the worker is elsewhere";
    engine.RenderOneFrame();
    EXPECT_NE(legs->getTimePosition(), phase) << "the stride goes on";

    ASSERT_TRUE(WindowTests::RunFramesUntil(
        engine, [&] { return !worker->IsBusy(); }, 30000));
    EXPECT_LT(Distance(worker->GetPosition(), destination), 0.05f);
    EXPECT_EQ(worker->GetCurrentAnimation(), rest);
    EXPECT_FALSE(legs->getEnabled());
    WindowTests::SaveScreenshot(engine, "walk_end.png");
    Ogre::Image end = WindowTests::LoadPng("walk_end.png");
    EXPECT_GT(Differing(halfWay, end, 0, 0, 1024, 768), 300);

    worker->Unregister();
    engine.RenderOneFrame();
    site.RemoveAllChildren();
    camera->RemoveAllChildren();
    scenery.clear();
    crate.reset();
    camera.reset();
    sun->detachAllObjects();
    scene->destroySceneNode(sun);
    scene->destroyLight(light);
    finder.Clear();
    finder.SetWorldToGridConverter(nullptr);
    finder.SetGridToWorldConverter(nullptr);
    SequenceManager::GetInstance().Clear();
}

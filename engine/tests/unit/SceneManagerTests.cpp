// The engine scene manager's node registry, node tracking and its ray query
// over registered meshes, without a display.
#include <gtest/gtest.h>
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreException.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreSceneQuery.h>
#include <algorithm>
#include <vector>
#include "Graphics/Mesh.h"
#include "Graphics/TarnOgreSceneManager_Base.h"
#include "GraphicsHeadless.h"

using namespace Tarnwick::Graphics;

namespace {
// All tests here share this one manager, so each must destroy its nodes and unregister its meshes
// before it ends.
TarnOgreSceneManager_Base& Manager() { return *GraphicsHeadless::Engine().GetSceneManager(); }

// Notes what the query reports and stops after the given number of hits.
struct Hits : Ogre::RaySceneQueryListener {
    bool queryResult(Ogre::MovableObject* object, Ogre::Real distance) override {
        objects.push_back(object);
        distances.push_back(distance);
        // The hit is stored before the limit is checked, so a limit of 1 still records one hit.
        // Returning false is what ends the query.
        return objects.size() < stopAfter;
    }
    // Ogre declares this overload pure virtual, so it must exist. It lets the query go on and
    // notes nothing.
    bool queryResult(Ogre::SceneQuery::WorldFragment*, Ogre::Real) override { return true; }
    size_t stopAfter = 100;
    std::vector<Ogre::MovableObject*> objects;
    std::vector<Ogre::Real> distances;
};
} // namespace

TEST(SceneManagerBase, TheRegistryTakesNamedAndUnnamedNodesAndRefusesUnknownNames) {
    TarnOgreSceneManager_Base& manager = Manager();
    Ogre::SceneNode* unnamed = manager.createSceneNode();
    EXPECT_TRUE(manager.hasSceneNode(unnamed->getName()));
    // Both nodes stay alive, but the name leads to the second one alone. The first can then be
    // destroyed just through its pointer, as is done below.
    Ogre::SceneNode* first = manager.createSceneNode("twice");
    Ogre::SceneNode* second = manager.createSceneNode("twice");
    EXPECT_EQ(manager.getSceneNode("twice"), second) << "the later node replaces the entry";
    manager.destroySceneNode("twice");
    manager.destroySceneNode(first);
    manager.destroySceneNode(unnamed->getName());
    // The exception is caught by hand because its text and source are checked as well as its type.
    try {
        manager.destroySceneNode("nobody");
        FAIL() << "no exception";
    } catch (const Ogre::InternalErrorException& e) {
        EXPECT_EQ(e.getDescription(), "SceneNode 'nobody' not found.");
        EXPECT_EQ(e.getSource(), "SceneManager::destroySceneNode");
    }
}

// The nodes form a chain: self follows tracker, and tracker follows target. When target goes,
// tracker must drop its pointer to it, and the direction and offset it was given return to Ogre's
// defaults.
TEST(SceneManagerBase, DestroyingATrackedNodeSwitchesItsTrackersOff) {
    TarnOgreSceneManager_Base& manager = Manager();
    Ogre::SceneNode* target = manager.createSceneNode("target");
    Ogre::SceneNode* tracker = manager.createSceneNode("tracker");
    Ogre::SceneNode* selfTracking = manager.createSceneNode("self");
    tracker->setAutoTracking(true, target, Ogre::Vector3::UNIT_X, Ogre::Vector3(1, 2, 3));
    selfTracking->setAutoTracking(true, tracker);
    manager.destroySceneNode("target");
    EXPECT_FALSE(tracker->getAutoTrackTarget());
    EXPECT_EQ(tracker->getAutoTrackLocalDirection(), Ogre::Vector3::NEGATIVE_UNIT_Z);
    EXPECT_EQ(tracker->getAutoTrackOffset(), Ogre::Vector3::ZERO);
    manager.destroySceneNode("self"); // a tracker leaves the set as it goes
    manager.destroySceneNode("tracker");
}

TEST(SceneManagerBase, ARayReportsRegisteredMeshesInSetOrderUntilTheListenerStops) {
    GraphicsHeadless::DemoMeshes();
    // Ogre throws on a second material of the same name, so it is made just when no earlier test
    // has done so.
    if (!Ogre::MaterialManager::getSingleton().resourceExists("Demo/Crate", "General"))
        Ogre::MaterialManager::getSingleton().create("Demo/Crate", "General");
    TarnOgreSceneManager_Base& manager = Manager();
    // Declared before the meshes, so it is destroyed after them.
    GraphicsHeadless::EntityPoolScope pool;
    Mesh near, far, unregistered, aside;
    for (Mesh* m : {&near, &far, &unregistered, &aside}) m->SetMesh("Box.mesh");
    // The ray runs from the origin along -z. Three boxes lie in its way at depths of 20, 60 and
    // 40, and the fourth stands 50 to the side. The one at 40 is left unregistered, so the query
    // must pass over it although the ray meets it.
    near.SetPosition(Point3(0, -5, -20));
    far.SetPosition(Point3(0, -5, -60));
    unregistered.SetPosition(Point3(0, -5, -40));
    aside.SetPosition(Point3(50, -5, -20));
    for (Mesh* m : {&near, &far, &aside}) m->SetRegistered(true);

    Ogre::RaySceneQuery* query = manager.createRayQuery(Ogre::Ray(Ogre::Vector3::ZERO, Ogre::Vector3::NEGATIVE_UNIT_Z));
    Hits all;
    query->execute(&all);
    // Without sorting, hits come in the order of the manager's set, which need not be the order of
    // distance. The expected list is therefore taken from the set itself, without the box that the
    // ray misses.
    std::vector<Ogre::MovableObject*> inSetOrder;
    for (Mesh* m : manager.GetRegisteredMeshes())
        if (m != &aside) inSetOrder.push_back(m->GetEntity());
    EXPECT_EQ(all.objects, inSetOrder);
    Hits first;
    first.stopAfter = 1;
    query->execute(&first);
    EXPECT_EQ(first.objects.size(), 1u);

    // The nearest first when sorted, and a mesh that moved is tested where it is.
    near.SetPosition(Point3(0, -5, -80));
    query->setSortByDistance(true);
    // The result belongs to the query, so it has to be read before the query is destroyed.
    Ogre::RaySceneQueryResult& sorted = query->execute();
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(sorted.front().movable, far.GetEntity());
    // The box at depth 60 has its front 5 closer to the origin, which makes 55.
    EXPECT_NEAR(sorted.front().distance, 55, 1e-3);
    manager.destroyQuery(query);
    // The meshes are local to this test, while the manager's set lives on. They must leave it
    // before they go out of scope.
    for (Mesh* m : {&near, &far, &unregistered, &aside}) {
        m->SetRegistered(false);
        m->ReleaseEntity();
    }
}

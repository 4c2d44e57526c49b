// Meshes on an Ogre root without a display: the entity pool, the fallback
// mesh, attachment targets, registration and the saved material overrides.
#include <gtest/gtest.h>
#include <OGRE/OgreBone.h>
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSkeletonInstance.h>
#include <OGRE/OgreSubEntity.h>
#include <algorithm>
#include <cmath>
#include <string>
#include "Graphics/Mesh.h"
#include "Graphics/TarnOgreSceneManager_Base.h"
#include "GraphicsHeadless.h"
#include "SaveBytes.h"

using namespace Tarnwick;
using namespace Tarnwick::Graphics;

namespace {

// The pool scope is a member, so it exists before the constructor body makes the demo meshes and
// goes only after the meshes local to a test body.
struct MeshFixture : ::testing::Test {
    GraphicsHeadless::EntityPoolScope pool;
    MeshFixture() {
        GraphicsHeadless::DemoMeshes();
        // The demo materials need textures; plain ones of the same names stand in.
        for (const char* name : {"Demo/Crate", "Demo/Wall", "Demo/WorkerClothes", "Demo/WorkerSkin", "Painted"})
            if (!Ogre::MaterialManager::getSingleton().resourceExists(name, "General"))
                Ogre::MaterialManager::getSingleton().create(name, "General");
    }
};

// Counts the change notices that reach it, whatever their flag. The base method is not called, so
// a notice ends here.
class ListeningNode : public SceneGraphNode {
public:
    using SceneGraphNode::SceneGraphNode;
    void NotifyChanged(bool) override { ++notices; }
    int notices = 0;
};

// Treats the point as a column with a fourth component of 1: the translation is read from m[i][3],
// and the bottom row is ignored. The zero point therefore yields the translation alone.
Point3 Apply(const Matrix44& m, const Point3& p) {
    auto row = [&](int i) { return m.m[i][0] * p.x + m.m[i][1] * p.y + m.m[i][2] * p.z + m.m[i][3]; };
    return {row(0), row(1), row(2)};
}

// Compares each axis on its own, with room for the rounding of sines and cosines, such as
// 0.8660254 for cos 30.
bool Near(const Point3& a, const Point3& b) {
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f;
}

} // namespace

TEST_F(MeshFixture, ReleasedEntitiesComeBackFromThePoolOfTheirMeshWithTheSubMeshMaterials) {
    Mesh first, second, wall;
    ASSERT_TRUE(first.SetMesh("Box.mesh"));
    Ogre::Entity* entity = first.GetEntity();
    EXPECT_EQ(entity->getParentSceneNode(), &first);
    EXPECT_EQ(first.GetDescription(), "Box.mesh");
    // Changes the pooled entity itself, so the release below has to undo it; otherwise the next
    // mesh to take this entity would come up painted.
    first.SetMaterialName("Painted", 0);
    EXPECT_EQ(first.GetMaterialName(0), "Painted");
    first.ReleaseEntity();
    EXPECT_EQ(first.GetEntity(), nullptr);
    EXPECT_EQ(first.GetDescription(), "none");
    EXPECT_EQ(entity->getParentSceneNode(), nullptr);
    EXPECT_EQ(entity->getSubEntity(0)->getMaterialName(), "Demo/Crate");
    EXPECT_EQ(Mesh::PooledEntities("Box.mesh"), 1u);

    ASSERT_TRUE(second.SetMesh("Box.mesh"));
    EXPECT_EQ(second.GetEntity(), entity) << "the same entity, taken from the pool";
    EXPECT_FALSE(second.AreMaterialsChanged());
    EXPECT_EQ(Mesh::PooledEntities("Box.mesh"), 0u);
    // The box entity is in use by now, so the wall piece needs an entity of its own.
    ASSERT_TRUE(wall.SetMesh("WallPiece.mesh"));
    EXPECT_NE(wall.GetEntity(), entity) << "pooled per mesh name";
    second.ReleaseEntity();
    wall.ReleaseEntity();
}

TEST_F(MeshFixture, AMeshThatCannotBeMadeLeavesTheFallbackEntityDetachedAndUnannounced) {
    ListeningNode parent("parent");
    Mesh mesh;
    parent.AddChild(&mesh);
    // Reset after AddChild, so that only notices caused by SetMesh are counted.
    parent.notices = 0;
    EXPECT_FALSE(mesh.SetMesh("NoSuchThing.mesh"));
    ASSERT_NE(mesh.GetEntity(), nullptr);
    EXPECT_EQ(mesh.GetMeshName(), "Dummy_FromHell.mesh");
    // The entity exists but hangs on no node, so a failed mesh can be asked for its entity while
    // nothing is drawn for it.
    EXPECT_EQ(mesh.GetEntity()->getParentSceneNode(), nullptr);
    EXPECT_EQ(parent.notices, 0);
    // A second failure on the same node, and a second mesh on it, take names of their own.
    Ogre::Entity* fallback = mesh.GetEntity();
    EXPECT_FALSE(mesh.SetMesh("NoSuchThingEither.mesh"));
    EXPECT_NE(mesh.GetEntity(), fallback);
    EXPECT_TRUE(mesh.SetMesh("Box.mesh"));
    EXPECT_TRUE(mesh.SetMesh("WallPiece.mesh"));
    mesh.ReleaseEntity();
    EXPECT_EQ(Mesh::PooledEntities("WallPiece.mesh"), 1u);
    // Both nodes are locals, and the mesh is destroyed first; it is taken off the parent before
    // that.
    parent.RemoveAllChildren();
}

// Rotations are in degrees about x, y and z. Those about x and z are right-handed, but the one
// about y runs the other way: 30 degrees take (0,0,1) to x = -sin 30 = -0.5. In a transformation
// each bracket is a column, so [5,6,7,1] in fourth place is the translation, and [0,1,0,0] in
// first place is where the x axis goes. With neither attribute the result is the identity.
TEST_F(MeshFixture, AttachmentTargetsPlaceNodesByTranslationRotationOrColumns) {
    struct Case {
        AttachmentTarget::Attributes attributes;
        Point3 origin;           // where the target puts an attached node
        Point3 axis, axisTurned; // a direction and where the target turns it
    } const cases[] = {
        {{{"translation", "1,2,3"}, {"rotation", "0,0,90"}}, {1, 2, 3}, {1, 0, 0}, {0, 1, 0}},
        {{{"rotation", "0,30,0"}}, {0, 0, 0}, {0, 0, 1}, {-0.5f, 0, 0.8660254f}},
        {{{"rotation", "90,0,0"}}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{{"transformation", "[1,0,0,0][0,1,0,0][0,0,1,0][5,6,7,1]"}}, {5, 6, 7}, {1, 0, 0}, {1, 0, 0}},
        {{{"transformation", "[0,1,0,0] [-1,0,0,0][0,0,1,0][0,0,0,1]"}}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {{{"name", "plain"}}, {0, 0, 0}, {0, 0, 1}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        AttachmentTarget target(nullptr, c.attributes);
        Matrix44 m = target.ComputeTransform();
        Point3 origin = Apply(m, Point3());
        Point3 turned = Apply(m, c.axis);
        // Subtracting the transformed origin removes the translation and leaves the turned
        // direction. In the first case the x axis lands on (1,3,3), and less (1,2,3) that is
        // (0,1,0).
        turned = {turned.x - origin.x, turned.y - origin.y, turned.z - origin.z};
        EXPECT_TRUE(Near(origin, c.origin)) << c.attributes.begin()->second;
        EXPECT_TRUE(Near(turned, c.axisTurned)) << c.attributes.begin()->second;
    }
}

TEST_F(MeshFixture, AttachedNodesFollowTheirTargetAndAnUnknownNameTakesTheFirst) {
    Mesh carrier; // queued without entity: headless materials cannot be queued
    carrier.AddAttachmentTarget({{"name", "Top"}, {"translation", "0,10,0"}});
    carrier.AddAttachmentTarget({{"name", "Side"}, {"translation", "5,5,0"}, {"rotation", "0,0,90"}});
    SceneGraphNode side, other;
    EXPECT_EQ(carrier.AttachNode(&side, "Side"), &side);
    carrier.AttachNode(&other, "Nowhere");
    EXPECT_EQ(side.GetParent(), &carrier);
    // The positions are checked only after this call, which stands in for a frame in which the
    // carrier is queued.
    carrier.AddToRenderQueue(Engine::GetInstance().GetSceneManager()->getRenderQueue());
    EXPECT_TRUE(Near(side.GetPosition(), Point3(5, 5, 0)));
    EXPECT_TRUE(Near(other.GetPosition(), Point3(0, 10, 0))) << "the first target";
    // Removing a child must also drop its attachment entry, or the carrier would keep a pointer to
    // a node that may be gone.
    carrier.RemoveChild(&side);
    EXPECT_EQ(carrier.GetAttached().count(&side), 0u);
    // Given an entity only after the queueing, so that RemoveAllChildren has one to release.
    carrier.SetMesh("Box.mesh");
    carrier.RemoveAllChildren();
    EXPECT_TRUE(carrier.GetAttached().empty());
    EXPECT_EQ(carrier.GetEntity(), nullptr) << "the entity went back to the pool";
}

TEST_F(MeshFixture, BonesAnswerOnlyOnASkeletonThatHasThem) {
    Mesh box, worker;
    box.SetMesh("Box.mesh");
    worker.SetMesh("Worker.mesh");
    // Two different failures: the box has no skeleton at all, while the worker has one without a
    // bone of that name.
    EXPECT_THROW(box.GetBonePosition("HandR"), Mesh::NotAnimated);
    EXPECT_THROW(worker.SetBoneManual("Tail"), Mesh::UnknownBone);
    EXPECT_TRUE(Near(worker.GetBonePosition("HandR"), Point3(3.75f, 9, 0)));
    // Manual control comes before the position, since Ogre resets bones that are not manually
    // controlled when it applies animation.
    worker.SetBoneManual("HandR");
    worker.SetBonePosition("HandR", Point3(0, -4, 0));
    EXPECT_TRUE(worker.GetEntity()->getSkeleton()->getBone("HandR")->isManuallyControlled());
    box.ReleaseEntity();
    worker.ReleaseEntity();
}

TEST_F(MeshFixture, RegisteredMeshesAreInTheSceneManagersSetUntilTheyGo) {
    // A reference to the live set, so the check after the inner scope sees what the mesh's
    // destruction did to it.
    auto& registered = Engine::GetInstance().GetSceneManager()->GetRegisteredMeshes();
    {
        Mesh mesh;
        mesh.SetRegistered(true);
        // Registering twice counts once: a single SetRegistered(false) is enough to take the mesh
        // out.
        mesh.SetRegistered(true);
        EXPECT_EQ(registered.count(&mesh), 1u);
        mesh.SetRegistered(false);
        EXPECT_EQ(registered.count(&mesh), 0u);
        // Left registered on purpose: the destructor has to remove it, or the set would hold a
        // dangling pointer.
        mesh.SetRegistered(true);
    }
    // Expects the whole set to be empty, so a test that leaves a mesh registered can make this one
    // fail.
    EXPECT_TRUE(registered.empty());
}

TEST_F(MeshFixture, AMeshWithItsOwnMaterialsWritesTwoBoolsBeforeTheNodePart) {
    using namespace Tarnwick::Fakes;
    Mesh mesh;
    mesh.SetMesh("Box.mesh");
    Bytes bytes = Write([&](Serializer& s) { mesh.Serialize(s); });
    // No material was changed and the mesh is not registered, so both bools are 0.
    Bytes expected =
        Cat({Hash("Mesh"), {0, 0}, Hash("SceneGraphNode"), {1}, Hash("EndSceneGraphNode"), Hash("EndMesh")});
    // Must stop the test when it fails, because the next line steps back from the end by the
    // expected size. Only the tail is compared; whatever Write puts in front does not matter.
    ASSERT_GE(bytes.size(), expected.size());
    EXPECT_EQ(Bytes(bytes.end() - expected.size(), bytes.end()), expected);
    mesh.ReleaseEntity();
}

TEST_F(MeshFixture, MaterialOverridesAreReadBackAndAMeshOfAnotherShapeKeepsTheStreamInStep) {
    using namespace Tarnwick::Fakes;
    Mesh saved;
    saved.SetMesh("Worker.mesh"); // two sub-entities
    // Only the second sub-entity is overridden, so reading back must restore index 1 and leave
    // index 0 with the mesh's own material.
    saved.SetMaterialName("Painted", 1);
    saved.SetRegistered(true);
    saved.Hide();
    Bytes bytes = Write([&](Serializer& s) {
        saved.Serialize(s);
        // A marker behind the mesh: a reader that takes one byte too few or too many gets another
        // number here.
        uint32_t after = 4711;
        s.SerializeInt(after);
    });
    saved.SetRegistered(false);

    Mesh same, other;
    same.SetMesh("Worker.mesh");
    // The stream names a material for index 1, which the box lacks; it has to be read past all the
    // same.
    other.SetMesh("Box.mesh"); // one sub-entity only
    uint32_t afterSame = 0, afterOther = 0;
    Read(bytes, [&](Serializer& s) {
        same.Serialize(s);
        s.SerializeInt(afterSame);
    });
    Read(bytes, [&](Serializer& s) {
        other.Serialize(s);
        s.SerializeInt(afterOther);
    });
    EXPECT_EQ(same.GetMaterialName(0), "Demo/WorkerClothes");
    EXPECT_EQ(same.GetMaterialName(1), "Painted");
    EXPECT_TRUE(same.IsRegistered());
    EXPECT_FALSE(same.IsVisible());
    EXPECT_EQ(afterSame, 4711u);
    EXPECT_EQ(afterOther, 4711u) << "what follows the mesh is read in its place";

    // A material the resources do not define is refused, as a changed byte would name it.
    const std::string painted = "Painted";
    // The name stands in the stream as plain characters. Changing its second letter keeps the
    // length, so everything behind it stays in place and only the name is wrong.
    const auto at = std::search(bytes.begin(), bytes.end(), painted.begin(), painted.end());
    ASSERT_NE(at, bytes.end());
    *(at + 1) = 'e';
    Mesh unknown;
    unknown.SetMesh("Worker.mesh");
    // A try block rather than EXPECT_THROW, because the message must also quote the refused name.
    try {
        Read(bytes, [&](Serializer& s) { unknown.Serialize(s); });
        ADD_FAILURE() << "a material named Peinted was read";
    } catch (const Serializer::InvalidStream& e) {
        EXPECT_NE(e.GetText().find("\"Peinted\", which no resource defines"), std::string::npos) << e.GetText();
    }
    EXPECT_EQ(unknown.GetMaterialName(1), "Demo/WorkerSkin") << "the mesh keeps its own";
    // Reading the stream also restored the registration, so the meshes have to leave the scene
    // manager's set before the test ends.
    same.SetRegistered(false);
    other.SetRegistered(false);
    unknown.SetRegistered(false);
    for (Mesh* m : {&saved, &same, &other, &unknown}) m->ReleaseEntity();
}

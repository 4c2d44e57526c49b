// Scene files without a display: what their elements make and where it hangs,
// the lights and their names through included files, the demo level's lights,
// the group parameters, mesh visibility by name and the faults a file can hold.
#include <gtest/gtest.h>
#include <OGRE/OgreLight.h>
#include <OGRE/OgreSceneManager.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>
#include "Graphics/BatchGroupNode.h"
#include "Graphics/ImpostorGroupNode.h"
#include "Graphics/LightNode.h"
#include "Graphics/Mesh.h"
#include "Graphics/SceneFileNode.h"
#include "Graphics/TarnOgreSceneManager_Base.h"
#include "GraphicsHeadless.h"
#include "Tools/ZobrelError.h"

namespace fs = std::filesystem;
using namespace Tarnwick;
using namespace Tarnwick::Graphics;

namespace {

// Gives each test demo meshes, demo materials and a Levels folder to write into. The pool scope is
// the first member, so it is there before the meshes are made and goes after the scenes a test
// holds in local variables.
struct SceneFileFixture : ::testing::Test {
    GraphicsHeadless::EntityPoolScope pool;
    SceneFileFixture() {
        GraphicsHeadless::DemoMeshes();
        GraphicsHeadless::DemoMaterials();
        // The path is relative to the working folder, and a folder that already exists is no
        // error.
        fs::create_directories("Levels");
    }
    // A scene file in the working folder's Levels.
    static std::string Write(const std::string& name, const std::string& body) {
        std::ofstream("Levels/" + name) << "<?xml version=\"1.0\"?>\n<SCENE>\n" << body << "</SCENE>\n";
        return "Levels/" + name;
    }
    // Loads a file and dismantles it at the end, giving the meshes back to their pool.
    std::unique_ptr<SceneFileNode, void (*)(SceneFileNode*)> Load(const std::string& file) {
        // The deleter takes the scene apart before deleting it. It captures nothing, so it
        // converts to the plain function pointer in the return type.
        return {new SceneFileNode(file), [](SceneFileNode* scene) {
                    scene->RemoveAllChildren();
                    delete scene;
                }};
    }
    template <class T>
    static T* Owned(SceneFileNode& scene, size_t index) {
        // An index past the end throws, and a node of another type gives null. The pointer is
        // still owned by the scene and must not be used after it.
        return dynamic_cast<T*>(scene.GetOwnedNodes().at(index).get());
    }
    Ogre::SceneManager& manager = *GraphicsHeadless::Engine().GetSceneManager();
};

} // namespace

// Owned nodes are listed in the order of their opening tags, so a parent comes before its
// children: the box at 0, its outer and inner groups at 1 and 2, the wall piece at 3 and the
// second box at 4.
TEST_F(SceneFileFixture, ElementsNestAsTheyAreWrittenAndTheFileOwnsWhatItMakes) {
    auto scene = Load(Write("nest.xml", R"(
        <ENTITY mesh="Box.mesh" x="10" y="2.5" z="-4" yaw="90">
            <GROUP x="1"><GROUP y="2"/></GROUP>
        </ENTITY>
        <OTHER><ENTITY mesh="WallPiece.mesh"/></OTHER>
        <LIGHT x="5"/>
        <ENTITY mesh="Box.mesh"/>
        <INCLUDE/>
    )"));
    ASSERT_EQ(scene->GetOwnedNodes().size(), 5u) << "a LIGHT without type and an INCLUDE without name make nothing";
    auto* box = Owned<Mesh>(*scene, 0);
    auto* outer = Owned<SceneGraphNode>(*scene, 1);
    auto* inner = Owned<SceneGraphNode>(*scene, 2);
    ASSERT_TRUE(box && outer && inner);
    EXPECT_EQ(inner->GetParent(), outer);
    EXPECT_EQ(outer->GetParent(), box);
    EXPECT_EQ(box->GetParent(), scene.get());
    EXPECT_EQ(Owned<Mesh>(*scene, 3)->GetParent(), scene.get()) << "elements without handler nest nothing";
    EXPECT_EQ(Owned<Mesh>(*scene, 4)->GetParent(), scene.get());
    EXPECT_EQ(box->GetPosition(), Point3(10, 2.5f, -4));
    // The yaw in a file is in degrees, while the node's own Yaw method takes radians.
    EXPECT_NEAR(box->getOrientation().getYaw().valueDegrees(), 90, 1e-3);
    // Coordinates that an element leaves out are 0.
    EXPECT_EQ(outer->GetPosition(), Point3(1, 0, 0));
    EXPECT_EQ(scene->GetDescription(), "scene: Levels/nest.xml");
    EXPECT_EQ(scene->GetTypeText(), "scene");
    // Both Box.mesh entities share one key in the table, so the later one takes the place of the
    // first. Both remain owned nodes of the scene.
    EXPECT_EQ(scene->GetMeshTable().at("Box.mesh"), Owned<Mesh>(*scene, 4)) << "the last ENTITY of a mesh";
}

// The two size attributes are exponents of two: 9 gives 512 and 10 gives 1024. The threshold is 1
// minus the error angle in radians: 5 degrees are 0.08727, which leaves 0.91273.
TEST_F(SceneFileFixture, GroupsAreBatchedOrImpostorsAsAskedWithTheirParameters) {
    struct Case {
        std::string attributes;
        int maxSize, maxTexture;
        float threshold;
    } const cases[] = {
        {"", 256, 2048, 0.9961f},
        {R"(maxImpostorSize="9")", 512, 2048, 0.9961f},
        {R"(maxImpostorTexSize="10" errorAngle="5")", 256, 1024, 0.91273f},
        {R"(errorAngle="2.5deg")", 256, 2048, 1 - 2.5f * 0.017453292f}, // read leniently
    };
    for (const Case& c : cases) {
        // Each case overwrites the same file. The blank after the batch mode separates it from the
        // attributes that follow.
        auto scene = Load(Write("group.xml", R"(<GROUP batchmode="impostor" )" + c.attributes + "/>"));
        auto* group = Owned<ImpostorGroupNode>(*scene, 0);
        ASSERT_NE(group, nullptr) << c.attributes;
        EXPECT_EQ(group->GetMaxImpostorSize(), c.maxSize) << c.attributes;
        EXPECT_EQ(group->GetMaxTextureSize(), c.maxTexture) << c.attributes;
        EXPECT_NEAR(group->GetThreshold(), c.threshold, 1e-5) << c.attributes;
    }
    // The entity inside the first group takes index 1, so the second group is at 2 and the detail
    // meshes start at 3. The batch mode is matched by exact case, which leaves "Fusion" a plain
    // group, whereas "HIGH" and "High" both mean detail level 2. An unknown level such as "none"
    // counts as 0.
    auto scene = Load(Write("groups.xml", R"(
        <GROUP batchmode="fusion"><ENTITY mesh="Box.mesh"/></GROUP>
        <GROUP batchmode="Fusion"/>
        <ENTITY mesh="Box.mesh" detail_level="HIGH"/><ENTITY mesh="Box.mesh" detail_level="High"/>
        <ENTITY mesh="Box.mesh" detail_level="med"/><ENTITY mesh="Box.mesh" detail_level="low"/>
        <ENTITY mesh="Box.mesh" detail_level="none"/>
    )"));
    auto* fusion = Owned<BatchGroupNode>(*scene, 0);
    ASSERT_NE(fusion, nullptr);
    EXPECT_EQ(fusion->GetTypeText(), "group_batch");
    // Loading merely enters the group in the engine's set of groups to rebuild. No frame is run
    // here, so it is still waiting there.
    EXPECT_EQ(GraphicsHeadless::Engine().GetGroupsToRebuild().count(fusion), 1u) << "built at the next frame";
    EXPECT_EQ(Owned<SceneGraphNode>(*scene, 2)->GetTypeText(), "sn");
    const int details[] = {2, 2, 1, 0, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Owned<Mesh>(*scene, 3 + i)->GetDetailLevel(), details[i]) << i;
}

// An included file numbers its lights on from the including file's: given
// light001 again, its light could not be made.
TEST_F(SceneFileFixture, LightsAreNumberedThroughIncludedFilesAndGoWithTheirScene) {
    // The included file must exist before the including one is loaded, because the scene reads it
    // while it is being built.
    Write("lamps.xml", R"(<LIGHT type="spot" x="1" y="2" z="3"/>)");
    {
        auto scene = Load(Write("lit.xml", R"(
            <LIGHT type="directional" x="0" y="-2" z="0" diffuse_red="0.5" diffuse_green="x" />
            <LIGHT type="point" x="4" y="5" z="6"/>
            <INCLUDE name="Levels/lamps.xml" x="100"/>
            <LIGHT type="ambient" x="7" diffuse_blue="0.25"/>
        )"));
        // The light of the included file is counted too, which lets the light after the INCLUDE go
        // on with number 4.
        EXPECT_EQ(scene->GetLightCount(), 4);
        // A colour part that is left out is 1, and one that is no number is read as 0: light001
        // has red 0.5, the unreadable green 0 and blue 1. light003 stands at x = 101 because the
        // INCLUDE moves its whole file by 100.
        struct Expected {
            const char* name;
            Ogre::Light::LightTypes type;
            Ogre::Vector3 position;
            Ogre::ColourValue colour;
        } const lights[] = {
            {"light001", Ogre::Light::LT_DIRECTIONAL, Ogre::Vector3::ZERO, Ogre::ColourValue(0.5f, 0, 1)},
            {"light002", Ogre::Light::LT_POINT, Ogre::Vector3(4, 5, 6), Ogre::ColourValue(1, 1, 1)},
            {"light003", Ogre::Light::LT_SPOTLIGHT, Ogre::Vector3(101, 2, 3), Ogre::ColourValue(1, 1, 1)},
            // any other type: the renderer's default kind, where its parent is
            {"light004", Ogre::Light::LT_POINT, Ogre::Vector3::ZERO, Ogre::ColourValue(1, 1, 0.25f)},
        };
        for (const Expected& e : lights) {
            // Ogre throws when asked for a light it does not have, so a missing name must end the
            // test here.
            ASSERT_TRUE(manager.hasLight(e.name)) << e.name;
            Ogre::Light* light = manager.getLight(e.name);
            EXPECT_EQ(light->getType(), e.type) << e.name;
            EXPECT_TRUE(light->getDerivedPosition(true).positionEquals(e.position, 1e-4f)) << e.name;
            EXPECT_EQ(light->getDiffuseColour(), e.colour) << e.name;
        }
        // For a directional light x, y and z are its direction and not a place. (0, -2, 0) comes
        // out with length 1, pointing straight down.
        EXPECT_TRUE(manager.getLight("light001")->getDerivedDirection().positionEquals(Ogre::Vector3::NEGATIVE_UNIT_Y));
    }
    EXPECT_FALSE(manager.hasLight("light001")) << "a scene's lights go with it";

    // A name that is taken leaves the node without light, at its place.
    LightNode taken;
    // A new scene numbers its lights from light001 again, so holding that name beforehand forces
    // the clash. The name is free at this point because the scene above has gone.
    ASSERT_TRUE(taken.CreateLight("light001", LightNode::Point));
    auto scene = Load(Write("taken.xml", R"(<LIGHT type="point" x="4"/>)"));
    auto* light = Owned<LightNode>(*scene, 0);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->GetLight(), nullptr);
    EXPECT_EQ(light->GetPosition(), Point3(4, 0, 0));
}

// Scene files have no ambient light: a side of a box that faces none of the
// lights is black.
TEST_F(SceneFileFixture, EverySideOfABoxOnTheDemoLevelFacesOneOfItsLights) {
    // The levels are copied over older copies, so the test sees the current files and not those of
    // an earlier run.
    for (const char* name : {"level001.xml", "level001_trees.xml"})
        fs::copy_file(fs::path(SOURCE_ROOT) / "Data/Levels" / name, fs::path("Levels") / name,
                      fs::copy_options::overwrite_existing);
    auto scene = Load("Levels/level001.xml");
    const Ogre::Vector3 onSite(0, 15, 0);
    std::vector<Ogre::Vector3> towardLights;
    // This goes through all lights of the shared scene manager, not just those of this scene. A
    // light left over from another test would show up in the count below.
    for (const auto& [name, object] : manager.getMovableObjects("Light")) {
        auto* light = static_cast<Ogre::Light*>(object);
        // A directional light's direction runs away from the light, so it is negated to point
        // toward it. For the other lights the direction is taken from one spot above the middle of
        // the level and brought to length 1, which makes the dot products below cosines.
        if (light->getType() == Ogre::Light::LT_DIRECTIONAL)
            towardLights.push_back(-light->getDerivedDirection());
        else
            towardLights.push_back((light->getDerivedPosition(true) - onSite).normalisedCopy());
    }
    ASSERT_EQ(towardLights.size(), 2u) << "the sun and the sky's fill";
    const std::pair<const char*, Ogre::Vector3> sides[] = {{"top", Ogre::Vector3::UNIT_Y},
                                                           {"+x", Ogre::Vector3::UNIT_X},
                                                           {"-x", Ogre::Vector3::NEGATIVE_UNIT_X},
                                                           {"+z", Ogre::Vector3::UNIT_Z},
                                                           {"-z", Ogre::Vector3::NEGATIVE_UNIT_Z}};
    for (const auto& [side, normal] : sides) {
        // No two unit vectors have a dot product below -1, so the first light replaces this start
        // value or equals it.
        float best = -1;
        for (const Ogre::Vector3& toward : towardLights) best = std::max(best, normal.dotProduct(toward));
        // A cosine of 0.2 is an angle of about 78 degrees. Light that merely grazes a side does
        // not count as lighting it.
        EXPECT_GT(best, 0.2f) << "the side toward " << side << " faces no light";
    }
}

// The name given is the mesh's file name without its folder Levels/ and without the ending:
// "tree01" reaches Levels/tree01.mesh. Names that match no level mesh change nothing.
TEST_F(SceneFileFixture, LevelMeshesAreShownAndHiddenByName) {
    auto scene = Load(Write("meshes.xml", R"(<ENTITY mesh="Levels/tree01.mesh"/><ENTITY mesh="Box.mesh"/>)"));
    Mesh* tree = Owned<Mesh>(*scene, 0);
    // The node shows the fallback mesh, yet it is still found below under the name from the file.
    EXPECT_EQ(tree->GetDescription(), Mesh::FallbackMesh) << "a mesh that cannot be made";
    scene->SetMeshVisible("tree01", false);
    EXPECT_FALSE(tree->IsVisible());
    scene->SetMeshVisible("Box", false); // not a level mesh
    scene->SetMeshVisible("tree02", false);
    EXPECT_TRUE(Owned<Mesh>(*scene, 1)->IsVisible());
    scene->SetMeshVisible("tree01", true);
    EXPECT_TRUE(tree->IsVisible());
}

// A value that is not wholly a number is a fault here, unlike the error angle or the light colours
// above. For a fault in an included file the message names both files and the place in each.
TEST_F(SceneFileFixture, AFaultNamesItsFileAndWhereInItAndTheSceneIsNotLeftHalfBuilt) {
    Write("bad_inner.xml", "<ENTITY mesh=\"Box.mesh\"/>\n  <GROUP yaw=\"1,5\"/>\n");
    // These two files include each other. The fault file enters the circle through self.xml, so
    // the repeat is noticed when loop.xml asks for self.xml again.
    Write("self.xml", R"(<INCLUDE name="Levels/loop.xml"/>)");
    Write("loop.xml", R"(<INCLUDE name="Levels/self.xml"/>)");
    struct Case {
        std::string body;
        size_t meshesMade; // before the fault
        std::vector<std::string> named;
    } const cases[] = {
        {"<ENTITY mesh=\"Box.mesh\"/>\n<ENTITY mesh=\"Box.mesh\" x=\"12px\"/>",
         1,
         {"Levels/fault.xml", "line 4 at column 0", "ENTITY", "\"x\"", "\"12px\""}},
        {R"(<LIGHT type="point" z=""/>)", 0, {"Levels/fault.xml", "LIGHT", "\"z\""}},
        {"\n<INCLUDE name=\"Levels/bad_inner.xml\"/>",
         1,
         {"Levels/fault.xml", "line 4", "Levels/bad_inner.xml", "line 4 at column 2", "GROUP", "\"yaw\"", "\"1,5\""}},
        {R"(<INCLUDE name="Levels/self.xml"/>)",
         0,
         {"Scene file Levels/self.xml includes itself, from Levels/loop.xml"}},
        {R"(<INCLUDE name="Levels/missing.xml"/>)", 0, {"Levels/fault.xml", "Levels/missing.xml"}},
    };
    for (const Case& c : cases) {
        const std::string file = Write("fault.xml", c.body);
        const size_t pooled = Mesh::PooledEntities("Box.mesh");
        try {
            // The constructor is what throws, so the scene's destructor does not run. Whatever was
            // built before the fault has to be given back on the way out of the constructor.
            SceneFileNode scene(file);
            ADD_FAILURE() << c.body;
        } catch (const ZobrelError& e) {
            for (const std::string& text : c.named)
                EXPECT_NE(e.GetMessage().find(text), std::string::npos) << e.GetMessage();
        }
        // Taken from the pool or made, what was shown is back in the pool.
        EXPECT_EQ(Mesh::PooledEntities("Box.mesh"), std::max(pooled, c.meshesMade)) << c.body;
    }
}

// Steps of the level build on an Ogre root without a display: the path
// finder's ground less the unused volumes, the music list, the projectors and
// the level's animations file with its sound sources.
#include <gtest/gtest.h>
#include <OGRE/OgreFrustum.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTechnique.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>
#include "BaseActor.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Scene/GameScene.h"
#include "Core/InfoMessages/InfoMessageManager.h"
#include "Core/Shell/GameEngine.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Entities/Brains/BrainAnimation.h"
#include "FreshGameEngine.h"
#include "Graphics/Engine.h"
#include "Graphics/FrustumNode.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "PathFinding/PathFinder.h"
#include "SequenceManager.h"
#include "Sound/SoundManager.h"
#include "Sound/SoundSource.h"
#include "TestFiles.h"
#include "Tools/Stream.h"
#include "Tools/ZobrelError.h"
#include "unit/GraphicsHeadless.h"

using namespace Build;
namespace fs = std::filesystem;
using Tarnwick::PathFinding::PathFinder;

namespace {

// The fixture gives a test a scene with a camera, a fresh game engine and a folder of its own for
// XML files. A test writes its files, usually through Load, calls one step of the engine and looks
// at what that step left in the engine or in the singletons. The destructor's body runs before the
// members go, so it empties the path finder, sound, sequences and scenes while camera, folder and
// engine still exist.
struct LevelBuild : ::testing::Test {
    LevelBuild() {
        GraphicsHeadless::DemoMeshes();
        camera = std::make_shared<GameCamera>("~GameCamera");
        GameScene::GetInstance().SetCamera(camera);
    }
    ~LevelBuild() override {
        Tarnwick::Graphics::Engine::GetInstance().UnregisterAllActors();
        Tarnwick::SequenceManager::GetInstance().Clear();
        Tarnwick::Sound::SoundManager::GetInstance().RemoveAllSoundSources();
        Tarnwick::Sound::SoundManager::GetInstance().SetSourceOffset(Ogre::Vector3::ZERO);
        PathFinder::GetInstance().Clear();
        BuildingSiteScene::DeleteInstance();
        GameScene::DeleteInstance();
        std::error_code ec;
        // The error code overload does not throw, so one path that cannot be removed does not keep
        // the next from going. On a symbolic link remove_all takes the link itself, which leaves
        // the source tree's folders whole where a test has linked them.
        for (const fs::path& path : made) fs::remove_all(path, ec);
    }
    // The level "test" on the demo level's site with these further metric elements.
    void Load(const std::string& metrics) {
        // The site spans 400 units in x and z, which at 10 units a block gives 40 blocks a side.
        // The further elements go in after BUILDING_SITE and inside the same LEVEL, so they need
        // no wrapping of their own.
        dir.Write("metrics.xml", R"(<LEVELS><LEVEL name="test">
            <BUILDING_SITE minx="-200" miny="-150" minz="-200" maxx="200" maxy="1000" maxz="200"
                           entryx="0" entryy="0" entryz="200"/>)" +
                                     metrics + "</LEVEL></LEVELS>");
        // These three hold one empty root element, so metrics.xml alone describes the level.
        for (const char* name : {"areas.xml", "climate.xml", "graphics.xml"}) dir.Write(name, "<NONE/>");
        GameScene::GetInstance().Load(dir.File("metrics.xml"), dir.File("areas.xml"), dir.File("climate.xml"),
                                      dir.File("graphics.xml"), "test");
    }
    // The ground's world point at the centre of the block.
    static GameScene::Point Ground(int x, int z) {
        // The x and z are those of the block's centre on floor 5; the height is then replaced by
        // 0. Block (3, 7) gives x = -195 + 30 = -165 and z = -195 + 70 = -125.
        GameScene::Point p = GameScene::GetInstance().GetBlockCentre(GridPosition(int16_t(x), 5, int16_t(z)), false);
        p.y = 0;
        return p;
    }

    // Sounds load and play into nothing, from the sound system's first use on.
    bool nullSound = setenv("ALSOFT_DRIVERS", "null", 1) == 0;
    TestFiles::TempDir dir;
    // Files and folders the test makes in the working folder, removed after it.
    std::vector<fs::path> made;
    std::shared_ptr<GameCamera> camera;
    // Members are built in the order of their declaration, so the sound driver's variable is set
    // before the engine exists, and the reference below has an engine to bind to.
    FreshGameEngine fresh;
    GameEngine& engine = *fresh;
};

} // namespace

TEST_F(LevelBuild, ThePathFinderWalksTheSiteLessItsUnusedVolumes) {
    // Block centres: x and z -195 + 10 n. The volume runs from the centre of
    // block 10 to the centre of block 12 on both axes, over every floor; the
    // second starts above floor 0 and takes nothing.
    Load(R"(<UNUSED minx="-95" miny="-150" minz="-95" maxx="-75" maxy="1000" maxz="-75"/>
            <UNUSED minx="100" miny="-100" minz="100" maxx="150" maxy="1000" maxz="150"/>)");
    // The set-up comes after Load, because the site and its unused volumes decide which cells the
    // finder gets.
    engine.SetUpPathFinder();
    PathFinder& finder = PathFinder::GetInstance();
    EXPECT_EQ(finder.GetLevelCount(), PathFinder::GameLevelCount);
    // In grid units the site's minimum is the origin and a block is 1 wide: (-165 + 200) / 10 =
    // 3.5 and (-125 + 200) / 10 = 7.5. The height 0 becomes the third coordinate 100.
    const Tarnwick::PathFinding::Point grid = finder.ToGrid(Ground(3, 7));
    EXPECT_EQ(grid, (Tarnwick::PathFinding::Point(3.5f, 7.5f, 100))) << "the scene's conversions";
    EXPECT_EQ(finder.ToWorld(grid), Ground(3, 7));

    // A volume takes a cell when the cell's centre lies on its minimum face or inside, not on its
    // maximum face. On an axis the centres of blocks 10, 11 and 12 are -95, -85 and -75, so the
    // volume from -95 to -75 takes 10 and 11 and leaves 12. Block 32 has its centre at 125, within
    // the second volume's x and z, and stays walkable because that volume starts too high.
    const struct {
        int x, z;
        bool walkable;
    } cells[] = {
        {10, 10, false}, {11, 11, false}, {10, 11, false}, // on the minimum face and inside
        {12, 12, true},  {12, 10, true},  {10, 12, true},  // on the maximum face
        {9, 10, true},   {0, 0, true},    {39, 39, true},  {32, 32, true},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.z));
        EXPECT_EQ(finder.HasSectorAt(Ground(c.x, c.z)), c.walkable);
    }
    // Block 40 would have its centre at x = 205, past the site's maximum of 200.
    EXPECT_FALSE(finder.HasSectorAt(Ground(40, 0))) << "the site ends at 40 cells";
}

TEST_F(LevelBuild, TheMusicCounterWrapsAndAnEmptyListPlaysNothing) {
    dir.Write("tunes.xml", R"(<PROJECTS><PROJECT name="Tunes" music="a,b,c"/></PROJECTS>)");
    dir.Write("silent.xml", R"(<PROJECTS><PROJECT name="Silent"/></PROJECTS>)");
    fs::create_directories("Configuration");
    made.push_back("Configuration");
    TestFiles::WriteFile("Configuration/InfoMessages.xml", "<INFO_MESSAGES/>");
    ProjectManager& projects = ProjectManager::GetInstance();
    projects.ReadProjectFile(dir.File("tunes.xml"));
    projects.ReadProjectFile(dir.File("silent.xml"));
    projects.SetCurrentProject("Tunes");
    ASSERT_EQ(projects.GetCurrentProject()->GetMusic().size(), 3u);
    // The list has three pieces, so the counter moves on by one a call and goes from 2 back to 0.
    // The fourth call shows that it goes on after the wrap and leaves it at 1, a value that a mere
    // reset to 0 could not give in the check on the silent project.
    for (int expected : {1, 2, 0, 1}) {
        engine.PlayNextMusic();
        EXPECT_EQ(engine.GetMusicCounter(), expected);
    }
    projects.SetCurrentProject("Silent");
    ASSERT_TRUE(projects.GetCurrentProject()->GetMusic().empty());
    engine.PlayNextMusic();
    EXPECT_EQ(engine.GetMusicCounter(), 1) << "nothing read, nothing counted";
    // Without a current project there is no list to ask for; the call has to come back all the
    // same.
    projects.SetCurrentProject(nullptr);
    engine.PlayNextMusic();
    // Both managers are singletons, so the projects and the empty message list of this test would
    // otherwise still be there in the next one.
    ProjectManager::DestroyInstance();
    InfoMessageManager::DestroyInstance();
}

TEST_F(LevelBuild, ProjectorsAreOnePerMaterialAndSkipUnknownMaterials) {
    // The material manager outlives the test and Ogre refuses a second material of the same name
    // in a group. A destructor does the removal so that it also happens when an ASSERT leaves the
    // test early.
    struct Materials {
        ~Materials() {
            for (const char* name : {"Test/Spot", "Test/Plain"})
                Ogre::MaterialManager::getSingleton().remove(name, "General");
        }
    } materials;
    // One material has a texture unit to project and the other has none, so both courses of the
    // reading are taken.
    for (const char* name : {"Test/Spot", "Test/Plain"}) {
        Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create(name, "General");
        if (std::string(name) == "Test/Spot") material->getTechnique(0)->getPass(0)->createTextureUnitState();
    }
    fs::create_directories("Data/Configuration");
    made.push_back(GameEngine::ProjectorsFile);
    TestFiles::WriteFile(GameEngine::ProjectorsFile, R"(<PROJECTORS>
        <PROJECTOR material="Test/Spot" x="1" y="2" z="3" dirx="0" diry="-1" dirz="0.01" fov="30"/>
        <PROJECTOR material="Test/Spot" x="10" y="20" z="30" dirx="0" diry="-1" dirz="0.01" fov="60" type="orthographic"/>
        <PROJECTOR material="Test/Plain" y="100" dirx="1"/>
        <PROJECTOR material="Test/Missing" x="5"/>
        <PROJECTOR x="5"/>
    </PROJECTORS>)");
    // Five elements make two entries: the two for Test/Spot share a key, Test/Missing names a
    // material that does not exist and the last names none.
    engine.ReadProjectors();
    const auto& projectors = engine.GetProjectors();
    ASSERT_EQ(projectors.size(), 2u);
    Tarnwick::Graphics::FrustumNode& spot = *projectors.at("Test/Spot");
    EXPECT_EQ(spot.GetPosition(), (Tarnwick::Graphics::Point3(10, 20, 30))) << "the second element wins";
    EXPECT_NEAR(spot.GetFrustum()->getFOVy().valueDegrees(), 60, 0.01);
    EXPECT_EQ(spot.GetFrustum()->getProjectionType(), Ogre::PT_ORTHOGRAPHIC);
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName("Test/Spot");
    bool projected = false;
    // Ogre keeps a texture unit's effects in a map from kind to effect, so the projection shows as
    // an entry of the projective kind.
    for (const auto& effect : material->getTechnique(0)->getPass(0)->getTextureUnitState(0)->getEffects())
        if (effect.first == Ogre::TextureUnitState::ET_PROJECTIVE_TEXTURE) projected = true;
    EXPECT_TRUE(projected) << "the first texture unit is projected";
    const Tarnwick::Graphics::FrustumNode& plain = *projectors.at("Test/Plain");
    // A new frustum supplies the expected angle, so the check follows Ogre's own default and
    // repeats no number.
    const Ogre::Frustum fresh("fresh");
    EXPECT_EQ(plain.GetFrustum()->getFOVy(), fresh.getFOVy()) << "without fov the frustum's own";
    EXPECT_EQ(plain.GetFrustum()->getProjectionType(), Ogre::PT_PERSPECTIVE);

    // Read again, the map starts afresh.
    TestFiles::WriteFile(GameEngine::ProjectorsFile, "<PROJECTORS/>");
    engine.ReadProjectors();
    EXPECT_TRUE(engine.GetProjectors().empty());
}

TEST_F(LevelBuild, TheAnimationsFileMakesNamedActorsAndPlacesSoundSources) {
    Load("");
    fs::create_directories("Data");
    for (const char* folder : {"Data/Sounds", "Data/Sound", "Data/Models/Actors"}) {
        fs::create_directories(fs::path(folder).parent_path());
        // Making a link throws when its name is taken, so each link goes into the list of paths to
        // remove. The parent folder has to exist first, as Data/Models does for
        // Data/Models/Actors.
        fs::create_directory_symlink(fs::path(SOURCE_ROOT) / folder, folder);
        made.push_back(folder);
    }
    dir.Write("animations.xml", R"(<LEVEL_ANIMATIONS>
        <SOUNDSOURCE position="1,2,3" file="wind"/>
        <ANIMATION actor="Worker" name="Walker" position="10,0,20">
            <GO position="50,0,20"/><WAIT minimum="1" maximum="2"/><PLACE position="10,0,20"/>
        </ANIMATION>
        <SOUNDGROUP position="100,0,100"/>
        <SOUNDSOURCE position="1,2,3" file="birds" loop="True"/>
        <SOUNDSOURCE position="-1,0" file="birds" loop="yes"/>
    </LEVEL_ANIMATIONS>)");
    auto& sound = Tarnwick::Sound::SoundManager::GetInstance();
    // The offset is kept by the sound manager between calls; it starts at zero here so that the
    // first source lands on its written position.
    sound.SetSourceOffset(Ogre::Vector3::ZERO);
    engine.ReadLevelAnimations(dir.File("animations.xml"));

    ASSERT_EQ(engine.GetNamedActors().count("Walker"), 1u);
    Tarnwick::BaseActor* walker = engine.GetNamedActors().at("Walker");
    EXPECT_EQ(walker->GetPosition().x, 10.0f);
    auto* brain = dynamic_cast<BrainAnimation*>(walker->GetBrain());
    ASSERT_NE(brain, nullptr);
    EXPECT_TRUE(brain->IsActive());
    ASSERT_EQ(brain->GetNodes().size(), 3u);
    EXPECT_EQ(brain->GetNodes().front()->GetKind(), AnimationNode::Go);
    EXPECT_EQ(brain->GetDelay(), 0.0f) << "no delay: the script runs";

    // The wind stands before the SOUNDGROUP and stays at (1, 2, 3). With the offset (100, 0, 100)
    // the same position becomes (101, 2, 103), and "-1,0" is read as (-1, 0, 0) and becomes (99,
    // 0, 100).
    std::vector<Ogre::Vector3> positions;
    for (const auto& source : sound.GetSoundSources()) positions.push_back(source->GetPosition());
    EXPECT_EQ(positions, (std::vector<Ogre::Vector3>{{1, 2, 3}, {101, 2, 103}, {99, 0, 100}}))
        << "the offset applies from its SOUNDGROUP on; a short position reads 0";

    // Each element lacks one attribute that the reading requires: the actor, the name, and the
    // position for the last two. They are read one at a time, so that one refusal cannot hide that
    // another is missing.
    for (const char* broken : {R"(<ANIMATION name="Nobody"/>)", R"(<ANIMATION actor="Worker"/>)",
                               R"(<SOUNDSOURCE file="wind"/>)", R"(<SOUNDGROUP/>)"}) {
        SCOPED_TRACE(broken);
        dir.Write("broken.xml", std::string("<A>") + broken + "</A>");
        EXPECT_THROW(engine.ReadLevelAnimations(dir.File("broken.xml")), Tarnwick::ZobrelError);
    }
}

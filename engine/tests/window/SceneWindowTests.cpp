// Scene content in a real window under Xvfb: meshes through the camera walk,
// floor occlusion, a box-edge particle effect, an animated actor with its
// tool, a post-processing step's program constants, the snow's near fade, and
// bloom switched on and off from the options dialog.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <OGRE/Ogre.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "ActorModelManager.h"
#include "Animatronics.h"
#include "Graphics/Actor.h"
#include "Graphics/CameraNode.h"
#include "Graphics/CorventOcclusionSceneManager.h"
#include "Graphics/Engine.h"
#include "Graphics/FullScreenQuadNode.h"
#include "Graphics/Mesh.h"
#include "Graphics/OptionsDialogController.h"
#include "Graphics/ParticleEffectNode.h"
#include "Graphics/PostProcessingStep.h"
#include "Graphics/RenderTextureHolder.h"
#include "Graphics/WindowTargetHolder.h"
#include "MessageBox.h"
#include "Properties.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Tools/Error.h"
#include "Tools/Toolbox.h"
#include "WindowTestSupport.h"
#include "unit/GraphicsFakes.h"

namespace fs = std::filesystem;
using namespace Tarnwick;
using namespace Tarnwick::Graphics;

namespace {

// Every view here is cleared to this colour, so a pixel close to it means that nothing was drawn
// there.
const Ogre::ColourValue Background(0.1f, 0.12f, 0.15f);

Ogre::Image Load(const std::string& file) {
    Ogre::Image image;
    std::ifstream in(file, std::ios::binary);
    // The false keeps Ogre from deleting the ifstream when it closes the stream, as that is a
    // local of this function. Being declared later, the data stream is also destroyed first.
    Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(&in, false));
    // The type has to be named, since a stream has no file extension to tell it by.
    image.load(stream, "png");
    return image;
}

float Distance(const Ogre::ColourValue& a, const Ogre::ColourValue& b) {
    // Sum over the three channels, from 0 for equal colours to 3 for black against white; alpha is
    // left out.
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Pixels of two pictures that differ, in a rectangle (the whole picture by default).
int Differing(const Ogre::Image& a, const Ogre::Image& b, int x0 = 0, int y0 = 0, int x1 = 1024, int y1 = 768) {
    // Callers pass rectangles around projected points, which may reach over the edge, so they are
    // cut to the picture. The bounds are those of a; b must be at least as large. x1 and y1 are
    // exclusive: 20 to 60 covers 40 columns.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min<int>(x1, a.getWidth());
    y1 = std::min<int>(y1, a.getHeight());
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (Distance(a.getColourAt(x, y, 0), b.getColourAt(x, y, 0)) > 0.1f) ++n;
    // Only pixels more than 0.1 apart were counted, about 25 steps of 255 over the three channels
    // together, so slight shading noise does not count.
    return n;
}

// Screenshots are kept for a look when TERVANE_SCREENSHOT_DIR names a folder.
std::string Shot(Engine& engine, const std::string& name) {
    // Draws a frame of its own, so changes made just before the call are in the picture. It also
    // means that each shot moves the engine on by one frame.
    engine.RenderOneFrame();
    std::string file = name + ".png";
    engine.SaveScreenshot(file);
    if (const char* keep = std::getenv("TERVANE_SCREENSHOT_DIR"))
        fs::copy_file(file, fs::path(keep) / file, fs::copy_options::overwrite_existing);
    return file;
}

// A camera bound to the window, with the demo scene's light.
struct Stage {
    explicit Stage(const Point3& eye, const Point3& target = Point3(0, 0, 0))
        : engine(WindowTests::InitialisedEngine()) {
        camera = std::make_unique<CameraNode>("SceneCamera", "", 100);
        camera->SetRenderTarget(engine.GetRenderWindowTarget());
        camera->GetViewport()->setClearEveryFrame(true, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH);
        camera->GetViewport()->setBackgroundColour(Background);
        camera->SetPosition(eye);
        camera->LookAt(target);
        Ogre::SceneManager* sm = engine.GetSceneManager();
        sm->setAmbientLight(Ogre::ColourValue(0.5f, 0.5f, 0.5f));
        light = sm->createLight();
        light->setType(Ogre::Light::LT_DIRECTIONAL);
        lightNode = sm->getRootSceneNode()->createChildSceneNode();
        lightNode->attachObject(light);
        lightNode->setDirection(Ogre::Vector3(-0.4f, -1, -0.3f).normalisedCopy());
        // The scene runs empty for a few frames before a test adds its content.
        for (int i = 0; i < 3; ++i) engine.RenderOneFrame();
    }
    // The engine outlives the stage, so what the constructor put into the scene manager is taken
    // out again; otherwise a later test would be lit twice. The children are detached while the
    // camera still exists, and the light goes before the node it hangs on.
    ~Stage() {
        camera->RemoveAllChildren();
        camera.reset();
        engine.GetSceneManager()->destroyLight(light);
        engine.GetSceneManager()->destroySceneNode(lightNode);
    }
    // The window pixel of a world point.
    std::pair<int, int> Pixel(const Point3& p) {
        // WorldToScreen gives fractions of the window, so (0.5, 0.5) becomes pixel (512, 384). A
        // point out of view gives a pixel outside the picture, which getColourAt must not be asked
        // for.
        auto [x, y] = engine.WorldToScreen(p, camera.get());
        return {static_cast<int>(x * 1024), static_cast<int>(y * 768)};
    }
    Engine& engine;
    std::unique_ptr<CameraNode> camera;
    Ogre::Light* light = nullptr;
    Ogre::SceneNode* lightNode = nullptr;
};

// The parent gets a bare pointer while the caller owns the mesh and must keep the result as long
// as the node is drawn. A mesh that fails to load is only an EXPECT, as gtest's ASSERT cannot be
// used in a function that returns a value.
std::unique_ptr<Mesh> Show(const std::string& mesh, SceneGraphNode& parent, const Point3& at, float scale = 1) {
    auto node = std::make_unique<Mesh>();
    EXPECT_TRUE(node->SetMesh(mesh)) << mesh;
    node->SetPosition(at);
    node->setScale(scale, scale, scale);
    parent.AddChild(node.get());
    return node;
}

} // namespace

// Takes two pictures from the same camera with only the occluder between them changed, so that
// every difference in pixels and counters comes from the floor.
TEST(SceneWindow, MeshesDrawThroughTheCameraWalkAndAFloorHidesWhatIsBelowIt) {
    Stage stage(Point3(0, 160, 80));
    auto& manager = static_cast<CorventOcclusionSceneManager&>(*stage.engine.GetSceneManager());
    auto crate = Show("Box.mesh", *stage.camera, Point3(-20, 0, 0), 3);
    auto wall = Show("WallPiece.mesh", *stage.camera, Point3(40, 0, 0));
    crate->SetMode(1); // floor content; the wall is scenery (mode 0)
    std::string open = Shot(stage.engine, "scene_open");
    // The pointer is fetched once and read again after the second shot: it leads to the manager's
    // own counters, which then tell of the newer frame.
    const unsigned* statistics = manager.GetFrameStatistics();
    EXPECT_EQ(statistics[TarnOgreSceneManager_Base::NodesQueued], 2u);
    EXPECT_EQ(statistics[TarnOgreSceneManager_Base::QueuedMode1], 1u);
    EXPECT_GT(statistics[TarnOgreSceneManager_Base::FacesRendered], 0u);

    // A floor above both, between them and the camera.
    manager.m_occluders[40] = {{-100, -60, 100, 60}};
    std::string closed = Shot(stage.engine, "scene_floor_above");
    // The manager stays with the engine, so an occluder left behind would hide content in later
    // frames too.
    manager.m_occluders.clear();
    // Of the two nodes queued before, the crate in mode 1 moves to the occluded count and the wall
    // in mode 0 stays queued.
    EXPECT_EQ(statistics[TarnOgreSceneManager_Base::NodesOccluded], 1u);
    EXPECT_EQ(statistics[TarnOgreSceneManager_Base::NodesQueued], 1u);

    Ogre::Image a = Load(open), b = Load(closed);
    // Points 15 units above each mesh's origin, so the samples fall on the body of the mesh and
    // not on its foot.
    auto [cx, cy] = stage.Pixel(Point3(-20, 15, 0));
    auto [wx, wy] = stage.Pixel(Point3(40, 15, 0));
    EXPECT_GT(Distance(a.getColourAt(cx, cy, 0), Background), 0.2f) << "the crate is drawn";
    EXPECT_LT(Distance(b.getColourAt(cx, cy, 0), Background), 0.05f) << "the floor hides the crate";
    EXPECT_GT(Distance(b.getColourAt(wx, wy, 0), Background), 0.2f) << "scenery is never occluded";
    // The first rectangle has 80 x 80 = 6400 pixels, of which over 1000 must change; in the 40 x
    // 40 around the wall not one may.
    EXPECT_GT(Differing(a, b, cx - 40, cy - 40, cx + 40, cy + 40), 1000);
    EXPECT_EQ(Differing(a, b, wx - 20, wy - 20, wx + 20, wy + 20), 0);
    for (Mesh* m : {crate.get(), wall.get()}) m->ReleaseEntity();
}

// Nothing here deletes the effect: the test hands it to the camera and to a sequence, then watches
// it vanish from the engine, the scene manager, the camera's children and the sequence manager.
TEST(SceneWindow, ABoxEdgeEffectRunsAndDeletesItselfOnceItsLastParticleIsGone) {
    Stage stage(Point3(0, 30, 60));
    Engine& engine = stage.engine;
    std::string before = Shot(engine, "effect_before");
    auto* effect = new ParticleEffectNode("Demo/BoxEdgeSparks");
    ASSERT_NE(effect->GetParticleSystem(), nullptr);
    // A copy, because the particle system is gone by the time its name is looked up at the end.
    const std::string name = effect->GetParticleSystem()->getName();
    stage.camera->AddChild(effect);
    auto* sequence = new Sequence(0);
    sequence->AddElement(new SequenceElement(effect, 0, Properties()));
    SequenceManager::GetInstance().AddSequence(sequence);
    // No frame has been drawn since the effect was made, so it has to be active from the set-up
    // alone.
    ASSERT_EQ(engine.GetActiveEffects().size(), 1u);

    // Waits for a number of particles instead of a number of frames, since how many appear in a
    // frame depends on the time it takes. The effect is still alive here, so the condition may use
    // its pointer.
    ASSERT_TRUE(
        WindowTests::RunFramesUntil(engine, [&] { return effect->GetParticleSystem()->getNumParticles() > 50; }));
    Ogre::Image running = Load(Shot(engine, "effect_running"));
    EXPECT_GT(Differing(Load(before), running), 200) << "sparks on the box's edges";
    // From here on the effect may delete itself in any frame, so the conditions ask the engine and
    // no longer touch the pointer.
    EXPECT_TRUE(WindowTests::RunFramesUntil(
        engine, [&] { return engine.GetActiveEffects().empty(); }, 2000));
    EXPECT_FALSE(engine.GetSceneManager()->hasParticleSystem(name));
    EXPECT_TRUE(stage.camera->GetChildren().empty()) << "the effect's node is gone";
    EXPECT_EQ(SequenceManager::GetInstance().GetSequenceCount(), 0u);
}

namespace {
// The demo worker: standing (Idle), waving (Wave) and hammering (Hammer, with
// the hammer in the right hand).
struct WorkerModel {
    // Builds the animation table by name, keeps the composed ids for the tests, and registers the
    // result as "Worker", the name the Actor is created with. It must therefore exist before the
    // actor does.
    WorkerModel() {
        auto table = std::make_shared<Animatronics>();
        table->AddPosture("idle");
        table->AddState("stand");
        for (const char* action : {"stand", "wave", "hammer", "lean"}) table->AddAction(action);
        const uint16_t standing = table->GetPostureCode("idle", "stand");
        auto variant = [](const char* animation, bool loop) {
            Animatronics::ActionVariant v;
            v.animationName = animation;
            v.loop = loop ? 1 : 0;
            return v;
        };
        idle = table->ComposeAnimationId(standing, "stand");
        wave = table->ComposeAnimationId(standing, "wave");
        hammer = table->ComposeAnimationId(standing, "hammer");
        // A second id whose variant plays the same "Wave" animation. It lets a test ask for
        // another action without the picture having a reason to change.
        waveToo = table->ComposeAnimationId(standing, "lean");
        table->AddVariant(idle, variant("Idle", true));
        table->AddVariant(wave, variant("Wave", true));
        table->AddVariant(hammer, variant("Hammer", false));
        table->AddVariant(waveToo, variant("Wave", true));
        ActorModelManager::Model model;
        model.animatronics = table;
        // The attached lists belong together by index: while the "Hammer" animation plays,
        // "Hammer.mesh" hangs at "RightHand", and the target of that name puts it on the bone
        // "HandR" with an offset of (3.75, 8.25, 0).
        model.targets = {{{"name", "RightHand"}, {"bone", "HandR"}, {"translation", "3.75,8.25,0"}}};
        model.attached.when = {Toolbox::HashString("Hammer")};
        model.attached.what = {"Hammer.mesh"};
        model.attached.where = {"RightHand"};
        ActorModelManager::GetInstance().SetModel("Worker", model);
    }
    // Clears the whole manager, not just this model.
    ~WorkerModel() { ActorModelManager::GetInstance().Clear(); }
    uint32_t idle, wave, hammer, waveToo;
};

// Holds the animation where it is: the engine's frames then change nothing.
void Hold(Actor& actor, const char* animation, float time) {
    // The speed stays at 0 after this, so a test has to set it back to 1 before the next animation
    // is to run. Ogre throws if the entity has no animation of that name.
    actor.SetAnimationSpeed(0);
    actor.GetEntity()->getAnimationState(animation)->setTimePosition(time);
}
} // namespace

// Compares each step with a picture of the worker at rest or with the one before. That works only
// because Hold freezes the pose; a running animation would differ from frame to frame.
TEST(SceneWindow, AnActorPlaysStopsAndCarriesOnItsAnimationsWithItsToolInHand) {
    Stage stage(Point3(0, 20, 90), Point3(0, 18, 0));
    Engine& engine = stage.engine;
    WorkerModel model;
    auto* worker = new Actor("Worker", "");
    worker->setScale(2, 2, 2);
    stage.camera->AddChild(worker);
    worker->Register();
    worker->SetRegistered(true);
    Ogre::Image rest = Load(Shot(engine, "actor_rest"));
    auto [tx, ty] = stage.Pixel(Point3(0, 24, 0)); // the chest
    // PickActor takes fractions of the window, so the pixel is divided back. The second call aims
    // near the left edge, beside the worker, and must find nobody.
    EXPECT_EQ(engine.PickActor(tx / 1024.0f, ty / 768.0f, stage.camera.get()), static_cast<BaseActor*>(worker));
    EXPECT_EQ(engine.PickActor(0.05f, 0.5f, stage.camera.get()), nullptr);

    worker->PlayAnimation(0, model.wave, 0);
    EXPECT_EQ(Differing(rest, Load(Shot(engine, "actor_mode0"))), 0) << "mode 0 plays nothing";

    worker->PlayAnimation(2, model.wave, 0);
    Hold(*worker, "Wave", 0.5f); // the arm above the head
    Ogre::Image waving = Load(Shot(engine, "actor_waving"));
    // Where the raised hand is expected. Of the 40 x 40 = 1600 pixels around it more than 300 must
    // differ from the resting picture.
    auto [ux, uy] = stage.Pixel(Point3(10.5f, 35, 0));
    EXPECT_GT(Differing(rest, waving, ux - 20, uy - 20, ux + 20, uy + 20), 300) << "the arm went up";
    // Had mode 1 started the animation anew, the held time of 0.5 would be lost and the arm would
    // be elsewhere. Not one differing pixel shows that it was left alone.
    worker->PlayAnimation(1, model.waveToo, 0);
    EXPECT_EQ(Differing(waving, Load(Shot(engine, "actor_mode1"))), 0) << "mode 1 carries on";

    // Undoes the 0 that Hold left behind.
    worker->SetAnimationSpeed(1);
    worker->PlayAnimation(2, model.hammer, 0);
    Hold(*worker, "Hammer", 0.3f); // the arm forward, the hammer in the hand
    // Must stop the test if it fails, as front() on an empty list is undefined.
    ASSERT_EQ(worker->GetAttacher().GetAttached().size(), 1u);
    Mesh& tool = const_cast<Mesh&>(worker->GetAttacher().GetAttached().front());
    EXPECT_EQ(tool.GetDescription(), "Hammer.mesh");
    Ogre::Image hammering = Load(Shot(engine, "actor_hammer"));
    // The bone's derived position is in the model's space; the actor's full transform, with its
    // scale of 2, takes it to the world. The tolerance of 1.5 model units is scaled the same way,
    // to 3.
    Ogre::Vector3 hand =
        worker->_getFullTransform() * worker->GetEntity()->getSkeleton()->getBone("HandR")->_getDerivedPosition();
    EXPECT_LT(ToOgreValue(tool.GetWorldPosition()).distance(hand), 1.5f * 2) << "the tool follows the hand";
    EXPECT_GT(Differing(rest, hammering), 500);

    worker->StopAnimation(model.hammer);
    EXPECT_TRUE(worker->GetAttacher().GetAttached().empty());
    EXPECT_LT(Differing(rest, Load(Shot(engine, "actor_stopped"))), 20) << "back at rest";
    // The test has no delete for the worker: unregistering it and drawing one more frame does
    // that, so the pointer must not be used afterwards.
    worker->Unregister();
    engine.RenderOneFrame(); // deleted at the frame start
    EXPECT_EQ(engine.GetActorCount(), 0u);
}

// ---------------------------------------------------------------------------
// Bloom: one engine per process, so each choice starts a child of its own.

namespace {
// A white square in the middle and a red one at the top left, on dark ground.
void MakeSquare(const std::string& name, float x, float y, float half, const Ogre::ColourValue& colour) {
    // Turns a hand-made square into a named mesh, so that it can be shown through Mesh like one
    // from a file. The material is unlit, so the vertex colours reach the picture unshaded and can
    // be compared with pure white, red and blue.
    Ogre::SceneManager* sm = Engine::GetInstance().GetSceneManager();
    Ogre::ManualObject* object = sm->createManualObject();
    object->begin("BaseWhiteNoLighting", Ogre::RenderOperation::OT_TRIANGLE_LIST);
    // The corners run counter-clockwise as seen from +z, which is the front side for Ogre's
    // default culling; the bloom camera looks from there. With x 0 and half 10 they lie at -10 and
    // 10.
    for (auto [dx, dy] : std::vector<std::pair<float, float>>{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
        object->position(x + dx * half, y + dy * half, 0);
        object->colour(colour);
    }
    object->quad(0, 1, 2, 3);
    object->end();
    object->convertToMesh(name);
    // The mesh holds its own copy of the geometry, so the manual object is no longer needed.
    sm->destroyManualObject(object);
}
} // namespace

TEST(SceneWindow, AStepsParametersSetItsProgramsConstantsFloatByFloat) {
    // Programs and materials need Ogre's managers and a GL context, which come with the engine.
    WindowTests::InitialisedEngine();
    Ogre::HighLevelGpuProgramPtr program = Ogre::HighLevelGpuProgramManager::getSingleton().createProgram(
        "StepConstantsFP", "General", "glsl", Ogre::GPT_FRAGMENT_PROGRAM);
    // Each uniform has a part in the output colour, because a GLSL compiler may drop unused ones
    // and their constants could then not be found.
    program->setSource("#version 120\n"
                       "uniform sampler2D source;\n"
                       "uniform vec2 offset;\n"
                       "uniform vec3 tint;\n"
                       "uniform float gain;\n"
                       "void main()\n"
                       "{\n"
                       "    vec4 c = texture2D(source, gl_TexCoord[0].st + offset);\n"
                       "    gl_FragColor = vec4(c.rgb * tint * gain, 1.0);\n"
                       "}\n");
    program->load();
    ASSERT_FALSE(program->hasCompileError());
    // The blanks at both ends, the double blank and the tab are there on purpose: " 1  0.5\t2 "
    // must still give the three floats 1, 0.5 and 2.
    PostProcessingStep step(64, 64, "StepConstantsFP",
                            {{"offset", "0.5 0.25"}, {"tint", " 1  0.5\t2 "}, {"gain", "3"}});
    EXPECT_EQ(step.GetName(), "StepConstantsFP");
    const Ogre::GpuProgramParametersSharedPtr& constants =
        step.GetMaterial()->getTechnique(0)->getPass(0)->getFragmentProgramParameters();
    const struct {
        const char* name;
        std::vector<float> values;
    } cases[] = {{"offset", {0.5f, 0.25f}}, {"tint", {1, 0.5f, 2}}, {"gain", {3}}};
    for (const auto& c : cases) {
        const Ogre::GpuConstantDefinition* definition = constants->_findNamedConstantDefinition(c.name);
        ASSERT_NE(definition, nullptr) << c.name;
        // physicalIndex is the constant's place in the float buffer. Only as many floats as
        // expected are read from there, so padding behind a short constant does not matter. The
        // values are exact in binary, which allows comparing them with ==.
        const float* values = constants->getFloatPointer(definition->physicalIndex);
        EXPECT_EQ(std::vector<float>(values, values + c.values.size()), c.values) << c.name;
    }
}

// Without its fragment program the snow material would fall back on its plain
// technique, and flakes would cover the view as they pass the camera.
TEST(SceneWindow, TheSnowFadesItsFlakesNearTheCameraWithItsOwnProgram) {
    WindowTests::InitialisedEngine();
    Ogre::MaterialPtr snow = Ogre::MaterialManager::getSingleton().getByName("Weather/Snow", "General");
    ASSERT_TRUE(snow);
    // Ogre finds out which techniques the hardware supports when the material is loaded; before
    // that there is no best technique to ask for.
    snow->load();
    ASSERT_EQ(snow->getBestTechnique(), snow->getTechnique(0));
    Ogre::Pass* pass = snow->getTechnique(0)->getPass(0);
    ASSERT_TRUE(pass->hasFragmentProgram());
    EXPECT_EQ(pass->getFragmentProgramName(), "Weather/Snow/NearFade");
    // A pass can name a program that did not compile, so having one is not enough.
    EXPECT_FALSE(pass->getFragmentProgram()->hasCompileError());
}

// The child: starts the engine through the options dialog, choosing bloom on
// or off, and leaves the chain it built and two pictures in the parent's folder.
TEST(BloomChild, Run) {
    const char* choice = std::getenv("TERVANE_BLOOM_CHOICE");
    const char* parent = std::getenv("TERVANE_BLOOM_FOLDER");
    // In an ordinary run of all tests the variables are not set and this one is skipped; only the
    // parent below sets them.
    if (!choice || !parent) GTEST_SKIP() << "run by the bloom test";
    const fs::path own = fs::current_path();
    WindowTests::PrepareWorkingFolder();
    Engine& engine = Engine::GetInstance();
    // Has to be set before Initialise, which opens the dialog. The fake one runs its script
    // instead of waiting for a player.
    engine.SetOptionsDialogFactory([choice] {
        auto dialog = std::make_unique<GraphicsFakes::FakeDialog>();
        dialog->script = [choice](GraphicsFakes::FakeDialog& d) {
            d.Choose(OptionsDialogController::BloomList, choice);
            d.Press(OptionsDialogController::StartButton);
        };
        return dialog;
    });
    try {
        // The exit codes keep the two failures apart: 2 if Initialise returns false, 3 if it
        // throws, with the message going to the output file that the parent set up.
        if (!engine.Initialise(true, "Tervane Bloom Test")) std::_Exit(2);
    } catch (const Tarnwick::Error& e) {
        std::fprintf(stderr, "%s\n", e.GetMessage().c_str());
        std::_Exit(3);
    }
    std::string steps;
    // Writes one line for each step, such as "BloomH 1024x1024 camera priority -> BloomV"; the
    // last one, with nothing linked, leads to "window". Without steps the text stays empty, which
    // the parent expects for "Disabled".
    for (const auto& step : engine.GetPostProcessingSteps()) {
        const Ogre::TexturePtr& texture = step->GetTexture().GetTexture();
        steps += step->GetName() + " " + std::to_string(texture->getWidth()) + "x" +
                 std::to_string(texture->getHeight()) + " " + step->GetCamera().GetName() + " " +
                 std::to_string(step->GetCamera().GetPriority()) + " -> " +
                 (step->GetLinked() ? step->GetLinked()->GetName() : std::string("window")) + "\n";
    }
    // The temporary stream is closed at the end of this statement. That matters because _Exit does
    // not flush open streams.
    std::ofstream(fs::path(parent) / (std::string(choice) + ".steps")) << steps;
    {
        // The camera lives in a block of its own, so that it is gone before the engine shuts down.
        CameraNode camera("BloomCamera", "", 100);
        camera.SetRenderTarget(engine.GetRenderWindowTarget());
        camera.GetViewport()->setClearEveryFrame(true, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH);
        camera.GetViewport()->setBackgroundColour(Background);
        camera.SetPosition(Point3(0, 0, 100));
        camera.LookAt(Point3(0, 0, 0));
        MakeSquare("WhiteSquare", 0, 0, 10, Ogre::ColourValue::White);
        MakeSquare("RedMarker", -30, 20, 4, Ogre::ColourValue::Red);
        // The white square's 10 units cover about 93 pixels, so the lower edge at -42 lies about
        // 390 below the middle row 384, just past the last row 767. The marker thus reaches the
        // bottom of the window.
        MakeSquare("BlueMarker", 40, -30, 12, Ogre::ColourValue::Blue); // into the bottom right corner
        Mesh white, red, blue;
        white.SetMesh("WhiteSquare");
        red.SetMesh("RedMarker");
        blue.SetMesh("BlueMarker");
        for (Mesh* m : {&white, &red, &blue}) camera.AddChild(m);
        // The game's GUI over it: a bar and the mouse cursor, drawn last in every frame.
        CEGUI::WindowManager& wm = CEGUI::WindowManager::getSingleton();
        CEGUI::Window* sheet = wm.createWindow("DefaultWindow", "Sheet");
        CEGUI::Window* bar = wm.createWindow("TambleLook/StaticImage", "Bar");
        bar->setProperty("BackgroundEnabled", "True");
        // Left, top, right and bottom, each as a share of the parent plus pixels: the bar spans
        // the full width and the top 50 pixels.
        bar->setArea(CEGUI::URect(CEGUI::UDim(0, 0), CEGUI::UDim(0, 0), CEGUI::UDim(1, 0), CEGUI::UDim(0, 50)));
        sheet->addChild(bar);
        engine.SetDefaultMouseCursor("TambleLook", "MouseArrow");
        engine.SetGUISheet(sheet);
        for (int i = 0; i < 3; ++i) engine.RenderOneFrame();
        // The factor is set to 0 after each shot, so the first picture has the engine's starting
        // factor and the second, named "_factor0", has none.
        for (std::string name : {std::string("bloom_") + choice, std::string("bloom_") + choice + "_factor0"}) {
            fs::copy_file(Shot(engine, name), fs::path(parent) / (name + ".png"), fs::copy_options::overwrite_existing);
            engine.SetBloomFactor(0);
        }
        // The engine lets go of the sheet before it is destroyed, so that it does not keep a
        // pointer to a dead window.
        engine.SetGUISheet(nullptr);
        wm.destroyWindow(sheet);
        // The meshes are declared after the camera and so destroyed before it; they are detached
        // here, or it would be left with pointers to them.
        camera.RemoveAllChildren();
        for (Mesh* m : {&white, &red, &blue}) m->ReleaseEntity();
    }
    engine.Shutdown();
    fs::current_path(parent);
    fs::remove_all(own);
    std::_Exit(0);
}

// Runs the child once for each choice, then checks what it left behind: the text of the chain
// first, then the pictures at chosen pixels.
TEST(BloomWindow, TheOptionsDialogsBloomChoiceTakesEffectAtStartUp) {
    WindowTests::InitialisedEngine(); // this process reads the pictures
    // The link leads to the running test program, so the child is the same binary with a filter
    // for one test.
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    for (const char* choice : {"Enabled", "Disabled"}) {
        // The variables stand before the command and so hold for the child only. Its output goes
        // to "Enabled.out" or "Disabled.out".
        int status = WindowTests::Run(std::string("TERVANE_BLOOM_CHOICE=") + choice + " TERVANE_BLOOM_FOLDER='" +
                                      fs::current_path().string() + "' '" + self +
                                      "' --gtest_filter=BloomChild.Run > " + choice + ".out 2>&1");
        // WIFEXITED tells an ordinary end from one by a signal, for which the exit status means
        // nothing.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << choice;
    }
    std::ifstream enabled("Enabled.steps"), disabled("Disabled.steps");
    std::string chain((std::istreambuf_iterator<char>(enabled)), std::istreambuf_iterator<char>());
    std::string none((std::istreambuf_iterator<char>(disabled)), std::istreambuf_iterator<char>());
    unsigned n = 0;
    // The cameras' running number is not fixed, so the first one is read from the text and the
    // others are expected to follow it. With n = 1 they are 1, 2 and 3, with priorities 201, 202
    // and 203. If the line does not match, n stays 0.
    std::sscanf(chain.c_str(), "BaseFP 1024x1024 PostProcessingCam_%u", &n);
    const std::string c0 = "PostProcessingCam_" + std::to_string(n), c1 = "PostProcessingCam_" + std::to_string(n + 1),
                      c2 = "PostProcessingCam_" + std::to_string(n + 2);
    EXPECT_EQ(chain, "BaseFP 1024x1024 " + c0 + " " + std::to_string(200 + n) + " -> BloomH\n" + "BloomH 1024x1024 " +
                         c1 + " " + std::to_string(201 + n) + " -> BloomV\n" + "BloomV 1024x1024 " + c2 + " " +
                         std::to_string(202 + n) + " -> window\n");
    EXPECT_EQ(none, "");

    Ogre::Image on = Load("bloom_Enabled.png"), off = Load("bloom_Disabled.png");
    Ogre::Image factor0 = Load("bloom_Enabled_factor0.png");
    // The white square spans 419..605 across and 291..477 down in the 1024 x 768 window.
    const std::pair<int, int> centre{512, 384}, beside{612, 384}, corner{20, 100};
    auto at = [](const Ogre::Image& i, std::pair<int, int> p) { return i.getColourAt(p.first, p.second, 0); };
    EXPECT_LT(Distance(at(on, centre), Ogre::ColourValue::White), 0.1f);
    EXPECT_LT(Distance(at(off, centre), Ogre::ColourValue::White), 0.1f);
    EXPECT_LT(Distance(at(off, beside), Background), 0.05f);
    EXPECT_GT(Distance(at(on, beside), Background), 0.15f) << "the glow around the white square";
    EXPECT_LT(Distance(at(on, corner), Background), 0.05f);
    EXPECT_LT(Distance(at(factor0, beside), Background), 0.05f) << "factor 0: no glow";
    EXPECT_GT(Differing(on, off), 2000);
    // The chain shows the scene upright: the red marker stays at the top left,
    // 197..271 across and 161..235 down.
    int redOn = 0, redOff = 0;
    // The searched area is a few pixels wider than the marker on each side. A picture turned
    // upside down would put the marker outside it and redOn would drop.
    for (int y = 155; y < 240; ++y)
        for (int x = 190; x < 280; ++x) {
            // The comparison adds 1 or 0. The limit of 0.4 leaves room for the glow to change the
            // red a little.
            redOn += Distance(on.getColourAt(x, y, 0), Ogre::ColourValue::Red) < 0.4f;
            redOff += Distance(off.getColourAt(x, y, 0), Ogre::ColourValue::Red) < 0.4f;
        }
    // Makes sure that there is a marker to compare with: if both counts were 0, the next check
    // would pass. Whole, it has about 75 x 75 = 5625 pixels, which allows a difference of 1125
    // there.
    EXPECT_GT(redOff, 300);
    EXPECT_NEAR(redOn, redOff, redOff / 5) << "the marker where it was";
    // The blue marker reaches into the bottom right corner, the GUI's bar covers the top.
    EXPECT_LT(Distance(on.getColourAt(980, 760, 0), Ogre::ColourValue::Blue), 0.2f) << "the chain's whole height";
    EXPECT_LT(Distance(on.getColourAt(500, 20, 0), off.getColourAt(500, 20, 0)), 0.05f) << "the GUI over the chain";
    // Without this the check before would also pass if the bar were missing from both pictures.
    EXPECT_GT(Distance(on.getColourAt(500, 20, 0), Background), 0.3f);
}

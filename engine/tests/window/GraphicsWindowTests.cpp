// The engine in a real window under Xvfb: start-up from the demo data, the
// frame loop, the GUI over the scene, screenshots.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <OGRE/Ogre.h>
#include <filesystem>
#include <vector>
#include "Graphics/Actor.h"
#include "Graphics/CameraNode.h"
#include "Graphics/Engine.h"
#include "Graphics/Mesh.h"
#include "Graphics/RTTCamera.h"
#include "Graphics/RenderTextureHolder.h"
#include "BaseActor.h"
#include "Graphics/SceneGraphNode.h"
#include "Graphics/TarnOgreSceneManager_Base.h"
#include "Graphics/WindowTargetHolder.h"
#include "WindowTestSupport.h"

namespace fs = std::filesystem;
using namespace Tarnwick::Graphics;

namespace {

// A flat square of one colour at the given depth, made once as a mesh.
void MakeSquareMesh(const std::string& name, float half, float z, const Ogre::ColourValue& colour) {
    // The mesh outlives the Scene that asked for it, so later tests reuse it. A second call under
    // the same name keeps the first size and colour.
    if (Ogre::MeshManager::getSingleton().resourceExists(name)) return;
    Ogre::SceneManager* sm = Engine::GetInstance().GetSceneManager();
    Ogre::ManualObject* object = sm->createManualObject();
    // An unlit material shows the vertex colours as they are, so tests can compare pixels with
    // pure red or green.
    object->begin("BaseWhiteNoLighting", Ogre::RenderOperation::OT_TRIANGLE_LIST);
    // Counter-clockwise as seen from positive z, so the front faces the camera; Ogre culls the
    // back by default.
    for (auto [x, y] :
         std::vector<std::pair<float, float>>{{-half, -half}, {half, -half}, {half, half}, {-half, half}}) {
        object->position(x, y, z);
        object->colour(colour);
    }
    object->quad(0, 1, 2, 3);
    object->end();
    object->convertToMesh(name);
    sm->destroyManualObject(object);
}

// A camera bound to the window looking at a red square, under a GUI sheet
// with a panel and a button in the game's look.
struct Scene {
    Scene() {
        Engine& engine = WindowTests::InitialisedEngine();
        camera = std::make_unique<CameraNode>("MainCamera", "Bloom", 100);
        // The viewport comes with the render target, so this precedes the GetViewport calls; a
        // camera whose target is taken away has none.
        camera->SetRenderTarget(engine.GetRenderWindowTarget());
        camera->GetViewport()->setClearEveryFrame(true, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH);
        camera->GetViewport()->setBackgroundColour(Ogre::ColourValue(0.1f, 0.1f, 0.1f));
        camera->SetPosition(Point3(0, 0, 100));
        camera->LookAt(Point3(0, 0, 0));

        MakeSquareMesh("RedSquare", 20, 0, Ogre::ColourValue::Red);
        square = std::make_unique<Mesh>();
        square->SetMesh("RedSquare");
        camera->AddChild(square.get());

        CEGUI::WindowManager& wm = CEGUI::WindowManager::getSingleton();
        sheet = wm.createWindow("DefaultWindow", "Sheet");
        panel = wm.createWindow("TambleLook/StaticImage", "Panel");
        panel->setProperty("BackgroundEnabled", "True");
        // UDim pairs a fraction of the parent with an offset in pixels; with fraction 0 the panel
        // covers x 20 to 220 and y 20 to 120.
        panel->setArea(CEGUI::URect(CEGUI::UDim(0, 20), CEGUI::UDim(0, 20), CEGUI::UDim(0, 220), CEGUI::UDim(0, 120)));
        sheet->addChild(panel);
        button = wm.createWindow("TambleLook/Button", "Button");
        button->setText("Build");
        // Lies within the panel's area but is its sibling; added later, it is drawn on top.
        button->setArea(CEGUI::URect(CEGUI::UDim(0, 40), CEGUI::UDim(0, 60), CEGUI::UDim(0, 200), CEGUI::UDim(0, 100)));
        sheet->addChild(button);
        editbox = wm.createWindow("TambleLook/Editbox", "Editbox");
        editbox->setArea(
            CEGUI::URect(CEGUI::UDim(0, 20), CEGUI::UDim(0, 700), CEGUI::UDim(0, 300), CEGUI::UDim(0, 730)));
        sheet->addChild(editbox);
        CEGUI::GUIContext& context = CEGUI::System::getSingleton().getDefaultGUIContext();
        context.setDefaultFont("TambleLook-10");
        engine.SetDefaultMouseCursor("TambleLook", "MouseArrow");
        engine.SetGUISheet(sheet);
    }
    ~Scene() {
        Engine& engine = Engine::GetInstance();
        // The engine lets go of the sheet before it is destroyed, and destroying it takes the
        // panel, button and edit box along.
        engine.SetGUISheet(nullptr);
        CEGUI::WindowManager::getSingleton().destroyWindow(sheet);
        // The square leaves the camera and gives up its entity before either object is deleted.
        camera->RemoveChild(square.get());
        square->ReleaseEntity();
        square.reset();
        camera.reset();
    }
    std::unique_ptr<CameraNode> camera;
    std::unique_ptr<Mesh> square;
    CEGUI::Window* sheet = nullptr;
    CEGUI::Window* panel = nullptr;
    CEGUI::Window* button = nullptr;
    CEGUI::Window* editbox = nullptr;
};

Ogre::ColourValue PixelAt(const Ogre::Image& image, size_t x, size_t y) { return image.getColourAt(x, y, 0); }

// 0.08 allows about 20 of 255 steps in each colour channel. Alpha is not compared.
bool Near(const Ogre::ColourValue& a, const Ogre::ColourValue& b) {
    return std::abs(a.r - b.r) < 0.08f && std::abs(a.g - b.g) < 0.08f && std::abs(a.b - b.b) < 0.08f;
}

} // namespace

TEST(GraphicsWindow, StartsFromTheDemoDataAndRendersSceneAndGUIIntoNumberedScreenshots) {
    Scene scene;
    Engine& engine = Engine::GetInstance();
    EXPECT_EQ(engine.GetSchemeName(), "TambleLook.scheme");
    EXPECT_EQ(engine.GetRoot()->getRenderSystem()->getName(), "OpenGL Rendering Subsystem");
    auto [width, height] = engine.GetScreenSize();
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);

    for (int i = 0; i < 3; ++i) ASSERT_TRUE(engine.RenderOneFrame());
    // The names expected below presume a screenshot folder without numbered files at this point.
    std::string first = engine.TakeScreenshot();
    std::string second = engine.TakeScreenshot();
    EXPECT_EQ(first, "Data/Screenshots/screenshot_001.png");
    EXPECT_EQ(second, "Data/Screenshots/screenshot_002.png");
    fs::remove("Data/Screenshots/screenshot_001.png");
    EXPECT_EQ(engine.TakeScreenshot(), "Data/Screenshots/screenshot_001.png"); // the gap is filled first

    if (const char* keep = std::getenv("TERVANE_SCREENSHOT_COPY"))
        fs::copy_file(second, keep, fs::copy_options::overwrite_existing);
    Ogre::Image image;
    std::ifstream file(second, std::ios::binary);
    // false tells Ogre not to delete the file stream, which is a local here.
    Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(&file, false));
    image.load(stream, "png");
    ASSERT_EQ(image.getWidth(), 1024u);
    // Inside the square, yet clear of the GUI, whose panel ends at x 220 and y 120.
    EXPECT_TRUE(Near(PixelAt(image, 420, 300), Ogre::ColourValue::Red)) << "the scene's square";
    EXPECT_TRUE(Near(PixelAt(image, 1000, 20), Ogre::ColourValue(0.1f, 0.1f, 0.1f))) << "the background";
    const Ogre::ColourValue ochre(176 / 255.f, 138 / 255.f, 72 / 255.f);
    // The look's slate background (110, 118, 128) in the static's grey.
    const Ogre::ColourValue panel(0.875f * 110 / 255, 0.875f * 118 / 255, 0.875f * 128 / 255);
    EXPECT_TRUE(Near(PixelAt(image, 30, 30), panel)) << "the GUI panel";
    // Frames are checked one pixel in from the left edge: 21 for the panel starting at 20, 41 for
    // the button starting at 40.
    EXPECT_TRUE(Near(PixelAt(image, 21, 60), ochre)) << "the panel's frame";
    EXPECT_TRUE(Near(PixelAt(image, 41, 80), ochre)) << "the button's frame";
    EXPECT_TRUE(Near(PixelAt(image, 45, 65), Ogre::ColourValue(178 / 255.f, 178 / 255.f, 178 / 255.f)))
        << "the GUI button";

    // A frame is drawn with the interface off before the picture is saved; toggling back at once
    // restores the shared engine for later tests.
    engine.ToggleInterface();
    engine.RenderOneFrame();
    engine.SaveScreenshot("hidden.png");
    engine.ToggleInterface();
    Ogre::Image hidden;
    std::ifstream hiddenFile("hidden.png", std::ios::binary);
    Ogre::DataStreamPtr hiddenStream(new Ogre::FileStreamDataStream(&hiddenFile, false));
    hidden.load(hiddenStream, "png");
    EXPECT_TRUE(Near(PixelAt(hidden, 30, 30), Ogre::ColourValue(0.1f, 0.1f, 0.1f))) << "interface toggled off";
}

TEST(GraphicsWindow, RaisesTheThreeFrameSignalsInOrderAndStopsAfterTheFrameThatAsked) {
    Scene scene;
    Engine& engine = Engine::GetInstance();
    std::vector<std::string> events;
    int frames = 0;
    auto a = engine.FrameStartedSignal.connect([&](const Ogre::FrameEvent&) {
        events.push_back("started");
        // Asked for at the start of the third frame, the stop must still let that frame reach pass
        // and ended, which makes nine events.
        if (++frames == 3) engine.StopRendering();
    });
    auto b = engine.UpdatePassSignal.connect([&] { events.push_back("pass"); });
    auto c = engine.FrameEndedSignal.connect([&] { events.push_back("ended"); });
    engine.StartRendering();
    // The handlers capture locals by reference and the engine outlives this test, so they must be
    // disconnected.
    a.disconnect();
    b.disconnect();
    c.disconnect();
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), {"started", "pass", "ended"});
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(engine.IsRunning());
}

TEST(GraphicsWindow, ProjectsPointsAndPicksOnlyActors) {
    Scene scene;
    Engine& engine = Engine::GetInstance();
    // A point on the camera's axis lands at the centre whatever its depth; coordinates run from 0
    // to 1 with the origin at the top left.
    auto [x, y] = engine.WorldToScreen(Point3(0, 0, -500), scene.camera.get());
    EXPECT_NEAR(x, 0.5f, 1e-4);
    EXPECT_NEAR(y, 0.5f, 1e-4);
    auto [lx, ly] = engine.WorldToScreen(Point3(-20, 20, 0), scene.camera.get());
    EXPECT_LT(lx, 0.5f);
    EXPECT_LT(ly, 0.5f) << "up is towards the top of the screen";

    // Scenery open to ray queries is never an actor.
    scene.square->SetRegistered(true);
    engine.RenderOneFrame();
    EXPECT_EQ(engine.PickActor(0.5f, 0.5f, scene.camera.get()), nullptr) << "scenery only";
    EXPECT_EQ(scene.camera->GetParent(), nullptr);

    auto* actor = new Actor("Crate", "Box");
    actor->SetRegistered(true);
    // At z 10 the crate stands between the camera at z 100 and the registered square at 0.
    actor->SetPosition(Point3(0, -5, 10));
    scene.camera->AddChild(actor);
    actor->Register();
    engine.RenderOneFrame();
    EXPECT_EQ(engine.PickActor(0.5f, 0.5f, scene.camera.get()), static_cast<Tarnwick::BaseActor*>(actor));
    EXPECT_EQ(engine.PickActor(0.02f, 0.02f, scene.camera.get()), nullptr);
    // No frame is rendered between the move and the pick, so the answer must come from the current
    // position.
    actor->SetPosition(Point3(60, -5, 10));
    EXPECT_EQ(engine.PickActor(0.5f, 0.5f, scene.camera.get()), nullptr) << "tested where it is now";
    // Moved back first, so that hiding alone explains the miss.
    actor->SetPosition(Point3(0, -5, 10));
    actor->Hide();
    EXPECT_EQ(engine.PickActor(0.5f, 0.5f, scene.camera.get()), nullptr) << "a hidden actor is not picked";
    // Unregistered and then shown again, so that here only the registration explains the miss.
    actor->SetRegistered(false);
    actor->Show();
    EXPECT_EQ(engine.PickActor(0.5f, 0.5f, scene.camera.get()), nullptr) << "an unregistered mesh is not tested";

    scene.camera->RemoveChild(actor);
    engine.RemoveActor(actor, true);
    scene.square->SetRegistered(false);
}

TEST(GraphicsWindow, RenderToTextureCamerasDrawTheirOwnSceneUnderFreshNames) {
    Scene scene;
    Engine& engine = Engine::GetInstance();
    unsigned first = 0;
    {
        // The block ends the camera's life, so that the checks after it can look for names left
        // behind.
        RTTCamera rtt(64, 64);
        first = rtt.GetNumber();
        EXPECT_EQ(rtt.GetCameraNode().GetName(), "RTTCamera_" + std::to_string(first));
        EXPECT_EQ(rtt.GetName(), "RTT_" + std::to_string(first));
        EXPECT_TRUE(CEGUI::ImageManager::getSingleton().isDefined(rtt.GetGUIImageName()));
        EXPECT_EQ(rtt.GetCameraNode().GetRenderTargetHolder()->GetCameraNode(), &rtt.GetCameraNode());

        // The preview camera is not moved and looks along negative z; 10 units wide at -20, the
        // square covers the centre pixel but not the corner.
        MakeSquareMesh("GreenSquare", 5, -20, Ogre::ColourValue::Green);
        Mesh preview;
        preview.SetMesh("GreenSquare");
        rtt.GetCameraNode().AddChild(&preview);
        engine.RenderOneFrame();

        Ogre::Image image(Ogre::PF_BYTE_RGBA, 64, 64);
        // Copies the texture into an image of the same 64 by 64 size, where single pixels can be
        // read.
        rtt.GetTexture()->getBuffer()->blitToMemory(image.getPixelBox());
        EXPECT_TRUE(Near(image.getColourAt(32, 32, 0), Ogre::ColourValue::Green)) << "its own scene";
        EXPECT_TRUE(Near(image.getColourAt(1, 1, 0), Ogre::ColourValue::Red)) << "its background";

        // The preview is declared after the camera and so destroyed before it; it has to be
        // detached first.
        rtt.GetCameraNode().RemoveChild(&preview);
        preview.ReleaseEntity();
    }
    EXPECT_FALSE(CEGUI::ImageManager::getSingleton().isDefined("RTT_" + std::to_string(first) + "_Imageset/RTT_" +
                                                               std::to_string(first) + "_Image"));
    EXPECT_FALSE(Ogre::TextureManager::getSingleton().resourceExists("RTT_" + std::to_string(first)));
    EXPECT_EQ(engine.FindCamera("RTTCamera_" + std::to_string(first)), nullptr);
    RTTCamera second(32, 32);
    // A number is not given out again even after its camera is gone, which keeps the names fresh.
    EXPECT_EQ(second.GetNumber(), first + 1);
}

namespace {
// Notes every update of the render targets it listens to.
struct UpdateLog : Ogre::RenderTargetListener {
    void preRenderTargetUpdate(const Ogre::RenderTargetEvent& e) override {
        const std::string& name = e.source->getName(); // Ogre's "rtt/<address>/<texture>"
        // Keeps the part after the last slash, since the address changes between runs and could
        // not be compared.
        updates.push_back(name.substr(name.rfind('/') + 1));
    }
    std::vector<std::string> updates;
};
} // namespace

TEST(GraphicsWindow, CamerasRenderInPriorityOrderAndHiddenOnesOnlyOnRequest) {
    Scene scene;
    Engine& engine = Engine::GetInstance();
    RenderTextureHolder lateTarget, earlyTarget, hiddenTarget;
    lateTarget.Create(16, 16, "LateTarget");
    earlyTarget.Create(16, 16, "EarlyTarget");
    hiddenTarget.Create(16, 16, "HiddenTarget");
    // Creation order differs from priority order, so it cannot pass for it: expected are 50, 60,
    // 300. The unbound camera has the lowest number but no target to draw to. Being declared after
    // the targets, the cameras are destroyed before them.
    CameraNode late("LateCamera", "", 300), early("EarlyCamera", "", 50), hidden("HiddenCamera", "", 60),
        unbound("UnboundCamera", "", 10);
    late.SetRenderTarget(&lateTarget);
    early.SetRenderTarget(&earlyTarget);
    hidden.SetRenderTarget(&hiddenTarget);
    hidden.Hide();
    UpdateLog log;
    for (RenderTextureHolder* h : {&lateTarget, &earlyTarget, &hiddenTarget}) h->GetRenderTarget()->addListener(&log);

    // RequestRender has not been called yet; a new camera brings one request with it, which this
    // frame uses up.
    engine.RenderOneFrame();
    EXPECT_EQ(log.updates, (std::vector<std::string>{"EarlyTarget", "HiddenTarget", "LateTarget"}))
        << "the one-shot request renders the hidden camera once";
    log.updates.clear();
    engine.RenderOneFrame();
    EXPECT_EQ(log.updates, (std::vector<std::string>{"EarlyTarget", "LateTarget"}));
    hidden.RequestRender();
    log.updates.clear();
    engine.RenderOneFrame();
    EXPECT_EQ(log.updates, (std::vector<std::string>{"EarlyTarget", "HiddenTarget", "LateTarget"}));

    Ogre::Viewport* old = late.GetViewport();
    late.SetRenderTarget(nullptr);
    EXPECT_EQ(late.GetViewport(), nullptr);
    EXPECT_EQ(lateTarget.GetRenderTarget()->getViewport(0), old) << "the old viewport stays on the old target";
    log.updates.clear();
    engine.RenderOneFrame();
    // The late target still has its viewport but is no longer updated without its camera; the
    // hidden camera's request was spent in the frame before.
    EXPECT_EQ(log.updates, (std::vector<std::string>{"EarlyTarget"}));
    // The log is declared after the targets and so destroyed first, while a target keeps plain
    // pointers to its listeners.
    for (RenderTextureHolder* h : {&lateTarget, &earlyTarget, &hiddenTarget})
        h->GetRenderTarget()->removeListener(&log);
}

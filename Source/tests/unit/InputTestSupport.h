#pragma once
// The demo-sized site of the game scene on an Ogre root without a display,
// its camera looking down on a chosen point, and a window, mouse and tooltip
// that the test sets and reads.
#include <gtest/gtest.h>
#include <OGRE/OgreCamera.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Lego/LegoDirection.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Floor.h"
#include "Construction/Scene/Lego.h"
#include "Construction/Scene/Room.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Input/IInputSurface.h"
#include "Core/Scene/GameScene.h"
#include "TestFiles.h"
#include "unit/GraphicsHeadless.h"

namespace InputTests {

using Build::GridPosition;

class FakeSurface : public Build::IInputSurface {
public:
    std::pair<float, float> GetRelativeMousePosition() override { return mouse; }
    std::pair<int, int> GetMousePosition() override {
        return {int(mouse.first * float(window.first)), int(mouse.second * float(window.second))};
    }
    std::pair<int, int> GetWindowSize() override { return window; }
    bool IsMouseOnScene() override { return onScene; }
    bool IsMouseOverGUI() override { return overGUI; }
    void SetCursor(const std::string& image) override { cursor = image; }
    Tarnwick::BaseActor* PickActor(float, float) override { return actorUnderMouse; }
    float GetFrameTime() override { return frameTime; }
    float GetTooltipDelay() override { return tooltipDelay; }
    void SetTooltipDelay(float seconds) override { tooltipDelay = seconds; }
    void SetTooltipText(const std::string& text) override {
        tooltipShown = false;
        tooltipText = text;
    }
    void ShowTooltip() override { tooltipShown = true; }
    std::string GetActorText(Tarnwick::BaseActor* actor) override { return actor ? "actor" : ""; }

    std::pair<float, float> mouse{0.5f, 0.5f};
    std::pair<int, int> window{1024, 768};
    bool onScene = true, overGUI = false;
    std::string cursor;
    Tarnwick::BaseActor* actorUnderMouse = nullptr;
    float frameTime = 0.1f;
    float tooltipDelay = 0.5f;
    std::string tooltipText = "unset";
    bool tooltipShown = false;
};

// The default site: 40 x 40 cells from (-200, -150, -200), floors 0 to 37, the
// ground floor 5; a cell is 10 wide and a floor 30 high.
struct SiteFixture : ::testing::Test {
    SiteFixture() {
        GraphicsHeadless::DemoMeshes();
        namespace fs = std::filesystem;
        fs::create_directories("Data/Configuration");
        fs::copy_file(fs::path(SOURCE_ROOT) / "Data/Configuration/Lego.xml", "Data/Configuration/Lego.xml",
                      fs::copy_options::overwrite_existing);
        camera = std::make_shared<Build::GameCamera>("~GameCamera");
        scene().SetCamera(camera);
        dir.Write("metrics.xml", R"(<LEVELS><LEVEL name="test">
            <BUILDING_SITE minx="-200" miny="-150" minz="-200" maxx="200" maxy="1000" maxz="200"
                           entryx="0" entryy="0" entryz="200"/></LEVEL></LEVELS>)");
        for (const char* name : {"areas.xml", "climate.xml", "graphics.xml"}) dir.Write(name, "<NONE/>");
        scene().Load(dir.File("metrics.xml"), dir.File("areas.xml"), dir.File("climate.xml"), dir.File("graphics.xml"),
                     "test");
        camera->SetCurrentFloor(scene().GetGroundFloor());
    }
    ~SiteFixture() override {
        Build::BuildingSiteScene::DeleteInstance();
        scene().SetCamera(nullptr);
        Build::GameScene::DeleteInstance();
    }
    static Build::GameScene& scene() { return Build::GameScene::GetInstance(); }

    // The camera high above the point, looking down (a hair off the vertical,
    // which the fixed yaw axis cannot look along).
    void LookDownAt(float x, float z) {
        camera->SetFixedYawAxis(std::nullopt);
        camera->CameraNode::SetPosition(Tarnwick::Graphics::Point3(x, 500, z));
        camera->LookAt(Tarnwick::Graphics::Point3(x, -1000, z + 0.01f));
    }
    // The world centre of a block's cell (x, z).
    static float CellCentreX(int x) { return -200.0f + 10.0f * float(x) + 5.0f; }
    static float CellCentreZ(int z) { return -200.0f + 10.0f * float(z) + 5.0f; }
    // A component in the cell of the block on the layer.
    static void Fill(const GridPosition& block, int32_t layer) {
        Build::GameScene::GetInstance()
            .GetPartitionNode(block, layer)
            .GetOrCreateComponent(Build::LegoKind::Floor02, Build::LegoDirections::Unspecified);
    }

    TestFiles::TempDir dir;
    std::shared_ptr<Build::GameCamera> camera;
    FakeSurface surface;
};

inline std::string Text(const GridPosition& b) {
    return std::to_string(b.x) + " " + std::to_string(b.floor) + " " + std::to_string(b.z);
}

} // namespace InputTests

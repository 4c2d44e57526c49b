// The mouse on the demo level with the game engine in this test process, in a
// window of a private X server driven by xdotool: a hired worker under the
// pointer shows its tooltip, a click selects it and, with manual moving on, a
// click on the ground sends it walking there, but not into the delivery area's
// aisle; a click that comes with its move acts where the pointer went; a drag
// in a tracing mode previews its rectangle. The delivery area lies at the
// south entry, shows the stacks put on it, and a quick save brings them back.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <OGRE/OgreFrameListener.h>
#include <boost/signals2/connection.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Floor.h"
#include "Construction/Scene/Room.h"
#include "Construction/Scene/RoomLayer.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Scene/Lego.h"
#include "Construction/Scene/Partition.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Input/IInputManagerTrace.h"
#include "Core/Input/IInputSurface.h"
#include "Core/Input/InputManagerModeNormal.h"
#include "Core/LocaleFolders.h"
#include "Core/Shell/StartUp.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "UI/Interface/InfoWindow.h"
#include "Graphics/GUIWidgetHandler.h"
#include "InProcessLevelTest.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Mechanics/Logistics/DeliveryArea.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Graphics/Actor.h"
#include "Graphics/Engine.h"
#include "Graphics/InputListener.h"
#include "MessageBox.h"
#include "Text/TextResourceReader.h"
#include "Tools/Stream.h"
#include "UI/Interface/GameUI.h"
#include "UI/Interface/InfoTextDisplay.h"

namespace fs = std::filesystem;
using namespace Build;

namespace {

// A tracing mode as the site's tracing modes use the base: a press anchors a
// rectangle of 2 x 2 items on a grid of 2, a drag grows it strip by strip
// with previews on the blueprint layer, the release keeps it.
class RectangleTraceMode : public IInputManagerTrace {
public:
    static constexpr LegoComponentType Mark = LegoKind::Floor_Preview;

    RectangleTraceMode() {
        SetGridSteps(2, 2);
        m_roomLayer = RoomLayer::Blueprint;
    }
    void OnLeftButtonDownIdle() override {
        auto [x, y] = Surface().GetMousePosition();
        PointerBlock(m_anchorBlock, MousePosition(short(x), short(y)));
        m_hoverBlock = m_anchorBlock;
        m_hasHover = true;
        RectFromAnchor(m_traceRect, m_anchorBlock, m_anchorBlock, GridPoint(2, 2));
        PreviewRect(m_traceRect, m_floor, Mark, 0, m_roomLayer);
        SetState(Tracing);
    }
    bool OnLeftDragTracing(const MousePosition& position, const MouseMotion& motion) override {
        if (!IInputManagerTrace::OnLeftDragTracing(position, motion)) return false;
        Rectangle next;
        RectFromAnchor(next, m_hoverBlock, m_anchorBlock, GridPoint(2, 2));
        std::vector<Rectangle> strips;
        std::vector<bool> grown;
        DiffRectangles(next, m_traceRect, strips, grown, RectZone());
        for (size_t i = 0; i < strips.size(); ++i)
            if (grown[i])
                PreviewRect(strips[i], m_floor, Mark, 0, m_roomLayer);
            else
                CancelPreviewRect(strips[i], m_floor, m_roomLayer);
        m_traceRect = next;
        return true;
    }
    void OnLeftButtonUpTracing() override {
        IInputManagerTrace::OnLeftButtonUpTracing();
        SetState(Idle);
    }
};

class InGameMouseTest : public GameTests::InProcessLevelTest {
protected:
    InGameMouseTest() : InProcessLevelTest("ingame", true) {}
    void SetUp() override {
        InProcessLevelTest::SetUp();
        if (game) HireDemoWorkers(), Frames(5);
    }
    void Click(int button) {
        X("mousedown " + std::to_string(button));
        Frames(2);
        X("mouseup " + std::to_string(button));
        Frames(2);
    }
    InputManagerModeNormal& Normal() {
        return *dynamic_cast<InputManagerModeNormal*>(game->GetInputMode(GameEngine::ModeNormal));
    }
    // The level's first hire, once he stands at the delivery area's arrival strip.
    Tarnwick::Graphics::Actor* HiredWorker() {
        const auto& employed = game->GetHumanResource()->GetEmployed();
        if (employed.empty() || !employed.front()->GetWorker()) return nullptr;
        auto* worker = dynamic_cast<Tarnwick::Graphics::Actor*>(employed.front()->GetWorker()->GetActor());
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (worker && worker->IsBusy() && std::chrono::steady_clock::now() < until) Frames(1);
        return worker && !worker->IsBusy() ? worker : nullptr;
    }
    // The game's cursor on the centre of a block.
    bool PointAtBlock(const GridPosition& block) {
        const GameScene::Point centre = GameScene::GetInstance().GetBlockCentre(block, true);
        auto [x, y] =
            Engine().WorldToScreen(Tarnwick::Graphics::Point3(centre.x, centre.y, centre.z), game->GetCamera().get());
        if (!PointAt(int(x * 1024), int(y * 768))) return false;
        Frames(2);
        return true;
    }
    // The game's cursor on the worker's body, a little above its feet.
    bool PointAtWorker(Tarnwick::Graphics::Actor* worker) {
        if (!worker) return false;
        Tarnwick::Graphics::Point3 body = worker->GetPosition();
        body.y += 8;
        auto [x, y] = Engine().WorldToScreen(body, game->GetCamera().get());
        if (!PointAt(int(x * 1024), int(y * 768))) return false;
        Frames(2);
        return Normal().GetHoveredActor() == worker;
    }
    static float Distance(const Tarnwick::Graphics::Point3& a, const Tarnwick::Graphics::Point3& b) {
        const float dx = a.x - b.x, dz = a.z - b.z;
        return std::sqrt(dx * dx + dz * dz);
    }
    static CEGUI::Tooltip* RootTooltip() {
        CEGUI::Window* root = Engine().GetGUISheet();
        return root ? root->getTooltip() : nullptr;
    }
};

} // namespace

TEST_F(InGameMouseTest, TheWorkerUnderThePointerShowsItsTooltipAndAClickSelectsIt) {
    Tarnwick::Graphics::Actor* worker = HiredWorker();
    ASSERT_TRUE(PointAtWorker(worker));
    EXPECT_EQ(Normal().GetHoveredActor(), worker);
    const CEGUI::Image* cursor = CEGUI::System::getSingleton().getDefaultGUIContext().getMouseCursor().getImage();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(std::string(cursor->getName().c_str()), "TambleLook/MouseSelect");
    // The tooltip comes after its delay, though the root window lets the mouse through.
    Frames(40);
    CEGUI::Tooltip* tooltip = RootTooltip();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_TRUE(tooltip->isVisible());
    EXPECT_EQ(std::string(tooltip->getText().c_str()), static_cast<Tarnwick::BaseActor*>(worker)->GetName());
    Shot("tooltip");
    Click(1);
    EXPECT_EQ(Normal().GetSelectedActor(), worker);
    // Empty ground hides it at once and keeps the selection.
    ASSERT_TRUE(PointAt(200, 600));
    Frames(2);
    EXPECT_EQ(Normal().GetHoveredActor(), nullptr);
    EXPECT_FALSE(tooltip->isVisible());
    EXPECT_EQ(Normal().GetSelectedActor(), worker);
}

// Each crew's flag stands at its rally point; a click on it selects that crew.
TEST_F(InGameMouseTest, AClickOnACrewsFlagSelectsTheCrew) {
    for (const uint8_t crew : {2, 1}) {
        SCOPED_TRACE(int(crew));
        ASSERT_NO_FATAL_FAILURE(SelectCrewBySymbol(game->GetCrewManagement()->GetCrew(crew)));
        ParkThePointer();
    }
}

TEST_F(InGameMouseTest, WithManualMovingOnAClickOnAFarBlockSendsTheSelectedWorkerThere) {
    Tarnwick::Graphics::Actor* worker = HiredWorker();
    ASSERT_TRUE(PointAtWorker(worker));
    Click(1);
    ASSERT_EQ(Normal().GetSelectedActor(), worker);
    std::vector<GridPosition> asked;
    Normal().SetBlockInspector([&](const GridPosition& block) { asked.push_back(block); });
    // Off until switched on: a click on the ground only asks about the block.
    const Tarnwick::Graphics::Point3 start = worker->GetPosition();
    ASSERT_TRUE(PointAt(512, 384)); // the site's middle
    Frames(2);
    Click(1);
    Frames(40);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_LT(Distance(worker->GetPosition(), start), 0.5f) << "the worker moved without manual moving";
    // Switched on, the same click sends the worker to the picked point, and it walks.
    game->SetNormalModeOption(true);
    Click(1);
    ASSERT_EQ(asked.size(), 2u);
    const GameScene::Point centre = GameScene::GetInstance().GetBlockCentre(asked.back(), false);
    const Tarnwick::Graphics::Point3 target(centre.x, 0, centre.z);
    const float far = Distance(start, target);
    ASSERT_GT(far, 50.0f);
    Frames(90);
    const float walked = Distance(worker->GetPosition(), start);
    Shot("walking");
    EXPECT_GT(walked, 10.0f) << "the worker does not walk";
    EXPECT_LT(Distance(worker->GetPosition(), target), far - 10.0f) << "the worker walks elsewhere";
}

TEST_F(InGameMouseTest, AClickThatComesWithItsMoveAsksAboutTheBlockUnderTheNewPosition) {
    std::vector<GridPosition> asked;
    Normal().SetBlockInspector([&](const GridPosition& block) { asked.push_back(block); });
    ASSERT_TRUE(PointAt(300, 600));
    Frames(2);
    Click(1);
    // The move and the click in one go: the game reads them in one frame's input.
    X("mousemove_relative -- 400 -250 click 1");
    Frames(4);
    EXPECT_EQ(Cursor(), (std::pair<int, int>{700, 350}));
    // The same point clicked again once the move has been seen.
    Click(1);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_FALSE(asked[0] == asked[1]) << "the click asked about the block of the old position";
    EXPECT_TRUE(asked[1] == asked[2]) << asked[1].x << "," << asked[1].z << " against " << asked[2].x << ","
                                      << asked[2].z;
}

TEST_F(InGameMouseTest, ADragInATracingModePreviewsTheRectangleSnappedToTheGrid) {
    // The tracing mode takes the mouse beside the normal mode.
    // On the floor above the ground, whose plane the previews lie on.
    RectangleTraceMode mode;
    const int16_t floor = int16_t(GameScene::GetInstance().GetGroundFloor() + 1);
    game->SetCurrentFloor(floor);
    mode.SetFloor(floor);
    // The tracing modes show the blueprint layer.
    game->SetDisplayedLayer(RoomLayer::Blueprint);
    auto input = Engine().GetInputListener();
    boost::signals2::scoped_connection press =
        input->MousePressed[0].connect([&](const OIS::MouseEvent&) { mode.OnLeftButtonDown(); });
    boost::signals2::scoped_connection drag =
        input->MouseDragged[0].connect([&](const IInputManager::MousePosition& p, const IInputManager::MouseMotion& m) {
            return GameEngine::ForwardLeftDrag(mode, p, m);
        });
    boost::signals2::scoped_connection release =
        input->MouseReleased[0].connect([&](const OIS::MouseEvent&) { mode.OnLeftButtonUp(); });
    ASSERT_TRUE(PointAt(420, 330));
    Frames(2);
    const fs::path before = Shot("before");
    X("mousedown 1");
    Frames(3);
    for (int i = 0; i < 12; ++i) {
        X("mousemove_relative -- 15 10");
        Frames(2);
    }
    Frames(5);
    Shot("tracing");
    X("mouseup 1");
    Frames(3);
    // The rectangle holds both ends, in whole items of the grid.
    const Rectangle rect = mode.GetTraceRect();
    EXPECT_EQ(rect.x0 % 2, 0);
    EXPECT_EQ(rect.z0 % 2, 0);
    EXPECT_EQ(rect.x1 % 2, 0);
    EXPECT_EQ(rect.z1 % 2, 0);
    EXPECT_GT(rect.GetWidth() * rect.GetDepth(), 16);
    EXPECT_TRUE(rect.HoldsCell(mode.GetAnchorBlock().x, mode.GetAnchorBlock().z));
    EXPECT_TRUE(rect.HoldsCell(mode.GetHoverBlock().x, mode.GetHoverBlock().z));
    EXPECT_GT(GameTests::DifferingPixels(before, folder / "tracing.png", 5), 5000) << "no preview to be seen";
    // Its cells, and only those, show the preview on the blueprint layer.
    Room* blueprint = BuildingSiteScene::GetInstance().GetFloor(floor).FindRoom(RoomLayer::Blueprint);
    ASSERT_NE(blueprint, nullptr);
    int inside = 0, outside = 0;
    for (int x = rect.x0 - 4; x < rect.x1 + 4; ++x)
        for (int z = rect.z0 - 4; z < rect.z1 + 4; ++z)
            if (Lego* lego = blueprint->FindLego(int16_t(x), int16_t(z)); lego && lego->GetPreviewComponent())
                ++(rect.HoldsCell(x, z) ? inside : outside);
    EXPECT_EQ(inside, rect.GetWidth() * rect.GetDepth());
    EXPECT_EQ(outside, 0);
}

TEST_F(InGameMouseTest, WithManualMovingOnAClickInTheDeliveryAreasAisleSendsNobody) {
    Tarnwick::Graphics::Actor* worker = HiredWorker();
    ASSERT_TRUE(PointAtWorker(worker));
    Click(1);
    ASSERT_EQ(Normal().GetSelectedActor(), worker);
    // The selection opens the crew's info window over the aisle: the player moves it aside.
    Tarnwick::GUIWidgetHandler::GetInstance()
        .GetWidget(Build::InfoWindow::WindowName)
        ->setPosition(CEGUI::UVector2(CEGUI::UDim(0.6f, 0), CEGUI::UDim(0.5f, 0)));
    Frames(2);
    game->SetNormalModeOption(true);
    std::vector<GridPosition> asked;
    Normal().SetBlockInspector([&](const GridPosition& block) { asked.push_back(block); });
    std::shared_ptr<DeliveryArea> area = game->GetDeliveryArea();
    ASSERT_TRUE(area);
    const Tarnwick::Graphics::Point3 start = worker->GetPosition();
    // Trucks unload in the aisle: a click there asks about its block and sends no one.
    ASSERT_TRUE(PointAtBlock(GridPosition(22, GameScene::GetInstance().GetGroundFloor(), 33)));
    Click(1);
    Frames(40);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(area->IsInAisle(asked.back())) << asked.back().x << "," << asked.back().z;
    EXPECT_LT(Distance(worker->GetPosition(), start), 0.5f) << "the worker was sent into the aisle";
    // Off the aisle, on the arrival strip, the same click sends it.
    ASSERT_TRUE(PointAtBlock(GridPosition(26, GameScene::GetInstance().GetGroundFloor(), 27)));
    Click(1);
    Frames(40);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_FALSE(area->IsInAisle(asked.back()));
    EXPECT_GT(Distance(worker->GetPosition(), start), 5.0f) << "the worker does not walk";
}

TEST_F(InGameMouseTest, TheDeliveryAreaLiesAtTheSouthEntryShowsItsStacksAndAQuickSaveBringsThemBack) {
    std::shared_ptr<DeliveryArea> area = game->GetDeliveryArea();
    ASSERT_TRUE(area);
    EXPECT_EQ(area->GetDirection(), LegoDirections::South);
    EXPECT_EQ(area->GetFrame().GetRectangle(), Rectangle(12, 31, 29, 40));
    GameScene& scene = GameScene::GetInstance();
    const int16_t ground = scene.GetGroundFloor();
    auto holds = [&](int x, int z, LegoComponentType type) {
        Lego* lego = scene.FindPartitionNode(GridPosition(int16_t(x), ground, int16_t(z)), RoomLayer::Default);
        return lego && lego->FindComponent(type);
    };
    EXPECT_TRUE(holds(12, 31, LegoKind::Discharge3x3_01)) << "a unit's marker";
    EXPECT_TRUE(holds(18, 35, LegoKind::Discharge1x1_01)) << "a margin";
    EXPECT_TRUE(holds(19, 31, LegoKind::ConstructionSiteEntry01)) << "the entry";
    EXPECT_NE(area->GetWorkerZoneMesh(), nullptr) << "the workers' strip";
    // The hires idle on the arrival strip, swaying: hidden, also in the save, they leave the pictures alone.
    for (const auto& record : game->GetHumanResource()->GetEmployed())
        if (Worker* hired = record->GetWorker(); hired && hired->GetActor()) hired->GetActor()->SetVisible(false);
    // The pointer away from the view's edges, where it would scroll.
    ASSERT_TRUE(PointAt(GameTests::LevelParked.x, GameTests::LevelParked.y));
    Frames(5);
    const fs::path empty = Shot("delivery-empty");
    // The units' painted lines and the arrival strip.
    EXPECT_GT(GameTests::PixelsNear(empty, "#f2d933", 8), 300);
    EXPECT_GT(GameTests::PixelsNear(empty, "#8cccf2", 8), 3000);

    const int32_t cement = Logistics::GetMaterialTypeFromString("Cement");
    const int32_t steel = Logistics::GetMaterialTypeFromString("Steel");
    EXPECT_EQ(area->DeliverInstantly(cement, 60), 0);
    EXPECT_EQ(area->DeliverInstantly(steel, 48), 0);
    Frames(5);
    const fs::path stacked = Shot("delivery-stacked");
    EXPECT_GT(GameTests::DifferingPixels(empty, stacked, 5), 1000) << "no stacks to be seen";

    ASSERT_TRUE(game->QuickSave(1));
    area->ReserveRemove(cement, 60, 1);
    area->CommitRemove(cement, 60);
    Frames(5);
    EXPECT_GT(GameTests::DifferingPixels(stacked, Shot("delivery-taken"), 5), 300) << "the cement did not go";
    ASSERT_TRUE(game->QuickLoad(1));
    Frames(5);
    EXPECT_EQ(area->GetAvailableQuantity(cement, 1), 60);
    EXPECT_EQ(area->GetAvailableQuantity(steel, 1), 48);
    // The info line over the site tells of the save and the load for two seconds.
    CEGUI::Window* info = game->GetGameUI()->GetInfoTextDisplay()->GetWindow();
    for (int frame = 0; frame < 1000 && !info->getText().empty(); ++frame) Frames(1);
    EXPECT_TRUE(info->getText().empty()) << info->getText();
    Frames(2);
    const fs::path loaded = Shot("delivery-loaded");
    // The site as it was (the bar shows the pause the load leaves, and the
    // crews' page beside the view the loaded crew's icon).
    const GameTests::Area site{GameTests::LevelView.x, GameTests::LevelView.y, 840, GameTests::LevelView.h};
    GameTests::Crop(stacked, site.x, site.y, site.w, site.h, folder / "stacked-site.png");
    GameTests::Crop(loaded, site.x, site.y, site.w, site.h, folder / "loaded-site.png");
    EXPECT_LT(GameTests::DifferingPixels(folder / "stacked-site.png", folder / "loaded-site.png", 5), 100)
        << "the stacks did not come back as they were";
}

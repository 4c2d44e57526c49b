// The player hangs a hoist and a discharge spout against a scaffold beside
// the plot, in the demo level's window: both machines show where they hang.
#include <gtest/gtest.h>
#include <filesystem>
#include "Construction/BuildingSite.h"
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Scene/Lego.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Input/InputManagerModePlaceHanging.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Entities/Scene/DischargeSpout.h"
#include "InProcessLevelTest.h"

namespace fs = std::filesystem;
using namespace Build;

namespace {

// Runs the level inside the test's own process: input goes through the window as a player's would,
// while the results are read straight from the game's objects. Frames has to run between the two,
// so that the game handles the input before its state is checked.
class HangingWindowTest : public GameTests::InProcessLevelTest {
protected:
    HangingWindowTest() : InProcessLevelTest("hanging", true) {}

    // A scaffold of three floors at the cell north of the preview's.
    static void Scaffold(int16_t x, int16_t z) {
        GameScene& scene = GameScene::GetInstance();
        const int16_t ground = scene.GetGroundFloor();
        // Scaffold(6, 20) tags the nodes at x 6, z 21 on floors ground to ground + 2.
        for (int16_t floor = ground; floor < ground + 3; ++floor)
            scene.GetPartitionNode(GridPosition(x, floor, int16_t(z + 1)), RoomLayer::Building).SetSettledTag(23);
    }
    // A failed ASSERT here leaves only this helper, not the test, which is why the test checks the
    // site's list after each call.
    void HangAt(const char* type, const GridPosition& cell) {
        game->StartItemPlacement(type);
        ASSERT_EQ(game->GetCurrentInputMode(), GameEngine::ModePlaceHanging);
        auto* mode = dynamic_cast<InputManagerModePlaceHanging*>(game->GetInputMode(GameEngine::ModePlaceHanging));
        ASSERT_TRUE(mode && mode->GetItem());
        ASSERT_TRUE(PointAtCell(cell.x, cell.floor, cell.z, true));
        Frames(3);
        // The preview must stand on the wanted cell before the click, or the machine would be hung
        // somewhere else.
        ASSERT_EQ(mode->GetItem()->GetCentre(), cell);
        EXPECT_EQ(mode->GetCursorImage(), InputManagerPlaceFixedSizeItem::ValidCursor);
        X("click 1");
        Frames(5);
    }
};

} // namespace

TEST_F(HangingWindowTest, AHoistAndASpoutHangAgainstAScaffoldAndShow) {
    const int16_t ground = GameScene::GetInstance().GetGroundFloor();
    BuildingSite& site = *game->GetBuildingSite();
    // The pointer rests at the same spot for both pictures, so its own position adds nothing to
    // the difference.
    X("mousemove 1000 740");
    Frames(5);
    const fs::path before = Shot("before");

    // Beside the plot, clear of the welcome message.
    Scaffold(6, 20);
    Scaffold(12, 20);
    HangAt(InputManagerModePlaceHanging::HoisterType, GridPosition(6, ground, 20));
    ASSERT_EQ(site.GetHoists().size(), 1u);
    HangAt(InputManagerModePlaceHanging::DischargeType, GridPosition(12, ground, 20));
    ASSERT_EQ(site.GetDischargeSpouts().size(), 1u);
    auto* spout = dynamic_cast<DischargeSpout*>(site.GetDischargeSpouts()[0]);
    ASSERT_NE(spout, nullptr);
    // The spout was hung on the ground floor, yet its top is the scaffold's third and highest
    // floor, ground + 2.
    EXPECT_EQ(spout->GetTopFloor(), ground + 2);
    EXPECT_EQ(spout->GetSegments().size(), 1u);
    X("key Escape");
    X("mousemove 1000 740");
    Frames(10);
    const fs::path after = Shot("hung");
    EXPECT_GT(GameTests::DifferingPixels(before, after, 10), 100);
}

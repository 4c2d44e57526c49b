// The stair core on the demo level, with the game engine in this test
// process and the player's input through a private X server: once the dig is
// confirmed, each floor of the pit is traced as cellar, the stair core picked
// on the floor's check list and placed whole in it, and the list's validation
// button, enabled once every line holds, validates the floor; on the ground
// floor the core is picked and placed in the traced hall the same way.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <memory>
#include <string>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorConnexion.h"
#include "Construction/Sectors/SectorFixed.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Core/Input/InputManagerModeSector.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "InProcessLevelTest.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "TreeView.h"
#include "UI/CheckLists/CheckListWindow.h"

using namespace Build;
using BuildingConstruction::BuildingManager;

namespace {

class StairCoreWindowTest : public GameTests::InProcessLevelTest {
protected:
    StairCoreWindowTest() : InProcessLevelTest("staircore", true) {}
    void SetUp() override {
        InProcessLevelTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) {
            ASSERT_NO_FATAL_FAILURE(DigThePlot());
        }
    }
    InputManagerModeSector* Mode() {
        return dynamic_cast<InputManagerModeSector*>(game->GetInputMode(GameEngine::ModeSector));
    }
    CheckListWindow* ListWindow() {
        InputManagerModeSector* mode = Mode();
        if (!mode || !mode->GetCheckList()) return nullptr;
        return dynamic_cast<CheckListWindow*>(mode->GetCheckList()->GetView());
    }
    void Click(int x, int y) {
        ASSERT_TRUE(PointAt(x, y));
        X("click 1");
        Frames(5);
    }
    void ClickOn(const CEGUI::Window* window) {
        const CEGUI::Rectf area = window->getUnclippedOuterRect().get();
        ASSERT_NO_FATAL_FAILURE(Click(int(area.getPosition().d_x + area.getWidth() / 2),
                                      int(area.getPosition().d_y + area.getHeight() / 2)));
    }
    // A click on the line of the type's rules in the floor's check list.
    void PickOnTheList(const ISectorInfo& type) {
        InputManagerModeSector* mode = Mode();
        ASSERT_TRUE(mode && mode->GetCheckList());
        CheckListItem* item = mode->GetCheckList()->GetRootItem()->FindItem(&type);
        ASSERT_TRUE(item && item->GetNode()) << type.GetName() << " has no line";
        const auto* node = reinterpret_cast<const CEGUI::TreeView::Node*>(item->GetNode());
        const CEGUI::Rectf line = node->getRect();
        ASSERT_NO_FATAL_FAILURE(Click(int(line.left() + 20), int((line.top() + line.bottom()) / 2)));
    }
    // The core placed whole with its centre on the cell: the pointer brings
    // the preview there, a click places it.
    void PlaceCoreAt(int16_t x, int16_t floor, int16_t z) {
        ASSERT_TRUE(PointAtCell(x, floor, z));
        Frames(3);
        X("click 1");
        Frames(5);
    }
    // The texts of the lines that do not hold, for a failure's message.
    static std::string Unmet(const CheckListItem& item) {
        std::string texts;
        for (const auto& child : item.GetChildren()) texts += Unmet(*child);
        if (item.IsCheckable() && !item.IsSatisfied()) texts += " \"" + item.GetText() + "\"";
        return texts;
    }
    // The floor's sector that holds the cell carries a core of the type.
    static bool HoldsCore(int16_t floor, const GridPoint& cell, const ISectorInfo& core) {
        std::shared_ptr<Sector> host;
        if (!BuildingManager::GetInstance().GetSectorGrid(floor)->FindSectorAt(cell, host)) return false;
        for (const auto& fixed : host->GetFixedSectors())
            if (fixed->GetSectorType() == &core) return true;
        return false;
    }
};

} // namespace

TEST_F(StairCoreWindowTest, EachFloorOpensOntoItsStairCoreAndTheListValidatesIt) {
    BuildingManager& manager = BuildingManager::GetInstance();
    const Project* project = ProjectManager::GetInstance().GetCurrentProject();
    ASSERT_TRUE(project);
    ISectorInfo& core = project->GetSectorInfo("StairCore");
    const Rectangle plot = manager.GetExcavationArea()->GetFootprint().GetBoundingBox();
    ASSERT_GE(plot.GetWidth(), 6);
    ASSERT_GE(plot.GetDepth(), 4);
    const auto middleX = int16_t((plot.x0 + plot.x1) / 2), middleZ = int16_t((plot.z0 + plot.z1) / 2);
    const int16_t ground = GameScene::GetInstance().GetGroundFloor();

    // The architect's rooms' node: the sector mode on the pit's lowest floor.
    ASSERT_NO_FATAL_FAILURE(EnterTheSectorMode());
    for (int16_t floor = manager.GetLowestFloor(); floor < ground; ++floor) {
        SCOPED_TRACE("floor " + std::to_string(floor));
        ASSERT_EQ(Mode()->GetFloor(), floor);
        ASSERT_EQ(Mode()->GetSectorType()->GetName(), "Cellar");
        ASSERT_NO_FATAL_FAILURE(TraceCells(plot, floor));
        ASSERT_TRUE(ListWindow());
        EXPECT_TRUE(ListWindow()->GetValidationButton()->isDisabled()) << "no stair core yet";
        ASSERT_NO_FATAL_FAILURE(PickOnTheList(core));
        ASSERT_EQ(Mode()->GetSectorType(), &core);
        EXPECT_EQ(Mode()->GetTool(), InputManagerModeSector::PlaceFixed);
        ASSERT_NO_FATAL_FAILURE(PlaceCoreAt(middleX, floor, middleZ));
        ASSERT_TRUE(HoldsCore(floor, GridPoint(middleX, middleZ), core));
        X("mousemove 1000 740");
        Frames(5);
        Shot("cellar-" + std::to_string(floor));
        ASSERT_TRUE(ListWindow());
        CEGUI::Window* validation = ListWindow()->GetValidationButton();
        ASSERT_FALSE(validation->isDisabled()) << "unmet:" << Unmet(*Mode()->GetCheckList()->GetRootItem());
        ASSERT_NO_FATAL_FAILURE(ClickOn(validation));
        EXPECT_TRUE(manager.GetSectorGrid(floor)->IsValidated());
        EXPECT_EQ(manager.GetHighestActiveFloor(), floor);
    }

    // The ground floor: the mode keeps the core, whose floors are all; the
    // hall's line picks the hall, traced over the plot, then the core's line
    // the core, placed in it. The list then validates the ground floor too.
    ASSERT_EQ(game->GetCurrentInputMode(), GameEngine::ModeSector);
    ASSERT_EQ(Mode()->GetFloor(), ground);
    ISectorInfo& hall = project->GetSectorInfo("Hall");
    ASSERT_NO_FATAL_FAILURE(PickOnTheList(hall));
    ASSERT_EQ(Mode()->GetSectorType(), &hall);
    EXPECT_EQ(Mode()->GetTool(), InputManagerModeSector::TraceArea);
    ASSERT_NO_FATAL_FAILURE(TraceCells(plot, ground));
    ASSERT_NO_FATAL_FAILURE(PickOnTheList(core));
    ASSERT_EQ(Mode()->GetSectorType(), &core);
    ASSERT_NO_FATAL_FAILURE(PlaceCoreAt(middleX, ground, middleZ));
    X("mousemove 1000 740");
    Frames(5);
    Shot("hall");
    EXPECT_TRUE(HoldsCore(ground, GridPoint(middleX, middleZ), core));
    ASSERT_TRUE(ListWindow());
    CEGUI::Window* validation = ListWindow()->GetValidationButton();
    ASSERT_FALSE(validation->isDisabled()) << "unmet:" << Unmet(*Mode()->GetCheckList()->GetRootItem());
    ASSERT_NO_FATAL_FAILURE(ClickOn(validation));
    EXPECT_TRUE(manager.GetSectorGrid(ground)->IsValidated());
}

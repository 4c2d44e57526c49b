// The info window's item panels on the demo level with the game engine in
// this test process, in a window of a private X server: two offices traced on
// the ground floor and a phone placed on the site, the block the normal mode's
// click names opens the floor and its sector, the arrows page the sectors,
// and the phone shows its running cost and its credit.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <cstdlib>
#include <memory>
#include <string>
#include "Core/Scene/GameScene.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/Facility.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "InProcessLevelTest.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "UI/Interface/GameUI.h"
#include "UI/Interface/InfoWindow.h"
#include "UI/Interface/SectorNavigator.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "UI/Items/ItemBonus.h"
#include "UI/Items/ItemFacility.h"
#include "UI/Items/ItemManager.h"
#include "UI/Items/ItemSector.h"
#include "UI/Items/ItemWidgets.h"
#include "UI/Items/ItemWorker.h"
#include "UI/Organization/OrganizationControlBar.h"
#include "UI/Organization/OrganizationWindow.h"

using namespace Build;

namespace {

class ItemPanelsTest : public GameTests::InProcessLevelTest {
protected:
    ItemPanelsTest() : InProcessLevelTest("items") {}
    static CEGUI::Window* Widget(const std::string& name) {
        return Tarnwick::GUIWidgetHandler::GetInstance().GetWidget(name);
    }
    static std::string Text(const std::string& name) { return Widget(name)->getText().c_str(); }
    static void Press(const std::string& button) {
        CEGUI::WindowEventArgs args(Widget(button));
        Widget(button)->fireEvent(CEGUI::PushButton::EventClicked, args, CEGUI::PushButton::EventNamespace);
    }
    // With TERVANE_SCREENSHOT_DIR set, the picture of the window there.
    void Keep(const std::string& name) {
        const char* folder = std::getenv("TERVANE_SCREENSHOT_DIR");
        if (!folder) return;
        const std::string command =
            "import -display " + Display().Name() + " -window root " + std::string(folder) + "/" + name + ".png";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
};

} // namespace

TEST_F(ItemPanelsTest, ASectorBlockShowsItsFloorAndSectorAndAFacilityItsCostAndCredits) {
    ASSERT_NO_FATAL_FAILURE(DigThePlot());
    using BuildingConstruction::BuildingManager;
    BuildingManager& building = BuildingManager::GetInstance();
    const int16_t ground = building.GetLowestFloor();
    const auto grid = building.GetSectorGrid(ground);
    ASSERT_FALSE(grid->GetFloorZones().empty());
    const Rectangle plot = grid->GetFloorZones().front().GetBoundingBox();
    Project& project = ProjectManager::GetInstance().RequireCurrentProject();
    const Rectangle first(plot.x0, plot.z0, int16_t(plot.x0 + 4), int16_t(plot.z0 + 4));
    const Rectangle second(int16_t(plot.x0 + 5), plot.z0, int16_t(plot.x0 + 8), int16_t(plot.z0 + 3));
    ASSERT_TRUE(grid->AddSectorRectangle(first, project.GetSectorInfo("Office"), false));
    ASSERT_TRUE(grid->AddSectorRectangle(second, project.GetSectorInfo("Office"), false));
    // The facility stands on the site's ground beside the pit.
    const GridPosition phoneCorner(int16_t(plot.x1 + 6), GameScene::GetInstance().GetGroundFloor(), plot.z0);
    game->GetBuildingSite()->AddFacility(
        std::make_shared<Facility>(phoneCorner, GridPoint(1, 1), 1, 5, 0, LegoComponentType(0)));
    Frames(2);

    GameUI& ui = *game->GetGameUI();
    ASSERT_TRUE(ui.ShowInfoAtBlock(GridPosition(int16_t(plot.x0 + 1), ground, int16_t(plot.z0 + 1))));
    Frames(2);
    InfoWindow& window = *ui.GetInfoWindow();
    EXPECT_TRUE(Widget("MainInfoWindow")->isVisible());
    EXPECT_EQ(window.GetKind(), InfoWindow::Floors);
    EXPECT_EQ(Text("InfoFloor_itemFloor_floorText"), GameUI::GetFloorName(ground).c_str());
    EXPECT_EQ(Text("InfoFloor_itemFloor_itemSizeText"),
              "Surface: " + std::to_string(building.GetFloorSurface(ground)) + " m²");
    // The dig's work done, the pit's floor stands at its structure.
    EXPECT_EQ(Text("InfoFloor_itemFloor_itemWorkAdvanceText"), "Structure 0%");
    EXPECT_EQ(Text("InfoSector_itemSector_sectorSizeText"), "Surface: 16 m²");
    EXPECT_EQ(Text("InfoSector_quality_life_label").rfind("Life quality ", 0), 0u);
    EXPECT_TRUE(Widget("MainInfoWindow_iteratorButton_nextSecondary")->isVisible());
    Keep("item-panels-sector");
    Press("MainInfoWindow_iteratorButton_nextSecondary");
    Frames(2);
    EXPECT_EQ(window.GetSecondary(InfoWindow::Floors)->GetPosition(), 1);
    EXPECT_EQ(Text("InfoSector_itemSector_sectorSizeText"), "Surface: 9 m²");
    // An index beyond the floor's sectors leaves the widgets as they were.
    window.GetSecondary(InfoWindow::Floors)->SetIndex(7);
    EXPECT_EQ(Text("InfoSector_itemSector_sectorSizeText"), "Surface: 9 m²");
    // A project whose ecology variable is the usage writes no ecology label.
    const int32_t ecology = project.GetEcologyKeyFactor();
    Widget("InfoSector_quality_ecology_label")->setText("");
    project.SetEcologyKeyFactor(1);
    window.GetSecondary(InfoWindow::Floors)->SetIndex(1);
    EXPECT_EQ(Text("InfoSector_quality_ecology_label"), "");
    EXPECT_EQ(Text("InfoSector_quality_usage_label").rfind("Usage ", 0), 0u);
    project.SetEcologyKeyFactor(ecology);

    ASSERT_TRUE(ui.ShowInfoAtBlock(phoneCorner));
    Frames(2);
    EXPECT_EQ(window.GetKind(), InfoWindow::Building);
    EXPECT_FALSE(Text("InfoFacility_itemFacility_facilityText").empty());
    EXPECT_NE(Text("InfoFacility_itemFacility_facilityRegularCostText").find("50"), std::string::npos);
    auto* facility = static_cast<ItemFacility*>(window.GetSecondary(InfoWindow::Building)->GetPanel());
    ASSERT_NE(facility, nullptr);
    ASSERT_NE(facility->GetCreditWidget(5), nullptr);
    EXPECT_EQ(std::string(facility->GetCreditWidget(5)->getChildAtIdx(1)->getText().c_str()), "+4");
    Keep("item-panels-facility");
}

TEST_F(ItemPanelsTest, TheOrganisationWindowsPanelsLayTheirWidgetsOutInsideTheirColumns) {
    GameUI& ui = *game->GetGameUI();
    ui.ShowOrganizationWindow(true, 0);
    Frames(2);
    OrganizationWindow& window = *ui.GetOrganizationWindow();
    IOrganizationColumn* cvs = window.FindColumn(ColumnKind::CV);
    ASSERT_NE(cvs, nullptr);
    ASSERT_GE(cvs->GetItems().size(), 8u);
    const auto* first = dynamic_cast<const ItemWorker*>(cvs->GetItems().front());
    ASSERT_NE(first, nullptr);
    const WorkerInfo* record = game->GetHumanResource()->FindWorkerInfo(first->GetFirstName(), first->GetLastName());
    ASSERT_NE(record, nullptr);
    const std::string name = first->GetItemName();
    EXPECT_TRUE(first->GetWindow()->isEffectiveVisible());
    EXPECT_FALSE(Text(name + "_itemWorker_nameText").empty());
    EXPECT_FALSE(Text(name + "_itemWorker_salaryText").empty());
    EXPECT_EQ(ItemWidgets::GetImage(Widget(name + "_itemWorker_portraitIcon")), "Workmen/" + record->GetImage());
    EXPECT_EQ(ItemWidgets::GetImage(Widget(name + "_itemWorker_careerIcon")),
              "Advisors/" + record->GetCareerName() + "_" + record->GetRankName());
    // Each widget keeps its own place on the panel: the portrait in the
    // corner, the name beside it.
    const auto rect = [](const std::string& widget) { return Widget(widget)->getUnclippedOuterRect().get(); };
    const CEGUI::Rectf panel = first->GetWindow()->getUnclippedOuterRect().get();
    const CEGUI::Rectf portrait = rect(name + "_itemWorker_portraitIcon");
    EXPECT_FLOAT_EQ(portrait.left() - panel.left(), 4.0f);
    EXPECT_FLOAT_EQ(portrait.getWidth(), 48.0f);
    EXPECT_GE(rect(name + "_itemWorker_nameText").left(), portrait.right());
    // The list is longer than its column: the last panels are cut at the column's edge.
    const float bottom = cvs->GetColumnPanel()->getOuterRectClipper().bottom();
    for (const IItem* item : cvs->GetItems())
        EXPECT_LE(item->GetWindow()->getOuterRectClipper().bottom(), bottom + 0.5f) << item->GetItemName();
    Shot("organisation-cvs");

    // Hired, they stand in crew 1's column; the vehicle and bonus catalogues show their models.
    ASSERT_GT(HireDemoWorkers(1), 0);
    Frames(2);
    IOrganizationColumn* crew = window.FindColumn(ColumnKind::Crew, 1);
    ASSERT_NE(crew, nullptr);
    EXPECT_FALSE(crew->GetItems().empty());
    Shot("organisation-crew");
    window.GetControlBar().ClickFilter(OrganizationWindow::Vehicles, false);
    Frames(2);
    IOrganizationColumn* vehicles = window.FindColumn(ColumnKind::VehicleCatalog);
    ASSERT_NE(vehicles, nullptr);
    ASSERT_FALSE(vehicles->GetItems().empty());
    const std::string model = vehicles->GetItems().front()->GetItemName();
    EXPECT_EQ(rect(model + "_itemVehicleCatalog_vehicleIcon").getWidth(), 48.0f);
    EXPECT_TRUE(CEGUI::ImageManager::getSingleton().isDefined(
        ItemWidgets::GetImage(Widget(model + "_itemVehicleCatalog_vehicleIcon"))));
    // Dropped on crew 1's vehicles, the model is rented to the crew.
    IOrganizationColumn* rented = window.FindColumn(ColumnKind::Vehicle, 1);
    ASSERT_NE(rented, nullptr);
    rented->Drop(*IOrganizationColumn::LayoutOf(*vehicles->GetItems().front()));
    Frames(2);
    ASSERT_FALSE(rented->GetItems().empty());
    const std::string vehicle = rented->GetItems().front()->GetItemName();
    EXPECT_FALSE(Text(vehicle + "_itemVehicle_shortNameText").empty());
    EXPECT_EQ(rect(vehicle + "_itemVehicle_vehicleIcon").getWidth(), 48.0f);
    Shot("organisation-vehicles");
    game->GetCrewManagement()->AddBonusToCrew(1, 1);
    window.GetControlBar().ClickFilter(OrganizationWindow::Bonuses, false);
    window.GetControlBar().ClickCrewButton(1, false);
    Frames(2);
    IOrganizationColumn* bonuses = window.FindColumn(ColumnKind::Bonus, 1);
    ASSERT_NE(bonuses, nullptr);
    // The chief's authority gives the crew no bonus slot: the bonus's panel is shown by hand.
    IItem* bonus = ItemManager::GetInstance().GetItem(IItem::KindBonus, ItemBonus::BuildParameters("Shown", 1, 1));
    ASSERT_NE(bonus, nullptr);
    bonuses->AddItem(bonus, true);
    Frames(2);
    EXPECT_FALSE(Text(bonus->GetItemName() + "_itemBonus_bonusNormalText").empty());
    EXPECT_EQ(rect(bonus->GetItemName() + "_itemBonus_bonusIcon").getWidth(), 40.0f);
    for (const char* image : {"Advisors/Bonus", "Advisors/Meal"})
        EXPECT_TRUE(CEGUI::ImageManager::getSingleton().isDefined(image)) << image;
    Shot("organisation-bonuses");
    bonuses->RemoveItem(bonus, true);

    // The selected crew in the info window: the crew and its first member.
    ui.ShowOrganizationWindow(false, 0);
    game->GetCrewManagement()->SelectCrew(true, 1, nullptr);
    Frames(2);
    EXPECT_EQ(ui.GetInfoWindow()->GetKind(), InfoWindow::Crews);
    Shot("info-crew");
}

// The info window's page navigators on the null renderer: crews paged from
// position 1 round, a crew's members in the worker or the vehicle item of
// one container, floors with their sectors, and the site's facilities.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/Facility.h"
#include "Core/Messages/MessageIds.h"
#include "Entities/Vehicle.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Messenger.h"
#include "UI/Interface/BuildingNavigator.h"
#include "UI/Interface/CrewMemberNavigator.h"
#include "UI/Interface/CrewNavigator.h"
#include "UI/Interface/FacilityNavigator.h"
#include "UI/Interface/FloorNavigator.h"
#include "UI/Interface/SectorNavigator.h"
#include "UI/Items/ItemCrew.h"
#include "UI/Items/ItemFacility.h"
#include "UI/Items/ItemFloor.h"
#include "UI/Items/ItemSector.h"
#include "UI/Items/ItemServices.h"
#include "UI/Items/ItemVehicle.h"
#include "UI/Items/ItemWorker.h"
#include "model/LogisticsTestSupport.h"
#include "unit/HudTestSupport.h"

using namespace Build;
using BuildingConstruction::BuildingManager;

namespace {

// The crews selected, as message 56 tells them.
struct Selections : Tarnwick::IReceiver {
    // The messenger is handed this object's address, so the destructor has to unsubscribe before
    // the local goes out of scope.
    Selections() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~Selections() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    bool IsInterestedIn(unsigned id) const override { return id == MSG_CREW_SELECTED; }
    void HandleMessage(const Tarnwick::Message&) override { ++count; }
    int count = 0;
};

// Installs the item services around each test. They are given by address, so they are taken out
// again in TearDown, while the fixture's members still exist.
struct Navigators : HudTest::HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        services.crews = &crews;
        services.buildingSite = &site;
        ItemServices::Install(&services);
    }
    void TearDown() override {
        ItemServices::Install(nullptr);
        HudFixture::TearDown();
    }

    CrewManagement crews{"Data/Configuration/NoCrewIcons.xml"};
    BuildingSite site;
    ItemServices services;
};

} // namespace

TEST_F(Navigators, CrewsArePagedFromPositionOneRoundAndNotAtAllWithTheReserveAlone) {
    // Crew 0 is the reserve and takes position 0. Alone in the list, it leaves no position from 1
    // up to page to.
    crews.CreateCrew(0, "");
    CrewMemberNavigator members(IItem::ModeInfo);
    CrewNavigator navigator(IItem::ModeInfo, members);
    Selections selections;
    EXPECT_FALSE(navigator.HasNext());
    EXPECT_FALSE(navigator.HasPrevious());
    // Position 1 is already past the end of a list of one. SetIndex still accepts it, and neither
    // Next nor Previous may move it or post a selection.
    navigator.SetIndex(1);
    navigator.Next();
    navigator.Previous();
    EXPECT_EQ(navigator.GetPosition(), 1) << "no page onto the reserve crew or past the end";
    EXPECT_EQ(selections.count, 0);
    EXPECT_EQ(navigator.GetPanel(), nullptr);

    // The crews take positions 1, 2 and 3 behind the reserve. Their numbers differ from their
    // positions, so mixing up the two would show.
    for (uint8_t n : {4, 7, 9}) crews.CreateCrew(n, "");
    // Paging wraps between 1 and 3 and skips 0: next from 3 gives 1, previous from 1 gives 3.
    // Stepping back from the reserve's own position 0 also lands on 3.
    const struct {
        uint16_t from;
        bool next;
        uint16_t to;
    } pages[] = {{3, true, 1}, {1, false, 3}, {2, true, 3}, {2, false, 1}, {0, false, 3}};
    for (const auto& p : pages) {
        navigator.SetIndex(p.from);
        p.next ? navigator.Next() : navigator.Previous();
        EXPECT_EQ(navigator.GetPosition(), p.to) << p.from << (p.next ? " next" : " previous");
        // A page turn also selects the crew in the crew management: next from 3 ends at position
        // 1, so both sides must name crew 4.
        EXPECT_EQ(crews.GetSelectedCrew(), navigator.GetCrewId());
    }
    navigator.SetIndex(2);
    ASSERT_NE(navigator.GetCrewItem(), nullptr);
    EXPECT_EQ(navigator.GetCrewItem()->GetCrew(), 7);
    // The crew navigator passes its position on to the member navigator it was built with.
    EXPECT_EQ(members.GetCrewPosition(), 2);
    // The list ends at position 3. The item stays in existence for position 9, with only its
    // window hidden.
    navigator.SetIndex(9);
    EXPECT_FALSE(navigator.GetCrewItem()->GetWindow()->isVisible()) << "beyond the list";
}

TEST_F(Navigators, AWorkerThenAMachineTakeEachOthersPlaceInTheContainer) {
    crews.CreateCrew(0, "");
    crews.CreateCrew(1, "");
    WorkerInfo record;
    Worker worker(record);
    Vehicle machine("Truck");
    machine.SetVehicleModelName("excavator");
    machine.SetNumber(2);
    // Assigned in this order, the worker stands at place 0 and the machine at 1.
    crews.AssignToCrew(&worker, 1);
    crews.AssignToCrew(&machine, 1);
    CrewMemberNavigator members(IItem::ModeInfo);
    CEGUI::Window* container = Widgets().CreateWidget("DefaultWindow", "MembersContainer");
    members.SetCrewPosition(1);
    EXPECT_TRUE(members.HasNext());
    members.SetIndex(0);
    ASSERT_NE(members.GetWorkerItem(), nullptr);
    EXPECT_TRUE(members.IsShowingWorker());
    // From here on a page turn has to swap the panels inside the container by itself.
    members.AttachPanel(container);
    members.Next();
    EXPECT_FALSE(members.IsShowingWorker());
    ASSERT_NE(members.GetVehicleItem(), nullptr);
    // The name ends in the model name and the number set above, not in the "Truck" given to the
    // constructor.
    EXPECT_EQ(members.GetVehicleItem()->GetRegisteredName(), "_ItemVehicle|VehicleInfo|excavator|2");
    EXPECT_EQ(members.GetVehicleItem()->GetWindow()->getParent(), container);
    // The worker's item is kept without a parent, ready to be put back when its page returns.
    EXPECT_EQ(members.GetWorkerItem()->GetWindow()->getParent(), nullptr);
    // Place 1 is the last of two, so next wraps to 0, which is an ordinary page here, unlike the
    // reserve's place among the crews.
    members.Next();
    EXPECT_EQ(members.GetPosition(), 0);
    EXPECT_EQ(members.GetWorkerItem()->GetWindow()->getParent(), container);
    members.Previous();
    EXPECT_EQ(members.GetPosition(), 1);
    // The fixture's crews outlive these two locals, so both must leave their crew before the test
    // ends.
    crews.RemoveFromCrews(&machine);
    crews.RemoveFromCrews(&worker);
    members.SetIndex(0);
    EXPECT_FALSE(members.HasNext());
    EXPECT_FALSE(members.GetVehicleItem()->GetWindow()->isVisible()) << "a crew without members";
    // Detached first, so that the container is destroyed without a member's panel in it.
    members.DetachPanel(container);
    Widgets().DestroyWidget(container, false);
}

TEST_F(Navigators, FacilitiesArePagedRoundAndTheFirstGoesBackToTheLast) {
    FacilityNavigator navigator(IItem::ModeInfo);
    // With an empty list, stepping back from 0 must stay there and not wrap to a last page.
    navigator.Previous();
    EXPECT_EQ(navigator.GetPosition(), 0) << "no facility";
    EXPECT_EQ(navigator.GetPanel(), nullptr);
    // The positions follow the order of adding, not the type: type 5 stands at position 2.
    for (int type : {0, 1, 5})
        site.AddFacility(std::make_shared<Facility>(GridPosition(0, 0, 0), GridPoint(1, 1), type == 5 ? 1 : 0, type, 0,
                                                    LegoComponentType(0)));
    const struct {
        uint16_t from;
        bool next;
        uint16_t to;
    } pages[] = {{0, false, 2}, {2, false, 1}, {2, true, 0}, {0, true, 1}};
    for (const auto& p : pages) {
        navigator.SetIndex(p.from);
        p.next ? navigator.Next() : navigator.Previous();
        EXPECT_EQ(navigator.GetPosition(), p.to) << p.from << (p.next ? " next" : " previous");
        ASSERT_NE(navigator.GetFacilityItem(), nullptr);
        EXPECT_EQ(navigator.GetFacilityItem()->GetIndex(), p.to);
    }
    // The building has a single page, and its panel is there without any SetIndex call.
    BuildingNavigator building(IItem::ModeInfo);
    EXPECT_FALSE(building.HasNext() || building.HasPrevious());
    ASSERT_NE(building.GetPanel(), nullptr);
    EXPECT_EQ(building.GetPanel()->GetDisplayMode(), IItem::ModeInfo);
}

TEST_F(Navigators, FloorsArePagedBetweenTheirGridsAndTheSectorsFollowFromTheFirst) {
    LogisticsTest::LevelLogistics logistics;
    BuildingManager& building = BuildingManager::GetInstance();
    // Called for its effect, not its result: asking for a grid creates it. Floors 0 to 2 can then
    // be paged, with 2 as the top.
    for (int16_t floor : {0, 1, 2}) building.GetSectorGrid(floor);
    SectorNavigator sectors(IItem::ModeInfo);
    // The floor navigator drives the sector navigator, which has to be built first and outlive it.
    FloorNavigator floors(IItem::ModeInfo, sectors);
    floors.SetIndex(0);
    EXPECT_FALSE(floors.HasPrevious()) << "floor 0";
    EXPECT_TRUE(floors.HasNext());
    ASSERT_NE(floors.GetFloorItem(), nullptr);
    EXPECT_EQ(floors.GetFloorItem()->GetFloor(), 0);
    // Moved off 0 on purpose, as otherwise the return to the first sector on the next floor could
    // not be seen.
    sectors.SetIndex(3);
    floors.Next();
    EXPECT_EQ(sectors.GetFloor(), 1);
    EXPECT_EQ(sectors.GetPosition(), 0) << "the new floor's first sector";
    EXPECT_TRUE(floors.HasPrevious());
    // Floors stop at the top instead of wrapping as crews and facilities do.
    floors.Next();
    EXPECT_FALSE(floors.HasNext()) << "the top floor";
    // No sector on the floor: no page and no item shown.
    EXPECT_FALSE(sectors.HasNext() || sectors.HasPrevious());
    sectors.Next();
    EXPECT_EQ(sectors.GetPosition(), 0);
    EXPECT_EQ(sectors.GetPanel(), nullptr);
    floors.SetIndex(5);
    EXPECT_FALSE(floors.GetFloorItem()->GetWindow()->isVisible()) << "a floor without a grid";
    // The manager is a singleton, so its grids would otherwise still be there for later tests.
    BuildingManager::DeleteInstance();
}

TEST_F(Navigators, TheCrewsPanelCountsItsWorkersAndMachinesAsTheyComeAndGo) {
    crews.CreateCrew(0, "");
    crews.CreateCrew(1, "");
    CrewMemberNavigator members(IItem::ModeInfo);
    CrewNavigator navigator(IItem::ModeInfo, members);
    navigator.SetIndex(1);
    // The same item is read through to the end without another SetIndex, so its counts have to
    // follow the crew itself.
    ItemCrew* item = navigator.GetCrewItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetWorkerCount(), 0);
    WorkerInfo record;
    Worker worker(record);
    Vehicle machine("Truck");
    crews.AssignToCrew(&worker, 1);
    crews.AssignToCrew(&machine, 1);
    // Workers and machines are counted apart: two members give 1 and 1, not 2.
    EXPECT_EQ(item->GetWorkerCount(), 1);
    EXPECT_EQ(item->GetVehicleCount(), 1);
    // The last workers dismissed, the panel left open shows none.
    crews.RemoveFromCrews(&worker);
    EXPECT_EQ(item->GetWorkerCount(), 0);
    EXPECT_EQ(item->GetVehicleCount(), 1);
    crews.RemoveFromCrews(&machine);
    EXPECT_EQ(item->GetVehicleCount(), 0);
}

// Site facilities, their catalogue and the building site's list of them.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/Facility.h"
#include "Construction/Facilities/FacilityAreaEffect.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Construction/Facilities/NoFacilityFound.h"
#include "Construction/Facilities/ToolFacility.h"
#include "Construction/Facilities/WorkFacility.h"
#include "Construction/Facilities/WorkFacilityStorage.h"
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/ExpenseMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/TimeMessage.h"
#include "Core/Save/GameSerializer.h"
#include "LogisticsTestSupport.h"
#include "Mechanics/Logistics/LogisticsDataError.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/Storage/UnloadingArea.h"
#include "Mechanics/Projects/Budget.h"
#include "Mechanics/Workforce/AdvisorManager.h"
#include "Mechanics/Workforce/HireableAdvisor.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Messenger.h"
#include "SaveBytes.h"
#include "TestFiles.h"
#include "fakes/FakeGameActor.h"
#include "Tools/Toolbox.h"
#include "model/SectorFixtures.h"
#include "model/SiteFakes.h"

using namespace Build;
using SectorFixtures::MessageRecorder;

namespace {

using BuildingConstruction::BuildingManager;

// A catalogue of the shelter, connection, pump and plant types this file
// needs, read from a folder of its own, made the shared one while the site
// lives; the tool list is emptied either side.
const char* const Types = R"(
<CATEGORY name="shelter"/>
<FACILITY type="office" text="_1" regularCost="7">
  <PLACEMENT legoSubType="FACILITY_OFFICE" legoComponentType="Facility_ShelterOffice" size="3,2"/>
  <COST electricity="1"/><GAIN office="4"/>
</FACILITY>
<FACILITY type="storehouse" regularCost="30000">
  <PLACEMENT legoSubType="FACILITY_STOREHOUSE" size="2,2" doorPosition="1,0"/>
  <GAIN storehouse="2"/>
  <TOOL name="Shovel"/><TOOL name="Trowel"/>
</FACILITY>
<FACILITY type="water"><TOOL name="NotAStorehouseTool"/></FACILITY>
<CATEGORY name="connection"/>
<FACILITY type="electricity" regularCost="5">
  <PLACEMENT legoSubType="FACILITY_ELECTRICITY" size="1,1"/><GAIN electricity="3"/>
</FACILITY>
<FACILITY type="water_pump"><PLACEMENT legoSubType="FACILITY_WATERPUMP" size="1,1" effect_radius="2"/></FACILITY>
<FACILITY type="phone"><PLACEMENT legoSubType="FACILITY_PHONE"/></FACILITY>
<CATEGORY name="construction"/>
<FACILITY type="concretePlant">
  <PLACEMENT legoSubType="FACILITY_CONCRETE" size="6,6"/>
  <OUTPUT type="BreezeBlocks" quantity="8"/><INPUT type="Cement" quantity="4"/>
  <OUTPUT type="Steel" quantity="2"/>
  <INPUTZONE/><ZONE size="3,3" position="0,3"/>
  <OUTPUTZONE/><ZONE size="3,3" position="3,3"/>
  <WORKPLACE direction="0,1" who="mason_general" position="1,2"/>
  <WORKPLACE direction="1,0" who="worker_all" position="4,2" animation="sit,,hammer"/>
</FACILITY>
)";

// A fake scene, a folder with the catalogue file, and a building site on top. The order of the
// members matters: the scene is built first and destroyed last, and the file's path needs the
// folder to exist.
struct Site {
    SiteFakes::FakeSite scene;
    TestFiles::TempDir dir;
    std::string file = dir.File("Facility.xml");
    FacilityCatalog* catalog = nullptr;
    BuildingSite site;

    // The types are wrapped in a root element and written before the catalogue is created, as its
    // constructor reads the file. Another text can be passed to try other types.
    explicit Site(const std::string& types = Types) {
        dir.Write("Facility.xml", "<FACILITIES>" + types + "</FACILITIES>");
        // The tool list is shared by all storehouses and read once, so names from an earlier test
        // would otherwise be taken for those of this file.
        ToolFacility::Reset();
        scene.connectionZone = scene.siteZone; // connections stand on the site's border
        // Footprints used when a PLACEMENT gives no size: the office repeated in the first
        // catalogue test gets its 4 by 3 from here.
        scene.sizes[{215, LegoDirections::North}] = GridPoint(4, 3);
        scene.sizes[{WorkFacility::AreaUnitComponent, LegoDirections::Unspecified}] = GridPoint(3, 3);
        FacilityCatalog::SetInstance(std::make_unique<FacilityCatalog>(file));
        catalog = &FacilityCatalog::GetInstance();
    }
    ~Site() {
        // Installed facilities are subscribed to the shared messenger, which outlives this site,
        // so they are uninstalled while site and catalogue still exist. A test may have
        // uninstalled some itself, hence the check.
        for (const auto& facility : site.GetFacilities())
            if (facility->IsInstalled()) facility->Uninstall();
        ToolFacility::Reset();
        FacilityCatalog::DeleteInstance();
    }
    // A facility of the type with its centre on the cell, installed when asked.
    std::shared_ptr<Facility> Make(int32_t type, const GridPosition& centre, bool install = true) {
        // The catalogue makes the facility and this sets its centre directly, without asking
        // CanPlace(). Tests can so install on any cell, and those about placing pass false and ask
        // for themselves. Installing puts it on the site's list.
        std::shared_ptr<Facility> facility = catalog->CreateFacility(type);
        facility->SetPositionRaw(centre);
        if (install) facility->Install();
        return facility;
    }
};

bool Subscribed(Tarnwick::IReceiver* receiver) { return Tarnwick::Messenger::GetInstance().IsSubscribed(receiver); }

} // namespace

// ---- the catalogue

TEST(FacilityCatalogTest, EntriesPrototypesAndNames) {
    Site s(std::string(Types) + R"(<CATEGORY name="shelter"/><FACILITY type="office" text="_2">
        <PLACEMENT legoSubType="FACILITY_OFFICE" legoComponentType="Facility_ShelterOffice"/></FACILITY>)");
    // A repeated FACILITY starts its entry again: credits and cost gone, the category the latest.
    const FacilityCatalogEntry& office = s.catalog->GetEntry(Facility::Office);
    // The second entry named neither cost nor gain, so both must be back at 0 and not keep the 7
    // and the 4 of the first.
    EXPECT_EQ(office.text, "_2");
    EXPECT_EQ(office.regularCost, 0);
    EXPECT_EQ(office.gains[0], 0);
    // Without a size the component's footprint facing north; with neither, 0 by 0.
    EXPECT_EQ(s.catalog->GetPrototype(Facility::Office)->GetSize(), GridPoint(4, 3));
    EXPECT_EQ(s.catalog->GetPrototype(Facility::Phone)->GetSize(), GridPoint(0, 0));
    // The credits are stored by number: 0 is the office, 6 the electricity. The entry and the
    // prototype must agree, as the site counts with the facility's own figures.
    EXPECT_EQ(s.catalog->GetEntry(Facility::Electricity).gains[6], 3);
    EXPECT_EQ(s.catalog->GetPrototype(Facility::Electricity)->GetGain()[6], 3);
    EXPECT_EQ(s.catalog->GetEntry(Facility::Electricity).category, Facility::Connection);
    EXPECT_EQ(s.catalog->GetPrototype(Facility::Storehouse)->GetDoorPosition(), GridPoint(1, 0));

    auto pump = s.catalog->CreateFacility(Facility::WaterPump);
    EXPECT_NE(dynamic_cast<FacilityAreaEffect*>(pump.get()), nullptr);
    EXPECT_NE(dynamic_cast<ToolFacility*>(s.catalog->CreateFacility(Facility::Storehouse).get()), nullptr);
    EXPECT_NE(dynamic_cast<WorkFacility*>(s.catalog->CreateFacility(Facility::ConcretePlant).get()), nullptr);
    // The exact class is compared, because a cast to Facility would also succeed for the derived
    // kinds checked above.
    EXPECT_EQ(typeid(*s.catalog->CreateFacility(Facility::Electricity)), typeid(Facility));
    EXPECT_EQ(pump.use_count(), 1); // handed out as the only owner
    // This works only if a shared pointer already owns the object, which the facility needs to
    // hand itself to the site's list.
    EXPECT_EQ(pump->weak_from_this().lock(), pump);

    EXPECT_EQ(FacilityCatalog::GetFacilityTypeName(14), "concretePlant");
    // Numbers that are no type, here 14 and -1, yield this name without an error. The other
    // direction is strict: names are matched by case, so "Office" throws.
    EXPECT_EQ(FacilityCatalog::GetFacilityTypeName(-1), "concretePlant");
    EXPECT_EQ(FacilityCatalog::GetFacilityTypeName(9), "water_pump");
    EXPECT_EQ(FacilityCatalog::GetCreditTextId(1), "_1609");
    EXPECT_THROW(FacilityCatalog::GetFacilityTypeFromString("Office"), Toolbox::ConversionError);
}

TEST(FacilityCatalogTest, RunningCostsFollowTheFactorAndStayWithinSixteenBits) {
    Site s;
    struct Case {
        int32_t type;
        float factor;
        int16_t cost;
    };
    // The product is cut down, not rounded: 7 * 1.5 = 10.5 gives 10 and 7 * 0.5 = 3.5 gives 3. The
    // storehouse's 30000 * 1.5 = 45000 does not fit 16 bits and stops at 32767. A type without a
    // regularCost costs 0 at any factor.
    const Case cases[] = {{Facility::Office, 1.0f, 7},         {Facility::Office, 1.5f, 10},
                          {Facility::Office, 0.5f, 3},         {Facility::Storehouse, 1.0f, 30000},
                          {Facility::Storehouse, 1.5f, 32767}, {Facility::WaterPump, 2.0f, 0}};
    for (const Case& c : cases) {
        s.catalog->SetCostMultiplier(c.factor);
        EXPECT_EQ(s.catalog->GetRunningCost(c.type), c.cost) << c.type << " x " << c.factor;
    }
}

TEST(FacilityCatalogTest, AHiredAdvisorsCostEffectSetsTheFactorWhileHeIsHired) {
    Site s;
    // Remembered so that a budget that comes into being during this test is removed at its end,
    // while one that was there before stays.
    const bool hadBudget = Budget::Exists();
    s.dir.Write("Advisors.xml", R"(<ADVISORS><TYPE type="human_resources"/><ADVISOR id="0" default="true"/><COST salary="5"/>
      <ADVISOR id="1"/><COST salary="10"/><MISC type="cost" subtype="facility" value="1.5"/>
      <ADVISOR id="2"/><COST salary="10"/><MISC type="cost" subtype="material" value="0.5"/></ADVISORS>)");
    {
        // The inner block ends the manager's life before the budget is destroyed.
        AdvisorManager advisors;
        advisors.Load(s.dir.File("Advisors.xml"));
        // Advisor 1 brings the facility factor 1.5, so the office's 7 becomes 10. Hiring advisor 2
        // of the same type replaces him, and the cost returns to 7 since the new effect concerns
        // materials.
        advisors.HireAdvisor(advisors.GetAdvisor(0, 1));
        EXPECT_EQ(s.catalog->GetRunningCost(Facility::Office), 10);
        // Without a level's logistics the materials' factor has nowhere to go.
        advisors.HireAdvisor(advisors.GetAdvisor(0, 2));
        EXPECT_EQ(s.catalog->GetRunningCost(Facility::Office), 7) << "the first went, and his factor with him";
        advisors.Deactivate();
    }
    if (!hadBudget) Budget::DestroyInstance();
}

TEST(FacilityCatalogTest, OutOfPlaceElementsAndUnknownNamesAreConfigurationErrors) {
    SiteFakes::FakeSite scene;
    // The reader works through the elements in order: COST and GAIN belong to the latest
    // PLACEMENT, and PLACEMENT to the latest FACILITY. The first four cases break that order, the
    // others leave out a required name or give an unknown one.
    const char* const cases[] = {
        R"(<COST office="1"/>)",
        R"(<PLACEMENT legoSubType="FACILITY_OFFICE"/>)",
        R"(<FACILITY type="office"/><COST office="1"/>)",
        R"(<FACILITY type="office"/><GAIN office="1"/><PLACEMENT legoSubType="FACILITY_OFFICE"/>)",
        R"(<FACILITY type="office"><PLACEMENT legoSubType="FACILITY_OFFICE"/><COST salon="1"/></FACILITY>)",
        R"(<FACILITY type="office"><PLACEMENT/></FACILITY>)",
        R"(<FACILITY type="office"><PLACEMENT legoSubType="OFFICE"/></FACILITY>)",
        R"(<FACILITY type="bureau"/>)",
        R"(<FACILITY/>)",
    };
    for (const char* text : cases) {
        // A folder for each case, so that a file left from the one before cannot be read by
        // mistake.
        TestFiles::TempDir dir;
        dir.Write("Facility.xml", std::string("<F>") + text + "</F>");
        EXPECT_ANY_THROW(FacilityCatalog catalog(dir.File("Facility.xml"))) << text;
    }
    Site s;
    // Caught by hand because the message is checked as well: it has to name the file, so that
    // whoever edits the catalogue can find the missing placement.
    try {
        s.catalog->CreateFacility(Facility::Refectory);
        ADD_FAILURE() << "a type without a placement was created";
    } catch (const LogisticsDataError& error) {
        EXPECT_NE(error.GetMessage().find(s.file), std::string::npos) << error.GetMessage();
    }
}

TEST(FacilityCatalogTest, TheDemoCatalogueOffersEveryType) {
    SiteFakes::FakeSite scene;
    FacilityCatalog catalog(std::string(SOURCE_ROOT) + "/Data/Configuration/Facility.xml");
    for (int32_t type = 0; type < FacilityCatalog::TypeCount; ++type) {
        EXPECT_EQ(catalog.GetEntry(type).type, type);
        EXPECT_FALSE(catalog.GetEntry(type).text.empty());
        // Stops the test here if the prototype is missing, as the next line would use it.
        ASSERT_TRUE(catalog.HasPrototype(type)) << type;
        EXPECT_EQ(catalog.GetPrototype(type)->GetType(), type);
    }
    EXPECT_EQ(catalog.GetWasteMaterial(Facility::DumpsterSorted), Logistics::GetMaterialTypeFromString("SortedWaste"));
    EXPECT_EQ(catalog.GetWasteMaterial(Facility::DumpsterUnsorted),
              Logistics::GetMaterialTypeFromString("UnsortedWaste"));
    // The cast is sound only because the catalogue makes the pump as an area effect, which the
    // first test checks for its own file.
    EXPECT_EQ(static_cast<const FacilityAreaEffect*>(catalog.GetPrototype(Facility::WaterPump))->GetEffectRadius(), 2);
}

// ---- placing

TEST(FacilityTest, APlaceNeedsTheGroundFloorAndFreeGroundAwayFromTheExcavation) {
    Site s;
    // Ground on another floor than 0 shows that the floor is compared with the site's ground and
    // not with zero.
    s.scene.ground = 2;
    BuildingManager::GetInstance().GetExcavationArea()->SetFootprint(RectZone(Rectangle(10, 10, 20, 20)));
    std::shared_ptr<Facility> office = s.catalog->CreateFacility(Facility::Office); // 3 x 2
    office->SetFloor(2);
    struct Case {
        GridPosition centre;
        bool allowed;
    };
    // The dig from 10 to 20 keeps 3 cells free around it, so 7 to 23 is closed. At x = 5 the
    // office covers 4 to 6 and just fits; at 6 it reaches 7. At z = 24 it covers 23 and 24 and
    // fits; at z = 8 it covers 7 and 8 and does not.
    const Case cases[] = {
        {GridPosition(5, 2, 8), true},  {GridPosition(15, 2, 24), true}, // a cell short of the margin
        {GridPosition(6, 2, 8), false}, {GridPosition(15, 2, 8), false}, // in the 3 cells round the dig
        {GridPosition(5, 1, 5), false}, {GridPosition(99, 2, 5), false}, // below ground; off the free ground
    };
    for (const Case& c : cases) {
        office->SetPositionRaw(c.centre);
        EXPECT_EQ(office->CanPlace(), c.allowed) << c.centre.x << "," << c.centre.floor << "," << c.centre.z;
    }
}

TEST(FacilityTest, AConnectionFacesAwayFromTheLevelEdgeItTouches) {
    Site s; // site cells 0 to 40
    struct Case {
        GridPosition centre;
        int32_t orientation;
        bool placeable;
    };
    // The orientation points inwards: 7 is towards higher x from the edge x = 0, 3 towards lower x
    // from 39, 5 towards lower z, 1 towards higher z. The cell (10, 20) touches no edge, keeps 1
    // and cannot be placed.
    const Case cases[] = {
        {GridPosition(0, 0, 10), 7, true},   {GridPosition(39, 0, 10), 3, true}, {GridPosition(10, 0, 39), 5, true},
        {GridPosition(10, 0, 20), 1, false}, {GridPosition(10, 0, 0), 1, true},
    };
    for (const Case& c : cases) {
        std::shared_ptr<Facility> line = s.catalog->CreateFacility(Facility::Electricity);
        // The ordinary setter and not the raw one, because the orientation is worked out while the
        // position is set.
        line->SetPosition(c.centre);
        EXPECT_EQ(line->GetOrientation(), c.orientation) << c.centre.x << "," << c.centre.z;
        EXPECT_EQ(line->CanPlace(), c.placeable) << c.centre.x << "," << c.centre.z;
    }
}

TEST(FacilityTest, FacingStepsAndDoorCellsFollowTheOrientation) {
    Site s;
    std::shared_ptr<Facility> store = s.Make(Facility::Storehouse, GridPosition(10, 0, 10), false);
    // Only the odd orientations are used for the four sides. These steps are what gives the
    // orientations in the test above their meaning.
    const std::pair<int32_t, GridPosition> steps[] = {{1, GridPosition(0, 0, 1)},
                                                      {3, GridPosition(-1, 0, 0)},
                                                      {5, GridPosition(0, 0, -1)},
                                                      {7, GridPosition(1, 0, 0)}};
    for (const auto& [orientation, step] : steps) {
        store->SetOrientation(orientation);
        EXPECT_EQ(store->GetFacingStep(), step) << orientation;
    }
}

// Set down, its dust rises flat over it and half a cell round it, from its corner cell.
TEST(FacilityTest, ItsDustCoversTheFootprintAndHalfACellRoundIt) {
    Site s;
    std::shared_ptr<Facility> store = s.Make(Facility::Storehouse, GridPosition(10, 0, 10));
    const Rectangle r = store->GetFootprint();
    ASSERT_EQ(r.GetWidth(), 2);
    ASSERT_EQ(r.GetDepth(), 2);
    // The count must be right before front() is used, and it also shows that one installation
    // raises one cloud.
    ASSERT_EQ(s.scene.particles.size(), 1u);
    const SiteFakes::FakeParticles& dust = *s.scene.particles.front();
    EXPECT_EQ(dust.name, Facility::DustEffect);
    EXPECT_TRUE(dust.shown);
    EXPECT_EQ(dust.cell, GridPosition(r.x0, 0, r.z0));
    // The effect is placed on the corner cell, whose middle is 5 units in. The middle of two cells
    // of 10 is at 10, so 5 remain. The box below is 2 * 10 plus 5 on either side, 30, with no
    // height.
    EXPECT_EQ(dust.offset, Tarnwick::Vector3D<float>(5, 0, 5)) << "to the middle of its 2 x 2 cells of 10";
    EXPECT_EQ(dust.box, Tarnwick::Vector3D<float>(30, 0, 30));
}

TEST(FacilityTest, InstallingRegistersCountsCreditsAndPaysUntilRemoved) {
    Site s;
    // Created before the office, as the messages are sent during its installation. Their order is
    // checked too.
    MessageRecorder messages({MSG_ADVISOR_HIGHLIGHT_OFF, MSG_BUILDING_SITE_CHANGED});
    std::shared_ptr<Facility> office = s.Make(Facility::Office, GridPosition(5, 0, 5));
    EXPECT_TRUE(office->IsInstalled());
    EXPECT_TRUE(Subscribed(office.get()));
    ASSERT_EQ(s.site.GetFacilities().size(), 1u);
    EXPECT_EQ(s.site.GetFacility(0), office);
    EXPECT_EQ(s.site.GetFacilityCredit(0), 4);
    // The office uses one unit of electricity although nothing supplies any. Installing does not
    // require the credit to be there.
    EXPECT_EQ(s.site.GetUsedFacilityCredit(6), 1);
    EXPECT_EQ(messages.ids, (std::vector<unsigned>{MSG_ADVISOR_HIGHLIGHT_OFF, MSG_BUILDING_SITE_CHANGED}));
    // The 3 by 2 office with its centre on (5, 5) begins at (4, 4), so this is its corner cell.
    EXPECT_EQ(s.scene.At(4, 0, 4, 0).GetSettledTag(), Facility::InstalledTag);

    s.catalog->SetCostMultiplier(1.5f);
    ExpenseMessage collection(MSG_COLLECT_EXPENSES, 1000, false);
    // Sent through the messenger, so that the payment also proves the subscription. The factor 1.5
    // makes the 7 a 10, and 1000 becomes 990.
    Tarnwick::Messenger::GetInstance().Post(collection);
    EXPECT_EQ(collection.GetMoney(), 990);
    EXPECT_EQ(collection.GetExpenses().GetRow(2)[Facility::Office], 10);
    // Short of money without debt, the facility lets the refusal be.
    ExpenseMessage poor(MSG_COLLECT_EXPENSES, 5, false);
    // Handed to the office directly, so that it alone answers. It needs 10 and finds 5: nothing is
    // taken and no exception gets out.
    EXPECT_NO_THROW(office->HandleMessage(poor));
    EXPECT_EQ(poor.GetMoney(), 5);

    // Its electricity is overdrawn (nothing provides it): removing it overdraws nothing more.
    s.site.RemoveFacilitiesInRect(Rectangle(0, 0, 5, 5));
    EXPECT_TRUE(s.site.GetFacilities().empty());
    EXPECT_FALSE(office->IsInstalled());
    EXPECT_FALSE(Subscribed(office.get()));
    EXPECT_EQ(s.site.GetFacilityCredit(0), 0);
}

TEST(FacilityTest, ANeededGainKeepsItsFacilityUntilTheWorkIsOver) {
    Site s;
    std::shared_ptr<Facility> office = s.Make(Facility::Office, GridPosition(5, 0, 5));
    ISiteBuyable worker;
    worker.GetCost()[0] = 3;
    // Removing the office would leave 0 credits against 3 in use, so the site has to keep it. The
    // test above could remove its office because nobody used its credits.
    s.site.AddFacilityCredits(worker); // 4 offices, 3 used: removing the 4 overdraws
    s.site.RemoveFacilitiesInRect(office->GetFootprint());
    EXPECT_EQ(s.site.GetFacilities().size(), 1u);
    // Rectangles that only touch the footprint take nothing either.
    const Rectangle footprint = office->GetFootprint();
    // Begins at the footprint's end, which is exclusive, so the two share an edge but no cell.
    s.site.RemoveFacilitiesInRect(Rectangle(footprint.x1, footprint.z0, int16_t(footprint.x1 + 2), footprint.z1));
    EXPECT_EQ(s.site.GetFacilities().size(), 1u);
    // From this milestone on the credits in use no longer hold the facility back, although the
    // worker's 3 are still booked.
    BuildingManager::GetInstance().ReachMilestone(4);
    s.site.RemoveFacilitiesInRect(office->GetFootprint());
    EXPECT_TRUE(s.site.GetFacilities().empty());
    EXPECT_EQ(s.site.GetFacilityCredit(0), 0);
}

TEST(FacilityTest, LookUpsByCellKindAndDistance) {
    Site s;
    int16_t viewed = 0;
    // The function is called at the time of a look-up, so setting the variable later in the test
    // changes what the site answers.
    s.site.SetViewedFloor([&] { return viewed; });
    std::shared_ptr<Facility> first = s.Make(Facility::Storehouse, GridPosition(10, 0, 10));
    std::shared_ptr<Facility> second = s.Make(Facility::Storehouse, GridPosition(20, 0, 10));
    std::shared_ptr<Facility> line = s.Make(Facility::Electricity, GridPosition(0, 0, 30));
    // NoType stands for the whole category: the two storehouses are the only shelters here, and
    // the electricity line counts as a connection.
    EXPECT_EQ(s.site.CountFacilities(Facility::Shelter, Facility::NoType), 2);
    EXPECT_EQ(s.site.CountFacilities(Facility::Shelter, Facility::Storehouse), 2);
    EXPECT_EQ(s.site.CountFacilities(Facility::Connection, Facility::NoType), 1);
    EXPECT_EQ(s.site.CountFacilities(Facility::Construction, Facility::NoType), 0);

    const GridPosition door1 = first->GetDoorCell(), door2 = second->GetDoorCell();
    // The middle of a cell in world units: ten to a cell, so cell 9 lies at 95.
    auto world = [](int x, int z) { return Tarnwick::Vector3D<float>(10.0f * float(x) + 5, 0, 10.0f * float(z) + 5); };
    // The doors are ten cells apart at the same offset in their storehouses, so this cell is
    // exactly five from each and the tie is a real one.
    const int16_t middle = int16_t((door1.x + door2.x) / 2);
    EXPECT_EQ(s.site.FindToolFacility(world(middle, door1.z)), first); // the same distance: the first installed
    EXPECT_EQ(s.site.FindToolFacility(world(door2.x + 1, door2.z)), second);
    EXPECT_EQ(s.site.FindNearestFacility(world(0, 30), nullptr), line);

    EXPECT_EQ(s.site.GetFacilityAt(GridPosition(9, 0, 9)), first);
    // The floor below maps to the facility above only while the ground floor is viewed. Once the
    // view is on -1, the same cell answers with nothing.
    EXPECT_EQ(s.site.GetFacilityAt(GridPosition(9, -1, 9)), first); // viewed from the ground floor
    viewed = -1;
    EXPECT_EQ(s.site.GetFacilityAt(GridPosition(9, -1, 9)), nullptr);
    EXPECT_EQ(s.site.GetFacilityAt(GridPosition(11, 0, 9)), nullptr); // end-exclusive
    EXPECT_EQ(s.site.GetFacilityIndex(*second), 1u);
    // A facility that is not on the list gets the list's size, 3, as its index and no exception. A
    // caller has to compare before using it.
    EXPECT_EQ(s.site.GetFacilityIndex(*s.catalog->CreateFacility(Facility::Office)), 3u);

    // The rectangle covers the whole site, so no storehouse is left, and the search must then
    // throw instead of returning null.
    s.site.RemoveFacilitiesInRect(Rectangle(0, 0, 40, 40));
    EXPECT_THROW(s.site.FindToolFacility(world(0, 0)), NoFacilityFound);
}

// ---- storehouses and the pump

TEST(ToolFacilityTest, TheToolListIsReadOnceAndEveryStorehouseStocksIt) {
    // The store's tools are actors.
    Tarnwick::Fakes::ScopedEngine engine;
    Build::Fakes::FakeActorMaker maker;
    Site s;
    std::shared_ptr<Facility> first = s.Make(Facility::Storehouse, GridPosition(10, 0, 10));
    // The catalogue also has a TOOL under the water type. Only those of the storehouse may end up
    // on the list, in the order of the file.
    EXPECT_EQ(ToolFacility::GetToolNames(), (std::vector<std::string>{"Shovel", "Trowel"}));
    EXPECT_EQ(s.site.GetFreeToolModels(), (std::vector<std::string>{"Shovel", "Trowel"}));
    // The file is not read again: a name added now stays out.
    s.dir.Write("Facility.xml", std::string("<F>") + Types + "<FACILITY type=\"storehouse\"/><TOOL name=\"Saw\"/></F>");
    std::shared_ptr<Facility> second = s.Make(Facility::Storehouse, GridPosition(20, 0, 10));
    EXPECT_EQ(ToolFacility::GetToolNames().size(), 2u);
    // The number of storehouses is counted apart from the tools: with two of them there is still
    // one spare of each model.
    EXPECT_EQ(ToolFacility::GetInstalledCount(), 2);
    EXPECT_EQ(s.site.GetFreeTools().size(), 2u) << "one spare of each model, whatever the storehouses";
    first->Uninstall();
    EXPECT_EQ(ToolFacility::GetInstalledCount(), 1);
}

TEST(ToolFacilityTest, AStorehouseWithToolsAsksForADispatchOfEveryFloor) {
    Tarnwick::Fakes::ScopedEngine engine;
    Build::Fakes::FakeActorMaker maker;
    // Work that waited for a tool is offered again only by a dispatch: the
    // flags of those asked for, and the spares in the store by then.
    struct Case {
        // The catalogue, then the flags of the dispatches expected and the spares at that moment.
        // The second storehouse lists no tool, so no dispatch is due and the spares stay at their
        // starting 0.
        const char* storehouse;
        std::vector<int> flags;
        size_t spares;
    } cases[] = {
        {Types, {0}, 2},
        {R"(<CATEGORY name="shelter"/><FACILITY type="storehouse"><PLACEMENT legoSubType="FACILITY_STOREHOUSE"/>
            </FACILITY><FACILITY type="office"><PLACEMENT legoSubType="FACILITY_OFFICE"/></FACILITY>)",
         {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spares);
        Site s(c.storehouse);
        std::vector<int> flags;
        size_t spares = 0;
        // The spares are read inside the callback, which proves the order: the tools must be in
        // the store before work is offered again, or that work would find none and wait on.
        MessageRecorder messages({MSG_DISPATCH_REQUEST}, [&](const Tarnwick::Message& message) {
            if (auto* block = dynamic_cast<const BlockMessage*>(&message)) flags.push_back(block->flag);
            spares = s.site.GetFreeTools().size();
        });
        // Installed first, while the flags are still empty, so that a request from it cannot be
        // mistaken for the storehouse's.
        s.Make(Facility::Office, GridPosition(30, 0, 30));
        EXPECT_TRUE(flags.empty()) << "an office stocks no tool";
        s.Make(Facility::Storehouse, GridPosition(10, 0, 10));
        EXPECT_EQ(flags, c.flags) << "the tools serve every floor";
        EXPECT_EQ(spares, c.spares);
    }
}

TEST(FacilityAreaEffectTest, ThePumpWellsADiamondOfItsRadius) {
    Site s;
    ExcavationArea& excavation = *BuildingManager::GetInstance().GetExcavationArea();
    excavation.SetFootprint(RectZone(Rectangle(10, 10, 20, 20)));
    auto pump =
        std::static_pointer_cast<FacilityAreaEffect>(s.Make(Facility::WaterPump, GridPosition(8, 0, 15), false));
    // A cell belongs when the steps along x and z together are fewer than the radius. Radius 2
    // thus gives the centre and its four neighbours, and radius 1, at the end of this test, the
    // centre alone.
    EXPECT_EQ(pump->GetEffectCells(),
              (std::vector<GridPosition>{GridPosition(7, 0, 15), GridPosition(8, 0, 14), GridPosition(8, 0, 15),
                                         GridPosition(8, 0, 16), GridPosition(9, 0, 15)}));
    // The centre on the border of the dug zone with its slope.
    EXPECT_TRUE(pump->CanPlace());
    // Three cells further out the pump no longer stands on the border, so placing is refused.
    pump->SetPositionRaw(GridPosition(5, 0, 15));
    EXPECT_FALSE(pump->CanPlace());
    pump->SetPositionRaw(GridPosition(8, 0, 15));

    pump->Install();
    // Whether the pump works depends on the excavation's ground water flag and not on its being
    // installed: it is off the site for both answers below.
    pump->Uninstall();
    EXPECT_FALSE(pump->IsOperational());
    excavation.SetGroundWaterReached(true);
    EXPECT_TRUE(pump->IsOperational());

    const FacilityAreaEffect one(GridPosition(0, 0, 0), GridPoint(1, 1), Facility::Connection, Facility::WaterPump, 20,
                                 0, 1, "", "");
    EXPECT_EQ(one.GetEffectCells().size(), 1u);
}

TEST(FacilityAreaEffectTest, ThePumpsWellsCountOnTheExcavationsRingAndStayOnceTheRingIsWhole) {
    Site s;
    s.scene.bottom = -5;
    // Water at the depth of the dig makes validation lay the ring. As in the excavation's own
    // tests, kind and depth are set before the footprint, and the footprint before validation.
    s.scene.groundWater = 2;
    ExcavationArea& excavation = *BuildingManager::GetInstance().GetExcavationArea();
    excavation.SetKind("talus");
    excavation.SetDepth(2);
    excavation.AddFootprintRects(RectZone(Rectangle(10, 10, 20, 20)));
    excavation.Validate();
    ASSERT_TRUE(excavation.AreWellsPending());
    // The bands are 4 wide: the ring is the outer column x = 6, among others.
    const int32_t ring = excavation.GetWellsRemaining().GetArea();
    // The bands reach from 6 to 24 on both axes, so the ring is the edge of an 18 by 18 square:
    // 324 - 256 = 68 cells.
    ASSERT_EQ(ring, 18 * 18 - 16 * 16);
    auto pump =
        std::static_pointer_cast<FacilityAreaEffect>(s.Make(Facility::WaterPump, GridPosition(6, 0, 15), false));
    struct Cell {
        int16_t x, z;
        bool onRing;
    };
    // With its centre on the column x = 6, the pump has three cells on the ring, one outside and
    // one further in. Only the three may be counted.
    const Cell diamond[] = {{5, 15, false}, {6, 14, true}, {6, 15, true}, {6, 16, true}, {7, 15, false}};
    auto expectCounts = [&](int16_t onRing, const char* what) {
        for (const Cell& c : diamond)
            EXPECT_EQ(excavation.GetWellCount(GridPosition(c.x, 0, c.z)), c.onRing ? onRing : 0)
                << what << " " << c.x << "," << c.z;
    };
    pump->Install();
    expectCounts(1, "installed");
    // Three cells are served, 65 remain. Uninstalling while the wells are pending takes the three
    // back, which is the contrast to the end of this test.
    EXPECT_EQ(excavation.GetWellsRemaining().GetArea(), ring - 3);
    pump->Uninstall();
    expectCounts(0, "uninstalled");
    EXPECT_EQ(excavation.GetWellsRemaining().GetArea(), ring);

    // Every other cell of the ring has its well: the pump makes the ring whole.
    const RectZone cells(excavation.GetWellsRing());
    for (const Rectangle& r : cells.GetRectangles())
        for (int z = r.z0; z < r.z1; ++z)
            for (int x = r.x0; x < r.x1; ++x)
                if (x != 6 || z < 14 || z > 16) excavation.OnWellChanged(GridPosition(int16_t(x), 0, int16_t(z)), true);
    // 65 of 68 cells have their well now, so the ring is still open, and the pump's three are the
    // last ones.
    EXPECT_TRUE(excavation.AreWellsPending());
    pump->Install();
    EXPECT_FALSE(excavation.AreWellsPending());
    // Taken away then, it leaves its wells.
    pump->Uninstall();
    expectCounts(1, "after the ring was whole");
    EXPECT_FALSE(excavation.AreWellsPending());
}

// ---- work facilities

namespace {

// A site with one installed concrete plant, a level's logistics and workers for it. The plant is
// made in the constructor's body, when the logistics already exists, because installing reads the
// recipes and registers the plant's storage.
struct Plant : Site {
    LogisticsTest::LevelLogistics logistics;
    std::shared_ptr<WorkFacility> plant;
    WorkerInfo record;
    std::vector<std::unique_ptr<Worker>> workers;

    Plant() { plant = std::static_pointer_cast<WorkFacility>(Make(Facility::ConcretePlant, GridPosition(20, 0, 20))); }
    // The queue stores recipe numbers, so each batch is traced to its recipe's output. The result
    // is batches, not units of the material.
    int32_t Count(int32_t material) const {
        int32_t n = 0;
        for (const auto& batch : plant->GetQueue()) n += plant->GetRecipes()[batch.recipe].output == material;
        return n;
    }
    // Workers standing at the first n work places (the file has two).
    void Staff(size_t n) {
        for (size_t i = 0; i < n; ++i) {
            workers.push_back(std::make_unique<Worker>(record));
            // From the third worker on, a copy of the first or second station is added, as the
            // file has only two. Stations are taken from index 0, so this is meant to be called
            // once for each plant.
            auto& station = plant->GetWorkStations()[i % 2];
            if (i >= 2) {
                plant->GetWorkStations().push_back(station);
            }
            // Looked up again by index and not through the reference above, which the added
            // station may have made invalid.
            auto& place = plant->GetWorkStations()[i];
            // The worker has to stand on the place itself: being entered at the station is not
            // enough for his hour to count.
            workers.back()->SetPosition(place.position);
            place.worker = workers.back().get();
        }
    }
    // An hour is a single time message given to the plant directly. Nothing else in the test
    // receives it.
    void Hour() { plant->HandleMessage(TimeMessage(MSG_TIME_CHANGED, GameTime())); }
};

} // namespace

TEST(WorkFacilityTest, PlacingReadsRecipesZonesAndWorkPlaces) {
    Plant p;
    // An OUTPUT begins a recipe and an INPUT joins the latest one. The cement therefore belongs to
    // the blocks, and the steel, which comes after it, has no input.
    ASSERT_EQ(p.plant->GetRecipes().size(), 2u);
    EXPECT_EQ(p.plant->GetRecipes()[0].output, LogisticsTest::BreezeBlocks);
    EXPECT_EQ(p.plant->GetRecipes()[0].inputs.at(LogisticsTest::Cement), 4);
    EXPECT_TRUE(p.plant->GetRecipes()[1].inputs.empty());
    ASSERT_EQ(p.plant->GetWorkStations().size(), 2u);
    // The animation "sit,,hammer" is split at the commas into state, posture and action, and the
    // empty middle stays empty. The station without an animation gets "scaffold" as its action.
    EXPECT_EQ(p.plant->GetWorkStations()[1].state, "sit");
    EXPECT_EQ(p.plant->GetWorkStations()[1].posture, "");
    EXPECT_EQ(p.plant->GetWorkStations()[1].action, "hammer");
    EXPECT_EQ(p.plant->GetWorkStations()[0].action, "scaffold");
    // Facing north, a direction (dx, dz) turns to (-dx, -dz).
    EXPECT_EQ(p.plant->GetWorkStations()[1].direction, Tarnwick::Vector3D<float>(-1, 0, 0));
    // Each zone is 3 by 3 and the scene's area unit has the same size, so exactly one unit fits.
    EXPECT_EQ(p.plant->GetInputArea()->GetUnits().size(), 1u);
    EXPECT_EQ(p.plant->GetOutputArea()->GetUnits().size(), 1u);
}

TEST(WorkFacilityTest, AnInputBeforeItsOutputIsAConfigurationError) {
    Site s("<CATEGORY name=\"construction\"/><FACILITY type=\"concretePlant\">"
           "<PLACEMENT legoSubType=\"FACILITY_CONCRETE\" size=\"6,6\"/><INPUT type=\"Cement\" quantity=\"1\"/>"
           "</FACILITY>");
    LogisticsTest::LevelLogistics logistics;
    // The logistics is there, so the material itself is known. What fails is the INPUT, which
    // finds no recipe to join, and it fails when the plant is installed.
    EXPECT_ANY_THROW(s.Make(Facility::ConcretePlant, GridPosition(20, 0, 20)));
}

TEST(WorkFacilityTest, ProductionLevelsKeepABatchPerQuarter) {
    Plant p;
    const int32_t blocks = LogisticsTest::BreezeBlocks, steel = LogisticsTest::Steel;
    p.plant->SetProductionLevel(steel, 0.25f);
    struct Step {
        float level;
        int blocks;
    };
    // One batch for each quarter begun: 0.6 / 0.25 = 2.4 gives 3. The steel's single batch must
    // survive each change of the blocks.
    for (const Step& step : {Step{1.0f, 4}, Step{0.5f, 2}, Step{0.6f, 3}, Step{0.0f, 0}}) {
        p.plant->SetProductionLevel(blocks, step.level);
        EXPECT_EQ(p.Count(blocks), step.blocks) << step.level;
        EXPECT_EQ(p.Count(steel), 1) << step.level;
    }
    // Lowering keeps the batches nearest the end, the running one going first.
    p.plant->SetProductionLevel(steel, 0.0f);
    p.plant->SetProductionLevel(blocks, 1.0f);
    p.plant->HandleMessage(TimeMessage(MSG_TIME_CHANGED, GameTime()));
    // Marks the running batch by hand, as without workers an hour brings no progress. If the
    // lowering to two batches kept this one, the 5 would show up in the loop below.
    const_cast<WorkFacility::ProductionBatch&>(p.plant->GetQueue().front()).progress = 5;
    p.plant->SetProductionLevel(blocks, 0.5f);
    for (const auto& batch : p.plant->GetQueue()) EXPECT_EQ(batch.progress, 0);
    p.plant->SetProductionLevel(blocks, 1.0f);
    p.plant->SetProductionLevel(LogisticsTest::Cement, 1.0f); // no recipe: nothing
    EXPECT_EQ(p.plant->GetQueue().size(), 4u);
    // The site remembers the level for plants installed later.
    p.site.SetProductionLevel(Facility::ConcretePlant, steel, 0.5f);
    EXPECT_EQ(p.Count(steel), 2);
    auto later = std::static_pointer_cast<WorkFacility>(p.Make(Facility::ConcretePlant, GridPosition(5, 0, 30)));
    EXPECT_EQ(later->GetQueue().size(), 2u);
}

TEST(WorkFacilityTest, AnHourAdvancesTheFirstBatchByTheWorkersAtTheirPlaces) {
    struct Case {
        float level; // of the blocks, 8 a batch
        size_t workers;
        int32_t progress;
    };
    // The values fit 8 * min(workers, batches) / 4. At 0.75 there are three batches and two
    // workers bring 4; at 0.25 the single batch holds four workers to 2. No cement was delivered,
    // so progress does not wait for the inputs.
    const Case cases[] = {{0.75f, 2, 4}, {2.0f, 2, 4}, {0.25f, 4, 2}, {1.0f, 0, 0}};
    for (const Case& c : cases) {
        Plant p;
        p.plant->SetProductionLevel(LogisticsTest::BreezeBlocks, c.level);
        p.Staff(c.workers);
        p.Hour();
        EXPECT_EQ(p.plant->GetQueue().front().progress, c.progress) << c.level << " with " << c.workers;
    }
    // A worker a cell off his place no longer counts.
    Plant p;
    p.plant->SetProductionLevel(LogisticsTest::BreezeBlocks, 1.0f);
    p.Staff(2);
    // One cell is 10 units, so he now stands beside his place although the station still names
    // him. The other worker alone brings 2.
    Tarnwick::Vector3D<float> off = p.workers[0]->GetPosition();
    off.x += 10.0f;
    p.workers[0]->SetPosition(off);
    p.Hour();
    EXPECT_EQ(p.plant->GetQueue().front().progress, 2);
}

TEST(WorkFacilityTest, AFinishedBatchUsesItsInputsOnceAndWaitsAtTheEnd) {
    Plant p;
    MessageRecorder requests({MSG_MATERIAL_REQUEST, MSG_RESOURCE_AVAILABLE});
    p.plant->SetProductionLevel(LogisticsTest::BreezeBlocks, 0.25f);
    p.plant->SetProductionLevel(LogisticsTest::Steel, 0.25f);
    // The second hour must not repeat the request, or each hour of waiting would order the cement
    // again.
    p.Hour(); // no worker, no cement: asked for once, then noticed
    p.Hour();
    EXPECT_EQ(requests.ids, (std::vector<unsigned>{MSG_MATERIAL_REQUEST, MSG_RESOURCE_AVAILABLE}));
    // Put straight into the area, without any transport. Six is more than the 4 a batch needs, so
    // the remaining 2 show that it was charged once and not in each of its two hours.
    p.plant->GetInputArea()->AddInstantly(LogisticsTest::Cement, 6);
    p.Staff(2);
    p.Hour();
    p.Hour(); // 4 and 4: done
    EXPECT_EQ(p.plant->GetInputArea()->GetAvailableQuantity(LogisticsTest::Cement, 1), 2);
    EXPECT_EQ(p.plant->GetOutputArea()->GetAvailableQuantity(LogisticsTest::BreezeBlocks, 1), 8);
    // The finished batch goes behind the steel with its progress at 0, so the recipes take turns
    // and the level stays as it was set.
    EXPECT_EQ(p.plant->GetRecipes()[p.plant->GetQueue().back().recipe].output, LogisticsTest::BreezeBlocks);
    EXPECT_EQ(p.plant->GetQueue().back().progress, 0);
    // Both sides of the tie are undone: the worker is free for other work and the station is
    // empty. Clearing just one would leave a worker bound to no place, or a place held by nobody.
    EXPECT_TRUE(p.workers[0]->IsAvailable());
    EXPECT_EQ(p.plant->GetWorkStations()[0].worker, nullptr);
    // No crew rallies at the plant: nobody is sent, and nothing goes wrong.
    EXPECT_NO_THROW(p.Hour());
    EXPECT_EQ(p.plant->GetWorkStations()[0].worker, nullptr);
}

TEST(WorkFacilityTest, LogisticsBringsItsInputsAndTakesItsOutputsThroughItsStoragePart) {
    Plant p;
    WorkFacilityStorage* storage = p.plant->GetStorage();
    ASSERT_TRUE(storage);
    EXPECT_EQ(&p.logistics.logistics->GetStorage(storage->GetStorageId()), storage) << "registered while installed";
    Logistics& logistics = *p.logistics.logistics;
    // Inputs and outputs are both accepted, since the one storage part serves both areas of the
    // plant.
    for (int32_t material : {LogisticsTest::BreezeBlocks, LogisticsTest::Cement, LogisticsTest::Steel})
        EXPECT_TRUE(storage->IsAccepted(logistics.GetHandlingCategory(material))) << material;
    // The missing cement is asked for with the plant as its destination.
    std::vector<std::shared_ptr<HandlingTask>> queued;
    // The hook is shared, so the one found is kept and put back. The replacement refers to a local
    // list and must not stay in place after this test.
    auto found = LogisticsServices::Get().addHandling;
    LogisticsServices::Get().addHandling = [&](const std::shared_ptr<HandlingTask>& task) { queued.push_back(task); };
    p.plant->SetProductionLevel(LogisticsTest::BreezeBlocks, 0.25f);
    p.Hour();
    LogisticsServices::Get().addHandling = found;
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->GetDestination(), static_cast<HandlingNode*>(storage));
    // It is no place to put away what nobody asked it for.
    const auto destinations = logistics.GetCandidates(LogisticsTest::Cement, 4, storage->GetPosition(), false, false);
    EXPECT_EQ(std::count(destinations.begin(), destinations.end(), static_cast<HandlingNode*>(storage)), 0);
    // What comes in fills the input area, what goes out leaves the output area.
    storage->ReserveAdd(LogisticsTest::Cement, 4);
    EXPECT_EQ(p.plant->GetInputArea()->GetReservedAddQuantity(LogisticsTest::Cement), 4);
    storage->CommitAdd(LogisticsTest::Cement, 4);
    EXPECT_EQ(p.plant->GetInputArea()->GetAvailableQuantity(LogisticsTest::Cement, 1), 4);
    EXPECT_EQ(storage->GetAvailableQuantity(LogisticsTest::Cement, 1), 0) << "inputs are not given out";
    p.plant->GetOutputArea()->AddInstantly(LogisticsTest::BreezeBlocks, 8);
    EXPECT_EQ(storage->GetAvailableQuantity(LogisticsTest::BreezeBlocks, 1), 8);
    // The way out has the same two steps, taken from the output area this time.
    storage->ReserveRemove(LogisticsTest::BreezeBlocks, 8, 1);
    storage->CommitRemove(LogisticsTest::BreezeBlocks, 8);
    EXPECT_EQ(p.plant->GetOutputArea()->GetAvailableQuantity(LogisticsTest::BreezeBlocks, 1), 0);
    // Taken away, it leaves logistics.
    const int32_t id = storage->GetStorageId();
    p.plant->Uninstall();
    EXPECT_THROW(logistics.GetStorage(id), Logistics::UnknownStorage);
}

// ---- saves

namespace {
// Low byte first, to match how the stream stores 16-bit numbers.
Tarnwick::Fakes::Bytes Le16(uint16_t v) { return {uint8_t(v), uint8_t(v >> 8)}; }
Tarnwick::Fakes::Bytes SaveSite(BuildingSite& site) {
    return Tarnwick::Fakes::Write([&](Tarnwick::Serializer& s) { site.Serialize(s); }, true);
}
} // namespace

TEST(FacilitySaveTest, EveryKindOfFacilityComesBackInstalledAndSubscribedOnce) {
    Plant p;
    p.Make(Facility::Storehouse, GridPosition(5, 0, 5));
    auto pump = std::static_pointer_cast<FacilityAreaEffect>(p.Make(Facility::WaterPump, GridPosition(30, 0, 5)));
    // Made without installing, because the orientation has to be set before the office takes its
    // cells. A default orientation in the save would not show whether it is read back.
    std::shared_ptr<Facility> office = p.Make(Facility::Office, GridPosition(5, 0, 30), false);
    office->SetOrientation(5);
    office->Install();
    p.site.SetProductionLevel(Facility::ConcretePlant, LogisticsTest::BreezeBlocks, 0.5f);
    const Tarnwick::Fakes::Bytes bytes = SaveSite(p.site);

    BuildingSite read;
    Tarnwick::Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { read.Serialize(s); });
    ASSERT_EQ(read.GetFacilities().size(), 4u);
    // Writing the loaded site again must give the same bytes, which also covers the fields that
    // the checks below do not name.
    EXPECT_EQ(SaveSite(read), bytes);
    for (const auto& facility : read.GetFacilities()) {
        EXPECT_TRUE(facility->IsInstalled());
        EXPECT_TRUE(Subscribed(facility.get()));
        // Facilities are compared by their place in the list, so this holds only if the order is
        // kept and each comes back as its own class and not as a plain Facility.
        EXPECT_EQ(typeid(*facility), typeid(*p.site.GetFacility(read.GetFacilityIndex(*facility))));
    }
    // The order is that of installation: the plant from the constructor, then storehouse, pump and
    // office. The level of 0.5 explains the two batches.
    auto plant = std::static_pointer_cast<WorkFacility>(read.GetFacility(0));
    EXPECT_EQ(plant->GetQueue().size(), 2u);
    EXPECT_EQ(plant->GetRecipes().size(), 2u);
    EXPECT_EQ(read.GetFacility(3)->GetOrientation(), 5);
    EXPECT_EQ(std::static_pointer_cast<FacilityAreaEffect>(read.GetFacility(2))->GetEffectRadius(), 2);
    // Loading again replaces the facilities and subscribes each once; those
    // replaced give no cell back to the scene, which the save's scene holds.
    const int32_t given = p.scene.reserved.GetArea();
    const RectZone wells = BuildingManager::GetInstance().GetExcavationArea()->GetWellsRemaining();
    Tarnwick::Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { read.Serialize(s); });
    EXPECT_EQ(p.scene.reserved.GetArea(), given);
    EXPECT_EQ(BuildingManager::GetInstance().GetExcavationArea()->GetWellsRemaining().GetArea(), wells.GetArea());
    // Four hits over the whole list of receivers, for four facilities already known to be
    // subscribed, mean once each.
    size_t subscribed = 0;
    for (Tarnwick::IReceiver* receiver : Tarnwick::Messenger::GetInstance().GetSubscribers())
        for (const auto& facility : read.GetFacilities()) subscribed += receiver == facility.get();
    EXPECT_EQ(subscribed, 4u);
    // This site is not the fixture's, so its facilities must be taken off the messenger here,
    // before they are destroyed.
    for (const auto& facility : read.GetFacilities()) facility->Uninstall();
}

// A game saved while the storehouse listed only the shovel, loaded once the
// list has the wheelbarrow too (by a program that has read no list yet):
// the saved spare comes back and a spare wheelbarrow joins it; a save that
// holds every spare gets none more.
TEST(FacilitySaveTest, AStoreSavedBeforeAToolJoinedTheListGetsItsSpare) {
    Tarnwick::Fakes::ScopedEngine engine;
    Build::Fakes::FakeActorMaker maker;
    // The element is left open, so that the same text can be closed at once or given another tool
    // first.
    const std::string storehouse = R"(<CATEGORY name="shelter"/><FACILITY type="storehouse">
        <PLACEMENT legoSubType="FACILITY_STOREHOUSE" size="2,2" doorPosition="1,0"/><TOOL name="Shovel"/>)";
    Site s(storehouse + "</FACILITY>");
    s.Make(Facility::Storehouse, GridPosition(10, 0, 10));
    ASSERT_EQ(s.site.GetFreeToolModels(), std::vector<std::string>{"Shovel"});
    // Writes a site through a real file. The order of opening, marks flag and site has to be the
    // same in the loading function, since the stream is read in the order it was written.
    const auto save = [](BuildingSite& site) {
        GameSerializer w;
        uint32_t version = 99;
        bool marks = true;
        w.Open("tools.sav", Tarnwick::Stream::WriteMode, version);
        w.SerializeMarksFlag(marks);
        site.Serialize(w);
        w.Close();
    };
    const auto load = [](BuildingSite& site) {
        GameSerializer r;
        uint32_t version = 0;
        bool marks = false;
        r.Open("tools.sav", Tarnwick::Stream::ReadMode, version);
        r.SerializeMarksFlag(marks);
        site.Serialize(r);
        r.Close();
    };
    save(s.site);
    // Forgets the tool names, so that the next storehouse reads the changed file. Without this the
    // list would still hold only the shovel and no spare would be missing.
    ToolFacility::Reset();
    s.dir.Write("Facility.xml", "<FACILITIES>" + storehouse + "<TOOL name=\"Wheelbarrow\"/></FACILITY></FACILITIES>");
    BuildingSite read;
    load(read);
    EXPECT_EQ(read.GetFreeToolModels(), (std::vector<std::string>{"Shovel", "Wheelbarrow"}));
    // The same tool and not merely the same model: the shovel in the save is found again and only
    // the wheelbarrow is made.
    EXPECT_EQ(read.GetFreeTools().at(0), s.site.GetFreeTools().at(0)) << "the saved spare";
    save(read);
    // Counted before the second load. That save holds both spares, so loading it must find the
    // existing actors and make none.
    const size_t actors = engine.engine.GetActorCount();
    BuildingSite again;
    load(again);
    EXPECT_EQ(again.GetFreeTools(), read.GetFreeTools());
    EXPECT_EQ(engine.engine.GetActorCount(), actors);
    // Neither of these sites is the fixture's, so their facilities are uninstalled here.
    for (BuildingSite* site : {&read, &again})
        for (const auto& facility : site->GetFacilities()) facility->Uninstall();
}

TEST(FacilitySaveTest, UnknownTypesAndRecipesAreRefused) {
    Plant p;
    p.site.SetProductionLevel(Facility::ConcretePlant, LogisticsTest::BreezeBlocks, 0.25f);
    const Tarnwick::Fakes::Bytes bytes = SaveSite(p.site);
    // Swaps the first match of a byte pattern. The expectation guards the case that the pattern is
    // not found, since an unchanged stream would load and say nothing about the refusal.
    auto replaced = [&bytes](const Tarnwick::Fakes::Bytes& from, const Tarnwick::Fakes::Bytes& to) {
        Tarnwick::Fakes::Bytes b = bytes;
        auto at = std::search(b.begin(), b.end(), from.begin(), from.end());
        EXPECT_NE(at, b.end());
        at = b.erase(at, at + std::ptrdiff_t(from.size()));
        b.insert(at, to.begin(), to.end());
        return b;
    };
    // The 16-bit number before the type makes the pattern longer, so that the search does not stop
    // at an unrelated number of the same value.
    const Tarnwick::Fakes::Bytes plantType = Tarnwick::Fakes::Cat({Le16(1), Tarnwick::Fakes::Le32(Facility::ConcretePlant)});
    // One batch of recipe 0, as the level of 0.25 left it, closed by the hash of its mark. The
    // number replaced below becomes 2, one past the last of the plant's two recipes.
    const Tarnwick::Fakes::Bytes batch = Tarnwick::Fakes::Cat({Tarnwick::Fakes::Le32(1), Tarnwick::Fakes::Le32(0), Tarnwick::Fakes::Hash("Production")});
    struct Case {
        const char* what;
        Tarnwick::Fakes::Bytes from, to;
    };
    // The dumpster is a real type, but this catalogue gives it no placement, so there is nothing
    // to build it from. The other two numbers are outside the range of types.
    const Case cases[] = {
        {"type 14", plantType, Tarnwick::Fakes::Cat({Le16(1), Tarnwick::Fakes::Le32(14)})},
        {"a dumpster", plantType, Tarnwick::Fakes::Cat({Le16(1), Tarnwick::Fakes::Le32(Facility::DumpsterSorted)})},
        {"a negative type", plantType, Tarnwick::Fakes::Cat({Le16(1), Tarnwick::Fakes::Le32(uint32_t(-1))})},
        {"recipe 2 of 2", batch, Tarnwick::Fakes::Cat({Tarnwick::Fakes::Le32(1), Tarnwick::Fakes::Le32(2), Tarnwick::Fakes::Hash("Production")})},
    };
    for (const Case& c : cases) {
        BuildingSite refused;
        EXPECT_ANY_THROW(Tarnwick::Fakes::Read(replaced(c.from, c.to), [&](Tarnwick::Serializer& s) { refused.Serialize(s); }))
            << c.what;
        // The read may fail after a facility has been installed, as with the bad recipe, so
        // whatever got that far is uninstalled before the site goes.
        for (const auto& facility : refused.GetFacilities())
            if (facility->IsInstalled()) facility->Uninstall();
    }
}

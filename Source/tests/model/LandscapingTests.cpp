/*
 * Tests landscaping from the type catalogue, through a building site's zones and elements, to the
 * decorations laid on them and the saved form. Each test makes a Site first: it stands behind the
 * catalogue and exposes a fake scene and the hours charged to the clock, which the checks read.
 * Zones and elements compete for the same cells, so adding one changes the counts of another, and
 * the budget and check list follow. Decorations go through a DecorableManager, which asks
 * registered places for a position when DecorateAll runs. The site's saves pass through a file on
 * disk, written and read by one pair of helpers.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Building/ExcavationArea.h"
#include "Construction/BuildingSite.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/Decorations/DecorableManager.h"
#include "Construction/Decorations/NoDecorablePosition.h"
#include "Construction/Landscaping/LandscapingCheckItem.h"
#include "Construction/Landscaping/LandscapingPlacable.h"
#include "Construction/Landscaping/LandscapingZone.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/ObjectMessage.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveVersions.h"
#include "SaveBytes.h"
#include "model/LandscapingFixture.h"
#include "model/SectorFixtures.h"

using namespace Build;
using LandscapingFixture::Site;
using SectorFixtures::MessageRecorder;
namespace Fakes = Tarnwick::Fakes;

namespace {

// Runs the body on a serializer opened for writing and returns the file's bytes, read back after
// Close. The marks flag goes in ahead of the body, and ReadGame takes it out at the same point, so
// the two helpers must stay in step.
Fakes::Bytes WriteGame(const std::function<void(GameSerializer&)>& body, uint32_t version = SaveVersion::Current) {
    GameSerializer s;
    s.Open("landscaping.sav", Tarnwick::Stream::WriteMode, version);
    bool marks = true;
    s.SerializeMarksFlag(marks);
    body(s);
    s.Close();
    return TestFiles::ReadBytes("landscaping.sav");
}

// The counterpart of WriteGame: puts the bytes back on disk under the same name, then runs the
// body on a serializer opened for reading.
void ReadGame(const Fakes::Bytes& bytes, const std::function<void(GameSerializer&)>& body) {
    TestFiles::WriteBytes("landscaping.sav", bytes);
    GameSerializer s;
    uint32_t version = 0;
    s.Open("landscaping.sav", Tarnwick::Stream::ReadMode, version);
    bool marks = false;
    s.SerializeMarksFlag(marks);
    // A refused save leaves the body by an exception. The serializer is marked as failed before it
    // is closed, and the exception travels on to the caller, where the tests expect it.
    try {
        body(s);
    } catch (...) {
        s.SetFailed();
        s.Close();
        throw;
    }
    s.Close();
}

// The second corner lies outside the zone: Zone(0, 0, 4, 2) covers x 0 to 3 and z 0 to 1, which
// makes 8 cells.
RectZone Zone(int16_t x0, int16_t z0, int16_t x1, int16_t z1) { return RectZone(Rectangle(x0, z0, x1, z1)); }

// An element of the type with its corner at the cell, on the ground floor.
LandscapingPlacable Element(const std::string& type, int16_t x, int16_t z) {
    // Held by reference because its address is handed to the element; the address of a local copy
    // would dangle once this function returns.
    const LandscapingInfo& info = Site::Type(type);
    return LandscapingPlacable(&info, GridPosition(x, 0, z), GridPoint(info.GetWidth(), info.GetDepth()), 0);
}

} // namespace

// ---- the catalogue

TEST(LandscapingCatalogueTest, ReadsEachTypesKindLookAndSizeAndLaterRecordsReplaceEarlierOnes) {
    Site site;
    LandscapingFactory& catalogue = LandscapingFactory::GetInstance();
    struct Case {
        const char* name;
        bool zone;
        LegoComponentType component, ground;
        bool keep;
        int16_t width, depth;
    };
    // The number 661 is LegoKind::NoComponent, so Bench alone brings a ground of its own and
    // Tree_A alone keeps the ground it finds. The rows stand in name order because the loop
    // compares them with the catalogue by index.
    const Case cases[] = {
        {"Bench", false, LegoKind::Tree_B, LegoKind::Landscaping_Ground_02, false, 2, 1},
        {"Garden", true, LegoKind::Landscaping_Ground_01, 661, false, 1, 1},
        {"Parking", true, LegoKind::Landscaping_Road_01, 661, false, 1, 1},
        {"Tree_A", false, LegoKind::Tree_A, 661, true, 1, 1},
    };
    ASSERT_EQ(catalogue.GetAllTypes().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        const LandscapingInfo& type = *catalogue.GetTypeAt(i);
        EXPECT_EQ(type.GetName(), c.name) << "catalogue order is name order";
        EXPECT_EQ(type.IsZone(), c.zone) << c.name;
        EXPECT_EQ(type.IsElement(), !c.zone) << c.name;
        EXPECT_EQ(type.GetComponentType(), c.component) << c.name;
        EXPECT_EQ(type.GetGroundComponentType(), c.ground) << c.name;
        EXPECT_EQ(type.KeepsGround(), c.keep) << c.name;
        EXPECT_EQ(type.GetWidth(), c.width) << c.name;
        EXPECT_EQ(type.GetDepth(), c.depth) << c.name;
    }
    EXPECT_EQ(catalogue.GetTypeAt(4)->GetName(), "Bench") << "past the end gives the first";

    // Garden was a zone type with project values. This second file lists it as an element, and the
    // checks show the old record giving way as a whole: its kind, its look and its availability.
    TestFiles::WriteFile("more.xml", R"(<L><LANDSCAPING_TYPE type="element">
        <LANDSCAPING name="Garden" graphics="NoSuchKind"/></LANDSCAPING_TYPE></L>)");
    catalogue.Read("more.xml");
    EXPECT_TRUE(catalogue.GetType("Garden")->IsElement());
    EXPECT_EQ(catalogue.GetType("Garden")->GetComponentType(), 0) << "an unknown look";
    EXPECT_FALSE(catalogue.GetType("Garden")->IsAvailable()) << "the new record has no project values";
}

// A factory that has read the catalogue file knows its types, but a type becomes available through
// ReadProjectLandscaping. The second argument of GetTypes asks for the unavailable ones as well:
// false gives 0 types here, true gives 4, and false gives 1 once Parking has its project record.
TEST(LandscapingCatalogueTest, ProjectsMakeTypesAvailableAndUnknownNamesAreConfigurationErrors) {
    Site site;
    LandscapingFactory fresh;
    fresh.Read("landscaping.xml");
    std::vector<std::shared_ptr<LandscapingInfo>> types;
    fresh.GetTypes(types, false);
    EXPECT_TRUE(types.empty()) << "no project read";
    fresh.GetTypes(types, true);
    EXPECT_EQ(types.size(), 4u);
    fresh.ReadProjectLandscaping({{"name", "Parking"}, {"unit_money_cost", "7"}});
    // Emptied so that the count of 1 holds whether GetTypes appends to the vector or replaces its
    // contents.
    types.clear();
    fresh.GetTypes(types, false);
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0]->GetUnitMoneyCost(), 7);
    // Values the project record leaves out count as 0.
    EXPECT_EQ(types[0]->GetUnitTimeCost(), 0);
    EXPECT_EQ(types[0]->GetMinimumPresence(), 0);

    // An unknown name in a project is logged without an exception, whereas asking for that type,
    // or reading a catalogue with an unknown kind, throws.
    fresh.ReadProjectLandscaping({{"name", "Pond"}});
    EXPECT_NE(Fakes::ReadLog().find("Pond"), std::string::npos) << "logged as a configuration error";
    EXPECT_ANY_THROW(fresh.GetType("Pond"));
    EXPECT_ANY_THROW(LandscapingFactory().GetTypeAt(0)) << "no types at all";
    TestFiles::WriteFile("bad.xml", R"(<L><LANDSCAPING_TYPE type="pond">
        <LANDSCAPING name="Pond"/></LANDSCAPING_TYPE></L>)");
    EXPECT_ANY_THROW(LandscapingFactory().Read("bad.xml")) << "a kind that is neither zone nor element";
}

TEST(LandscapingCatalogueTest, CheckItemsCountAgainstTheLeastPresenceAndTakeThePlayerToTheType) {
    Site site;
    const std::shared_ptr<LandscapingInfo>& garden = LandscapingFactory::GetInstance().GetType("Garden");
    // Captured by reference below, so raising it from 3 to 4 must satisfy the same item without
    // building it again: the item asks the callback when it is queried.
    int32_t count = 3;
    std::shared_ptr<CheckListItem> item =
        LandscapingFactory::GetInstance().CreateCheckItem(garden, [&](const LandscapingInfo&) { return count; });
    ASSERT_EQ(item->GetChildren().size(), 3u);
    EXPECT_EQ(item->GetText(), "_9610") << "the localised name, here an unknown id";
    CheckListItem& counted = *item->GetChildren()[0];
    EXPECT_TRUE(counted.IsCheckable());
    EXPECT_EQ(counted.GetText(), "3 / 4");
    EXPECT_FALSE(counted.IsSatisfied());
    count = 4;
    EXPECT_TRUE(counted.IsSatisfied());
    // The accented letters reach the interface as UTF-8 characters.
    EXPECT_EQ(item->GetChildren()[1]->GetText(), "A LOCALISER Co\xC3\xBBt unitaire : 20");
    // The literal is split because a hex escape takes in as many hex digits as follow it, and the
    // letter e is one. Joined, the last byte and the e would be read as a single escape. The text
    // above needs no split, since t is not a hex digit.
    EXPECT_EQ(item->GetChildren()[2]->GetText(), "A LOCALISER Dur\xC3\xA9"
                                                 "e unitaire en heures : 1");
    EXPECT_FALSE(item->GetChildren()[1]->IsCheckable());

    // A type asking for nothing holds from the start.
    const std::shared_ptr<LandscapingInfo>& parking = LandscapingFactory::GetInstance().GetType("Parking");
    auto none = LandscapingFactory::GetInstance().CreateCheckItem(parking, [](const LandscapingInfo&) { return 0; });
    EXPECT_TRUE(none->GetChildren()[0]->IsSatisfied());

    std::vector<std::pair<void*, int32_t>> seen;
    // A message of another class adds nothing to seen, so the size check below also proves the
    // class that was posted.
    MessageRecorder posted({MSG_MODE_LANDSCAPING}, [&](const Tarnwick::Message& m) {
        if (auto* o = dynamic_cast<const ObjectMessage*>(&m)) seen.emplace_back(o->GetObject(), o->GetFlag());
    });
    // The counted line and its parent must lead to the same place: both post the Garden record
    // itself with flag 0.
    counted.OnActivate();
    item->OnActivate();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(static_cast<void*>(garden.get()), 0));
    EXPECT_EQ(seen[1], seen[0]);
}

// ---- the building site's landscaping

TEST(SiteLandscapingTest, AreasPayOnlyTheirNewCellsAndTakeTheirCellsFromOtherTypes) {
    // The four steps run on one building site, so each row starts from the cells the rows before
    // it left.
    Site site;
    BuildingSite buildingSite;
    const LandscapingInfo& garden = Site::Type("Garden");
    const LandscapingInfo& parking = Site::Type("Parking");
    Budget& budget = Budget::GetInstance();
    // The cell fields are totals after the step, while hours and money are what the step itself
    // costs. The first step covers 4 x 2 = 8 new cells, so 8 hours and 8 x 20 = 160. The second
    // covers 8 cells too, but 4 are garden already, which leaves 4 hours and 80.
    struct Step {
        const char* type;
        RectZone zone;
        int32_t gardenCells, parkingCells, hours, money;
    };
    // Garden costs 20 and an hour a cell; parking costs nothing.
    const Step steps[] = {
        {"Garden", Zone(0, 0, 4, 2), 8, 0, 8, 160},
        {"Garden", Zone(2, 0, 6, 2), 12, 0, 4, 80}, // over itself: 4 new cells
        {"Parking", Zone(5, 0, 7, 1), 11, 2, 0, 0}, // one garden cell goes
        {"Garden", Zone(6, 0, 7, 1), 12, 1, 1, 20}, // and comes back
    };
    int32_t money = budget.GetMoney();
    for (const Step& s : steps) {
        // Emptied so that hours[0] belongs to this step. The clock must be told exactly once per
        // step, even for free parking, which reports 0 hours.
        site.hours.clear();
        // In the third step parking takes x 5 and 6 at z 0. Only x 5 was garden, so garden drops
        // from 12 to 11 and parking has 2. The last step turns x 6 into garden and pays for it as
        // a new cell.
        buildingSite.AddLandscapingArea(s.type, s.zone);
        EXPECT_EQ(buildingSite.CountLandscaping(garden), s.gardenCells) << s.type;
        EXPECT_EQ(buildingSite.CountLandscaping(parking), s.parkingCells) << s.type;
        ASSERT_EQ(site.hours.size(), 1u);
        EXPECT_EQ(site.hours[0], s.hours) << "the clock";
        EXPECT_EQ(money - budget.GetMoney(), s.money) << s.type;
        // The baseline moves on so that the next comparison sees one step's price and not the
        // running total.
        money = budget.GetMoney();
    }
    // The steps cost 8 + 4 + 0 + 1 = 13 hours. Counted in days of 8 hours from a start of 20 days,
    // 160 - 13 = 147 hours are left, which is 18 days and 3 hours.
    EXPECT_EQ(budget.GetDaysLeft() * 8 + budget.GetHourRemainder(), 20 * 8 - 13) << "13 hours off the time left";
    EXPECT_ANY_THROW(buildingSite.AddLandscapingArea("Pond", Zone(0, 0, 1, 1))) << "a type the catalogue lacks";
}

// Follows one garden of 9 cells while a tree and then a bench are set into it, checking that the
// counts, the check list and the scene agree after each change.
TEST(SiteLandscapingTest, ElementsClearWhatTheyStandOnAndTheCheckListCountsThem) {
    Site site;
    BuildingSite buildingSite;
    CheckList& list = buildingSite.GetLandscapingCheckList();
    ASSERT_EQ(list.GetRootItem()->GetChildren().size(), 2u) << "one item per available type, in name order";
    EXPECT_EQ(list.GetRootItem()->GetChildren()[1]->GetChildren()[0]->GetText(), "0 / 1");
    EXPECT_FALSE(list.Update());

    buildingSite.AddLandscapingArea("Garden", Zone(0, 0, 3, 3));
    LandscapingPlacable tree = Element("Tree_A", 1, 1);
    site.hours.clear();
    // AddLandscapingZone enters the element in the site's books, which the counts and the check
    // list read. Place lays the pieces of this object in the scene.
    buildingSite.AddLandscapingZone(tree);
    tree.Place(38, 28);
    EXPECT_EQ(site.hours, std::vector<int32_t>{2});
    EXPECT_EQ(buildingSite.CountLandscaping(Site::Type("Tree_A")), 1);
    EXPECT_EQ(buildingSite.CountLandscaping(Site::Type("Garden")), 8) << "the tree's cell left the garden";
    EXPECT_EQ(list.GetRootItem()->GetChildren()[1]->GetChildren()[0]->GetText(), "1 / 1");
    // The whole list holds now: the garden has 8 cells where 4 are asked for, and there is the one
    // tree required.
    EXPECT_TRUE(list.Update());
    EXPECT_EQ(buildingSite.GetLandscaping().at("Tree_A").elements.front().GetFreeCells().GetArea(), 1);

    // A bench over the tree removes it from the site and from the scene.
    EXPECT_TRUE(site.scene.At(1, 0, 1, 0).Has(LegoKind::Tree_A, 1));
    // The bench is two cells wide and covers (0, 1) and (1, 1). The second is the tree's, so the
    // tree goes altogether. The first was garden, which drops from 8 to 7; the tree's cell does
    // not return to the garden.
    LandscapingPlacable bench = Element("Bench", 0, 1);
    buildingSite.AddLandscapingZone(bench);
    bench.Place(38, 28);
    EXPECT_EQ(buildingSite.CountLandscaping(Site::Type("Tree_A")), 0);
    EXPECT_FALSE(site.scene.At(1, 0, 1, 0).Has(LegoKind::Tree_A, 1));
    EXPECT_TRUE(site.scene.At(0, 0, 1, 0).Has(LegoKind::Tree_B, 1));
    // The kind passed here is the one to spare: the bench inside the rectangle goes, while the
    // garden in the same rectangle stays.
    buildingSite.RemoveLandscapingIn(Zone(0, 0, 10, 10), LandscapingZoneKind, std::string());
    EXPECT_EQ(buildingSite.CountLandscaping(Site::Type("Bench")), 0);
    EXPECT_EQ(buildingSite.CountLandscaping(Site::Type("Garden")), 7) << "zones were kept";
}

// ---- elements on the site

TEST(LandscapingElementTest, AnElementLaysItsGroundUnlessItKeepsItAndTakesItAwayAgain) {
    // Runs the same cell through placing and removal for a type that keeps the ground and for one
    // that lays its own.
    Site site;
    struct Case {
        const char* type;
        bool groundReset;
        LegoComponentType groundAfterRemoval;
    };
    for (const Case& c :
         {Case{"Tree_A", false, LegoKind::Landscaping_Ground_03}, Case{"Bench", true, LegoKind::Floor01}}) {
        // Held by reference, so the checks after Place and Uninstall see the live cell. Both types
        // start from the same ground piece and subtype 5.
        SiteFakes::FakeLego& cell = site.scene.At(4, 0, 4, 0);
        cell.Reset();
        cell.GetOrCreateComponent(LegoKind::Landscaping_Ground_03, LegoDirections::Unspecified);
        cell.SetSubtype(5);
        LandscapingPlacable element = Element(c.type, 4, 4);
        element.Place(38, 28);
        const LegoComponentType component = Site::Type(c.type).GetComponentType();
        EXPECT_TRUE(cell.Has(component, 1)) << c.type;
        // Place leaves the old ground under Tree_A. Bench has a ground kind of its own, so the
        // cell is reset first and the old piece is gone.
        EXPECT_EQ(cell.Has(LegoKind::Landscaping_Ground_03, LegoDirections::Unspecified), !c.groundReset) << c.type;
        EXPECT_EQ(cell.GetSettledTag(), c.groundReset ? 0 : 1) << "a reset cell loses its mark";
        element.Uninstall();
        EXPECT_FALSE(cell.Has(component, 1)) << c.type;
        // Removal does not restore what a reset wiped: the bench leaves Floor01 behind, while the
        // tree's cell still has the ground it started with.
        EXPECT_TRUE(cell.Has(c.groundAfterRemoval, LegoDirections::Unspecified)) << c.type;
        // The 5 set beforehand must have given way to 28, the second value passed to Place, even
        // where the ground was kept.
        EXPECT_EQ(cell.GetSubtype(), 28) << c.type;
    }
}

// Placement needs three things at once: the ground floor, cells that lie wholly within the scene's
// free zone, and no excavation of the kind "vertical" beneath. A footprint of the kind "talus"
// does not block.
TEST(LandscapingElementTest, AnElementStandsOnlyOnTheFreeGroundOffADugExcavation) {
    Site site;
    site.scene.freeZone = Zone(0, 0, 20, 20);
    auto& excavation = *BuildingConstruction::BuildingManager::GetInstance().GetExcavationArea();
    excavation.SetFootprint(Zone(10, 10, 14, 14));
    struct Case {
        const char* what;
        int16_t x, floor, z;
        const char* digging;
        bool valid;
    };
    // Bench covers two cells along x. At x 19 it needs 19 and 20, but the free zone ends before
    // 20, so half of it hangs outside. At x 11 both cells lie within the footprint from 10 to 14.
    const Case cases[] = {
        {"free ground", 2, 0, 2, "vertical", true},
        {"on a dug excavation", 11, 0, 11, "vertical", false},
        {"on an excavation of the other kind", 11, 0, 11, "talus", true},
        {"half off the free ground", 19, 0, 5, "vertical", false},
        {"above the ground floor", 2, 1, 2, "vertical", false},
    };
    for (const Case& c : cases) {
        // The excavation comes from the shared BuildingManager and outlives a case, so its kind is
        // set again for each one.
        excavation.SetKind(c.digging);
        LandscapingPlacable bench = Element("Bench", c.x, c.z);
        bench.SetFloor(c.floor);
        EXPECT_EQ(bench.IsPlacementValid(), c.valid) << c.what;
    }
}

// ---- decorations

namespace {

// A decoration file of the test's own, with a manager reading it.
struct Decorations {
    // The file must be written before the manager is made, because the manager reads it while
    // being constructed; an unknown decoration type therefore throws from here.
    explicit Decorations(const std::string& body) {
        TestFiles::WriteFile("decorations.xml", "<DECORATIONS>" + body + "</DECORATIONS>");
        manager = std::make_unique<DecorableManager>("decorations.xml");
    }
    std::unique_ptr<DecorableManager> manager;
};

// A decorable of a key with a few free cells, counting what it is asked.
struct Place : IDecorable {
    explicit Place(std::string k, int cells = 5) : key(std::move(k)), free(cells) {}
    int16_t GetFloor() const override { return 0; }
    std::string GetDecorationKey() const override { return key; }
    void PlaceDecoration(const DecorationComponent&, std::vector<DecorationPlacement>& placements) override {
        // Counted before the room check, so a refused request counts as well. A test can then tell
        // a place that was full from one that was not asked.
        ++asked;
        if (free == 0) throw NoDecorablePosition();
        --free;
        DecorationPlacement p;
        // The first placement gets x 1 and an alternate of 1, the second x 2 and 0. Tests look for
        // the first decoration at x 1, in its alternate look.
        p.x = int16_t(asked), p.z = 0, p.alternate = uint8_t(asked % 2);
        placements.push_back(p);
    }
    std::string key;
    int free;
    int asked = 0;
};

// Builds one lego definition. The ratio is passed as text and goes into the attribute unchanged.
std::string Lego(const char* ratio, const char* target, const char* component = "Decoration_Flowers01") {
    return std::string("<DECORATION type=\"lego\" appearance_ratio=\"") + ratio + "\" target_decorable_id=\"" + target +
           "\"><SPECIFIC_INFO component_to_place=\"" + component + "\"/></DECORATION>";
}

} // namespace

// Target and key are compared part by part between semicolons, and a wildcard on either side fits.
// Key "A;C;D" meets "*" and "A;*" but not "A;B", so 2 match; parts of the key beyond the target's
// end do not matter. Key "A" is too short for the two-part targets, so only "*" matches.
TEST(DecorationTest, TargetsMatchKeysPositionByPositionWithTheWildcard) {
    Site site;
    Decorations d(Lego("1.0", "*") + Lego("1.0", "A;*") + Lego("1.0", "A;B"));
    struct Case {
        const char* key;
        size_t matches; // of the three definitions
    };
    for (const Case& c :
         {Case{"A;B", 3}, Case{"A;C;D", 2}, Case{"B;C", 1}, Case{"A", 1}, Case{"", 0}, Case{"*;B", 3}}) {
        Place place(c.key);
        d.manager->RegisterDecorable(place);
        const auto* registered = d.manager->FindRegistration(place);
        // A decorable that matches no definition has no registration, so a null result is counted
        // as 0.
        EXPECT_EQ(registered ? registered->size() : 0u, c.matches) << c.key;
        EXPECT_EQ(d.manager->IsDecorableRegistered(place), c.matches != 0) << c.key;
        // The place lives for a single pass of the loop, so it is unregistered while it still
        // exists.
        d.manager->UnregisterDecorable(place);
    }
}

// Covers the guards against decorating twice: a second DecorateAll, a place that registers again
// in the middle of decorating, and a manager restored from a save.
TEST(DecorationTest, DecoratingHappensOnceWithEachDecorationOnceEvenAfterRegisteringAgain) {
    Site site;
    Decorations d(Lego("1.0", "Sector") + Lego("0", "Sector"));
    Place place("Sector;Office");
    // Registers the place from within DecorateAll, when the change is announced. The renewed list
    // must not lead to a second request, which asked would show as 2.
    MessageRecorder changed({MSG_DECORATION_CHANGED}, [&](const Tarnwick::Message&) {
        d.manager->RegisterDecorable(place); // as the sectors do on 126
    });
    d.manager->RegisterDecorable(place);
    d.manager->RegisterDecorable(place);
    ASSERT_EQ(d.manager->FindRegistration(place)->size(), 2u) << "registering again replaces the list";
    d.manager->DecorateAll();
    d.manager->DecorateAll();
    // Two calls of DecorateAll, yet one announcement: the second call finds the work done.
    EXPECT_EQ(changed.ids.size(), 1u);
    EXPECT_EQ(place.asked, 1) << "a ratio of 1 always asks, 0 never";
    EXPECT_TRUE(d.manager->IsDecorated());
    // The alternate look where it exists.
    EXPECT_TRUE(site.scene.At(1, 0, 0, 0).Has(LegoKind::Decoration_Flowers01_Alternate, 1));

    const Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { d.manager->Serialize(s); });
    // This manager reads the definitions file that d left on disk and then takes its decorated
    // state from the save. Its place is newly registered, and still must not be asked.
    DecorableManager loaded("decorations.xml");
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
    Place again("Sector;Office");
    loaded.RegisterDecorable(again);
    loaded.DecorateAll();
    EXPECT_EQ(again.asked, 0) << "a game saved after decorating is not decorated again";
}

// Two definitions match a place with room for one. The first takes the cell and the second is
// refused, which must not stop DecorateAll with an exception.
TEST(DecorationTest, WithoutAnAlternateLookTheComponentServesAndAFullPlaceGetsNothing) {
    Site site;
    Decorations d(Lego("1.0", "*", "Tree_C") +
                  "<DECORATION type=\"particle\" appearance_ratio=\"1.0\" target_decorable_id=\"*\">"
                  "<SPECIFIC_INFO particle_script=\"Dust\"/></DECORATION>");
    Place place("Key", 1);
    d.manager->RegisterDecorable(place);
    d.manager->DecorateAll();
    // The first placement asks for an alternate look. Tree_C has none, so Tree_C itself is laid.
    EXPECT_TRUE(site.scene.At(1, 0, 0, 0).Has(LegoKind::Tree_C, 1)) << "an alternate placement";
    EXPECT_EQ(place.asked, 2) << "the particle asked too, and found no room";
    EXPECT_TRUE(site.scene.made.empty());
    EXPECT_ANY_THROW(Decorations(Lego("1.0", "*") + "<DECORATION type=\"paint\" appearance_ratio=\"1\"/>"));
}

TEST(DecorationTest, LandscapingOffersItsCellsAndAZoneRefusesADecorationThatDoesNotFit) {
    Site site;
    // Makes the table two cells by one, so that whether it fits depends on neighbouring cells.
    site.scene.sizes[{LegoKind::Decoration_Table01, 1}] = GridPoint(2, 1);
    Decorations d(Lego("1.0", "LandscapingZone", "Decoration_Table01"));
    LandscapingZone garden(&Site::Type("Garden"), 0);
    garden.GetArea().AddZone(Zone(0, 0, 1, 1));
    garden.GetArea().AddZone(Zone(3, 3, 4, 4));
    // The area was filled directly, so the free cells are set from it before the zone is asked for
    // a position.
    garden.ResetFreeCells();
    EXPECT_EQ(garden.GetDecorationKey(), "LandscapingZone;Garden");
    std::vector<DecorationPlacement> placements;
    // No two cells side by side: the table fits nowhere, whichever way it faces.
    EXPECT_THROW(garden.PlaceDecoration(*d.manager->GetDefinitions()[0], placements), NoDecorablePosition);
    EXPECT_TRUE(placements.empty());

    LandscapingPlacable tree = Element("Tree_A", 2, 5);
    // Until Place has run, the element has no cell to give and refuses like a full place.
    EXPECT_THROW(tree.PlaceDecoration(*d.manager->GetDefinitions()[0], placements), NoDecorablePosition)
        << "not placed: no cell to offer";
    tree.Place(38, 28);
    // The tree stands on the single cell (2, 5) and still accepts the table that is two cells
    // wide; unlike the zone, it does not turn it away for its size.
    tree.PlaceDecoration(*d.manager->GetDefinitions()[0], placements);
    ASSERT_EQ(placements.size(), 1u);
    EXPECT_EQ(placements[0].x, 2);
    EXPECT_EQ(placements[0].z, 5);
    EXPECT_EQ(tree.GetDecorationKey(), "LandscapingPlacable;Tree_A");
}

// ---- saves

TEST(LandscapingSaveTest, TheSitesLandscapingComesBackAndOldFormsAreRead) {
    // Checks the current form by a round trip, then older forms by writing the same site under
    // older version numbers, then two damaged saves.
    Site site;
    BuildingSite buildingSite;
    buildingSite.AddLandscapingArea("Garden", Zone(0, 0, 3, 2));
    LandscapingPlacable tree = Element("Tree_A", 8, 8);
    buildingSite.AddLandscapingZone(tree);
    auto save = [&](BuildingSite& from, uint32_t version) {
        return WriteGame([&](GameSerializer& s) { from.Serialize(s); }, version);
    };
    const Fakes::Bytes bytes = save(buildingSite, SaveVersion::Current);
    BuildingSite read;
    ReadGame(bytes, [&](GameSerializer& s) { read.Serialize(s); });
    // Saving the loaded site must give identical bytes, which covers saved values that the checks
    // below do not name.
    EXPECT_EQ(save(read, SaveVersion::Current), bytes);
    EXPECT_EQ(read.CountLandscaping(Site::Type("Garden")), 6);
    ASSERT_EQ(read.CountLandscaping(Site::Type("Tree_A")), 1);
    const LandscapingPlacable& back = read.GetLandscaping().at("Tree_A").elements.front();
    EXPECT_EQ(back.GetDecorationKey(), "LandscapingPlacable;Tree_A");
    EXPECT_EQ(back.GetFreeCells().GetArea(), 1);

    // Versions 51 and 52 keep zone lists and elements without their cells; 50 has no landscaping.
    struct Case {
        uint32_t version;
        size_t types;
        bool zoneObject, elementCells;
    };
    for (const Case& c : {Case{50, 0, false, false}, Case{52, 2, false, false}, Case{53, 2, true, true}}) {
        BuildingSite old;
        ReadGame(save(buildingSite, c.version), [&](GameSerializer& s) { old.Serialize(s); });
        ASSERT_EQ(old.GetLandscaping().size(), c.types) << c.version;
        // Without types there is no "Garden" or "Tree_A" entry, and at() would throw.
        if (!c.types) continue;
        EXPECT_EQ(old.GetLandscaping().at("Garden").zone != nullptr, c.zoneObject) << c.version;
        const LandscapingPlacable& element = old.GetLandscaping().at("Tree_A").elements.front();
        EXPECT_EQ(element.GetDecorationKey().empty(), !c.elementCells) << c.version;
        EXPECT_EQ(element.GetFreeCells().IsEmpty(), !c.elementCells) << c.version;
    }

    // A type the catalogue lacks (every name replaced), or one filed under
    // another name (the first replaced), is refused.
    auto replaced = [&](const std::string& from, const std::string& to, bool all) {
        std::string text(bytes.begin(), bytes.end());
        for (size_t at = text.find(from); at != std::string::npos; at = all ? text.find(from, at) : std::string::npos)
            text.replace(at, from.size(), to);
        return Fakes::Bytes(text.begin(), text.end());
    };
    for (bool all : {true, false}) {
        BuildingSite refused;
        // With all set, the type itself is unknown to the catalogue. Otherwise only the first
        // occurrence changes, so the name an entry is filed under disagrees with the type inside
        // it.
        EXPECT_ANY_THROW(ReadGame(replaced("Garden", "Gardez", all), [&](GameSerializer& s) { refused.Serialize(s); }))
            << all;
    }
}

// Records written as version 42 carry no ground, so reading one gives 661, the number of
// NoComponent, while version 43 brings back the ground Bench really has.
TEST(LandscapingSaveTest, ATypeRecordKeepsItsGroundFromVersion43) {
    Site site;
    // A copy, so that serializing works on the test's own record and not on the catalogue's.
    LandscapingInfo bench = Site::Type("Bench");
    for (uint32_t version : {42u, 43u}) {
        const Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { bench.Serialize(s); }, true, version);
        LandscapingInfo read;
        Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { read.Serialize(s); });
        EXPECT_EQ(read.GetName(), "Bench");
        EXPECT_EQ(read.GetWidth(), 2);
        EXPECT_EQ(read.GetGroundComponentType(), version > 42 ? LegoKind::Landscaping_Ground_02 : 661) << version;
    }
}

// The site's dumpsters: the catalogue's two types, the storage each placed
// one is while it stands, its place in a saved site and the removal truck
// that empties the fullest.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/Facility.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Entities/Brains/BrainDeliver.h"
#include "Entities/Vehicle.h"
#include "LogisticsTestSupport.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Schedule/OutputCommand.h"
#include "Mechanics/Logistics/Schedule/TruckTrip.h"
#include "Mechanics/Logistics/Storage/StorageFacility.h"
#include "SaveBytes.h"
#include "SequenceElement.h"
#include "TestFiles.h"
#include "Tools/ZobrelError.h"
#include "model/SiteFakes.h"

using namespace Build;

namespace {

namespace Fakes = Tarnwick::Fakes;
// The numbers the two materials of Materials() are expected to resolve to; the catalogue names
// them as text, and the tests compare the result with these.
constexpr int32_t SortedWaste = 17, UnsortedWaste = 18;
// Component numbers the two Facility_Dumpster names must resolve to. They are also the keys under
// which SetUp gives the scene each component's size.
constexpr LegoComponentType SortedBin = 239, UnsortedBin = 241;

// The wastes, carried away by a truck of 100 a load.
const char* Materials() {
    // A full_quantity of 20 is the room an empty dumpster reports. Both wastes name TruckWaste as
    // output, so SetUp has to register a model of that name before a truck can be sent.
    return R"(<LOGISTICS><CATEGORY name="Waste">
  <MATERIAL name="SortedWaste" type="MaterialWaste" full_quantity="20"><DELIVERY output="TruckWaste"/></MATERIAL>
  <MATERIAL name="UnsortedWaste" type="MaterialWaste" full_quantity="20" output_price="6">
    <DELIVERY output="TruckWaste"/></MATERIAL>
</CATEGORY></LOGISTICS>)";
}

// The sorted dumpster's size is not its component's: the component's wins.
std::string Catalogue(const std::string& sortedWaste = R"(waste_type="SortedWaste")") {
    // The argument replaces the whole waste_type attribute of the sorted entry, so an empty string
    // leaves the attribute out rather than blank. The unsorted entry has no size and depends on
    // its component for one.
    return R"(<FACILITIES><CATEGORY name="waste_facility"/>
<FACILITY type="dumpster_sorted" regularCost="70">
  <PLACEMENT legoSubType="DUMPSTER" legoComponentType="Facility_DumpsterSorted" size="5,5" legoPosition="1,1" )" +
           sortedWaste + R"(/>
</FACILITY>
<FACILITY type="dumpster_unsorted">
  <PLACEMENT legoSubType="DUMPSTER" legoComponentType="Facility_DumpsterUnsorted" waste_type="UnsortedWaste"/>
</FACILITY></FACILITIES>)";
}

// The level's logistics and site with the catalogue made the shared one, the
// trucks it sends kept and the site's dumpsters offered to them.
struct Dumpsters : ::testing::Test {
    // Members are destroyed in reverse order, so the site goes before the level's logistics and
    // the scene.
    SiteFakes::FakeSite scene;
    LogisticsTest::LevelLogistics level{Materials()};
    TestFiles::TempDir dir;
    BuildingSite site;
    std::vector<TruckTrip> trips;
    // The counter is static and outlives the test; the value found here is put back by TearDown.
    int32_t counter = IMaterialStorage::GetStorageCounter();

    // The scene's sizes are set before the catalogue is loaded because the prototypes report them:
    // 2 x 2 for the sorted entry, not the 5 x 5 written in it.
    void SetUp() override {
        scene.sizes[{SortedBin, LegoDirections::North}] = GridPoint(2, 2);
        scene.sizes[{UnsortedBin, LegoDirections::North}] = GridPoint(3, 2);
        ActorModelExRegistry::GetInstance().Clear();
        LogisticsTest::WriteModel("TruckWaste", R"(<HANDLED category="Waste" quantity="100"/>)");
        UseCatalogue(Catalogue());
        LogisticsServices& services = LogisticsServices::Get();
        // Both callbacks capture the fixture, so TearDown must clear them before it is destroyed.
        // A trip is only recorded here; nothing drives it.
        services.sendTruck = [this](TruckTrip&& trip) { trips.push_back(std::move(trip)); };
        // The list is built anew at each call, so a dispatch sees the dumpsters standing at that
        // moment.
        services.dumpsters = [this] { return StorageFacility::FindDumpsters(site.GetFacilities()); };
    }
    void TearDown() override {
        // Facilities are taken down while the catalogue and services are still in place. The check
        // skips those a test has already uninstalled but that may still be listed.
        for (const auto& facility : site.GetFacilities())
            if (facility->IsInstalled()) facility->Uninstall();
        FacilityCatalog::DeleteInstance();
        LogisticsServices& services = LogisticsServices::Get();
        services.sendTruck = nullptr;
        services.dumpsters = nullptr;
        ActorModelExRegistry::GetInstance().Clear();
        IMaterialStorage::SetStorageCounter(counter);
    }
    // The file must be written before the constructor parses it. If parsing throws, SetInstance is
    // not reached and the previous shared catalogue stays.
    void UseCatalogue(const std::string& text) {
        dir.Write("Facility.xml", text);
        FacilityCatalog::SetInstance(std::make_unique<FacilityCatalog>(dir.File("Facility.xml")));
    }
    Logistics& L() { return *level.logistics; }
    // A dumpster of the type placed with its centre on the cell.
    std::shared_ptr<Facility> Place(int32_t type, const GridPosition& centre) {
        // The position is set before Install, which enters the facility in the fixture's site
        // without being handed it.
        std::shared_ptr<Facility> facility = FacilityCatalog::GetInstance().CreateFacility(type);
        facility->SetPositionRaw(centre);
        facility->Install();
        return facility;
    }
    // The reference outlives a temporary pointer, as in Storage(Place(...)), only because the site
    // keeps an installed facility. A facility that is no storage raises std::bad_cast.
    static StorageFacility& Storage(const std::shared_ptr<Facility>& facility) {
        return dynamic_cast<StorageFacility&>(*facility);
    }
    // Adding takes two steps, the room reserved and then the same quantity committed. The material
    // is UnsortedWaste whichever dumpster is passed.
    static void Fill(StorageFacility& dumpster, int32_t quantity) {
        dumpster.ReserveAdd(UnsortedWaste, quantity);
        dumpster.CommitAdd(UnsortedWaste, quantity);
    }
};

} // namespace

TEST_F(Dumpsters, TheCatalogueMakesBothTypesFromTheirMaterialAndTheirComponent) {
    // The type is the key an entry is looked up by, while kind is what the facility made from it
    // answers to GetType; the third case has them differ.
    struct Case {
        const char* what;
        std::string catalogue;
        int32_t type, kind, material;
        GridPoint size;
        LegoComponentType component;
    };
    const Case cases[] = {
        {"sorted", Catalogue(), Facility::DumpsterSorted, Facility::DumpsterSorted, SortedWaste, {2, 2}, SortedBin},
        {"unsorted",
         Catalogue(),
         Facility::DumpsterUnsorted,
         Facility::DumpsterUnsorted,
         UnsortedWaste,
         {3, 2},
         UnsortedBin},
        // The kind follows the material, not the type it is listed under.
        {"sorted type of unsorted waste",
         Catalogue(R"(waste_type="UnsortedWaste")"),
         Facility::DumpsterSorted,
         Facility::DumpsterUnsorted,
         UnsortedWaste,
         {2, 2},
         SortedBin},
    };
    for (const Case& c : cases) {
        UseCatalogue(c.catalogue);
        const FacilityCatalog& catalog = FacilityCatalog::GetInstance();
        // Fatal on failure, since the next line dereferences the prototype.
        ASSERT_TRUE(catalog.HasPrototype(c.type)) << c.what;
        const Facility& prototype = *catalog.GetPrototype(c.type);
        EXPECT_EQ(prototype.GetCategory(), Facility::WasteFacility) << c.what;
        EXPECT_EQ(prototype.GetType(), c.kind) << c.what;
        EXPECT_EQ(prototype.GetSize(), c.size) << c.what;
        EXPECT_EQ(prototype.GetLegoSubtype(), 23) << c.what;
        EXPECT_EQ(prototype.GetLegoComponentType(), c.component) << c.what;
        EXPECT_EQ(catalog.GetWasteMaterial(c.type), c.material) << c.what;

        const std::shared_ptr<Facility> made = catalog.CreateFacility(c.type);
        auto* dumpster = dynamic_cast<StorageFacility*>(made.get());
        ASSERT_NE(dumpster, nullptr) << c.what;
        EXPECT_EQ(dumpster->GetMaterialType(), c.material) << c.what;
        EXPECT_EQ(made->GetType(), c.kind) << c.what;
        // This holds only if the facility was created under shared ownership and the returned
        // pointer shares it.
        EXPECT_EQ(made->shared_from_this(), made) << c.what;
        // Waste goes out on the trucks alone, never to another storage.
        EXPECT_TRUE(dumpster->Takes() && !dumpster->Gives()) << c.what;
    }
    // The last case's catalogue is still the shared one. It has no office entry, and the lookup
    // answers MaterialNone instead of throwing.
    EXPECT_EQ(FacilityCatalog::GetInstance().GetWasteMaterial(Facility::Office), MaterialNone);
}

TEST_F(Dumpsters, AnUnknownOrMissingWasteAndAMissingLogisticsAreRefused) {
    // Rubble is not among the level's materials, and the empty string drops the attribute; both
    // must fail while the catalogue is being read.
    for (const char* waste : {R"(waste_type="Rubble")", ""}) {
        dir.Write("Bad.xml", Catalogue(waste));
        // The catalogue is a local object, so the shared one that the next check uses is
        // untouched.
        EXPECT_THROW(FacilityCatalog catalog(dir.File("Bad.xml")), Tarnwick::ZobrelError) << waste;
    }
    // Made before or after the level's logistics, the catalogue places no dumpster.
    LogisticsServices::Get().logistics = nullptr;
    EXPECT_THROW(FacilityCatalog::GetInstance().CreateFacility(Facility::DumpsterSorted), Tarnwick::Error);
    // Put back for what runs after the test; the check above is non-fatal, so this line is reached
    // even when it fails.
    LogisticsServices::Get().logistics = level.logistics.get();
}

TEST_F(Dumpsters, APlacedDumpsterIsAStorageOfLogisticsUntilItIsTakenAway) {
    // Holding this pointer keeps the dumpster alive after the site drops it, so its state can
    // still be examined below.
    std::shared_ptr<Facility> made = FacilityCatalog::GetInstance().CreateFacility(Facility::DumpsterUnsorted);
    StorageFacility& dumpster = Storage(made);
    EXPECT_FALSE(dumpster.IsRegistered()) << "not placed yet";
    made->SetPositionRaw(GridPosition(10, 0, 10));
    made->Install();
    // Noted while registered, to prove later that logistics no longer knows the id.
    const int32_t id = dumpster.GetStorageId();
    EXPECT_EQ(&L().GetStorage(id), &dumpster);
    ASSERT_EQ(site.GetFacilities().size(), 1u);
    EXPECT_EQ(StorageFacility::FindDumpsters(site.GetFacilities()), std::vector<IMaterialStorage*>{&dumpster});
    EXPECT_EQ(dumpster.GetFreeRoom(UnsortedWaste), 20);

    site.RemoveFacilitiesInRect(made->GetFootprint());
    EXPECT_TRUE(site.GetFacilities().empty());
    EXPECT_FALSE(dumpster.IsRegistered() || dumpster.IsInstalled());
    EXPECT_THROW(L().GetStorage(id), Logistics::UnknownStorage);

    // At the level's end its logistics goes first, and takes it off its list:
    // the dumpster then leaves nothing when it goes with the site.
    LogisticsTest::LevelLogistics ending(Materials());
    std::shared_ptr<Facility> kept = Place(Facility::DumpsterSorted, GridPosition(20, 0, 20));
    ASSERT_TRUE(Storage(kept).IsRegistered());
    EXPECT_EQ(&Storage(kept).GetLogistics(), ending.logistics.get());
    // The shared pointer is cleared before the logistics it refers to is destroyed, so nothing can
    // reach it through the services afterwards.
    LogisticsServices::Get().logistics = nullptr;
    ending.logistics.reset();
    EXPECT_FALSE(Storage(kept).IsRegistered());
}

TEST_F(Dumpsters, TheRemovalTruckEmptiesTheFirstOfTheFullestDumpsters) {
    StorageFacility& first = Storage(Place(Facility::DumpsterUnsorted, GridPosition(10, 0, 10)));
    StorageFacility& second = Storage(Place(Facility::DumpsterSorted, GridPosition(20, 0, 10)));
    OutputCommand removal;
    removal.SetType(UnsortedWaste);
    L().DispatchTruck(removal);
    EXPECT_TRUE(trips.empty()) << "no dumpster holds waste";

    Fill(first, 10);
    // Equal at 10 each, so the tie goes to the dumpster placed first.
    Fill(second, 10);
    L().DispatchTruck(removal);
    ASSERT_EQ(trips.size(), 1u);
    EXPECT_FALSE(trips[0].sortedWaste);
    std::vector<int32_t> storages;
    // A trip holds other kinds of element too, so only pick-ups are gathered: ten of 10 make up
    // the truck's 100, though the dumpster holds just 10.
    for (const TruckTrip::Element& e : trips[0].elements)
        if (e.kind == TruckTrip::PickUp) storages.push_back(e.storage);
    EXPECT_EQ(storages, std::vector<int32_t>(10, first.GetStorageId())) << "loads of 10 for a truck of 100";

    // The truck's pick-ups take what it holds; the second, fuller now, goes next.
    Vehicle truck("TruckWaste");
    BrainDeliver brain(&truck, L());
    brain.Activate();
    Tarnwick::Properties none;
    // One pick-up is built by hand and given to the brain directly, in place of running the
    // recorded trip.
    Tarnwick::SequenceElement pickUp(nullptr, BrainDeliver::PickUpElement, none);
    pickUp.SetInt(IMaterialHandler::MaterialProperty, UnsortedWaste);
    pickUp.SetInt(IMaterialHandler::QuantityProperty, 10);
    pickUp.SetInt(BrainDeliver::StorageProperty, first.GetStorageId());
    brain.WantsDefaultOrders(&pickUp);
    EXPECT_EQ(first.GetAvailableQuantity(UnsortedWaste, IMaterialStorage::ModeCandidates), 0);
    EXPECT_EQ(brain.GetCarriedQuantityOf(UnsortedWaste), 10);
    // Now 11 against 0, so the second dumpster is the fullest.
    Fill(second, 1);
    L().DispatchTruck(removal);
    ASSERT_EQ(trips.size(), 2u);
    // The order still asks for UnsortedWaste, yet the flag has changed from the first trip: it
    // follows the dumpster chosen, not the order.
    EXPECT_TRUE(trips[1].sortedWaste);
    const auto taken = std::find_if(trips[1].elements.begin(), trips[1].elements.end(),
                                    [](const TruckTrip::Element& e) { return e.kind == TruckTrip::PickUp; });
    ASSERT_NE(taken, trips[1].elements.end());
    EXPECT_EQ(taken->storage, second.GetStorageId());
}

TEST_F(Dumpsters, APlacedDumpsterComesBackWithItsWasteAndADamagedOneIsRefused) {
    Fill(Storage(Place(Facility::DumpsterUnsorted, GridPosition(10, 0, 10))), 7);
    const LogisticsTest::ReferenceSerializer tables;
    const Fakes::Bytes bytes = LogisticsTest::WriteSave(tables, [&](Tarnwick::Serializer& s) { site.Serialize(s); });
    // The originals leave logistics once the bytes are written, so the storage found after reading
    // can only be the one read back.
    for (const auto& facility : site.GetFacilities()) facility->Uninstall();
    int32_t id = 0;
    {
        BuildingSite read;
        LogisticsTest::ReadSave(tables, bytes, [&](Tarnwick::Serializer& s) { read.Serialize(s); });
        ASSERT_EQ(read.GetFacilities().size(), 1u);
        StorageFacility& dumpster = Storage(read.GetFacility(0));
        EXPECT_TRUE(dumpster.IsInstalled() && dumpster.IsRegistered());
        EXPECT_EQ(&L().GetStorage(dumpster.GetStorageId()), &dumpster);
        EXPECT_EQ(dumpster.GetAvailableQuantity(UnsortedWaste, IMaterialStorage::ModeCandidates), 7);
        EXPECT_EQ(dumpster.GetMaterialType(), UnsortedWaste);
        // Saving the site just read must give the same bytes, which also covers fields not
        // compared one by one.
        EXPECT_EQ(LogisticsTest::WriteSave(tables, [&](Tarnwick::Serializer& s) { read.Serialize(s); }), bytes);
        id = dumpster.GetStorageId();
        // Taken out of logistics before the site that holds it ends with this block.
        dumpster.Uninstall();
    }

    // Placed but without its stack (the byte that says it holds one cleared
    // and the stack taken out): refused, as is every cut of the stream.
    const Fakes::Bytes end = Fakes::Hash("EndFacility"), endStack = Fakes::Hash("EndMaterial");
    Fakes::Bytes emptied = bytes;
    const auto at = std::search(emptied.begin(), emptied.end(), end.begin(), end.end());
    ASSERT_NE(at, emptied.end());
    // The mark is four bytes long, so index 4 is the first byte after it. Checking for 1 makes
    // sure the right byte is about to be changed.
    ASSERT_EQ(at[4], 1) << "the byte that says it holds a stack";
    at[4] = 0;
    const auto stackEnd = std::search(at, emptied.end(), endStack.begin(), endStack.end());
    ASSERT_NE(stackEnd, emptied.end());
    // Erases from seven bytes past the start of the facility's mark through the four bytes of the
    // stack's own mark, leaving the flag and the two bytes after it.
    emptied.erase(at + 7, stackEnd + 4);
    // Reads a stream into a site of its own and uninstalls whatever got installed, whether reading
    // succeeds or throws. The exception is passed on so that the caller's expectation sees it.
    const auto read = [&](const Fakes::Bytes& stream) {
        BuildingSite refused;
        const auto leave = [&refused] {
            for (const auto& facility : refused.GetFacilities())
                if (facility->IsInstalled()) facility->Uninstall();
        };
        try {
            LogisticsTest::ReadSave(tables, stream, [&](Tarnwick::Serializer& s) { refused.Serialize(s); });
        } catch (...) {
            leave();
            throw;
        }
        leave();
    };
    EXPECT_THROW(read(emptied), Tarnwick::Serializer::InvalidStream);
    // Tries lengths 0, 7, 14 and so on, stopping short of the full size, so the complete stream,
    // which would read without error, is not among them.
    for (size_t cut = 0; cut < bytes.size(); cut += 7)
        EXPECT_ANY_THROW(read(Fakes::Bytes(bytes.begin(), bytes.begin() + long(cut)))) << cut << " bytes";
    EXPECT_THROW(L().GetStorage(id), Logistics::UnknownStorage) << "a half-read dumpster stayed in logistics";
}

// The stock areas that logistics keeps for the traced stock and ballast
// areas: storages over what no area covers yet, their categories, cuts and
// earth counts, and their place in the manager's block.
#include <gtest/gtest.h>
#include <algorithm>
#include "Construction/Geometry/RectZone.h"
#include "Core/Messages/MaterialMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/ParameterMessage.h"
#include "Mechanics/Logistics/Schedule/ICommand.h"
#include "Messenger.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/Storage/MaterialStocking.h"
#include "SaveBytes.h"
#include "model/GeometryPrinters.h"
#include "model/StorageFixture.h"

using namespace Build;
using namespace StorageFixture;
namespace Fakes = Tarnwick::Fakes;

namespace {

// A unit of one cell, so the number of units in an area equals its cells: a rectangle of 4 x 2 has
// 8.
constexpr LegoComponentType Unit = LegoKind::Discharge1x1_01;
constexpr int32_t StockKind = 0, BallastKind = 1;

struct StockAreas : ::testing::Test {
    Logistics& L() { return *s.logistics.logistics; }
    // Keeps the order of the logistics' own list, where a new area goes to the end; the tests rely
    // on that when they look at back().
    std::vector<Rectangle> Rectangles() {
        std::vector<Rectangle> out;
        for (const auto& area : L().GetStockAreas()) out.push_back(area->GetRectangle());
        return out;
    }
    Site s;
};

} // namespace

TEST_F(StockAreas, AZoneGivesAnAreaPerRectangleOverWhatNoAreaCoversYet) {
    L().CreateStockAreas(RectZone(Rectangle(0, 0, 4, 2)), Unit, StockKind);
    struct Case {
        const char* what;
        Rectangle traced;
        size_t areas;
        Rectangle last;
        int32_t units;
    };
    // The rows build on each other, so their order matters. The second traces x 2 to 6, of which
    // the first area already covers 2 to 4; what is left is (4, 0, 6, 2), 2 x 2 cells and so 4
    // units. In the first row nothing is added, and the last area is still the one made before the
    // loop.
    const Case cases[] = {
        {"wholly over the first area: nothing", Rectangle(1, 0, 3, 2), 1, Rectangle(0, 0, 4, 2), 8},
        {"half over it: the uncovered half", Rectangle(2, 0, 6, 2), 2, Rectangle(4, 0, 6, 2), 4},
        {"apart from both", Rectangle(10, 10, 12, 11), 3, Rectangle(10, 10, 12, 11), 2},
    };
    for (const Case& c : cases) {
        L().CreateStockAreas(RectZone(c.traced), Unit, StockKind);
        // An assertion that ends the test, because the lines after it use back() and the later
        // rows count on this number of areas.
        ASSERT_EQ(L().GetStockAreas().size(), c.areas) << c.what;
        EXPECT_EQ(Rectangles().back(), c.last) << c.what;
        EXPECT_EQ(int32_t(L().GetStockAreas().back()->GetUnits().size()), c.units) << c.what;
        EXPECT_TRUE(L().GetStockAreas().back()->IsRegistered()) << c.what;
    }
    // Each is a storage of logistics.
    EXPECT_EQ(L().GetStorages().size(), 3u);
}

TEST_F(StockAreas, KindOneTakesM1OnlyAndTheOthersM2ToM5NeverWaste) {
    L().CreateStockAreas(RectZone(Rectangle(0, 0, 2, 2)), Unit, BallastKind);
    L().CreateStockAreas(RectZone(Rectangle(4, 0, 6, 2)), Unit, StockKind);
    // Kind 7 is neither of the two named kinds; it shows that each kind tried here other than 1
    // gets the stock categories.
    L().CreateStockAreas(RectZone(Rectangle(8, 0, 10, 2)), Unit, 7);
    // The columns are the categories by number, from M1 at 0 over M5 at 4 to Waste at 5; the rows
    // follow the order in which the areas were created.
    const bool expected[3][HandlingCategoryCount] = {
        {true, false, false, false, false, false},
        {false, true, true, true, true, false},
        {false, true, true, true, true, false},
    };
    size_t i = 0;
    for (const auto& area : L().GetStockAreas()) {
        for (int category = 0; category < HandlingCategoryCount; ++category)
            EXPECT_EQ(area->IsAccepted(category), expected[i][category]) << "area " << i << ", category " << category;
        ++i;
    }
    // Excavated earth is M5: the ballast area refuses it, the two others take it best.
    EXPECT_EQ(L().CountStockAreasForEarth(), 2);
    // Together with the count above this accounts for the three areas: 2 take earth and 1 refuses
    // it.
    EXPECT_EQ(L().CountStockAreasRefusingEarth(), 1);
}

TEST_F(StockAreas, RemovingAZoneShrinksAnAreaAndDeletesOneItEmptiesButKeepsEarth) {
    L().CreateStockAreas(RectZone(Rectangle(0, 0, 4, 2)), Unit, StockKind);
    L().CreateStockAreas(RectZone(Rectangle(10, 0, 12, 2)), Unit, StockKind);
    MaterialStocking& first = *L().GetStockAreas().front();
    // A commit draws on a reservation, so the two calls come as a pair.
    first.ReserveAdd(Engraved, 1);
    first.CommitAdd(Engraved, 1); // on the unit (0, 0)
    // The zone covers the whole first area but only the column x = 10 of the second. Of the first
    // area's 8 units 7 go and the one with earth stays; the second loses 2 of its 4.
    L().RemoveStockZone(RectZone(Rectangle(0, 0, 11, 2)));
    ASSERT_EQ(L().GetStockAreas().size(), 2u);
    EXPECT_EQ(L().GetStockAreas().front()->GetUnits().size(), 1u) << "the earth's unit stays";
    EXPECT_EQ(L().GetStockAreas().back()->GetUnits().size(), 2u) << "shrunk by its first column";
    // Before this milestone the earth held its unit against removal. The logistics sees the new
    // value at once, because the service that Site installs reads the field at each call.
    s.milestone = 3;
    // This takes the last unit of the first area, so the area leaves both the stock areas and the
    // storages. The reference first must not be used from here on.
    L().RemoveStockZone(RectZone(Rectangle(0, 0, 2, 2)));
    ASSERT_EQ(L().GetStockAreas().size(), 1u) << "emptied, it goes";
    EXPECT_EQ(L().GetStorages().size(), 1u);
    EXPECT_EQ(L().GetStockAreas().front()->GetRectangle(), Rectangle(10, 0, 12, 2));
}

TEST_F(StockAreas, TheOccupiedZoneHoldsTheUnitsOfTheMaterialsAsked) {
    L().CreateStockAreas(RectZone(Rectangle(0, 0, 2, 1)), Unit, StockKind);
    L().CreateStockAreas(RectZone(Rectangle(5, 5, 7, 6)), Unit, StockKind);
    // AddInstantly needs no reservation. Ten pieces are below a full stack of either material, 100
    // for Cement and 40 for Engraved, so each area has just one occupied unit.
    L().GetStockAreas().front()->AddInstantly(Cement, 10);
    L().GetStockAreas().back()->AddInstantly(Engraved, 10);
    struct Case {
        std::set<int32_t> filter;
        int32_t area;
    };
    // An empty filter means no material, not every material. Concrete is in the catalogue but lies
    // nowhere, so it gives no cells either; the two stored materials add one cell each.
    for (const Case& c : {Case{{}, 0}, Case{{Concrete}, 0}, Case{{Cement}, 1}, Case{{Cement, Engraved}, 2}}) {
        // A new zone for each row, so that cells found for one filter cannot count for the next.
        RectZone zone;
        L().GetStockOccupiedZone(zone, c.filter);
        EXPECT_EQ(zone.GetArea(), c.area) << c.filter.size();
    }
}

TEST_F(StockAreas, TheManagersBlockMakesItsAreasAgainAndRefusesDamagedRectangles) {
    // Needed for the damaged rows below: a rectangle is judged against the site's zone, here 0 to
    // 40 both ways.
    s.site.siteZone.AddRectangle(Rectangle(0, 0, 40, 40));
    L().CreateStockAreas(RectZone(Rectangle(3, 4, 7, 6)), Unit, BallastKind);
    L().GetStockAreas().front()->AddInstantly(Steel, 4);
    // The same tables serve the writing and every reading, so references in the saved block
    // resolve alike on both sides.
    const LogisticsTest::ReferenceSerializer tables;
    const Fakes::Bytes bytes = LogisticsTest::WriteSave(tables, [&](Tarnwick::Serializer& w) { L().Serialize(w); });

    LogisticsTest::LogisticsFixture other(Catalogue());
    LogisticsTest::ReadSave(tables, bytes, [&](Tarnwick::Serializer& r) { other.logistics->Serialize(r); });
    ASSERT_EQ(other.logistics->GetStockAreas().size(), 1u);
    const MaterialStocking& read = *other.logistics->GetStockAreas().front();
    EXPECT_EQ(read.GetRectangle(), Rectangle(3, 4, 7, 6));
    EXPECT_EQ(read.GetUnitType(), Unit);
    EXPECT_EQ(read.GetUnits().size(), 8u);
    EXPECT_TRUE(read.IsRegistered());
    // The kind shows in the categories: the ballast area is back with M1 accepted and M2 refused.
    EXPECT_TRUE(read.IsAccepted(0) && !read.IsAccepted(1));
    EXPECT_EQ(other.logistics->GetMaterialQuantityOnSite(Steel), 4);
    // Writing the loaded logistics again must give the same bytes, which also covers state that
    // has no check of its own above.
    EXPECT_EQ(LogisticsTest::WriteSave(tables, [&](Tarnwick::Serializer& w) { other.logistics->Serialize(w); }), bytes);

    // The rectangle follows the area's component, after the transactions' list.
    const Fakes::Bytes end = Fakes::Hash("EndListCollection");
    // The search for the component starts behind this marker because its four bytes could also
    // occur earlier in the block, and the damage would then hit something else.
    const auto list = std::search(bytes.begin(), bytes.end(), end.begin(), end.end());
    ASSERT_NE(list, bytes.end());
    const Fakes::Bytes component = Fakes::Le32(Unit);
    const auto at = std::search(list, bytes.end(), component.begin(), component.end());
    ASSERT_NE(at, bytes.end());
    struct Case {
        const char* what;
        size_t offset; // of the 16-bit value from the rectangle's start
        int16_t value;
    };
    // The rectangle is four 16-bit values: left at 0, top at 2, right at 4 and bottom at 6. Saved
    // as (3, 4, 7, 6), it loses its width when right becomes 3 and its depth when bottom becomes
    // 4; right 41 passes the site's edge at 40, and left -1 lies before its start.
    const Case cases[] = {{"no width", 4, 3}, {"no depth", 6, 4}, {"off the site", 4, 41}, {"before the site", 0, -1}};
    for (const Case& c : cases) {
        Fakes::Bytes damaged = bytes;
        // The iterator at belongs to bytes, so its distance is carried over to the copy. The 4
        // steps over the component. The value then goes in low byte first: 41 as 29 00, -1 as ff
        // ff in hexadecimal.
        const auto where = damaged.begin() + (at - bytes.begin()) + 4 + long(c.offset);
        where[0] = uint8_t(c.value & 0xff);
        where[1] = uint8_t((c.value >> 8) & 0xff);
        // A new target for each row, since a read that throws partway may leave its logistics half
        // filled.
        LogisticsTest::LogisticsFixture target(Catalogue());
        EXPECT_THROW(
            LogisticsTest::ReadSave(tables, damaged, [&](Tarnwick::Serializer& r) { target.logistics->Serialize(r); }),
            Tarnwick::Serializer::InvalidStream)
            << c.what;
    }
}

namespace {

// A worker's part of a transaction, as his brain plays it: he fetches from a
// storage and delivers to one through the carrying orders of logistics, and
// records where each order sends him.
class Porter : public LogisticsTest::TestHandler {
public:
    explicit Porter(Logistics& logistics) : TestHandler(logistics, "StockPorter") {}
    // Only a storage is served; for another kind of node, or none, the cast gives null and no
    // order is made.
    void StartAdd(HandlingTransaction& t, HandlingNode* from) override {
        if (auto* storage = dynamic_cast<IMaterialStorage*>(from))
            GetLogistics().TakeFromStorage(*this, *storage, t.GetMaterial(), t.GetQuantity());
    }
    void StartRemove(HandlingTransaction& t, HandlingNode* to) override {
        if (auto* storage = dynamic_cast<IMaterialStorage*>(to))
            GetLogistics().PutIntoStorage(*this, *storage, t.GetMaterial(), t.GetQuantity());
    }
    // Replaces the real walk: the order is only noted and nothing moves. The transaction stays
    // open until the test calls EndTransaction, which plays the worker's arrival.
    void QueueHandlingOrder(const LogisticsTest::Point& position, const LogisticsTest::Point&, int32_t action, int32_t,
                            int32_t quantity, Tarnwick::Sequence&, bool) override {
        walks.push_back({action, position, quantity});
    }
    struct Walk {
        int action;
        LogisticsTest::Point to;
        int32_t quantity;
    };
    std::vector<Walk> walks;
};

} // namespace

TEST_F(StockAreas, AWorkerCarriesDeliveredMaterialToAStockArea) {
    // Has to be written before LoadModel below, which reads it by the name the Porter passes to
    // its base. It lets him carry 30 of category M2, the whole delivery in one go.
    LogisticsTest::WriteModel("StockPorter", R"(<HANDLED category="M2" quantity="30"/>)");
    L().CreateStockAreas(RectZone(Rectangle(20, 20, 22, 21)), Unit, StockKind);
    MaterialStocking& stock = *L().GetStockAreas().front();
    // The delivery area gives and takes nothing in.
    LogisticsTest::TestStorage delivery(L(), true, false, LogisticsTest::Point(0, 0, 0));
    // Set directly in the fake's stock, so the material is there without any transaction having
    // brought it.
    delivery.stock[Cement].stored = 30;
    delivery.Open({M2});
    Porter porter(L());
    porter.LoadModel(true);
    // What is still booked goes while its nodes live.
    struct CancelLeft {
        Logistics& l;
        // Being declared last, this object is destroyed first, while porter and delivery still
        // exist. It also runs when an ASSERT leaves the test early. Taking front() anew each time
        // is needed because each cancellation changes the list.
        ~CancelLeft() {
            while (!l.GetTransactions().empty()) l.CancelTransaction(l.GetTransactions().front().GetId());
        }
    } cancelLeft{L()};

    // The task names its source but no destination, so the logistics has to find the store itself.
    auto stored = std::make_shared<HandlingTask>(L(), Cement, 30, HandlingTask::KindStored, &delivery, nullptr);
    // The first step books only the leg from the delivery area to the porter; the second leg
    // follows with the next Step, once he carries the material.
    ASSERT_TRUE(stored->Step(0));
    ASSERT_EQ(L().GetTransactions().size(), 1u);
    ASSERT_EQ(porter.walks.size(), 1u);
    EXPECT_EQ(porter.walks[0].action, ActorModelEx::Load);
    L().EndTransaction(L().GetTransactions().front().GetId());
    EXPECT_EQ(porter.GetCarriedQuantityOf(Cement), 30);

    ASSERT_TRUE(stored->Step(0));
    ASSERT_EQ(L().GetTransactions().size(), 1u);
    EXPECT_EQ(L().GetTransactions().front().GetDestination(), &stock) << "the only storage with room";
    ASSERT_EQ(porter.walks.size(), 2u);
    EXPECT_EQ(porter.walks[1].action, ActorModelEx::Unload);
    // The first unit of the area from (20, 20) to (22, 21), at height 5, the ground level that
    // Site sets.
    EXPECT_EQ(porter.walks[1].to, s.site.GetBlockCentre(GridPosition(20, 5, 20))) << "to a unit of the stock area";
    L().EndTransaction(L().GetTransactions().front().GetId());
    EXPECT_EQ(stock.GetAvailableQuantity(Cement, 1), 30);
    EXPECT_TRUE(porter.IsEmpty());
    RectZone held;
    L().GetStockOccupiedZone(held, {Cement});
    // All 30 fit into one unit, as a full stack of Cement is 100, so the area's second cell stays
    // out of the zone.
    EXPECT_EQ(held.GetArea(), 1);
}

TEST_F(StockAreas, EarthToStoreBeyondTheSitesLimitWarnsTheLogisticsAdvisorUnlessATruckTakesItAway) {
    // Listens for as long as it lives and keeps only the messages that switch an advisor's
    // highlight on. Unsubscribing in the destructor keeps the messenger from calling an object
    // that is gone, also when the test ends early.
    struct Warnings : Tarnwick::IReceiver {
        Warnings() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
        ~Warnings() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
        void HandleMessage(const Tarnwick::Message& message) override {
            if (auto* warning = dynamic_cast<const ParameterMessage*>(&message))
                if (warning->GetId() == MSG_ADVISOR_HIGHLIGHT_ON) received.push_back(*warning);
        }
        std::vector<ParameterMessage> received;
    } warnings;
    LogisticsServices& services = LogisticsServices::Get();
    // The services are shared by the whole process, so these two functions are taken out again at
    // the end. This one drops each task it is handed; only the warning matters here.
    services.addHandling = [](const std::shared_ptr<HandlingTask>&) {};
    services.earthLimit = [] { return 50; };
    L().CreateStockAreas(RectZone(Rectangle(0, 0, 2, 1)), Unit, StockKind);
    L().GetStockAreas().front()->AddInstantly(Engraved, 40);
    struct Case {
        const char* what;
        int32_t quantity;
        bool removal, warned;
    };
    // The limit of 50 itself is still allowed: 40 + 10 = 50 is silent, 40 + 11 = 51 warns. The
    // removal row comes last because the command it adds stays in the schedule and would silence
    // rows after it.
    const Case cases[] = {
        {"40 and 10 reach the limit", 10, false, false},
        {"40 and 11 pass it", 11, false, true},
        {"a removal is planned", 11, true, false},
    };
    for (const Case& c : cases) {
        // Emptied for each row, so the count below is that of one message alone.
        warnings.received.clear();
        if (c.removal) L().GetSchedule().Adjust(*L().GetMaterial(Engraved), {0, 0}, ICommand::KindOutput, true);
        // The message only announces the quantity and stores nothing, so the area holds 40 in
        // every row.
        MaterialMessage stored(MSG_STORAGE_CHANGED, Engraved, c.quantity);
        stored.first = static_cast<IMaterialStorage*>(L().GetStockAreas().front().get());
        Tarnwick::Messenger::GetInstance().Post(stored);
        // Read straight after Post, so the warning has to be sent within that call. The assertion
        // also guards the front() below.
        ASSERT_EQ(warnings.received.size(), c.warned ? 1u : 0u) << c.what;
        if (!c.warned) continue;
        const ParameterMessage& warning = warnings.received.front();
        EXPECT_EQ(warning.GetAdvisorType(), 5) << c.what;
        EXPECT_EQ(warning.GetParameters().GetEntries().at("material_type"), "Engraved");
        EXPECT_EQ(warning.GetParameters().GetEntries().at("material_category"), "MaterialExcavatedEarth");
        EXPECT_EQ(warning.GetParameters().GetEntries().at("command_type"), "output");
    }
    services.addHandling = nullptr;
    services.earthLimit = nullptr;
}

/*
 * Hands pick-up, drop and run-end elements straight to a delivery truck's brain and checks its
 * load, its messages and its saves. WantsDefaultOrders does the loading or unloading at once, and
 * OnElementFinished then does the booking or ends the run, so a test calls them in that order. A
 * Ledger subscribed to the global messenger turns the messages into text, which lets one
 * comparison check content and order together. The model registry and LogisticsServices are shared
 * by the whole process, so the fixture and the tests put back what they change.
 */
#include <gtest/gtest.h>
#include "Core/Messages/MaterialMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PaymentMessage.h"
#include "Entities/BrainFactory.h"
#include "Entities/Brains/BrainDeliver.h"
#include "Entities/Vehicle.h"
#include "LogisticsTestSupport.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include "SequenceElement.h"

using namespace Build;
using namespace LogisticsTest;

namespace {

// The output price of 2 for UnsortedWaste is what the pick-up test's payment rests on: 50 asked at
// 2 each gives 100.
const char* TruckCatalogue() {
    return R"(<LOGISTICS>
  <CATEGORY name="M2"><MATERIAL name="Cement" type="MaterialBase" full_quantity="20" input_price="4" output_price="3"/></CATEGORY>
  <CATEGORY name="Waste"><MATERIAL name="UnsortedWaste" type="MaterialWaste" full_quantity="20" output_price="2"/></CATEGORY>
</LOGISTICS>)";
}
// The id of the catalogue's waste material; it is the 18 in the expected "material" lines.
constexpr int UnsortedWaste = 18;

// The payments, drops and material requests a truck makes.
struct Ledger : Tarnwick::IReceiver {
    std::vector<std::string> lines;
    // Recording starts here, so a test builds its Ledger after the set-up whose messages it does
    // not want to compare.
    Ledger() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~Ledger() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    void HandleMessage(const Tarnwick::Message& message) override {
        const unsigned id = message.GetId();
        // The tests compare the whole list, so a message of another kind must leave no line or it
        // would break them.
        if (id != MSG_RESOURCE_AVAILABLE && id != MSG_MATERIAL_REQUEST && id != MSG_PAY_ONCE &&
            id != MSG_DELIVERY_VEHICLE_ARRIVED && id != MSG_MATERIAL_ORDER_CHANGED)
            return;
        // The class of the message picks the format: a payment gives id, category and amount, a
        // material message gives id, material and quantity, and the rest give the bare id, such as
        // "55". A payment's column is not recorded.
        if (auto* pay = dynamic_cast<const PaymentMessage*>(&message))
            lines.push_back("pay " + std::to_string(pay->GetId()) + " " + std::to_string(pay->GetCategory()) + " " +
                            std::to_string(pay->GetAmount()));
        else if (auto* material = dynamic_cast<const MaterialMessage*>(&message))
            lines.push_back("material " + std::to_string(material->GetId()) + " " + std::to_string(material->material) +
                            " " + std::to_string(material->quantity));
        else
            lines.push_back(std::to_string(message.GetId()));
    }
};

// The level is a member, so its logistics exists before SetUp runs and outlives the trucks and
// brains that are local to a test.
struct TruckBrains : ::testing::Test {
    LevelLogistics level{TruckCatalogue()};
    void SetUp() override {
        ActorModelExRegistry::GetInstance().Clear();
        WriteModel("DropTruck", R"(<HANDLED category="M2" quantity="200"/><HANDLED category="Waste" quantity="200"/>)");
    }
    void TearDown() override {
        // The drop test stores a function here that captures its own local list by reference, so
        // it must not stay for the next test.
        LogisticsServices::Get().purchaseIntoDeliveryArea = nullptr;
        ActorModelExRegistry::GetInstance().Clear();
    }
    static std::unique_ptr<Tarnwick::SequenceElement> Element(uint32_t type, int32_t material, int32_t quantity,
                                                              int32_t storage = -1) {
        Tarnwick::Properties none;
        auto element = std::make_unique<Tarnwick::SequenceElement>(nullptr, type, none);
        element->SetInt(IMaterialHandler::MaterialProperty, material);
        element->SetInt(IMaterialHandler::QuantityProperty, quantity);
        // With the default of -1 the property is not set at all, which is how drops and run ends
        // are built; only a pick-up names its storage.
        if (storage >= 0) element->SetInt(BrainDeliver::StorageProperty, storage);
        return element;
    }
};

} // namespace

TEST_F(TruckBrains, APickUpTakesWhatIsThereAndBooksWhatWasAsked) {
    Vehicle truck("DropTruck");
    BrainDeliver brain(&truck, *level.logistics);
    brain.Activate();
    TestStorage dumpster(*level.logistics);
    // The stock of 20 is less than the 50 asked below, which keeps the quantity taken and the
    // quantity booked apart.
    dumpster.stock[UnsortedWaste] = {20, 0, 0, 100};
    dumpster.Open({Waste});
    Ledger ledger;
    auto pickUp = Element(BrainDeliver::PickUpElement, UnsortedWaste, 50, dumpster.GetStorageId());
    // The goods change hands inside this call: 20 of the 50 asked go to the truck and the storage
    // is left with 0.
    EXPECT_FALSE(brain.WantsDefaultOrders(pickUp.get())) << "no orders: it ends at once";
    EXPECT_EQ(brain.GetCarriedQuantityOf(UnsortedWaste), 20);
    EXPECT_EQ(dumpster.stock[UnsortedWaste].stored, 0);
    // Finishing the element books the order. In the lines below, the first carries the 20 really
    // taken, the second the 50 asked, and the payment is 50 times 2.
    brain.OnElementFinished(pickUp.get());
    // Booked as asked: the day's quantity and the price of 50.
    EXPECT_EQ(ledger.lines,
              (std::vector<std::string>{"material 76 18 20",
                                        "material " + std::to_string(MSG_MATERIAL_ORDER_CHANGED) + " 18 50",
                                        "pay 99 3 100", "55"}));

    // An empty storage gives nothing and asks for nothing; the booking still counts.
    ledger.lines.clear();
    // The same element is offered again with the stock at 0, so the load stays at 20 and no
    // message goes out.
    EXPECT_FALSE(brain.WantsDefaultOrders(pickUp.get()));
    EXPECT_EQ(brain.GetCarriedQuantityOf(UnsortedWaste), 20);
    EXPECT_TRUE(ledger.lines.empty());
    // Other elements are the truck's to drive.
    auto drive = Element(4, Cement, 0);
    // The answer true leaves the element to the default orders; type 4 is not one the brain
    // carries out itself.
    EXPECT_TRUE(brain.WantsDefaultOrders(drive.get()));
    brain.Deactivate();
}

TEST_F(TruckBrains, ADropGoesToTheDeliveryAreaAndTheRunEndIsAnnounced) {
    std::vector<std::pair<int32_t, int32_t>> bought;
    // Answers that the area took the full quantity, so the whole 15 must leave the load: 40 - 15 =
    // 25.
    LogisticsServices::Get().purchaseIntoDeliveryArea = [&](int32_t m, int32_t q) {
        bought.emplace_back(m, q);
        return q;
    };
    Vehicle truck("DropTruck");
    Tarnwick::Fakes::FakeActor plain("DropTruck");
    // The second brain sits on an actor that is not a Vehicle, to show that the announcement
    // depends on the body and the delivered flag does not.
    BrainDeliver brain(&truck, *level.logistics), notAVehicle(&plain, *level.logistics);
    brain.Activate();
    brain.AddLoad(Cement, 40);
    auto drop = Element(BrainDeliver::DropElement, Cement, 15);
    EXPECT_FALSE(brain.WantsDefaultOrders(drop.get()));
    EXPECT_EQ(bought, (std::vector<std::pair<int32_t, int32_t>>{{Cement, 15}}));
    EXPECT_EQ(brain.GetCarriedQuantityOf(Cement), 25);

    // Made only now, so that nothing the drop sent can appear among the lines of the run end.
    Ledger ledger;
    auto end = Element(BrainDeliver::RunEndElement, Cement, 0);
    brain.OnElementFinished(end.get());
    notAVehicle.OnElementFinished(end.get());
    EXPECT_TRUE(brain.IsDelivered());
    EXPECT_TRUE(notAVehicle.IsDelivered());
    EXPECT_EQ(ledger.lines, (std::vector<std::string>{"122"})) << "only the vehicle announces it";
    EXPECT_FALSE(brain.CanReach(Point())) << "no route goes through a truck";
    brain.Deactivate();
}

TEST_F(TruckBrains, SavesKeepTheRunAndTheModeFromTheirVersions) {
    Vehicle truck("DropTruck");
    BrainDeliver brain(&truck, *level.logistics);
    brain.Activate();
    brain.SetMode(BrainDeliver::OutputMode);
    auto end = Element(BrainDeliver::RunEndElement, Cement, 0);
    brain.OnElementFinished(end.get());
    ReferenceSerializer tables;
    // Each row writes the same brain in an older layout. The delivered flag comes back from
    // version 38 but not from 33, and the mode from 39 but not from 38. Where the mode is absent
    // the loaded brain ends in InputMode, not in the NoMode a new brain starts with.
    const struct {
        uint32_t version;
        bool delivered;
        BrainDeliver::Mode mode;
    } cases[] = {{99, true, BrainDeliver::OutputMode},
                 {39, true, BrainDeliver::OutputMode},
                 {38, true, BrainDeliver::InputMode},
                 {33, false, BrainDeliver::InputMode}};
    for (const auto& c : cases) {
        const auto bytes = WriteSave(
            tables, [&](Tarnwick::Serializer& s) { brain.Serialize(s); }, c.version);
        Vehicle other("DropTruck");
        BrainDeliver loaded(&other, *level.logistics);
        ReadSave(tables, bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
        EXPECT_EQ(loaded.IsDelivered(), c.delivered) << c.version;
        EXPECT_EQ(loaded.GetMode(), c.mode) << c.version;
        // WriteSave gets no version here and uses its default, so the bytes can only be compared
        // for the row that was written the same way.
        if (c.version == 99) {
            const auto again = WriteSave(tables, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
            EXPECT_EQ(again, bytes) << "round trip";
        }
    }
    // A mode that is none is refused.
    brain.SetMode(BrainDeliver::Mode(7));
    const auto bad = WriteSave(tables, [&](Tarnwick::Serializer& s) { brain.Serialize(s); });
    Vehicle other("DropTruck");
    BrainDeliver refused(&other, *level.logistics);
    EXPECT_THROW(ReadSave(tables, bad, [&](Tarnwick::Serializer& s) { refused.Serialize(s); }),
                 Tarnwick::Serializer::InvalidStream);
    brain.Deactivate();
}

TEST_F(TruckBrains, TheFactoryMakesTheTruckBrainWithTheLevelsLogistics) {
    Vehicle truck("DropTruck");
    // Make hands over a raw pointer that the caller owns, hence the delete below.
    Tarnwick::IBrain* brain = BrainFactory::Make(BrainDeliver::TypeName, &truck);
    ASSERT_NE(dynamic_cast<BrainDeliver*>(brain), nullptr);
    EXPECT_EQ(static_cast<BrainDeliver*>(brain)->GetMode(), BrainDeliver::NoMode);
    delete brain;
    // Outside a level there is no logistics to join.
    LogisticsServices::Get().logistics = nullptr;
    // The missing logistics is reported with the same exception type as a name the factory does
    // not know.
    EXPECT_THROW(BrainFactory::Make(BrainDeliver::TypeName, &truck), BrainFactory::NotAValidBrainName);
    // The level lives until the fixture is destroyed, so the services get its logistics back
    // before the tear-down.
    LogisticsServices::Get().logistics = level.logistics.get();
}

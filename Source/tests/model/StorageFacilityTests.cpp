// The dumpster's storage: one stack of unsorted waste, asked for once placed,
// answered for that material alone, the full-store alert and the rule for
// taking it away.
#include <gtest/gtest.h>
#include "Core/InfoMessages/AdvisorType.h"
#include "Core/Messages/MaterialMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/ParameterMessage.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Mechanics/Logistics/Storage/MaterialStorageError.h"
#include "Mechanics/Logistics/Storage/StorageFacility.h"
#include "SaveBytes.h"
#include "model/GeometryPrinters.h"
#include "model/StorageFixture.h"

using namespace Build;
using namespace StorageFixture;
namespace Fakes = Tarnwick::Fakes;

namespace {

// A dumpster of 2 x 3 cells at (10, 5, 20), facing east.
struct DumpsterTest : ::testing::Test {
    // The prototype is never installed. The tests copy it, so each dumpster starts unplaced and
    // without a stack.
    DumpsterTest() : prototype(*s.logistics.logistics, true, true, UnsortedWaste, Part()) {}
    static Facility Part() {
        Facility part(GridPosition(10, 5, 20), GridPoint(2, 3), 3, 13, 9, LegoKind::Facility_DumpsterUnsorted01);
        part.SetOrientation(LegoDirections::East);
        return part;
    }
    struct Recorder : Tarnwick::IReceiver {
        Recorder() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
        ~Recorder() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
        // Sorts by type: each material message is kept whatever its id, so a check on the number
        // of requests also catches an unwanted message of that kind.
        void HandleMessage(const Tarnwick::Message& m) override {
            if (auto* material = dynamic_cast<const MaterialMessage*>(&m))
                requests.push_back(
                    {material->GetId(), material->material, material->quantity, material->priority, material->first});
            if (auto* alert = dynamic_cast<const ParameterMessage*>(&m)) alerts.push_back(*alert);
        }
        struct Request {
            unsigned id;
            int32_t material, quantity, priority;
            void* storage;
        };
        std::vector<Request> requests;
        std::vector<ParameterMessage> alerts;
    };
    // Declared before the prototype because the prototype's constructor takes the logistics out of
    // it; it is also destroyed after it.
    Site s;
    StorageFacility prototype;
};

} // namespace

TEST_F(DumpsterTest, PlacedItAsksForItsFillAndAnswersForUnsortedWasteAlone) {
    // Has to listen before Install, which sends the request during the call.
    Recorder messages;
    StorageFacility dumpster(prototype);
    // Not placed: no stack, nothing to answer, nothing to reserve.
    EXPECT_EQ(dumpster.GetFreeRoom(UnsortedWaste), 0);
    EXPECT_THROW(dumpster.ReserveAdd(UnsortedWaste, 1), MaterialStorageError);
    // The category is accepted before there is a stack, so acceptance alone says nothing about
    // room: the free room is still 0.
    EXPECT_TRUE(dumpster.IsAccepted(Waste) && !dumpster.IsAccepted(M2));
    dumpster.Install();
    EXPECT_TRUE(dumpster.IsRegistered() && dumpster.IsInstalled());
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].id, unsigned(MSG_MATERIAL_REQUEST));
    EXPECT_EQ(messages.requests[0].material, UnsortedWaste);
    // The full_quantity of UnsortedWaste in the catalogue, so an empty dumpster asks for one whole
    // stack.
    EXPECT_EQ(messages.requests[0].quantity, 20);
    EXPECT_EQ(messages.requests[0].priority, 0);
    // The recorded pointer has no type, so the cast matters: it compares the address of the
    // IMaterialStorage base, which can differ from that of the dumpster itself.
    EXPECT_EQ(messages.requests[0].storage, static_cast<IMaterialStorage*>(&dumpster));
    EXPECT_EQ(dumpster.GetFreeRoom(UnsortedWaste), 20);
    // Nothing is available until the commit. The reservation only claims room, and the commit
    // turns it into the 7 checked further down.
    dumpster.ReserveAdd(UnsortedWaste, 7);
    dumpster.CommitAdd(UnsortedWaste, 7);
    // Two of these share the Waste category with the dumpster's own material and Cement does not.
    // All three give 0, since the answer depends on the material and not on its category.
    for (int material : {SortedWaste, HardenConcreteWaste, Cement}) {
        EXPECT_EQ(dumpster.GetAvailableQuantity(material, 1), 0) << material;
        EXPECT_EQ(dumpster.GetFreeRoom(material), 0) << material;
        EXPECT_EQ(dumpster.GetReservedAddQuantity(material), 0) << material;
    }
    EXPECT_EQ(dumpster.GetAvailableQuantity(UnsortedWaste, 1), 7);
    // Its look for the quantity on its lego cell, and where carriers stand.
    const GridPosition cell = dumpster.GetLegoCell();
    // The component depends on the quantity, so the stack is asked for its step at 7 instead of
    // naming one here; the orientation is the one set in Part().
    EXPECT_TRUE(
        s.Lego(cell.x, cell.z, 0).Has(dumpster.GetUnit().GetStack()->GetStepComponent(7), LegoDirections::East));
    Tarnwick::Vector3D<float> position, direction;
    dumpster.GetAddPosition(UnsortedWaste, 1, position, direction, {});
    EXPECT_EQ(direction, Tarnwick::Vector3D<float>(-1, 0, 0));
    EXPECT_EQ(position, dumpster.GetPosition());

    // A dumpster of sorted waste answers nothing, even for its own material.
    StorageFacility sorted(*s.logistics.logistics, true, true, SortedWaste, Part());
    // Installed like the other one, so its zeros do not come from a missing placement.
    sorted.Install();
    EXPECT_EQ(sorted.GetFreeRoom(SortedWaste), 0);
    EXPECT_EQ(sorted.GetAvailableQuantity(SortedWaste, 1), 0);
}

TEST_F(DumpsterTest, EachCommitThatLeavesItFullAlertsTheLogisticsAdvisor) {
    Recorder messages;
    StorageFacility dumpster(prototype);
    dumpster.Install();
    // One reservation of 20 is used up by two commits: 15 leaves the stack short of 20 and silent,
    // 5 more fills it and raises the first alert.
    dumpster.ReserveAdd(UnsortedWaste, 20);
    dumpster.CommitAdd(UnsortedWaste, 15);
    EXPECT_TRUE(messages.alerts.empty());
    dumpster.CommitAdd(UnsortedWaste, 5);
    ASSERT_EQ(messages.alerts.size(), 1u);
    EXPECT_EQ(messages.alerts[0].GetId(), unsigned(MSG_ADVISOR_HIGHLIGHT_ON));
    EXPECT_EQ(messages.alerts[0].GetAdvisorType(), AdvisorLogistics);
    EXPECT_EQ(messages.alerts[0].GetParameters().GetEntries().at("material_type"), "UnsortedWaste");
    // A cancelled removal leaves it full again: another alert.
    dumpster.ReserveRemove(UnsortedWaste, 4, 1);
    // The reservation had set 4 of the 20 apart, and giving them back makes the store full once
    // more. The alert thus depends on the state after a change and not on material arriving.
    dumpster.CancelReservedRemove(UnsortedWaste, 4);
    EXPECT_EQ(messages.alerts.size(), 2u);
    // Even a commit of nothing counts, because only the state afterwards is looked at: the stack
    // still holds 20 of 20.
    dumpster.ReserveAdd(UnsortedWaste, 0);
    dumpster.CommitAdd(UnsortedWaste, 0);
    EXPECT_EQ(messages.alerts.size(), 3u) << "once per commit that leaves it full";
}

TEST_F(DumpsterTest, WasteKeepsItUntilMilestoneThreeAndTakingItAwayCancelsWhatWasUnderway) {
    StorageFacility dumpster(prototype);
    EXPECT_TRUE(dumpster.CanBeRemoved()) << "not placed";
    dumpster.Install();
    EXPECT_TRUE(dumpster.CanBeRemoved()) << "empty";
    dumpster.ReserveAdd(UnsortedWaste, 3);
    dumpster.CommitAdd(UnsortedWaste, 3);
    // At milestone 0 the 3 pieces of waste keep the dumpster in place. The same content no longer
    // does so at milestone 3, where only the field in Site has changed.
    EXPECT_FALSE(dumpster.CanBeRemoved());
    s.milestone = 3;
    EXPECT_TRUE(dumpster.CanBeRemoved());
    // A transaction still to come is cancelled with the dumpster.
    LogisticsTest::TestHandler carrier(*s.logistics.logistics);
    // Starting the transaction reserves room for its 2 pieces, which gives Uninstall something to
    // undo.
    const int32_t id = s.logistics.logistics->CreateTransaction(UnsortedWaste, 2, &carrier, &dumpster, nullptr);
    s.logistics.logistics->StartTransaction(id);
    EXPECT_EQ(dumpster.GetReservedAddQuantity(UnsortedWaste), 2);
    dumpster.Uninstall();
    // Both sides have to be cleared: the transaction is gone from the logistics and its
    // reservation from the dumpster. Otherwise a carrier would still be bound for a store that is
    // no longer registered.
    EXPECT_EQ(s.logistics.logistics->GetTransaction(id), nullptr);
    EXPECT_EQ(dumpster.GetReservedAddQuantity(UnsortedWaste), 0);
    EXPECT_FALSE(dumpster.IsRegistered() || dumpster.IsInstalled());
}

TEST_F(DumpsterTest, ADumpsterReadBackIntoACopyHoldsItsStack) {
    StorageFacility dumpster(prototype);
    dumpster.Install();
    // Reserving 9 and committing 6 leaves 3 still to come, so stored and reserved amounts differ
    // and a mix-up in the save would show.
    dumpster.ReserveAdd(UnsortedWaste, 9);
    dumpster.CommitAdd(UnsortedWaste, 6);
    const LogisticsTest::ReferenceSerializer tables;
    const Fakes::Bytes bytes =
        LogisticsTest::WriteSave(tables, [&](Tarnwick::Serializer& w) { dumpster.Serialize(w); });
    // An unplaced copy: installation, registration and stack must all come out of the save, as
    // Install is not called on it.
    StorageFacility read(prototype);
    LogisticsTest::ReadSave(tables, bytes, [&](Tarnwick::Serializer& r) { read.Serialize(r); });
    EXPECT_TRUE(read.IsInstalled() && read.IsRegistered());
    EXPECT_EQ(read.GetAvailableQuantity(UnsortedWaste, 1), 6);
    EXPECT_EQ(read.GetReservedAddQuantity(UnsortedWaste), 3);
    EXPECT_EQ(read.GetUnit().GetDisplayedQuantity(), 6);
    EXPECT_EQ(read.GetFootprint(), dumpster.GetFootprint());
    // Equal bytes on a second write cover the fields that have no check of their own.
    EXPECT_EQ(LogisticsTest::WriteSave(tables, [&](Tarnwick::Serializer& w) { read.Serialize(w); }), bytes);
    // An empty copy read back stays without a stack.
    StorageFacility unplaced(prototype);
    // The counterpart without a stack, where the save must record its absence so that reading does
    // not make one.
    const Fakes::Bytes none = LogisticsTest::WriteSave(tables, [&](Tarnwick::Serializer& w) { unplaced.Serialize(w); });
    StorageFacility back(prototype);
    LogisticsTest::ReadSave(tables, none, [&](Tarnwick::Serializer& r) { back.Serialize(r); });
    EXPECT_TRUE(back.GetUnit().IsEmpty());
}

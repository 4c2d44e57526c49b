/*
 * Tests the behaviour shared by storages, through a fake whose stock is set directly. The
 * logistics connects the pieces: tasks enter themselves with their source, started transactions
 * leave pending entries and reservations in the storages, and ending or cancelling them changes
 * both. Further tests cover the cost of a path through a storage, debug widgets, and saving, down
 * to the exact bytes. Storage ids come from a counter shared by the whole process, so tests that
 * check ids set it first.
 */
#include <gtest/gtest.h>
#include "LogisticsTestSupport.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Mechanics/Logistics/Storage/IMaterialStorageUnit.h"
#include "Mechanics/Logistics/Storage/MaterialStorageError.h"
#include "Mechanics/Logistics/Storage/StorageDebugWidget.h"

using namespace Build;
using namespace LogisticsTest;

namespace {

// Source and destination may both be null; a task with a source also appears in that storage's
// list of source tasks.
std::shared_ptr<HandlingTask> Task(Logistics& logistics, int32_t material, int32_t quantity, HandlingNode* source,
                                   HandlingNode* destination = nullptr) {
    return std::make_shared<HandlingTask>(logistics, material, quantity, 0, source, destination);
}

// The least a unit needs to be created: the display functions do nothing, so only the link between
// unit and stack is tested.
struct Cell : IMaterialStorageUnit {
    void RefreshDisplay() override {}
    void HideDisplay() override {}
};

} // namespace

TEST(MaterialStorage, CostOfTakingPassingAndEnding) {
    LogisticsFixture f;
    TestStorage other(*f.logistics);
    // Quantity goes in as the amount wanted and comes out as what the storage can serve: 7 stored
    // against 10 wanted gives 7, room for 6 gives 6. Where nothing can be served the cost is
    // infinite, the quantity 0 and the level 1. A storage on the way must both give and take,
    // since material is put down there and fetched again.
    const struct {
        const char* name;
        bool gives, takes, start, target, accepted;
        int32_t stored, room, quantity;
        bool finite;
        int32_t quantityAfter, levelAfter;
    } cases[] = {
        {"start with material", true, true, true, false, true, 7, 0, 10, true, 7, 0},
        {"start without material", true, true, true, false, true, 0, 50, 10, false, 0, 1},
        {"target with room", false, true, false, true, true, 0, 6, 10, true, 6, 0},
        {"target without room", false, true, false, true, true, 0, 0, 10, false, 0, 1},
        {"target refusing the category", true, true, false, true, false, 0, 50, 10, false, 0, 1},
        {"passed, gives and takes", true, true, false, false, true, 0, 30, 10, true, 10, 0},
        {"passed, takes only", false, true, false, false, true, 0, 30, 10, false, 0, 1},
        {"passed, gives only", true, false, false, false, true, 30, 30, 10, false, 0, 1},
    };
    for (const auto& c : cases) {
        TestStorage storage(*f.logistics, c.gives, c.takes);
        storage.SetAccepted(M2, c.accepted);
        storage.stock[Cement].stored = c.stored;
        // The row's room is meant as free room, so what is already stored is added to it: 30 free
        // with 30 stored makes 60.
        storage.stock[Cement].room = c.room + c.stored;
        auto task = Task(*f.logistics, Cement, 10, nullptr);
        HandlingNode::Path path;
        // The path holds the nodes before this one, so an empty path makes the storage the start.
        if (!c.start) path.push_back(&other);
        int32_t quantity = c.quantity, level = 0;
        HandlingCost cost = storage.EvaluateCost(task, c.target ? &storage : &other, path, nullptr, quantity, level);
        EXPECT_EQ(!cost.infinite, c.finite) << c.name;
        // The value means something only for a finite cost, so it is left unchecked otherwise.
        if (c.finite) {
            EXPECT_FLOAT_EQ(cost.value, 10.0f) << c.name;
        }
        EXPECT_EQ(quantity, c.quantityAfter) << c.name;
        EXPECT_EQ(level, c.levelAfter) << c.name;
    }
}

TEST(MaterialStorage, RemovalsLowerTheOtherTasksOfTheMaterial) {
    LogisticsFixture f;
    TestStorage storage(*f.logistics), away(*f.logistics);
    storage.stock[Cement].stored = 10;
    away.stock[Cement].room = 10;
    storage.Open({M2});
    away.Open({M2});
    auto mover = Task(*f.logistics, Cement, 4, &storage);
    auto waiting = Task(*f.logistics, Cement, 6, &storage);
    auto almostDone = Task(*f.logistics, Cement, 3, &storage);
    auto steel = Task(*f.logistics, Steel, 6, &storage);
    // Creating the tasks was enough to enter them here; no call to the storage was needed.
    EXPECT_EQ(storage.GetSourceTasks().size(), 4u);

    const int32_t id = f.logistics->CreateTransaction(Cement, 4, &storage, &away, mover);
    f.logistics->StartTransaction(id);
    // Ending the transaction takes 4 Cement out of the storage, and its other Cement tasks drop by
    // that amount: 6 becomes 2, and 3 stops at 0 instead of going to -1. The task for Steel is
    // left alone.
    f.logistics->EndTransaction(id);
    EXPECT_EQ(waiting->GetQuantityToBook(), 2);
    EXPECT_EQ(almostDone->GetQuantityToBook(), 0); // never below nothing
    EXPECT_EQ(steel->GetQuantityToBook(), 6);
    EXPECT_EQ(mover->GetQuantityToBook(), 0); // delivered to a storage that gives and takes

    // A task goes off the list with itself; the rest go on without a source.
    steel.reset();
    EXPECT_EQ(storage.GetSourceTasks().size(), 3u);
    // Unregistering empties the list and clears the source of each task on it, so no task keeps a
    // pointer to a storage that has left the logistics.
    storage.Unregister();
    EXPECT_TRUE(storage.GetSourceTasks().empty());
    EXPECT_EQ(waiting->GetSource(), nullptr);
}

TEST(MaterialStorage, FreeRoomOnlyForAcceptedCategories) {
    LogisticsFixture f;
    TestStorage storage(*f.logistics);
    storage.stock[Cement].room = 8;
    storage.stock[Steel].room = 8;
    storage.SetAccepted(M2, true);
    EXPECT_EQ(storage.GetFreeRoomIfAccepted(Cement), 8);
    // Steel has the same room of 8, but its category M1 was never opened. MaterialNone also gives
    // 0 instead of an error.
    EXPECT_EQ(storage.GetFreeRoomIfAccepted(Steel), 0);
    EXPECT_EQ(storage.GetFreeRoomIfAccepted(MaterialNone), 0);
}

TEST(MaterialStorage, CancelPendingStopsWhenNothingOfTheMaterialIsLeft) {
    LogisticsFixture f;
    TestStorage source(*f.logistics), storage(*f.logistics);
    source.stock[Cement].stored = 20;
    source.stock[Steel].stored = 20;
    storage.stock[Cement].room = 20;
    storage.stock[Steel].room = 20;
    source.Open({M1, M2});
    storage.Open({M1, M2});
    auto task = Task(*f.logistics, Cement, 20, nullptr);
    std::vector<int32_t> cement, steel;
    for (int32_t q : {3, 4}) cement.push_back(f.logistics->CreateTransaction(Cement, q, &source, &storage, task));
    steel.push_back(f.logistics->CreateTransaction(Steel, 5, &source, &storage, task));
    for (int32_t id : cement) f.logistics->StartTransaction(id);
    f.logistics->StartTransaction(steel[0]);

    // The second argument is the quantity of additions to cancel, the third that of removals. Only
    // 3 + 4 = 7 Cement is pending against the 100 asked for, so the call must stop when no more is
    // found, and must not go on to the Steel.
    storage.CancelPending(Cement, 100, 0);
    for (int32_t id : cement) EXPECT_EQ(f.logistics->GetTransaction(id), nullptr);
    EXPECT_NE(f.logistics->GetTransaction(steel[0]), nullptr);
    EXPECT_EQ(storage.stock[Cement].reservedAdd, 0);
    EXPECT_EQ(storage.GetPendingAdditions().size(), 1u);

    // Enough of the first: the second stays.
    const int32_t a = f.logistics->CreateTransaction(Cement, 3, &storage, &source, task);
    const int32_t b = f.logistics->CreateTransaction(Cement, 3, &storage, &source, task);
    // Set before the two starts, which reserve 3 each out of this stock.
    storage.stock[Cement].stored = 6;
    f.logistics->StartTransaction(a);
    f.logistics->StartTransaction(b);
    // Transactions are cancelled whole: the first removal of 3 already covers the 2 asked for, so
    // the second is kept.
    storage.CancelPending(Cement, 0, 2);
    EXPECT_EQ(f.logistics->GetTransaction(a), nullptr);
    EXPECT_NE(f.logistics->GetTransaction(b), nullptr);
    // The remaining transactions are ended by hand while both storages they point to still exist.
    f.logistics->CancelTransaction(b);
    f.logistics->CancelTransaction(steel[0]);
}

TEST(MaterialStorage, APendingIdWithoutItsTransactionIsAnError) {
    LogisticsFixture f;
    TestStorage storage(*f.logistics);
    storage.Open({M2});
    // As a damaged save leaves it: a pending addition no transaction carries.
    ReferenceSerializer tables;
    // A second storage produces the damaged state: it is saved while its addition is pending.
    TestStorage writer(*f.logistics);
    writer.Open({M2});
    auto task = Task(*f.logistics, Cement, 5, nullptr);
    writer.stock[Cement].room = 5;
    const int32_t id = f.logistics->CreateTransaction(Cement, 5, nullptr, &writer, task);
    f.logistics->StartTransaction(id);
    Tarnwick::Fakes::Bytes bytes = WriteSave(tables, [&](Tarnwick::Serializer& s) { writer.Serialize(s); });
    // Has to come after the save. The saved block still lists the id, while the logistics no
    // longer knows it.
    f.logistics->CancelTransaction(id);
    ReadSave(tables, bytes, [&](Tarnwick::Serializer& s) { storage.Serialize(s); });
    ASSERT_EQ(storage.GetPendingAdditions().count(id), 1u);
    // The stale id raises an error instead of being skipped, so a mismatch between storage and
    // logistics does not pass unnoticed.
    EXPECT_THROW(storage.CancelPending(Cement, 5, 0), MaterialStorageError);
}

TEST(MaterialStorage, IdsDebugWidgetAndUnits) {
    LogisticsFixture f;
    // Without this the ids would depend on how many storages earlier tests had created.
    IMaterialStorage::SetStorageCounter(0);
    TestStorage first(*f.logistics), second(*f.logistics, true, true, Point(1, 2, 3));
    EXPECT_EQ(first.GetStorageId(), 0);
    EXPECT_EQ(second.GetStorageId(), 1);
    EXPECT_EQ(IMaterialStorage::GetStorageCounter(), 2);
    // The id is padded with blanks to five characters.
    EXPECT_EQ(second.GetDebugWidgetName(), "DEBUG_WIDGET_    1");

    // Counts itself in and out through a counter owned by the test, which shows when a storage
    // really destroys its widget.
    struct Widget : StorageDebugWidget {
        int* alive;
        explicit Widget(int* a) : alive(a) { ++*alive; }
        ~Widget() override { --*alive; }
    };
    int alive = 0;
    std::vector<std::pair<std::string, Point>> shown;
    second.ShowDebugWidget(true); // no interface to show it in
    EXPECT_FALSE(second.IsDebugWidgetShown());
    // The factory holds references to shown and alive, so it must be taken out before the test
    // ends, as is done further down.
    StorageDebugWidget::SetFactory([&](const std::string& name, const Point& at) {
        shown.emplace_back(name, at);
        return std::make_unique<Widget>(&alive);
    });
    second.ShowDebugWidget(true);
    // Asking again while the widget is shown creates no second one, so the factory has run once.
    second.ShowDebugWidget(true);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "DEBUG_WIDGET_    1");
    EXPECT_EQ(shown[0].second, Point(1, 2, 3));
    EXPECT_EQ(alive, 1);
    second.ShowDebugWidget(false);
    EXPECT_EQ(alive, 0);
    {
        TestStorage third(*f.logistics);
        third.ShowDebugWidget(true);
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0); // a storage takes its widget with it
    StorageDebugWidget::SetFactory(nullptr);

    // A stack refers to the unit that holds it.
    Cell cell;
    auto stack = f.logistics->GetMaterialCopy(Cement);
    cell.SetContent(stack);
    // SetContent links both ways: the unit holds the stack, and the stack points back to its unit.
    EXPECT_EQ(stack->GetHolder(), &cell);
    EXPECT_FALSE(cell.IsEmpty());
    cell.ClearContent();
    EXPECT_TRUE(cell.IsEmpty());
}

TEST(MaterialStorage, SaveRoundTripRegistersAgain) {
    LogisticsFixture f;
    // From 5 on, source gets id 5 and saved id 6, and the counter stands at 7. These are the 6 and
    // 7 expected in the bytes below.
    IMaterialStorage::SetStorageCounter(5);
    TestStorage source(*f.logistics), saved(*f.logistics, true, false);
    source.stock[Cement].stored = 10;
    saved.stock[Cement].room = 10;
    source.Open({M2});
    saved.Open({M2, Waste});
    auto task = Task(*f.logistics, Cement, 10, nullptr);
    const int32_t in = f.logistics->CreateTransaction(Cement, 4, &source, &saved, task);
    f.logistics->StartTransaction(in);

    ReferenceSerializer tables;
    Tarnwick::Fakes::Bytes bytes = WriteSave(tables, [&](Tarnwick::Serializer& s) { saved.Serialize(s); });
    using Tarnwick::Fakes::Cat;
    using Tarnwick::Fakes::Hash;
    using Tarnwick::Fakes::Le32;
    // The transaction counter is read and not written as a number, because it depends on how many
    // transactions were made before.
    const Tarnwick::Fakes::Bytes emptyTransaction = Cat({Hash("HandlingTransaction"),
                                                         Le32(uint32_t(-1)),
                                                         {0, 0},
                                                         Le32(MaterialNone),
                                                         Le32(0),
                                                         Le32(0),
                                                         Le32(3),
                                                         Le32(3),
                                                         Le32(uint32_t(HandlingTransaction::GetCounter())),
                                                         Hash("EndHandlingTransaction")});
    // The first map holds the pending additions, here the one id with its 4 Cement, and the
    // second, empty one the removals. The pair {1, 0} says that the storage gives but does not
    // take. Near the end {0, 1, 0, 0, 0, 1} has one byte for each category, set for M2 and Waste.
    EXPECT_EQ(bytes, Cat({{99, 0, 0, 0, 1},
                          Hash("IMaterialStorage"),
                          {1},
                          Le32(6),
                          Le32(7),
                          Hash("MapCollection"),
                          Le32(1),
                          Le32(uint32_t(in)),
                          Le32(4),
                          Hash("EndMapCollection"),
                          Hash("MapCollection"),
                          Le32(0),
                          Hash("EndMapCollection"),
                          {1, 0},
                          emptyTransaction,
                          {0, 1, 0, 0, 0, 1},
                          Hash("EndIMaterialStorage")}));

    // Built with both flags false, the opposite of the saved "gives", so that value can only come
    // from the save.
    TestStorage loaded(*f.logistics, false, false);
    // Set back to 0 so that the 7 found afterwards must have been read. Without the restored
    // counter, new storages could get ids that loaded ones already have.
    IMaterialStorage::SetStorageCounter(0);
    ReadSave(tables, bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
    EXPECT_EQ(loaded.GetStorageId(), 6);
    EXPECT_EQ(IMaterialStorage::GetStorageCounter(), 7);
    EXPECT_TRUE(loaded.Gives());
    EXPECT_FALSE(loaded.Takes());
    EXPECT_TRUE(loaded.IsAccepted(Waste));
    EXPECT_FALSE(loaded.IsAccepted(M1));
    EXPECT_EQ(loaded.GetPendingAdditions().at(in), 4);
    EXPECT_TRUE(loaded.IsRegistered());
    // Exactly one entry: loading has to register the storage, but must not leave it in the list
    // twice.
    EXPECT_EQ(std::count(f.logistics->GetStorages().begin(), f.logistics->GetStorages().end(), &loaded), 1);
    f.logistics->CancelTransaction(in);
}

TEST(MaterialStorageUnit, RelinksItsStackAfterLoading) {
    LogisticsFixture f;
    Cell cell;
    auto stack = f.logistics->GetMaterialCopy(Cement);
    cell.SetContent(stack);
    // Breaks the back link on purpose, so that only the loading can restore it.
    stack->SetHolder(nullptr);
    // The stream has no content of its own; it is needed only for the steps that run when a read
    // is finished.
    ReadSave(ReferenceSerializer(), WriteSave(ReferenceSerializer(), [](Tarnwick::Serializer&) {}),
             [&](Tarnwick::Serializer& s) {
                 cell.Serialize(s);
                 EXPECT_EQ(stack->GetHolder(), nullptr); // only once all is read
             });
    // The link is restored after the callback has returned, so code that runs during loading must
    // not rely on a stack's holder yet.
    EXPECT_EQ(stack->GetHolder(), &cell);
}

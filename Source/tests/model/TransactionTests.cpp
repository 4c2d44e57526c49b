/*
 * Drives the transactions that move material between logistics nodes on behalf of a handling task,
 * from creation through start to end or cancel. Storages with known stock sit at both ends, and
 * the tests compare the nodes' reservations, the task's booked and still-to-book amounts and the
 * messages posted after the steps. Starting reserves at both nodes and books on the task; ending
 * or cancelling releases that again, by different rules. Later tests write the transaction list
 * and the manager's own block to bytes, compare them with a layout spelled out by hand, then
 * damage single fields and expect a refusal. The id counter is static state of
 * HandlingTransaction, so tests that depend on exact ids or bytes set it first.
 */
#include <gtest/gtest.h>
#include "Core/Messages/MessageIds.h"
#include "LogisticsTestSupport.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"

using namespace Build;
using namespace LogisticsTest;

namespace {

// Two storages that share one logistics manager. The member order matters: both storages are built
// from f.logistics, so f has to come first, and as members are destroyed in reverse order it also
// outlives them.
struct Transactions : ::testing::Test {
    LogisticsFixture f;
    TestStorage source{*f.logistics};
    TestStorage destination{*f.logistics};

    // The source gets stock but no room set, the destination room but no stock, so material can
    // flow just from source to destination until a test changes that. Both open for the same
    // category, which is what a transaction between them reports as its handling category.
    void SetUp() override {
        source.stock[Cement].stored = 20;
        destination.stock[Cement].room = 50;
        source.Open({M2});
        destination.Open({M2});
    }
    // A Cement task whose ends may stay null. The destination matters most here: whether a
    // transaction ends at the task's own destination decides if its amount counts as delivered.
    std::shared_ptr<HandlingTask> Task(int32_t quantity, HandlingNode* from = nullptr, HandlingNode* to = nullptr) {
        return std::make_shared<HandlingTask>(*f.logistics, Cement, quantity, 2, from, to);
    }
};

} // namespace

TEST_F(Transactions, StartEndAndCancelMoveTheReservations) {
    std::shared_ptr<HandlingTask> task = Task(12, nullptr, &destination);
    MessageRecorder messages;
    // Moves 5 of the task's 12, so that booked, open and total amounts all differ and a mix-up
    // shows.
    const int32_t id = f.logistics->CreateTransaction(Cement, 5, &source, &destination, task);
    ASSERT_NE(f.logistics->GetTransaction(id), nullptr);
    EXPECT_EQ(f.logistics->GetTransaction(id)->GetFirstListener(), task);
    EXPECT_EQ(f.logistics->GetTransaction(id)->GetHandlingCategory(*f.logistics), M2);

    f.logistics->StartTransaction(id);
    EXPECT_EQ(source.stock[Cement].reservedRemove, 5);
    EXPECT_EQ(destination.stock[Cement].reservedAdd, 5);
    EXPECT_EQ(source.GetPendingRemovals().at(id), 5);
    EXPECT_EQ(destination.GetPendingAdditions().at(id), 5);
    // Starting shifts the amount from open to booked: 12 - 5 = 7 still to book, 5 booked.
    EXPECT_EQ(task->GetQuantityToBook(), 7);
    EXPECT_EQ(task->GetBookedQuantity(), 5);

    // Ending at the task's own destination delivers.
    f.logistics->EndTransaction(id);
    EXPECT_EQ(f.logistics->GetTransaction(id), nullptr);
    EXPECT_EQ(source.stock[Cement].stored, 15);
    EXPECT_EQ(destination.stock[Cement].stored, 5);
    EXPECT_TRUE(source.GetPendingRemovals().empty());
    EXPECT_TRUE(destination.GetPendingAdditions().empty());
    // The delivered 5 leave the booked amount but do not return to the open one, so the 7 stay and
    // booked falls to 0.
    EXPECT_EQ(task->GetQuantityToBook(), 7);
    EXPECT_EQ(task->GetBookedQuantity(), 0);

    const int32_t second = f.logistics->CreateTransaction(Cement, 4, &source, &destination, task);
    f.logistics->StartTransaction(second);
    // A cancel, unlike a delivery, hands the amount back: the 4 go from open to booked at the
    // start and return here, so 7 becomes 3 and then 7 again. The stock stays at 15, since nothing
    // was moved.
    f.logistics->CancelTransaction(second);
    EXPECT_EQ(f.logistics->GetTransaction(second), nullptr);
    EXPECT_EQ(source.stock[Cement].reservedRemove, 0);
    EXPECT_EQ(destination.stock[Cement].reservedAdd, 0);
    EXPECT_EQ(source.stock[Cement].stored, 15);
    EXPECT_EQ(task->GetQuantityToBook(), 7);
    EXPECT_EQ(task->GetBookedQuantity(), 0);
    // Cancelling what is not live only says resources may be free.
    f.logistics->CancelTransaction(second);
    // The recorder has listened since before the first transaction, so the count of two also shows
    // that neither starting nor ending posts this message: one comes from the live cancel, one
    // from the repeated cancel.
    EXPECT_EQ(messages.Count(MSG_RESOURCE_AVAILABLE), 2u);
    // Cancelling a dead id is tolerated, but starting or ending one throws.
    EXPECT_THROW(f.logistics->StartTransaction(second), Tarnwick::Error);
    EXPECT_THROW(f.logistics->EndTransaction(second), Tarnwick::Error);
}

TEST_F(Transactions, EndingAtAnIntermediateNodeGivesTheAmountBack) {
    // The registry is reached through a singleton, so entries could carry over from other tests;
    // it is emptied before this test writes its own Carrier model.
    ActorModelExRegistry::GetInstance().Clear();
    WriteModel("Carrier", R"(<HANDLED category="M2" quantity="6"/>)");
    TestHandler handler(*f.logistics, "Carrier");
    handler.LoadModel(true);
    std::shared_ptr<HandlingTask> task = Task(12, nullptr, &destination);
    const int32_t first = f.logistics->CreateTransaction(Cement, 6, &source, &handler, task);
    const int32_t second = f.logistics->CreateTransaction(Cement, 6, &handler, &destination, task);
    // Chaining makes the two hops one journey of the same 6 units. Without it each hop would book
    // for itself, and the end of the first at the handler would give the amount back, as the
    // unchained hop further down shows.
    f.logistics->ChainTransactions(first, second);

    // A chained route books once at its head and gives back once at its tail.
    const struct {
        int32_t id;
        bool end;
        int32_t booked, toBook;
    } steps[] = {{first, false, 6, 6}, {first, true, 6, 6}, {second, false, 6, 6}, {second, true, 0, 6}};
    // Traced for the task of 12: starting the first hop books 6 and leaves 6 open. Its end at the
    // handler and the start of the second change neither number. The end of the second at the
    // task's destination clears the booked 6, and the open amount stays at 6 because they were
    // delivered.
    for (const auto& step : steps) {
        if (step.end)
            f.logistics->EndTransaction(step.id);
        else
            f.logistics->StartTransaction(step.id);
        EXPECT_EQ(task->GetBookedQuantity(), step.booked) << step.id << step.end;
        EXPECT_EQ(task->GetQuantityToBook(), step.toBook) << step.id << step.end;
    }
    EXPECT_TRUE(handler.IsEmpty());
    EXPECT_EQ(destination.stock[Cement].stored, 6);
    // The handler is destination of the first hop and source of the second, so it must see the add
    // completed before the removal starts.
    EXPECT_EQ(handler.events, (std::vector<std::string>{
                                  "StartAdd " + std::to_string(first), "EndAdd " + std::to_string(first),
                                  "StartRemove " + std::to_string(second), "EndRemove " + std::to_string(second)}));

    // An unchained hop that ends at a handler leaves the quantity to book whole.
    auto other = Task(12, nullptr, &destination);
    const int32_t hop = f.logistics->CreateTransaction(Cement, 5, &source, &handler, other);
    f.logistics->StartTransaction(hop);
    f.logistics->EndTransaction(hop);
    // Starting had lowered the open amount to 7. The hop ended somewhere other than the task's
    // destination, so the 5 return and the open amount is 12 again.
    EXPECT_EQ(other->GetQuantityToBook(), 12);
    EXPECT_EQ(other->GetBookedQuantity(), 0);
    handler.Deactivate();
}

TEST_F(Transactions, CancellingByNodeAndBySubTask) {
    TestStorage third(*f.logistics);
    third.stock[Cement].stored = 10;
    third.stock[Cement].room = 10;
    third.Open({M2});
    auto task = Task(30);
    // `destination` is the source of one and the destination of another.
    const int32_t in = f.logistics->CreateTransaction(Cement, 3, &source, &destination, task);
    const int32_t out = f.logistics->CreateTransaction(Cement, 2, &destination, &third, task);
    const int32_t other = f.logistics->CreateTransaction(Cement, 1, &source, &third, task);
    // Set-up gave this storage room but no stock; it needs some before the start loop, because the
    // second transaction takes 2 out of it.
    destination.stock[Cement].stored = 5;
    for (int32_t id : {in, out, other}) f.logistics->StartTransaction(id);
    {
        MessageRecorder messages;
        f.logistics->CancelTransactionsOfNode(&destination);
        // One message covers the whole call although two transactions go, unlike the case of a
        // node that unregisters, where each cancelled transaction posts its own.
        EXPECT_EQ(messages.Count(MSG_RESOURCE_AVAILABLE), 1u);
    }
    EXPECT_EQ(f.logistics->GetTransaction(in), nullptr);
    EXPECT_EQ(f.logistics->GetTransaction(out), nullptr);
    EXPECT_NE(f.logistics->GetTransaction(other), nullptr);
    EXPECT_EQ(destination.stock[Cement].reservedAdd, 0);
    EXPECT_EQ(destination.stock[Cement].reservedRemove, 0);
    // Booked were 3 + 2 + 1 = 6; the two that touch the node gave back 5, and the 1 of the
    // untouched transaction remains.
    EXPECT_EQ(task->GetBookedQuantity(), 1);

    // Sub-task nodes: only the material and the sub-task given.
    const SubTask* wall = reinterpret_cast<const SubTask*>(&third);
    const SubTask* floor = reinterpret_cast<const SubTask*>(&source);
    TestSubTaskNode wallNode(wall), floorNode(floor);
    const int32_t toWall = f.logistics->CreateTransaction(Cement, 1, &source, &wallNode, task);
    const int32_t steelToWall = f.logistics->CreateTransaction(Steel, 1, &source, &wallNode, task);
    const int32_t toFloor = f.logistics->CreateTransaction(Cement, 1, &source, &floorNode, task);
    // Each of the three transactions differs from the request in at most one way: the first
    // matches both, the second has another material, the third another sub-task. These were
    // created but not started, so cancelling works on such ones too.
    f.logistics->CancelTransactionsOfSubTask(wall, Cement);
    EXPECT_EQ(f.logistics->GetTransaction(toWall), nullptr);
    EXPECT_NE(f.logistics->GetTransaction(steelToWall), nullptr);
    EXPECT_NE(f.logistics->GetTransaction(toFloor), nullptr);
    // Both nodes are locals, and the two remaining transactions still refer to them, so they are
    // cancelled while the nodes exist.
    f.logistics->CancelTransactionsOfNode(&wallNode);
    f.logistics->CancelTransactionsOfNode(&floorNode);
}

TEST_F(Transactions, ANodeThatGoesCancelsItsTransactions) {
    auto task = Task(10);
    std::vector<int32_t> ids;
    {
        TestStorage leaving(*f.logistics);
        leaving.stock[Cement].room = 10;
        leaving.Open({M2});
        ids = {f.logistics->CreateTransaction(Cement, 2, &source, &leaving, task),
               f.logistics->CreateTransaction(Cement, 3, &source, &leaving, task),
               f.logistics->CreateTransaction(Cement, 1, &source, &destination, task)};
        for (int32_t id : ids) f.logistics->StartTransaction(id);
        MessageRecorder messages;
        // Unregistering is the trigger under test: the node itself has its transactions cancelled,
        // with no cancel call from here.
        leaving.Unregister();
        EXPECT_EQ(messages.Count(MSG_MATERIAL_AVAILABLE), 1u);
        EXPECT_EQ(messages.Count(MSG_RESOURCE_AVAILABLE), 2u); // one per cancelled transaction
        EXPECT_EQ(leaving.GetPendingAdditions().size(), 0u);
    }
    EXPECT_EQ(f.logistics->GetTransaction(ids[0]), nullptr);
    EXPECT_EQ(f.logistics->GetTransaction(ids[1]), nullptr);
    EXPECT_NE(f.logistics->GetTransaction(ids[2]), nullptr);
    // Reserved were 2 + 3 + 1 = 6 units; just the 1 bound for the other storage is left.
    EXPECT_EQ(source.stock[Cement].reservedRemove, 1);

    // While a save is loading nothing is cancelled.
    TestStorage loaded(*f.logistics);
    loaded.Open({M2});
    const int32_t kept = f.logistics->CreateTransaction(Cement, 1, &source, &loaded, task);
    // The two messages bracket the unregistering. The transaction survives because the node goes
    // between them, whereas the same call above cancelled.
    Tarnwick::Message loading(MSG_SAVEGAME_LOADING), done(MSG_SAVEGAME_LOADED);
    Tarnwick::PostMessage(loading);
    loaded.Unregister();
    Tarnwick::PostMessage(done);
    EXPECT_NE(f.logistics->GetTransaction(kept), nullptr);
    // The surviving transaction still names a storage that is about to leave scope, so it is
    // removed by hand.
    f.logistics->CancelTransaction(kept);
}

TEST_F(Transactions, IdsWrapAfter65536) {
    auto task = Task(1);
    // The counter holds the last id given, so from 0 the first transaction gets 1 and the last of
    // the loop 65536. The next wraps to 1, not to 0.
    HandlingTransaction::SetCounter(0);
    int32_t id = 0;
    for (int i = 0; i < 65536; ++i) {
        id = f.logistics->CreateTransaction(Cement, 1, &source, &destination, task);
        // Cancelling at once keeps the list short and leaves id 1 free for when the numbering
        // comes round to it.
        f.logistics->CancelTransaction(id);
    }
    EXPECT_EQ(id, 65536);
    EXPECT_EQ(f.logistics->CreateTransaction(Cement, 1, &source, &destination, task), 1);
}

TEST_F(Transactions, TheListSurvivesASaveAndLoadingDropsWithoutCancelling) {
    auto task = Task(10);
    HandlingTransaction::SetCounter(40);
    // The counter was set to 40, so the id is 41. The last argument, 3, is stored beside the
    // listening task and has to come back as the second half of the listener pair.
    const int32_t id = f.logistics->CreateTransaction(Cement, 4, &source, &destination, task, 3);
    // With one id in both places the transaction is chained to itself, and IsHeadOfChain must hold
    // for it after the read.
    f.logistics->ChainTransactions(id, id);
    f.logistics->StartTransaction(id);
    ReferenceSerializer tables;
    tables.storages = {&source, &destination};
    tables.tasks = {task};
    Tarnwick::Fakes::Bytes bytes =
        WriteSave(tables, [&](Tarnwick::Serializer& s) { f.logistics->SerializeTransactions(s); });
    using Tarnwick::Fakes::Cat;
    using Tarnwick::Fakes::Hash;
    using Tarnwick::Fakes::Le32;
    // A storage is written as a reference, its id between two marks, and not by its contents;
    // reading finds the object again through the serializer's tables.
    auto storageRef = [](int32_t storageId) {
        return Cat({Le32(1), Hash("IMaterialStorage"), {0}, Le32(uint32_t(storageId)), Hash("EndIMaterialStorage")});
    };
    // Compared byte for byte, so a field added, dropped or moved in the saved form fails here. The
    // second 41, just before the closing marks, is the id counter and not part of the record.
    EXPECT_EQ(bytes, Cat({{99, 0, 0, 0, 1},
                          Hash("ListCollection"),
                          Le32(1),
                          Hash("HandlingTransaction"),
                          Le32(41),
                          {1, 1},
                          Le32(Cement),
                          Le32(4),
                          Le32(1),
                          Hash("HandlingTask"),
                          Le32(0),
                          Hash("EndHandlingTask"),
                          Le32(3),
                          storageRef(source.GetStorageId()),
                          storageRef(destination.GetStorageId()),
                          Le32(41),
                          Hash("EndHandlingTransaction"),
                          Hash("EndListCollection")}));

    // Another live transaction is replaced, not cancelled: its reservations stay.
    HandlingTransaction::SetCounter(7);
    // Gets id 8 and reserves 2 more at the source, so two live transactions stand in the list when
    // the saved one is read over it.
    const int32_t replaced = f.logistics->CreateTransaction(Cement, 2, &source, &destination, task);
    f.logistics->StartTransaction(replaced);
    ReadSave(tables, bytes, [&](Tarnwick::Serializer& s) { f.logistics->SerializeTransactions(s); });
    ASSERT_EQ(f.logistics->GetTransactions().size(), 1u);
    const HandlingTransaction& read = f.logistics->GetTransactions().front();
    EXPECT_EQ(read.GetId(), 41);
    EXPECT_EQ(read.GetSource(), &source);
    EXPECT_EQ(read.GetDestination(), &destination);
    EXPECT_TRUE(read.IsHeadOfChain());
    EXPECT_EQ(read.GetFirstListener(), task);
    EXPECT_EQ(read.GetListeners().front().second, 3);
    // The counter comes from the bytes too: it stood at 8 before the read.
    EXPECT_EQ(HandlingTransaction::GetCounter(), 41);
    // 4 from the saved transaction plus 2 from the replaced one. Reading neither releases
    // reservations nor makes them a second time.
    EXPECT_EQ(source.stock[Cement].reservedRemove, 6);
}

TEST_F(Transactions, ARecordOutsideItsBoundsIsRefused) {
    auto task = Task(10);
    HandlingTransaction::SetCounter(40);
    f.logistics->CreateTransaction(Cement, 4, &source, &destination, task, 3);
    ReferenceSerializer tables;
    tables.storages = {&source, &destination};
    tables.tasks = {task};
    const Tarnwick::Fakes::Bytes bytes =
        WriteSave(tables, [&](Tarnwick::Serializer& s) { f.logistics->SerializeTransactions(s); });
    // Header, list mark and count, record mark: the id; the counter before the two end marks.
    const size_t id = 5 + 4 + 4 + 4, material = id + 4 + 2, quantity = material + 4, counter = bytes.size() - 12;
    // Each case overwrites one four-byte field. Ids run from 1 to 65536, so the values just
    // outside are tried; the refused counter 65536 is itself a valid id, so the counter's limit is
    // one lower than the id's. The quantity is stored unsigned here but read back as -4.
    const struct {
        const char* what;
        size_t at;
        uint32_t value;
    } cases[] = {
        {"id 0", id, 0},
        {"id 65537", id, 65537},
        {"no material", material, MaterialNone},
        {"a material past the table", material, 40},
        {"a negative quantity", quantity, uint32_t(-4)},
        {"a counter past the last id", counter, 65536},
    };
    // Every round starts from a fresh copy, so one damaged field at a time is responsible for the
    // refusal. The length never changes, which keeps the other offsets valid.
    for (const auto& c : cases) {
        Tarnwick::Fakes::Bytes damaged = bytes;
        const Tarnwick::Fakes::Bytes value = Tarnwick::Fakes::Le32(c.value);
        std::copy(value.begin(), value.end(), damaged.begin() + long(c.at));
        try {
            ReadSave(tables, damaged, [&](Tarnwick::Serializer& s) { f.logistics->SerializeTransactions(s); });
            ADD_FAILURE() << c.what << " was read";
        } catch (const Tarnwick::Serializer::InvalidStream& e) {
            // The text is checked as well, so that a refusal raised by some other part of the
            // reader does not pass for this one.
            EXPECT_NE(e.GetText().find("A transaction"), std::string::npos) << c.what << ": " << e.GetText();
        }
    }
}

namespace {
// The fields of the manager's block that it does not keep yet, and two it does.
struct ManagerBlock {
    // The defaults describe the block of a manager without any content; the test below first
    // proves that they equal what such a manager writes. A case then changes a single field to get
    // a block that is wrong in one place.
    uint32_t noMaterial = MaterialNone;
    uint8_t loaded = 1;
    uint32_t nodeRefs = 0, nodeItems = 0, day = 0, removed = 0, arrived = 0, commands = 0, stockAreas = 0;
    // Replaces the key of the first entry in the map of counts; the number of entries stays the
    // same, so just that key is wrong.
    uint32_t firstCountedMaterial = 0;

    Tarnwick::Fakes::Bytes Bytes() const {
        using Tarnwick::Fakes::Cat;
        using Tarnwick::Fakes::Hash;
        using Tarnwick::Fakes::Le32;
        // One pair of material and count for each type, all counts 0. With the default key the
        // pairs run 0, 1, 2 and so on.
        Tarnwick::Fakes::Bytes counts;
        for (uint32_t type = 0; type < uint32_t(MaterialTypeCount); ++type)
            counts = Cat({counts, Le32(type == 0 ? firstCountedMaterial : type), Le32(0)});
        return Cat({{99, 0, 0, 0, 1},
                    Hash("Logistics"),
                    Le32(noMaterial),
                    {loaded},
                    Hash("SerializePtrCollection_Begin"),
                    Le32(nodeRefs),
                    Hash("SerializePtrCollection_End"),
                    Hash("SerializePtrCollection_Begin"),
                    Le32(nodeItems),
                    Hash("SerializePtrCollection_End"),
                    Le32(day),
                    Hash("ListCollection"),
                    Le32(0),
                    Hash("EndListCollection"),
                    Le32(removed),
                    Le32(arrived),
                    Le32(commands),
                    Le32(stockAreas),
                    Hash("MapCollection"),
                    Le32(MaterialTypeCount),
                    counts,
                    Hash("EndMapCollection"),
                    Hash("EndLogistics")});
    }
};
} // namespace

TEST_F(Transactions, TheManagersBlockRefusesWhatIsDamagedOrTheManagerCannotHold) {
    ReferenceSerializer tables;
    const Tarnwick::Fakes::Bytes written =
        WriteSave(tables, [&](Tarnwick::Serializer& s) { f.logistics->Serialize(s); });
    EXPECT_EQ(written, ManagerBlock().Bytes());
    // The unchanged block must read without an exception; otherwise the refusals below would prove
    // nothing about the changed fields.
    ReadSave(tables, written, [&](Tarnwick::Serializer& s) { f.logistics->Serialize(s); });

    struct Case {
        const char* refusal; // a part of the refusal's text
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(ManagerBlock&);
    };
    // The numbers in the texts are the values read: MaterialNone is 23, so a block with just the
    // loaded byte cleared reports 23 and 0. The day 0xffffffff reads as -1. Counts of 1000 promise
    // more entries than the block has bytes for.
    const Case cases[] = {
        {"catalogue state of 5", [](ManagerBlock& b) { b.noMaterial = 5; }},
        {"catalogue state of 23 and 0", [](ManagerBlock& b) { b.loaded = 0; }},
        {"catalogue state of 23 and 2", [](ManagerBlock& b) { b.loaded = 2; }},
        {"1 handling-node references", [](ManagerBlock& b) { b.nodeRefs = 1; }},
        {"1 handling-node items", [](ManagerBlock& b) { b.nodeItems = 1; }},
        {"schedule's day -1", [](ManagerBlock& b) { b.day = 0xffffffffu; }},
        {"days of material", [](ManagerBlock& b) { b.removed = 1000; }},
        {"days of material", [](ManagerBlock& b) { b.arrived = 1000; }},
        {"delivery commands", [](ManagerBlock& b) { b.commands = 1000; }},
        {"stock area over", [](ManagerBlock& b) { b.stockAreas = 1; }},
        {"count of material 23", [](ManagerBlock& b) { b.firstCountedMaterial = 23; }},
    };
    for (const Case& c : cases) {
        ManagerBlock block;
        c.change(block);
        // A refusal may come as either of two exception types, and both must carry the expected
        // text. An exception of another type would escape and fail the test.
        try {
            ReadSave(tables, block.Bytes(), [&](Tarnwick::Serializer& s) { f.logistics->Serialize(s); });
            ADD_FAILURE() << c.refusal << " was read";
        } catch (const Tarnwick::Serializer::InvalidStream& e) {
            EXPECT_NE(e.GetText().find(c.refusal), std::string::npos) << e.GetText();
        } catch (const Tarnwick::Stream::FileError& e) {
            // A count beyond the bytes left.
            EXPECT_NE(e.GetText().find(c.refusal), std::string::npos) << e.GetText();
        }
    }
}

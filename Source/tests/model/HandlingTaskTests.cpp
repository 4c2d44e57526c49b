// Handling tasks stepped into transactions: needs served from handlers and
// storages, stored material put away, the candidates' order, unload tasks
// whose handler went, and the tasks' saved forms of old and new versions.
#include <gtest/gtest.h>
#include "ActorMessage.h"
#include "Core/GameTime.h"
#include "Core/Messages/MaterialMessage.h"
#include "Core/Messages/MessageIds.h"
#include "LogisticsTestSupport.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include "Mechanics/Logistics/Handling/HandlingUnloadTask.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "model/JobFixture.h"

using namespace Build;
using namespace LogisticsTest;

namespace {

// These tests step handling tasks by hand against stub storages, handlers and nodes, then read the
// transactions and the tasks' open and booked quantities. The fixture tests share one Logistics,
// which outlives each test's local nodes, so transactions are cancelled and hand-registered nodes
// unregistered before those locals go. Saved forms are checked by writing a stream and reading it
// back through the same reference tables. The last tests work without the fixture: one saves and
// reloads a TaskMaster queue, the other posts messages and catches the tasks they produce in a
// replaced addHandling hook.
struct Tasks : ::testing::Test {
    LogisticsFixture f;
    Logistics& L() { return *f.logistics; }
    // The model limits a load of category M2 to 5, the number behind every split in the tests
    // below; it is written before the test body so that LoadModel can find it.
    void SetUp() override { WriteModel("TaskBarrow", R"(<HANDLED category="M2" quantity="5"/>)"); }
    // Live transactions are cancelled while their nodes still live.
    void CancelAll() {
        while (!L().GetTransactions().empty()) L().CancelTransaction(L().GetTransactions().front().GetId());
    }
    // A need knows only where material must go. The source is null, because finding one is the
    // work of Step.
    std::shared_ptr<HandlingTask> Need(int32_t quantity, HandlingNode* destination) {
        return std::make_shared<HandlingTask>(L(), Cement, quantity, HandlingTask::KindNeed, nullptr, destination);
    }
};

// A destination that takes nothing, yet at no cost.
class TakesNothing : public TestSubTaskNode {
public:
    // The quantity is an in-out reference, so the route answers twice: a finite cost of 0, which
    // looks like the best route there is, and an amount of 0, which makes it useless.
    HandlingCost EvaluateCost(const std::shared_ptr<HandlingTask>&, HandlingNode*, const Path&, HandlingNode*,
                              int32_t& quantity, int32_t&) override {
        quantity = 0;
        return HandlingCost(0.0f);
    }
};

} // namespace

// Step keeps booking until nothing is left open: 12 - 5 leaves 7, 7 - 5 leaves 2, and the last
// booking takes the 2. The 30 in stock cover this, so one storage serves all three.
TEST_F(Tasks, ANeedBooksFromAStorageAgainAfterEachBookingUntilItIsCovered) {
    TestStorage storage(L(), true, true, Point(0, 0, 0));
    storage.stock[Cement].stored = 30;
    storage.Open({M2});
    TestHandler barrow(L(), "TaskBarrow", Point(3, 0, 4));
    barrow.LoadModel(true);
    TestSubTaskNode site(nullptr, Point(3, 0, 10));
    // The site is registered by address and is a local, so it has to be unregistered before the
    // test returns.
    L().RegisterHandlingNode(&site);

    auto need = Need(12, &site);
    EXPECT_TRUE(need->Step(0));
    // The barrow carries 5 at once: 5, 5 and 2 from the same storage.
    ASSERT_EQ(L().GetTransactions().size(), 3u);
    std::vector<int32_t> booked;
    for (const HandlingTransaction& t : L().GetTransactions()) {
        EXPECT_EQ(t.GetSource(), &storage);
        EXPECT_EQ(t.GetDestination(), &barrow) << "only the first hop is booked";
        booked.push_back(t.GetQuantity());
    }
    // The order matters as well as the sum: full loads come first and the remainder last.
    EXPECT_EQ(booked, (std::vector<int32_t>{5, 5, 2}));
    EXPECT_EQ(need->GetQuantityToBook(), 0);
    // Open and booked quantities add up to the need of 12 as long as nothing has reached the site.
    EXPECT_EQ(need->GetBookedQuantity(), 12);
    EXPECT_EQ(need->GetNeedPosition(), site.GetPosition());

    // Ending a hop at the handler gives the amount back to book from there.
    const int32_t first = L().GetTransactions().front().GetId();
    // The id was copied out beforehand, so nothing here refers into the transaction list while it
    // changes.
    L().EndTransaction(first);
    // The ended hop carried 5, which move from booked to open: 12 - 5 = 7 stay booked. The cement
    // lies in the barrow and not yet at the site, so the need isn't reduced.
    EXPECT_EQ(need->GetQuantityToBook(), 5);
    EXPECT_EQ(need->GetBookedQuantity(), 7);
    EXPECT_TRUE(need->Step(0));
    EXPECT_EQ(L().GetTransactions().back().GetSource(), &barrow) << "the carrier is now the source";
    EXPECT_EQ(L().GetTransactions().back().GetDestination(), &site);
    // Cancelling comes before unregistering, since the newest transaction still has the site as
    // its destination.
    CancelAll();
    L().UnregisterHandlingNode(&site);
}

// A loop that looked at the cost alone would choose this route again and again, as booking 0 never
// lowers the open 8. Step has to treat an amount of 0 as no route and return false.
TEST_F(Tasks, ARouteThatTakesNothingBooksNothingAndTheStepEnds) {
    TestStorage storage(L());
    storage.stock[Cement].stored = 30;
    storage.Open({M2});
    TestHandler barrow(L(), "TaskBarrow");
    barrow.LoadModel(true);
    TakesNothing site;
    L().RegisterHandlingNode(&site);
    auto need = Need(8, &site);
    EXPECT_FALSE(need->Step(0)) << "a finite route of nothing examined the storage for ever";
    EXPECT_TRUE(L().GetTransactions().empty());
    // The need stays open in full, with nothing counted as booked.
    EXPECT_EQ(need->GetQuantityToBook(), 8);
    L().UnregisterHandlingNode(&site);
}

// Here the source is given and the destination is null, the reverse of a need: Step has to find a
// place for the material itself. The 6 units exceed one load of 5, so they leave in two bookings.
TEST_F(Tasks, StoredMaterialGoesToTheStoragesWithRoomThroughAFreeHandler) {
    TestStorage source(L(), true, false, Point(0, 0, 0)), full(L(), true, true, Point(1, 0, 0)),
        roomy(L(), true, true, Point(9, 0, 0));
    source.stock[Cement].stored = 6;
    roomy.stock[Cement].room = 50;
    for (TestStorage* s : {&source, &full, &roomy}) s->Open({M2});
    TestHandler barrow(L(), "TaskBarrow");
    barrow.LoadModel(true);
    auto stored = std::make_shared<HandlingTask>(L(), Cement, 6, HandlingTask::KindStored, &source, nullptr);
    EXPECT_TRUE(stored->Step(0));
    ASSERT_EQ(L().GetTransactions().size(), 2u) << "5 and 1, the barrow's load each";
    EXPECT_EQ(L().GetTransactions().front().GetSource(), &source);
    EXPECT_EQ(L().GetTransactions().front().GetDestination(), &barrow);
    EXPECT_EQ(stored->GetQuantityToBook(), 0);
    CancelAll();
}

// Place is compared before quantity: far holds 100, the most of all, and still comes last at
// distance 50, while the other two both lie at distance 1.
TEST_F(Tasks, CandidatesComeHandlersFirstThenStoragesBySuitabilityPlaceAndQuantity) {
    TestStorage near30(L(), true, true, Point(1, 0, 0)), near8(L(), true, true, Point(-1, 0, 0)),
        far(L(), true, true, Point(50, 0, 0));
    near30.stock[Cement].stored = 30;
    near8.stock[Cement].stored = 8;
    far.stock[Cement].stored = 100;
    // The storages are opened in the reverse of the expected order, so the order of opening can't
    // produce the right answer by itself.
    for (TestStorage* s : {&far, &near8, &near30}) s->Open({M2});
    // A storage counts only for what it can give of the 10 asked: min(30, 10) = 10 beats min(8,
    // 10) = 8.
    EXPECT_EQ(L().GetCandidates(Cement, 10, Point(), true, false), (std::vector<HandlingNode*>{&near30, &near8, &far}))
        << "equal places: 30 gives more of 10 than 8";
    // With 12 in stock near8 also gives min(12, 10) = 10, a full tie. Only the last place is then
    // certain, so the check looks at nothing but far.
    near8.stock[Cement].stored = 12;
    const auto tied = L().GetCandidates(Cement, 10, Point(), true, false);
    EXPECT_EQ(tied.back(), &far) << "12 and 30 both give 10: either first";
    EXPECT_TRUE(L().GetCandidates(Cement, 10, Point(), true, true).empty()) << "handlers only: none carries it";

    TestHandler one(L(), "TaskBarrow"), two(L(), "TaskBarrow");
    one.AddLoad(Cement, 2);
    two.AddLoad(Cement, 4);
    one.LoadModel(true);
    two.LoadModel(true);
    // The barrow with 2 stays ahead of the one with 4 although 4 are asked for, which shows that
    // no sorting by quantity takes place. The three storages still hold cement and are left out.
    EXPECT_EQ(L().GetCandidates(Cement, 4, Point(), true, false), (std::vector<HandlingNode*>{&one, &two}))
        << "a carrier is there: handlers alone, unsorted";
}

// The task takes its quantity, 3, from the handler's load and depends on that handler as its
// source. Once the handler is gone the task must drop the pointer and report itself invalid.
TEST_F(Tasks, AnUnloadTaskWhoseHandlerWentIsNotValidAndStartsNothing) {
    TestHandler barrow(L(), "TaskBarrow");
    barrow.LoadModel(true);
    barrow.AddLoad(Cement, 3);
    auto unload = std::make_shared<HandlingUnloadTask>(L(), barrow);
    EXPECT_EQ(unload->GetTaskType(), HandlingTask::TypeUnload);
    EXPECT_EQ(unload->GetKind(), HandlingTask::KindUnload);
    EXPECT_EQ(unload->GetQuantityToBook(), 3);
    EXPECT_TRUE(unload->IsValid());
    // The actor leaves: its brain leaves logistics, then the news comes.
    L().UnregisterMaterialHandler(&barrow);
    // The message names the actor, not the handler, so the task's handler has to be recognised
    // through its actor.
    Tarnwick::ActorMessage removed(MSG_ACTOR_REMOVED, &barrow.actor, nullptr);
    Tarnwick::Messenger::GetInstance().Post(removed);
    EXPECT_FALSE(unload->IsValid());
    EXPECT_EQ(unload->GetSource(), nullptr);
    // The storage with room is added so that a destination exists; Step then returns false because
    // of the lost handler and not for want of a place.
    TestStorage roomy(L());
    roomy.stock[Cement].room = 10;
    roomy.Open({M2});
    EXPECT_FALSE(unload->Step(0));
    EXPECT_TRUE(L().GetTransactions().empty());
}

// The stream is written field by field in each version's layout, then read by
// HandlingTask::Serialize. A reader that expects a field too many or too few loses its place, and
// the later values or the end mark no longer fit.
TEST_F(Tasks, TasksOfOldAndNewVersionsAreReadAndDamagedOnesRefused) {
    TestStorage storage(L());
    storage.Open({M2});
    ReferenceSerializer tables;
    // References are resolved through these tables, so the storage must be listed for the
    // destination to come back as the same object.
    tables.storages = {&storage};
    struct Case {
        const char* what;
        uint32_t version;
        int32_t kind;
        bool oldMap, needPlace, refused;
    };
    const Case cases[] = {
        {"version 63 with its dropped map", 63, 2, true, true, false},
        {"version 51: no need place", 51, 2, true, false, false},
        {"version 99", 99, 2, false, true, false},
        {"a kind past the table", 99, 6, false, true, true},
    };
    for (const Case& c : cases) {
        const Tarnwick::Fakes::Bytes bytes = WriteSave(
            tables,
            [&](Tarnwick::Serializer& s) {
                // The serializer takes its values by reference, hence the locals. Their order
                // below is the order of the stream.
                int32_t material = Cement, category = M2, booked = 0, toBook = 7, kind = c.kind;
                s.Mark("HandlingTask");
                for (int32_t* v : {&material, &category, &booked, &toBook, &kind}) s.SerializeInt(*v);
                if (c.oldMap) {
                    // The map has an entry so that the reader must really consume it; its content
                    // is then of no further use to the task.
                    std::map<int32_t, int32_t> old{{1, 2}};
                    s.MapCollection(old);
                }
                HandlingNode* none = nullptr;
                HandlingNode* destination = &storage;
                // The source reference comes first and is null, the destination follows. Swapped,
                // the storage would come back as the source.
                HandlingReferences::Of(s).SerializeHandlingNodeRef(none);
                HandlingReferences::Of(s).SerializeHandlingNodeRef(destination);
                if (c.needPlace) {
                    int16_t floor = 4;
                    Point at(1, 2, 3);
                    s.ReadWrite16(floor);
                    s.SerializeVector3(at);
                }
                s.Mark("EndHandlingTask");
            },
            c.version);
        HandlingTask read;
        if (c.refused) {
            EXPECT_THROW(ReadSave(tables, bytes, [&](Tarnwick::Serializer& s) { read.Serialize(s); }),
                         Tarnwick::Serializer::InvalidStream)
                << c.what;
            continue;
        }
        ReadSave(tables, bytes, [&](Tarnwick::Serializer& s) { read.Serialize(s); });
        EXPECT_EQ(read.GetQuantityToBook(), 7) << c.what;
        EXPECT_EQ(read.GetDestination(), &storage) << c.what;
        // A version without the need place leaves the floor at -1, while the others give the 4
        // written above.
        EXPECT_EQ(read.GetNeedFloor(), c.needPlace ? 4 : -1) << c.what;
    }
}

namespace {
// A task of a class no saved queue names.
struct UnknownClass : HandlingTask {
    using HandlingTask::HandlingTask;
    // The type number is what a saved queue uses to choose the class to create, and 3 matches none
    // it can create.
    int32_t GetTaskType() const override { return 3; }
};
} // namespace

// The need is added first but comes back second, because the queue puts the higher kind in front.
TEST(TaskQueueSave, QueuedTasksComeBackAsTheirClassesAndAnUnknownClassIsRefused) {
    JobFixture::Level level;
    LevelLogistics f;
    TestStorage storage(*f.logistics);
    storage.Open({M2});
    TestHandler barrow(*f.logistics, "TaskBarrow");
    ReferenceSerializer tables;
    tables.storages = {&storage};
    tables.handlers = {&barrow};
    TaskMaster& master = level.taskMaster;
    master.AddHandling(
        std::make_shared<HandlingTask>(*f.logistics, Cement, 9, HandlingTask::KindNeed, nullptr, &storage));
    barrow.AddLoad(Cement, 2);
    master.AddHandling(std::make_shared<HandlingUnloadTask>(*f.logistics, barrow));
    const Tarnwick::Fakes::Bytes bytes = WriteSave(tables, [&](Tarnwick::Serializer& s) { master.Serialize(s); });
    // The queue is emptied between writing and reading, so what is found afterwards can only come
    // from the stream.
    master.Reset();
    ReadSave(tables, bytes, [&](Tarnwick::Serializer& s) { master.Serialize(s); });
    ASSERT_EQ(master.GetHandlings().size(), 2u);
    EXPECT_EQ(master.GetHandlingAt(0)->GetTaskType(), HandlingTask::TypeUnload) << "kind 3 before kind 2";
    EXPECT_EQ(master.GetHandlingAt(0)->GetSource(), &barrow);
    EXPECT_EQ(master.GetHandlingAt(1)->GetTaskType(), HandlingTask::TypeTask);
    EXPECT_EQ(master.GetHandlingAt(1)->GetQuantityToBook(), 9);
    EXPECT_EQ(master.GetHandlingAt(1)->GetDestination(), &storage);

    master.AddHandling(
        std::make_shared<UnknownClass>(*f.logistics, Cement, 1, HandlingTask::KindStored, nullptr, nullptr));
    const Tarnwick::Fakes::Bytes damaged = WriteSave(tables, [&](Tarnwick::Serializer& s) { master.Serialize(s); });
    // Writing the unknown class succeeds; it is the reading that must refuse it, as no object can
    // be made for its type.
    EXPECT_THROW(ReadSave(tables, damaged, [&](Tarnwick::Serializer& s) { master.Serialize(s); }),
                 Tarnwick::Serializer::InvalidStream);
    // The level was declared first and is destroyed last, so its queue would outlive the
    // logistics, storage and barrow that the tasks refer to. Emptying it here releases the tasks
    // in time.
    master.Reset();
}

// Both message kinds carry a quantity of 4. The sender decides the outcome: a storage gives a
// plain task, a carrier an unload task, and a need without a sender gives none.
TEST(LogisticsMessages, NeedsAndMaterialToStoreBecomeTasks) {
    LevelLogistics f;
    std::vector<std::shared_ptr<HandlingTask>> queued;
    LogisticsServices::Get().addHandling = [&](const std::shared_ptr<HandlingTask>& t) { queued.push_back(t); };
    TestStorage storage(*f.logistics);
    storage.Open({M2});
    TestHandler barrow(*f.logistics, "TaskBarrow");
    constexpr int UnsortedWaste = 18;
    struct Case {
        const char* what;
        unsigned id;
        int32_t material, priority;
        bool fromStorage, fromHandler;
        int32_t type, kind; // of the task queued; type -1: none
    };
    // Priority changes a need's kind: 1 gives kind 1, while 5 gives kind 2.
    const Case cases[] = {
        {"a storage's need", MSG_MATERIAL_REQUEST, Cement, 5, true, false, HandlingTask::TypeTask, 2},
        {"a need of priority 1", MSG_MATERIAL_REQUEST, Cement, 1, true, false, HandlingTask::TypeTask, 1},
        {"a need naming nobody", MSG_MATERIAL_REQUEST, Cement, 5, false, false, -1, 0},
        {"material in a storage", MSG_STORAGE_CHANGED, Cement, 5, true, false, HandlingTask::TypeTask, 0},
        {"a carrier's load", MSG_STORAGE_CHANGED, Cement, 5, false, true, HandlingTask::TypeUnload, 3},
        {"unsorted waste: counted only", MSG_STORAGE_CHANGED, UnsortedWaste, 5, true, false, -1, 0},
    };
    for (const Case& c : cases) {
        queued.clear();
        MaterialMessage message(c.id, c.material, 4);
        message.priority = c.priority;
        // The cast passes the address of the interface part, which can differ from the object's
        // own address when a class has several bases.
        if (c.fromStorage) message.first = static_cast<IMaterialStorage*>(&storage);
        if (c.fromHandler) message.second = static_cast<IMaterialHandler*>(&barrow);
        Tarnwick::Messenger::GetInstance().Post(message);
        if (c.type < 0) {
            EXPECT_TRUE(queued.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(queued.size(), 1u) << c.what;
        EXPECT_EQ(queued[0]->GetTaskType(), c.type) << c.what;
        EXPECT_EQ(queued[0]->GetKind(), c.kind) << c.what;
        EXPECT_EQ(queued[0]->GetQuantityToBook(), 4) << c.what;
    }
    EXPECT_EQ(barrow.GetCarriedQuantity(), 4) << "the carrier took the load";
    // Day 0's arrivals are counted once the day has passed.
    f.logistics->RunScheduleHour(Build::GameTime(0));
    // Two changes of 4 cement were posted, one by the storage and one by the carrier, yet the
    // total is 4 and not 8: only one of them counts as an arrival.
    EXPECT_EQ(f.logistics->GetArrivedOverDays(Cement, 1), 4);
    EXPECT_EQ(f.logistics->GetArrivedOverDays(UnsortedWaste, 1), 4);
    // The hook refers to the local queued, so it is cleared before that vector goes.
    LogisticsServices::Get().addHandling = nullptr;
}

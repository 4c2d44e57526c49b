// Crews and the crew management: which crew takes a sub-task and why none
// can, the chief, deleting crews, meetings and gatherings, idle members' places.
#include <gtest/gtest.h>
#include <set>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/WorkFacility.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/FlagsMessage.h"
#include "Core/Messages/TimeMessage.h"
#include "Fakes/FakeEngine.h"
#include "Entities/ActorServices.h"
#include "IBrain.h"
#include "Core/Messages/IntPairMessage.h"
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Mechanics/Workforce/BonusCatalog.h"
#include "Mechanics/Workforce/SubTaskDemand.h"
#include "ProgramWide.h"
#include "SequenceManager.h"
#include "Tools/Toolbox.h"
#include "WorkforceFixture.h"
#include "fakes/FakeGameActor.h"

using namespace Build;
using namespace WorkforceFixture;

namespace {

// The tests hire these people by the first two fields joined, so "Ann" and "A" become "AnnA". Di
// is the sole driver, so a machine has no one to drive it until she is hired.
const std::vector<Man> Team = {{"Ann", "A", "mason", "general"},
                               {"Bob", "B", "mason", "general"},
                               {"Cy", "C", "mason", "general"},
                               {"Di", "D", "driver", "general"}};

// A structure sub-task of the profession and engine on floor 1.
SubTaskDemand Demand(int32_t profession, int32_t engine = 6) {
    SubTaskDemand demand;
    demand.profession = profession;
    demand.engine = engine;
    demand.workType = 1;
    // Both floors must match the floor on which Company's crews rally, or no crew could take the
    // demand whatever its members are.
    demand.workFloor = demand.jobFloor = 1;
    if (profession != 19) demand.taskProfessions = {profession};
    if (engine != 6) demand.taskEngines = {engine};
    return demand;
}

// Crews 0 to `count - 1`, each with a rally point on floor 1 (blocks are 30 high).
struct Company : Staff {
    // Height 35 divided by 30 puts the rally points on floor 1, the floor Demand asks for. The
    // counter is a uint8_t, so count must not exceed 255, or the loop would wrap round and never
    // end.
    explicit Company(int count = 3) : Staff(Team) {
        for (uint8_t id = 0; id < count; ++id) {
            crews->CreateCrew(id, "Crew");
            crews->GetCrew(id).SetRallyPoint(Crew::OnBuilding, Crew::Point(50, 35, 50));
        }
    }
    // The order of calls matters to the tests: the first worker put into a crew without workers
    // becomes its chief.
    Worker* Into(const std::string& name, uint8_t crew) {
        Worker* worker = Hire(name);
        crews->AssignToCrew(worker, crew);
        return worker;
    }
};

// Returns a copy of the failure, so the caller can compare its fields after the handler has ended.
// If a crew is found after all, the test is marked as failed but goes on with a default failure.
CrewManagement::UnManageableTask FailureOf(CrewManagement& crews, const SubTaskDemand& demand) {
    try {
        crews.FindCrewFor(demand);
    } catch (const CrewManagement::UnManageableTask& failure) {
        return failure;
    }
    ADD_FAILURE() << "a crew was found";
    return {};
}

} // namespace

// Crew 1 has a mason and a digger, crew 2 a mason who is not available, and crew 0 nobody. Each
// demand fails for a different lack, and the failure must tell these apart.
TEST(CrewChoiceTest, FailuresNameWhatIsMissing) {
    Company company;
    company.Into("AnnA", 1);
    Worker* bob = company.Into("BobB", 2);
    bob->SetAvailable(false);
    Machine digger(0, true, false);
    company.crews->AssignToCrew(&digger, 1);
    struct Case {
        const char* what;
        SubTaskDemand demand;
        bool first, second, third;
        int32_t profession, engine;
    };
    // In the second row the digger of crew 1 meets engine 0, so what is lacking is the driver: the
    // failure reports profession 6 although the demand carried 19, and engine 6 because no engine
    // is missing. The other two rows get back the profession and engine they asked for.
    const Case cases[] = {
        {"no crew has a plumber", Demand(13), true, true, true, 13, 6},
        {"a digger but no free driver", Demand(19, 0), true, false, true, 6, 6},
        {"no crew has a crane", Demand(19, 4), true, true, true, 19, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CrewManagement::UnManageableTask failure = FailureOf(*company.crews, c.demand);
        EXPECT_EQ(failure.first, c.first);
        EXPECT_EQ(failure.second, c.second);
        EXPECT_EQ(failure.third, c.third);
        EXPECT_EQ(failure.profession, c.profession);
        EXPECT_EQ(failure.engine, c.engine);
    }
    // With a driver in crew 1 the digger's crew takes the work.
    company.Into("DiD", 1);
    // The same demand as in the second row, which now succeeds because Di is the driver it lacked.
    EXPECT_EQ(company.crews->FindCrewFor(Demand(19, 0)).GetId(), 1);
}

// The steps build on each other, so their order must stay. The demand has work type 1, the type
// whose priority is changed further down, and crew 0 has no members to compete with.
TEST(CrewChoiceTest, EqualPrioritiesKeepTheEarlierCrewUnlessTheLaterHasMore) {
    Company company;
    company.Into("AnnA", 1);
    company.Into("BobB", 2);
    EXPECT_EQ(company.crews->FindCrewFor(Demand(1)).GetId(), 1) << "a tie keeps the earlier crew";
    company.Into("CyC", 2);
    // Two masons against one: the number of available people decides only while the priorities are
    // equal.
    EXPECT_EQ(company.crews->FindCrewFor(Demand(1)).GetId(), 2) << "strictly more available masons";
    company.crews->GetCrew(1).SetWorkPriority(1, 5);
    // Crew 1 wins with one mason against two, so priority is compared before the number of people.
    EXPECT_EQ(company.crews->FindCrewFor(Demand(1)).GetId(), 1) << "a higher priority wins";
    company.crews->GetCrew(1).SetWorkPriority(1, 0);
    EXPECT_EQ(company.crews->FindCrewFor(Demand(1)).GetId(), 2) << "priority 0 forbids the work type";
    // Height 95 divided by 30 gives floor 3, while the demand is for floor 1. Crew 1 is still
    // barred by its priority 0, so no crew is left.
    company.crews->GetCrew(2).SetRallyPoint(Crew::OnBuilding, Crew::Point(50, 95, 50));
    EXPECT_TRUE(FailureOf(*company.crews, Demand(1)).third) << "crew 2 rallies on floor 3";
}

TEST(CrewManagementTest, DeletingTheSelectedCrewDeselectsItAndSendsItsMembersToCrewZero) {
    Company company;
    Worker* ann = company.Into("AnnA", 2);
    company.crews->SelectCrew(true, 2, nullptr);
    // Created after the selection, so that the recorded messages come from the deletion alone.
    Recorder recorder;
    company.crews->DeleteCrew(2);
    std::vector<unsigned> crewEvents;
    // Other messages may be sent while the members move to crew 0. Filtering them out leaves the
    // order of these three as the thing under test.
    for (unsigned id : recorder.ids)
        if (id == MSG_CREW_DESELECTED || id == MSG_CREW_DELETING || id == MSG_CREW_DELETED) crewEvents.push_back(id);
    EXPECT_EQ(crewEvents, (std::vector<unsigned>{MSG_CREW_DESELECTED, MSG_CREW_DELETING, MSG_CREW_DELETED}));
    EXPECT_EQ(company.crews->GetSelectedCrew(), 0);
    EXPECT_EQ(company.crews->GetCrewOfMember(ann).GetId(), 0);
    // The icon of the deleted crew goes back to the end of the free list, where a later crew can
    // get it.
    EXPECT_EQ(company.crews->GetFreeIcons().back(), "GroupColor02");
    EXPECT_THROW(company.crews->DeleteCrew(2), CrewManagement::UnknownCrew);
}

TEST(CrewManagementTest, CrewZeroIsNeverDeletedNorDoesAnyCrewGoWithoutIt) {
    Company company;
    Worker* ann = company.Into("AnnA", 1);
    EXPECT_THROW(company.crews->DeleteCrew(0), Tarnwick::Error);
    // The refusal must leave all three crews in place, not merely throw.
    EXPECT_EQ(company.crews->GetCrewCount(), 3);
    // Without crew 0 nobody could take the members: refused before anything changes.
    CrewManagement alone(company.dir.File("none.xml"));
    // A second management that has a crew 1 but no crew 0, so a deletion would leave Ann nowhere
    // to go.
    alone.CreateCrew(1, "One");
    alone.AssignToCrew(ann, 1);
    EXPECT_THROW(alone.DeleteCrew(1), CrewManagement::UnknownCrew);
    // Ann is still a member after the exception, which shows that the check comes before any
    // member is moved.
    EXPECT_EQ(alone.GetCrew(1).GetMembers().size(), 1u);
}

TEST(CrewManagementTest, ALeavingChiefIsFollowedByAnotherWorkerOrNobody) {
    Company company;
    Worker* ann = company.Into("AnnA", 1);
    Worker* bob = company.Into("BobB", 1);
    Worker* cy = company.Into("CyC", 1);
    Crew& crew = company.crews->GetCrew(1);
    EXPECT_EQ(crew.GetChief(), ann);
    // The successor may be either of the two workers left. The check below accepts both, so it
    // does not depend on which one this seed yields.
    Toolbox::SeedRandom(5);
    company.crews->AssignToCrew(ann, 0);
    EXPECT_TRUE(crew.GetChief() == bob || crew.GetChief() == cy);
    EXPECT_TRUE(crew.GetChief()->IsChief());
    // Ann lost her post in crew 1 by leaving it, but crew 0 had no worker yet, so she becomes
    // chief there.
    EXPECT_EQ(company.crews->GetCrew(0).GetChief(), ann) << "the first worker of crew 0";
    Machine truck(2, true, true);
    Crew& machines = company.crews->GetCrew(2);
    // The truck joins first and stays when Bob leaves again. A machine cannot follow a worker as
    // chief, so crew 2 ends with a member but no chief.
    company.crews->AssignToCrew(&truck, 2);
    company.crews->AssignToCrew(bob, 2);
    company.crews->AssignToCrew(bob, 0);
    EXPECT_EQ(machines.GetChief(), nullptr);
    // The truck is a local declared after company and is destroyed before it. Taking it out first
    // leaves no crew with a pointer to a machine that is gone.
    company.crews->RemoveFromCrews(&truck);
}

// Follows the voice events of one crew as it goes from no chief to one and then to a new one. Each
// recorded entry pairs the event with the record of the speaking worker, or null when there is no
// chief to speak.
TEST(CrewTest, BonusesAndANewChiefSpeakWithTheChiefsVoice) {
    TestFiles::TempDir dir;
    // Each COEFFICIENT stands beside its BONUS and not inside it, so the reader has to link it to
    // the bonus before it. Bonus 3 gets a motivation of 1.2 and counts as motivating; bonus 4 gets
    // 1.0, which changes nothing, and does not.
    dir.Write("BonusModel.xml", R"(<BONUSES><BONUS_TYPE type="Meal"/><BONUS id="3"/><COEFFICIENT motivation="1.2"/>
        <BONUS id="4"/><COEFFICIENT motivation="1.0" quality="1.5"/></BONUSES>)");
    BonusCatalog::GetInstance().Read(dir.File("BonusModel.xml"));
    using Voice = std::pair<std::string, const WorkerInfo*>;
    std::vector<Voice> voices;
    ActorServices& services = ActorServices::Get();
    // The hook is global and the lambda refers to the local list of voices. The old hook has to be
    // put back before the test returns, or a later voice would write to a list that no longer
    // exists.
    const auto previous = services.windowVoice;
    services.windowVoice = [&](const std::string& event, const WorkerInfo* worker) {
        voices.emplace_back(event, worker);
    };
    Company company;
    Crew& crew = company.crews->GetCrew(1);
    // Nobody: the man's voice; no bonus model: not motivating.
    const std::pair<int32_t, const char*> bonuses[] = {{3, "OrgaWin03_"}, {4, "OrgaWin04_"}, {9, "OrgaWin04_"}};
    for (const auto& [bonus, event] : bonuses) {
        crew.AddBonus(bonus);
        EXPECT_EQ(voices.back(), Voice(event, nullptr)) << bonus;
    }
    crew.RemoveBonus(3);
    EXPECT_EQ(voices.back(), Voice("OrgaWin05_", nullptr));
    // Emptied so that the next check sees nothing but what Ann's arrival causes.
    voices.clear();
    Worker* ann = company.Into("AnnA", 1);
    EXPECT_TRUE(voices.empty()) << "a chief alone in his crew says nothing";
    Worker* bob = company.Into("BobB", 1);
    crew.AddBonus(3);
    // The same bonus and event as before, but now with Ann's record, because the crew has a chief
    // to speak for it.
    EXPECT_EQ(voices.back(), Voice("OrgaWin03_", &ann->GetRecord()));
    // The new chief's rank chooses the voice; a worker without rank says nothing.
    const std::pair<int32_t, const char*> ranks[] = {{WorkerInfo::Apprentice, "OrgaWin08_"},
                                                     {WorkerInfo::Journeyman, "OrgaWin07_"},
                                                     {WorkerInfo::Master, "OrgaWin06_"},
                                                     {WorkerInfo::NoRank, nullptr}};
    for (const auto& [rank, event] : ranks) {
        SCOPED_TRACE(rank);
        // Making Ann chief first turns each appointment of Bob into a real change. Her own voice
        // is then cleared away, so the comparison below sees Bob's alone.
        crew.SetChief(ann);
        voices.clear();
        // The rank has to be set before the appointment, since the voice is chosen at that moment.
        bob->GetRecord().SetRank(rank, "rank");
        crew.SetChief(bob);
        if (event)
            EXPECT_EQ(voices, std::vector<Voice>{Voice(event, &bob->GetRecord())});
        else
            EXPECT_EQ(voices, std::vector<Voice>{});
    }
    services.windowVoice = previous;
    BonusCatalog::DeleteInstance();
}

// The second round checks that a gathering starts counting afresh. If the three arrivals of the
// first round were kept, the second would count as complete before the chief is back.
TEST(CrewTest, EverySecondMeetingEndsOnceAllHaveArrived) {
    Company company;
    company.Into("AnnA", 1);
    company.Into("BobB", 1);
    company.Into("CyC", 1);
    Crew& crew = company.crews->GetCrew(1);
    for (int meeting = 0; meeting < 2; ++meeting) {
        SCOPED_TRACE(meeting);
        crew.StartGathering();
        // The two others arrive at once; the chief is counted when his walk back ends.
        EXPECT_TRUE(crew.IsGathering());
        // The third arrival: two were counted at the start, and the chief makes it three of three,
        // which ends the gathering.
        crew.CountArrival();
        EXPECT_TRUE(crew.AreAllWorkersArrived());
        EXPECT_FALSE(crew.IsGathering());
    }
}

// Follows one order given to a crew without a chief and a second one given when it has one, then
// lets the effect of the meeting run out.
TEST(CrewTest, AMeetingWithAChiefAppliesAtOnceAndWithoutOneWaitsForHim) {
    ScopedSettings settings;
    Company company;
    Crew& crew = company.crews->GetCrew(1);
    Recorder recorder;
    FlagsMessage order(MSG_CREW_ORDER_GIVEN, 1, 2, 5); // a quality meeting
    Tarnwick::Messenger::GetInstance().Post(order);
    EXPECT_TRUE(crew.IsMeetingPending());
    EXPECT_EQ(recorder.Count(MSG_CREW_MEETING_STARTED), 0u);
    company.Into("AnnA", 1);
    company.Into("BobB", 1);
    EXPECT_TRUE(crew.IsMeetingPending()) << "the chief came while he was alone";
    FlagsMessage again(MSG_CREW_ORDER_GIVEN, 1, 2, 5);
    Tarnwick::Messenger::GetInstance().Post(again);
    // The count is still 1 after both orders: the first only left a meeting pending, and the
    // second started it because Ann was chief by then.
    EXPECT_EQ(recorder.Count(MSG_CREW_MEETING_STARTED), 1u);
    EXPECT_FLOAT_EQ(crew.GetMeetingCoefficients()[3], 1.05f) << "a chief without gold: the least effect";
    // Effects end after their hours, or at once when the time wrapped.
    crew.ExpireMeetingEffects(5279u * 3600u);
    EXPECT_EQ(crew.GetMeetingEffects().size(), 1u);
    crew.ExpireMeetingEffects(uint32_t(-1));
    EXPECT_TRUE(crew.GetMeetingEffects().empty());
    // The coefficient falls back from 1.05 to the neutral 1.0 once its effect is gone, so nothing
    // of the meeting lingers.
    EXPECT_FLOAT_EQ(crew.GetMeetingCoefficients()[3], 1.0f);
    EXPECT_EQ(recorder.Count(MSG_CREW_MEETING_ENDED), 1u);
}

TEST(CrewTest, AnotherCrewsEventsLeaveAGatheringAsItIs) {
    Company company;
    company.Into("AnnA", 1);
    company.Into("BobB", 1);
    Crew& crew = company.crews->GetCrew(1);
    // Bob is counted at once and Ann, the chief, is still on her way, so the count is 1 of 2.
    crew.StartGathering();
    company.Into("CyC", 2);
    company.crews->AssignToCrew(company.workers->GetWorkerInfo("CyC").GetWorker(), 0);
    // Cy joined crew 2 and then left it for crew 0. Had crew 1 counted either event as an arrival,
    // it would have reached 2 and ended its gathering too early.
    EXPECT_EQ(crew.GetArrivalCount(), 1);
}

// A worker free again makes his crew announce its rally point, as a job pass
// of its floor (on the building) or a handling pass (on the site's ground):
// else the next sub-task of the tile he worked waits for another cause.
TEST(CrewTest, AWorkerWhoBecomesFreeAsksForTheWorkWhereHisCrewRallies) {
    struct Announcements : Tarnwick::IReceiver {
        std::vector<std::pair<unsigned, int16_t>> seen;
        // Subscribing here and unsubscribing in the destructor ties the subscription to the
        // object's life, so the messenger keeps no pointer to it after a pass of the loop.
        Announcements() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
        ~Announcements() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
        bool IsInterestedIn(unsigned id) const override {
            return id == MSG_DISPATCH_REQUEST || id == MSG_RESOURCE_AVAILABLE;
        }
        void HandleMessage(const Tarnwick::Message& message) override {
            auto* block = dynamic_cast<const BlockMessage*>(&message);
            // A fatal check, because the lines below use the pointer. It leaves this handler only,
            // and the test itself runs on.
            ASSERT_NE(block, nullptr);
            EXPECT_TRUE(block->flag) << "one floor only";
            seen.emplace_back(message.GetId(), block->floor);
        }
    };
    struct Case {
        Crew::RallyMode mode;
        unsigned announced;
    };
    for (const Case& c : {Case{Crew::OnBuilding, MSG_DISPATCH_REQUEST}, Case{Crew::OnSiteGround, MSG_RESOURCE_AVAILABLE}}) {
        SCOPED_TRACE(c.mode);
        Company company;
        // A worker finds his crew through the game's services.
        struct Services {
            // The global services are copied before the test changes them and restored in the
            // destructor. As this object is declared after company, it is destroyed first, so the
            // services do not point to crews that are already gone.
            ActorServices saved = ActorServices::Get();
            ~Services() { ActorServices::Get() = saved; }
        } services;
        ActorServices::Get().crews = company.crews.get();
        Worker* ann = company.Into("AnnA", 1);
        company.crews->GetCrew(1).SetRallyPoint(c.mode, Crew::Point(50, 35, 50));
        // Ann is made unavailable before the receiver exists, so that becoming free is the first
        // change it can see.
        ann->SetAvailable(false);
        Announcements announcements;
        ann->SetAvailable(true);
        ann->SetAvailable(true);
        ann->SetAvailable(false);
        using Seen = std::vector<std::pair<unsigned, int16_t>>;
        // Of the three calls, the first is a real gain, the second repeats it and the third takes
        // it away. Just the first may announce, with floor 1 from height 35.
        EXPECT_EQ(announcements.seen, (Seen{{c.announced, int16_t(1)}}))
            << "once, for the rally floor: an unchanged or lost availability asks for nothing";
    }
}

// The symbol's wait sequence goes with the test.
struct SymbolActors {
    Tarnwick::Fakes::ScopedEngine scoped;
    Build::Fakes::FakeActorMaker maker;
    // A destructor's body runs before the members are destroyed, so the sequences are cleared
    // while the maker and the engine still exist.
    ~SymbolActors() { Tarnwick::SequenceManager::GetInstance().Clear(); }
};

TEST(CrewTest, ARallyPointMakesTheCrewSymbolOnceMovesItAndAClearedOneTakesItOut) {
    Staff staff({});
    staff.crews->CreateCrew(0, "zero");
    Crew& unmade = staff.crews->CreateCrew(1, "one");
    unmade.SetRallyPoint(Crew::OnBuilding, Crew::Point(15, 1, 15));
    // This has to be checked before SymbolActors is created, because from then on a rally point
    // does make a symbol.
    EXPECT_EQ(unmade.GetSymbol(), nullptr) << "no actor maker: no symbol";

    SymbolActors actors;
    Crew& crew = staff.crews->CreateCrew(2, "two");
    const size_t sequences = Tarnwick::SequenceManager::GetInstance().GetSequenceCount();
    // 3 * 30 + 1 is height 91, just above the base of floor 3.
    crew.SetRallyPoint(Crew::OnBuilding, Crew::Point(15, 3 * 30.0f + 1, 15));
    auto* symbol = dynamic_cast<Build::Fakes::FakeGameActor*>(crew.GetSymbol());
    // Fatal, because the rest of the test reads through this pointer.
    ASSERT_NE(symbol, nullptr);
    EXPECT_TRUE(symbol->IsRegistered());
    EXPECT_EQ(symbol->typeName, "ActorBuilding");
    EXPECT_EQ(symbol->GetModelName(), "TeamSymbol01");
    EXPECT_EQ(symbol->mesh, "TeamSymbol02") << "the icon GroupColor02's number";
    ASSERT_NE(symbol->GetBrain(), nullptr);
    EXPECT_EQ(symbol->GetBrain()->GetTypeName(), "Crew");
    EXPECT_EQ(staff.crews->FindCrewOfSymbol(symbol), &crew);
    EXPECT_EQ(Tarnwick::SequenceManager::GetInstance().GetSequenceCount(), sequences)
        << "a model without a waiting animation waits for nothing";

    struct Move {
        Crew::Point point;
        int16_t floor;
    };
    // The heights 91, 0 and 61 give floors 3, 0 and 2. The symbol takes over the exact point and
    // is not centred on its block.
    for (const Move& move : {Move{{15, 91, 15}, 3}, Move{{45, 0, 55}, 0}, Move{{45, 61, 55}, 2}}) {
        crew.SetRallyPoint(Crew::OnBuilding, move.point);
        SCOPED_TRACE(move.floor);
        EXPECT_EQ(crew.GetSymbol(), symbol) << "one symbol per crew";
        EXPECT_EQ(symbol->floor, move.floor);
        EXPECT_EQ(symbol->GetPosition(), Tarnwick::Graphics::Point3(move.point.x, move.point.y, move.point.z));
    }
    // Three moves later the engine still holds one actor, so moving does not add any.
    EXPECT_EQ(actors.scoped.engine.GetActorCount(), 1u);

    crew.ClearRallyPoint();
    EXPECT_EQ(crew.GetSymbol(), nullptr);
    EXPECT_EQ(symbol->unregistered, 1);
    EXPECT_FALSE(symbol->IsRegistered());
    crew.ClearRallyPoint();
    EXPECT_EQ(symbol->unregistered, 1) << "nothing left to take out";

    // A rally point set after clearing makes a new symbol and does not bring back the one taken
    // out.
    crew.SetRallyPoint(Crew::OnBuilding, Crew::Point(15, 1, 15));
    Tarnwick::BaseActor* second = crew.GetSymbol();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, symbol);
    staff.crews->DeleteCrew(2);
    EXPECT_FALSE(second->IsRegistered()) << "a deleted crew's symbol goes";
    // Each actor still listed lets go of its brain before the engine and the crews are torn down.
    // The lookup may yield null, so empty places are passed over.
    for (size_t i = 0; i < actors.scoped.engine.GetActorCount(); ++i)
        if (auto* actor = actors.scoped.engine.GetActorByIndex(int(i))) actor->SetBrain(nullptr);
}

TEST(CrewTest, TheIdleTimerMakesACrewIdleAfterItsHours) {
    ScopedSettings settings("<SETTINGS><GAMEPLAY><REQUESTS><CREW_IDLE_TIMER_IN_HOURS>2"
                            "</CREW_IDLE_TIMER_IN_HOURS></REQUESTS></GAMEPLAY></SETTINGS>");
    Company company(2);
    Crew& crew = company.crews->GetCrew(1);
    for (int hour = 1; hour <= 3; ++hour) {
        TimeMessage time(MSG_TIME_CHANGED, GameTime(uint32_t(hour) * 3600));
        Tarnwick::Messenger::GetInstance().Post(time);
        // The messages carry 3600, 7200 and 10800 seconds. With a timer of 2 hours the crew is
        // still not idle at the second message and becomes so at the third.
        EXPECT_EQ(crew.IsIdle(), hour == 3) << hour;
    }
}

namespace {
// A handling request of a class, a handling category and the floor its material is needed on.
struct Request : HandlingTask {
    // Sets the inherited fields directly, so that a table row can describe a request without any
    // real handling work behind it.
    Request(int32_t type, int32_t category, int16_t floor) : type(type) {
        m_handlingCategory = category;
        m_needFloor = floor;
    }
    int32_t GetTaskType() const override { return type; }
    int32_t type;
};
} // namespace

TEST(CrewTest, ACrewServesTheHandlingRequestsItsRallyPointAndPrioritiesAllow) {
    Company company(2);
    Crew& crew = company.crews->GetCrew(1);
    constexpr int32_t Waste = 5, Blocks = 1;
    enum { Assistance = HandlingTask::TypeAssistance, Task = HandlingTask::TypeTask, Unload = HandlingTask::TypeUnload };
    // The mode decides which of the other fields count. On the building, floor 2 rules out a task
    // even at priorities 3 and 3, yet an unload there is served at 0 and 0. On the site's ground,
    // floor 7 is no obstacle, but handling priority 0 refuses an unload of waste although the
    // waste priority is 3.
    struct Case {
        int32_t mode, type, category;
        int16_t floor;
        int32_t handlingPriority, wastePriority;
        bool serves;
    };
    // The rally point is on floor 1; handling is work type 6, waste handling 7.
    const Case cases[] = {
        // On the building: its own floor's requests and every unload, whatever the priorities.
        {Crew::OnBuilding, Task, Blocks, 1, 0, 0, true},
        {Crew::OnBuilding, Assistance, Waste, 1, 0, 0, true},
        {Crew::OnBuilding, Task, Blocks, 2, 3, 3, false},
        {Crew::OnBuilding, Unload, Blocks, 2, 0, 0, true},
        {Crew::OnBuilding, 3, Blocks, 1, 3, 3, false},
        // On the site's ground: the handling priority decides.
        {Crew::OnSiteGround, Task, Blocks, 7, 3, 0, true},
        {Crew::OnSiteGround, Unload, Waste, 1, 0, 3, false},
        // At a work facility: its own storages' requests only, whatever the priorities.
        {Crew::AtFacility, Unload, Blocks, 1, 3, 3, false},
        {Crew::AtFacility, Task, Waste, 1, 3, 3, false},
        // Without a rally point: nothing.
        {Crew::NoRally, Unload, Blocks, 1, 3, 3, false},
    };
    // One crew serves all the rows, so each row sets the rally point and both priorities again and
    // nothing carries over from the row before.
    for (const Case& c : cases) {
        if (c.mode == Crew::NoRally)
            crew.ClearRallyPoint();
        else
            crew.SetRallyPoint(c.mode, Crew::Point(50, 35, 50));
        crew.SetWorkPriority(6, c.handlingPriority);
        crew.SetWorkPriority(7, c.wastePriority);
        const Request request(c.type, c.category, c.floor);
        EXPECT_EQ(crew.CanServe(request), c.serves) << c.mode << " " << c.type << " " << c.category << " " << c.floor;
    }
}

TEST(CrewManagementTest, ARallyOrderTakesTheModeOfThePlaceItPointsAt) {
    Staff staff({});
    Crew& crew = staff.crews->CreateCrew(1, "one");
    BuildingSite site;
    // An office stands at (20, 20), a concrete plant at (30, 30); the pit is (2, 2) to (5, 5).
    auto office = std::make_shared<Facility>(GridPosition(20, 0, 20), GridPoint(2, 2), Facility::Shelter,
                                             Facility::Office, 0, 0);
    auto plant = std::make_shared<WorkFacility>(GridPosition(30, 0, 30), GridPoint(2, 2), Facility::ConcretePlant, 0, 0,
                                                "", "", "");
    site.AddFacility(office);
    site.AddFacility(plant);
    // The lower bounds belong to the pit and the upper ones do not: block (4, 2) counts as pit,
    // while (5, 5) is already outside.
    BuildingConstruction::BuildingManager::GetInstance().GetExcavationArea()->SetFootprint(
        RectZone(Rectangle(2, 2, 5, 5)));
    // Gives the middle of the facility's first block, with blocks 10 wide: a footprint starting at
    // 20 yields 205.
    auto cellOf = [](const Facility& facility) {
        const Rectangle r = facility.GetFootprint();
        return Crew::Point(10.0f * r.x0 + 5, 0, 10.0f * r.z0 + 5);
    };
    // Block (8, 8) is left out on purpose for the row that is not flat. The blocks of the two
    // facilities are missing as well, yet the office still gives OnSiteGround, so a facility
    // decides the mode without the ground being flat.
    for (const GridPosition& flat :
         {GridPosition(1, 0, 1), GridPosition(3, 0, 3), GridPosition(4, 0, 2), GridPosition(5, 0, 5)})
        staff.site.flatGround.insert(flat);
    struct Case {
        const char* what;
        Crew::Point point;
        int32_t mode;
    };
    // The last row repeats the first, now coming from the plant, to show that the crew lets go of
    // its facility when it moves back to open ground.
    const Case cases[] = {
        {"flat ground off the pit", {15, 0, 15}, Crew::OnSiteGround},
        {"flat ground in the pit", {35, 0, 35}, Crew::OnBuilding},
        {"the pit's edge", {45, 0, 25}, Crew::OnBuilding},
        {"just past the pit", {55, 0, 55}, Crew::OnSiteGround},
        {"not flat: the building", {85, 0, 85}, Crew::OnBuilding},
        {"a floor up", {15, 40, 15}, Crew::OnBuilding},
        {"a facility that is no work place", cellOf(*office), Crew::OnSiteGround},
        {"a work facility", cellOf(*plant), Crew::AtFacility},
        {"the ground again", {15, 0, 15}, Crew::OnSiteGround},
    };
    for (const Case& c : cases) {
        // Goes through the management, which works out the mode from the point. Crew's own
        // SetRallyPoint has to be told the mode.
        staff.crews->SetRallyPoint(1, c.point);
        EXPECT_EQ(crew.GetRallyMode(), c.mode) << c.what;
        EXPECT_EQ(crew.GetRallyPoint(), c.point) << c.what;
        EXPECT_EQ(crew.GetRallyFacility(), c.mode == Crew::AtFacility ? plant : nullptr) << c.what;
    }
}

TEST(CrewTest, TheWeatherReachesTheMoraleOfEveryMemberOnce) {
    Company company(2);
    company.Into("AnnA", 1);
    company.Into("BobB", 0);
    struct Morale : Tarnwick::IReceiver {
        bool IsInterestedIn(unsigned id) const override { return id == MSG_WORKER_MORAL_CHANGED; }
        void HandleMessage(const Tarnwick::Message&) override { ++count; }
        int count = 0;
    } morale;
    // Subscribed after both workers have joined, so messages caused by hiring are not counted, and
    // unsubscribed again before the local receiver is destroyed.
    Tarnwick::Messenger::GetInstance().Subscribe(&morale);
    IntPairMessage weather(MSG_WEATHER_CHANGED, 2, 0);
    Tarnwick::Messenger::GetInstance().Post(weather);
    Tarnwick::Messenger::GetInstance().Unsubscribe(&morale);
    // Two crews with one member each give 2. If every crew passed the weather on to all workers,
    // the count would be 4.
    EXPECT_EQ(morale.count, 2) << "each member by his own crew";
}

TEST(LayaboutPlacerTest, IdleWorkersStandOnFreeBlocksOfTheSquareAroundTheRallyBlock) {
    Company company(2);
    Worker* ann = company.Into("AnnA", 1);
    LayaboutPlacer placer;
    const GridPosition rally(20, 1, 20);
    struct Case {
        Crew::Point at;
        bool moves;
    };
    // With blocks 10 wide, 255 lies in block 25, which is 5 from the rally block at 20, and 265 in
    // block 26, which is 6 away. The last point is in the rally block's column, but height 65 puts
    // it on floor 2 and not 1.
    const Case cases[] = {{Crew::Point(255, 35, 255), false}, // within 5 blocks: stays
                          {Crew::Point(265, 35, 205), true},  // 6 blocks east
                          {Crew::Point(205, 65, 205), true}}; // another floor
    for (const Case& c : cases) {
        ann->SetPosition(c.at);
        const GridPosition placed = placer.Place(*ann, rally);
        EXPECT_EQ(placed != Crew::GetBlockOf(c.at), c.moves);
        // A worker who stays takes up no place. Ann moves twice and still holds one, because her
        // new place replaces the old.
        EXPECT_EQ(placer.GetPlaces().size(), c.moves ? 1u : 0u);
        if (!c.moves) continue;
        EXPECT_EQ(placed.floor, 1);
        EXPECT_LE(std::abs(placed.x - rally.x) + std::abs(placed.z - rally.z), 2) << "the nearest free block";
    }
    // Every block of x and z from -5 to +4 around the rally block is taken, and no other.
    placer.Remove(*ann);
    std::set<GridPosition> taken;
    // Each worker is built on a reference to its record. The records are declared first and so are
    // destroyed after the workers, and the unique_ptrs keep their addresses fixed while the
    // vectors grow.
    std::vector<std::unique_ptr<WorkerInfo>> records;
    std::vector<std::unique_ptr<Worker>> crowd;
    for (int i = 0; i < 101; ++i) {
        records.push_back(std::make_unique<WorkerInfo>());
        crowd.push_back(std::make_unique<Worker>(*records.back()));
        // Position 1000 is block 100, far outside the range in which a worker may stay, so each of
        // them needs a place as long as there is one.
        crowd.back()->SetPosition(Crew::Point(1000, 35, 1000));
        taken.insert(placer.Place(*crowd.back(), rally));
    }
    for (const GridPosition& block : taken) {
        if (block.x == 100) continue; // the last two stay where they are
        EXPECT_TRUE(block.x >= 15 && block.x <= 24 && block.z >= 15 && block.z <= 24) << block.x << "," << block.z;
    }
    // Of the 101 workers 99 get a block of their own, one fewer than the 10 by 10 square has. The
    // last two both keep block 100, which the set holds once, so 99 + 1 makes 100.
    EXPECT_EQ(taken.size(), 100u) << "99 blocks of the square and the one who stays";
}

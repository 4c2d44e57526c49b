// A hired worker without a body: when he quits, how he recovers from an
// accident, his morale from its parts and his coefficients from his crew's.
#include <gtest/gtest.h>
#include <functional>
#include "Core/GameTimeSource.h"
#include "Core/Messages/MessageIds.h"
#include "Entities/ActorServices.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/MoraleLock.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "ProgramWide.h"
#include "Sequence.h"
#include "WorkforceFixture.h"

using namespace Build;
using namespace WorkforceFixture;

namespace {

// A crew of two, Ann its chief; the clock is the test's.
struct Company : Staff {
    // Staff has hired nobody yet: Ann goes into crew 1 before Bob, and the morale tests below
    // assert that she is its chief. The clock function captures this object, so writing to now
    // moves the game time at once, and a Company must stay where it was built.
    Company() : Staff({{"Ann", "A", "mason", "general"}, {"Bob", "B", "mason", "general"}}) {
        ActorServices::Get().crews = crews.get();
        previousClock = GameTimeSource::Set([this] { return GameTime(now); });
        crews->CreateCrew(0, "zero");
        crews->CreateCrew(1, "one");
        ann = Hire("AnnA");
        bob = Hire("BobB");
        crews->AssignToCrew(ann, 1);
        crews->AssignToCrew(bob, 1);
    }
    // Runs before the Staff part is destroyed, so neither the clock function nor the services are
    // left pointing at a company that is gone.
    ~Company() {
        GameTimeSource::Set(std::move(previousClock));
        ActorServices::Get() = saved;
    }
    // Initialised before the constructor's body runs, so it holds the services as they were before
    // this company's crews were put in.
    ActorServices saved = ActorServices::Get();
    GameTimeSource::Source previousClock;
    uint32_t now = 0;
    Worker* ann = nullptr;
    Worker* bob = nullptr;
};

// A member whose brain carries a load of the category.
struct Carrier : Worker {
    // In the morale table, 6 leaves the morale alone, while 5 and 2 each take 10 from it.
    int32_t category = 6;
    explicit Carrier(WorkerInfo& record) : Worker(record) {}
    int32_t GetLoadCategory() const override { return category; }
};

} // namespace

// The delay has to be exceeded, not just reached: a drop at 100 checked at 100 + QuitDelay keeps
// the man, one second more lets him go. Being busy or walking back to his crew holds him even
// then. In the last row the clock reads less than at the drop, 500 against Year - 1000, and he is
// still expected to quit.
TEST(WorkerLeave, ADemotivatedWorkerQuitsOnceMoreThanFiveWorkingDaysPassedAndTheYearsWrapCounts) {
    ScopedSettings settings;
    struct Case {
        const char* what;
        uint32_t droppedAt, now;
        bool available, rejoining, quits;
    };
    const uint32_t lateInYear = GameTime::Year - 1000;
    const Case cases[] = {
        {"exactly five days", 100, 100 + Worker::QuitDelay, true, false, false},
        {"a second more", 100, 101 + Worker::QuitDelay, true, false, true},
        {"busy", 100, 101 + Worker::QuitDelay, false, false, false},
        {"walking back to his crew", 100, 101 + Worker::QuitDelay, true, true, false},
        {"dropped late in the year, checked after the wrap", lateInYear, 500, true, false, true},
    };
    for (const Case& c : cases) {
        Company company;
        WorkerInfo& bob = company.bob->GetRecord();
        // Raised above zero first, because only a change from above zero to zero stamps the time.
        // The clock is set in between, as the stamp takes the time of the call.
        bob.SetCharacteristic(WorkerInfo::Motivation, 5);
        company.now = c.droppedAt;
        bob.SetCharacteristic(WorkerInfo::Motivation, 0);
        ASSERT_EQ(bob.GetZeroMotivationTime(), c.droppedAt) << c.what;
        company.now = c.now;
        company.bob->SetAvailable(c.available);
        company.bob->SetRejoining(c.rejoining);
        // Made after the set-up, so it counts just what the check itself sends.
        Recorder recorder;
        EXPECT_EQ(company.bob->CheckLeave(), c.quits) << c.what;
        EXPECT_EQ(recorder.Count(MSG_DISMISS_WORKER), c.quits ? 1u : 0u) << c.what;
    }
}

// The search for a crew's worker asks each whether he quits; one who does
// leaves the employed list in the middle of the search.
TEST(WorkerLeave, AWorkerWhoQuitsDuringTheSearchForAWorkerIsPassedOver) {
    ScopedSettings settings;
    Company company;
    // Ann is kept above zero so that she stays employed, and busy so that she cannot be the one
    // returned. The search therefore ends with nobody, which leaves the level as its only other
    // answer.
    company.ann->GetRecord().SetCharacteristic(WorkerInfo::Motivation, 50);
    company.ann->SetAvailable(false);
    WorkerInfo& bob = company.bob->GetRecord();
    bob.SetCharacteristic(WorkerInfo::Motivation, 5);
    company.now = 100;
    bob.SetCharacteristic(WorkerInfo::Motivation, 0);
    company.now = 101 + Worker::QuitDelay;
    const int32_t mason = company.ann->GetRecord().GetProfession();
    int level = 0;
    Worker* found = company.workers->FindWorkerForProfession(mason, company.crews->GetCrew(1), level);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(level, 2) << "Ann is busy";
    EXPECT_FALSE(bob.IsEmployed());
    // Ann alone is left; Bob was removed while the search was still running.
    EXPECT_EQ(company.workers->GetEmployed().size(), 1u);
}

TEST(WorkerLeave, TheQuitClockStartsOnlyWhenMotivationDropsToZero) {
    ScopedSettings settings;
    Company company;
    WorkerInfo& bob = company.bob->GetRecord();
    // Traced through: 0.5 at 10 is not zero and stamps nothing; 0 at 20 stamps 20; 0 again at 30
    // is no drop and keeps 20; 7 at 40 does not clear the stamp; 0 at 50 is a new drop and stamps
    // 50.
    const std::pair<uint32_t, float> steps[] = {{10, 0.5f}, {20, 0}, {30, 0}, {40, 7}, {50, 0}};
    const uint32_t clock[] = {0, 20, 20, 20, 50};
    for (size_t i = 0; i < std::size(steps); ++i) {
        company.now = steps[i].first;
        bob.SetCharacteristic(WorkerInfo::Motivation, steps[i].second);
        EXPECT_EQ(bob.GetZeroMotivationTime(), clock[i]) << i;
    }
    // A dismissed worker leaves once he is free, whatever his motivation.
    company.bob->SetMustLeave(true);
    bob.SetCharacteristic(WorkerInfo::Motivation, 80);
    EXPECT_FALSE(company.bob->CheckLeave());
    company.workers->Dismiss("BobB");
}

TEST(WorkerHurt, AHurtWorkerIsUnavailableForThreeDaysAndRecoversAcrossTheYearsWrap) {
    ScopedSettings settings;
    struct Case {
        const char* what;
        uint32_t hurtAt, checkedAt;
        bool stillHurt;
    };
    // Unlike the quit delay, this one ends when it is reached: hurt at 1000, he is still hurt at
    // 1000 + HurtDuration - 1 and well one second later.
    const Case cases[] = {
        {"a second early", 1000, 1000 + Worker::HurtDuration - 1, true},
        {"on time", 1000, 1000 + Worker::HurtDuration, false},
        // The wrapped recovery time is earlier than any time before the wrap.
        {"hurt less than three days before the year ends", GameTime::Year - 100, GameTime::Year - 50, false},
    };
    for (const Case& c : cases) {
        Company company;
        company.now = c.hurtAt;
        Tarnwick::Sequence sequence(2);
        Recorder recorder;
        company.bob->SetHurt(sequence);
        EXPECT_TRUE(company.bob->IsHurt()) << c.what;
        EXPECT_TRUE(company.bob->GetRecord().IsSubscribed()) << c.what;
        company.now = c.checkedAt;
        // Nothing is updated between moving the clock and this question, so the recovery shows up
        // when the worker is asked, not through a timer.
        EXPECT_EQ(company.bob->IsAvailable(), !c.stillHurt) << c.what;
        EXPECT_EQ(company.bob->IsHurt(), c.stillHurt) << c.what;
        EXPECT_EQ(company.bob->GetRecord().IsSubscribed(), c.stillHurt) << c.what;
        // The accident brings one arrival message; the departure that matches it comes only with
        // the recovery.
        EXPECT_EQ(recorder.Count(MSG_WORKER_ARRIVED), 1u) << c.what;
        EXPECT_EQ(recorder.Count(MSG_WORKER_LEFT), c.stillHurt ? 0u : 1u) << c.what;
    }
}

// Each expected value is (coefficient - 1) x 100 plus the morale, held between 0 and 100. A
// coefficient below one subtracts: 0.5 with a base of 80 gives -50 + 80 = 30. The limits show in
// 2.0 with 60, where 160 becomes 100, and in 0.0 with 90, where -10 becomes 0.
TEST(WorkerMorale, MotivationIsTheCoefficientAboveOneInPercentPlusTheMoraleClamped) {
    struct Case {
        float coefficient, base;
        // Level 1 leaves the base as it is, level 2 takes the 30 from the settings, and level 0
        // adds 10, so that a base of 40 gives 50.
        int32_t salaryLevel;
        float expected;
    };
    // Minimum salary takes 30 here: with a base of 0 the morale is -30.
    const Case cases[] = {{1.0f, 0, 1, 0},   {2.0f, 0, 1, 100}, {2.0f, 60, 1, 100}, {2.0f, 0, 2, 70},
                          {0.5f, 80, 1, 30}, {1.0f, 40, 0, 50}, {0.0f, 90, 1, 0},   {1.0f, -20, 1, 0}};
    for (const Case& c : cases) {
        ScopedSettings settings("<SETTINGS><GAMEPLAY><MORAL><MALUS_MIN_SALARY>30</MALUS_MIN_SALARY>"
                                "</MORAL></GAMEPLAY></SETTINGS>");
        Company company;
        // Outside a crew there is no chief whose rank, medals or stars could move the morale, so
        // base and salary alone make it up.
        company.crews->RemoveFromCrews(company.bob);
        WorkerInfo& bob = company.bob->GetRecord();
        bob.SetSalaryLevel(c.salaryLevel);
        bob.SetCharacteristic(WorkerInfo::EffectiveMotivationCoefficient, c.coefficient);
        bob.SetCharacteristic(WorkerInfo::BaseMotivation, c.base);
        Recorder recorder;
        company.bob->UpdateMorale();
        EXPECT_FLOAT_EQ(bob.GetCharacteristic(WorkerInfo::Motivation), c.expected)
            << c.coefficient << " " << c.base << " " << c.salaryLevel;
        EXPECT_EQ(recorder.Count(MSG_WORKER_MORAL_CHANGED), 1u);
    }
}

// The medals matter only between equals: at the same rank, more silver than the chief costs 5, and
// bronze is compared only when silver is equal. A chief of lower rank costs 10, and each of his
// gold stars adds 10, so two stars turn 50 into 70.
TEST(WorkerMorale, TheChiefsRankMedalsAndStarsAndTheLoadMoveACrewMembersMorale) {
    struct Case {
        const char* what;
        int32_t chiefRank, rank;
        float chiefSilver, silver, chiefBronze, bronze, chiefGold;
        int32_t load;
        float expected; // from a base of 50
    };
    const Case cases[] = {
        {"equal rank and medals", 1, 1, 2, 2, 3, 3, 0, 6, 50},
        {"chief of a lower rank", 0, 1, 0, 0, 0, 0, 0, 6, 40},
        {"a chief without rank counts as the highest", 3, 2, 0, 0, 0, 0, 0, 6, 50},
        {"equal rank, more silver", 1, 1, 1, 2, 6, 6, 0, 6, 45},
        {"equal rank and silver, more bronze", 1, 1, 2, 2, 3, 4, 0, 6, 45},
        {"two stars of the chief", 1, 1, 0, 0, 0, 0, 2, 6, 70},
        {"carrying waste", 1, 1, 0, 0, 0, 0, 0, 5, 40},
        {"carrying material", 1, 1, 0, 0, 0, 0, 0, 2, 40},
    };
    for (const Case& c : cases) {
        ScopedSettings settings;
        Company company;
        WorkerInfo& record = company.bob->GetRecord();
        // A second worker on Bob's own record, needed because the load category comes from the
        // overridden method. Bob himself leaves the crew first, so that the record is in it once.
        Carrier carrier(record);
        carrier.category = c.load;
        company.crews->RemoveFromCrews(company.bob);
        company.crews->AssignToCrew(&carrier, 1);
        ASSERT_EQ(company.crews->GetCrew(1).GetChief(), company.ann) << c.what;
        WorkerInfo& chief = company.ann->GetRecord();
        chief.SetRank(c.chiefRank, "");
        record.SetRank(c.rank, "");
        chief.SetCharacteristic(WorkerInfo::Silver, c.chiefSilver);
        chief.SetCharacteristic(WorkerInfo::Bronze, c.chiefBronze);
        chief.SetCharacteristic(WorkerInfo::Gold, c.chiefGold);
        record.SetCharacteristic(WorkerInfo::Silver, c.silver);
        record.SetCharacteristic(WorkerInfo::Bronze, c.bronze);
        // Salary level 1 and a coefficient of 1.0 add nothing, so the motivation read at the end
        // is the morale itself.
        record.SetSalaryLevel(1);
        record.SetCharacteristic(WorkerInfo::EffectiveMotivationCoefficient, 1.0f);
        record.SetCharacteristic(WorkerInfo::BaseMotivation, 50);
        carrier.UpdateMorale();
        EXPECT_FLOAT_EQ(record.GetCharacteristic(WorkerInfo::Motivation), c.expected) << c.what;
        // The carrier is destroyed before the company, so the crew must let go of it first or it
        // would keep a pointer to a dead worker.
        company.crews->RemoveFromCrews(&carrier);
    }
}

TEST(WorkerMorale, CoefficientsComeFromTheCrewsTheModifiersAndTheMedalsOfWorkerAndChief) {
    ScopedSettings settings;
    Company company;
    WorkerInfo& bob = company.bob->GetRecord();
    WorkerInfo& ann = company.ann->GetRecord();
    bob.SetSalaryLevel(1);
    // Two bronze medals give 0.2 + 0.4 = 0.6, and the level bonus counts as one medal more, 0.7.
    // Doubled by his own set, quickness comes to 1.2 and 1.4.
    bob.SetCharacteristic(WorkerInfo::Bronze, 2);
    // Four bronze and two silver make six medals, which brings the chief's factor to exactly 1.0.
    ann.SetCharacteristic(WorkerInfo::Bronze, 4);
    ann.SetCharacteristic(WorkerInfo::Silver, 2);
    // The worker's own set: twice as quick, always.
    bob.ReadModifier({{"range", "worker"}});
    bob.ReadCoefficients({{"quickness", "2"}});
    bob.ReadCondition({{"type", "always"}});
    struct Case {
        bool levelBonus;
        float quickness, security, education;
    };
    // kWorker = (2 + flag) x 0.1 + 0.4; kChief = 0.4 + 0.1 x 6.
    const Case cases[] = {{false, 2 * 0.6f, 0.6f, 1.0f}, {true, 2 * 0.7f, 0.7f, 1.0f}};
    for (const Case& c : cases) {
        company.bob->UpdateCoefficients(c.levelBonus);
        EXPECT_FLOAT_EQ(bob.GetCharacteristic(WorkerInfo::Quickness), c.quickness) << c.levelBonus;
        EXPECT_FLOAT_EQ(bob.GetCharacteristic(WorkerInfo::Security), c.security) << c.levelBonus;
        EXPECT_FLOAT_EQ(bob.GetCharacteristic(WorkerInfo::Education), c.education) << c.levelBonus;
        EXPECT_FLOAT_EQ(bob.GetCharacteristic(WorkerInfo::Stamina), 1.0f) << c.levelBonus;
    }
    // A crew without a chief leaves the coefficients and the morale as they were.
    company.crews->RemoveFromCrews(company.ann);
    // Cleared outright, so that the crew has no chief whatever removing Ann did to the post.
    company.crews->GetCrew(1).SetChief(nullptr);
    // A marker: updating the coefficients normally recomputes the motivation as well, which would
    // overwrite the 33.
    bob.SetCharacteristic(WorkerInfo::Motivation, 33);
    const float quickness = bob.GetCharacteristic(WorkerInfo::Quickness);
    company.bob->UpdateCoefficients(true);
    EXPECT_FLOAT_EQ(bob.GetCharacteristic(WorkerInfo::Quickness), quickness);
    EXPECT_FLOAT_EQ(bob.GetCharacteristic(WorkerInfo::Motivation), 33);
}

TEST(WorkerMorale, APresenceConditionNamingNobodyFailsWithoutStoppingTheUpdate) {
    ScopedSettings settings;
    Company company;
    WorkerInfo& bob = company.bob->GetRecord();
    bob.ReadModifier({{"range", "worker"}});
    // If the condition held, a tripled coefficient would push the motivation to its limit of 100.
    // The 40 at the end, the bare base, shows that the set was left out and that the morale was
    // still computed after the failed condition.
    bob.ReadCoefficients({{"motivation", "3"}});
    bob.ReadCondition({{"type", "is_worker_present"}, {"parameter", "NobodyAtAll"}});
    bob.SetSalaryLevel(1);
    bob.SetCharacteristic(WorkerInfo::CurrentMotivationCoefficient, 1.0f);
    bob.SetCharacteristic(WorkerInfo::BaseMotivation, 40);
    EXPECT_NO_THROW(company.bob->UpdateCoefficients(false));
    EXPECT_FLOAT_EQ(bob.GetCharacteristic(WorkerInfo::EffectiveMotivationCoefficient), 1.0f);
    EXPECT_FLOAT_EQ(bob.GetCharacteristic(WorkerInfo::Motivation), 40);
}

TEST(WorkerMorale, TheDebugConsolesLockSetsTheMotivationAndNothingElse) {
    ScopedSettings settings;
    Company company;
    const MoraleLock saved = MoraleLock::Get();
    MoraleLock::Get() = MoraleLock{true, 40.0f};
    WorkerInfo& bob = company.bob->GetRecord();
    // A base far from 40, so that the result can only have come from the lock.
    bob.SetCharacteristic(WorkerInfo::BaseMotivation, 90);
    Recorder recorder;
    company.bob->UpdateMorale();
    // The lock is shared by the whole program, so it is put back before the checks.
    MoraleLock::Get() = saved;
    EXPECT_FLOAT_EQ(bob.GetCharacteristic(WorkerInfo::Motivation), 40);
    EXPECT_EQ(recorder.Count(MSG_WORKER_MORAL_CHANGED), 0u);
}

// The division is cut to a whole number: 7 over 2.0 leaves 3 and 7 over 20 leaves 0. Below one it
// grows, so 2 over 0.4 leaves 5, more than was handled. Zero and negative cleanliness skip the
// division and leave the full 7.
TEST(WorkerWaste, TheWasteLeftBehindIsTheQuantityOverTheCleanlinessAndAllOfItWithoutCleanliness) {
    ScopedSettings settings;
    Company company;
    struct Case {
        float cleanliness;
        int32_t quantity, left;
    };
    const Case cases[] = {{1.0f, 7, 7}, {2.0f, 7, 3}, {0.4f, 2, 5}, {20.0f, 7, 0}, {0, 7, 7}, {-1.0f, 7, 7}};
    for (const Case& c : cases) {
        company.bob->GetRecord().SetCharacteristic(WorkerInfo::Cleanliness, c.cleanliness);
        EXPECT_EQ(company.bob->QuantityLeftBehind(c.quantity), c.left) << c.cleanliness;
    }
}

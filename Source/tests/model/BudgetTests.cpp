/*
 * Drives a level's budget by messages and checks its money, its days and its weekly accounts. Pay
 * and PostTime post to the global messenger, and the results are read from the budget, from the
 * texts the World shows and from the advisor messages it delivers. CostSource takes the part of
 * those who charge costs when a week's expenses are collected. Start takes its first day from the
 * World's clock, so a test sets gameTime before it starts the budget.
 */
#include <gtest/gtest.h>
#include <vector>
#include "Core/Messages/ExpenseMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PaymentMessage.h"
#include "Core/Messages/TimeMessage.h"
#include "Messenger.h"
#include "ProjectsTestSupport.h"
#include "SaveBytes.h"

using namespace Build;
using namespace ProjectsTest;
using Tarnwick::Fakes::Bytes;
using Tarnwick::Fakes::Cat;
using Tarnwick::Fakes::Le32;

namespace {

// A project of 100 credits and 10 days; enforce decides whether a payment beyond the money is
// refused or makes a debt.
std::string Enforced(bool enforce) {
    return ProjectFile("Tower", std::string("<BUDGET amount=\"100\" enforce=\"") + (enforce ? "true" : "false") +
                                    "\"/><TIME amount=\"10\"/>");
}

// A cost source: charges its amount at each collection and records the
// expense messages in the order they come.
struct CostSource : Tarnwick::IReceiver {
    int32_t row, amount;
    std::vector<unsigned> ids;
    std::vector<bool> spent;
    ExpenseTable weekTable;
    // The -1 keeps "no week end heard" apart from a count of 0.
    int32_t weekCount = -1, weekMoney = 0;
    CostSource(int32_t row, int32_t amount) : row(row), amount(amount) {
        Tarnwick::Messenger::GetInstance().Subscribe(this);
    }
    ~CostSource() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    void HandleMessage(const Tarnwick::Message& message) override {
        auto* expenses = dynamic_cast<const ExpenseMessage*>(&message);
        if (!expenses) return;
        ids.push_back(message.GetId());
        // The charge goes to column 0 of the source's row, and the answer tells whether the money
        // allowed it.
        if (message.GetId() == MSG_COLLECT_EXPENSES) spent.push_back(expenses->Spend(row, 0, amount));
        if (message.GetId() == MSG_WEEK_ENDED) {
            // Kept as values, so the test can look at them when the message is gone.
            weekTable = expenses->GetExpenses();
            weekCount = expenses->GetSnapshotCount();
            weekMoney = expenses->GetMoney();
        }
    }
};

// Only the message is posted; the World's gameTime stays as it was, so a test can set the clock
// and the last hour heard apart.
void PostTime(uint32_t seconds) {
    TimeMessage time(MSG_TIME_CHANGED, GameTime(seconds));
    Tarnwick::Messenger::GetInstance().Post(time);
}

// The result is the message's handled flag, which the budget sets when it accepts the payment and
// leaves unset when it refuses.
bool Pay(unsigned id, int32_t category, int32_t column, uint32_t amount) {
    PaymentMessage payment(id, category, column, amount);
    Tarnwick::Messenger::GetInstance().Post(payment);
    return payment.IsHandled();
}

} // namespace

TEST(ExpenseTableTest, SetReplacesAddGrowsTotalsSum) {
    ExpenseTable a, b;
    a.Set(1, 2, 5);
    a.Set(1, 2, 7); // replaced, not added
    // A row grows only as far as the column that is set, and the cells before it are filled with
    // 0.
    EXPECT_EQ(a.GetRow(1), (ExpenseTable::Row{0, 0, 7}));
    a.Set(4, 0, 9);  // no such row
    a.Set(0, -1, 9); // no such column
    EXPECT_TRUE(a.GetRow(0).empty());

    b.Set(1, 0, 3);
    b.Set(3, 4, 2);
    a.Add(b); // a shorter row of b leaves a's length; a longer one grows a
    EXPECT_EQ(a.GetRow(1), (ExpenseTable::Row{3, 0, 7}));
    // Row 3 had no cells in a, so it takes on all five of b's.
    EXPECT_EQ(a.GetRow(3), (ExpenseTable::Row{0, 0, 0, 0, 2}));
    EXPECT_EQ(a.GetRowTotal(1), 10);
    a.Clear();
    EXPECT_EQ(a.GetRowTotal(1), 0);
    EXPECT_TRUE(a.GetRow(3).empty());
}

TEST(ExpenseMessageTest, SpendRefusesMoreThanTheMoneyOnlyWithoutDebt) {
    ExpenseMessage strict(MSG_COLLECT_EXPENSES, 50, false);
    // A refused charge must leave no trace: the 50 on the next line still fits, and the row holds
    // only that 50.
    EXPECT_FALSE(strict.Spend(0, 1, 51));
    EXPECT_TRUE(strict.Spend(0, 1, 50));
    EXPECT_EQ(strict.GetMoney(), 0);
    EXPECT_EQ(strict.GetExpenses().GetRow(0), (ExpenseTable::Row{0, 50}));
    ExpenseMessage lenient(MSG_COLLECT_EXPENSES, 50, true);
    EXPECT_TRUE(lenient.Spend(2, 0, 80));
    EXPECT_EQ(lenient.GetMoney(), -30);
}

TEST(BudgetTest, PaymentsAreAcceptedOrRefusedAndWarnWhenTheMoneyIsGone) {
    struct Case {
        bool enforced;
        unsigned id;
        uint32_t amount;
        bool paid;
        int32_t moneyAfter;
        size_t warnings;
    };
    // The warning comes when an accepted payment leaves 0 or less: 100 of 100 warns, 30 does not.
    // A refused 101 changes nothing and does not warn. The recurring 100 costs 80, which leaves
    // 20.
    const Case cases[] = {
        {true, MSG_PAY_ONCE, 100, true, 0, 1},        {true, MSG_PAY_ONCE, 101, false, 100, 0},
        {true, MSG_PAY_ONCE, 30, true, 70, 0},        {false, MSG_PAY_ONCE, 250, true, -150, 1},
        {false, MSG_PAY_RECURRING, 100, true, 20, 0}, // day 0 of the week: four fifths
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.amount << (c.enforced ? " enforced" : " free"));
        // A World for each case, so neither money nor an open warning carries over to the next.
        World world({{"Projects/C01.xml", Enforced(c.enforced)}});
        world.Projects().StartBudget();
        EXPECT_EQ(Pay(c.id, 3, 2, c.amount), c.paid);
        EXPECT_EQ(world.Budget().GetMoney(), c.moneyAfter);
        EXPECT_EQ(world.shown["Money"], std::to_string(c.moneyAfter) + " credits");
        // What has left the money must be what the row shows, so the recurring case books 80 and
        // not the 100 asked.
        EXPECT_EQ(world.Budget().GetCurrentExpenses().GetRowTotal(3), c.paid ? 100 - c.moneyAfter : 0);
        ASSERT_EQ(world.delivered.size(), c.warnings);
        if (c.warnings) {
            EXPECT_EQ(world.delivered[0]->GetAdvisor(), AdvisorProject);
            EXPECT_EQ(world.delivered[0]->GetId(), 1);
        }
        // The same warning again is a duplicate while the first is open.
        Pay(MSG_PAY_ONCE, 3, 2, 0);
        EXPECT_EQ(world.delivered.size(), c.warnings);
    }
}

TEST(BudgetTest, DaysCountDownAndEveryFifthDayCollectsThenEndsTheWeek) {
    World world({{"Projects/C01.xml", Enforced(true)}});
    world.gameTime = 2 * GameTime::Day; // the level starts on day 2
    Budget& budget = world.Budget();
    budget.Start(1000, 30);
    // Both hear the same collection; the money then is 1000 - 60 = 940, enough for 40 and not for
    // 2000.
    CostSource staff(0, 40), vehicles(1, 2000); // the vehicles cannot be paid
    EXPECT_TRUE(Pay(MSG_PAY_ONCE, 3, 0, 60));

    PostTime(2 * GameTime::Day + GameTime::Hour); // same day: nothing
    EXPECT_EQ(budget.GetDaysLeft(), 30);
    PostTime(3 * GameTime::Day);
    PostTime(6 * GameTime::Day); // three days on, one day counted, day 6 collects nothing
    EXPECT_EQ(budget.GetDaysLeft(), 28);
    EXPECT_TRUE(staff.ids.empty());
    // 28 days are one month of 20 and 8 days.
    EXPECT_EQ(world.shown["Delay"], "1 months 8 days");

    PostTime(10 * GameTime::Day + 5); // day 10 starts a week
    EXPECT_EQ(budget.GetDaysLeft(), 27);
    // The order matters: the week may only be closed once the charges are in, or its table would
    // lack them.
    EXPECT_EQ(staff.ids, (std::vector<unsigned>{MSG_COLLECT_EXPENSES, MSG_WEEK_ENDED}));
    EXPECT_EQ(staff.spent, std::vector<bool>{true});
    EXPECT_EQ(vehicles.spent, std::vector<bool>{false});
    // 940 - 40; the refused 2000 took nothing.
    EXPECT_EQ(budget.GetMoney(), 900);
    EXPECT_EQ(world.shown["Money"], "900 credits");
    EXPECT_EQ(staff.weekMoney, 900);
    // The count already includes the week that is ending.
    EXPECT_EQ(staff.weekCount, 1);
    EXPECT_EQ(staff.weekTable.GetRowTotal(0), 40); // the collection's charges
    EXPECT_EQ(staff.weekTable.GetRowTotal(3), 60); // and the week's payments
    ASSERT_EQ(budget.GetSnapshots().size(), 1u);
    EXPECT_EQ(budget.GetSnapshots()[0].GetRowTotal(3), 60);
    EXPECT_EQ(budget.GetCurrentExpenses().GetRowTotal(3), 0); // a new week starts empty

    // Fifteen days have passed since day 10, but one message ends one week and takes one
    // collection: 900 - 40 = 860.
    PostTime(25 * GameTime::Day); // day 5 of the second month
    EXPECT_EQ(staff.weekCount, 2);
    EXPECT_EQ(budget.GetMoney(), 860);
    EXPECT_TRUE(world.delivered.empty());
}

TEST(BudgetTest, StartCountsFromNowWithNoHoursCarriedOver) {
    World world({{"Projects/C01.xml", Enforced(false)}});
    Budget& budget = world.Budget();
    world.gameTime = 37 * GameTime::Day; // an earlier level ended on day 37
    budget.Start(10, 5);
    PostTime(37 * GameTime::Day + 4 * GameTime::Hour);
    // Leaves a remainder of -3 hours, too few to make a day, which the second Start has to clear.
    budget.AddHours(-3);
    world.gameTime = 0; // the next level starts on day 0
    budget.Start(10, 5);
    EXPECT_EQ(budget.GetHourRemainder(), 0);
    // The same day as the new start, so no day goes. Had the budget kept day 37 as its last day,
    // this message would look like a new one.
    PostTime(GameTime::Hour);
    EXPECT_EQ(budget.GetDaysLeft(), 5);
}

TEST(BudgetTest, HoursBecomeDaysAndTheDelayTextShowsMonthsBeyondNineteenDays) {
    World world({{"Projects/C01.xml", Enforced(false)}});
    Budget& budget = world.Budget();
    budget.Start(0, 0);
    // A day of the project has 8 hours, so -10 is one day and 2 hours back.
    budget.AddHours(-10);
    EXPECT_EQ(budget.GetDaysLeft(), -1);
    EXPECT_EQ(budget.GetHourRemainder(), -2);
    // -2 - 7 = -9 hours, which is one more day and a remainder of -1.
    budget.AddHours(-7);
    EXPECT_EQ(budget.GetDaysLeft(), -2);
    EXPECT_EQ(budget.GetHourRemainder(), -1);
    // -1 + 12 = 11 hours, which gives one day back and leaves 3.
    budget.AddHours(12);
    EXPECT_EQ(budget.GetDaysLeft(), -1);
    EXPECT_EQ(budget.GetHourRemainder(), 3);

    // A month has 20 days and the division cuts toward zero, so -25 splits into -1 and -5 with the
    // sign on both parts. Months appear only from 20 days on, in either direction.
    const std::pair<int32_t, const char*> delays[] = {{45, "2 months 5 days"},
                                                      {19, "19 days"},
                                                      {20, "1 months 0 days"},
                                                      {-19, "-19 days"},
                                                      {-25, "-1 months -5 days"}};
    for (const auto& [days, text] : delays) {
        budget.SetDaysLeft(days);
        EXPECT_EQ(budget.GetDelayText(), text) << days;
    }
    budget.SetMoney(-12);
    EXPECT_EQ(budget.GetMoneyText(), "-12 credits");
}

TEST(BudgetTest, TutorialProjectsNeverWarn) {
    World world({{"Projects/C01.xml", Enforced(true)}, {"Projects/T01.xml", GameMessages()}});
    world.Projects().StartBudget();
    // The same payment of 100 draws a warning from the enforced project in the table of payments
    // above.
    EXPECT_TRUE(Pay(MSG_PAY_ONCE, 3, 0, 100));
    world.Budget().SetDaysLeft(0);
    // Takes the days from 0 to -1, so a project that has run out of time is covered as well.
    PostTime(GameTime::Day);
    EXPECT_EQ(world.Budget().GetDaysLeft(), -1);
    EXPECT_TRUE(world.delivered.empty());
}

TEST(BudgetTest, SaveHoldsMoneyDaysAndFromVersion68TheHours) {
    World world({{"Projects/C01.xml", Enforced(false)}});
    Budget& budget = world.Budget();
    budget.Start(1234, 17);
    budget.AddHours(5);
    const Bytes written = Tarnwick::Fakes::Write([&](Tarnwick::Serializer& s) { budget.Serialize(s); });
    // The version comes first, then the marks byte, then money, days and hours as four bytes each.
    // The 5 hours are less than a day's 8 and so stay a remainder.
    EXPECT_EQ(written, Cat({Le32(99), {1}, Le32(1234), Le32(17), Le32(5)}));

    // Wiped first, so that the values checked below can only come from the stream.
    budget.Start(0, 0);
    Tarnwick::Fakes::Read(written, [&](Tarnwick::Serializer& s) { budget.Serialize(s); });
    EXPECT_EQ(budget.GetMoney(), 1234);
    EXPECT_EQ(budget.GetDaysLeft(), 17);
    EXPECT_EQ(budget.GetHourRemainder(), 5);
    EXPECT_EQ(world.shown["Money"], "1234 credits"); // shown again after reading

    // Version 67: no hours; an older stream carries marks and no marks byte.
    budget.Start(0, 0);
    // The stream ends after the days, so reading an hour field at this version would run past its
    // end; the remainder stays at 0.
    Tarnwick::Fakes::Read(Cat({Le32(67), Le32(-40), Le32(3)}), [&](Tarnwick::Serializer& s) { budget.Serialize(s); });
    EXPECT_EQ(budget.GetMoney(), -40);
    EXPECT_EQ(budget.GetDaysLeft(), 3);
    EXPECT_EQ(budget.GetHourRemainder(), 0);
}

// A save made on a new day before the clock's first hour message of that
// day: the load counts on from the last message heard, so the day still goes.
TEST(BudgetTest, ALoadBeforeADaysFirstHourMessageStillTakesThatDayOff) {
    World world({{"Projects/C01.xml", Enforced(false)}});
    Budget& budget = world.Budget();
    budget.Start(10, 5);
    // 400 seconds before the end of day 0, while the clock below already stands 10 seconds into
    // day 1.
    const uint32_t lastHeard = GameTime::Day - 400;
    PostTime(lastHeard);
    world.gameTime = GameTime::Day + 10;
    // Returns the source that was set before, which the last line of the test puts back.
    const GameTimeSource::Source found = GameTimeSource::SetLastHour([lastHeard] { return GameTime(lastHeard); });
    const Bytes written = Tarnwick::Fakes::Write([&](Tarnwick::Serializer& s) { budget.Serialize(s); });
    Tarnwick::Fakes::Read(written, [&](Tarnwick::Serializer& s) { budget.Serialize(s); });
    // The first message of day 1. Had the load counted from the clock, this would be the same day
    // and the 5 would stay.
    PostTime(lastHeard + GameTime::Hour);
    EXPECT_EQ(budget.GetDaysLeft(), 4);
    PostTime(lastHeard + 2 * GameTime::Hour);
    EXPECT_EQ(budget.GetDaysLeft(), 4) << "one day off, once";
    GameTimeSource::SetLastHour(found);
}

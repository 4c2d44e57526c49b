// The pavilion planned but with nobody hired, without a window: nothing is
// built, the working days run out and the project advisor warns once of it;
// the money pays only the site's weekly costs and lasts. The end of the
// project never comes (no building, no top floor), and the balance the
// end-of-project window would give turns to lost only well past the
// deadline. A save and load at each milestone changes none of it.
#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Core/InfoMessages/AdvisorType.h"
#include "Core/InfoMessages/InfoMessage.h"
#include "Core/InfoMessages/InfoMessageIds.h"
#include "Core/InfoMessages/InfoMessageManager.h"
#include "HeadlessLevel.h"
#include "Mechanics/Projects/Budget.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "PavilionRun.h"

using namespace Headless;
using Build::BuildingConstruction::BuildingManager;

namespace {

// The project advisor's warnings sent so far, of the id.
int Warnings(int32_t id) {
    int count = 0;
    for (const auto& message : Build::InfoMessageManager::GetInstance().GetSentMessages())
        count += message->GetAdvisor() == Build::AdvisorProject && message->GetId() == id;
    return count;
}

struct IdleRun {
    std::vector<PavilionRun::Reached> reached;
    Build::BalanceResult balance;
    int timeOver = 0, noMoney = 0;
};

IdleRun PlayIdle(const std::string& name, bool withSaves) {
    IdleRun run;
    Level level(name);
    PavilionRun pavilion(level);
    run.reached = pavilion.PlayWithNobodyHired(withSaves);
    EXPECT_EQ(pavilion.Failure(), "");
    run.balance = PavilionRun::Judge();
    run.timeOver = Warnings(Build::InfoMessageId::ProjectTimeOver);
    run.noMoney = Warnings(Build::InfoMessageId::ProjectNoMoneyLeft);
    EXPECT_TRUE(level.Game().GetHumanResource()->HasNoEmployees());
    EXPECT_FALSE(BuildingManager::GetInstance().IsMilestoneReached(2)) << "a top floor fixed with nothing built";
    std::printf("%s, %ld frames:\n", withSaves ? "with saves" : "without saves", level.FrameCount());
    for (const auto& reached : run.reached)
        std::printf("  %s: %s\n", reached.milestone.c_str(), ToString(reached.state).c_str());
    std::printf("  balance: budget %d, delay %d, quality %d, total %d; warnings: time over %d, no money %d\n",
                run.balance.budget, run.balance.delay, run.balance.quality, run.balance.GetTotal(), run.timeOver,
                run.noMoney);
    return run;
}

} // namespace

TEST(PavilionWithoutWindow, WithNobodyHiredTheDaysRunOutTheAdvisorWarnsOnceAndTheProjectIsJudgedLost) {
    const auto started = std::chrono::steady_clock::now();
    const IdleRun plain = PlayIdle("idle", false);
    const IdleRun saved = PlayIdle("idle-saved", true);
    std::printf("both runs: %.1f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());

    ASSERT_EQ(plain.reached.size(), 4u) << "the days did not run out, or the project was never judged lost";
    const SiteState& dig = plain.reached[0].state;
    const SiteState& deadline = plain.reached[1].state;
    const SiteState& late = plain.reached[2].state;
    const SiteState& lost = plain.reached[3].state;
    // Nothing built; the money pays only the site's weekly costs and lasts.
    EXPECT_EQ(lost.workDone, 0);
    EXPECT_LT(late.money, dig.money);
    EXPECT_GT(lost.money, 0);
    EXPECT_EQ(deadline.daysLeft, -1);
    EXPECT_EQ(late.daysLeft, -20);
    // A warning of the time over, sent once however often the limits are
    // checked; none of money.
    EXPECT_EQ(plain.timeOver, 1);
    EXPECT_EQ(plain.noMoney, 0);
    // The money hardly spent outweighs the first month late: the verdict
    // turns to lost only later.
    EXPECT_LT(lost.daysLeft, late.daysLeft);
    EXPECT_EQ(plain.balance.flag, 0);
    EXPECT_LT(plain.balance.delay, -2);
    EXPECT_LT(plain.balance.quality, 0);
    EXPECT_LT(plain.balance.GetTotal(), 0);

    ASSERT_EQ(saved.reached.size(), plain.reached.size());
    for (size_t i = 0; i < plain.reached.size(); ++i) {
        SCOPED_TRACE(plain.reached[i].milestone);
        EXPECT_EQ(saved.reached[i].state, plain.reached[i].state)
            << ToString(saved.reached[i].state) << " against " << ToString(plain.reached[i].state);
    }
    EXPECT_EQ(saved.balance.GetTotal(), plain.balance.GetTotal());
    EXPECT_EQ(saved.timeOver, plain.timeOver);
}

// The balance of a finished project: the building's stars against the
// project's, the money and the working days left, and the total; and the
// quality detail of the project advisor.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include "Construction/Sectors/QualityBalance.h"
#include "Mechanics/Projects/Budget.h"
#include "Mechanics/Projects/ProjetError.h"
#include "Mechanics/Projects/TextTree.h"
#include "ProgramWide.h"
#include "Text/TextResourceReader.h"
#include "model/SectorFixtures.h"

using namespace Build;

namespace {

// A project of a budget and a time, expecting stars of life, usage and
// ecology (durability), with an office type; the demo's English texts; the
// budget tracker's money and days left. The tracker and the texts go at the end.
struct Balance : ::testing::Test {
    // The texts are loaded because the tests compare whole English lines. The type is added here
    // because Build makes its balance from the project's sector types, and office points into the
    // project, which has to outlive its use.
    Balance() {
        texts->Load(std::string(SOURCE_ROOT) + "/1033/Data/Text/locatedTexts.xml");
        project.ReadBudget({{"amount", "100000"}});
        project.ReadTime({{"amount", "200"}});
        Expect(4, 3, 2);
        office = &project.AddType("Office", {{"text", "_9232"}});
    }
    // The budget tracker is a single shared instance; destroying it keeps one test's money and
    // days out of the next.
    ~Balance() override { Budget::DestroyInstance(); }

    // The project file uses other words for the qualities: aesthetic is life, performance is usage
    // and nature is ecology.
    void Expect(int life, int usage, int ecology) {
        project.ReadQuality({{"aesthetic", std::to_string(life)},
                             {"performance", std::to_string(usage)},
                             {"nature", std::to_string(ecology)}});
    }
    // The building: one office sector of the quality.
    BalanceResult Build(float quality, int32_t money, int32_t daysLeft, bool full = true) {
        // Money and days have to be set first, as BuildBalanceTree takes them from the tracker and
        // not as arguments.
        Budget::GetInstance().SetMoney(money);
        Budget::GetInstance().SetDaysLeft(daysLeft);
        QualityBalance balance(project.GetSectorInfos());
        // A negative quality stands for no building: the balance stays without a sector.
        if (quality >= 0) {
            auto sector = SectorFixtures::MakeSector(*office, {Rectangle(0, 0, 4, 4)});
            sector->AddQualitySample(quality);
            balance.AddSector(sector);
        }
        return project.BuildBalanceTree(tree, 2, full, balance);
    }
    // A missing node gives a readable text, so a wrong name fails the comparison instead of
    // following a null pointer.
    std::string Text(const std::string& node) const {
        const TextTree::Node* found = tree.Find(node);
        return found ? found->text : "(none)";
    }

    ScopedTexts texts;
    SectorFixtures::CurrentProject project;
    SectorInfo* office = nullptr;
    TextTree tree;
};

} // namespace

TEST_F(Balance, EveryTenthOfTheBudgetLeftIsAPointAndOverspendingCostsTwoAndTwoPerTenth) {
    const struct {
        int32_t money;
        // A tenth of 100000 is 10000 and only whole tenths count: 25000 left gives 2 and 9999
        // gives 0. Overspending costs 2 at once and 2 more per whole tenth: -1 gives -2, -10000
        // gives -4 and -20001 gives -6.
        int expected;
    } cases[] = {{25000, 2}, {100000, 10}, {9999, 0}, {0, 0}, {-1, -2}, {-10000, -4}, {-10001, -4}, {-20001, -6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        EXPECT_EQ(Build(3, c.money, 200).budget, c.expected);
    }
    Build(3, 25000, 200);
    // The money spent is the budget less what is left: 100000 - 25000.
    EXPECT_EQ(Text("node_budget_spent"), "Spent:   75000 €");
    EXPECT_EQ(Text("node_budget_available"), "Allowed:  100000 €");
    EXPECT_EQ(Text("node_budget_satisfaction"), "Satisfaction: +2");
}

TEST_F(Balance, ABudgetBelowTenCountsTenthsOfOne) {
    project.ReadBudget({{"amount", "5"}});
    // A tenth of 5 is 0 in whole numbers and could not be divided by, so the step is 1 here: 5
    // left is 5 points, and 3 overspent is -2 - 2 * 3 = -8.
    EXPECT_EQ(Build(3, 5, 200).budget, 5);
    EXPECT_EQ(Build(3, 0, 200).budget, 0);
    EXPECT_EQ(Build(3, -3, 200).budget, -2 - 2 * 3);
}

TEST_F(Balance, EveryThirtyDaysLeftIsAPointAndLatenessCostsTwoAndTwoPerThirtyDays) {
    const struct {
        int32_t daysLeft;
        // Whole periods of thirty days count: 59 gives 1 and 60 gives 2, while -31 gives -2 - 2 *
        // 1 = -4 and -60 gives -6.
        int expected;
    } cases[] = {{59, 1}, {60, 2}, {29, 0}, {0, 0}, {-1, -2}, {-30, -4}, {-31, -4}, {-60, -6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.daysLeft);
        EXPECT_EQ(Build(3, 0, c.daysLeft).delay, c.expected);
    }
    Build(3, 0, 59);
    // The days used are the days allowed less those left: 200 - 59 = 141.
    EXPECT_EQ(Text("node_delay_spent"), "Working days used:     141");
    EXPECT_EQ(Text("node_delay_available"), "Working days allowed:     200");
}

TEST_F(Balance, EachQualityComparesTheBuildingsStarsWithTheRequiredOnes) {
    // Three stars of each quality against 4, 3 and 2 required: -1, 0 and +1.
    const BalanceResult result = Build(3, 25000, 59);
    EXPECT_EQ(result.quality, 0);
    EXPECT_EQ(Text("node_sum_life"), "Obtained: ***");
    EXPECT_EQ(Text("node_req_life"), "Required: ****");
    EXPECT_EQ(Text("node_sat_life"), "Satisfaction: -1");
    EXPECT_EQ(Text("node_sat_usage"), "Satisfaction: +0");
    EXPECT_EQ(Text("node_sat_ecology"), "Satisfaction: +1");
    EXPECT_EQ(Text("node_lifeOffice"), "Architect ***");
    EXPECT_EQ(Text("node_total"), "Satisfaction: +3");
    // The total adds quality 0, budget 2 (25000 left) and delay 1 (59 days left).
    EXPECT_EQ(result.GetTotal(), 3);
    // Five stars against three: +2, written with its sign.
    Expect(3, 3, 3);
    // Three qualities at +2 each.
    EXPECT_EQ(Build(5, 25000, 59).quality, 6);
    EXPECT_EQ(Text("node_sat_life"), "Satisfaction: +2");
    // No building: no stars.
    EXPECT_EQ(Build(-1, 25000, 59).quality, -9);
    EXPECT_EQ(Text("node_sum_life"), "Obtained: -");
}

TEST_F(Balance, TheTreeHoldsItsNodesInOrderAndTheTopOnesClosed) {
    Build(3, 25000, 59);
    std::string top;
    for (const TextTree::Node& node : tree.GetRootNode().children) {
        // A plus marks an opened node and a minus a closed one, so a single string checks both the
        // order and the state.
        top += node.name + (node.opened ? "+ " : "- ");
    }
    EXPECT_EQ(top, "Balance_Quality_Node- Balance_Budget_Node- Balance_Delay_Node- Balance_Total_Node- ");
    std::string life;
    for (const TextTree::Node& node : tree.Find("BQ_Life")->children) life += node.name + " ";
    EXPECT_EQ(life, "node_lifeOffice node_lin_life node_sum_life node_req_life node_sat_life ");
    // A second balance replaces the first.
    Build(3, 25000, 59);
    // The tree is the fixture's own and used again, so nodes that were not cleared would make
    // eight here.
    EXPECT_EQ(tree.GetRootNode().children.size(), 4u);
}

TEST_F(Balance, WithoutBudgetAndDelayOnlyTheQualitiesAndTheFlag) {
    const BalanceResult result = Build(3, 25000, 59, false);
    EXPECT_EQ(result.budget, 0);
    EXPECT_EQ(result.delay, 0);
    EXPECT_EQ(result.quality, 0);
    // With budget and delay left out, the flag is -1 and counts in the total: 0 + 0 + 0 - 1.
    EXPECT_EQ(result.flag, -1);
    EXPECT_EQ(result.GetTotal(), -1);
    EXPECT_EQ(tree.GetRootNode().children.size(), 1u);
    // The required stars are still listed, but no satisfaction is worked out from them.
    EXPECT_EQ(tree.Find("node_sat_life"), nullptr);
    EXPECT_NE(tree.Find("node_req_ecology"), nullptr);
}

TEST_F(Balance, StarsOutsideZeroToFiveAreAnError) {
    // Reading 9 stars raises nothing yet, which is why this stands outside the try; the range is
    // checked when the balance is built.
    Expect(9, 3, 2);
    try {
        Build(3, 0, 0);
        // Reached only when nothing was thrown; without it a missing error would pass unnoticed.
        FAIL() << "no error";
    } catch (const ProjetError& error) {
        EXPECT_EQ(error.GetMessage(), "Index is out of bounds : quality type = \"life\", ulExpectedQuality = 9");
        EXPECT_EQ(error.GetSourceFile(), "Source\\Mechanics\\ProjectManager");
    }
}

TEST_F(Balance, TheQualityDetailShowsPlannedExecutedAndExpectedStars) {
    QualityBalance balance(project.GetSectorInfos());
    auto sector = SectorFixtures::MakeSector(*office, {Rectangle(0, 0, 4, 4)});
    // 2 differs from the 4, 3 and 2 stars expected of life and usage, so built and required stars
    // cannot be mistaken for each other in the lines checked below.
    sector->AddQualitySample(2);
    balance.AddSector(sector);
    project.BuildQualityDetailTree(tree, balance);
    ASSERT_EQ(tree.GetRootNode().children.size(), 3u);
    EXPECT_EQ(Text("BQ_Exec_life"), "Built: **");
    EXPECT_EQ(Text("BQ_Expe_usage"), "Required: ***");
    EXPECT_NE(tree.Find("BQ_Plan_ecology"), nullptr);
}

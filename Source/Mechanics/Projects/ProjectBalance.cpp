// The balance of a finished project, and the quality detail of the project
// advisor: the building's stars against the project's, the money and the
// working days left.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <list>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/QualityBalance.h"
#include "Construction/Sectors/Sector.h"
#include "Mechanics/Projects/Budget.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjetError.h"
#include "Mechanics/Projects/TextTree.h"
#include "Text/TextResourceReader.h"

namespace Build {

namespace {

// The stars of a score, 0 to 5.
const char* const StarTexts[] = {"-", "*", "**", "***", "****", "*****"};

// One row for each star quality: the word used in messages and node names, the key of its tree
// node, and the id of its title text.
struct Quality {
    const char* word;
    const char* node;
    uint32_t text;
};
// The order matters: KeyFactorOf takes the row number itself as key factor for the first two rows
// and the project's ecology factor for the third.
const Quality Qualities[] = {{"life", "BQ_Life", 1724}, {"usage", "BQ_Usage", 1725}, {"ecology", "BQ_Ecology", 1726}};

// The key factor of each quality: life and usage, then the project's ecology.
int KeyFactorOf(const Project& project, int quality) { return quality < 2 ? quality : project.GetEcologyKeyFactor(); }

std::string Text(uint32_t id) { return Tarnwick::TextResourceReader::GetInstance().GetText(id).GetUtf8(); }

// The text with the first occurrence of the placeholder replaced.
std::string TextWith(uint32_t id, const std::string& placeholder, const std::string& value) {
    // A text without the placeholder is returned as it is, and the value does not appear.
    std::string text = Text(id);
    const size_t at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

// The format must take exactly one double. Output beyond 63 characters is cut off.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The sign is always shown: 3 gives "+3", -2 gives "-2" and 0 gives "+0".
std::string Signed(int value) {
    char text[32];
    std::snprintf(text, sizeof text, "%+d", value);
    return text;
}

// A star count that can be shown; the message names what was counted.
int Stars(float score, const std::string& what) {
    const float stars = std::floor(score);
    // Scores are rounded down, so 3.9 shows three stars, while -0.2 becomes -1 and throws. The
    // test is written as a negation so that NaN, which fails every comparison, is refused too. The
    // result can therefore index StarTexts directly.
    if (!(stars >= 0.0f && stars <= 5.0f)) {
        char message[512];
        std::snprintf(message, sizeof message, "Index is out of bounds : %s = %d", what.c_str(),
                      std::isfinite(stars) ? int(stars) : -1);
        throw ProjetError(message, __LINE__, TARNWICK_STAMP);
    }
    return int(stars);
}

std::string QualityWhat(const char* word, const std::string& counted) {
    return std::string("quality type = \"") + word + "\", " + counted;
}

void FillFromBuilding(QualityBalance& balance) {
    using BuildingConstruction::BuildingManager;
    // Without a building manager no sector is added, and the balance is left with the project's
    // types alone.
    if (!BuildingManager::HasInstance()) return;
    BuildingManager::GetInstance().VisitSectorGrids(
        [&balance](const std::shared_ptr<Sector>& sector) { balance.AddSector(sector); });
}

} // namespace

BalanceResult Project::BuildBalanceTree(TextTree& tree, int row, bool budgetAndDelay) const {
    QualityBalance balance(m_sectorInfos);
    FillFromBuilding(balance);
    return BuildBalanceTree(tree, row, budgetAndDelay, balance);
}

BalanceResult Project::BuildBalanceTree(TextTree& tree, int row, bool full, QualityBalance& balance) const {
    TextTree::Node& root = tree.GetRootNode();
    // The tree is rebuilt from nothing on each call. Since Stars can throw further down, an
    // exception may leave it partly filled.
    root.children.clear();
    TextTree::Node& qualityNode = root.Add("Balance_Quality_Node", Text(1723));
    qualityNode.opened = false;
    TextTree::Node* budgetNode = nullptr;
    TextTree::Node* delayNode = nullptr;
    TextTree::Node* totalNode = nullptr;
    if (full) {
        budgetNode = &root.Add("Balance_Budget_Node", Text(1730));
        delayNode = &root.Add("Balance_Delay_Node", Text(1733));
        totalNode = &root.Add("Balance_Total_Node", Text(1736));
        budgetNode->opened = delayNode->opened = totalNode->opened = false;
    }
    // These pointers, like the three above, are kept while more nodes are added, which requires
    // Add to leave existing nodes where they are.
    TextTree::Node* qualityNodes[3];
    for (int q = 0; q < 3; ++q) qualityNodes[q] = &qualityNode.Add(Qualities[q].node, Text(Qualities[q].text));

    std::list<std::string> names;
    balance.GetTypeNames(names);
    for (const std::string& name : names) {
        const ISectorInfo& type = GetSectorInfo(name);
        const std::string display = type.GetText().GetUtf8() ? type.GetText().GetUtf8() : "";
        for (int q = 0; q < 3; ++q) {
            const int stars = Stars(balance.GetTypeScore(name, row, KeyFactorOf(*this, q)),
                                    QualityWhat(Qualities[q].word, "sector name = \"" + name + "\", star index"));
            qualityNodes[q]->Add(std::string("node_") + Qualities[q].word + name, display + " " + StarTexts[stars]);
        }
    }

    BalanceResult result;
    for (int q = 0; q < 3; ++q) {
        const int k = KeyFactorOf(*this, q);
        const int obtained = Stars(balance.GetScore(row, k), QualityWhat(Qualities[q].word, "fQualityForThisCriteria"));
        const int required =
            Stars(float(m_expectedQuality[size_t(k)]), QualityWhat(Qualities[q].word, "ulExpectedQuality"));
        // Score 3.7 against 4 required is 3 - 4 = -1. The three differences are summed, so a
        // surplus in one quality makes up for a shortfall in another.
        const int delta = obtained - required;
        result.quality += delta;
        const std::string word = Qualities[q].word;
        TextTree::Node& node = *qualityNodes[q];
        node.Add("node_lin_" + word, "---------------------------------------");
        node.Add("node_sum_" + word, TextWith(1727, "%stars", StarTexts[obtained]));
        node.Add("node_req_" + word, TextWith(1728, "%stars", StarTexts[required]));
        if (full) node.Add("node_sat_" + word, TextWith(1729, "%plusminussatisfaction", Signed(delta)));
    }
    // The stars are already in the tree at this point; the short form returns these fixed values
    // and not the sum gathered above. The code below may use the budget, delay and total nodes
    // because they exist only in the full form.
    if (!full) return BalanceResult{0, 0, 0, -1};

    // A tenth of the budget is worth a point; a budget below 10 still has a
    // tenth of 1, so that a small budget cannot divide by zero.
    const int64_t budget = int64_t(GetBudget());
    const int64_t spent = budget - Budget::GetInstance().GetMoney();
    const int64_t tenth = budget / 10 >= 1 ? budget / 10 : 1;
    // With a budget of 1000 a tenth is 100: 750 spent gives 250 / 100 = 2 points, and 1250 spent
    // gives -2 - 2 * 2 = -6. Division drops the remainder, so any overrun costs at least 2, while
    // spending the budget exactly gives 0.
    result.budget = int(spent > budget ? -2 - 2 * ((spent - budget) / tenth) : (budget - spent) / tenth);
    budgetNode->Add("node_budget_spent", TextWith(1731, "%cost", Format("%7.0f", double(spent))));
    budgetNode->Add("node_budget_available", TextWith(1732, "%budget", Format("%7.0f", double(budget))));
    budgetNode->Add("node_budget_satisfaction", TextWith(1729, "%plusminussatisfaction", Signed(result.budget)));

    const int64_t time = int64_t(GetTime());
    const int64_t used = time - Budget::GetInstance().GetDaysLeft();
    // The same scheme with a fixed step of 30 days: of 300 days, 210 used gives 90 / 30 = 3, and
    // 365 used gives -2 - 2 * (65 / 30) = -6.
    result.delay = int(used > time ? -2 - 2 * ((used - time) / 30) : (time - used) / 30);
    delayNode->Add("node_delay_spent", TextWith(1734, "%time", Format("%7.0f", double(used))));
    delayNode->Add("node_delay_available", TextWith(1735, "%term", Format("%7.0f", double(time))));
    delayNode->Add("node_delay_satisfaction", TextWith(1729, "%plusminussatisfaction", Signed(result.delay)));

    totalNode->Add("node_total",
                   TextWith(1729, "%plusminussatisfaction", Signed(result.budget + result.delay + result.quality)));
    return result;
}

void Project::BuildQualityDetailTree(TextTree& tree) const {
    QualityBalance balance(m_sectorInfos);
    FillFromBuilding(balance);
    BuildQualityDetailTree(tree, balance);
}

// Uses two rows of the balance at once, 1 for the planned stars and 2 for the executed ones, where
// the balance tree shows the single row its caller picks.
void Project::BuildQualityDetailTree(TextTree& tree, QualityBalance& balance) const {
    TextTree::Node& root = tree.GetRootNode();
    root.children.clear();
    for (int q = 0; q < 3; ++q) {
        const int k = KeyFactorOf(*this, q);
        const std::string word = Qualities[q].word;
        // All three star counts are worked out before the node is added, so a score out of range
        // throws without leaving an empty node for its quality.
        const int planned = Stars(balance.GetScore(1, k), QualityWhat(Qualities[q].word, "planned"));
        const int executed = Stars(balance.GetScore(2, k), QualityWhat(Qualities[q].word, "executed"));
        const int required =
            Stars(float(m_expectedQuality[size_t(k)]), QualityWhat(Qualities[q].word, "ulExpectedQuality"));
        TextTree::Node& node = root.Add(Qualities[q].node, Text(Qualities[q].text));
        node.Add("BQ_Plan_" + word, TextWith(1859, "%stars", StarTexts[planned]));
        node.Add("BQ_Exec_" + word, TextWith(1860, "%stars", StarTexts[executed]));
        node.Add("BQ_Expe_" + word, TextWith(1728, "%stars", StarTexts[required]));
    }
}

} // namespace Build

#include "Mechanics/Logistics/Handling/HandlingNode.h"
#include <algorithm>
#include <unordered_map>
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Serializer.h"

namespace Build {

namespace {

// The best accumulated cost at which the running search reached each node.
// One for the process; emptied, not rebuilt, by every evaluation.
std::unordered_map<const HandlingNode*, HandlingCost>& RouteTable() {
    static std::unordered_map<const HandlingNode*, HandlingCost> table;
    return table;
}

// The cheapest route to the target the running search has found so far. Costs
// are never negative, so a partial route that already costs as much cannot
// end cheaper: it is not followed. The search's answer is the same, found
// without walking routes that cannot win.
HandlingCost& BestFound() {
    static HandlingCost best;
    return best;
}

// Keeps the in-search mark and the path right on every way out of an expansion.
struct Expansion {
    bool& mark;
    explicit Expansion(bool& inSearch) : mark(inSearch) { mark = true; }
    ~Expansion() { mark = false; }
};
struct PathStep {
    HandlingNode::Path& path;
    PathStep(HandlingNode::Path& p, HandlingNode* node) : path(p) { path.push_back(node); }
    ~PathStep() { path.pop_back(); }
};

} // namespace

bool HandlingNode::CanExchangeWith(HandlingNode* node, int category) {
    return node != this && !IsLinkedTo(node, category);
}

bool HandlingNode::Accepts(HandlingNode*, int) { return true; }

void HandlingNode::Serialize(Tarnwick::Serializer& serializer) {
    serializer.Mark("HandlingNode");
    serializer.Mark("EndHandlingNode");
}

bool HandlingNode::IsLinkedTo(const HandlingNode* node, int category) const {
    auto found = m_links.find(category);
    return found != m_links.end() && std::find(found->second.begin(), found->second.end(), node) != found->second.end();
}

void HandlingNode::RemoveLink(const HandlingNode* node, int category) {
    auto found = m_links.find(category);
    if (found == m_links.end()) return;
    auto& nodes = found->second;
    auto at = std::find(nodes.begin(), nodes.end(), node);
    if (at != nodes.end()) nodes.erase(at);
}

HandlingCost HandlingNode::EvaluateRoute(const std::shared_ptr<HandlingTask>& task, HandlingNode*& next,
                                         const std::vector<HandlingNode*>& exclusions, HandlingNode* target,
                                         int32_t& quantity, int32_t& blockLevel) {
    next = nullptr;
    quantity = task ? task->GetQuantityToBook() : 0;
    auto& table = RouteTable();
    table.clear();
    // An excluded node counts as reached at no cost, so no route passes it.
    for (HandlingNode* node : exclusions) table[node] = HandlingCost(0.0f);
    BestFound() = HandlingCost::Unreachable;
    Path path;
    return FindRoute(task, next, target, path, quantity, HandlingCost(0.0f), blockLevel);
}

HandlingCost HandlingNode::FindRoute(const std::shared_ptr<HandlingTask>& task, HandlingNode*& next,
                                     HandlingNode* target, Path& path, int32_t& quantity, HandlingCost accumulated,
                                     int32_t& blockLevel) {
    if (!task || quantity <= 0 || m_inSearch || !accumulated.IsFinite()) return HandlingCost::Unreachable;
    auto& table = RouteTable();
    // Only the start of the search is exempt from the table: a node met again
    // through hops that cost nothing is pruned like any other, or such hops
    // would pass excluded nodes and make the search exponential.
    if (!path.empty()) {
        auto found = table.find(this);
        if (found != table.end() && !found->second.infinite && found->second.value <= accumulated.value)
            return HandlingCost::Unreachable;
    }
    if (this == target) {
        if (path.empty()) return HandlingCost::Unreachable;
        table[this] = accumulated;
        const HandlingCost total = accumulated + EvaluateCost(task, target, path, nullptr, quantity, blockLevel);
        if (total < BestFound()) BestFound() = total;
        return total;
    }
    table[this] = accumulated;

    Expansion expansion(m_inSearch);
    HandlingCost best = HandlingCost::Unreachable;
    int32_t bestQuantity = 0, bestLevel = 0;
    auto links = m_links.find(task->GetHandlingCategory());
    if (links != m_links.end()) {
        const std::vector<HandlingNode*>& neighbours = links->second;
        for (size_t i = 0; i < neighbours.size(); ++i) {
            HandlingNode* neighbour = neighbours[i];
            int32_t q = quantity, subLevel = 0;
            const HandlingCost total = accumulated + EvaluateCost(task, target, path, neighbour, q, blockLevel);
            if (!(total < BestFound())) continue;
            HandlingNode* subNext = nullptr;
            HandlingCost result;
            {
                PathStep step(path, this);
                result = neighbour->FindRoute(task, subNext, target, path, q, total, subLevel);
            }
            if (result < best) {
                next = neighbour;
                best = result;
                bestQuantity = q;
                bestLevel = subLevel;
            }
        }
    }
    quantity = std::min(bestQuantity, quantity);
    blockLevel = std::max(bestLevel, blockLevel);
    return best;
}

} // namespace Build

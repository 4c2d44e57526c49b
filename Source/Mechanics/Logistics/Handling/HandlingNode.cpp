#include "Mechanics/Logistics/Handling/HandlingNode.h"
#include <algorithm>
#include <limits>
#include <queue>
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

// For each node, the cost of one way the search can reach it, found cheapest
// first before the search proper. No route of the search's answer reaches a
// node dearer than its cheapest way in, so an arrival dearer than this one is
// not followed: the depth-first search then expands each node at about its
// cheapest arrival only, instead of once per cheaper way it happens upon.
std::unordered_map<const HandlingNode*, float>& Ceilings() {
    static std::unordered_map<const HandlingNode*, float> ceilings;
    return ceilings;
}

// The cost of the cheapest route the walk found to the target: a node it gave
// no ceiling is not followed dearer than that.
float& CeilingBound() {
    static float bound;
    return bound;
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

// The cheapest-first walk that sets the ceilings: each node is expanded once,
// at its cheapest arrival, along the way that arrival took (its path and the
// quantity left on it), with the costs the search itself would ask for. It
// stops once the target is reached: the search follows nothing dearer than
// that route (the bound answered), so nothing dearer needs a ceiling.
float FindCeilings(const std::shared_ptr<HandlingTask>& task, HandlingNode* start, HandlingNode* target,
                   int32_t quantity, bool (*marked)(HandlingNode*), void (*mark)(HandlingNode*, bool)) {
    struct Arrival {
        float cost;
        int32_t quantity;
        HandlingNode* from;
        bool expanded;
    };
    std::unordered_map<HandlingNode*, Arrival> arrivals;
    auto& ceilings = Ceilings();
    const auto& table = RouteTable();
    using Entry = std::pair<float, HandlingNode*>;
    auto later = [](const Entry& a, const Entry& b) { return a.first > b.first; };
    std::priority_queue<Entry, std::vector<Entry>, decltype(later)> open(later);
    arrivals[start] = {0.0f, quantity, nullptr, false};
    open.push({0.0f, start});
    const int category = task->GetHandlingCategory();
    HandlingNode::Path path;
    int32_t ignoredLevel = 0;
    float bound = std::numeric_limits<float>::infinity();
    while (!open.empty()) {
        const auto [cost, node] = open.top();
        open.pop();
        Arrival& arrival = arrivals[node];
        if (arrival.expanded || cost > arrival.cost) continue;
        arrival.expanded = true;
        const int32_t arrivedWith = arrival.quantity;
        path.clear();
        for (HandlingNode* n = arrival.from; n; n = arrivals[n].from) path.push_front(n);
        if (node == target) {
            int32_t q = arrivedWith;
            // A target that refuses every arrival bounds nothing.
            if (node->EvaluateCost(task, target, path, nullptr, q, ignoredLevel).IsFinite()) bound = cost;
            break;
        }
        auto links = node->GetLinks().find(category);
        if (links == node->GetLinks().end()) continue;
        // The way in is marked, so that no step goes back along it.
        struct WayIn {
            const HandlingNode::Path& path;
            HandlingNode* node;
            void (*mark)(HandlingNode*, bool);
            WayIn(const HandlingNode::Path& p, HandlingNode* n, void (*m)(HandlingNode*, bool))
                : path(p), node(n), mark(m) {
                Set(true);
            }
            ~WayIn() { Set(false); }
            void Set(bool on) {
                for (HandlingNode* n : path) mark(n, on);
                mark(node, on);
            }
        } wayIn(path, node, mark);
        for (HandlingNode* neighbour : links->second) {
            // Excluded nodes are in the route table before the search starts.
            if (marked(neighbour) || table.count(neighbour)) continue;
            int32_t q = arrivedWith;
            const HandlingCost total =
                HandlingCost(cost) + node->EvaluateCost(task, target, path, neighbour, q, ignoredLevel);
            if (!total.IsFinite() || q <= 0) continue;
            auto known = arrivals.find(neighbour);
            if (known != arrivals.end() && !(total.value < known->second.cost)) continue;
            arrivals[neighbour] = {total.value, q, node, false};
            open.push({total.value, neighbour});
        }
    }
    for (const auto& [node, arrival] : arrivals)
        if (node != start) ceilings[node] = arrival.cost;
    return bound;
}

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
    Ceilings().clear();
    CeilingBound() = std::numeric_limits<float>::infinity();
    if (task && quantity > 0 && target != this) {
        // Marks the way in of the cheapest-first walk; they are all clear
        // again before the search proper sets its own.
        struct Marks {
            static bool Marked(HandlingNode* n) { return n->m_inSearch; }
            static void Mark(HandlingNode* n, bool on) { n->m_inSearch = on; }
        };
        try {
            CeilingBound() = FindCeilings(task, this, target, quantity, &Marks::Marked, &Marks::Mark);
        } catch (...) {
            // The walk failed in a node's cost: the search proper meets the same failure.
            Ceilings().clear();
            CeilingBound() = std::numeric_limits<float>::infinity();
            throw;
        }
    }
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
        auto ceiling = Ceilings().find(this);
        if (ceiling != Ceilings().end() ? ceiling->second < accumulated.value : CeilingBound() < accumulated.value)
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

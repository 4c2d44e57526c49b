#include "Mechanics/Logistics/Handling/HandlingNode.h"
#include <algorithm>
#include <limits>
#include <queue>
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Serializer.h"

namespace Build {

// The running search's own records on the nodes: the route table of best
// costs (one for the process, as every search shares it), the ceilings and
// the cheapest-first walk's arrivals. Each search takes a new stamp, so that
// a record of an earlier search reads as none, without emptying anything.
struct RouteSearchState {
    static uint32_t& Stamp() {
        static uint32_t stamp = 0;
        return stamp;
    }
    static void Begin() {
        // A stamp that wrapped would make old records look new: start afresh.
        if (++Stamp() == 0) Stamp() = 1;
    }
    using Scratch = HandlingNode::SearchScratch;
    static Scratch& Of(HandlingNode* node) { return node->m_search; }
    static const Scratch& Of(const HandlingNode* node) { return node->m_search; }

    // The best accumulated cost at which the running search reached the node.
    static const HandlingCost* Table(const HandlingNode* node) {
        const Scratch& s = Of(node);
        return s.tableStamp == Stamp() ? &s.table : nullptr;
    }
    static void SetTable(HandlingNode* node, const HandlingCost& cost) {
        Scratch& s = Of(node);
        s.tableStamp = Stamp();
        s.table = cost;
    }
    // For each node, the cost of one way the search can reach it, found
    // cheapest first before the search proper. No route of the search's
    // answer reaches a node dearer than its cheapest way in, so an arrival
    // dearer than this one is not followed: the depth-first search then
    // expands each node at about its cheapest arrival only, instead of once
    // per cheaper way it happens upon.
    static const float* Ceiling(const HandlingNode* node) {
        const Scratch& s = Of(node);
        return s.ceilingStamp == Stamp() ? &s.ceiling : nullptr;
    }
    static void SetCeiling(HandlingNode* node, float ceiling) {
        Scratch& s = Of(node);
        s.ceilingStamp = Stamp();
        s.ceiling = ceiling;
    }
    static bool HasArrival(const HandlingNode* node) { return Of(node).arrivalStamp == Stamp(); }
    static void SetArrival(HandlingNode* node, float cost, int32_t quantity, HandlingNode* from) {
        Scratch& s = Of(node);
        s.arrivalStamp = Stamp();
        s.arrivalCost = cost;
        s.arrivalQuantity = quantity;
        s.arrivalFrom = from;
        s.arrivalDepth = from ? Of(from).arrivalDepth + 1 : 0;
        s.expanded = false;
    }
    // Turns the path of the node expanded last into the way the node's
    // arrival took: back to where both ways part, then down the new one. The
    // nodes of a way were all expanded, so their arrivals no longer change.
    static void FollowArrival(HandlingNode::Path& path, HandlingNode* node, std::vector<HandlingNode*>& missing);
    // Whether the search would follow no arrival at the node at the cost or
    // any dearer one: above the node's ceiling, or not below the best route found.
    static bool TurnsDown(const HandlingNode* node, const HandlingCost& accumulated);
    // Ceilings of a walk that failed are forgotten.
    static void ForgetCeilings() {
        Begin();
        WalkIsSearch() = false;
    }

    // Whether the walk's ways are the search's: the walk reached the target,
    // and no exchange it asked for met another node's arrival or the target's
    // cost at an equal cost. The depth-first search then arrives at each node
    // it expands along the way the walk took there, at the walk's cost and
    // quantity, as any other arrival exceeds the node's ceiling; and it goes
    // on from there to the nodes the walk went on to. So it reaches the target
    // only along the walk's way to it.
    static bool& WalkIsSearch() {
        static bool same = false;
        return same;
    }
    // Whether the search, the walk's ways being its own, can skip the arrival
    // at the neighbour from the node: the walk went that way, but not towards
    // the target, so no route past the neighbour ends there.
    static bool LeadsAway(const HandlingNode* node, const HandlingNode* neighbour) {
        const Scratch& s = Of(neighbour);
        return WalkIsSearch() && s.arrivalStamp == Stamp() && s.arrivalFrom == node && s.routeStamp != Stamp();
    }

    static float FindCeilings(const std::shared_ptr<HandlingTask>& task, HandlingNode* start, HandlingNode* target,
                              int32_t quantity, const std::vector<HandlingNode*>& exclusions);
};

namespace {

// The cheapest route to the target the running search has found so far. Costs
// are never negative, so a partial route that already costs as much cannot
// end cheaper: it is not followed. The search's answer is the same, found
// without walking routes that cannot win.
HandlingCost& BestFound() {
    static HandlingCost best;
    return best;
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

} // namespace

// The cheapest-first walk that sets the ceilings: each node is expanded once,
// at its cheapest arrival, along the way that arrival took (its path and the
// quantity left on it), with the costs the search itself would ask for. A
// node already expanded was reached at no more than the node expanded now
// (costs are never negative), so no step goes back to it. The walk stops once
// the target is reached: the search follows nothing dearer than that route
// (the bound answered), so nothing dearer needs a ceiling.
float RouteSearchState::FindCeilings(const std::shared_ptr<HandlingTask>& task, HandlingNode* start,
                                     HandlingNode* target, int32_t quantity,
                                     const std::vector<HandlingNode*>& exclusions) {
    std::vector<HandlingNode*> reached;
    using Entry = std::pair<float, HandlingNode*>;
    auto later = [](const Entry& a, const Entry& b) { return a.first > b.first; };
    std::priority_queue<Entry, std::vector<Entry>, decltype(later)> open(later);
    SetArrival(start, 0.0f, quantity, nullptr);
    reached.push_back(start);
    open.push({0.0f, start});
    const int category = task->GetHandlingCategory();
    HandlingNode::Path path;
    std::vector<HandlingNode*> missing;
    int32_t ignoredLevel = 0;
    float bound = std::numeric_limits<float>::infinity();
    bool same = true;
    while (!open.empty()) {
        const auto [cost, node] = open.top();
        open.pop();
        Scratch& arrival = Of(node);
        if (arrival.expanded || cost > arrival.arrivalCost) continue;
        arrival.expanded = true;
        const int32_t arrivedWith = arrival.arrivalQuantity;
        FollowArrival(path, node, missing);
        if (node == target) {
            int32_t q = arrivedWith;
            // A target that refuses every arrival bounds nothing.
            if (node->EvaluateCost(task, target, path, nullptr, q, ignoredLevel).IsFinite()) bound = cost;
            break;
        }
        auto links = node->GetLinks().find(category);
        if (links == node->GetLinks().end()) continue;
        for (HandlingNode* neighbour : links->second) {
            const bool known = HasArrival(neighbour);
            // Excluded nodes are in the route table before the search starts;
            // the start is being expanded whenever the search could come back.
            if (Table(neighbour) || neighbour == start) continue;
            if (known && Of(neighbour).expanded) {
                // A node expanded earlier was reached more cheaply than this
                // one, unless at the same cost: only then can an exchange to it
                // cost as much as its arrival.
                if (same && !(Of(neighbour).arrivalCost < cost)) {
                    int32_t q = arrivedWith;
                    const HandlingCost total =
                        HandlingCost(cost) + node->EvaluateCost(task, target, path, neighbour, q, ignoredLevel);
                    if (total.IsFinite() && q > 0 && !(Of(neighbour).arrivalCost < total.value)) same = false;
                }
                continue;
            }
            int32_t q = arrivedWith;
            const HandlingCost total =
                HandlingCost(cost) + node->EvaluateCost(task, target, path, neighbour, q, ignoredLevel);
            if (!total.IsFinite() || q <= 0) continue;
            if (known && !(total.value < Of(neighbour).arrivalCost)) {
                if (!(Of(neighbour).arrivalCost < total.value)) same = false;
                continue;
            }
            if (!known) reached.push_back(neighbour);
            SetArrival(neighbour, total.value, q, node);
            open.push({total.value, neighbour});
        }
    }
    (void)exclusions;
    // A node left waiting was reached no cheaper than the target: a way into
    // it dearer than the target's cannot end cheaper.
    for (HandlingNode* node : reached) {
        if (node == start) continue;
        SetCeiling(node, std::min(Of(node).arrivalCost, bound));
        // A node reached at the target's cost may have been expanded or not.
        if (node != target && Of(node).arrivalCost == bound) same = false;
    }
    WalkIsSearch() = same && bound < std::numeric_limits<float>::infinity();
    if (WalkIsSearch())
        for (HandlingNode* node = target; node; node = Of(node).arrivalFrom) Of(node).routeStamp = Stamp();
    return bound;
}

bool RouteSearchState::TurnsDown(const HandlingNode* node, const HandlingCost& accumulated) {
    if (!(accumulated < BestFound())) return true;
    const float* ceiling = Ceiling(node);
    return ceiling ? *ceiling < accumulated.value : CeilingBound() < accumulated.value;
}

void RouteSearchState::FollowArrival(HandlingNode::Path& path, HandlingNode* node,
                                     std::vector<HandlingNode*>& missing) {
    // The way into the node is the way into the node it came from, that one included.
    HandlingNode* from = Of(node).arrivalFrom;
    missing.clear();
    for (HandlingNode* n = from; n; n = Of(n).arrivalFrom) {
        const size_t depth = size_t(Of(n).arrivalDepth);
        while (path.size() > depth + 1) path.pop_back();
        if (path.size() == depth + 1) {
            if (path.back() == n) break;
            path.pop_back();
        }
        missing.push_back(n);
    }
    if (!from) path.clear();
    for (auto n = missing.rbegin(); n != missing.rend(); ++n) path.push_back(*n);
}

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
    RouteSearchState::Begin();
    // An excluded node counts as reached at no cost, so no route passes it.
    for (HandlingNode* node : exclusions) RouteSearchState::SetTable(node, HandlingCost(0.0f));
    BestFound() = HandlingCost::Unreachable;
    CeilingBound() = std::numeric_limits<float>::infinity();
    RouteSearchState::WalkIsSearch() = false;
    if (task && quantity > 0 && target != this) {
        try {
            CeilingBound() = RouteSearchState::FindCeilings(task, this, target, quantity, exclusions);
        } catch (...) {
            // The walk failed in a node's cost: the search proper meets the same failure.
            RouteSearchState::ForgetCeilings();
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
    // Only the start of the search is exempt from the table: a node met again
    // through hops that cost nothing is pruned like any other, or such hops
    // would pass excluded nodes and make the search exponential.
    if (!path.empty()) {
        const HandlingCost* found = RouteSearchState::Table(this);
        if (found && !found->infinite && found->value <= accumulated.value) return HandlingCost::Unreachable;
        const float* ceiling = RouteSearchState::Ceiling(this);
        if (ceiling ? *ceiling < accumulated.value : CeilingBound() < accumulated.value)
            return HandlingCost::Unreachable;
    }
    if (this == target) {
        if (path.empty()) return HandlingCost::Unreachable;
        RouteSearchState::SetTable(this, accumulated);
        const HandlingCost total = accumulated + EvaluateCost(task, target, path, nullptr, quantity, blockLevel);
        if (total < BestFound()) BestFound() = total;
        return total;
    }
    RouteSearchState::SetTable(this, accumulated);

    Expansion expansion(m_inSearch);
    HandlingCost best = HandlingCost::Unreachable;
    int32_t bestQuantity = 0, bestLevel = 0;
    auto links = m_links.find(task->GetHandlingCategory());
    if (links != m_links.end()) {
        const std::vector<HandlingNode*>& neighbours = links->second;
        for (size_t i = 0; i < neighbours.size(); ++i) {
            HandlingNode* neighbour = neighbours[i];
            // Past the start, a neighbour that would turn down any exchange
            // cost is not asked for one: the answer is the same, found without
            // asking. (A node refuses for a reason of its own, whatever the
            // neighbour, so its block level is raised by the others it asks.)
            if (!path.empty() && RouteSearchState::TurnsDown(neighbour, accumulated)) continue;
            int32_t q = quantity, subLevel = 0;
            const HandlingCost total = accumulated + EvaluateCost(task, target, path, neighbour, q, blockLevel);
            if (!(total < BestFound())) continue;
            if (RouteSearchState::LeadsAway(this, neighbour)) continue;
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

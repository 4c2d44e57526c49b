#include "Mechanics/Logistics/Handling/HandlingNode.h"
#include <algorithm>
#include <limits>
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Serializer.h"

namespace Build {

// The running search's own records on the nodes: the route table of best
// costs (one for the process, as every search shares it), the ceilings and
// the cheapest-first walk's arrivals. Each search takes a new stamp, so that
// a record of an earlier search reads as none, without emptying anything.
//
// An exchange's cost may depend on the way a route came in: on the node it
// came from (whether that one started the route, and the start itself). A
// node whose cost looked at the way is followed from each node it is come to
// from, each time at the cheapest arrival from there: a dearer way in can go
// on more cheaply. The others are followed at their cheapest arrival only.
struct RouteSearchState {
    // One arrival at a node from the node before it, the cheapest the walk
    // found, along the way that arrival took (through `fromArrival`); the
    // search's route table keeps the best cost of a node that looks at the way
    // per arrival, too.
    struct Arrival {
        HandlingNode* node = nullptr;
        HandlingNode* from = nullptr;
        int32_t fromArrival = -1, nextOfNode = -1;
        float cost = 0.0f;
        int32_t quantity = 0;
        // Hops from the start along the arrival's way.
        int32_t depth = 0;
        bool walked = false, expanded = false, tabled = false;
        // On the walk's way to the target.
        bool onRoute = false;
        HandlingCost table;
    };

    static uint32_t& Stamp() {
        static uint32_t stamp = 0;
        return stamp;
    }
    // Kept from one search to the next, emptied, not reallocated (and not a
    // local static: the walk asks for it at every step).
    static std::vector<Arrival> arrivals;
    static std::vector<Arrival>& Arrivals() { return arrivals; }
    // A node expanded again asks for its arrival at each linked node every
    // time: they are kept per link, found once in the linked nodes' lists.
    static std::vector<int32_t> outArrivals;
    static void Begin() {
        // A stamp that wrapped would make old records look new: start afresh.
        if (++Stamp() == 0) Stamp() = 1;
        Arrivals().clear();
        outArrivals.clear();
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
    // answer reaches a node dearer than its cheapest way in (from the same
    // node, for a node that looks at the way), so a dearer arrival is not
    // followed: the depth-first search then expands each node at about its
    // cheapest arrival only, instead of once per cheaper way it happens upon.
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
    static bool LooksAtWay(const HandlingNode* node) { return Of(node).wayStamp == Stamp(); }
    // The arrival at the node from `from`, made when missing; `look` false
    // when there can be none yet.
    static int32_t ArrivalFrom(HandlingNode* node, HandlingNode* from, bool look = true) {
        Scratch& s = Of(node);
        if (!HasArrival(node)) {
            s.arrivalStamp = Stamp();
            s.firstArrival = s.bestArrival = s.outArrivals = -1;
            s.expanded = false;
        }
        std::vector<Arrival>& all = Arrivals();
        if (look)
            for (int32_t a = s.firstArrival; a >= 0; a = all[size_t(a)].nextOfNode)
                if (all[size_t(a)].from == from) return a;
        all.emplace_back();
        Arrival& arrival = all.back();
        arrival.node = node;
        arrival.from = from;
        arrival.nextOfNode = s.firstArrival;
        return s.firstArrival = int32_t(all.size() - 1);
    }
    static const Arrival* FindArrival(const HandlingNode* node, const HandlingNode* from) {
        if (!HasArrival(node)) return nullptr;
        const std::vector<Arrival>& all = Arrivals();
        for (int32_t a = Of(node).firstArrival; a >= 0; a = all[size_t(a)].nextOfNode)
            if (all[size_t(a)].from == from) return &all[size_t(a)];
        return nullptr;
    }
    static float BestCost(const HandlingNode* node) { return Of(node).bestCost; }
    static void SetBest(HandlingNode* node, int32_t arrival) {
        Of(node).bestArrival = arrival;
        Of(node).bestCost = Arrivals()[size_t(arrival)].cost;
    }
    // The ceiling of an arrival at the node from `from`: the node's own, or
    // for a node that looks at the way the one of the arrival from there.
    static float CeilingOf(const HandlingNode* node, const HandlingNode* from);
    // Turns the path of the arrival expanded last into the way this one took:
    // back to where both ways part, then down the new one. The arrivals of a
    // way were all expanded, so they no longer change.
    static void FollowArrival(HandlingNode::Path& path, std::vector<int32_t>& way, int32_t arrival,
                              std::vector<int32_t>& missing);
    // The walk's path, filled in only when a cost looks at it: most costs do
    // not, and a way rebuilt is as long as the route so far.
    static std::vector<int32_t>& Way() {
        static std::vector<int32_t> way;
        return way;
    }
    static int32_t& PendingArrival() {
        static int32_t pending = -1;
        return pending;
    }
    static void FillWay(HandlingNode::Path& path) {
        static std::vector<int32_t> missing;
        FollowArrival(path, Way(), PendingArrival(), missing);
    }
    // Whether the search would follow no arrival at the node from `from` at
    // the cost or any dearer one: above its ceiling, or not below the best
    // route found.
    static bool TurnsDown(const HandlingNode* node, const HandlingNode* from, const HandlingCost& accumulated);
    // Ceilings of a walk that failed are forgotten.
    static void ForgetCeilings() {
        Begin();
        WalkIsSearch() = false;
    }

    // Whether the walk's ways are the search's: the walk reached the target,
    // and no exchange it asked for met another arrival at the node (from the
    // same node, for one that looks at the way) or the target's cost at an
    // equal cost. The depth-first search then arrives at each node it expands
    // along the way the walk took there, at the walk's cost and quantity, as
    // any other arrival exceeds its ceiling; and it goes on from there to the
    // nodes the walk went on to. So it reaches the target only along the
    // walk's way to it.
    static bool& WalkIsSearch() {
        static bool same = false;
        return same;
    }
    // Whether the search, the walk's ways being its own, can skip the arrival
    // at the neighbour from the node: the walk went that way, but not towards
    // the target, so no route past the neighbour ends there.
    static bool LeadsAway(const HandlingNode* node, const HandlingNode* neighbour) {
        if (!WalkIsSearch() || !HasArrival(neighbour) || Of(neighbour).bestArrival < 0) return false;
        const Arrival* walked =
            LooksAtWay(neighbour) ? FindArrival(neighbour, node) : &Arrivals()[size_t(Of(neighbour).bestArrival)];
        return walked && walked->walked && walked->from == node && !walked->onRoute;
    }

    static float FindCeilings(const std::shared_ptr<HandlingTask>& task, HandlingNode* start, HandlingNode* target,
                              int32_t quantity);
};

std::vector<RouteSearchState::Arrival> RouteSearchState::arrivals;
std::vector<int32_t> RouteSearchState::outArrivals;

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

// The cheapest-first walk that sets the ceilings: each arrival is expanded
// once, at its cheapest cost, along the way it took (its path and the
// quantity left on it), with the costs the search itself would ask for; a
// node whose costs do not look at the way is expanded at its cheapest arrival
// only. A node already expanded was reached at no more than the arrival
// expanded now (costs are never negative), so no step goes back to it, unless
// it looks at the way and the step comes from elsewhere. The walk stops once
// the target is reached: the search follows nothing dearer than that route
// (the bound answered), so nothing dearer needs a ceiling.
float RouteSearchState::FindCeilings(const std::shared_ptr<HandlingTask>& task, HandlingNode* start,
                                     HandlingNode* target, int32_t quantity) {
    // Kept from one walk to the next, emptied, not reallocated.
    static std::vector<HandlingNode*> reached;
    reached.clear();
    using Entry = std::pair<float, int32_t>;
    static std::vector<Entry> openEntries;
    openEntries.clear();
    auto later = [](const Entry& a, const Entry& b) { return a.first > b.first; };
    auto push = [&](float cost, int32_t arrival) {
        openEntries.emplace_back(cost, arrival);
        std::push_heap(openEntries.begin(), openEntries.end(), later);
    };
    std::vector<Arrival>& all = Arrivals();
    {
        const int32_t first = ArrivalFrom(start, nullptr);
        all[size_t(first)].quantity = quantity;
        SetBest(start, first);
        push(0.0f, first);
    }
    reached.push_back(start);
    const int category = task->GetHandlingCategory();
    HandlingNode::Path path;
    Way().clear();
    int32_t ignoredLevel = 0;
    float bound = std::numeric_limits<float>::infinity();
    bool same = true;
    // The exchange's cost along the arrival's way; notes whether it looked at the way.
    auto costOf = [&](HandlingNode* node, HandlingNode* neighbour, int32_t& q) {
        path.ForgetRead();
        const HandlingCost c = node->EvaluateCost(task, target, path, neighbour, q, ignoredLevel);
        if (path.WasRead() && neighbour && !path.empty()) Of(node).wayStamp = Stamp();
        return c;
    };
    while (!openEntries.empty()) {
        std::pop_heap(openEntries.begin(), openEntries.end(), later);
        const auto [cost, index] = openEntries.back();
        openEntries.pop_back();
        if (all[size_t(index)].expanded || cost > all[size_t(index)].cost) continue;
        HandlingNode* node = all[size_t(index)].node;
        // A node that looks not at the way goes on from its cheapest arrival alone.
        if (Of(node).expanded && !LooksAtWay(node)) continue;
        all[size_t(index)].expanded = true;
        Of(node).expanded = true;
        const bool lookedAtWay = LooksAtWay(node);
        const int32_t arrivedWith = all[size_t(index)].quantity;
        PendingArrival() = index;
        path.Defer(&FillWay, size_t(all[size_t(index)].depth), start, all[size_t(index)].from);
        if (node == target) {
            int32_t q = arrivedWith;
            // A target that refuses every arrival bounds nothing.
            if (node->EvaluateCost(task, target, path, nullptr, q, ignoredLevel).IsFinite()) bound = cost;
            break;
        }
        auto links = node->GetLinks().find(category);
        if (links == node->GetLinks().end()) continue;
        const std::vector<HandlingNode*>& neighbours = links->second;
        // Only a node expanded again can have come to a neighbour before.
        int32_t out = -1;
        if (lookedAtWay) {
            out = Of(node).outArrivals;
            if (out < 0) {
                out = Of(node).outArrivals = int32_t(outArrivals.size());
                for (HandlingNode* neighbour : neighbours) {
                    const Arrival* before = FindArrival(neighbour, node);
                    outArrivals.push_back(before ? int32_t(before - all.data()) : -1);
                }
            }
        }
        for (size_t link = 0; link < neighbours.size(); ++link) {
            HandlingNode* neighbour = neighbours[link];
            const bool known = HasArrival(neighbour) && Of(neighbour).bestArrival >= 0;
            // Excluded nodes are in the route table before the search starts;
            // the start is being expanded whenever the search could come back.
            if (Table(neighbour) || neighbour == start) continue;
            if (known && Of(neighbour).expanded) {
                if (LooksAtWay(neighbour)) {
                    // A route passes a node once.
                    path.Fill();
                    if (Of(neighbour).onWayStamp == Stamp()) continue;
                } else {
                    // A node expanded earlier was reached more cheaply than
                    // this one, unless at the same cost: only then can an
                    // exchange to it cost as much as its arrival.
                    if (same && !(BestCost(neighbour) < cost)) {
                        int32_t q = arrivedWith;
                        const HandlingCost total = HandlingCost(cost) + costOf(node, neighbour, q);
                        if (total.IsFinite() && q > 0 && !(BestCost(neighbour) < total.value)) same = false;
                    }
                    continue;
                }
            }
            int32_t q = arrivedWith;
            const HandlingCost total = HandlingCost(cost) + costOf(node, neighbour, q);
            if (!total.IsFinite() || q <= 0) continue;
            if (known && !(total.value < BestCost(neighbour)) && !(BestCost(neighbour) < total.value)) same = false;
            int32_t at;
            if (out < 0) {
                at = ArrivalFrom(neighbour, node, false);
            } else {
                int32_t& kept = outArrivals[size_t(out) + link];
                // None at this link yet: one made at the same neighbour's other link counts.
                if (kept < 0) kept = ArrivalFrom(neighbour, node);
                at = kept;
            }
            Arrival& arrival = all[size_t(at)];
            if (arrival.walked && !(total.value < arrival.cost)) {
                if (!(arrival.cost < total.value)) same = false;
                continue;
            }
            if (!arrival.walked && !known) reached.push_back(neighbour);
            // Before the arrival's cost changes: it may be the best one.
            const bool best = !known || total.value < BestCost(neighbour);
            arrival.walked = true;
            arrival.cost = total.value;
            arrival.quantity = q;
            arrival.fromArrival = index;
            arrival.depth = all[size_t(index)].depth + 1;
            // Another node's dearer arrivals wait until it looks at the way.
            if (best) SetBest(neighbour, at);
            if (best || LooksAtWay(neighbour)) push(total.value, at);
        }
        if (!lookedAtWay && LooksAtWay(node))
            for (int32_t a = Of(node).firstArrival; a >= 0; a = all[size_t(a)].nextOfNode)
                if (all[size_t(a)].walked && !all[size_t(a)].expanded) push(all[size_t(a)].cost, a);
    }
    // A node left waiting was reached no cheaper than the target: a way into
    // it dearer than the target's cannot end cheaper.
    for (HandlingNode* node : reached) {
        if (node == start) continue;
        SetCeiling(node, std::min(BestCost(node), bound));
        // A node reached at the target's cost may have been expanded or not.
        if (node != target && BestCost(node) == bound) same = false;
    }
    WalkIsSearch() = same && bound < std::numeric_limits<float>::infinity();
    if (WalkIsSearch())
        for (int32_t a = Of(target).bestArrival; a >= 0; a = all[size_t(a)].fromArrival) all[size_t(a)].onRoute = true;
    return bound;
}

float RouteSearchState::CeilingOf(const HandlingNode* node, const HandlingNode* from) {
    if (LooksAtWay(node)) {
        const Arrival* arrival = FindArrival(node, from);
        return arrival && arrival->walked ? std::min(arrival->cost, CeilingBound()) : CeilingBound();
    }
    const float* ceiling = Ceiling(node);
    return ceiling ? *ceiling : CeilingBound();
}

bool RouteSearchState::TurnsDown(const HandlingNode* node, const HandlingNode* from, const HandlingCost& accumulated) {
    if (!(accumulated < BestFound())) return true;
    return CeilingOf(node, from) < accumulated.value;
}

void RouteSearchState::FollowArrival(HandlingNode::Path& path, std::vector<int32_t>& way, int32_t arrival,
                                     std::vector<int32_t>& missing) {
    // The way to the arrival is the way to the one it came from, that one included.
    // The nodes on it are marked, so that a step asks whether it goes back
    // along the way without a look through it.
    const std::vector<Arrival>& all = Arrivals();
    auto pop = [&] {
        Of(all[size_t(way.back())].node).onWayStamp = 0;
        way.pop_back();
        path.pop_back();
    };
    missing.clear();
    int32_t a = all[size_t(arrival)].fromArrival;
    for (; a >= 0; a = all[size_t(a)].fromArrival) {
        const size_t depth = size_t(all[size_t(a)].depth);
        while (way.size() > depth + 1) pop();
        if (way.size() == depth + 1) {
            if (way.back() == a) break;
            pop();
        }
        missing.push_back(a);
    }
    if (a < 0)
        while (!way.empty()) pop();
    for (auto m = missing.rbegin(); m != missing.rend(); ++m) {
        way.push_back(*m);
        path.push_back(all[size_t(*m)].node);
        Of(all[size_t(*m)].node).onWayStamp = Stamp();
    }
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
            CeilingBound() = RouteSearchState::FindCeilings(task, this, target, quantity);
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
    using State = RouteSearchState;
    if (!task || quantity <= 0 || m_inSearch || !accumulated.IsFinite()) return HandlingCost::Unreachable;
    // A node that looks at the way keeps its best cost per node it came from.
    const bool perWay = !path.empty() && this != target && State::LooksAtWay(this);
    int32_t arrival = -1;
    // Only the start of the search is exempt from the table: a node met again
    // through hops that cost nothing is pruned like any other, or such hops
    // would pass excluded nodes and make the search exponential.
    if (!path.empty()) {
        HandlingNode* from = path.Base::back();
        const HandlingCost* found = State::Table(this);
        if (found && !found->infinite && found->value <= accumulated.value) return HandlingCost::Unreachable;
        if (perWay) {
            arrival = State::ArrivalFrom(this, from);
            const State::Arrival& a = State::Arrivals()[size_t(arrival)];
            if (a.tabled && !a.table.infinite && a.table.value <= accumulated.value) return HandlingCost::Unreachable;
        }
        if (State::CeilingOf(this, from) < accumulated.value) return HandlingCost::Unreachable;
    }
    if (this == target) {
        if (path.empty()) return HandlingCost::Unreachable;
        State::SetTable(this, accumulated);
        const HandlingCost total = accumulated + EvaluateCost(task, target, path, nullptr, quantity, blockLevel);
        if (total < BestFound()) BestFound() = total;
        return total;
    }
    if (perWay) {
        State::Arrival& a = State::Arrivals()[size_t(arrival)];
        a.tabled = true;
        a.table = accumulated;
    } else {
        State::SetTable(this, accumulated);
    }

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
            if (!path.empty() && State::TurnsDown(neighbour, this, accumulated)) continue;
            int32_t q = quantity, subLevel = 0;
            const HandlingCost total = accumulated + EvaluateCost(task, target, path, neighbour, q, blockLevel);
            if (!(total < BestFound())) continue;
            if (State::LeadsAway(this, neighbour)) continue;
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

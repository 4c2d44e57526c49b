#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <stdexcept>
#include "LogisticsTestSupport.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include "Tools/Toolbox.h"

using namespace Build;
using namespace LogisticsTest;

namespace {

// A node whose exchange costs are given per neighbour.
class GraphNode : public HandlingNode {
public:
    int GetNodeKind() const override { return KindHandler; }
    void StartAdd(HandlingTransaction&, HandlingNode*) override {}
    void EndAdd(HandlingTransaction&, HandlingNode*) override {}
    void CancelAdd(HandlingTransaction&, HandlingNode*) override {}
    void StartRemove(HandlingTransaction&, HandlingNode*) override {}
    void EndRemove(HandlingTransaction&, HandlingNode*) override {}
    void CancelRemove(HandlingTransaction&, HandlingNode*) override {}
    Point GetPosition() const override { return Point(); }
    HandlingCost EvaluateCost(const std::shared_ptr<HandlingTask>&, HandlingNode*, const Path& path,
                              HandlingNode* neighbour, int32_t& quantity, int32_t& blockLevel) override {
        if (neighbour) ++expansions;
        if (neighbour && neighbour == throwTowards) throw std::runtime_error("no way");
        quantity = std::min(quantity, limit);
        blockLevel = std::max(blockLevel, raise);
        if (!neighbour) return HandlingCost(0.0f);
        auto found = costs.find(neighbour);
        // A way in through the toll's node, or from the start, costs more.
        float way = fromStart > 0.0f && path.size() == 1 ? fromStart : 0.0f;
        if (tollAfter && !path.empty()) {
            // The way's ends read as such, then from a copy, which holds the
            // whole way, as a node may keep one.
            HandlingNode* const last = path.back();
            HandlingNode* const first = path.front();
            const size_t length = path.size();
            const Path whole(path);
            EXPECT_EQ(whole.back(), last);
            EXPECT_EQ(whole.front(), first);
            EXPECT_EQ(whole.size(), length);
            if (last == tollAfter) way += toll;
        }
        return HandlingCost((found == costs.end() ? defaultCost : found->second) + way);
    }
    HandlingCost FindRoute(const std::shared_ptr<HandlingTask>& task, HandlingNode*& next, HandlingNode* target,
                           Path& path, int32_t& quantity, HandlingCost accumulated, int32_t& blockLevel) override {
        ++visits;
        return HandlingNode::FindRoute(task, next, target, path, quantity, accumulated, blockLevel);
    }

    void Link(GraphNode& to, float cost) {
        AddLink(&to, M2);
        costs[&to] = cost;
    }

    std::map<const HandlingNode*, float> costs;
    float defaultCost = 1.0f;
    int32_t limit = 1000;
    int32_t raise = 0;
    const HandlingNode* tollAfter = nullptr;
    float toll = 0.0f, fromStart = 0.0f;
    HandlingNode* throwTowards = nullptr;
    int visits = 0, expansions = 0;
};

struct RouteSearch : ::testing::Test {
    LogisticsFixture f;
    std::shared_ptr<HandlingTask> Task(int32_t quantity) {
        return std::make_shared<HandlingTask>(*f.logistics, Cement, quantity, 2, nullptr, nullptr);
    }
    struct Result {
        HandlingCost cost;
        HandlingNode* next;
        int32_t quantity, level;
    };
    Result Search(HandlingNode& start, HandlingNode& target, int32_t quantity,
                  const std::vector<HandlingNode*>& exclusions = {}) {
        Result r{HandlingCost(), nullptr, 0, 0};
        r.cost = start.EvaluateRoute(Task(quantity), r.next, exclusions, &target, r.quantity, r.level);
        return r;
    }
};

} // namespace

// A storage, a handler and a sub-task node linked by Logistics itself.
TEST_F(RouteSearch, StorageThroughHandlerToSubTask) {
    ActorModelExRegistry::GetInstance().Clear();
    WriteModel("Barrow", R"(<COST horizontal="1" upward="2" downward="1"/><HANDLED category="M2" quantity="8"/>)");
    TestStorage storage(*f.logistics, true, true, Point(0, 0, 0));
    storage.stock[Cement].stored = 10;
    storage.Open({M2});
    TestHandler handler(*f.logistics, "Barrow", Point(3, 0, 4));
    handler.LoadModel(true);
    TestSubTaskNode site(nullptr, Point(3, 0, 10));
    f.logistics->RegisterHandlingNode(&site);

    EXPECT_TRUE(storage.IsLinkedTo(&handler, M2));
    EXPECT_TRUE(handler.IsLinkedTo(&storage, M2));
    EXPECT_TRUE(handler.IsLinkedTo(&site, M2));
    EXPECT_FALSE(storage.IsLinkedTo(&site, M2)); // storages exchange with handlers only
    EXPECT_FALSE(storage.IsLinkedTo(&handler, M1));

    auto task = std::make_shared<HandlingTask>(*f.logistics, Cement, 10, 2, nullptr, &site);
    HandlingNode* next = nullptr;
    int32_t quantity = 0, level = 0;
    HandlingCost cost = storage.EvaluateRoute(task, next, {&storage}, &site, quantity, level);
    // 10 for taking from the storage, 6 for the handler's trip to the site,
    // nothing for ending there.
    EXPECT_EQ(next, &handler);
    EXPECT_FALSE(cost.infinite);
    EXPECT_FLOAT_EQ(cost.value, 16.0f);
    EXPECT_EQ(quantity, 8); // what the handler carries at once
    EXPECT_EQ(level, 2);

    // Without stock the storage refuses at once.
    storage.stock[Cement].stored = 0;
    cost = storage.EvaluateRoute(task, next, {}, &site, quantity, level = 0);
    EXPECT_TRUE(cost.infinite);
    EXPECT_EQ(next, nullptr);
    EXPECT_EQ(quantity, 0);
    EXPECT_EQ(level, 1);
    f.logistics->UnregisterHandlingNode(&site);
}

TEST_F(RouteSearch, NoRouteAtAll) {
    GraphNode a, b;
    a.Link(b, 1);
    // The start is the target; nothing to book.
    Result r = Search(a, a, 5);
    EXPECT_TRUE(r.cost.infinite);
    EXPECT_EQ(r.next, nullptr);
    r = Search(a, b, 0);
    EXPECT_TRUE(r.cost.infinite);
    EXPECT_EQ(r.next, nullptr);
    EXPECT_EQ(a.expansions, 0);
}

TEST_F(RouteSearch, CyclesEndAndRefusalsAreReported) {
    GraphNode a, b, target;
    a.Link(b, 1);
    b.Link(a, 1);
    a.raise = 1; // a refusal of the start reaches the caller
    Result r = Search(a, target, 5);
    EXPECT_TRUE(r.cost.infinite);
    EXPECT_EQ(r.next, nullptr);
    EXPECT_EQ(r.quantity, 0);
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(a.visits, 2); // b came back to a, which was being expanded
    EXPECT_FALSE(a.IsInSearch());
    EXPECT_FALSE(b.IsInSearch());
}

TEST_F(RouteSearch, CheapestRouteItsFirstHopAndItsQuantity) {
    GraphNode s, a, b, c, target;
    s.Link(a, 4);
    s.Link(b, 1);
    a.Link(target, 1);
    b.Link(c, 1);
    c.Link(target, 1);
    b.limit = 3;
    Result r = Search(s, target, 10);
    EXPECT_EQ(r.next, &b);
    EXPECT_FLOAT_EQ(r.cost.value, 3.0f);
    EXPECT_EQ(r.quantity, 3);

    // Equal totals keep the neighbour linked first.
    s.costs[&b] = 3;
    r = Search(s, target, 10);
    EXPECT_EQ(r.next, &a);
    EXPECT_FLOAT_EQ(r.cost.value, 5.0f);
    EXPECT_EQ(r.quantity, 10);
}

TEST_F(RouteSearch, ANodeIsFollowedOnlyAtItsCheapestArrival) {
    // a is linked first at 10, then reached through b at 1 + viaB.
    const struct {
        float viaB;
        float cost;
    } cases[] = {{1, 4}, {9, 12}};
    for (const auto& c : cases) {
        GraphNode s, a, b, x, target;
        s.Link(a, 10);
        s.Link(b, c.viaB);
        b.Link(a, 1);
        a.Link(x, 1);
        x.Link(target, 1);
        Result r = Search(s, target, 5);
        EXPECT_FLOAT_EQ(r.cost.value, c.cost) << c.viaB;
        // Once by the cheapest-first walk that bounds the search, once by the search.
        EXPECT_EQ(a.expansions, 2) << c.viaB;
        EXPECT_EQ(x.visits, 1) << c.viaB << ": a dearer arrival at a is not followed, an equal one not again";
    }
}

// The walk went to d and e, cheaper than the target, without reaching it
// that way: the search does not follow them again.
TEST_F(RouteSearch, AWayThatLeadsAwayIsNotFollowedAgain) {
    GraphNode s, d, e, m, target;
    s.Link(d, 1);
    d.Link(e, 1.5f);
    e.Link(s, 0.5f);
    s.Link(m, 2);
    m.Link(target, 2);
    Result r = Search(s, target, 5);
    EXPECT_EQ(r.next, &m);
    EXPECT_FLOAT_EQ(r.cost.value, 4.0f);
    EXPECT_EQ(d.expansions, 1) << "asked once, by the walk";
    EXPECT_EQ(d.visits, 0);
    EXPECT_EQ(e.visits, 0);
    // Reached as cheaply another way, d is followed again: the search could
    // arrive there along a way the walk did not take.
    GraphNode k;
    s.Link(k, 0.5f);
    k.Link(d, 0.5f);
    d.expansions = 0;
    r = Search(s, target, 5);
    EXPECT_EQ(r.next, &m);
    EXPECT_EQ(d.expansions, 2);
}

// x goes on to the target for nothing when it was come to from b, for 10
// otherwise: the way in through b costs more but the route less, whichever
// way the start links first.
TEST_F(RouteSearch, ADearerWayInThatGoesOnMoreCheaplyIsFound) {
    for (bool bFirst : {true, false}) {
        GraphNode s, a, b, x, target;
        if (bFirst) s.Link(b, 1);
        s.Link(a, 1);
        if (!bFirst) s.Link(b, 1);
        a.Link(x, 1);
        b.Link(x, 4);
        x.Link(target, 0);
        x.tollAfter = &a;
        x.toll = 10;
        Result r = Search(s, target, 5);
        EXPECT_EQ(r.next, &b) << bFirst;
        EXPECT_FLOAT_EQ(r.cost.value, 5.0f) << bFirst;
        EXPECT_EQ(r.quantity, 5) << bFirst;
    }
}

// x, first come to from a, reaches n dearly; come to again from b it reaches
// n more cheaply, and n must go on from there, though m's dearer route ends
// before n's first arrival comes up.
TEST_F(RouteSearch, ACheaperArrivalAlongADearerWayInGoesOn) {
    GraphNode s, a, b, m, x, n, target;
    s.Link(a, 1);
    s.Link(b, 1);
    s.Link(m, 3);
    a.Link(x, 1);
    b.Link(x, 2);
    x.Link(n, 1);
    x.tollAfter = &a;
    x.toll = 10;
    n.Link(target, 1);
    m.Link(target, 3);
    Result r = Search(s, target, 5);
    EXPECT_EQ(r.next, &b);
    EXPECT_FLOAT_EQ(r.cost.value, 5.0f);
}

TEST_F(RouteSearch, ExcludedNodesAreNeitherPassedNorReached) {
    GraphNode s, a, b, target;
    s.Link(a, 1);
    s.Link(b, 5);
    a.Link(target, 1);
    b.Link(target, 1);
    Result r = Search(s, target, 5, {&s, &a});
    EXPECT_EQ(r.next, &b); // the start may be excluded itself
    EXPECT_FLOAT_EQ(r.cost.value, 6.0f);
    r = Search(s, target, 5, {&target});
    EXPECT_TRUE(r.cost.infinite);
    // Not even through hops that cost nothing.
    s.costs[&a] = 0;
    a.costs[&target] = 0;
    s.costs[&b] = 0;
    b.costs[&target] = 0;
    r = Search(s, target, 5, {&a, &b});
    EXPECT_TRUE(r.cost.infinite);
}

TEST_F(RouteSearch, AFailingCostClearsTheSearchMarks) {
    GraphNode a, b, c, target;
    a.Link(b, 1);
    b.Link(c, 1);
    c.Link(target, 1);
    c.throwTowards = &target;
    EXPECT_THROW(Search(a, target, 5), std::runtime_error);
    for (GraphNode* node : {&a, &b, &c}) EXPECT_FALSE(node->IsInSearch());
    c.throwTowards = nullptr;
    EXPECT_FLOAT_EQ(Search(a, target, 5).cost.value, 3.0f);
}

// Hundreds of handlers, each linked to every other at no cost: the search
// ends, expanding every node a bounded number of times.
TEST_F(RouteSearch, ZeroCostHopsEnd) {
    constexpr int Count = 300;
    std::vector<std::unique_ptr<GraphNode>> nodes;
    for (int i = 0; i < Count; ++i) nodes.push_back(std::make_unique<GraphNode>());
    for (auto& from : nodes) {
        from->defaultCost = 0;
        for (auto& to : nodes)
            if (from != to) from->AddLink(to.get(), M2);
    }
    GraphNode target;
    nodes.back()->Link(target, 0);
    Result r = Search(*nodes.front(), target, 5);
    EXPECT_FALSE(r.cost.infinite);
    EXPECT_FLOAT_EQ(r.cost.value, 0.0f);
    for (auto& node : nodes) EXPECT_LE(node->visits, Count) << "a node was reached more often than it has neighbours";
}

namespace {

// The search step by step as written, with no bound on the best route found so
// far: what the search must answer on any graph.
struct PlainSearch {
    std::shared_ptr<HandlingTask> task;
    std::map<const HandlingNode*, HandlingCost> table;
    std::set<const HandlingNode*> inSearch;

    HandlingCost Find(GraphNode* n, HandlingNode*& next, GraphNode* target, HandlingNode::Path& path, int32_t& quantity,
                      HandlingCost accumulated, int32_t& level) {
        if (quantity <= 0 || inSearch.count(n) || !accumulated.IsFinite()) return HandlingCost::Unreachable;
        auto found = table.find(n);
        if (!path.empty() && found != table.end() && !found->second.infinite &&
            found->second.value <= accumulated.value)
            return HandlingCost::Unreachable;
        if (n == target) {
            if (path.empty()) return HandlingCost::Unreachable;
            table[n] = accumulated;
            return accumulated + n->EvaluateCost(task, target, path, nullptr, quantity, level);
        }
        table[n] = accumulated;
        inSearch.insert(n);
        HandlingCost best = HandlingCost::Unreachable;
        int32_t bestQuantity = 0, bestLevel = 0;
        auto links = n->GetLinks().find(M2);
        if (links != n->GetLinks().end())
            for (HandlingNode* v : links->second) {
                int32_t q = quantity, sub = 0;
                HandlingCost total = accumulated + n->EvaluateCost(task, target, path, v, q, level);
                if (!total.IsFinite()) continue;
                HandlingNode* subNext = nullptr;
                path.push_back(n);
                HandlingCost r = Find(static_cast<GraphNode*>(v), subNext, target, path, q, total, sub);
                path.pop_back();
                if (r < best) {
                    next = v;
                    best = r;
                    bestQuantity = q;
                    bestLevel = sub;
                }
            }
        quantity = std::min(bestQuantity, quantity);
        level = std::max(bestLevel, level);
        inSearch.erase(n);
        return best;
    }
};

// The cheapest of all routes that pass no node twice, each tried in full.
HandlingCost CheapestOfAll(const std::shared_ptr<HandlingTask>& task, GraphNode* n, GraphNode* target,
                           HandlingNode::Path& path, int32_t quantity, HandlingCost accumulated,
                           const std::vector<HandlingNode*>& exclusions) {
    if (quantity <= 0 || !accumulated.IsFinite()) return HandlingCost::Unreachable;
    if (!path.empty() && std::find(exclusions.begin(), exclusions.end(), n) != exclusions.end())
        return HandlingCost::Unreachable;
    int32_t level = 0;
    if (n == target) {
        if (path.empty()) return HandlingCost::Unreachable;
        return accumulated + n->EvaluateCost(task, target, path, nullptr, quantity, level);
    }
    HandlingCost best = HandlingCost::Unreachable;
    auto links = n->GetLinks().find(M2);
    if (links == n->GetLinks().end()) return best;
    for (HandlingNode* v : links->second) {
        if (v == n || std::find(path.Base::begin(), path.Base::end(), v) != path.Base::end()) continue;
        int32_t q = quantity;
        const HandlingCost total = accumulated + n->EvaluateCost(task, target, path, v, q, level);
        path.push_back(n);
        const HandlingCost r = CheapestOfAll(task, static_cast<GraphNode*>(v), target, path, q, total, exclusions);
        path.pop_back();
        if (r < best) best = r;
    }
    return best;
}

} // namespace

TEST_F(RouteSearch, AnswersAsTheSearchWrittenStepByStep) {
    Toolbox::SeedRandom(77);
    const float whole[] = {0, 1, 2, 3, 5, 10};
    // Small graphs where ties abound, larger ones where the search's bound
    // and ceilings cut most of the walk, and ones of costs with fractions
    // where equal costs are rare and the search follows only the walk's way
    // (small again at the end, to be checked against every route).
    for (int round = 0; round < 800; ++round) {
        const int size = round < 300 ? 9 : round < 400 ? 30 : round < 600 ? 40 : 9;
        const bool fractions = round >= 400;
        auto cost = [&] { return fractions ? Toolbox::RandomFloat(0.1f, 10.0f) : whole[Toolbox::RandomInt(0, 6)]; };
        std::vector<std::unique_ptr<GraphNode>> nodes;
        for (int i = 0; i < size; ++i) nodes.push_back(std::make_unique<GraphNode>());
        for (auto& node : nodes) {
            const int links = Toolbox::RandomInt(0, 5);
            for (int k = 0; k < links; ++k)
                node->Link(*nodes[size_t(Toolbox::RandomInt(0, size))], cost());
            node->limit = Toolbox::RandomInt(0, 3) ? 1000 : Toolbox::RandomInt(1, 8);
            node->raise = Toolbox::RandomInt(0, 3);
        }
        // Every other round, costs that depend on the way the route came.
        if (round % 2)
            for (auto& node : nodes) {
                node->tollAfter = nodes[size_t(Toolbox::RandomInt(0, size))].get();
                node->toll = cost();
                node->fromStart = float(Toolbox::RandomInt(0, 2)) * 3.0f;
            }
        std::vector<HandlingNode*> exclusions;
        if (round % 3 == 0) exclusions.push_back(nodes[size_t(Toolbox::RandomInt(1, size - 1))].get());

        auto task = Task(6);
        Result searched{HandlingCost(), nullptr, 0, 0};
        searched.cost =
            nodes[0]->EvaluateRoute(task, searched.next, exclusions, nodes.back().get(), searched.quantity, searched.level);
        PlainSearch plain{task, {}, {}};
        for (HandlingNode* node : exclusions) plain.table[node] = HandlingCost(0.0f);
        HandlingNode::Path path;
        Result expected{HandlingCost(), nullptr, 6, 0};
        expected.cost = plain.Find(nodes[0].get(), expected.next, nodes.back().get(), path, expected.quantity,
                                   HandlingCost(0.0f), expected.level);
        if (round % 2) {
            // Where a way in changes what the next exchanges cost, the search
            // may find a cheaper route than the steps above, never a dearer one.
            if (!expected.cost.infinite) {
                ASSERT_FALSE(searched.cost.infinite) << round;
                ASSERT_LE(searched.cost.value, expected.cost.value) << round;
            }
            if (size <= 9) {
                HandlingNode::Path empty;
                const HandlingCost all =
                    CheapestOfAll(task, nodes[0].get(), nodes.back().get(), empty, 6, HandlingCost(0.0f), exclusions);
                EXPECT_EQ(searched.cost.infinite, all.infinite) << round;
                if (!all.infinite) {
                    EXPECT_FLOAT_EQ(searched.cost.value, all.value) << round;
                    // The first hop answered starts such a route.
                    ASSERT_NE(searched.next, nullptr) << round;
                    int32_t q = 6, level = 0;
                    const HandlingCost first =
                        nodes[0]->EvaluateCost(task, nodes.back().get(), empty, searched.next, q, level);
                    HandlingNode::Path from{nodes[0].get()};
                    const HandlingCost onward = CheapestOfAll(task, static_cast<GraphNode*>(searched.next),
                                                              nodes.back().get(), from, q, first, exclusions);
                    EXPECT_FLOAT_EQ(onward.value, all.value) << round;
                }
            }
            continue;
        }
        ASSERT_EQ(searched.cost.infinite, expected.cost.infinite) << round;
        if (!expected.cost.infinite) {
            ASSERT_FLOAT_EQ(searched.cost.value, expected.cost.value) << round;
        }
        ASSERT_EQ(searched.next, expected.next) << round;
        ASSERT_EQ(searched.quantity, expected.quantity) << round;
        ASSERT_EQ(searched.level, expected.level) << round;
    }
}

// The handling graph's route search (depth-first, branch and bound over one
// table of best costs) on generated graphs of 50, 500 and 5,000 nodes: a site
// grid whose hops cost their length, and a random graph where half the hops
// cost nothing. Counts what each search visits: the node steps, the exchange
// costs evaluated and the steps cut short (pruned by the table, or a cycle).
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include "Mechanics/Logistics/Handling/HandlingNode.h"
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Tools/Toolbox.h"

using namespace Build;

namespace {

constexpr int Category = 1;

struct Counts {
    long visits = 0, evaluations = 0, pruned = 0;
};
Counts counts;

class BenchTask : public HandlingTask {
public:
    BenchTask() {
        m_material = 13;
        m_handlingCategory = Category;
        m_quantityToBook = 10;
    }
};

class BenchNode : public HandlingNode {
public:
    int GetNodeKind() const override { return KindHandler; }
    void StartAdd(HandlingTransaction&, HandlingNode*) override {}
    void EndAdd(HandlingTransaction&, HandlingNode*) override {}
    void CancelAdd(HandlingTransaction&, HandlingNode*) override {}
    void StartRemove(HandlingTransaction&, HandlingNode*) override {}
    void EndRemove(HandlingTransaction&, HandlingNode*) override {}
    void CancelRemove(HandlingTransaction&, HandlingNode*) override {}
    Tarnwick::Vector3D<float> GetPosition() const override { return {}; }
    HandlingCost EvaluateCost(const std::shared_ptr<HandlingTask>&, HandlingNode*, const Path&, HandlingNode* neighbour,
                              int32_t&, int32_t&) override {
        ++counts.evaluations;
        if (!neighbour) return HandlingCost(0.0f);
        const auto& links = GetLinks().at(Category);
        for (size_t i = 0; i < links.size(); ++i)
            if (links[i] == neighbour) return HandlingCost(costs[i]);
        return HandlingCost::Unreachable;
    }
    HandlingCost FindRoute(const std::shared_ptr<HandlingTask>& task, HandlingNode*& next, HandlingNode* target,
                           Path& path, int32_t& quantity, HandlingCost accumulated, int32_t& level) override {
        ++counts.visits;
        const long before = counts.evaluations;
        HandlingCost result = HandlingNode::FindRoute(task, next, target, path, quantity, accumulated, level);
        if (counts.evaluations == before) ++counts.pruned;
        return result;
    }
    void Link(BenchNode* to, float cost) {
        AddLink(to, Category);
        costs.push_back(cost);
    }
    std::vector<float> costs;
};

struct Graph {
    std::vector<std::unique_ptr<BenchNode>> nodes;
    BenchNode* start = nullptr;
    BenchNode* target = nullptr;
};

// Handlers on a square grid, each linked both ways to its four neighbours at
// about the length of the hop; the route crosses the grid corner to corner.
Graph SiteGrid(int count) {
    Graph g;
    const int side = int(std::lround(std::sqrt(double(count))));
    for (int i = 0; i < side * side; ++i) g.nodes.push_back(std::make_unique<BenchNode>());
    auto at = [&](int x, int z) { return g.nodes[size_t(z * side + x)].get(); };
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x) {
            if (x + 1 < side) {
                at(x, z)->Link(at(x + 1, z), Toolbox::RandomFloat(1.0f, 2.0f));
                at(x + 1, z)->Link(at(x, z), Toolbox::RandomFloat(1.0f, 2.0f));
            }
            if (z + 1 < side) {
                at(x, z)->Link(at(x, z + 1), Toolbox::RandomFloat(1.0f, 2.0f));
                at(x, z + 1)->Link(at(x, z), Toolbox::RandomFloat(1.0f, 2.0f));
            }
        }
    g.start = at(0, 0);
    g.target = at(side - 1, side - 1);
    return g;
}

// A site: a fifth of the nodes are storages (taking or leaving one costs 10),
// the others handlers scattered over the site; each handler is linked to its
// eight nearest handlers and four nearest storages, each storage to its eight
// nearest handlers, and the eight handlers nearest to the sub-task to it. A hop
// between handlers costs its length. The route runs from the first storage.
Graph Site(int count) {
    Graph g;
    const int storages = count / 5, handlers = count - storages - 1;
    const float side = 10.0f * std::sqrt(float(count));
    struct Place {
        float x, z;
    };
    std::vector<Place> places;
    for (int i = 0; i < count; ++i) {
        g.nodes.push_back(std::make_unique<BenchNode>());
        places.push_back({Toolbox::RandomFloat(0, side), Toolbox::RandomFloat(0, side)});
    }
    auto distance = [&](int a, int b) {
        return std::hypot(places[size_t(a)].x - places[size_t(b)].x, places[size_t(a)].z - places[size_t(b)].z);
    };
    // The k nodes of [first, last) nearest to node i, i itself left out.
    auto nearest = [&](int i, int first, int last, int k) {
        std::vector<std::pair<float, int>> all;
        for (int j = first; j < last; ++j)
            if (j != i) all.emplace_back(distance(i, j), j);
        const size_t n = std::min(all.size(), size_t(k));
        std::partial_sort(all.begin(), all.begin() + long(n), all.end());
        all.resize(n);
        return all;
    };
    const int firstHandler = storages, target = count - 1;
    for (int s = 0; s < storages; ++s)
        for (auto& h : nearest(s, firstHandler, target, 8))
            g.nodes[size_t(s)]->Link(g.nodes[size_t(h.second)].get(), 10.0f);
    for (int h = firstHandler; h < target; ++h) {
        for (auto& o : nearest(h, firstHandler, target, 8))
            g.nodes[size_t(h)]->Link(g.nodes[size_t(o.second)].get(), o.first);
        for (auto& s : nearest(h, 0, storages, 4)) g.nodes[size_t(h)]->Link(g.nodes[size_t(s.second)].get(), s.first);
    }
    for (auto& h : nearest(target, firstHandler, target, 8))
        g.nodes[size_t(h.second)]->Link(g.nodes[size_t(target)].get(), h.first);
    (void)handlers;
    g.start = g.nodes.front().get();
    g.target = g.nodes.back().get();
    return g;
}

// Every node linked to six others at random; half of the hops cost nothing.
Graph ZeroCostRandom(int count) {
    Graph g;
    for (int i = 0; i < count; ++i) g.nodes.push_back(std::make_unique<BenchNode>());
    for (auto& node : g.nodes)
        for (int k = 0; k < 6; ++k) {
            BenchNode* to = g.nodes[size_t(Toolbox::RandomInt(0, count))].get();
            if (to != node.get()) node->Link(to, Toolbox::Rand() % 2 ? 0.0f : Toolbox::RandomFloat(1.0f, 5.0f));
        }
    g.start = g.nodes.front().get();
    g.target = g.nodes.back().get();
    return g;
}

void Run(benchmark::State& state, Graph (*make)(int)) {
    Toolbox::SeedRandom(4242);
    Graph graph = make(int(state.range(0)));
    auto task = std::make_shared<BenchTask>();
    counts = Counts();
    bool found = false;
    for (auto _ : state) {
        HandlingNode* next = nullptr;
        int32_t quantity = 0, level = 0;
        HandlingCost cost = graph.start->EvaluateRoute(task, next, {}, graph.target, quantity, level);
        found = cost.IsFinite();
        benchmark::DoNotOptimize(cost);
    }
    const double searches = double(state.iterations());
    state.counters["nodes"] = double(graph.nodes.size());
    state.counters["visits"] = double(counts.visits) / searches;
    state.counters["evaluations"] = double(counts.evaluations) / searches;
    state.counters["pruned"] = double(counts.pruned) / searches;
    state.counters["visits/node"] = double(counts.visits) / searches / double(graph.nodes.size());
    state.counters["ns/visit"] =
        benchmark::Counter(double(counts.visits), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (!found) state.SkipWithError("no route");
}

void BM_RouteSearchSite(benchmark::State& state) { Run(state, &Site); }
void BM_RouteSearchGrid(benchmark::State& state) { Run(state, &SiteGrid); }
void BM_RouteSearchZeroCostHops(benchmark::State& state) { Run(state, &ZeroCostRandom); }

} // namespace

BENCHMARK(BM_RouteSearchSite)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RouteSearchGrid)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RouteSearchZeroCostHops)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

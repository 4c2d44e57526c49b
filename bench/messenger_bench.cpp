// Cost of a post to ten receivers against ten direct virtual calls.
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>
#include "Messenger.h"

using namespace Tarnwick;

namespace {

constexpr int kReceivers = 10;
constexpr unsigned kId = 1;

class Counter : public IReceiver {
public:
    void HandleMessage(const Message& message) override {
        total += message.GetId();
        // Makes the compiler treat the sum as used, so the handler's work is not optimised away.
        benchmark::DoNotOptimize(total);
    }
    unsigned long total = 0;
};

struct Receivers {
    Receivers() {
        for (int i = 0; i < kReceivers; ++i) {
            all.push_back(std::make_unique<Counter>());
            // Growing the owning vector moves the unique_ptrs but not the counters, so these raw
            // pointers stay valid.
            pointers.push_back(all.back().get());
        }
    }
    std::vector<std::unique_ptr<Counter>> all;
    std::vector<IReceiver*> pointers;
};

void BM_PostToTenReceivers(benchmark::State& state) {
    Receivers receivers;
    Messenger& messenger = Messenger::GetInstance();
    for (IReceiver* r : receivers.pointers) messenger.Subscribe(r);
    Message message(kId);
    messenger.Post(message); // builds the list
    for (auto _ : state) {
        messenger.Post(message);
        benchmark::ClobberMemory();
    }
    // The messenger is a singleton that outlives this function, while the counters die at its end.
    // Unsubscribing first keeps it from posting to destroyed receivers in a later run.
    for (IReceiver* r : receivers.pointers) messenger.Unsubscribe(r);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PostToTenReceivers);

void BM_TenDirectVirtualCalls(benchmark::State& state) {
    Receivers receivers;
    Message message(kId);
    std::vector<IReceiver*>& pointers = receivers.pointers;
    for (auto _ : state) {
        // Hidden from the optimiser so the calls stay virtual (with the build's
        // flag against speculative devirtualisation).
        benchmark::DoNotOptimize(pointers.data());
        for (IReceiver* r : pointers) r->HandleMessage(message);
        benchmark::ClobberMemory();
    }
    // One item is a full round of ten handler calls, as in the post benchmark, so the two item
    // rates compare directly.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TenDirectVirtualCalls);

} // namespace

BENCHMARK_MAIN();

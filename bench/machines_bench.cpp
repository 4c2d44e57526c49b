// The site's machines: one frame of 2 and 8 tower cranes lifting, each with
// 10 queued lifts, standing 60 units apart so that their swing areas overlap
// (brains, the sequence manager and the cranes' own update, without a scene).
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include "Entities/Brains/BrainCrane.h"
#include "Entities/Crane.h"
#include "Mechanics/Logistics/Logistics.h"
#include "RatioReporter.h"
#include "SequenceManager.h"
#include "Tools/Stream.h"

namespace {

constexpr size_t QueuedLifts = 10;

struct CraneSite {
    explicit CraneSite(int count)
        : logistics(std::string(SOURCE_ROOT) + "/Data/Configuration/Logistics.xml") {
        for (int i = 0; i < count; ++i) {
            auto crane = std::make_unique<Build::Crane>("Crane", "");
            const float x = 60.0f * float(i);
            crane->SetPosition(Tarnwick::Graphics::Point3(x, 0, 0));
            crane->SetCell(Build::Vehicle::Block{int16_t(i * 6), 0, 0});
            auto* brain = new Build::BrainCrane(crane.get(), logistics);
            crane->SetBrain(brain);
            brain->Activate();
            brain->LoadModel(false);
            cranes.push_back(std::move(crane));
        }
    }
    ~CraneSite() {
        cranes.clear();
        Tarnwick::SequenceManager::GetInstance().Clear();
    }
    // Lifts round the crane, on both sides of it, so that jibs cross the shared areas.
    void Refill() {
        for (auto& crane : cranes) {
            Build::BrainCrane* brain = crane->GetCraneBrain();
            const Tarnwick::Graphics::Point3 at = crane->GetPosition();
            while (brain->GetTasks().size() < QueuedLifts) {
                const float side = (brain->GetNextTaskId() % 2 == 0) ? 1.0f : -1.0f;
                brain->QueueHandlingOrder({at.x + 50 * side, 0, at.z + 20}, Build::BrainCrane::TakeOrder, 13, 10);
                brain->QueueHandlingOrder({at.x - 40 * side, 30, at.z - 30}, Build::BrainCrane::PutOrder, 13, 10);
            }
        }
    }
    void Frame() {
        Refill();
        for (auto& crane : cranes) crane->GetBrain()->Update();
        Tarnwick::SequenceManager::GetInstance().Update();
        for (auto& crane : cranes) {
            crane->BeginFrame();
            crane->SetFrameBudget(0.05f);
            crane->UpdateFrame();
        }
    }

    Build::Logistics logistics;
    std::vector<std::unique_ptr<Build::Crane>> cranes;
};

void CranesLifting(benchmark::State& state, int count) {
    CraneSite site(count);
    // Past the erection: every crane is lifting.
    for (auto& crane : site.cranes) crane->GetBrain()->SetState(Build::BrainCrane::Idle, false);
    for (int warm = 0; warm < 20; ++warm) site.Frame();
    for (auto _ : state) site.Frame();
}

void BM_Cranes2(benchmark::State& state) { CranesLifting(state, 2); }
void BM_Cranes8(benchmark::State& state) { CranesLifting(state, 8); }
BENCHMARK(BM_Cranes2)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_Cranes8)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Tarnwick::Stream::AddSearchDirectory(SOURCE_ROOT);
    Tarnwick::Stream::AddSearchDirectory(std::string(SOURCE_ROOT) + "/Data");
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("cranes lifting, 8 against 2: %.2fx (within 4.5x)\n", reporter.Ratio("BM_Cranes8", "BM_Cranes2"));
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}

// The site's machines: one frame of 2 and 8 tower cranes lifting, each with
// 10 queued lifts, standing 60 units apart so that their swing areas overlap
// (brains, the sequence manager and the cranes' own update, without a scene),
// and one frame of 20 and 80 machines driving to and fro over the site (their
// drives, the frame's update, without a scene).
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include "Entities/Brains/BrainCrane.h"
#include "Entities/Crane.h"
#include "Entities/Vehicle.h"
#include "Mechanics/Logistics/Logistics.h"
#include "RatioReporter.h"
#include "SequenceElement.h"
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
            // Six cells per 60 units of x: crane 3 stands at x 180 in cell 18. Change the spacing
            // in both places.
            crane->SetCell(Build::Vehicle::Block{int16_t(i * 6), 0, 0});
            auto* brain = new Build::BrainCrane(crane.get(), logistics);
            crane->SetBrain(brain);
            brain->Activate();
            brain->LoadModel(false);
            cranes.push_back(std::move(crane));
        }
    }
    ~CraneSite() {
        // The cranes go before the sequence manager is cleared. That manager is a process-wide
        // singleton, so elements left in it would carry over into the next run.
        cranes.clear();
        Tarnwick::SequenceManager::GetInstance().Clear();
    }
    // Lifts round the crane, on both sides of it, so that jibs cross the shared areas.
    void Refill() {
        for (auto& crane : cranes) {
            Build::BrainCrane* brain = crane->GetCraneBrain();
            const Tarnwick::Graphics::Point3 at = crane->GetPosition();
            // Ends only when the task list reaches ten, so queueing must lengthen that list. For a
            // crane at x 60, an even task id takes at 110 and puts at 20; an odd one takes at 10
            // and puts at 100.
            while (brain->GetTasks().size() < QueuedLifts) {
                const float side = (brain->GetNextTaskId() % 2 == 0) ? 1.0f : -1.0f;
                brain->QueueHandlingOrder({at.x + 50 * side, 0, at.z + 20}, Build::BrainCrane::TakeOrder, 13, 10);
                brain->QueueHandlingOrder({at.x - 40 * side, 30, at.z - 30}, Build::BrainCrane::PutOrder, 13, 10);
            }
        }
    }
    // Every brain decides first, then the shared sequence manager runs once, and only then do the
    // cranes spend their frame budget. The refill runs inside the timed loop too, so its cost is
    // part of the result.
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

    // Declared before the cranes so that it is destroyed after them: their brains are constructed
    // with it.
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
// The function name is also the key main passes to the reporter as a string, so rename both
// together.
BENCHMARK(BM_Cranes2)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_Cranes8)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Machines spread over a site of 400 by 400 units, each driving to a point
// 150 units off and back, a new drive once the last one ends.
struct DrivingSite {
    explicit DrivingSite(int count) {
        for (int i = 0; i < count; ++i) {
            auto machine = std::make_unique<Build::Vehicle>("excavator");
            // Since 37 shares no factor with 400, x repeats only after 400 machines, so no two
            // start at the same spot. Machine 11 gets x 407 % 400 = 7 and z 1001 % 400 = 201.
            const float x = float((i * 37) % 400), z = float((i * 91) % 400);
            machine->SetPosition(Tarnwick::Graphics::Point3(x, 0, z));
            homes.push_back({x, 0, z});
            Tarnwick::Properties none;
            // The element takes the raw pointer before the move below; moving the unique_ptr
            // leaves the vehicle at the same address. Machine, home and drive share one index.
            drives.push_back(
                std::make_unique<Tarnwick::SequenceElement>(machine.get(), Build::Vehicle::MoveElement, none));
            machines.push_back(std::move(machine));
        }
    }
    void Frame() {
        for (size_t i = 0; i < machines.size(); ++i) {
            Build::Vehicle& machine = *machines[i];
            if (machine.GetOrders().empty()) {
                const Tarnwick::Vector3D<float> home = homes[i];
                // Comparing x is enough, because the far point lies 150 away in x. From home (37,
                // 91) the drive goes to (187, 131); a machine that stops anywhere else is sent
                // home.
                const bool atHome = std::fabs(machine.GetPosition().x - home.x) < 1.0f;
                drives[i]->SetVector3(Build::Vehicle::MoveTargetProperty,
                                      atHome ? Tarnwick::Vector3D<float>(home.x + 150, 0, home.z + 40) : home);
                machine.BuildOrders(drives[i].get());
            }
            machine.BeginFrame();
            machine.SetFrameBudget(0.05f);
            machine.UpdateFrame();
        }
    }

    std::vector<std::unique_ptr<Build::Vehicle>> machines;
    std::vector<Tarnwick::Vector3D<float>> homes;
    std::vector<std::unique_ptr<Tarnwick::SequenceElement>> drives;
};

void MachinesDriving(benchmark::State& state, int count) {
    DrivingSite site(count);
    for (int warm = 0; warm < 20; ++warm) site.Frame();
    // One machine still within 1 unit of its home x after the warm-up frames fails the whole run
    // before timing starts, so parked machines are not measured as driving ones.
    for (size_t i = 0; i < site.machines.size(); ++i)
        if (std::fabs(site.machines[i]->GetPosition().x - site.homes[i].x) < 1.0f) {
            state.SkipWithError("a machine does not drive");
            return;
        }
    for (auto _ : state) site.Frame();
}

void BM_Vehicles20(benchmark::State& state) { MachinesDriving(state, 20); }
void BM_Vehicles80(benchmark::State& state) { MachinesDriving(state, 80); }
BENCHMARK(BM_Vehicles20)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_Vehicles80)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Tarnwick::Stream::AddSearchDirectory(SOURCE_ROOT);
    Tarnwick::Stream::AddSearchDirectory(std::string(SOURCE_ROOT) + "/Data");
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Four times the machines would cost 4x if the cost grew linearly; 4.5x leaves some room for
    // noise. The limit is only printed: the exit code stays 0 when it is exceeded.
    std::printf("cranes lifting, 8 against 2: %.2fx (within 4.5x)\n", reporter.Ratio("BM_Cranes8", "BM_Cranes2"));
    std::printf("machines driving, 80 against 20: %.2fx (within 4.5x)\n",
                reporter.Ratio("BM_Vehicles80", "BM_Vehicles20"));
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}

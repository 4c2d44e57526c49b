// The road traffic: one frame of every entry's update with 10 and 40 entries
// (each starting its passing vehicle now and then), and the read of a street
// network of 100 and 400 segments, whose linking compares every pair.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include "BaseActor.h"
#include "Mechanics/Logistics/TrafficManager.h"
#include "RatioReporter.h"
#include "SequenceManager.h"
#include "TestFiles.h"

using Build::Traffic::TrafficManager;

namespace {

// The folder main owns, set before any benchmark runs: Update and Load use it without testing for
// null.
TestFiles::TempDir* g_files = nullptr;

// A passing car that never drives: each passage it is given is cleared.
class BenchCar : public Tarnwick::BaseActor {
public:
    explicit BenchCar(const std::string& model) : BaseActor(model) {}
    void PlayAnimationByNames(const std::string&, const std::string&, const std::string&) override {}
    void FillMovementMode(const std::string&, const std::string&, const std::string&, MovementMode&) override {}
    Point3 GetPosition() override { return m_position; }
    void SetPosition(const Point3& position) override { m_position = position; }
    // Cars all answer 0, so the id cannot tell two of them apart.
    int GetId() override { return 0; }

private:
    Point3 m_position;
};

// A straight street of segments, every tenth an entry of a passing car.
std::string Street(int segments, int entries) {
    std::ostringstream xml;
    xml << "<LEVEL_ANIMATIONS>\n";
    // Segment i runs from x = 10i to 10(i + 1): s3 goes from 30 to 40 and ends where s4 begins, so
    // the street is one unbroken chain.
    for (int i = 0; i < segments; ++i)
        xml << "<SEGMENT name=\"s" << i << "\" from=\"" << i * 10 << ",0,0\" to=\"" << (i + 1) * 10 << ",0,0\"/>\n";
    // Entry i sits on segment 10i modulo the street's length: of 40 entries on 400 segments the
    // last is on s390, and a 41st would share s0 with the first.
    for (int i = 0; i < entries; ++i)
        xml << "<VEHICLE actor=\"Car\" insertion=\"s" << (i * 10) % segments << "\" time_between=\"0.5,2\"/>\n";
    xml << "</LEVEL_ANIMATIONS>\n";
    return xml.str();
}

std::unique_ptr<TrafficManager> MakeManager(std::list<std::unique_ptr<BenchCar>>& actors) {
    auto manager = std::make_unique<TrafficManager>();
    // The lambda keeps a reference to the list, which owns the cars while the manager gets bare
    // pointers. The list therefore has to outlive the manager: both callers declare it first, so
    // it is destroyed last.
    manager->SetVehicleServices({[&actors](const std::string& model) -> Tarnwick::BaseActor* {
                                     return actors.emplace_back(std::make_unique<BenchCar>(model)).get();
                                 },
                                 nullptr, nullptr});
    return manager;
}

void Update(benchmark::State& state, int entries) {
    const std::string file = g_files->File("update" + std::to_string(entries) + ".xml");
    // Both sizes use the same 400 segments, so that only the number of entries differs between the
    // two timings.
    TestFiles::WriteFile(file, Street(400, entries));
    std::list<std::unique_ptr<BenchCar>> actors;
    auto manager = MakeManager(actors);
    manager->Load(file);
    auto& sequences = Tarnwick::SequenceManager::GetInstance();
    for (auto _ : state) {
        manager->Update(0.05f);
        // The started passages end at once: no vehicle drives here.
        state.PauseTiming();
        // The sequence manager is shared by the whole process: what a frame leaves in it would
        // pile up and weigh on later iterations.
        sequences.Clear();
        state.ResumeTiming();
    }
}

void BM_Update10(benchmark::State& state) { Update(state, 10); }
void BM_Update40(benchmark::State& state) { Update(state, 40); }
BENCHMARK(BM_Update10)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_Update40)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void Load(benchmark::State& state, int segments) {
    const std::string file = g_files->File("load" + std::to_string(segments) + ".xml");
    TestFiles::WriteFile(file, Street(segments, 0));
    std::list<std::unique_ptr<BenchCar>> actors;
    for (auto _ : state) {
        // The manager is made and destroyed inside the timed loop, so both count along with the
        // load; writing the file does not.
        auto manager = MakeManager(actors);
        manager->Load(file);
        benchmark::DoNotOptimize(manager->GetSegments().size());
    }
}

void BM_Load100(benchmark::State& state) { Load(state, 100); }
void BM_Load400(benchmark::State& state) { Load(state, 400); }
BENCHMARK(BM_Load100)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_Load400)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto files = std::make_unique<TestFiles::TempDir>();
    g_files = files.get();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("traffic update, 40 entries against 10: %.2fx (within 4.5x)\n",
                reporter.Ratio("BM_Update40", "BM_Update10"));
    // Four times the segments make sixteen times the pairs to compare (160,000 against 10,000), so
    // this ratio may lie well above 4.
    std::printf("network load, 400 segments against 100: %.2fx\n", reporter.Ratio("BM_Load400", "BM_Load100"));
    std::fflush(stdout);
    Tarnwick::SequenceManager::GetInstance().Clear();
    files.reset();
    benchmark::Shutdown();
    return 0;
}

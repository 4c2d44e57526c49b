// The choice of a crew and of its worker for 100 offered sub-tasks (the crew
// choice and the worker search of each assignment) with 50 and with 200
// masons in 5 crews (the crews' counts walk their members: about fourfold),
// and a handling pass over 100 and over 400 queued requests, none of which
// books anything (each is stepped once: about fourfold). Each runs five
// times; the ratios take the fastest of each.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include "Construction/ISiteScene.h"
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Mechanics/Projects/Budget.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/SubTaskDemand.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "RatioReporter.h"
#include "TestFiles.h"

using namespace Build;

namespace {

// Blocks of 10 units, floors of 30: every crew rallies on floor 1.
struct Site : ISiteScene {
    GridPosition WorldToBlock(const Point& p) const override {
        return GridPosition(int16_t(p.x / 10), int16_t(p.y / 30), int16_t(p.z / 10));
    }
};

// `count` masons of the three specialities hired into crews 1 to 4 (crew 0 keeps none).
struct Company {
    explicit Company(int count) {
        std::string file = "<W><CAREER name=\"mason\"/>";
        const char* specialities[] = {"general", "form_setter", "prefabrication"};
        for (int i = 0; i < count; ++i)
            file += std::string("<SPECIALITY name=\"") + specialities[i % 3] +
                    "\"/><RANK name=\"apprentice\"/><MAN firstname=\"W" + std::to_string(i) +
                    "\" lastname=\"L\"><SALARY minimum=\"1\"/></MAN>";
        dir.Write("Worker.xml", file + "</W>");
        workers = std::make_unique<HumanResource>(dir.File("Worker.xml"));
        crews = std::make_unique<CrewManagement>(dir.File("none.xml"));
        workers->SetCrewManagement(crews.get());
        for (uint8_t id = 0; id < 5; ++id) {
            crews->CreateCrew(id, "Crew");
            crews->GetCrew(id).SetRallyPoint(Crew::OnBuilding, Crew::Point(50, 35, 50));
        }
        std::vector<std::string> names;
        for (const auto& record : workers->GetCandidates()) names.push_back(record->GetFullName());
        for (const std::string& name : names) workers->Hire(name);
        int i = 0;
        for (const auto& record : workers->GetEmployed())
            crews->AssignToCrew(record->GetWorker(), uint8_t(1 + i++ % 4));
    }
    TestFiles::TempDir dir;
    std::unique_ptr<HumanResource> workers;
    std::unique_ptr<CrewManagement> crews;
};

void Choose(benchmark::State& state, int count) {
    Company company(count);
    std::vector<SubTaskDemand> demands(100);
    for (size_t i = 0; i < demands.size(); ++i) {
        SubTaskDemand& demand = demands[i];
        demand.profession = i % 2 ? 1 : 7;
        demand.workType = 1;
        demand.workFloor = demand.jobFloor = 1;
        demand.taskProfessions = {1, 7};
    }
    for (auto _ : state)
        for (const SubTaskDemand& demand : demands) {
            Crew& crew = company.crews->FindCrewFor(demand);
            int level = 0;
            benchmark::DoNotOptimize(company.workers->FindWorkerForProfession(demand.profession, crew, level));
        }
    state.counters["workers"] = count;
}

void BM_Choose100With50(benchmark::State& state) { Choose(state, 50); }
BENCHMARK(BM_Choose100With50)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_Choose100With200(benchmark::State& state) { Choose(state, 200); }
BENCHMARK(BM_Choose100With200)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// A request to a destination of its own: the queue merges none.
struct Request : HandlingTask {
    Request(int32_t material, int32_t kind, HandlingNode* destination) {
        m_destination = destination;
        m_kind = kind;
        m_material = material;
        m_quantityToBook = 10;
    }
    // The pass's own cost: no logistics to book from.
    bool Step(int32_t) override { return false; }
};

void Pass(benchmark::State& state, int count) {
    TaskMaster master;
    // Destinations that only tell the requests apart (the pass never looks into them).
    std::vector<int> destinations(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        master.AddHandling(
            std::make_shared<Request>(i % 17, i % 5, reinterpret_cast<HandlingNode*>(&destinations[size_t(i)])));
    for (auto _ : state) master.DispatchHandlings();
    state.counters["requests"] = double(master.GetHandlings().size());
}

void BM_HandlingPass100(benchmark::State& state) { Pass(state, 100); }
BENCHMARK(BM_HandlingPass100)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_HandlingPass400(benchmark::State& state) { Pass(state, 400); }
BENCHMARK(BM_HandlingPass400)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Site site;
    ISiteScene::Install(&site);
    Budget::GetInstance().SetMoney(1000000000);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("crew and worker choice of 100 sub-tasks, 200 workers against 50: %.2fx (within 4.5x)\n",
                reporter.Ratio("BM_Choose100With200", "BM_Choose100With50"));
    std::printf("handling pass, 400 requests against 100: %.2fx (within 4.5x)\n",
                reporter.Ratio("BM_HandlingPass400", "BM_HandlingPass100"));
    std::fflush(stdout);
    Budget::DestroyInstance();
    ISiteScene::Install(nullptr);
    benchmark::Shutdown();
    return 0;
}

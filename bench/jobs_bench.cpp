// The jobs of a floor: the architect makes the jobs of the demo's Office rule
// for 10 and for 40 offices traced apart on the ground floor (schemas, tasks,
// tiles and sub-tasks), then the task master's jobs are saved and read back
// through the game's save stream. The work should grow with the offices, no
// faster: the ratio of 40 to 10 should stay within 4.5. Each runs five times;
// the ratio takes the fastest of each.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Jobs/Job.h"
#include "Construction/Jobs/Schema.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Sectors/Sector.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Core/Messages/SectorJobMessage.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/ReferenceLookups.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "OfficeSite.h"
#include "RatioReporter.h"
#include "Tools/Error.h"
#include "Tools/Stream.h"

using namespace Build;
using BuildingConstruction::BuildingManager;
using namespace OfficeBench;

namespace {

// Offices of 6 x 4 cells, a cell apart so that none merge: 8 columns of 5.
constexpr int16_t Width = 6, Depth = 4, Columns = 8, Rows = 5;

struct Setup : OfficeSite {
    Setup() {
        LayOut();
        ReferenceLookups& lookups = ReferenceLookups::Get();
        lookups.sectorKey = [](const Sector& sector) { return BuildingManager::GetInstance().GetSectorKey(sector); };
        lookups.sectorByKey = [](uint32_t key) { return BuildingManager::GetInstance().GetSectorByKey(key); };
    }
    // A fresh building, so that no pier or placement of a run weighs on the
    // next: the plot dug, the offices traced.
    void LayOut() {
        offices.clear();
        BuildingManager::DeleteInstance();
        BuildingManager& building = BuildingManager::GetInstance();
        building.SetArchitect(architect.get());
        building.GetExcavationArea()->SetFootprint(
            RectZone(Rectangle(0, 0, Columns * (Width + 1), Rows * (Depth + 1))));
        building.GetExcavationArea()->SetValidated(true);
        building.ReachMilestone(0);
        const auto grid = building.GetSectorGrid(Ground);
        for (int16_t column = 0; column < Columns; ++column)
            for (int16_t row = 0; row < Rows; ++row) {
                const int16_t x = int16_t(column * (Width + 1)), z = int16_t(row * (Depth + 1));
                grid->AddSectorRectangle(Rectangle(x, z, int16_t(x + Width), int16_t(z + Depth)), *type, false);
                std::shared_ptr<Sector> sector;
                grid->FindSectorAt(GridPoint(x, z), sector);
                if (sector) offices.push_back(sector);
            }
    }
    ~Setup() {
        master.Reset();
        ReferenceLookups::Get().sectorKey = nullptr;
        ReferenceLookups::Get().sectorByKey = nullptr;
        offices.clear();
    }

    std::vector<std::shared_ptr<Sector>> offices;
};

Setup* g_setup = nullptr;

void SaveAndLoad(TaskMaster& master) {
    const std::string file = "jobs_bench.sav";
    {
        GameSerializer s;
        uint32_t version = 99;
        s.Open(file, Tarnwick::Stream::WriteMode, version);
        master.Serialize(s);
        s.Close();
    }
    GameSerializer s;
    uint32_t version = 0;
    s.Open(file, Tarnwick::Stream::ReadMode, version);
    master.Serialize(s);
    s.Close();
}

void JobsOf(benchmark::State& state, size_t count) {
    Setup& setup = *g_setup;
    if (setup.offices.size() < count) {
        state.SkipWithError("fewer offices than asked for");
        return;
    }
    size_t schemas = 0, tiles = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < count; ++i) {
            SectorJobMessage request(setup.offices[i], Ground, 0);
            setup.architect->MakeSectorJobs(request, "");
        }
        SaveAndLoad(setup.master);
        state.PauseTiming();
        if (schemas == 0)
            for (const auto& job : setup.master.GetJobs()) {
                schemas += job->GetSchemas().size();
                for (const auto& schema : job->GetSchemas())
                    for (const auto& task : schema->GetTasks()) tiles += task->GetTiles().size();
            }
        setup.master.Reset();
        setup.LayOut();
        state.ResumeTiming();
    }
    state.counters["offices"] = double(count);
    state.counters["schemas"] = double(schemas);
    state.counters["tiles"] = double(tiles);
}

void BM_OfficeJobs10(benchmark::State& state) { JobsOf(state, 10); }
BENCHMARK(BM_OfficeJobs10)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_OfficeJobs40(benchmark::State& state) { JobsOf(state, 40); }
BENCHMARK(BM_OfficeJobs40)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto setup = std::make_unique<Setup>();
    g_setup = setup.get();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("office jobs made, saved and read, 40 offices against 10: %.2fx (aim: within 4.5x)\n",
                reporter.Ratio("BM_OfficeJobs40", "BM_OfficeJobs10"));
    std::fflush(stdout);
    setup.reset();
    benchmark::Shutdown();
    return 0;
}

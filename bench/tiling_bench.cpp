// The tiling of a room's work: the demo's Office rule makes its job over one
// office of 10 x 10, 20 x 20 or 40 x 40 cells, the three side by side on the
// ground floor, every task of it cut into tiles (walls, sections, piers,
// beams, stairs, patches, free places) with their sub-tasks. Four times the
// cells should cost no more than five times the time: the ratio of 40 x 40 to
// 20 x 20 should stay within 5. The building is laid out anew, untimed,
// before each job, so that no pier or reserved cell of a run weighs on the
// next. Each runs five times; the ratio takes the fastest of each.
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
#include "Mechanics/Workforce/TaskMaster.h"
#include "OfficeSite.h"
#include "RatioReporter.h"

using namespace Build;
using BuildingConstruction::BuildingManager;
using namespace OfficeBench;

namespace {

const Rectangle Offices[3] = {Rectangle(0, 0, 10, 10), Rectangle(11, 0, 31, 20), Rectangle(32, 0, 72, 40)};

struct Setup : OfficeSite {
    ~Setup() { offices.clear(); }
    // A fresh building: the plot dug, the three offices traced and classified.
    void LayOut() {
        offices.clear();
        BuildingManager::DeleteInstance();
        BuildingManager& building = BuildingManager::GetInstance();
        building.SetArchitect(architect.get());
        building.GetExcavationArea()->SetFootprint(RectZone(Rectangle(-2, -2, 75, 43)));
        building.GetExcavationArea()->SetValidated(true);
        building.ReachMilestone(0);
        const auto grid = building.GetSectorGrid(Ground);
        for (const Rectangle& r : Offices) {
            grid->AddSectorRectangle(r, *type, false);
            std::shared_ptr<Sector> sector;
            grid->FindSectorAt(GridPoint(r.x0, r.z0), sector);
            offices.push_back(sector);
        }
        for (const auto& sector : offices)
            if (sector) sector->Commit();
    }

    std::vector<std::shared_ptr<Sector>> offices;
};

Setup* g_setup = nullptr;

void TilingOf(benchmark::State& state, size_t office) {
    Setup& setup = *g_setup;
    const MetaJob& rule = setup.architect->GetMetaJob("Office");
    size_t tiles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setup.LayOut();
        if (!setup.offices[office]) {
            state.SkipWithError("the office was not traced");
            return;
        }
        state.ResumeTiming();
        auto job = std::make_shared<Job>(rule, Ground, Job::Sectors{setup.offices[office]}, 0);
        job->CreateSchemas(*setup.architect);
        state.PauseTiming();
        tiles = 0;
        for (const auto& schema : job->GetSchemas())
            for (const auto& task : schema->GetTasks()) tiles += task->GetTiles().size();
        job->DropSchemas();
        state.ResumeTiming();
    }
    state.counters["cells"] = double(Offices[office].GetWidth() * Offices[office].GetDepth());
    state.counters["tiles"] = double(tiles);
}

void BM_OfficeTiling10(benchmark::State& state) { TilingOf(state, 0); }
BENCHMARK(BM_OfficeTiling10)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_OfficeTiling20(benchmark::State& state) { TilingOf(state, 1); }
BENCHMARK(BM_OfficeTiling20)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_OfficeTiling40(benchmark::State& state) { TilingOf(state, 2); }
BENCHMARK(BM_OfficeTiling40)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto setup = std::make_unique<Setup>();
    g_setup = setup.get();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("office tiling, 40 x 40 against 20 x 20: %.2fx (aim: within 5x); 20 x 20 against 10 x 10: %.2fx\n",
                reporter.Ratio("BM_OfficeTiling40", "BM_OfficeTiling20"),
                reporter.Ratio("BM_OfficeTiling20", "BM_OfficeTiling10"));
    std::fflush(stdout);
    setup.reset();
    benchmark::Shutdown();
    return 0;
}

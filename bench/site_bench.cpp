// The building site's landscaping and the finished site's decoration: a
// 40 x 40 garden laid over a site already holding 10 or 40 laid areas of two
// zone types (every type's cells are cut where the garden goes, the garden's
// own are not paid twice), and DecorateAll over 50 and 200 landscaping zones
// of 16 free cells each, with two decorations matching each (their placement
// search, without a scene to draw on). Prints DecorateAll's growth from 50 to
// 200 decorables, which should stay near 4.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Construction/BuildingSite.h"
#include "Construction/Decorations/DecorableManager.h"
#include "Construction/Landscaping/LandscapingFactory.h"
#include "Construction/Landscaping/LandscapingZone.h"
#include "Construction/Sectors/ISectorServices.h"
#include "Mechanics/Projects/Budget.h"

using namespace Build;
namespace fs = std::filesystem;

namespace {

fs::path g_folder;

void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

void Prepare() {
    g_folder = fs::temp_directory_path() / ("site_bench_" + std::to_string(::getpid()));
    fs::create_directories(g_folder);
    WriteFile(g_folder / "landscaping.xml", R"(<L><LANDSCAPING_TYPE type="zone">
        <LANDSCAPING name="Garden" graphics="Landscaping_Ground_01"/>
        <LANDSCAPING name="Parking" graphics="Landscaping_Road_01"/></LANDSCAPING_TYPE></L>)");
    WriteFile(g_folder / "decorations.xml", R"(<D>
        <DECORATION type="lego" appearance_ratio="1.0" target_decorable_id="LandscapingZone;*">
          <SPECIFIC_INFO component_to_place="Decoration_Flowers01"/></DECORATION>
        <DECORATION type="lego" appearance_ratio="1.0" target_decorable_id="*;Garden">
          <SPECIFIC_INFO component_to_place="Decoration_Flowers02"/></DECORATION>
        <DECORATION type="lego" appearance_ratio="1.0" target_decorable_id="Sector">
          <SPECIFIC_INFO component_to_place="Decoration_Drape01"/></DECORATION></D>)");
    LandscapingFactory& catalogue = LandscapingFactory::GetInstance();
    catalogue.Read((g_folder / "landscaping.xml").string());
    for (const char* name : {"Garden", "Parking"})
        catalogue.ReadProjectLandscaping({{"name", name}, {"unit_money_cost", "2"}, {"unit_time_cost_in_hours", "1"}});
    Budget::GetInstance().Start(1 << 30, 1 << 20);
}

// Areas of 6 x 6 cells, alternately garden and parking, in rows across the site.
void LayAreas(BuildingSite& site, int count) {
    for (int i = 0; i < count; ++i) {
        const int16_t x = int16_t((i % 8) * 7), z = int16_t((i / 8) * 7);
        site.AddLandscapingArea(i % 2 ? "Parking" : "Garden",
                                RectZone(Rectangle(x, z, int16_t(x + 6), int16_t(z + 6))));
    }
}

void BM_AddLandscapingArea(benchmark::State& state) {
    const RectZone garden(Rectangle(3, 3, 43, 43));
    for (auto _ : state) {
        state.PauseTiming();
        auto site = std::make_unique<BuildingSite>();
        LayAreas(*site, int(state.range(0)));
        state.ResumeTiming();
        site->AddLandscapingArea("Garden", garden);
        benchmark::DoNotOptimize(site.get());
        state.PauseTiming();
        site.reset();
        state.ResumeTiming();
    }
}

// The manager registered with the sector services, as in a level.
class Registrar : public ISectorServices {
public:
    explicit Registrar(DecorableManager& manager) : m_manager(manager) { Install(this); }
    ~Registrar() override { Install(nullptr); }
    void RegisterDecorable(IDecorable& d) override { m_manager.RegisterDecorable(d); }
    void UnregisterDecorable(IDecorable& d) override { m_manager.UnregisterDecorable(d); }
    bool IsDecorableRegistered(const IDecorable& d) const override { return m_manager.IsDecorableRegistered(d); }

private:
    DecorableManager& m_manager;
};

void BM_DecorateAll(benchmark::State& state) {
    const LandscapingInfo* types[] = {LandscapingFactory::GetInstance().GetType("Garden").get(),
                                      LandscapingFactory::GetInstance().GetType("Parking").get()};
    const std::string file = (g_folder / "decorations.xml").string();
    for (auto _ : state) {
        state.PauseTiming();
        auto manager = std::make_unique<DecorableManager>(file);
        std::vector<std::unique_ptr<LandscapingZone>> zones;
        {
            Registrar registrar(*manager);
            for (int i = 0; i < int(state.range(0)); ++i) {
                zones.push_back(std::make_unique<LandscapingZone>(types[i % 2], 0));
                const int16_t x = int16_t((i % 20) * 5), z = int16_t((i / 20) * 5);
                zones.back()->GetArea().AddRectangle(Rectangle(x, z, int16_t(x + 4), int16_t(z + 4)));
                zones.back()->ResetFreeCells();
                manager->RegisterDecorable(*zones.back());
            }
            state.ResumeTiming();
            manager->DecorateAll();
            state.PauseTiming();
            zones.clear();
        }
        manager.reset();
        state.ResumeTiming();
    }
}

// Each run's real time per iteration by its whole name (arguments included);
// of a benchmark repeated, the fastest repetition, the least disturbed.
class TimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            std::string name = run.run_name.str();
            name = name.substr(0, name.find("/repeats:"));
            auto [at, first] = times.emplace(name, run.GetAdjustedRealTime());
            if (!first && run.GetAdjustedRealTime() < at->second) at->second = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> times;
};

BENCHMARK(BM_AddLandscapingArea)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecorateAll)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Prepare();
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto find = [&](const char* name) {
        auto found = reporter.times.find(name);
        return found == reporter.times.end() ? 0.0 : found->second;
    };
    const double small = find("BM_DecorateAll/50"), large = find("BM_DecorateAll/200");
    if (small > 0) std::printf("DecorateAll 200 / 50 decorables: %.2fx (4 times the decorables)\n", large / small);
    LandscapingFactory::DestroyInstance();
    Budget::DestroyInstance();
    fs::remove_all(g_folder);
    return 0;
}

// The item panels of the organisation columns on CEGUI's null renderer: one
// site change (message 94) heard by 50 and by 200 candidates' worker items,
// each updating its cost, and the item manager's save and load of 200 items.
// Each runs ten times; the ratio takes the fastest.
#include <benchmark/benchmark.h>
#include <CEGUI/CEGUI.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include "Construction/BuildingSite.h"
#include "Core/Messages/EmptyMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Messenger.h"
#include "NullGui.h"
#include "RatioReporter.h"
#include "Serializer.h"
#include "Tools/Error.h"
#include "Tools/Stream.h"
#include "UI/Items/ItemManager.h"
#include "UI/Items/ItemServices.h"
#include "UI/Items/ItemWorker.h"

namespace fs = std::filesystem;
using namespace Build;

namespace {

constexpr int People = 200;

struct Setup {
    Setup() {
        // Start comes first: the image manager's singleton exists only once CEGUI runs. The file
        // below is written by bare name but read back through folder, so the two agree only while
        // folder is the working directory.
        folder = NullGui::Start("items");
        for (const char* imageset : {"Advisors.imageset", "Workmen.imageset"})
            CEGUI::ImageManager::getSingleton().loadImageset(imageset);

        // Candidates who need an office to be hired: every update colours a cost.
        std::ofstream file("Worker.xml");
        file << "<WORKERS><CAREER name=\"mason\" text=\"_1\"/><SPECIALITY name=\"general\" text=\"\"/>"
                "<RANK name=\"apprentice\" text=\"_1\"/>";
        // The first name alone tells the candidates apart, F0 to F199; MakeItems builds the same
        // names again to ask for them.
        for (int i = 0; i < People; ++i)
            file << "<MAN profile=\"Man\" firstname=\"F" << i << "\" lastname=\"L\" image=\"5001\" motivation=\"50\">"
                 << "<SALARY minimum=\"100\" normal=\"200\" maximum=\"300\"/><COST office=\"1\"/></MAN>";
        file << "</WORKERS>";
        // Closing flushes the buffered text, so that HumanResource reads the whole file.
        file.close();
        people = std::make_unique<HumanResource>((folder / "Worker.xml").string());
        services.humanResource = people.get();
        services.buildingSite = &site;
        // The services hold plain pointers to people and site, and Install is given the address of
        // a member, so this object must stay in place while they are installed.
        ItemServices::Install(&services);
    }
    ~Setup() {
        // The items go first, while the services are still installed and the members they point to
        // are alive.
        ItemManager::DeleteInstance();
        ItemServices::Install(nullptr);
        NullGui::Stop(folder);
    }
    // The worker items of the first `count` candidates, and none else.
    void MakeItems(int count) {
        // Drops the items of the run before; otherwise a run of 50 after one of 200 would find the
        // larger set still there.
        ItemManager::DeleteInstance();
        // count may not exceed People, as no further names are in Worker.xml. For i = 7 the key
        // holds F7, L and Column7.
        for (int i = 0; i < count; ++i)
            ItemManager::GetInstance().GetItem(
                IItem::KindWorker, {ItemWorker::Key, "F" + std::to_string(i), "L", "Column" + std::to_string(i)});
    }
    fs::path folder;
    BuildingSite site;
    std::unique_ptr<HumanResource> people;
    ItemServices services;
};
Setup* g_setup = nullptr;

void SiteChanged(benchmark::State& state, int count) {
    g_setup->MakeItems(count);
    EmptyMessage changed(MSG_BUILDING_SITE_CHANGED);
    // The items were made before the loop, so only the posting is timed.
    for (auto _ : state) Tarnwick::Messenger::GetInstance().Post(changed);
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_SiteChanged50(benchmark::State& state) { SiteChanged(state, 50); }
BENCHMARK(BM_SiteChanged50)->Unit(benchmark::kMicrosecond)->Repetitions(10);

void BM_SiteChanged200(benchmark::State& state) { SiteChanged(state, 200); }
BENCHMARK(BM_SiteChanged200)->Unit(benchmark::kMicrosecond)->Repetitions(10);

void BM_SaveAndLoad200(benchmark::State& state) {
    g_setup->MakeItems(People);
    for (auto _ : state) {
        uint32_t version = 99;
        {
            // This scope ends the writer before a second serializer opens the same file.
            Tarnwick::Serializer s;
            s.Open("items.sav", Tarnwick::Stream::WriteMode, version);
            ItemManager::GetInstance().Serialize(s);
            s.Close();
        }
        Tarnwick::Serializer s;
        s.Open("items.sav", Tarnwick::Stream::ReadMode, version);
        ItemManager::GetInstance().Serialize(s);
        s.Close();
    }
    // A save and its load count together as one pass over the 200 items.
    state.SetItemsProcessed(state.iterations() * People);
}
BENCHMARK(BM_SaveAndLoad200)->Unit(benchmark::kMillisecond)->Repetitions(10);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Declared outside the try block so that it outlives it and lasts through the runs.
    std::unique_ptr<Setup> setup;
    try {
        setup = std::make_unique<Setup>();
    } catch (const Tarnwick::Error& error) {
        std::fprintf(stderr, "items_bench: %s (%s:%u)\n", error.GetMessage().c_str(), error.GetSourceFile().c_str(),
                     error.GetLine());
        return 1;
    }
    g_setup = setup.get();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Four times the items: 4.00x means the cost grows in step with them, and a fixed cost per
    // post pulls the figure lower.
    std::printf("a site change heard by the worker items, 200 against 50: %.2fx\n",
                reporter.Ratio("BM_SiteChanged200", "BM_SiteChanged50"));
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}

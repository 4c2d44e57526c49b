// The organisation window on CEGUI's null renderer: the CVs of a worker
// group of 50 and of 200 candidates arriving at the CV column (their items
// made by the item manager, sorted by career and laid out), and the control
// bar's filters applied to the window's columns with 4 and with 16 crews
// (each crew brings its crew, vehicle and bonus columns). Each runs ten
// times; the ratios take the fastest.
#include <benchmark/benchmark.h>
#include <CEGUI/CEGUI.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <memory>
#include <string>
#include "Graphics/Engine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "NullGui.h"
#include "RatioReporter.h"
#include "Tools/Error.h"
#include "UI/Interface/GameUI.h"
#include "UI/Items/IItem.h"
#include "UI/Items/ItemManager.h"
#include "UI/Items/ItemServices.h"
#include "UI/Organization/OrganizationColumnCV.h"
#include "Core/Messages/PointerMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Mechanics/Workforce/WorkerInfoGroup.h"
#include "UI/Organization/OrganizationColumnCareer.h"
#include "UI/Organization/OrganizationColumnCrewCreation.h"
#include "UI/Organization/OrganizationWindow.h"

namespace fs = std::filesystem;
using namespace Build;

namespace {

const char* const Careers[] = {"carpenter", "decorator", "driver", "mason"};

struct Setup {
    Setup() {
        folder = NullGui::Start("organisation");
        CEGUI::System::getSingleton().getDefaultGUIContext().setDefaultFont("TambleLook-10");
        // The in-game sheet the window hangs in.
        sheet = Tarnwick::GUIWidgetHandler::GetInstance().LoadLayout(GameUI::LayoutFile, "");
        Tarnwick::Graphics::Engine::GetInstance().SetGUISheet(sheet);

        for (int count : {50, 200}) people[count] = std::make_unique<HumanResource>(WriteGroup(count));
        crews = std::make_unique<CrewManagement>("Data/Configuration/NoCrewIcons.xml");
        crews->CreateCrew(0, "Reserve");
        services.crews = crews.get();
        services.humanResource = people[200].get();
        ItemServices::Install(&services);
        OrganizationWindow::Services window;
        window.crews = crews.get();
        window.workers = people[200].get();
        organisation = std::make_unique<OrganizationWindow>("", window);
        for (const char* career : Careers)
            organisation->AddColumn(std::make_shared<OrganizationColumnCareer>(*organisation, career, ""));
        organisation->AddColumn(
            std::make_shared<OrganizationColumnCrewCreation>(*organisation, "OrganizationColumnCrewCreation_"));
    }
    ~Setup() {
        organisation.reset();
        crews.reset();
        ItemManager::DeleteInstance();
        ItemServices::Install(nullptr);
        NullGui::Stop(folder);
    }
    // A worker file of that many candidates over the four careers.
    std::string WriteGroup(int count) {
        const std::string name = (folder / ("Worker" + std::to_string(count) + ".xml")).string();
        std::ofstream file(name);
        file << "<WORKERS>";
        for (int c = 0; c < 4; ++c) {
            file << "<CAREER name=\"" << Careers[(c * 3) % 4] << "\"/><SPECIALITY name=\"general\"/>"
                 << "<RANK name=\"apprentice\"/>";
            for (int i = c; i < count; i += 4)
                file << "<MAN firstname=\"F" << i << "\" lastname=\"L\"><SALARY minimum=\"100\"/></MAN>";
        }
        file << "</WORKERS>";
        return name;
    }
    // Crews 1 to count and no others.
    void SetCrews(int count) {
        for (int crew = count + 1; crew <= 16; ++crew)
            if (crews->FindCrew(uint8_t(crew))) crews->DeleteCrew(uint8_t(crew));
        for (int crew = 1; crew <= count; ++crew)
            if (!crews->FindCrew(uint8_t(crew))) crews->CreateCrew(uint8_t(crew), "Crew " + std::to_string(crew));
    }

    fs::path folder;
    CEGUI::Window* sheet = nullptr;
    std::map<int, std::unique_ptr<HumanResource>> people;
    std::unique_ptr<CrewManagement> crews;
    ItemServices services;
    std::unique_ptr<OrganizationWindow> organisation;
};
Setup* g_setup = nullptr;

void CVsArrive(benchmark::State& state, int count) {
    HumanResource& people = *g_setup->people[count];
    // The items read the group's records (the installed services are read at each use).
    g_setup->services.humanResource = &people;
    OrganizationWindow::Services services = g_setup->organisation->GetServices();
    services.workers = &people;
    OrganizationWindow window("Bench", services);
    OrganizationColumnCV column(window, "BenchCV_");
    // The column and the item manager as they are before the group opens.
    const auto forget = [&column] {
        std::list<std::string> names;
        for (const IItem* item : column.GetItems()) names.push_back(item->GetRegisteredName());
        column.ReleaseItems();
        for (const std::string& name : names) ItemManager::GetInstance().UnregisterItem(name);
    };
    for (auto _ : state) {
        state.PauseTiming();
        forget();
        state.ResumeTiming();
        // The group opens: its model's message brings its candidates' CVs.
        PointerMessage opened(MSG_MODEL_UNLOCKED, static_cast<ModelBase*>(people.GetGroups().at(0).get()));
        column.HandleMessage(opened);
    }
    if (column.GetItems().size() != size_t(count)) state.SkipWithError("the CVs did not all arrive");
    forget();
    g_setup->services.humanResource = g_setup->people[200].get();
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_CVsArrive50(benchmark::State& state) { CVsArrive(state, 50); }
BENCHMARK(BM_CVsArrive50)->Unit(benchmark::kMillisecond)->Repetitions(10);

void BM_CVsArrive200(benchmark::State& state) { CVsArrive(state, 200); }
BENCHMARK(BM_CVsArrive200)->Unit(benchmark::kMillisecond)->Repetitions(10);

void ApplyFilters(benchmark::State& state, int crews) {
    g_setup->SetCrews(crews);
    OrganizationWindow& window = *g_setup->organisation;
    OrganizationWindow::Filters& filters = window.GetFilters();
    filters.allCrews = true;
    filters.career = true;
    // Every pass shows or hides the vehicles' columns, so each one changes what shows.
    bool vehicles = true;
    for (auto _ : state) {
        vehicles = !vehicles;
        if (vehicles)
            filters.hiddenTypes.erase(OrganizationWindow::Vehicles);
        else
            filters.hiddenTypes.insert(OrganizationWindow::Vehicles);
        window.ApplyFilters();
    }
    state.SetItemsProcessed(state.iterations() * crews);
}

void BM_ApplyFilters4(benchmark::State& state) { ApplyFilters(state, 4); }
BENCHMARK(BM_ApplyFilters4)->Unit(benchmark::kMicrosecond)->Repetitions(10);

void BM_ApplyFilters16(benchmark::State& state) { ApplyFilters(state, 16); }
BENCHMARK(BM_ApplyFilters16)->Unit(benchmark::kMicrosecond)->Repetitions(10);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::unique_ptr<Setup> setup;
    try {
        setup = std::make_unique<Setup>();
    } catch (const Tarnwick::Error& error) {
        std::fprintf(stderr, "organisation_bench: %s (%s:%u)\n", error.GetMessage().c_str(),
                     error.GetSourceFile().c_str(), error.GetLine());
        return 1;
    }
    g_setup = setup.get();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("CVs arriving at the CV column, 200 against 50: %.2fx\n",
                reporter.Ratio("BM_CVsArrive200", "BM_CVsArrive50"));
    std::printf("the filters applied, 16 crews against 4: %.2fx\n",
                reporter.Ratio("BM_ApplyFilters16", "BM_ApplyFilters4"));
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}

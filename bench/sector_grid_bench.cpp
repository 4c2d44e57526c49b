// A floor's sector grid: the type of the sector at a cell, read from the
// areas' cell maps over a 40 x 40 floor traced in 50 and in 200 sectors (the
// look-up should not grow with the sectors), and the marks of a ground
// floor's zone drawn for a 40 x 40 and an 80 x 80 zone (they grow with the
// cells). Each runs five times; the ratios take the fastest of each.
#include <benchmark/benchmark.h>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <tuple>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoComponent.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Construction/Sectors/SectorInfo.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "RatioReporter.h"
#include "Tools/Stream.h"

using namespace Build;

namespace {

constexpr int16_t Ground = 5;

// A cell that keeps its marks as a lego does, in a table of the whole floor;
// its few marks stand in the cell itself, so that the table measures the grid
// rather than the heap.
class Cell : public ILego {
public:
    void SetSubtype(int32_t subtype) override { m_subtype = subtype; }
    void SetSettledTag(int32_t tag) override { m_tag = tag; }
    ILegoComponent* GetOrCreateComponent(LegoComponentType kind, LegoDirection d) override {
        if (!FindExact(kind, d) && m_count < m_components.size()) m_components[m_count++] = {kind, d};
        return nullptr;
    }
    void SetComponent(int32_t, LegoComponentType kind, LegoDirection d) override { GetOrCreateComponent(kind, d); }
    void SetPreviewComponent(int32_t, LegoComponentType kind, LegoDirection d) override {
        GetOrCreateComponent(kind, d);
    }
    ILegoComponent* GetCurrentComponent() override { return nullptr; }
    ILegoComponent* GetPreviewComponent() override { return nullptr; }
    int32_t GetSubtype() const override { return m_subtype; }
    bool HasComponents() const override { return m_count != 0; }
    bool FindComponent(LegoComponentType kind, LegoDirection* d) const override {
        for (size_t i = 0; i < m_count; ++i)
            if (m_components[i].first == kind) {
                if (d) *d = m_components[i].second;
                return true;
            }
        return false;
    }
    void Reset() override {
        m_count = 0;
        m_subtype = 28;
        m_tag = 0;
    }

private:
    bool FindExact(LegoComponentType kind, LegoDirection d) const {
        for (size_t i = 0; i < m_count; ++i)
            if (m_components[i].first == kind && m_components[i].second == d) return true;
        return false;
    }
    std::array<std::pair<LegoComponentType, LegoDirection>, 4> m_components{};
    size_t m_count = 0;
    int32_t m_subtype = 28, m_tag = 0;
};

class Floor : public ISiteScene, public ILegoNodeProvider {
public:
    static constexpr int Side = 100;
    Floor() : m_cells(Side * Side) { Install(this); }
    ~Floor() override { Install(nullptr); }
    int16_t GetGroundFloor() const override { return Ground; }
    ILegoNodeProvider* GetLegoNodes() override { return this; }
    ILego& GetPartitionNode(const GridPosition& b, int32_t) override {
        return m_cells[size_t((b.z + 10) * Side + (b.x + 10))];
    }
    void Clear() {
        for (Cell& cell : m_cells) cell.Reset();
    }

private:
    std::vector<Cell> m_cells;
};

struct Setup {
    Setup() {
        Tarnwick::Stream::AddSearchDirectory(std::string(SOURCE_ROOT) + "/Data");
        for (const char* name : {"Office", "Flat"}) {
            SectorDefinition::AttributeMap a{{"name", name}, {"category", "SectorHome"}};
            types.push_back(&project.AddSectorInfo(std::make_unique<SectorInfo>(name, SectorDefinition(a, 3))));
        }
        ProjectManager::GetInstance().SetCurrentProject(&project);
    }
    ~Setup() {
        BuildingConstruction::BuildingManager::DeleteInstance();
        ProjectManager::GetInstance().SetCurrentProject(nullptr);
    }
    Project project{"Bench"};
    std::vector<ISectorInfo*> types;
    Floor floor;
};

// Made and taken down by main, before the program's singletons go.
Setup* g_setup = nullptr;
Setup& TheSetup() { return *g_setup; }

// A 40 x 40 floor in tiles of two types as a checkerboard, so that no two
// tiles of one type share an edge and none merge.
std::unique_ptr<SectorGrid> TracedFloor(int tilesX, int tilesZ) {
    Setup& setup = TheSetup();
    auto grid = std::make_unique<SectorGrid>(SectorGrid::ZoneList{RectZone(Rectangle(0, 0, 40, 40))}, 6);
    const int w = 40 / tilesX, d = 40 / tilesZ;
    for (int i = 0; i < tilesX; ++i)
        for (int j = 0; j < tilesZ; ++j)
            grid->AddSectorRectangle(Rectangle(int16_t(i * w), int16_t(j * d), int16_t(i * w + w), int16_t(j * d + d)),
                                     *setup.types[size_t((i + j) % 2)], false);
    return grid;
}

void CellLookUps(benchmark::State& state, int tilesX, int tilesZ) {
    const std::unique_ptr<SectorGrid> grid = TracedFloor(tilesX, tilesZ);
    state.counters["sectors"] = grid->GetSectorCount();
    for (auto _ : state)
        for (int16_t z = 0; z < 40; ++z)
            for (int16_t x = 0; x < 40; ++x) benchmark::DoNotOptimize(grid->GetCellSectorInfo(GridPoint(x, z)));
    state.SetItemsProcessed(state.iterations() * 1600);
}

void BM_CellSectorInfo50(benchmark::State& state) { CellLookUps(state, 10, 5); }
BENCHMARK(BM_CellSectorInfo50)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_CellSectorInfo200(benchmark::State& state) { CellLookUps(state, 20, 10); }
BENCHMARK(BM_CellSectorInfo200)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Only the drawing is timed: the grids are made and let go while the clock stands.
void RingOf(benchmark::State& state, int16_t side) {
    Setup& setup = TheSetup();
    // Classified as the building manager hands zones to a new grid.
    RectZone zone(Rectangle(0, 0, side, side));
    zone.ComputeOrientationCells(Ground);
    std::unique_ptr<SectorGrid> grid;
    for (auto _ : state) {
        state.PauseTiming();
        grid.reset();
        setup.floor.Clear();
        grid = std::make_unique<SectorGrid>(SectorGrid::ZoneList{zone}, Ground);
        state.ResumeTiming();
        grid->DrawRing();
    }
    grid.reset();
}

void BM_DrawRing40(benchmark::State& state) { RingOf(state, 40); }
BENCHMARK(BM_DrawRing40)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_DrawRing80(benchmark::State& state) { RingOf(state, 80); }
BENCHMARK(BM_DrawRing80)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto setup = std::make_unique<Setup>();
    g_setup = setup.get();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("cell look-ups, 200 sectors against 50: %.2fx\n",
                reporter.Ratio("BM_CellSectorInfo200", "BM_CellSectorInfo50"));
    std::printf("zone marks, 80 x 80 against 40 x 40: %.2fx\n", reporter.Ratio("BM_DrawRing80", "BM_DrawRing40"));
    std::fflush(stdout);
    setup.reset();
    benchmark::Shutdown();
    return 0;
}

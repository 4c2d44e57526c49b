// Painting a floor's sectors with their walls drawn again: a 40 x 40 floor
// in 10 and in 40 sectors of two types as a checkerboard, on which a 4 x 4
// square of the other type is painted into a sector and painted back, each
// paint drawing every sector's marks, outline and walls again (the cost
// should follow the floor's cells rather than its sectors). Each runs five
// times; the ratio takes the fastest of each.
#include <benchmark/benchmark.h>
#include <array>
#include <cstdio>
#include <memory>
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
    void SetComponent(int32_t, LegoComponentType kind, LegoDirection d) override {
        RemoveCurrentComponent();
        GetOrCreateComponent(kind, d);
        m_current = true;
    }
    void RemoveCurrentComponent() override {
        if (m_current && m_count) --m_count;
        m_current = false;
    }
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
        m_current = false;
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
    bool m_current = false;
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

// The first tile is of the first type: the square goes into it and back.
void PaintWithWalls(benchmark::State& state, int tilesX, int tilesZ) {
    Setup& setup = TheSetup();
    const std::unique_ptr<SectorGrid> grid = TracedFloor(tilesX, tilesZ);
    state.counters["sectors"] = grid->GetSectorCount();
    const Rectangle square(1, 1, 5, 5);
    for (auto _ : state) {
        grid->AddSectorRectangle(square, *setup.types[1], false);
        grid->AddSectorRectangle(square, *setup.types[0], false);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

void BM_PaintWithWalls10(benchmark::State& state) { PaintWithWalls(state, 5, 2); }
BENCHMARK(BM_PaintWithWalls10)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_PaintWithWalls40(benchmark::State& state) { PaintWithWalls(state, 8, 5); }
BENCHMARK(BM_PaintWithWalls40)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto setup = std::make_unique<Setup>();
    g_setup = setup.get();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("painting with walls, 40 sectors against 10: %.2fx\n",
                reporter.Ratio("BM_PaintWithWalls40", "BM_PaintWithWalls10"));
    std::fflush(stdout);
    setup.reset();
    benchmark::Shutdown();
    return 0;
}

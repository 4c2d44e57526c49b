// The excavation as the player traces it: a footprint of 20 x 20 or 40 x 40
// cells added 4 x 4 rectangle by 4 x 4 rectangle (each painting its talus
// bands, depth 2, and merging them with its neighbours'), then one rectangle
// taken out again (the bands cleared and painted anew round what is left);
// and the validation of such a footprint when the dig reaches the ground
// water (the legos settled and the ring of wells painted). Four times the
// cells should cost no more than 4.5 times the time. The site's lego cells
// are plain records on a map, so the measure is the excavation's own work.
// Each runs five times; the ratios take the fastest of each.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "RatioReporter.h"

using namespace Build;
using BuildingConstruction::BuildingManager;

namespace {

// A lego cell that keeps only its tags and whether it shows a current component.
class Cell : public ILego {
public:
    void SetSubtype(int32_t subtype) override { m_subtype = subtype; }
    void SetSettledTag(int32_t tag) override { m_settled = tag; }
    ILegoComponent* GetOrCreateComponent(LegoComponentType, LegoDirection) override { return nullptr; }
    void SetComponent(int32_t tag, LegoComponentType kind, LegoDirection) override { m_tag = tag, m_kind = kind; }
    void SetPreviewComponent(int32_t tag, LegoComponentType, LegoDirection) override { m_preview = tag; }
    ILegoComponent* GetCurrentComponent() override { return nullptr; }
    ILegoComponent* GetPreviewComponent() override { return nullptr; }
    int32_t GetCurrentTag() const override { return m_tag; }
    void RemoveCurrentComponent() override { m_tag = 0, m_kind = 0; }
    void CancelPreview() override { m_preview = 0; }
    void CommitPreview() override { m_tag = m_preview, m_preview = 0; }
    void Clear() override { m_settled = m_tag, m_tag = 0; }

private:
    int32_t m_subtype = 28, m_settled = 0, m_tag = 0, m_preview = 0;
    LegoComponentType m_kind = 0;
};

class Site : public ISiteScene, public ILegoNodeProvider {
public:
    Site() { Install(this); }
    ~Site() override { Install(nullptr); }
    int16_t GetBottomFloor() const override { return -5; }
    int16_t GetGroundWaterDepth() const override { return 2; }
    ILegoNodeProvider* GetLegoNodes() override { return this; }
    ILego& GetPartitionNode(const GridPosition& b, int32_t) override { return m_cells[Key(b)]; }
    ILego* FindPartitionNode(const GridPosition& b, int32_t) const override {
        auto found = m_cells.find(Key(b));
        return found == m_cells.end() ? nullptr : const_cast<Cell*>(&found->second);
    }
    void Reset() { m_cells.clear(); }

private:
    static uint32_t Key(const GridPosition& b) { return uint32_t(uint16_t(b.x)) << 16 | uint16_t(b.z); }
    std::unordered_map<uint32_t, Cell> m_cells;
};

Site* g_site = nullptr;

// A fresh excavation, talus 2 floors deep, its footprint traced in 4 x 4 rectangles.
ExcavationArea& Trace(int side) {
    BuildingManager::DeleteInstance();
    g_site->Reset();
    ExcavationArea& area = *BuildingManager::GetInstance().GetExcavationArea();
    area.SetKind("talus");
    area.SetDepth(2);
    for (int z = 0; z < side; z += 4)
        for (int x = 0; x < side; x += 4)
            area.AddFootprintRects(RectZone(Rectangle(int16_t(x), int16_t(z), int16_t(x + 4), int16_t(z + 4))));
    return area;
}

void TraceAndRemove(benchmark::State& state, int side) {
    for (auto _ : state) {
        ExcavationArea& area = Trace(side);
        area.RemoveFootprintRects(RectZone(Rectangle(4, 4, 8, 8)));
        benchmark::DoNotOptimize(area.GetSlopeZone().GetArea());
    }
}

void ValidateWithRing(benchmark::State& state, int side) {
    for (auto _ : state) {
        state.PauseTiming();
        ExcavationArea& area = Trace(side);
        state.ResumeTiming();
        area.Validate();
        benchmark::DoNotOptimize(area.GetWellsRing().GetArea());
    }
}

void BM_Trace20(benchmark::State& state) { TraceAndRemove(state, 20); }
BENCHMARK(BM_Trace20)->Unit(benchmark::kMillisecond)->Repetitions(5);
void BM_Trace40(benchmark::State& state) { TraceAndRemove(state, 40); }
BENCHMARK(BM_Trace40)->Unit(benchmark::kMillisecond)->Repetitions(5);
void BM_Validate20(benchmark::State& state) { ValidateWithRing(state, 20); }
BENCHMARK(BM_Validate20)->Unit(benchmark::kMillisecond)->Repetitions(5);
void BM_Validate40(benchmark::State& state) { ValidateWithRing(state, 40); }
BENCHMARK(BM_Validate40)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto site = std::make_unique<Site>();
    g_site = site.get();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("tracing, 40 x 40 against 20 x 20: %.2fx (aim: within 4.5x); validating with the ring: %.2fx\n",
                reporter.Ratio("BM_Trace40", "BM_Trace20"), reporter.Ratio("BM_Validate40", "BM_Validate20"));
    std::fflush(stdout);
    BuildingManager::DeleteInstance();
    site.reset();
    benchmark::Shutdown();
    return 0;
}

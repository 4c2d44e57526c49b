// Orientation cells of a 40 x 40 floor: classifying its cells, joining its side
// runs into borders, and painting its outline and its floor through lego cells
// that only count the calls (the scene's own cost is not in these figures).
#include <benchmark/benchmark.h>
#include <cstdint>
#include <map>
#include <vector>
#include "Construction/Geometry/RectZone.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoComponent.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Lego/LegoPaintScheme.h"

using namespace Build;

namespace {

class CountingComponent : public ILegoComponent {
public:
    void SetFaceMaterial(const std::string&, int32_t) override { ++calls; }
    long calls = 0;
};

class CountingLego : public ILego {
public:
    void SetSubtype(int32_t) override { ++calls; }
    void SetSettledTag(int32_t) override { ++calls; }
    ILegoComponent* GetOrCreateComponent(LegoComponentType, LegoDirection) override { return Count(); }
    void SetComponent(int32_t, LegoComponentType, LegoDirection) override { ++calls; }
    void SetPreviewComponent(int32_t, LegoComponentType, LegoDirection) override { ++calls; }
    ILegoComponent* GetCurrentComponent() override { return Count(); }
    ILegoComponent* GetPreviewComponent() override { return Count(); }
    long calls = 0;
    CountingComponent component;

private:
    ILegoComponent* Count() {
        ++calls;
        return &component;
    }
};

class CountingScene : public ILegoNodeProvider {
public:
    ILego& GetPartitionNode(const GridPosition&, int32_t) override {
        ++lookups;
        return lego;
    }
    long lookups = 0;
    CountingLego lego;
};

// The floor with two bays cut out of its east side, so that it has concave corners.
RectZone Floor() {
    RectZone zone(Rectangle(0, 0, 40, 40));
    zone.RemoveRectangle(Rectangle(30, 5, 40, 12));
    zone.RemoveRectangle(Rectangle(34, 20, 40, 31));
    zone.Normalize();
    return zone;
}

LegoPaintScheme WallsAndFloor() {
    LegoPaintScheme scheme;
    for (size_t group = 0; group < 4; ++group) {
        scheme.mode[group] = LegoPaintScheme::SetAsCurrent;
        scheme.componentType[group] = group == 0 ? LegoKind::Floor01 : LegoKind::Wall_Main;
        scheme.roomLayer[group] = 4;
        scheme.texture[group] = "Mat_Floor002";
    }
    return scheme;
}

void BM_ComputeOrientationCells(benchmark::State& state) {
    RectZone zone = Floor();
    for (auto _ : state) {
        zone.ComputeOrientationCells(0);
        benchmark::DoNotOptimize(zone.GetCellSet(Orientations::Inner).size());
    }
    state.SetItemsProcessed(state.iterations() * zone.GetArea());
}
BENCHMARK(BM_ComputeOrientationCells);

void BM_GenerateSideBorders(benchmark::State& state) {
    RectZone zone = Floor();
    zone.ComputeOrientationCells(0);
    for (auto _ : state) {
        std::map<Orientation, std::vector<Border>> borders;
        zone.GenerateSideBorders(borders);
        benchmark::DoNotOptimize(borders.size());
    }
}
BENCHMARK(BM_GenerateSideBorders);

// Every cell painted: the outline with walls, the floor inside.
void BM_PaintOrientationCells(benchmark::State& state) {
    RectZone zone = Floor();
    zone.ComputeOrientationCells(0);
    const LegoPaintScheme scheme = WallsAndFloor();
    CountingScene scene;
    for (auto _ : state) zone.PaintOrientationCells(scheme, scene);
    state.SetItemsProcessed(scene.lookups);
}
BENCHMARK(BM_PaintOrientationCells);

} // namespace

BENCHMARK_MAIN();

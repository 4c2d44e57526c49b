// The restacking of the widgets pinned to the site on a camera move, on the
// demo level as the game builds it, in a real window (run it under Xvfb:
// scripts/with-xvfb.sh): 50 and 400 widgets spread over the site, each
// camera step followed by the interface's placing and ordering of them. The
// ratio of the two tells how the restacking grows with the count.
#include <benchmark/benchmark.h>
#include <CEGUI/CEGUI.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>
#include "Core/Camera/GameCamera.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "DemoLevel.h"
#include "Graphics/Engine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "RatioReporter.h"
#include "UI/Interface/AttachedWidget.h"
#include "UI/Interface/GameUI.h"

namespace fs = std::filesystem;
using namespace Build;

namespace {

fs::path g_folder;

// A widget of a need view's size over a point of the site, of a type the normal mode shows.
class Pin : public AttachedWidget {
public:
    static const int TypeId;
    Pin(int index, const Point& point, int16_t floor) : AttachedWidget(point, Placement(), floor) {
        m_window = Tarnwick::GUIWidgetHandler::GetInstance().CreateWidget("TambleLook/StaticImage",
                                                                          "BenchPin" + std::to_string(index));
        m_window->setSize(CEGUI::USize(CEGUI::UDim(0, 24), CEGUI::UDim(0, 32)));
        GameUI::GetCurrent()->AddWindowToRoot(m_window);
        GameUI::GetCurrent()->RegisterAttachedWidget(this);
    }
    ~Pin() override {
        GameUI::GetCurrent()->UnregisterAttachedWidget(this);
        Tarnwick::GUIWidgetHandler::GetInstance().DestroyWidget(m_window, false);
    }
    CEGUI::Window* GetWindow() const override { return m_window; }
    int GetTypeId() const override { return TypeId; }

private:
    static AttachedWidgetPlacement Placement() {
        AttachedWidgetPlacement placement;
        placement.horizontalAnchor = 1;
        placement.verticalAnchor = 2;
        return placement;
    }
    CEGUI::Window* m_window;
};

const int Pin::TypeId = [] {
    const int id = AttachedWidget::NewTypeId();
    AttachedWidget::NeedViewTypes().insert(id);
    return id;
}();

GameEngine& StartLevel() {
    static GameEngine* game = nullptr;
    if (!game) game = &StartDemoLevel("attached_widgets_bench", g_folder);
    return *game;
}

void Restack(benchmark::State& state, int count) {
    GameEngine& game = StartLevel();
    GameUI& ui = *game.GetGameUI();
    GameScene& scene = GameScene::GetInstance();
    const int16_t floor = scene.GetCurrentFloor();
    std::vector<std::unique_ptr<Pin>> pins;
    for (int i = 0; i < count; ++i) {
        // Spread over the site's cells in a lattice, so that their heights on screen differ.
        const GridPosition block(int16_t(i * 7 % 40), floor, int16_t(i * 13 % 40));
        const Tarnwick::Vector3D<float> point = scene.GetBlockCentre(block, false);
        pins.push_back(std::make_unique<Pin>(i, point, floor));
    }
    ui.RefreshAttachedWidgets();
    GameCamera& camera = *game.GetCamera();
    float step = 0.01f;
    for (auto _ : state) {
        camera.Yaw(step);
        step = -step;
        ui.LayoutAttachedWidgets();
    }
    state.counters["shown"] =
        double(std::count_if(pins.begin(), pins.end(), [](const auto& p) { return p->IsVisible(); }));
    pins.clear();
}

void BM_Restack50(benchmark::State& state) { Restack(state, 50); }
void BM_Restack400(benchmark::State& state) { Restack(state, 400); }

BENCHMARK(BM_Restack50)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_Restack400)->Unit(benchmark::kMicrosecond)->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("400 widgets: %.2f times the time of 50 (at most 12 expected)\n",
                reporter.Ratio("BM_Restack400", "BM_Restack50"));
    std::fflush(stdout);
    GameEngine& game = GameEngine::GetInstance();
    game.UnloadLevel();
    game.Shutdown();
    if (!g_folder.empty()) fs::remove_all(g_folder);
    return 0;
}

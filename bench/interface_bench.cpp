// The interface's layout of the widgets pinned to the site, as each camera
// move asks it: every shown widget takes its new screen place, the list is
// ordered by screen height (stable) and the windows restacked, for 50 and for
// 200 widgets among 20 other windows of the root, on CEGUI's null renderer.
// A turn of the camera brings the heights in a new order at every move; a
// pan keeps their order. Each runs ten times; the ratios take the fastest.
#include <benchmark/benchmark.h>
#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Null/Renderer.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/Engine.h"
#include "RatioReporter.h"
#include "TLMetrics.h"
#include "Tools/Error.h"
#include "Tools/Stream.h"
#include "UI/Interface/AttachedWidget.h"
#include "UI/Interface/GameUI.h"

namespace fs = std::filesystem;
using namespace Build;

namespace {

int g_move = 0;
bool g_turning = true;

// A widget whose screen height follows the camera's moves; of a need view's
// type, on the displayed floor, so that the interface shows it.
class Pinned : public AttachedWidget {
public:
    static int Type() {
        static const int type = [] {
            const int id = NewTypeId();
            NeedViewTypes().insert(id);
            return id;
        }();
        return type;
    }

    Pinned(CEGUI::Window* parent, int index)
        : AttachedWidget(Point(), AttachedWidgetPlacement{}, GameScene::GetInstance().GetCurrentFloor()),
          m_index(index) {
        m_window =
            CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", "BenchPinned" + std::to_string(index));
        m_window->setSize(CEGUI::TLMetrics::AbsoluteSize(20, 20));
        parent->addChild(m_window);
    }
    ~Pinned() override { CEGUI::WindowManager::getSingleton().destroyWindow(m_window); }
    CEGUI::Window* GetWindow() const override { return m_window; }
    void UpdateScreenPosition() override {
        const int turn = g_turning ? g_move * (m_index % 7 + 1) * 13 : 0;
        const int pan = g_turning ? 0 : g_move % 100;
        const int y = (m_index * 37 + turn) % 700 + pan;
        m_window->setPosition(CEGUI::TLMetrics::AbsolutePoint(float(m_index % 50) * 20, float(y)));
    }
    int GetTypeId() const override { return Type(); }

private:
    CEGUI::Window* m_window;
    int m_index;
};

struct Setup {
    Setup() {
        // The game engine's sounds play into nothing; it works in a folder of
        // its own, on a copy of the demo's configuration, which it may write.
        setenv("ALSOFT_DRIVERS", "null", 1);
        const fs::path source = SOURCE_ROOT;
        folder = fs::temp_directory_path() / ("interface_bench_" + std::to_string(getpid()));
        fs::create_directories(folder / "Data");
        fs::current_path(folder);
        fs::copy(source / "Data/Configuration", "Data/Configuration", fs::copy_options::recursive);
        for (const char* data : {"Interface", "Meshes", "Models", "Sound", "Sounds", "Music"})
            fs::create_directory_symlink(source / "Data" / data, fs::path("Data") / data);
        if (fs::exists(source / "1033")) fs::create_directory_symlink(source / "1033", "1033");
        Tarnwick::Stream::AddSearchDirectory(folder.string());
        Tarnwick::Stream::AddSearchDirectory((folder / "Data").string());
        Tarnwick::Graphics::Engine::GetInstance().InitialiseWithoutWindow();
        CEGUI::NullRenderer& renderer = CEGUI::NullRenderer::create();
        renderer.setDisplaySize(CEGUI::Sizef(1024, 768));
        CEGUI::System::create(renderer);
        root = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", "BenchRoot");
        root->setSize(CEGUI::USize(CEGUI::UDim(1, 0), CEGUI::UDim(1, 0)));
        CEGUI::System::getSingleton().getDefaultGUIContext().setRootWindow(root);
        // The interface's own windows, which the pinned ones stay behind.
        for (int i = 0; i < 20; ++i) root->addChild(CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow"));
        ui = std::make_unique<GameUI>(GameEngine::GetInstance());
    }
    ~Setup() {
        ui.reset();
        fs::current_path(fs::temp_directory_path());
        fs::remove_all(folder);
    }
    fs::path folder;
    CEGUI::Window* root;
    std::unique_ptr<GameUI> ui;
};
Setup* g_setup = nullptr;

void Layout(benchmark::State& state, int count, bool turning) {
    GameUI& ui = *g_setup->ui;
    g_turning = turning;
    std::vector<std::unique_ptr<Pinned>> widgets;
    for (int i = 0; i < count; ++i) {
        widgets.push_back(std::make_unique<Pinned>(g_setup->root, i));
        ui.RegisterAttachedWidget(widgets.back().get());
    }
    // Every one of them is laid out, or the figures measure less than they say.
    for (const auto& widget : widgets)
        if (!widget->IsVisible()) {
            state.SkipWithError("a pinned widget is hidden");
            break;
        }
    for (auto _ : state) {
        ++g_move;
        ui.LayoutAttachedWidgets();
    }
    state.SetItemsProcessed(state.iterations() * count);
    for (auto& widget : widgets) ui.UnregisterAttachedWidget(widget.get());
}

void BM_Turn50(benchmark::State& state) { Layout(state, 50, true); }
BENCHMARK(BM_Turn50)->Unit(benchmark::kMicrosecond)->Repetitions(10);

void BM_Turn200(benchmark::State& state) { Layout(state, 200, true); }
BENCHMARK(BM_Turn200)->Unit(benchmark::kMicrosecond)->Repetitions(10);

void BM_Pan50(benchmark::State& state) { Layout(state, 50, false); }
BENCHMARK(BM_Pan50)->Unit(benchmark::kMicrosecond)->Repetitions(10);

void BM_Pan200(benchmark::State& state) { Layout(state, 200, false); }
BENCHMARK(BM_Pan200)->Unit(benchmark::kMicrosecond)->Repetitions(10);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::unique_ptr<Setup> setup;
    try {
        setup = std::make_unique<Setup>();
    } catch (const Tarnwick::Error& error) {
        std::fprintf(stderr, "interface_bench: %s (%s:%u)\n", error.GetMessage().c_str(), error.GetSourceFile().c_str(),
                     error.GetLine());
        return 1;
    }
    g_setup = setup.get();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("attached widgets' layout, 200 against 50: turning %.2fx, panning %.2fx\n",
                reporter.Ratio("BM_Turn200", "BM_Turn50"), reporter.Ratio("BM_Pan200", "BM_Pan50"));
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}

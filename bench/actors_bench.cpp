// Simulation cost of walking actors: 50, 100 and 200 demo workers on a site
// of rooms and doors over two floors joined by stairs, for 1,000 frames of
// 1/30 s without rendering. Each actor is sent to a random walkable cell
// whenever it stands idle, so path searches are part of the cost. Reported:
// CPU time per frame (the median of five runs); the cost should grow linearly
// with the actors.
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <vector>
#include "ActorModelManager.h"
#include "Animatronics.h"
#include "BaseActor.h"
#include "EngineProvider.h"
#include "IEngine.h"
#include "PathFinding/PathFinder.h"
#include "PathFinding/PathNodeStore.h"
#include "SequenceManager.h"
#include "Serializer.h"
#include "Tools/Stream.h"
#include "Tools/Toolbox.h"

using namespace Tarnwick;
using Graphics::Point3;
using PathFinding::PathFinder;
using PathFinding::Point;

namespace {

constexpr int Cells = 40, Room = 10, Frames = 1000;
constexpr float FrameTime = 1.0f / 30, Unit = 10, FloorHeight = 30;

// The engine as the actors see it, with no graphics.
class Engine : public IEngine {
public:
    float GetFrameTime() override { return FrameTime; }
    void Serialize(Serializer&) override {}
    BaseActor* GetActorByIndex(int index) override { return actors.at(size_t(index)).get(); }
    int GetActorIndex(BaseActor* actor) override {
        for (size_t i = 0; i < actors.size(); ++i)
            if (actors[i].get() == actor) return int(i);
        return -1;
    }
    void UnregisterAllActors() override { actors.clear(); }
    std::vector<std::unique_ptr<BaseActor>> actors;
};

class Provider : public EngineProvider {
public:
    IEngine* GetEngineInterface() override { return &engine; }
    Engine engine;
};

// A worker's body without graphics: where it stands, and a clock for its animations.
class Body : public BaseActor {
public:
    explicit Body(Animatronics* table) : BaseActor("Worker") {
        SetAnimatronics(table);
        SetUpMovementModes();
    }
    int GetId() override { return -1; }
    Point3 GetPosition() override { return m_position; }
    void SetPosition(const Point3& p) override { m_position = p; }
    void PlayAnimationByNames(const std::string& posture, const std::string& state,
                              const std::string& action) override {
        PlayAnimation(2, GetAnimatronics()->GetAnimationId(posture, state, action), 0);
    }
    void PlayAnimation(int, uint32_t id, uint16_t) override { m_currentAnimation = id; }
    float AdvanceAnimation(float time) override { return time; }
    void FillMovementMode(const std::string& posture, const std::string& state, const std::string& action,
                          MovementMode& mode) override {
        FillMovementModeFromModel(posture, state, action, mode);
    }

private:
    Point3 m_position;
};

Point World(int x, int y, int level) {
    return Point((x + 0.5f) * Unit, level == 100 ? 0 : FloorHeight, (y + 0.5f) * Unit);
}

// Rooms of 10 x 10 cells behind walls with a door or two, on the ground and
// the floor above; four stairs between them. Answers the walkable cells.
std::vector<Point> BuildSite() {
    PathFinder& f = PathFinder::GetInstance();
    f.Clear();
    f.Reset(PathFinder::GameLevelCount);
    f.SetWorldToGridConverter([](Point& out, const Point& in) -> Point& {
        out = Point(in.x / Unit, in.z / Unit, in.y >= FloorHeight / 2 ? 0.0f : 100.0f);
        return out;
    });
    f.SetGridToWorldConverter([](Point& out, const Point& in) -> Point& {
        out = Point(in.x * Unit, in.z == 100 ? 0 : FloorHeight, in.y * Unit);
        return out;
    });
    Toolbox::SeedRandom(1719);
    std::vector<Point> free;
    f.BeginEdits();
    for (int level : {100, 0}) {
        f.AddWalkableArea(World(0, 0, level), World(Cells, Cells, level));
        std::vector<char> wall(Cells * Cells, 0);
        for (int i = Room; i < Cells; i += Room)
            for (int j = 0; j < Cells; ++j) wall[j * Cells + i] = wall[i * Cells + j] = 1;
        for (int i = Room; i < Cells; i += Room)
            for (int r = 0; r < Cells; r += Room)
                for (int n = Toolbox::RandomInt(1, 3); n > 0; --n) {
                    int at = r + Toolbox::RandomInt(1, Room - 1);
                    wall[at * Cells + i] = wall[i * Cells + at] = 0;
                }
        for (int y = 0; y < Cells; ++y)
            for (int x = 0; x < Cells; ++x) {
                if (wall[y * Cells + x])
                    f.RemoveBlock(World(x, y, level), {1, 1, 1, 1});
                else if (x % Room > 1 && y % Room > 1)
                    free.push_back(World(x, y, level));
            }
    }
    f.EndEdits();
    for (int i = 0; i < 4; ++i) {
        int x = 5 + 10 * i, y = 3;
        f.AddStairs({World(x, y, 100), World(x, y + 1, 100), World(x, y + 2, 0), World(x, y + 3, 0)}, {0, 1, 1, 0});
    }
    return free;
}

// The frames, apart so that an instruction count can be taken of them alone
// (valgrind --tool=callgrind --toggle-collect='*RunFrames*').
__attribute__((noinline)) int RunFrames(std::vector<std::unique_ptr<BaseActor>>& actors,
                                        const std::function<Point3()>& somewhere) {
    SequenceManager& sequences = SequenceManager::GetInstance();
    int moves = 0;
    for (int frame = 0; frame < Frames; ++frame) {
        for (auto& actor : actors)
            if (!actor->IsBusy()) {
                actor->MoveTo(somewhere());
                ++moves;
            }
        for (auto& actor : actors) actor->BeginFrame();
        bool again = true;
        for (int pass = 0; again && pass < 16; ++pass) {
            sequences.Update();
            again = false;
            for (auto& actor : actors)
                if (actor->UpdateFrame()) again = true;
        }
    }
    return moves;
}

void WalkingActors(benchmark::State& state) {
    static Provider provider;
    EngineProvider::SetCurrent(&provider);
    Stream::ClearSearchPaths();
    Stream::AddSearchDirectory(SOURCE_ROOT);
    Stream::AddSearchDirectory(std::string(SOURCE_ROOT) + "/Data");
    Animatronics* table = ActorModelManager::GetInstance().GetAnimatronics("Worker");
    const std::vector<Point> free = BuildSite();
    std::function<Point3()> somewhere = [&] {
        const Point& p = free[size_t(Toolbox::RandomInt(0, int32_t(free.size())))];
        return Point3(p.x, p.y, p.z);
    };
    SequenceManager& sequences = SequenceManager::GetInstance();
    std::vector<std::unique_ptr<BaseActor>>& actors = provider.engine.actors;

    int moves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sequences.Clear();
        actors.clear();
        for (int i = 0; i < state.range(0); ++i) {
            actors.push_back(std::make_unique<Body>(table));
            actors.back()->SetPosition(somewhere());
        }
        state.ResumeTiming();
        moves = RunFrames(actors, somewhere);
    }
    state.counters["frame_us"] = benchmark::Counter(double(Frames) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["moves"] = moves;
    sequences.Clear();
    actors.clear();
    EngineProvider::SetCurrent(nullptr);
}

} // namespace

// Each count runs 1,000 frames five times over; the median is the figure.
BENCHMARK(WalkingActors)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

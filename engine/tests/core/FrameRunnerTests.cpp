// Frames run without a window: the frame engine's steps in their order, the
// actors' budgets and the pass bound, running until a condition, and a level
// of the tests' own saved, loaded and run on as if it had never been saved.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>
#include "BaseActor.h"
#include "EngineProvider.h"
#include "FrameEngine.h"
#include "FrameRunner.h"
#include "IBrain.h"
#include "Messenger.h"
#include "SaveBytes.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Serializer.h"

using namespace Tarnwick;

namespace {

// A worker of the tests' own. In each update pass it works for a slice of its
// budget at most: it digs, or it hauls while it performs a haul element,
// which it completes once it has hauled for HaulTime. It leaves its engine
// when it unregisters, as the engine's actors do.
class Digger : public BaseActor {
public:
    static constexpr float Slice = 0.0625f;
    static constexpr float HaulTime = 0.5f;
    static constexpr uint32_t HaulElement = 200;

    Digger(FrameEngine& engine, std::vector<std::string>* log = nullptr, std::string name = "digger")
        : BaseActor("Digger"), m_engine(engine), m_log(log), m_label(std::move(name)) {}
    ~Digger() override { Log("delete " + m_label); }

    int CanAccept(SequenceElement*) override { return 0; }
    int Perform(SequenceElement* element) override {
        Log("perform " + m_label);
        m_currentElement = element;
        hauled = 0;
        return 2;
    }
    int GetId() override { return m_engine.GetActorIndex(this); }
    void BeginFrame() override {
        BaseActor::BeginFrame();
        budgets.push_back(GetFrameBudget());
    }
    bool UpdateFrame() override {
        ++updates;
        Log("update " + m_label);
        if (onUpdate) onUpdate();
        const float slice = std::min(GetFrameBudget(), Slice);
        SetFrameBudget(GetFrameBudget() - slice);
        SequenceElement* haul = GetCurrentElement();
        if (haul && haul->GetState() == 2) {
            hauled += slice;
            if (hauled >= HaulTime) haul->SetState(3);
        } else {
            dug += slice;
        }
        if (GetBrain()) GetBrain()->Update();
        return always || GetFrameBudget() > 0;
    }
    void Unregister() override {
        BaseActor::Unregister();
        m_engine.RemoveActor(this, false);
    }
    Point3 GetPosition() override { return {}; }
    void SetPosition(const Point3&) override {}
    void PlayAnimationByNames(const std::string&, const std::string&, const std::string&) override {}
    void FillMovementMode(const std::string&, const std::string&, const std::string&, MovementMode&) override {}

    // The game's record of the actor around its behaviour part.
    void SerializeRecord(Serializer& s) {
        s.Mark("Digger");
        s.SerializeInt(dug);
        s.SerializeInt(hauled);
        BaseActor::Serialize(s);
        s.Mark("EndDigger");
    }
    void Log(const std::string& line) {
        if (m_log) m_log->push_back(line);
    }

    float dug = 0, hauled = 0;
    int updates = 0;
    bool always = false; // reports progress in every pass
    std::vector<float> budgets;
    std::function<void()> onUpdate;

private:
    FrameEngine& m_engine;
    std::vector<std::string>* m_log;
    std::string m_label;
};

// The digger's brain: after each LoadSize of digging it starts a haul
// sequence; the first digger's brain also hires another digger after every
// second load, who joins at the next frame.
class LoadBrain : public IBrain {
public:
    static constexpr float LoadSize = 1.0f;
    static constexpr int Digging = 1;

    LoadBrain(Digger* digger, FrameEngine& engine, bool hires)
        : IBrain(digger, "LoadBrain"), m_digger(digger), m_engine(engine), m_hires(hires) {
        const Handler dig = [this] { return Dig(); };
        RegisterState(Digging, nullptr, dig, nullptr);
        m_state = Digging;
    }
    void HandleMessage(const Message&) override {}
    bool IsInterestedIn(unsigned) const override { return false; }
    void Serialize(Serializer& s) override {
        IBrain::Serialize(s);
        s.SerializeInt(loads);
        s.SerializeByte(m_hires);
    }

    static Digger* Hire(FrameEngine& engine, bool hires) {
        auto* digger = new Digger(engine);
        digger->SetBrain(new LoadBrain(digger, engine, hires))->Activate();
        engine.AddActor(digger);
        digger->Register();
        return digger;
    }

    int loads = 0;

private:
    int Dig() {
        if (m_digger->GetCurrentElement() || m_digger->dug < LoadSize) return 0;
        m_digger->dug -= LoadSize;
        auto* haul = new Sequence(0);
        haul->AddElement(new SequenceElement(m_digger, Digger::HaulElement, Properties()));
        SequenceManager::GetInstance().AddSequence(haul);
        if (++loads % 2 == 0 && m_hires) Hire(m_engine, false);
        return 0;
    }

    Digger* m_digger;
    FrameEngine& m_engine;
    bool m_hires;
};

// The game's save of the level: the engine frame, then every actor in index
// order (those waiting to join last) with its brain, recreated while read.
void SaveLevel(Serializer& s, FrameEngine& engine) {
    s.SerializeEngineState();
    s.Mark("Diggers");
    uint32_t count = uint32_t(engine.GetActors().size() + engine.GetPendingAdditions().size());
    s.SerializeInt(count);
    s.RequireCount(count, 8, "diggers");
    for (uint32_t i = 0; i < count; ++i) {
        Digger* digger = nullptr;
        if (s.IsWriting()) {
            digger = static_cast<Digger*>(engine.GetActorAt(int(i)));
        } else {
            digger = new Digger(engine);
            engine.AddActor(digger);
            digger->Register();
            digger->SetBrain(new LoadBrain(digger, engine, false));
        }
        digger->SerializeRecord(s);
        digger->GetBrain()->Serialize(s);
        if (s.IsReading()) digger->GetBrain()->Activate();
    }
    s.Mark("EndDiggers");
}

// What the level is at a moment: each digger's work, its brain's loads and
// whether it hauls, the actors waiting to join, the sequences, the speed.
using Snapshot = std::tuple<std::vector<std::tuple<float, float, int, bool>>, size_t, size_t, float>;
Snapshot Take(FrameEngine& engine) {
    std::vector<std::tuple<float, float, int, bool>> diggers;
    const size_t count = engine.GetActors().size() + engine.GetPendingAdditions().size();
    for (size_t i = 0; i < count; ++i) {
        auto* digger = static_cast<Digger*>(engine.GetActorAt(int(i)));
        diggers.emplace_back(digger->dug, digger->hauled, static_cast<LoadBrain*>(digger->GetBrain())->loads,
                             digger->GetCurrentElement() != nullptr);
    }
    return {diggers, engine.GetPendingAdditions().size(), SequenceManager::GetInstance().GetSequenceCount(),
            engine.GetSpeedFactor()};
}

// The sequence manager is program-wide: each test starts and ends with it empty.
struct FrameRunnerTest : ::testing::Test {
    FrameRunnerTest() { SequenceManager::GetInstance().Clear(); }
    ~FrameRunnerTest() override { SequenceManager::GetInstance().Clear(); }
    std::vector<std::string> log;
};

} // namespace

TEST_F(FrameRunnerTest, TheRunnersEngineIsTheCurrentOneWhileItLivesAndItsActorsGoWithIt) {
    IEngine* before = EngineProvider::GetEngine();
    {
        FrameRunner runner;
        EXPECT_EQ(EngineProvider::GetEngine(), &runner.GetEngine());
        {
            FrameRunner inner(runner.GetEngine());
            EXPECT_EQ(EngineProvider::GetEngine(), &runner.GetEngine()) << "a runner of a given engine installs none";
        }
        runner.GetEngine().AddActor(new Digger(runner.GetEngine(), &log));
        runner.Run(2);
        EXPECT_EQ(runner.GetFrameCount(), 2);
    }
    EXPECT_EQ(EngineProvider::GetEngine(), before);
    EXPECT_EQ(log, (std::vector<std::string>{"update digger", "update digger", "delete digger"}));
}

// In a frame: the per-frame signal (where the game's update runs), the
// removals and additions asked for there taking effect at once, then the
// passes, each raising the pass signal and stepping the sequences before the
// actors; what the passes add or remove waits for the next frame.
TEST_F(FrameRunnerTest, AFramesStepsRunInOrderAndWhatThePassesAddOrRemoveWaitsForTheNextFrame) {
    FrameRunner runner(0.02f);
    FrameEngine& engine = runner.GetEngine();
    auto* host = new Digger(engine, &log, "host");
    auto* gone = new Digger(engine, &log, "gone");
    auto* early = new Digger(engine, &log, "early");
    auto* late = new Digger(engine, &log, "late");
    engine.AddActor(host);
    engine.AddActor(gone);
    boost::signals2::scoped_connection update = engine.FrameUpdateSignal.connect([&] {
        log.push_back("frame update");
        if (runner.GetFrameCount() != 0) return;
        engine.AddActor(early);
        engine.RemoveActor(gone, false);
        SequenceManager::GetInstance().AddSequence(new Sequence(0)); // empty: dropped by the first step
    });
    boost::signals2::scoped_connection pass = engine.UpdatePassSignal.connect([&] { log.push_back("pass"); });
    boost::signals2::scoped_connection ended = engine.FrameEndedSignal.connect([&] { log.push_back("ended"); });
    host->onUpdate = [&] {
        if (host->updates != 1) return;
        engine.AddActor(late);
        engine.RemoveActor(early, false);
        EXPECT_EQ(SequenceManager::GetInstance().GetSequenceCount(), 0u) << "the sequences step before the actors";
    };

    runner.RunFrame();
    EXPECT_EQ(
        log, (std::vector<std::string>{"frame update", "delete gone", "pass", "update host", "update early", "ended"}));
    EXPECT_EQ(engine.GetPendingAdditions(), (std::vector<BaseActor*>{late}));
    EXPECT_EQ(engine.GetActorIndex(late), 2) << "an actor waiting to join counts after the list";

    log.clear();
    runner.RunFrame();
    EXPECT_EQ(
        log, (std::vector<std::string>{"frame update", "delete early", "pass", "update host", "update late", "ended"}));
    EXPECT_EQ(engine.GetActors(), (std::vector<BaseActor*>{host, late}));
}

TEST_F(FrameRunnerTest, BudgetsAreTheFrameTimesSpeedAndThePassesEndWithTheBudgetOrAtTheirBound) {
    FrameRunner runner(0.0625f);
    FrameEngine& engine = runner.GetEngine();
    int passes = 0;
    boost::signals2::scoped_connection counted = engine.UpdatePassSignal.connect([&] { ++passes; });
    runner.RunFrame();
    EXPECT_EQ(passes, 1) << "one pass without actors";

    auto* digger = new Digger(engine);
    engine.AddActor(digger);
    engine.SetSpeedFactor(1.5f);
    passes = 0;
    runner.RunFrame();
    EXPECT_EQ(engine.GetFrameTime(), 0.0625f);
    EXPECT_EQ(digger->budgets, (std::vector<float>{0.09375f}));
    EXPECT_EQ(passes, 2) << "a slice, then what is left";
    EXPECT_EQ(digger->dug, 0.09375f);

    digger->always = true;
    const unsigned hits = engine.GetPassLimitHits();
    digger->updates = 0;
    runner.RunFrame();
    EXPECT_EQ(digger->updates, FrameEngine::MaxUpdatePasses);
    EXPECT_EQ(engine.GetPassLimitHits(), hits + 1);

    // A pass that throws leaves additions open: an actor made after it joins at once.
    digger->onUpdate = [] { throw std::runtime_error("pass failed"); };
    EXPECT_THROW(runner.RunFrame(), std::runtime_error);
    digger->onUpdate = nullptr;
    auto* next = new Digger(engine);
    engine.AddActor(next);
    EXPECT_EQ(engine.GetActors(), (std::vector<BaseActor*>{digger, next}));
}

TEST_F(FrameRunnerTest, RunUntilStopsWhenTheConditionHoldsOrAtTheFrameLimit) {
    const struct {
        int holdsAfter; // frames
        int limit;
        bool held;
        long frames;
    } cases[] = {{0, 5, true, 0}, {3, 5, true, 3}, {5, 5, true, 5}, {6, 5, false, 5}, {1, 0, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.holdsAfter) + " of " + std::to_string(c.limit));
        FrameRunner runner;
        EXPECT_EQ(runner.RunUntil([&] { return runner.GetFrameCount() >= c.holdsAfter; }, c.limit), c.held);
        EXPECT_EQ(runner.GetFrameCount(), c.frames);
    }
}

TEST_F(FrameRunnerTest, ALevelSavedLoadedAndRunOnGoesOnAsIfItHadNeverBeenSaved) {
    FrameRunner runner;
    FrameEngine& engine = runner.GetEngine();
    engine.SetSpeedFactor(2.5f);
    LoadBrain::Hire(engine, true);
    // Saved while a digger hauls and one waits to join.
    ASSERT_TRUE(runner.RunUntil(
        [&] {
            const Snapshot now = Take(engine);
            return std::get<1>(now) == 1 && std::get<2>(now) > 0 && std::get<0>(now).size() > 2;
        },
        2000));
    const Snapshot saved = Take(engine);
    const Fakes::Bytes bytes = Fakes::Write([&](Serializer& s) { SaveLevel(s, engine); });
    runner.Run(150);
    const Snapshot ranOn = Take(engine);
    ASSERT_NE(ranOn, saved);

    engine.SetSpeedFactor(1.0f);
    Fakes::Read(bytes, [&](Serializer& s) { SaveLevel(s, engine); });
    EXPECT_TRUE(engine.GetPendingAdditions().empty()) << "read outside a frame: every digger is listed";
    const Snapshot loaded = Take(engine);
    EXPECT_EQ(std::get<0>(loaded), std::get<0>(saved));
    EXPECT_EQ(std::get<2>(loaded), std::get<2>(saved));
    EXPECT_EQ(std::get<3>(loaded), 2.5f);
    runner.Run(150);
    EXPECT_EQ(Take(engine), ranOn);
}

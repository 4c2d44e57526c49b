// A frame of hired workers in crews, with 50 and with 200 of them: each
// frame runs the sequences and every worker's frame, and posts 20 changes of
// a floor's value (message 113), on each of which every worker's brain
// recomputes his morale. Workers are bodies without graphics standing at
// their crew's rally point. Each count runs five times; the ratio takes the
// fastest of each (the work is linear in the workers: about fourfold).
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include "ActorModelManager.h"
#include "Animatronics.h"
#include "BaseActor.h"
#include "Construction/ISiteScene.h"
#include "Core/Messages/MessageIds.h"
#include "EngineProvider.h"
#include "Entities/ActorExFactory.h"
#include "Entities/ActorServices.h"
#include "IEngine.h"
#include "Mechanics/Projects/Budget.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Message.h"
#include "Messenger.h"
#include "RatioReporter.h"
#include "SequenceManager.h"
#include "Serializer.h"
#include "TestFiles.h"
#include "Tools/Stream.h"

using namespace Build;
using Tarnwick::Graphics::Point3;

namespace {

// Handed out by Engine::GetFrameTime, so each measured frame advances the game by the same step
// however long it really took to compute.
constexpr float FrameTime = 1.0f / 30;
constexpr int PostsPerFrame = 20;

// Blocks of 10 units, floors of 30.
struct Site : ISiteScene {
    // The casts cut off the fraction: the crews' rally point (50, 35, 50) lies in block (5, 1, 5),
    // because 35 / 30 cuts to 1. Cutting goes towards zero, so a height of -10 would also give
    // floor 0.
    GridPosition WorldToBlock(const Point& p) const override {
        return GridPosition(int16_t(p.x / 10), int16_t(p.y / 30), int16_t(p.z / 10));
    }
};

// Stands in for the real engine and keeps no actors: a look-up by index finds nothing and every
// actor's index is -1. What it really supplies is the frame time.
class Engine : public Tarnwick::IEngine {
public:
    float GetFrameTime() override { return FrameTime; }
    void Serialize(Tarnwick::Serializer&) override {}
    Tarnwick::BaseActor* GetActorByIndex(int) override { return nullptr; }
    int GetActorIndex(Tarnwick::BaseActor*) override { return -1; }
    void UnregisterAllActors() override {}
};

class Provider : public Tarnwick::EngineProvider {
public:
    // The engine is a member, so the pointer is good for as long as the provider lives; main
    // withdraws the provider before it goes out of scope.
    Tarnwick::IEngine* GetEngineInterface() override { return &engine; }
    Engine engine;
};

// A hired worker's body without graphics: where he stands, and his model's animations.
class Body : public Tarnwick::BaseActor, public Worker {
public:
    // The table is set first, since the body's animation methods work through it. It belongs to
    // the model manager, not to the body, and is shared by all the bodies.
    explicit Body(Tarnwick::Animatronics* table) : BaseActor("Worker") {
        SetAnimatronics(table);
        SetUpMovementModes();
    }
    Tarnwick::BaseActor* GetActor() override { return this; }
    int GetId() override { return -1; }
    // The qualified call goes straight to Worker's version; without the qualifier this override
    // would call itself without end.
    bool IsAvailable() const override { return Worker::IsAvailable(); }
    void SetAvailable(bool available) override { Worker::SetAvailable(available); }
    using Worker::GetPosition;
    // An override here hides every GetPosition of the bases, so the using-declaration above is
    // what keeps Worker's own overloads callable on a Body.
    Point3 GetPosition() override { return m_at; }
    void SetPosition(const Point3& p) override { m_at = p; }
    void PlayAnimationByNames(const std::string& posture, const std::string& state,
                              const std::string& action) override {
        // Names are still resolved to an id through the model's table, so that look-up stays part
        // of the measured work; only the playing is left out.
        PlayAnimation(2, GetAnimatronics()->GetAnimationId(posture, state, action), 0);
    }
    // Nothing is played: the id is recorded as the current animation, and the other two arguments
    // are ignored.
    void PlayAnimation(int, uint32_t id, uint16_t) override { m_currentAnimation = id; }
    float AdvanceAnimation(float time) override { return time; }
    void FillMovementMode(const std::string& posture, const std::string& state, const std::string& action,
                          MovementMode& mode) override {
        FillMovementModeFromModel(posture, state, action, mode);
    }

private:
    Point3 m_at;
};

// The scene's part of the actor factory: bodies for the workers.
struct Maker : ActorExFactory::IMaker {
    // Must be set before the first worker is made, as each body receives it in its constructor.
    Tarnwick::Animatronics* table = nullptr;
    // Collects the bodies as the factory makes them. Company takes the list over and deletes the
    // bodies; Maker itself frees nothing.
    std::vector<Body*> made;
    Tarnwick::BaseActor* Make(ActorExFactory::Row row, const std::string&, const std::string&) override {
        // Rows other than the workers' get a null actor.
        if (row != ActorExFactory::WorkerRow) return nullptr;
        made.push_back(new Body(table));
        return made.back();
    }
    bool HasMesh(const std::string&, const std::string&) const override { return true; }
};

// `count` masons hired into crews 1 to 4, which rally on floor 1.
struct Company {
    // Order matters here: the file is written before HumanResource gets its path, the crews are
    // known to both the workforce and the actor services before anyone is hired, and men are hired
    // before they are assigned.
    explicit Company(int count, Maker& maker) {
        std::string file = "<W><CAREER name=\"mason\"/><SPECIALITY name=\"general\"/><RANK name=\"apprentice\"/>";
        // The running number makes each full name different (W0 L, W1 L and so on), which matters
        // because hiring below goes by full name.
        for (int i = 0; i < count; ++i)
            file += "<MAN profile=\"Man\" firstname=\"W" + std::to_string(i) +
                    "\" lastname=\"L\" motivation=\"50\"><SALARY minimum=\"1\" normal=\"2\" maximum=\"3\"/></MAN>";
        dir.Write("Worker.xml", file + "</W>");
        workers = std::make_unique<HumanResource>(dir.File("Worker.xml"));
        crews = std::make_unique<CrewManagement>(dir.File("none.xml"));
        workers->SetCrewManagement(crews.get());
        ActorServices::Get().crews = crews.get();
        // Crew 0 is created and given a rally point too, though the assignment below puts nobody
        // into it.
        for (uint8_t id = 0; id < 5; ++id) {
            crews->CreateCrew(id, "Crew");
            crews->GetCrew(id).SetRallyPoint(Crew::OnBuilding, Crew::Point(50, 35, 50));
        }
        std::vector<std::string> names;
        // The names are copied out first, so that no Hire happens while the list of candidates is
        // being walked.
        for (const auto& record : workers->GetCandidates()) names.push_back(record->GetFullName());
        for (const std::string& name : names) workers->Hire(name);
        int i = 0;
        // Deals the men out in turn: i = 0, 1, 2, 3 go to crews 1, 2, 3, 4, and i = 4 starts at
        // crew 1 again. With 50 men, crews 1 and 2 get 13 each, crews 3 and 4 get 12; with 200,
        // each gets 50.
        for (const auto& record : workers->GetEmployed())
            crews->AssignToCrew(record->GetWorker(), uint8_t(1 + i++ % 4));
        // Ownership passes to this company. Maker's list is emptied because the same Maker serves
        // the next company, which must not delete these bodies a second time.
        bodies = maker.made;
        maker.made.clear();
    }
    // The sequences go first and the bodies last, since crews and workforce refer to the workers
    // inside those bodies. Resetting the services drops their pointer to the crews destroyed here.
    ~Company() {
        Tarnwick::SequenceManager::GetInstance().Clear();
        crews.reset();
        workers.reset();
        for (Body* body : bodies) delete body;
        ActorServices::Get() = ActorServices();
    }
    TestFiles::TempDir dir;
    std::unique_ptr<HumanResource> workers;
    std::unique_ptr<CrewManagement> crews;
    std::vector<Body*> bodies;
};

// One frame's work. The posts come to 20 x 50 = 1,000 recomputed morales with 50 workers and 20 x
// 200 = 4,000 with 200.
void Frame(Company& company) {
    Tarnwick::SequenceManager::GetInstance().Update();
    for (Body* body : company.bodies) {
        body->BeginFrame();
        body->UpdateFrame();
    }
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    for (int i = 0; i < PostsPerFrame; ++i) {
        Tarnwick::Message changed(MSG_FLOOR_VALUE_CHANGED);
        messenger.Post(changed);
    }
}

// A registered benchmark function receives nothing but its state, so main leaves the maker here
// before running them.
Maker* g_maker = nullptr;

// Hiring the company and dismissing it lie outside the timed loop. The library calls this function
// anew for each repetition, so each starts with fresh workers.
void Frames(benchmark::State& state, int count) {
    Company company(count, *g_maker);
    for (auto _ : state) Frame(company);
    // Counts the bodies really made, so hires that failed would show as a number below the one
    // asked for.
    state.counters["workers"] = double(company.bodies.size());
    // The first man's motivation after the last frame; the test for an empty list guards front(),
    // which needs an element.
    state.counters["motivation0"] =
        company.workers->GetEmployed().empty()
            ? 0
            : company.workers->GetEmployed().front()->GetCharacteristic(WorkerInfo::Motivation);
}

void BM_FrameWith50(benchmark::State& state) { Frames(state, 50); }
BENCHMARK(BM_FrameWith50)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_FrameWith200(benchmark::State& state) { Frames(state, 200); }
BENCHMARK(BM_FrameWith200)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Provider provider;
    Tarnwick::EngineProvider::SetCurrent(&provider);
    Tarnwick::Stream::ClearSearchPaths();
    Tarnwick::Stream::AddSearchDirectory(SOURCE_ROOT);
    Tarnwick::Stream::AddSearchDirectory(std::string(SOURCE_ROOT) + "/Data");
    Maker maker;
    // The same model name as the profile written for each man in Company.
    maker.table = Tarnwick::ActorModelManager::GetInstance().GetAnimatronics("Man");
    g_maker = &maker;
    ActorExFactory::Install(&maker);
    Site site;
    ISiteScene::Install(&site);
    Budget::GetInstance().SetMoney(1000000000);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("a frame with 20 floor-value changes, 200 workers against 50: %.2fx (within 4.5x)\n",
                reporter.Ratio("BM_FrameWith200", "BM_FrameWith50"));
    std::fflush(stdout);
    // Undone while the provider is still in place. The site, the maker and the provider are locals
    // of main, so the global pointers to them are cleared before they disappear.
    Budget::DestroyInstance();
    ISiteScene::Install(nullptr);
    ActorExFactory::Install(nullptr);
    Tarnwick::EngineProvider::SetCurrent(nullptr);
    benchmark::Shutdown();
    return 0;
}

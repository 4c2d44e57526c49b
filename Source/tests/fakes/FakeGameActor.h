#pragma once
#include <memory>
#include <string>
#include "Entities/ActorExFactory.h"
#include "Entities/IActorEx.h"
#include "Entities/ITool.h"
#include "EngineProvider.h"
#include "Fakes/FakeActor.h"
#include "Fakes/FakeEngine.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Sequence.h"
#include "SequenceElement.h"

namespace Build::Fakes {

// A game actor without a scene: the fake engine actor with its type name and
// the floor it was put on.
class FakeGameActor : public Tarnwick::Fakes::FakeActor, public IActorEx {
public:
    FakeGameActor(std::string typeName, const std::string& model) : FakeActor(model), typeName(std::move(typeName)) {}

    const std::string& GetTypeName() const override { return typeName; }
    void MoveToFloor(int16_t f) override { floor = f; }
    void DetachFromFloors() override { floor = NoFloor; }
    void RemoveFromFloor() override { floor = NoFloor; }
    void ResumeFloorTracking() override {}
    int16_t GetFloor() const override { return floor; }
    void SetVisible(bool v) override { visible = v; }
    void PlaceAt(const Tarnwick::Graphics::Point3& p) override { position = p; }

    std::string typeName;
    std::string mesh;
    int16_t floor = NoFloor;
    bool visible = true;
};

// A worker's body without a scene, so that hires made while the fake maker
// is installed come onto the site as the game's do.
class FakeWorkerActor : public FakeGameActor, public Worker {
public:
    explicit FakeWorkerActor(const std::string& model)
        : FakeGameActor(ActorExFactory::TypeNames[ActorExFactory::WorkerRow], model) {}
    // As the game's worker actor does, the body going tells the record.
    ~FakeWorkerActor() override {
        if (HasRecord()) GetRecord().ForgetWorker(*this);
    }
    FakeWorkerActor(const FakeWorkerActor&) = delete;
    FakeWorkerActor& operator=(const FakeWorkerActor&) = delete;
    Tarnwick::BaseActor* GetActor() override { return this; }
    // As the game's, the actor's availability is the worker's.
    bool IsAvailable() const override { return Worker::IsAvailable(); }
    void SetAvailable(bool available) override { Worker::SetAvailable(available); }
    bool CanWork() const override { return Worker::CanWork(); }
};

// A tool without a scene: who uses it and whether it is back in the pool.
class FakeToolActor : public FakeGameActor, public ITool {
public:
    explicit FakeToolActor(const std::string& model)
        : FakeGameActor(ActorExFactory::TypeNames[ActorExFactory::ToolRow], model) {}
    bool IsTool() const override { return true; }
    Tarnwick::BaseActor* GetWorker() const override { return worker; }
    void SetWorker(Tarnwick::BaseActor* w) override { worker = w; }
    bool IsReturnable() const override { return returnable; }
    bool IsReturned() const override { return returned; }
    void SetReturned(bool r) override { returned = r; }
    // One step each, of the tool's element types, to see where they land.
    void AppendPreSequence(Tarnwick::Sequence& sequence) override { Append(sequence, PreStepType); }
    void AppendPostSequence(Tarnwick::Sequence& sequence) override { Append(sequence, PostStepType); }
    static constexpr uint32_t PreStepType = 70, PostStepType = 71;

    Tarnwick::BaseActor* worker = nullptr;
    bool returnable = true, returned = true;

private:
    void Append(Tarnwick::Sequence& sequence, uint32_t type) {
        sequence.AddElement(new Tarnwick::SequenceElement(this, type, Tarnwick::Properties()));
    }
};

// Makes every row of the actor factory as a fake game actor (a worker as a
// fake worker actor) in the fake engine's actor list, while it is installed.
class FakeActorMaker : public ActorExFactory::IMaker {
public:
    FakeActorMaker() : m_previous(ActorExFactory::GetMaker()) { ActorExFactory::Install(this); }
    ~FakeActorMaker() override { ActorExFactory::Install(m_previous); }
    FakeActorMaker(const FakeActorMaker&) = delete;
    FakeActorMaker& operator=(const FakeActorMaker&) = delete;

    Tarnwick::BaseActor* Make(ActorExFactory::Row row, const std::string& model, const std::string& mesh) override {
        auto* engine = static_cast<Tarnwick::Fakes::FakeEngine*>(Tarnwick::EngineProvider::GetEngine());
        FakeGameActor* actor = nullptr;
        if (row == ActorExFactory::WorkerRow)
            actor = engine->Add(std::make_unique<FakeWorkerActor>(model));
        else if (row == ActorExFactory::ToolRow)
            actor = engine->Add(std::make_unique<FakeToolActor>(model));
        else
            actor = engine->Add(std::make_unique<FakeGameActor>(ActorExFactory::TypeNames[row], model));
        actor->mesh = mesh;
        return actor;
    }
    bool HasMesh(const std::string& model, const std::string&) const override { return model != "Missing"; }

private:
    ActorExFactory::IMaker* m_previous;
};

} // namespace Build::Fakes

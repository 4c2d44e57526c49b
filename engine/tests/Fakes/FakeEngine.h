#pragma once
#include <algorithm>
#include <memory>
#include <vector>
#include "BaseActor.h"
#include "Fakes/FakeSoundService.h"
#include "EngineProvider.h"
#include "IEngine.h"
#include "Serializer.h"

namespace Tarnwick {
namespace Fakes {

// The graphics engine as the engine core sees it: an actor list by index.
// Owns its actors; unregistered ones are deleted on the next Purge, as the
// real engine deletes them at the next frame start.
class FakeEngine : public IEngine {
public:
    ~FakeEngine() override { Purge(); }

    // Registers the actor at the end of the list and takes it over.
    template <typename A>
    A* Add(std::unique_ptr<A> actor) {
        A* raw = actor.get();
        m_actors.push_back(std::move(actor));
        return raw;
    }
    void Purge() { m_removed.clear(); }
    size_t GetActorCount() const { return m_actors.size(); }

    float GetFrameTime() override { return frameTime; }
    void Serialize(Serializer& s) override {
        s.Mark("Engine");
        s.SerializeInt(m_speedFactor);
        s.Mark("EndEngine");
    }
    BaseActor* GetActorByIndex(int index) override {
        if (index < 0 || index >= int(m_actors.size())) throw Serializer::DataNotYetAvailable("no actor");
        return m_actors[index].get();
    }
    int GetActorIndex(BaseActor* actor) override {
        for (size_t i = 0; i < m_actors.size(); ++i)
            if (m_actors[i].get() == actor) return int(i);
        return -1;
    }
    void UnregisterAllActors() override {
        ++unregisterCalls;
        for (auto& actor : m_actors) actor->Unregister();
        for (auto& actor : m_actors) m_removed.push_back(std::move(actor));
        m_actors.clear();
    }

    float frameTime = 0.02f;
    int unregisterCalls = 0;

private:
    std::vector<std::unique_ptr<BaseActor>> m_actors;
    std::vector<std::unique_ptr<BaseActor>> m_removed;
};

// Installs a fake engine as the current engine for the scope of a test.
class ScopedEngine : public EngineProvider {
public:
    ScopedEngine() : m_previous(EngineProvider::SetCurrent(this)) {}
    ~ScopedEngine() override { EngineProvider::SetCurrent(m_previous); }
    IEngine* GetEngineInterface() override { return &engine; }
    ISoundService* GetSoundService() override { return &sounds; }
    FakeEngine engine;
    FakeSoundService sounds;

private:
    EngineProvider* m_previous;
};

} // namespace Fakes
} // namespace Tarnwick

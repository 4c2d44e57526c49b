#include "FrameEngine.h"
#include <algorithm>
#include <string>
#include "BaseActor.h"
#include "SequenceManager.h"
#include "Serializer.h"
#include "Tools/Error.h"
#include "Tools/ExceptionLog.h"

namespace Tarnwick {

FrameEngine::~FrameEngine() { DeleteActors(); }

void FrameEngine::DeleteActors() {
    for (BaseActor* actor : m_actors) delete actor;
    for (BaseActor* actor : m_pendingAdditions) delete actor;
    m_actors.clear();
    m_pendingAdditions.clear();
    m_pendingRemovals.clear();
}

void FrameEngine::RunFrame(float seconds) {
    m_frameTime = seconds;
    StartFrame();
    FlushPendingRemovals();
    m_actors.insert(m_actors.end(), m_pendingAdditions.begin(), m_pendingAdditions.end());
    m_pendingAdditions.clear();
    RunUpdatePasses();
    EndFrame();
}

void FrameEngine::StartFrame() { FrameUpdateSignal(); }

void FrameEngine::RunUpdatePasses() {
    m_additionsAllowed = false;
    // Whatever a pass throws, actors made afterwards still join at the next frame start.
    struct Allow {
        bool& allowed;
        ~Allow() { allowed = true; }
    } allow{m_additionsAllowed};
    for (BaseActor* actor : m_actors) actor->BeginFrame();
    // Passes repeat while an actor reports budget left, up to a bound, so that
    // an actor that always reports progress cannot hang the frame.
    bool changed = false;
    int passes = 0;
    do {
        UpdatePassSignal();
        SequenceManager::GetInstance().Update();
        changed = false;
        for (BaseActor* actor : m_actors)
            if (actor->UpdateFrame()) changed = true;
    } while (changed && ++passes < MaxUpdatePasses);
    if (changed && m_passLimitHits++ == 0)
        ExceptionLog::GetInstance().LogWarning("Actor update passes cut short at " + std::to_string(MaxUpdatePasses) +
                                                   " in one frame",
                                               __FILE__, TARNWICK_STAMP, __LINE__);
}

void FrameEngine::AddActor(BaseActor* actor) {
    if (m_additionsAllowed)
        m_actors.push_back(actor);
    else
        m_pendingAdditions.push_back(actor);
}

// An actor deleted here must not stay queued: another one made later at its
// address would be deleted at the next frame start.
void FrameEngine::RemoveActor(BaseActor* actor, bool immediate) {
    if (immediate && m_additionsAllowed) {
        auto at = std::find(m_actors.begin(), m_actors.end(), actor);
        if (at != m_actors.end()) m_actors.erase(at);
        auto pending = std::find(m_pendingAdditions.begin(), m_pendingAdditions.end(), actor);
        if (pending != m_pendingAdditions.end()) m_pendingAdditions.erase(pending);
        m_pendingRemovals.erase(std::remove(m_pendingRemovals.begin(), m_pendingRemovals.end(), actor),
                                m_pendingRemovals.end());
        delete actor;
        return;
    }
    m_pendingRemovals.push_back(actor);
}

// An actor still waiting to join the list is taken out of the pending
// additions too, so that it is not appended after it was deleted.
void FrameEngine::ProcessPendingRemovals() {
    std::vector<BaseActor*> removals;
    removals.swap(m_pendingRemovals);
    for (BaseActor* actor : removals) {
        auto at = std::find(m_actors.begin(), m_actors.end(), actor);
        if (at != m_actors.end()) {
            m_actors.erase(at);
            delete actor;
            continue;
        }
        auto pending = std::find(m_pendingAdditions.begin(), m_pendingAdditions.end(), actor);
        if (pending != m_pendingAdditions.end()) {
            m_pendingAdditions.erase(pending);
            delete actor;
        }
    }
}

void FrameEngine::FlushPendingRemovals() { ProcessPendingRemovals(); }

// Actors waiting to join count after the list, in the order they will join,
// so that a save made meanwhile never records -1.
BaseActor* FrameEngine::GetActorAt(int index) {
    if (index < 0) throw Serializer::DataNotYetAvailable("actor index " + std::to_string(index));
    size_t i = static_cast<size_t>(index);
    if (i < m_actors.size()) return m_actors[i];
    i -= m_actors.size();
    if (i < m_pendingAdditions.size()) return m_pendingAdditions[i];
    throw Serializer::DataNotYetAvailable("actor index " + std::to_string(index));
}

BaseActor* FrameEngine::GetActorByIndex(int index) { return GetActorAt(index); }

int FrameEngine::GetActorIndex(BaseActor* actor) {
    auto at = std::find(m_actors.begin(), m_actors.end(), actor);
    if (at != m_actors.end()) return static_cast<int>(at - m_actors.begin());
    auto pending = std::find(m_pendingAdditions.begin(), m_pendingAdditions.end(), actor);
    if (pending != m_pendingAdditions.end())
        return static_cast<int>(m_actors.size() + (pending - m_pendingAdditions.begin()));
    return -1;
}

void FrameEngine::UnregisterAllActors() {
    std::vector<BaseActor*> actors = m_actors;
    actors.insert(actors.end(), m_pendingAdditions.begin(), m_pendingAdditions.end());
    for (BaseActor* actor : actors) actor->Unregister();
    ProcessPendingRemovals();
}

void FrameEngine::Serialize(Serializer& serializer) {
    serializer.Mark("Engine");
    float speed = m_speedFactor;
    serializer.SerializeInt(speed);
    if (serializer.IsReading()) m_speedFactor = speed;
    serializer.Mark("EndEngine");
}

} // namespace Tarnwick

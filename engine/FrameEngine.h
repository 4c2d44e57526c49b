#pragma once
#include <boost/signals2/signal.hpp>
#include <vector>
#include "IEngine.h"

namespace Tarnwick {

class BaseActor;
class Serializer;

// The engine's clock and its actors without graphics: the frame time, the
// actor list with its deferred additions and removals, and the steps of a
// frame that move the actors and their sequences. The graphics engine is one
// and runs these steps from its frame listener; without a window a
// FrameRunner runs them. The actor list owns its actors.
class FrameEngine : public IEngine {
public:
    // An actor that keeps reporting progress gets at most this many update passes per frame.
    static constexpr int MaxUpdatePasses = 64;

    FrameEngine() = default;
    // Deletes the actors still listed or waiting to join.
    ~FrameEngine() override;
    FrameEngine(const FrameEngine&) = delete;
    FrameEngine& operator=(const FrameEngine&) = delete;

    // One frame of the given length in seconds: the frame's start (see
    // StartFrame), the pending removals, the pending additions, every actor's
    // budget, the update passes, the frame's end.
    void RunFrame(float seconds);

    // Raised in every frame where the graphics engine raises
    // FrameStartedSignal, right after it: per-frame work that must run
    // without graphics connects here.
    boost::signals2::signal<void()> FrameUpdateSignal;

    // IEngine
    float GetFrameTime() override { return m_frameTime; }
    void Serialize(Serializer& serializer) override;
    BaseActor* GetActorByIndex(int index) override;
    int GetActorIndex(BaseActor* actor) override;
    void UnregisterAllActors() override;
    BaseActor* GetActorAt(int index) override;

    // Joins the list at once, or at the next frame while the update passes run.
    void AddActor(BaseActor* actor);
    // Immediate and outside the update passes: taken out of every list and
    // deleted now; otherwise deleted at the next frame start.
    void RemoveActor(BaseActor* actor, bool immediate);
    // The pending removals now, outside a frame.
    virtual void FlushPendingRemovals();
    // Deletes every actor, listed or waiting to join, without unregistering it.
    void DeleteActors();

    size_t GetActorCount() const { return m_actors.size(); }
    const std::vector<BaseActor*>& GetActors() const { return m_actors; }
    const std::vector<BaseActor*>& GetPendingAdditions() const { return m_pendingAdditions; }
    const std::vector<BaseActor*>& GetPendingRemovals() const { return m_pendingRemovals; }
    // How often the pass bound cut a frame's update passes short.
    unsigned GetPassLimitHits() const { return m_passLimitHits; }

protected:
    // What opens a frame before its removals: here FrameUpdateSignal; the
    // graphics engine adds the GUI, the sound and FrameStartedSignal first.
    virtual void StartFrame();
    // What closes a frame after the update passes; nothing here.
    virtual void EndFrame() {}
    void ProcessPendingRemovals();

private:
    void RunUpdatePasses();

    std::vector<BaseActor*> m_actors;
    std::vector<BaseActor*> m_pendingAdditions;
    std::vector<BaseActor*> m_pendingRemovals;
    bool m_additionsAllowed = true;
    unsigned m_passLimitHits = 0;
    float m_frameTime = 0;
};

} // namespace Tarnwick

#pragma once
#include <set>
#include <string>

namespace Tarnwick {
class BaseActor;
class ISequencePerformer;
} // namespace Tarnwick

namespace Build {

class LoadMeshes;

// The particle effects of the actors' handling functions: an effect shown on
// the actor's body, where its load hangs, and run as a step linked to the
// function's action. Until its step starts an effect is this service's; from
// then on the graphics engine's, which deletes it once it has burnt out or
// its step has ended. An effect whose step ends unstarted (its sequence
// aborted or cleared) goes the same way; one whose actor went with its
// sequence goes when the next effect is made, and the rest with the service.
// Installed as the actors' effect service while it exists.
class HandlingEffects {
public:
    explicit HandlingEffects(const LoadMeshes& loads);
    ~HandlingEffects();
    HandlingEffects(const HandlingEffects&) = delete;
    HandlingEffects& operator=(const HandlingEffects&) = delete;

    // Null when the actor has no body in the scene or the template cannot be made.
    Tarnwick::ISequencePerformer* Attach(Tarnwick::BaseActor& actor, const std::string& particle, void* loadMesh);
    // The effects whose step has not started.
    size_t GetWaitingCount() const { return m_waiting.size(); }

private:
    class Effect;
    void DropOrphans();

    const LoadMeshes& m_loads;
    std::set<Effect*> m_waiting;
};

} // namespace Build

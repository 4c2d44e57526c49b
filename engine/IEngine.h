#pragma once

namespace Tarnwick {

class BaseActor;
class Serializer;

// What engine code that must not depend on Ogre sees of the graphics engine.
// Reached through EngineProvider::GetEngine.
class IEngine {
public:
    virtual ~IEngine() = default;

    // Duration of the current frame, in seconds.
    virtual float GetFrameTime() = 0;
    // The engine's own record of a save game.
    virtual void Serialize(Serializer& serializer) = 0;
    // The actor at an index of the actor list (null for a null entry); a bad
    // index throws Serializer::DataNotYetAvailable.
    virtual BaseActor* GetActorByIndex(int index) = 0;
    // The index of the actor in the actor list, or -1.
    virtual int GetActorIndex(BaseActor* actor) = 0;
    virtual void UnregisterAllActors() = 0;

    void SetSpeedFactor(float factor) {
        if (factor != m_speedFactor) m_speedFactor = factor;
    }
    float GetSpeedFactor() const { return m_speedFactor; }

protected:
    float m_speedFactor = 1.0f; // the game's time scale
};

} // namespace Tarnwick

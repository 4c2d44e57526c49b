#pragma once
#include <functional>
#include <map>
#include <string>
#include "IReceiver.h"

namespace Tarnwick {

class BaseActor;
class SequenceElement;
class SequenceManager;
class Serializer;

// The base of every brain that drives an actor: a state machine of integer
// states with optional enter, update and leave handlers, and a receiver that
// hears the game's messages while the brain is active. The actor owns its
// brain and tells it about every element it performs.
class IBrain : public IReceiver {
public:
    using Handler = std::function<int()>;
    using Transition = std::function<void()>;
    struct StateHandlers {
        Transition enter;
        Handler update;
        Transition leave;
    };

    IBrain(BaseActor* actor, const std::string& typeName);
    // An active brain leaves the messenger first.
    ~IBrain() override;
    IBrain(const IBrain&) = delete;
    IBrain& operator=(const IBrain&) = delete;

    // Subscribes to the messenger; an active brain stays as it is.
    virtual void Activate();
    // Called after Activate by whoever attaches the brain; nothing in the base.
    virtual void Start() {}
    // Unsubscribes; a brain the messenger no longer holds (released at the end
    // of a run) is only marked inactive.
    virtual void Deactivate();
    virtual void Serialize(Serializer& serializer);
    // Leaves the current state for another; finishing the current element first when asked.
    virtual void SetState(int state, bool finishCurrent);
    // The current state's update handler, when the brain is active.
    virtual int Update();
    // While true the actor runs no orders.
    virtual bool IsHolding() { return false; }
    virtual bool AcceptsElement(SequenceElement* element);
    virtual bool WantsDefaultOrders(SequenceElement* element);
    virtual void OnElementStarted(SequenceElement* element);
    virtual void OnElementFinished(SequenceElement* element);
    virtual void OnElementAborted(SequenceElement* element);
    // Stores or replaces the state's handlers; any of them may be empty.
    virtual void RegisterState(int state, Transition enter, Handler update, Transition leave);
    virtual int Query() { return 0; }
    virtual void Hook() {}

    std::string GetTypeName() const { return m_typeName; }
    BaseActor* GetActor() const { return m_actor; }
    int GetState() const { return m_state; }
    bool IsActive() const { return m_active; }
    float GetStateTimer() const { return m_stateTimer; }
    void SetStateTimer(float seconds) { m_stateTimer = seconds; }

protected:
    SequenceManager* m_sequenceManager;
    BaseActor* m_actor;
    float m_stateTimer;
    int m_state;
    std::map<int, StateHandlers> m_handlers;
    std::string m_typeName;
    bool m_active;
};

} // namespace Tarnwick

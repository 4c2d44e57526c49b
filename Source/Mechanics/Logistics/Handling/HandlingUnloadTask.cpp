/*
 * Turns the load a handler carries into a handling task and follows its handler's actor through
 * the messenger. Both constructors subscribe and the destructor unsubscribes; once the actor's
 * removal is reported, the source becomes null and IsValid answers false.
 */
#include "Mechanics/Logistics/Handling/HandlingUnloadTask.h"
#include "ActorMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Mechanics/Logistics/Handlers/IMaterialHandler.h"
#include "Messenger.h"

namespace Build {

HandlingUnloadTask::HandlingUnloadTask(Logistics& logistics, IMaterialHandler& handler)
    : HandlingTask(logistics, handler.GetLoadMaterial(), handler.GetCarriedQuantity(), KindUnload, &handler, nullptr) {
    Tarnwick::Messenger::GetInstance().Subscribe(this);
}

HandlingUnloadTask::HandlingUnloadTask() { Tarnwick::Messenger::GetInstance().Subscribe(this); }

HandlingUnloadTask::~HandlingUnloadTask() { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }

bool HandlingUnloadTask::IsValid() const {
    auto* handler = dynamic_cast<IMaterialHandler*>(m_source);
    // A null source fails the cast as a source that is no handler does, so either ends the task,
    // as does a load of 0.
    return handler && handler->GetCarriedQuantity() > 0;
}

bool HandlingUnloadTask::IsInterestedIn(unsigned id) const { return id == MSG_ACTOR_REMOVED; }

void HandlingUnloadTask::HandleMessage(const Tarnwick::Message& message) {
    auto* removed = dynamic_cast<const Tarnwick::ActorMessage*>(&message);
    auto* handler = dynamic_cast<IMaterialHandler*>(m_source);
    if (removed && handler && handler->GetActor() == removed->GetActor()) m_source = nullptr;
}

} // namespace Build

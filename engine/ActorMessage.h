#pragma once
#include "Message.h"

namespace Tarnwick {

class BaseActor;
class SequenceElement;

// A message about one actor and, optionally, one of its sequence elements.
class ActorMessage : public Message {
public:
    ActorMessage(unsigned id, BaseActor* actor, SequenceElement* element)
        : Message(id), m_actor(actor), m_element(element) {}

    BaseActor* GetActor() const { return m_actor; }
    SequenceElement* GetElement() const { return m_element; }

private:
    BaseActor* m_actor;
    SequenceElement* m_element;
};

} // namespace Tarnwick

/*
 * An order finishes when both its kind, run by the actor, and its animation are done; Run combines
 * the two answers.
 */
#include "Order.h"
#include "BaseActor.h"
#include "Serializer.h"

namespace Tarnwick {

Order::Order(SequenceElement* element, BaseActor* actor)
    : m_id(NoId), m_actor(actor), m_started(false), m_firstRun(true), m_hasKind(false), m_kind(0), m_postureCode(0),
      m_blend(1), m_animation(0), m_freeRunning(false), m_playMode(2), m_element(element) {}

void Order::SetAnimation(bool freeRunning, uint32_t animation, int playMode, uint16_t blend) {
    m_freeRunning = freeRunning;
    m_animation = animation;
    m_playMode = playMode;
    m_blend = blend;
}

// The flag is separate because any number, 0 included, can be a kind.
void Order::SetKind(int32_t kind) {
    m_kind = kind;
    m_hasKind = true;
}

int Order::Run(float& consumed) {
    bool animationDone = !HasAnimation() || m_freeRunning || (m_actor && m_actor->IsAnimationEnded());
    int result = 1;
    if (m_hasKind && m_actor) result = m_actor->ExecuteOrder(m_kind, m_element, *this, consumed);
    // Cleared after ExecuteOrder, so the actor still sees IsFirstRun during the first call.
    m_firstRun = false;
    // Only a 1 waits for the animation; another answer, such as 2, is passed on at once.
    if (result == 1) return animationDone ? 1 : 0;
    return result;
}

void Order::Serialize(Serializer& s) {
    s.Mark("Order");
    properties.Serialize(s);
    s.ReadWrite16(m_blend);
    s.SerializeInt(m_animation);
    s.SerializeByte(m_freeRunning);
    s.SerializeByte(m_started);
    s.SerializeActorPointer(m_actor);
    s.SerializeElementPointer(m_element);
    s.SerializeInt(m_id);
    s.ReadWrite16(m_postureCode);
    s.SerializeByte(m_hasKind);
    s.SerializeInt(m_kind);
    s.SerializeInt(m_playMode);
    s.Mark("EndOrder");
}

} // namespace Tarnwick

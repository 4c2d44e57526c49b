/*
 * Runs the handlers stored for the current state number. States change through SetState, called
 * directly or from the properties of a starting or finishing element; finishing and aborting can
 * also post a message. A state without handlers is allowed and simply does nothing. Being active
 * matters for the subscription and Update, not for state changes.
 */
#include "IBrain.h"
#include "ActorMessage.h"
#include "BaseActor.h"
#include "Messenger.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Serializer.h"

namespace Tarnwick {

namespace {
// Sequence-element properties a brain reads.
constexpr uint32_t StateOnStart = 0;
constexpr uint32_t StateOnFinish = 1;
constexpr uint32_t MessageOnFinish = 14;
constexpr uint32_t MessageOnAbort = 15;
} // namespace

IBrain::IBrain(BaseActor* actor, const std::string& typeName)
    : m_sequenceManager(&SequenceManager::GetInstance()), m_actor(actor), m_stateTimer(0), m_state(0),
      m_typeName(typeName), m_active(false) {}

IBrain::~IBrain() {
    // A brain deleted while active would leave the messenger calling freed memory.
    if (m_active) IBrain::Deactivate();
    m_handlers.clear();
    m_typeName.clear();
}

void IBrain::Activate() {
    if (m_active) return;
    Messenger::GetInstance().Subscribe(this);
    m_active = true;
}

void IBrain::Deactivate() {
    if (!m_active) return;
    m_active = false;
    Messenger& messenger = Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
}

// The state goes straight through the serializer, so loading one runs no leave or enter handler.
// Handlers and the active flag are not recorded.
void IBrain::Serialize(Serializer& s) {
    s.Mark("IBrain");
    s.SerializeInt(m_state);
    s.SerializeInt(m_stateTimer);
    s.Mark("EndIBrain");
}

void IBrain::SetState(int state, bool finishCurrent) {
    // Setting the same state again does nothing at all, even when finishCurrent is true.
    if (state == m_state) return;
    if (finishCurrent && m_actor) m_actor->FinishCurrent();
    // Looked up after FinishCurrent, which could itself have changed the state. Going from 3 to 5,
    // leave of 3 still sees state 3 and enter of 5 already sees 5.
    auto old = m_handlers.find(m_state);
    if (old != m_handlers.end() && old->second.leave) old->second.leave();
    m_state = state;
    auto now = m_handlers.find(m_state);
    if (now != m_handlers.end() && now->second.enter) now->second.enter();
}

int IBrain::Update() {
    if (!m_active) return 0;
    auto handlers = m_handlers.find(m_state);
    if (handlers == m_handlers.end() || !handlers->second.update) return 0;
    return handlers->second.update();
}

bool IBrain::AcceptsElement(SequenceElement*) { return true; }

bool IBrain::WantsDefaultOrders(SequenceElement*) { return true; }

void IBrain::OnElementStarted(SequenceElement* element) {
    if (element && element->Has(StateOnStart)) SetState(element->GetInt(StateOnStart), false);
}

void IBrain::OnElementFinished(SequenceElement* element) {
    if (!element) return;
    // The state changes first, so the message is posted with the brain already in its new state.
    if (element->Has(StateOnFinish)) SetState(element->GetInt(StateOnFinish), true);
    if (element->Has(MessageOnFinish)) {
        ActorMessage message(unsigned(element->GetInt(MessageOnFinish)), m_actor, element);
        PostMessage(message);
    }
}

// Unlike finishing, an abort leaves the state alone.
void IBrain::OnElementAborted(SequenceElement* element) {
    if (!element || !element->Has(MessageOnAbort)) return;
    ActorMessage message(unsigned(element->GetInt(MessageOnAbort)), m_actor, element);
    PostMessage(message);
}

// Replacing the current state's handlers runs neither the old leave nor the new enter.
void IBrain::RegisterState(int state, Transition enter, Handler update, Transition leave) {
    m_handlers[state] = StateHandlers{std::move(enter), std::move(update), std::move(leave)};
}

} // namespace Tarnwick

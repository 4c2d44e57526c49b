/*
 * Runs one step of a sequence through its performer and keeps the chain of elements behind it.
 * Execute turns the performer's answer into a state and starts the next waiting member; Finish
 * later walks the same chain over the members that are done. A callback may get the owning
 * sequence discarded, so the code tests for that before it goes on to further members. Saving
 * writes the link as a position id, from which the owning sequence rebuilds the chain.
 */
#include "SequenceElement.h"
#include <memory>
#include "ISequencePerformer.h"
#include "Sequence.h"
#include "SequenceError.h"
#include "SequenceManager.h"
#include "Serializer.h"

namespace Tarnwick {

SequenceElement::SequenceElement(ISequencePerformer* performer, uint32_t typeId, const Properties& properties)
    : Properties(properties), m_state(1), m_typeId(typeId), m_performer(performer), m_owner(nullptr), m_spare(0),
      m_beingDestroyed(0), m_linked(nullptr), m_savedLinkId(Serializer::NullId) {}

SequenceElement::~SequenceElement() {
    // Iteratively, so that a long chain does not recurse deeply.
    SequenceElement* next = m_linked;
    m_linked = nullptr;
    // Each member is unhooked before its delete, so its own destructor finds no chain.
    while (next) {
        SequenceElement* after = next->m_linked;
        next->m_linked = nullptr;
        delete next;
        next = after;
    }
}

bool SequenceElement::Discarded() const { return m_owner && m_owner->IsDiscarded(); }

int SequenceElement::GetState(bool withChain) const {
    // The lower state wins: a done head (3) whose linked element still runs (2) reports 2. Only
    // the directly linked element is compared.
    if (withChain && m_linked && m_linked->m_state < m_state) return m_linked->m_state;
    return m_state;
}

int SequenceElement::SetState(int state, bool withChain) {
    if (withChain && m_linked) {
        m_linked->SetState(state, false);
        // The abort callback of the linked element may have discarded the sequence; this element
        // then keeps its state.
        if (Discarded()) return m_state;
    }
    int old = m_state;
    m_state = state;
    // An element that was already done is not reported as aborted. When the performer is told, its
    // answer is returned in place of the old state.
    if (state == 5 && old != 3 && m_performer) return m_performer->OnElementAborted(this);
    return old;
}

int SequenceElement::Execute() {
    // An element whose performer was never resolved cannot run: it aborts.
    int answer = m_performer ? m_performer->Perform(this) : 5;
    if (Discarded()) return answer;
    switch (answer) {
    case 2: m_state = 2; break;
    case 3: m_state = 3; break;
    // Postponed is stored as waiting, so a later Execute asks the performer again; 4 never becomes
    // an element state here.
    case 4: m_state = 1; break;
    case 5:
        if (m_owner)
            m_owner->SetState(5);
        else
            SetState(5);
        break;
    default: break;
    }
    if (Discarded()) return answer;
    // A member that already runs or is done is left alone, so repeating a postponed head does not
    // start it twice.
    if (m_linked && m_linked->m_state == 1) m_linked->Execute();
    return answer;
}

void SequenceElement::Finish() {
    // The walk ends at the first member that is not done; those behind it are not told.
    if (m_state != 3) return;
    if (m_performer) m_performer->OnElementFinished(this);
    if (Discarded()) return;
    if (m_linked) m_linked->Finish();
}

void SequenceElement::AppendLinked(SequenceElement* element) {
    if (!element) return;
    // Both directions are tested, since either would close a loop and the walks along m_linked
    // would never end.
    if (ChainContains(element) || element->ChainContains(this))
        throw SequenceError("An element cannot be linked into its own chain");
    SequenceElement* last = this;
    while (last->m_linked) last = last->m_linked;
    last->m_linked = element;
    element->SetOwner(m_owner);
}

uint16_t SequenceElement::GetChainLength() const {
    uint16_t length = 0;
    for (const SequenceElement* e = this; e; e = e->m_linked) ++length;
    return length;
}

bool SequenceElement::ChainContains(const SequenceElement* element) const {
    for (const SequenceElement* e = this; e; e = e->m_linked)
        if (e == element) return true;
    return false;
}

int SequenceElement::GetPriority() const { return m_owner ? m_owner->GetPriority() : 0; }

bool SequenceElement::IsSequenceRunning() const { return m_owner && m_owner->GetState() == 2; }

void SequenceElement::SetSequenceState(int state) {
    if (m_owner) m_owner->SetState(state);
}

void SequenceElement::SetOwner(Sequence* owner) {
    for (SequenceElement* e = this; e; e = e->m_linked) e->m_owner = owner;
}

void SequenceElement::Serialize(Serializer& s) {
    s.Mark("SequenceElement");
    // On reading, the address of m_performer may be queued until the stream closes, so the element
    // must stay in place.
    s.SerializePerformerPointer(m_performer);
    // The linked element is saved by its position id; the owning sequence
    // rebuilds the chain from it when reading.
    if (s.IsReading() && m_linked) {
        delete m_linked;
        m_linked = nullptr;
    }
    uint32_t linkId = Serializer::NullId;
    if (s.IsWriting() && m_linked) linkId = SequenceManager::GetInstance().GetElementId(m_linked);
    s.SerializeInt(linkId);
    if (s.IsReading()) m_savedLinkId = linkId;
    s.SerializeInt(m_state);
    // 1 waiting, 2 running, 3 done, 5 aborted.
    if (s.IsReading() && (m_state < 1 || m_state > 5 || m_state == 4))
        s.Refuse("A sequence element in the state " + std::to_string(m_state));
    s.SerializeInt(m_spare);
    Properties::Serialize(s);
    s.Mark("EndSequenceElement");
}

SequenceElement* SequenceElement::CreateFromStream(Serializer& s) {
    uint32_t typeId = 0;
    s.SerializeInt(typeId);
    // Frees the half-read element when Serialize throws.
    std::unique_ptr<SequenceElement> element(new SequenceElement(nullptr, typeId, Properties()));
    element->Serialize(s);
    return element.release();
}

} // namespace Tarnwick

/*
 * Runs a list of elements one after another, where each list entry is the head of a chain of
 * linked elements. Update drives it: it starts the front, waits until its whole chain is done,
 * tells the performer, pops the chain and starts the next head. Calls into elements and performers
 * may discard the sequence, so m_discarded is read after them and the work stops at once.
 * Positions count through the chains in list order, and Serialize writes the elements in that same
 * order.
 */
#include "Sequence.h"
#include <vector>
#include "ISequencePerformer.h"
#include "SequenceElement.h"
#include "SequenceError.h"
#include "Serializer.h"

namespace Tarnwick {

// Priority is not part of Serialize, so a loaded sequence keeps the one given here.
Sequence::Sequence(int32_t priority) : m_state(1), m_id(0), m_priority(priority), m_finished(0), m_discarded(false) {}

Sequence::~Sequence() { DeleteElements(); }

void Sequence::DeleteElements() {
    for (SequenceElement* element : m_elements) {
        element->SetBeingDestroyed();
        delete element;
    }
    m_elements.clear();
}

// The sequence takes ownership: the element is deleted when it is popped or when the sequence
// goes. Null is ignored.
void Sequence::AddElement(SequenceElement* element) {
    if (!element) return;
    element->SetOwner(this);
    m_elements.push_back(element);
}

SequenceElement* Sequence::GetFront() const {
    if (m_elements.empty()) throw SequenceError("Trying to get an element from an empty sequence");
    return m_elements.front();
}

void Sequence::PopFront() {
    if (m_elements.empty()) throw SequenceError("There is no such thing as next element");
    SequenceElement* front = m_elements.front();
    // A performer must not keep pointing at an element that is deleted here.
    for (SequenceElement* e = front; e; e = e->GetLinked()) {
        ISequencePerformer* performer = e->GetPerformer();
        // The performer may be busy with another member of the same chain, so the whole chain is
        // searched and not just e.
        if (performer && performer->GetCurrentElement() && front->ChainContains(performer->GetCurrentElement()))
            performer->ClearCurrentElement();
    }
    m_elements.pop_front();
    front->SetBeingDestroyed();
    delete front;
    // With elements left the sequence is running again. When the last one goes just m_finished is
    // set, so Update must have set the state to 3 beforehand.
    if (!m_elements.empty())
        m_state = 2;
    else
        m_finished = 1;
}

void Sequence::SetState(int32_t state) {
    m_state = state;
    // Goes from the last head to the first, and the linked element before its head.
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) {
        SequenceElement* head = *it;
        if (SequenceElement* linked = head->GetLinked()) {
            linked->SetState(state, false);
            if (m_discarded) return;
        }
        head->SetState(state, false);
        if (m_discarded) return;
    }
}

// Returns true once the sequence is done. With two unlinked elements A and B, calls return false
// while A runs; the call that finds A at 3 pops it, starts B and still returns false; the call
// that finds B at 3 pops it and returns true.
bool Sequence::Update() {
    // Nothing to perform: an empty sequence is done.
    if (m_elements.empty()) {
        m_state = 3;
        m_finished = 1;
        return true;
    }
    SequenceElement* front = m_elements.front();
    // A postponed sequence asks again, as a new one does.
    if (m_state == 1 || m_state == 4) {
        int answer = front->Execute();
        if (m_discarded) return false;
        // The sequence is done only once the whole chain is, as decided
        // below; taken for done here, it would be dropped while a member runs.
        m_state = answer == 3 ? 2 : answer;
    }
    // Walks the chain in order and stops at the first member that is not done, so a new member is
    // started here once those before it are at 3.
    for (SequenceElement* e = front; e; e = e->GetLinked()) {
        if (e->GetState() == 1) {
            e->Execute();
            if (m_discarded) return false;
            if (e->GetState() != 3) return m_state == 3;
        } else if (e->GetState() != 3) {
            return m_state == 3;
        }
    }
    // Set before the pop, while the size still tells that this is the last head.
    if (m_elements.size() == 1) m_state = 3;
    if (front->GetState() == 3) {
        // The performer is told while the element still exists; PopFront deletes it.
        if (ISequencePerformer* performer = front->GetPerformer()) performer->OnElementFinished(front);
        if (m_discarded) return false;
        if (SequenceElement* linked = front->GetLinked()) linked->Finish();
        if (m_discarded) return false;
    }
    PopFront();
    if (m_state != 3 && !m_elements.empty()) {
        // The next head starts in the same call, so no update is lost between two elements. Its
        // answer is not kept: the state stays at the 2 that PopFront set.
        m_elements.front()->Execute();
        if (m_discarded) return false;
    }
    return m_state == 3;
}

bool Sequence::ContainsPerformer(const ISequencePerformer* performer) const {
    // Looks at chain heads alone; UsesPerformer also searches the linked elements.
    for (const SequenceElement* head : m_elements)
        if (head->GetPerformer() == performer) return true;
    return false;
}

bool Sequence::UsesPerformer(const ISequencePerformer* performer) const {
    for (const SequenceElement* head : m_elements)
        for (const SequenceElement* e = head; e; e = e->GetLinked())
            if (e->GetPerformer() == performer) return true;
    return false;
}

bool Sequence::Contains(const SequenceElement* element) const { return PositionOf(element) >= 0; }

uint16_t Sequence::CountElements() const {
    uint32_t count = 0;
    for (const SequenceElement* head : m_elements) count += head->GetChainLength();
    // Held at 65535, since a plain cast would turn 65536 into 0.
    return static_cast<uint16_t>(count > 0xFFFF ? 0xFFFF : count);
}

SequenceElement* Sequence::GetElement(uint16_t position) const {
    // For a chain A to B followed by C the positions are 0, 1 and 2. PositionOf and the writing
    // half of Serialize walk the same way and must stay in step with this.
    uint32_t n = 0;
    for (SequenceElement* head : m_elements)
        for (SequenceElement* e = head; e; e = e->GetLinked(), ++n)
            if (n == position) return e;
    throw SequenceError("There is no element at position " + std::to_string(position));
}

int32_t Sequence::PositionOf(const SequenceElement* element) const {
    int32_t n = 0;
    for (const SequenceElement* head : m_elements)
        for (const SequenceElement* e = head; e; e = e->GetLinked(), ++n)
            if (e == element) return n;
    return -1;
}

void Sequence::ClearCurrentElements() {
    // Clears the performers whatever element they are on, whereas ReleaseOtherPerformers spares
    // one that is busy with an element other than e.
    for (SequenceElement* head : m_elements)
        for (SequenceElement* e = head; e; e = e->GetLinked())
            if (ISequencePerformer* performer = e->GetPerformer()) performer->ClearCurrentElement();
}

void Sequence::ReleaseOtherPerformers(const ISequencePerformer* except) {
    for (SequenceElement* head : m_elements)
        for (SequenceElement* e = head; e; e = e->GetLinked()) {
            ISequencePerformer* performer = e->GetPerformer();
            if (performer && performer != except && performer->GetCurrentElement() == e)
                performer->ClearCurrentElement();
        }
}

// Chain members are saved after their head, in GetElement order, each with the
// position id of its linked element, so references by position find the same
// element after loading.
void Sequence::RebuildChains(std::list<SequenceElement*>& flat) {
    // Expects m_elements to be empty. If A, B and C were saved with A linked to B, the low 16 bits
    // of A's link are 1, which matches the position after A; B is linked and marked, and
    // m_elements ends up as A and C.
    std::vector<SequenceElement*> all(flat.begin(), flat.end());
    flat.clear();
    std::vector<bool> member(all.size(), false);
    for (size_t p = 0; p + 1 < all.size(); ++p) {
        uint32_t link = all[p]->GetSavedLinkId();
        // Only the next position can be the linked element; anything else
        // (older streams linked to the first element, even to itself) is dropped.
        if (link != Serializer::NullId && (link & 0xFFFF) == p + 1) {
            all[p]->Link(all[p + 1]);
            member[p + 1] = true;
        }
    }
    // A linked element is reached through its head; listed as well, it would be performed and
    // deleted as a head of its own.
    for (size_t p = 0; p < all.size(); ++p)
        if (!member[p]) m_elements.push_back(all[p]);
}

void Sequence::Serialize(Serializer& s) {
    s.Mark("Sequence");
    s.SerializeInt(m_state);
    // 1 new, 2 running, 3 done, 4 postponed, 5 aborted.
    if (s.IsReading() && (m_state < 1 || m_state > 5)) s.Refuse("A sequence in the state " + std::to_string(m_state));
    s.SerializeInt(m_id);
    s.SerializeByte(m_finished);
    if (s.IsReading() && m_finished > 1) s.Refuse("A switch of " + std::to_string(m_finished));
    std::list<SequenceElement*> flat;
    if (s.IsWriting()) {
        for (SequenceElement* head : m_elements)
            for (SequenceElement* e = head; e; e = e->GetLinked()) flat.push_back(e);
        s.SerializeElements(flat);
    } else {
        // The old elements go before the new ones are read, as RebuildChains appends to the list.
        DeleteElements();
        s.SerializeElements(flat);
        RebuildChains(flat);
    }
    for (SequenceElement* head : m_elements) head->SetOwner(this);
    s.Mark("EndSequence");
}

} // namespace Tarnwick

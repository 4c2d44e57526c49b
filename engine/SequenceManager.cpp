/*
 * Keeps the list of active sequences, steps them, and deletes them only when no step is running.
 * AddSequence and Update hold an UpdateScope; Clear and RemoveSequencesOf may be called from
 * inside a step and then just mark sequences, which the outermost scope deletes as it ends.
 * Lookups pass over marked sequences, so positions count live ones alone. Those positions are the
 * ids that saved references use, which ties the lookups to the order in which Serialize writes the
 * list.
 */
#include "SequenceManager.h"
#include <memory>
#include "ISequencePerformer.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "Serializer.h"

namespace Tarnwick {

namespace {
// Lets GetExisting answer without creating the manager.
SequenceManager* g_existing = nullptr;
}

struct ManagerHolder {
    SequenceManager manager;
};

SequenceManager::SequenceManager() : m_idCounter(0), m_updating(0) { g_existing = this; }

SequenceManager::~SequenceManager() {
    // Cleared before the sequences go, so code that runs during their deletion and asks
    // GetExisting gets null.
    g_existing = nullptr;
    DeleteAll();
}

SequenceManager& SequenceManager::GetInstance() {
    static ManagerHolder holder;
    return holder.manager;
}

SequenceManager* SequenceManager::GetExisting() { return g_existing; }

SequenceManager::UpdateScope::~UpdateScope() {
    // Scopes nest: a sequence added from a callback in Update raises the count to 2, and its end
    // brings it back to 1, so nothing is deleted under the outer walk.
    if (--manager.m_updating == 0) manager.DeleteDiscarded();
}

void SequenceManager::DeleteAll() {
    for (Sequence* s : m_sequences) delete s;
    m_sequences.clear();
}

void SequenceManager::DeleteDiscarded() {
    for (auto it = m_sequences.begin(); it != m_sequences.end();) {
        if ((*it)->IsDiscarded()) {
            delete *it;
            it = m_sequences.erase(it);
        } else {
            ++it;
        }
    }
}

void SequenceManager::Drop(Sequence* sequence) {
    sequence->Discard();
    if (m_updating == 0) DeleteDiscarded();
}

void SequenceManager::AddSequence(Sequence* sequence) {
    if (!sequence || Contains(sequence)) return;
    sequence->SetId(static_cast<int32_t>(m_idCounter++));
    {
        UpdateScope scope(*this);
        // Makes the sequence reachable for Clear and RemoveSequencesOf during its first step.
        // Nested adds finish first, so pop_back removes the right one.
        m_adding.push_back(sequence);
        try {
            sequence->Update();
        } catch (...) {
            m_adding.pop_back();
            m_sequences.push_back(sequence); // owned from here on, whatever happened
            throw;
        }
        m_adding.pop_back();
        // Appended even when dropped in its first step: deleted with the others.
        m_sequences.push_back(sequence);
    }
}

void SequenceManager::Update() {
    UpdateScope scope(*this);
    std::vector<Sequence*> ended;
    // Sequences appended during the walk are reached in the same pass.
    for (auto it = m_sequences.begin(); it != m_sequences.end(); ++it) {
        Sequence* s = *it;
        if (s->IsDiscarded()) continue;
        int32_t state = s->GetState();
        // The state is read before the step, so a sequence that finishes in this pass stays listed
        // until the next one.
        if (state == 3 || state == 5)
            ended.push_back(s);
        else if (state == 1 || state == 2 || state == 4)
            s->Update();
    }
    for (Sequence* s : ended) s->Discard();
}

void SequenceManager::Clear() {
    // Performers let go of their current elements before any sequence is marked or deleted.
    for (Sequence* s : m_sequences)
        if (!s->IsDiscarded()) s->ClearCurrentElements();
    for (Sequence* s : m_adding) s->ClearCurrentElements();
    for (Sequence* s : m_sequences) s->Discard();
    for (Sequence* s : m_adding) s->Discard();
    if (m_updating == 0) DeleteDiscarded();
}

// Chain members count too: no element may keep a performer that is gone.
void SequenceManager::RemoveSequencesOf(const ISequencePerformer* performer) {
    // The other performers of those sequences must not keep performing an
    // element that is deleted with them.
    for (Sequence* s : m_adding)
        if (!s->IsDiscarded() && s->UsesPerformer(performer)) {
            // Must come before the deletion below, while the elements still exist.
            s->ReleaseOtherPerformers(performer);
            s->Discard();
        }
    for (Sequence* s : m_sequences)
        if (!s->IsDiscarded() && s->UsesPerformer(performer)) {
            s->ReleaseOtherPerformers(performer);
            s->Discard();
        }
    if (m_updating == 0) DeleteDiscarded();
}

bool SequenceManager::Contains(const Sequence* sequence) const { return IndexOf(sequence) >= 0; }

bool SequenceManager::ContainsElement(const SequenceElement* element) const {
    for (const Sequence* s : m_sequences)
        if (!s->IsDiscarded() && s->Contains(element)) return true;
    return false;
}

int32_t SequenceManager::IndexOf(const Sequence* sequence) const {
    int32_t index = 0;
    for (const Sequence* s : m_sequences) {
        // With A live, B discarded and C live, C has index 1, which is also its place in a saved
        // list.
        if (s->IsDiscarded()) continue;
        if (s == sequence) return index;
        ++index;
    }
    return -1;
}

size_t SequenceManager::GetSequenceCount() const {
    size_t n = 0;
    for (const Sequence* s : m_sequences)
        if (!s->IsDiscarded()) ++n;
    return n;
}

Sequence* SequenceManager::GetSequence(uint32_t index) const {
    uint32_t n = 0;
    for (Sequence* s : m_sequences) {
        if (s->IsDiscarded()) continue;
        if (n++ == index) return s;
    }
    // The serializer takes this exception as a sign to queue the reference and look again at
    // closing.
    throw Serializer::DataNotYetAvailable("Unknown sequence " + std::to_string(index));
}

uint32_t SequenceManager::GetElementId(const SequenceElement* element) const {
    const Sequence* owner = element ? element->GetOwner() : nullptr;
    int32_t position = owner ? owner->PositionOf(element) : -1;
    if (position < 0 || position > 0xFFFE) position = 0xFFFF;
    // The sequence index fills the upper 16 bits: index 2 and position 5 give 131077. An element
    // without an owner ends up as 0xFFFFFFFF.
    return static_cast<uint32_t>(IndexOf(owner)) * 65536u + static_cast<uint32_t>(position);
}

SequenceElement* SequenceManager::GetElementFromId(uint32_t id) const {
    Sequence* sequence = GetSequence(id >> 16);
    uint32_t position = id & 0xFFFF;
    // Position 0xFFFF marks an element that was not found; it can never be below a 16-bit count,
    // so it is refused here.
    if (position < sequence->CountElements()) return sequence->GetElement(static_cast<uint16_t>(position));
    throw Serializer::DataNotYetAvailable("Unknown sequence element " + std::to_string(id));
}

void SequenceManager::Serialize(Serializer& s) {
    s.Mark("SequenceManager");
    s.SerializeInt(m_idCounter);
    if (s.IsWriting()) {
        // Only live sequences are written, so that the indices in saved references match the list
        // after loading.
        std::list<Sequence*> live;
        for (Sequence* sequence : m_sequences)
            if (!sequence->IsDiscarded()) live.push_back(sequence);
        s.SerializeSequences(live);
    } else {
        Clear();
        try {
            // Reads straight into the member list, so sequences read earlier can already be found
            // by references in later ones.
            s.SerializeSequences(m_sequences);
            s.Mark("EndSequenceManager");
        } catch (...) {
            // Nothing half-loaded stays: its performers would never be resolved.
            DeleteAll();
            throw;
        }
        return;
    }
    s.Mark("EndSequenceManager");
}

} // namespace Tarnwick

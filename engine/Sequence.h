#pragma once
#include <cstdint>
#include <list>

namespace Tarnwick {

class ISequencePerformer;
class SequenceElement;
class Serializer;

// An ordered list of owned elements (the heads of chains), carried out one
// after the other. States: 1 new, 2 running, 3 done, 4 postponed, 5 aborted.
class Sequence {
public:
    explicit Sequence(int32_t priority);
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    void AddElement(SequenceElement* element);
    SequenceElement* GetFront() const;
    void PopFront();
    void SetState(int32_t state);
    int32_t GetState() const { return m_state; }
    // One step; true when the sequence is done.
    bool Update();

    bool ContainsPerformer(const ISequencePerformer* performer) const; // heads only
    bool UsesPerformer(const ISequencePerformer* performer) const;     // heads and chain members
    bool Contains(const SequenceElement* element) const;
    uint16_t CountElements() const;
    // Position 0 is the first head; counting runs through each head, then its chain.
    SequenceElement* GetElement(uint16_t position) const;
    // The position of an element as GetElement counts, or -1.
    int32_t PositionOf(const SequenceElement* element) const;
    void ClearCurrentElements();
    // Every performer but the one given forgets its current element when that
    // element belongs to this sequence.
    void ReleaseOtherPerformers(const ISequencePerformer* except);

    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    int32_t GetPriority() const { return m_priority; }
    bool IsFinished() const { return m_finished != 0; }
    const std::list<SequenceElement*>& GetElements() const { return m_elements; }

    // Set by the manager when it drops the sequence while an update runs; from
    // then on no performer is called for it and it is deleted afterwards.
    bool IsDiscarded() const { return m_discarded; }
    void Discard() { m_discarded = true; }

    void Serialize(Serializer& serializer);

private:
    void DeleteElements();
    void RebuildChains(std::list<SequenceElement*>& flat);

    int32_t m_state;
    int32_t m_id;
    int32_t m_priority;
    uint8_t m_finished;
    std::list<SequenceElement*> m_elements;
    bool m_discarded;
};

} // namespace Tarnwick

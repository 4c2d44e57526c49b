#pragma once
#include <cstdint>
#include "Properties.h"

namespace Tarnwick {

class ISequencePerformer;
class Sequence;
class Serializer;

// One step of a sequence, carried out by its performer, with its parameters in
// the property bag. Elements can be chained: the members of a chain run
// together with the element at its head. An element owns its linked element.
// States: 1 waiting, 2 running, 3 done, 5 aborted.
class SequenceElement : public Properties {
public:
    SequenceElement(ISequencePerformer* performer, uint32_t typeId, const Properties& properties);
    SequenceElement(const SequenceElement&) = delete;
    SequenceElement& operator=(const SequenceElement&) = delete;
    ~SequenceElement() override; // deletes the chain

    int GetState(bool withChain = false) const;
    int SetState(int state, bool withChain = false);
    int Execute();
    void Finish();

    // Appends at the end of the chain; an element already in this chain, or
    // whose chain holds this one, would make a loop and is refused.
    void AppendLinked(SequenceElement* element);
    uint16_t GetChainLength() const; // this element and the members after it
    bool ChainContains(const SequenceElement* element) const;
    SequenceElement* GetLinked() const { return m_linked; }

    int GetPriority() const;
    bool IsSequenceRunning() const;
    void SetSequenceState(int state);

    uint32_t GetTypeId() const { return m_typeId; }
    ISequencePerformer* GetPerformer() const { return m_performer; }
    void SetPerformer(ISequencePerformer* performer) { m_performer = performer; }
    Sequence* GetOwner() const { return m_owner; }
    // Gives this element and its whole chain the owner.
    void SetOwner(Sequence* owner);
    bool IsBeingDestroyed() const { return m_beingDestroyed != 0; }
    void SetBeingDestroyed() { m_beingDestroyed = 1; }

    void Serialize(Serializer& serializer);
    static SequenceElement* CreateFromStream(Serializer& serializer);

    // Read back by Serialize: the saved position id of the linked element, for
    // the owning sequence to rebuild its chains (NullId when none).
    uint32_t GetSavedLinkId() const { return m_savedLinkId; }
    void Link(SequenceElement* element) { m_linked = element; }

private:
    // The owning sequence was dropped by the manager from inside a callback.
    bool Discarded() const;

    int32_t m_state;
    uint32_t m_typeId;
    ISequencePerformer* m_performer;
    Sequence* m_owner;
    uint32_t m_spare;
    uint8_t m_beingDestroyed;
    SequenceElement* m_linked;
    uint32_t m_savedLinkId;
};

} // namespace Tarnwick

#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

namespace Tarnwick {

class ISequencePerformer;
class Sequence;
class SequenceElement;
class Serializer;

// Owns every active sequence and advances them, once per update pass of the frame.
class SequenceManager {
public:
    static SequenceManager& GetInstance();
    // The manager if it exists and is not yet destroyed, else null; for
    // performers that die at exit.
    static SequenceManager* GetExisting();

    SequenceManager(const SequenceManager&) = delete;
    SequenceManager& operator=(const SequenceManager&) = delete;

    // Takes ownership; numbers the sequence and runs its first step.
    void AddSequence(Sequence* sequence);
    void Update();
    void Clear();
    void RemoveSequencesOf(const ISequencePerformer* performer);

    bool Contains(const Sequence* sequence) const;
    bool ContainsElement(const SequenceElement* element) const;
    int32_t IndexOf(const Sequence* sequence) const;
    // Throws Serializer::DataNotYetAvailable for an index at or beyond the end.
    Sequence* GetSequence(uint32_t index) const;
    uint32_t GetElementId(const SequenceElement* element) const;
    SequenceElement* GetElementFromId(uint32_t id) const;
    size_t GetSequenceCount() const;
    uint32_t GetIdCounter() const { return m_idCounter; }

    void Serialize(Serializer& serializer);

private:
    SequenceManager();
    ~SequenceManager();
    friend struct ManagerHolder;

    // While an update or a first step runs, sequences are only marked and are
    // deleted once it is over, so no walk touches freed memory.
    struct UpdateScope {
        explicit UpdateScope(SequenceManager& m) : manager(m) { ++manager.m_updating; }
        ~UpdateScope();
        SequenceManager& manager;
    };
    void Drop(Sequence* sequence);
    void DeleteDiscarded();
    void DeleteAll();

    std::list<Sequence*> m_sequences;
    uint32_t m_idCounter;
    int m_updating;
    std::vector<Sequence*> m_adding; // sequences in their first step, not yet listed
};

} // namespace Tarnwick

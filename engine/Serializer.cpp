/*
 * Moves engine state to and from a stream with the same calls in both directions, checking what it
 * reads. Pointers travel as ids; on reading, one whose target is not loaded yet is queued as the
 * address of the pointer plus the id. Close then resolves the queues and runs the handlers, so
 * objects holding such pointers must stay in place until then. Any failure noted in m_failed makes
 * Close drop the queues instead, because their addresses may belong to deleted objects. Marks,
 * hashes of names between the blocks, show when reader and writer have lost step.
 */
#include "Serializer.h"
#include "EngineProvider.h"
#include "IEngine.h"
#include <cmath>
#include <memory>
#include "BaseActor.h"
#include "PathFinding/PathFinder.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Tools/ExceptionLog.h"
#include "Tools/Toolbox.h"

namespace Tarnwick {

Serializer::Serializer() : m_version(0), m_marksEnabled(false), m_failed(false), m_position(0) {}

// Closes without resolving references or running the handlers.
Serializer::~Serializer() { CloseFile(); }

void Serializer::Open(const std::string& name, int mode, uint32_t& version) {
    Stream::Open(name, mode);
    m_fileName = name;
    m_position = 0;
    ReadWrite32(version);
    m_version = version;
}

void Serializer::SerializeMarksFlag(bool& marks) {
    // Needs the version that Open read. Streams older than the flag do not hold it and count as
    // having marks.
    if (m_version >= MarksFlagVersion) {
        SerializeByte(marks);
    } else {
        marks = true;
    }
    m_marksEnabled = marks;
}

size_t Serializer::ReadWrite(void* buffer, size_t length) {
    try {
        size_t done = Stream::ReadWrite(buffer, length);
        // This running position is what RequireLeft measures against.
        m_position += long(done);
        return done;
    } catch (...) {
        // Makes Close refuse the transfer even if a caller swallows the exception.
        m_failed = true;
        throw;
    }
}

long Serializer::Seek(int origin, long offset) {
    m_position = Stream::Seek(origin, offset);
    return m_position;
}

void Serializer::CopyFrom(Stream& other) {
    Stream::CopyFrom(other);
    m_position = IsOpen() ? Tell() : 0;
}

void Serializer::RequireLeft(uint64_t bytes, const char* what) {
    // Writing has no announced size to check.
    if (!IsOpen() || !IsReading()) return;
    try {
        if (m_readSize < 0) return RequireRemaining(bytes, what);
        // A position at or past the end counts as 0 left instead of wrapping round. With size 100
        // and position 90, 10 bytes pass and 11 are refused.
        uint64_t left = m_position < m_readSize ? uint64_t(m_readSize - m_position) : 0;
        if (bytes > left)
            throw FileError(std::string("Unable to read the correct amount of item (") + what + ": " +
                            std::to_string(bytes) + " bytes announced, " + std::to_string(left) + " left in " +
                            m_fileName + ")");
    } catch (...) {
        m_failed = true;
        throw;
    }
}

void Serializer::Refuse(const std::string& text) {
    m_failed = true;
    throw InvalidStream(text + " in " + m_fileName);
}

void Serializer::RequireCount(uint32_t count, uint64_t bytesPerItem, const char* what) {
    // Multiplied in 64 bits, so a huge count from a damaged stream cannot wrap to a small size.
    // For example, 100 items of 21 bytes need 2100 bytes left.
    RequireLeft(uint64_t(count) * bytesPerItem, what);
}

uint32_t Serializer::ReadWriteString(std::string& text) {
    if (!IsReading()) return Stream::ReadWriteString(text);
    uint32_t n = 0;
    ReadWrite32(n);
    // Checked before the string is sized, so a damaged length cannot claim up to 4 GB of memory.
    RequireLeft(n, "string");
    text.assign(n, '\0');
    if (n) ReadWrite(&text[0], n);
    return n;
}

void Serializer::Mark(const std::string& name) {
    if (!m_marksEnabled) return;
    uint32_t hash = Toolbox::HashString(name);
    if (IsWriting()) {
        ReadWrite32(hash);
        return;
    }
    uint32_t read = 0;
    ReadWrite32(read);
    // The mark is already consumed, so reading cannot simply go on after a mismatch.
    if (read != hash) {
        std::string text = "Serialization mark error : \"" + name + "\"";
        ExceptionLog::GetInstance().Trace(text);
        Refuse(text);
    }
}

void Serializer::SerializeByte(bool& value) {
    uint8_t byte = value ? 1 : 0;
    ReadWrite8(byte);
    if (!IsReading()) return;
    // Only 0 and 1 are accepted; on a refusal the caller's value is unchanged.
    if (byte > 1) Refuse("A switch of " + std::to_string(byte));
    value = byte == 1;
}

void Serializer::SerializeInt(float& value) {
    ReadWrite32(value);
    // Stops NaN and infinities at loading, before they reach any calculation.
    if (IsReading() && !std::isfinite(value)) Refuse("A number that is not finite");
}

void Serializer::SerializeVector3(float* xyz) {
    for (int i = 0; i < 3; ++i) SerializeInt(xyz[i]);
}

void Serializer::SerializeVector3(Vector3D<float>& v) {
    SerializeInt(v.x);
    SerializeInt(v.y);
    SerializeInt(v.z);
}

template <typename T>
void Serializer::TransferReference(T*& pointer, uint32_t writtenId, T* (Serializer::*find)(uint32_t),
                                   FixUpList<T>& queue) {
    uint32_t id = pointer ? writtenId : NullId;
    ReadWrite32(id);
    if (IsWriting()) return;
    // Cleared before the lookup, so neither a queued nor a failed reference leaves an old address
    // behind.
    pointer = nullptr;
    if (id == NullId) return;
    try {
        pointer = (this->*find)(id);
    } catch (const DataNotYetAvailable&) {
        // Only a target that is not available yet is queued; other exceptions go to the caller.
        queue.emplace_back(&pointer, id);
    }
}

void Serializer::SerializeActorPointer(BaseActor*& actor) {
    uint32_t id = NullId;
    if (IsWriting() && actor) {
        IEngine* engine = EngineProvider::GetEngine();
        id = static_cast<uint32_t>(engine ? engine->GetActorIndex(actor) : -1);
    }
    TransferReference(actor, id, &Serializer::FindActor, m_actorFixUps);
}

BaseActor* Serializer::FindActor(uint32_t id) {
    IEngine* engine = EngineProvider::GetEngine();
    // During reading this queues the reference, so an engine is required at the latest when the
    // stream closes.
    if (!engine) throw DataNotYetAvailable("No engine to find actor " + std::to_string(int32_t(id)));
    return engine->GetActorByIndex(static_cast<int32_t>(id));
}

// Performers are looked up as actors, so the id that SerializePerformerPointer writes has to be
// the actor's index.
ISequencePerformer* Serializer::FindPerformer(uint32_t id) { return FindActor(id); }

Sequence* Serializer::FindSequence(uint32_t id) { return SequenceManager::GetInstance().GetSequence(id); }

SequenceElement* Serializer::FindElement(uint32_t id) { return SequenceManager::GetInstance().GetElementFromId(id); }

void Serializer::SerializePerformerPointer(ISequencePerformer*& performer) {
    uint32_t id = IsWriting() && performer ? static_cast<uint32_t>(performer->GetId()) : NullId;
    TransferReference(performer, id, &Serializer::FindPerformer, m_performerFixUps);
}

void Serializer::SerializeSequencePointer(Sequence*& sequence) {
    // The index counts live sequences only, the same numbering by which GetSequence finds them
    // again.
    uint32_t id =
        IsWriting() && sequence ? static_cast<uint32_t>(SequenceManager::GetInstance().IndexOf(sequence)) : NullId;
    TransferReference(sequence, id, &Serializer::FindSequence, m_sequenceFixUps);
}

void Serializer::SerializeElementPointer(SequenceElement*& element) {
    uint32_t id = IsWriting() && element ? SequenceManager::GetInstance().GetElementId(element) : NullId;
    TransferReference(element, id, &Serializer::FindElement, m_elementFixUps);
}

// The engine frame of a save game. Reading starts from an engine without
// sequences and without actors.
void Serializer::SerializeEngineState() {
    Mark("Tarnwick");
    IEngine* engine = EngineProvider::GetEngine();
    if (!engine) throw InvalidStream("No engine for the engine frame of " + m_fileName);
    SequenceManager& sequences = SequenceManager::GetInstance();
    if (IsWriting()) {
        PathFinding::PathFinder::GetInstance().Serialize(*this);
        engine->Serialize(*this);
        sequences.Serialize(*this);
        Mark("EndTarnwick");
        return;
    }
    // Sequences go before the actors, so none is left whose elements point to actors the engine no
    // longer lists.
    sequences.Clear();
    engine->UnregisterAllActors();
    try {
        PathFinding::PathFinder::GetInstance().Serialize(*this);
        engine->Serialize(*this);
        sequences.Serialize(*this);
        // A wrong mark here comes when the sequences are already fully loaded; the handler below
        // removes them again.
        Mark("EndTarnwick");
    } catch (...) {
        // Sequences whose performers will never be resolved must not run.
        sequences.Clear();
        throw;
    }
}

// ---- collections

void Serializer::SerializeListCollection(std::list<std::string>& list) {
    Mark("ListCollection");
    // A string takes at least the 4 bytes of its length, so 10 strings cannot fit in fewer than
    // 40.
    uint32_t count = TransferCount(list.size(), 4, "string list collection");
    if (IsWriting()) {
        for (auto& text : list) ReadWriteString(text);
    } else {
        list.clear();
        for (uint32_t i = 0; i < count; ++i) {
            // Added first, so that the text is read in place.
            list.emplace_back();
            ReadWriteString(list.back());
        }
    }
    Mark("EndListCollection");
}

void Serializer::SerializeStringVector(std::vector<std::string>& vector) {
    Mark("VectorCollection");
    uint32_t count = TransferCount(vector.size(), 4, "string vector collection");
    // Sized before the loop, which then serves both directions.
    if (IsReading()) vector.assign(count, std::string());
    for (auto& text : vector) ReadWriteString(text);
    Mark("EndVectorCollection");
}

void Serializer::SerializeVector3Vector(std::vector<Vector3D<float>>& vector) {
    Mark("VectorCollection");
    // Three floats of 4 bytes each.
    uint32_t count = TransferCount(vector.size(), 12, "point vector collection");
    if (IsReading()) vector.assign(count, Vector3D<float>());
    for (auto& point : vector) SerializeVector3(point);
    Mark("EndVectorCollection");
}

namespace {
// The least an element or a sequence takes in a stream, marks aside.
constexpr uint64_t MinElementBytes = 4 + 5 * 4 + 4 * 4;
// This comes to 21 bytes, and an element to 40. A figure above the real least would turn away
// short but valid streams, so it has to follow the saved format.
constexpr uint64_t MinSequenceBytes = 4 + 3 * 4 + 1 + 4;

template <typename T>
void DeleteAll(std::list<T*>& list) {
    for (T* item : list) delete item;
    list.clear();
}
} // namespace

void Serializer::SerializeElements(std::list<SequenceElement*>& elements) {
    Mark("FactoriedCollection");
    if (IsWriting()) {
        TransferCount(elements.size(), 0, "");
        for (SequenceElement* element : elements) {
            // Written ahead of the element, because CreateFromStream needs the type before it can
            // construct one.
            uint32_t typeId = element->GetTypeId();
            SerializeInt(typeId);
            element->Serialize(*this);
        }
        Mark("EndFactoriedCollection");
        return;
    }
    // The list owns its elements, so the old ones are deleted rather than just removed.
    DeleteAll(elements);
    try {
        uint32_t count = TransferCount(0, MinElementBytes, "sequence elements");
        for (uint32_t i = 0; i < count; ++i) elements.push_back(SequenceElement::CreateFromStream(*this));
        Mark("EndFactoriedCollection");
    } catch (...) {
        // Set for every kind of exception, even one that did not come from the stream: queued
        // references may point into the elements deleted next, and Close must not write through
        // them.
        m_failed = true;
        DeleteAll(elements);
        throw;
    }
}

void Serializer::SerializeSequences(std::list<Sequence*>& sequences) {
    Mark("FactoriedCollection");
    if (IsWriting()) {
        TransferCount(sequences.size(), 0, "");
        for (Sequence* sequence : sequences) {
            // The priority leads, since reading passes it to the constructor.
            int32_t priority = sequence->GetPriority();
            SerializeInt(priority);
            sequence->Serialize(*this);
        }
        Mark("EndFactoriedCollection");
        return;
    }
    DeleteAll(sequences);
    try {
        uint32_t count = TransferCount(0, MinSequenceBytes, "sequences");
        for (uint32_t i = 0; i < count; ++i) {
            int32_t priority = 0;
            SerializeInt(priority);
            std::unique_ptr<Sequence> sequence(new Sequence(priority));
            sequence->Serialize(*this);
            // Listed only once it is complete. Until then the smart pointer owns it, and a
            // reference to it within its own data is queued.
            sequences.push_back(sequence.release());
        }
        Mark("EndFactoriedCollection");
    } catch (...) {
        m_failed = true;
        DeleteAll(sequences);
        throw;
    }
}

template <typename T>
void Serializer::Resolve(FixUpList<T>& queue, T* (Serializer::*find)(uint32_t)) {
    // Nothing is caught here: a target still missing now is an error that Close passes on.
    for (auto& fixUp : queue) *fixUp.first = (this->*find)(fixUp.second);
    queue.clear();
}

void Serializer::ResolvePendingPointers() {
    Resolve(m_actorFixUps, &Serializer::FindActor);
    Resolve(m_performerFixUps, &Serializer::FindPerformer);
    Resolve(m_sequenceFixUps, &Serializer::FindSequence);
    Resolve(m_elementFixUps, &Serializer::FindElement);
}

void Serializer::DropPendingPointers() {
    m_actorFixUps.clear();
    m_performerFixUps.clear();
    m_sequenceFixUps.clear();
    m_elementFixUps.clear();
}

int Serializer::Close() {
    // The stream is closed first, so a reference that cannot be resolved does not leave it open.
    int result = Stream::Close();
    if (m_failed) {
        // A read failed earlier: what the queues point into may be gone.
        DropPendingPointers();
        throw InvalidStream("Transfer of " + m_fileName + " did not complete");
    }
    try {
        ResolvePendingPointers();
    } catch (...) {
        // The remaining entries are dropped, so that a later Close does not write through them.
        DropPendingPointers();
        throw;
    }
    // The close's trace texts ("Attempt to do postprocessing", "Postprocessing
    // done") have no effect; only the log exists from the first close on.
    ExceptionLog::GetInstance();
    // Handlers run last and only after success, so they find every queued pointer resolved.
    m_postLoad(*this);
    return result;
}

} // namespace Tarnwick

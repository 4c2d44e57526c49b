#include "Serializer.h"
#include "EngineProvider.h"
#include "IEngine.h"
#include "Tools/ExceptionLog.h"
#include "Tools/Toolbox.h"

namespace Tarnwick {

Serializer::Serializer() : m_version(0), m_marksEnabled(false), m_failed(false) {}

// Closes without resolving references or running the handlers.
Serializer::~Serializer() { CloseFile(); }

void Serializer::Open(const std::string& name, int mode, uint32_t& version) {
    Stream::Open(name, mode);
    m_fileName = name;
    ReadWrite32(version);
    m_version = version;
}

void Serializer::SerializeMarksFlag(bool& marks) {
    if (m_version >= MarksFlagVersion) {
        SerializeByte(marks);
    } else {
        marks = true;
    }
    m_marksEnabled = marks;
}

size_t Serializer::ReadWrite(void* buffer, size_t length) {
    try {
        return Stream::ReadWrite(buffer, length);
    } catch (...) {
        m_failed = true;
        throw;
    }
}

void Serializer::RequireCount(uint32_t count, uint64_t bytesPerItem, const char* what) {
    if (!IsReading()) return;
    try {
        RequireRemaining(uint64_t(count) * bytesPerItem, what);
    } catch (...) {
        m_failed = true;
        throw;
    }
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
    if (read != hash) {
        m_failed = true;
        std::string text = "Serialization mark error : \"" + name + "\"";
        ExceptionLog::GetInstance().Trace(text);
        throw InvalidStream(text + " in " + m_fileName);
    }
}

void Serializer::SerializeVector3(Vector3D<float>& v) {
    ReadWrite32(v.x);
    ReadWrite32(v.y);
    ReadWrite32(v.z);
}

template <typename T>
void Serializer::SerializeReference(T*& pointer, uint32_t writtenId, T* (Serializer::*find)(uint32_t),
                                    FixUpList<T>& queue) {
    uint32_t id = pointer ? writtenId : NullId;
    ReadWrite32(id);
    if (IsWriting()) return;
    pointer = nullptr;
    if (id == NullId) return;
    try {
        pointer = (this->*find)(id);
    } catch (const DataNotYetAvailable&) {
        queue.emplace_back(&pointer, id);
    }
}

void Serializer::SerializeActorPointer(BaseActor*& actor) {
    uint32_t id = NullId;
    if (IsWriting() && actor) {
        IEngine* engine = EngineProvider::GetEngine();
        id = static_cast<uint32_t>(engine ? engine->GetActorIndex(actor) : -1);
    }
    SerializeReference(actor, id, &Serializer::FindActor, m_actorFixUps);
}

BaseActor* Serializer::FindActor(uint32_t id) {
    IEngine* engine = EngineProvider::GetEngine();
    if (!engine) throw DataNotYetAvailable("No engine to find actor " + std::to_string(int32_t(id)));
    return engine->GetActorByIndex(static_cast<int32_t>(id));
}

ISequencePerformer* Serializer::FindPerformer(uint32_t id) {
    throw DataNotYetAvailable("Unknown performer " + std::to_string(int32_t(id)));
}

Sequence* Serializer::FindSequence(uint32_t id) {
    throw DataNotYetAvailable("Unknown sequence " + std::to_string(id));
}

SequenceElement* Serializer::FindElement(uint32_t id) {
    throw DataNotYetAvailable("Unknown sequence element " + std::to_string(id));
}

template <typename T>
void Serializer::Resolve(FixUpList<T>& queue, T* (Serializer::*find)(uint32_t)) {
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
    int result = Stream::Close();
    if (m_failed) {
        // A read failed earlier: what the queues point into may be gone.
        DropPendingPointers();
        throw InvalidStream("Transfer of " + m_fileName + " did not complete");
    }
    try {
        ResolvePendingPointers();
    } catch (...) {
        DropPendingPointers();
        throw;
    }
    ExceptionLog::GetInstance().Trace("Attempt to do postprocessing");
    m_postLoad(*this);
    ExceptionLog::GetInstance().Trace("Postprocessing done");
    return result;
}

} // namespace Tarnwick

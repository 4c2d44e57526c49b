#pragma once
#include <boost/signals2/signal.hpp>
#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>
#include "Tools/Stream.h"
#include "Tools/Vector.h"

namespace Tarnwick {

class BaseActor;
class ISequencePerformer;
class Sequence;
class SequenceElement;

// The save stream: a Stream with a version at its head, named marks around
// every record and object references written as ids, resolved at Close.
// Every class has one serialise function that runs the same transfers in both
// directions.
class Serializer : public Stream {
public:
    // Tag exceptions; not Errors. The text only says what was being read.
    class InvalidStream : public std::exception {
    public:
        InvalidStream() = default;
        explicit InvalidStream(std::string text) : m_text(std::move(text)) {}
        const std::string& GetText() const { return m_text; }
        const char* what() const noexcept override { return m_text.c_str(); }

    private:
        std::string m_text;
    };
    class DataNotYetAvailable : public std::exception {
    public:
        DataNotYetAvailable() = default;
        explicit DataNotYetAvailable(std::string text) : m_text(std::move(text)) {}
        const std::string& GetText() const { return m_text; }
        const char* what() const noexcept override { return m_text.c_str(); }

    private:
        std::string m_text;
    };

    using PostLoadSignal = boost::signals2::signal<void(Serializer&)>;

    // Streams of an older version have no marks byte and always carry marks.
    static constexpr uint32_t MarksFlagVersion = 73;
    static constexpr uint32_t NullId = 0xdeadbeef;

    Serializer();
    ~Serializer() override;

    // Opens as Stream::Open does (0 read, 1 write, 2 append), then transfers the version.
    void Open(const std::string& name, int mode, uint32_t& version);
    // The marks flag that follows the version: transferred for version >= 73,
    // implied on for older streams. Stores it as marks enabled.
    void SerializeMarksFlag(bool& marks);
    // Closes the file, resolves the queued references, then runs the post-load handlers.
    int Close() override;
    virtual void ResolvePendingPointers();

    uint32_t GetVersion() const { return m_version; }
    bool AreMarksEnabled() const { return m_marksEnabled; }
    void SetMarksEnabled(bool enabled) { m_marksEnabled = enabled; }
    const std::string& GetFileName() const { return m_fileName; }

    boost::signals2::connection ConnectPostLoad(const std::function<void(Serializer&)>& handler) {
        return m_postLoad.connect(handler);
    }

    void Mark(const std::string& name);

    // Raw transfers in the stream's direction.
    void SerializeByte(uint8_t& value) { ReadWrite8(value); }
    void SerializeByte(int8_t& value) { ReadWrite8(value); }
    void SerializeByte(char& value) { ReadWrite8(value); }
    void SerializeByte(bool& value) { ReadWrite8(value); }
    void SerializeInt(int32_t& value) { ReadWrite32(value); }
    void SerializeInt(uint32_t& value) { ReadWrite32(value); }
    void SerializeInt(float& value) { ReadWrite32(value); }
    template <typename E, typename = std::enable_if_t<std::is_enum<E>::value>>
    void SerializeInt(E& value) {
        static_assert(sizeof(E) == 4, "enumerations are saved as 4 bytes");
        ReadWrite(&value, 4);
    }
    void SerializeVector3(float* xyz) { ReadWrite(xyz, 12); }
    void SerializeVector3(Vector3D<float>& v);

    // References by id; null is 0xdeadbeef. Ids that do not resolve yet are
    // queued and patched at Close.
    void SerializeActorPointer(BaseActor*& actor);
    void SerializePerformerPointer(ISequencePerformer*& performer);
    void SerializeSequencePointer(Sequence*& sequence);
    void SerializeElementPointer(SequenceElement*& element);

    void SerializeEngineState();

    // Checks a count read from the stream against what is left, before
    // anything is allocated or looped over for it.
    void RequireCount(uint32_t count, uint64_t bytesPerItem, const char* what);

    size_t ReadWrite(void* buffer, size_t length) override;

protected:
    // Look-ups of ids read back; each throws DataNotYetAvailable while unknown.
    virtual BaseActor* FindActor(uint32_t id);
    virtual ISequencePerformer* FindPerformer(uint32_t id);
    virtual Sequence* FindSequence(uint32_t id);
    virtual SequenceElement* FindElement(uint32_t id);

    // Marks a read that failed: Close then resolves nothing and runs no handler,
    // since queued addresses may point into objects already thrown away.
    void SetFailed() { m_failed = true; }

    template <typename T>
    using FixUpList = std::vector<std::pair<T**, uint32_t>>;

private:
    template <typename T>
    void SerializeReference(T*& pointer, uint32_t writtenId, T* (Serializer::*find)(uint32_t), FixUpList<T>& queue);
    template <typename T>
    void Resolve(FixUpList<T>& queue, T* (Serializer::*find)(uint32_t));
    void DropPendingPointers();

    PostLoadSignal m_postLoad;
    uint32_t m_version;
    bool m_marksEnabled;
    bool m_failed;
    FixUpList<BaseActor> m_actorFixUps;
    FixUpList<Sequence> m_sequenceFixUps;
    FixUpList<SequenceElement> m_elementFixUps;
    FixUpList<ISequencePerformer> m_performerFixUps;
    std::string m_fileName;
};

} // namespace Tarnwick

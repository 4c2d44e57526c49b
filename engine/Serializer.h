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

    // Raw transfers in the stream's direction. A switch reads as 0 or 1 and a
    // number as a finite one; any other byte or number refuses the stream.
    void SerializeByte(uint8_t& value) { ReadWrite8(value); }
    void SerializeByte(int8_t& value) { ReadWrite8(value); }
    void SerializeByte(char& value) { ReadWrite8(value); }
    void SerializeByte(bool& value);
    void SerializeInt(int32_t& value) { ReadWrite32(value); }
    void SerializeInt(uint32_t& value) { ReadWrite32(value); }
    void SerializeInt(float& value);
    template <typename E, typename = std::enable_if_t<std::is_enum<E>::value>>
    void SerializeInt(E& value) {
        static_assert(sizeof(E) == 4, "enumerations are saved as 4 bytes");
        ReadWrite(&value, 4);
    }
    void SerializeVector3(float* xyz);
    void SerializeVector3(Vector3D<float>& v);

    // References by id; null is 0xdeadbeef. Ids that do not resolve yet are
    // queued and patched at Close.
    void SerializeActorPointer(BaseActor*& actor);
    void SerializePerformerPointer(ISequencePerformer*& performer);
    void SerializeSequencePointer(Sequence*& sequence);
    void SerializeElementPointer(SequenceElement*& element);

    void SerializeEngineState();

    // Collections: begin mark, 4-byte count, the elements, end mark. Reading
    // empties the container first.
    // Map from a 4-byte key to a 2-, 4- or 12-byte value ("MapCollection").
    template <typename K, typename V>
    void MapCollection(std::map<K, V>& map) {
        Mark("MapCollection");
        TransferMap(map, "map collection");
        Mark("EndMapCollection");
    }
    template <typename K, typename V>
    void SerializeMapCollectionEnumEnum(std::map<K, V>& map) {
        static_assert(sizeof(V) == 4, "enumeration values are 4 bytes");
        Mark("MapCollectionEnumEnum");
        TransferMap(map, "enumeration map collection");
        Mark("EndMapCollectionEnumEnum");
    }
    void SerializeListCollection(std::list<std::string>& list);
    // Objects that serialise themselves; each read one is default-constructed,
    // appended and then read in place.
    template <typename T>
    void ListCollection(std::list<T>& list) {
        Mark("ListCollection");
        uint32_t count = TransferCount(list.size(), 1, "list collection");
        if (IsWriting()) {
            for (auto& item : list) item.Serialize(*this);
        } else {
            list.clear();
            for (uint32_t i = 0; i < count; ++i) {
                list.emplace_back();
                list.back().Serialize(*this);
            }
        }
        Mark("EndListCollection");
    }
    void SerializeStringVector(std::vector<std::string>& vector);
    // Vector of 4-byte values ("VectorCollection").
    template <typename T>
    void VectorCollection(std::vector<T>& vector) {
        static_assert(sizeof(T) == 4 && std::is_trivially_copyable<T>::value, "4-byte values only");
        Mark("VectorCollection");
        uint32_t count = TransferCount(vector.size(), 4, "vector collection");
        if (IsReading()) vector.assign(count, T());
        if (count) ReadWrite(vector.data(), size_t(count) * 4);
        Mark("EndVectorCollection");
    }
    void SerializeVector3Vector(std::vector<Vector3D<float>>& vector);
    // List of references; read entries are appended as null and then read, so
    // queued fix-ups patch the list entry. `transfer` is the reference transfer
    // of the element's kind (a game serializer passes its own).
    template <typename T, typename Transfer>
    void SerializePtrCollection(std::list<T*>& list, Transfer transfer) {
        Mark("SerializePtrCollection_Begin");
        uint32_t count = TransferCount(list.size(), 4, "pointer collection");
        if (IsWriting()) {
            for (auto& pointer : list) transfer(pointer);
        } else {
            list.clear();
            for (uint32_t i = 0; i < count; ++i) {
                list.push_back(nullptr);
                transfer(list.back());
            }
        }
        Mark("SerializePtrCollection_End");
    }
    template <typename T>
    void SerializePtrCollection(std::list<T*>& list) {
        SerializePtrCollection(list, [this](T*& pointer) { SerializeReference(pointer); });
    }
    // Factoried collections ("FactoriedCollection"): owned elements (type id,
    // then the element) and owned sequences (priority, then the sequence).
    // Reading deletes what the list holds first; when it fails part-way it
    // deletes what it built and leaves the list empty.
    void SerializeElements(std::list<SequenceElement*>& elements);
    void SerializeSequences(std::list<Sequence*>& sequences);

    // Checks a count read from the stream against what is left, before
    // anything is allocated or looped over for it.
    void RequireCount(uint32_t count, uint64_t bytesPerItem, const char* what);

    size_t ReadWrite(void* buffer, size_t length) override;
    long Seek(int origin, long offset) override;
    void CopyFrom(Stream& other) override;
    // As the stream's, with the length checked against the tracked position
    // rather than asking the file for it on every string.
    uint32_t ReadWriteString(std::string& text) override;

    // Marks a read that failed: Close then resolves nothing and runs no handler,
    // since queued addresses may point into objects already thrown away.
    // Records that refuse damaged data themselves call it before they throw.
    void SetFailed() { m_failed = true; }
    // The one refusal of a damaged stream: marks it failed and throws
    // InvalidStream with the text and the file's name.
    [[noreturn]] void Refuse(const std::string& text);

protected:
    // Look-ups of ids read back; each throws DataNotYetAvailable while unknown.
    virtual BaseActor* FindActor(uint32_t id);
    virtual ISequencePerformer* FindPerformer(uint32_t id);
    virtual Sequence* FindSequence(uint32_t id);
    virtual SequenceElement* FindElement(uint32_t id);

    template <typename T>
    using FixUpList = std::vector<std::pair<T**, uint32_t>>;

private:
    // The reference transfer of each engine kind, by overload.
    void SerializeReference(BaseActor*& p) { SerializeActorPointer(p); }
    void SerializeReference(ISequencePerformer*& p) { SerializePerformerPointer(p); }
    void SerializeReference(Sequence*& p) { SerializeSequencePointer(p); }
    void SerializeReference(SequenceElement*& p) { SerializeElementPointer(p); }

    // Writes the size, or reads a count and checks it against what is left.
    uint32_t TransferCount(size_t size, uint64_t bytesPerItem, const char* what) {
        uint32_t count = static_cast<uint32_t>(size);
        ReadWrite32(count);
        RequireCount(count, bytesPerItem, what);
        return count;
    }
    template <typename K, typename V>
    void TransferMap(std::map<K, V>& map, const char* what) {
        static_assert(sizeof(K) == 4 && std::is_trivially_copyable<K>::value, "keys are 4 bytes");
        static_assert(std::is_trivially_copyable<V>::value, "values are raw bytes");
        uint32_t count = TransferCount(map.size(), sizeof(K) + sizeof(V), what);
        if (IsWriting()) {
            for (auto& entry : map) {
                K key = entry.first;
                ReadWrite(&key, sizeof(K));
                ReadWrite(&entry.second, sizeof(V));
            }
            return;
        }
        map.clear();
        for (uint32_t i = 0; i < count; ++i) {
            K key;
            V value;
            ReadWrite(&key, sizeof(K));
            ReadWrite(&value, sizeof(V));
            map[key] = value; // a key read twice keeps the later value
        }
    }
    template <typename T>
    void TransferReference(T*& pointer, uint32_t writtenId, T* (Serializer::*find)(uint32_t), FixUpList<T>& queue);
    template <typename T>
    void Resolve(FixUpList<T>& queue, T* (Serializer::*find)(uint32_t));
    void DropPendingPointers();
    // Throws FileError naming what was being read when fewer bytes are left.
    void RequireLeft(uint64_t bytes, const char* what);

    PostLoadSignal m_postLoad;
    uint32_t m_version;
    bool m_marksEnabled;
    bool m_failed;
    long m_position; // of the next byte, while reading
    FixUpList<BaseActor> m_actorFixUps;
    FixUpList<Sequence> m_sequenceFixUps;
    FixUpList<SequenceElement> m_elementFixUps;
    FixUpList<ISequencePerformer> m_performerFixUps;
    std::string m_fileName;
};

} // namespace Tarnwick

/*
 * Runs a save or load body over a file with object references replaced by table positions, or by
 * storage ids for storages. WriteSave and ReadSave copy the caller's tables into a fresh
 * serializer through RunSave, which opens the file, handles the marks flag, runs the body and
 * closes. Both passes need the same table order, because a position means nothing without it.
 */
#include "LogisticsTestSupport.h"
#include "Core/Messages/MaterialMessage.h"

namespace LogisticsTest {

void MessageRecorder::HandleMessage(const Tarnwick::Message& message) {
    ids.push_back(message.GetId());
    // Other messages add an id but no node, so the two lists do not line up by index.
    if (auto* material = dynamic_cast<const Build::MaterialMessage*>(&message)) nodes.push_back(material->first);
}

// A null or unlisted object is written as NullId. On reading, a position outside the table gives
// T(), so a bad position yields null rather than an out-of-range access.
template <typename T>
void ReferenceSerializer::Position(std::vector<T>& table, T& object) {
    uint32_t position = Tarnwick::Serializer::NullId;
    if (IsWriting()) {
        auto found = std::find(table.begin(), table.end(), object);
        if (object && found != table.end()) position = uint32_t(found - table.begin());
    }
    SerializeInt(position);
    if (IsReading()) object = position < table.size() ? table[position] : T();
}

void ReferenceSerializer::SerializeHandlingNodeRef(Build::HandlingNode*& node) {
    // The kind goes first because the reader needs it to choose the branch below.
    int32_t kind = node ? node->GetNodeKind() : Build::HandlingNode::KindNone;
    SerializeInt(kind);
    // Cleared up front so that KindNone, or a storage id that is not found, leaves null.
    if (IsReading()) node = nullptr;
    if (kind == Build::HandlingNode::KindHandler) {
        Build::IMaterialHandler* handler = IsWriting() ? static_cast<Build::IMaterialHandler*>(node) : nullptr;
        SerializeMaterialHandlerRef(handler);
        if (IsReading()) node = handler;
    } else if (kind == Build::HandlingNode::KindStorage) {
        Build::IMaterialStorage* storage = IsWriting() ? static_cast<Build::IMaterialStorage*>(node) : nullptr;
        Mark("IMaterialStorage");
        // On reading, storage is null here and this starts at 1; the byte from the stream then
        // replaces it.
        uint8_t null = storage ? 0 : 1;
        SerializeByte(null);
        if (!null) {
            int32_t id = storage ? storage->GetStorageId() : 0;
            SerializeInt(id);
            // The whole table is scanned, so with duplicate ids the last storage wins.
            if (IsReading())
                for (Build::IMaterialStorage* s : storages)
                    if (s->GetStorageId() == id) node = s;
        }
        Mark("EndIMaterialStorage");
    } else if (kind == Build::HandlingNode::KindSubTask) {
        Position(nodes, node);
    }
}

void ReferenceSerializer::SerializeMaterialHandlerRef(Build::IMaterialHandler*& handler) {
    Mark("IMaterialHandler");
    Position(handlers, handler);
    Mark("EndIMaterialHandler");
}

void ReferenceSerializer::SerializeHandlingTaskRef(std::shared_ptr<Build::HandlingTask>& task) {
    Mark("HandlingTask");
    Position(tasks, task);
    Mark("EndHandlingTask");
}

namespace {
// One pass of the body over a save file, through a serializer with the given tables.
void RunSave(const ReferenceSerializer& tables, const char* file, int mode, uint32_t version, bool marks,
             const std::function<void(Tarnwick::Serializer&)>& body) {
    ReferenceSerializer s;
    s.handlers = tables.handlers;
    s.storages = tables.storages;
    s.nodes = tables.nodes;
    s.tasks = tables.tasks;
    s.Open(file, mode, version);
    // Follows Open so that the flag comes right after the version: a version 99 save with marks
    // starts 99, 0, 0, 0, 1.
    s.SerializeMarksFlag(marks);
    body(s);
    s.Close();
}
} // namespace

Tarnwick::Fakes::Bytes WriteSave(const ReferenceSerializer& tables,
                                 const std::function<void(Tarnwick::Serializer&)>& body, uint32_t version) {
    RunSave(tables, "logistics.sav", 1, version, true, body);
    // The bytes are fetched only after RunSave has closed the file.
    return Tarnwick::Fakes::ReadBytes("logistics.sav");
}

void ReadSave(const ReferenceSerializer& tables, const Tarnwick::Fakes::Bytes& bytes,
              const std::function<void(Tarnwick::Serializer&)>& body) {
    Tarnwick::Fakes::WriteBytes("logistics-read.sav", bytes);
    RunSave(tables, "logistics-read.sav", 0, 0, false, body);
}

} // namespace LogisticsTest

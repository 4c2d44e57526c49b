/*
 * Saves references between game objects as indices, positions, keys or names, and turns them back
 * into pointers on loading. While reading, a method usually empties the caller's pointer and
 * queues its address with the stored key, because the object referred to may not be loaded yet.
 * ResolvePendingPointers then looks the keys up through ReferenceLookups and the engine's actors
 * and fills the queued addresses. So a variable whose reference was read must stay at its address
 * until that call, or until the queues are cleared. Landscaping types are the exception here: they
 * are looked up by name at once.
 */
#include "Core/Save/GameSerializer.h"
#include "BaseActor.h"
#include "Construction/Jobs/JobElement.h"
#include "Construction/Sectors/SectorInfoRef.h"
#include "Core/CEGUIStringForm.h"
#include "Core/Save/ReferenceLookups.h"
#include "EngineProvider.h"
#include "IBrain.h"
#include "IEngine.h"
#include "Mechanics/Logistics/Handlers/IMaterialHandler.h"
#include "Mechanics/Logistics/Handling/HandlingNode.h"
#include "Mechanics/Logistics/Storage/IMaterialStorage.h"

namespace Build {

using Tarnwick::BaseActor;

namespace {

constexpr uint32_t Null = Tarnwick::Serializer::NullId;

// The handler that an actor's brain is, or null.
IMaterialHandler* HandlerOf(BaseActor* actor) {
    // An actor without a brain also gives null, since dynamic_cast passes a null pointer through.
    return actor ? dynamic_cast<IMaterialHandler*>(actor->GetBrain()) : nullptr;
}

template <typename F>
const F& Require(GameSerializer& s, const F& lookup, const char* what) {
    // The lookups are installed from elsewhere; one that was not set is reported by name instead
    // of being called empty.
    if (!lookup) s.Refuse(std::string("No ") + what + " to refer to");
    return lookup;
}

} // namespace

// Drops queued addresses without writing to them, as their owners may be gone by now.
GameSerializer::~GameSerializer() { ClearPending(); }

// Lets code that holds only the base serializer reach the reference methods; any other kind of
// serializer throws.
GameSerializer& GameSerializer::Of(Tarnwick::Serializer& serializer) {
    auto* game = dynamic_cast<GameSerializer*>(&serializer);
    if (!game) throw InvalidStream("A game object is saved only through the game's serializer");
    return *game;
}

void GameSerializer::ActorLike(BaseActor*& actor, const char* mark) {
    Mark(mark);
    uint32_t id = Null;
    if (IsWriting() && actor) {
        Tarnwick::IEngine* engine = Tarnwick::EngineProvider::GetEngine();
        // Without an engine the index is -1 too, so both cases end in the exception below.
        int index = engine ? engine->GetActorIndex(actor) : -1;
        // Named by its reference's kind only: an actor gone from the game may be gone from memory too.
        if (index < 0) throw InvalidStream(std::string("An actor that is not in the game is referred to as a ") + mark);
        id = uint32_t(index);
    }
    SerializeInt(id);
    if (IsReading()) {
        // Emptied first, so the pointer is null, not stale, while it waits for resolution.
        actor = nullptr;
        if (id != Null) {
            try {
                actor = FindActor(id);
            } catch (const DataNotYetAvailable&) {
                // The actor is not loaded yet: its slot is remembered and filled by
                // ResolveReferences.
                m_actors.push_back({&actor, id});
            }
        }
    }
    Mark(std::string("End") + mark);
}

// Works like ActorLike, but stores the index of the handler's actor and gets the handler back from
// that actor's brain.
void GameSerializer::HandlerLike(IMaterialHandler*& handler, const char* mark) {
    Mark(mark);
    uint32_t id = Null;
    if (IsWriting() && handler) {
        Tarnwick::IEngine* engine = Tarnwick::EngineProvider::GetEngine();
        int index = engine && handler->GetActor() ? engine->GetActorIndex(handler->GetActor()) : -1;
        if (index < 0) throw InvalidStream("A material handler without an actor in the game is referred to");
        id = uint32_t(index);
    }
    SerializeInt(id);
    if (IsReading()) {
        handler = nullptr;
        if (id != Null) {
            try {
                handler = HandlerOf(FindActor(id));
            } catch (const DataNotYetAvailable&) {}
            // Also reached when the actor exists but its brain is not yet a handler, so a null
            // result is tried again at resolution.
            if (!handler) m_handlers.push_back({&handler, id});
        }
    }
    Mark(std::string("End") + mark);
}

void GameSerializer::SerializeMaterialHandlerRef(IMaterialHandler*& handler) {
    HandlerLike(handler, "IMaterialHandler");
}

// Differs from the plain handler reference only in its marks, which must match between writing and
// reading.
void GameSerializer::SerializeVerticalHandlerRef(IMaterialHandler*& handler) {
    HandlerLike(handler, "VerticalHandlerPtr");
}

void GameSerializer::SerializeMaterialStorageRef(IMaterialStorage*& storage) {
    Mark("IMaterialStorage");
    // Null has its own byte here because the id is signed and no value of it is set aside.
    uint8_t none = storage ? 0 : 1;
    SerializeByte(none);
    if (IsReading()) storage = nullptr;
    if (none == 0) {
        int32_t id = IsWriting() ? storage->GetStorageId() : 0;
        SerializeInt(id);
        // Storages are not tried at once; the id is looked up after loading.
        if (IsReading()) m_storages.push_back({&storage, id});
    }
    Mark("EndIMaterialStorage");
}

// The returned position tells a caller whether an entry was queued: on reading, anything but Null
// means one was added to m_jobs.
uint32_t GameSerializer::SerializeJobRef(Element& job) {
    Mark("Job");
    uint32_t position = Null;
    if (IsWriting() && job) position = Require(*this, ReferenceLookups::Get().jobPosition, "job list")(*job);
    SerializeInt(position);
    if (IsReading()) {
        job.reset();
        if (position != Null) m_jobs.push_back({&job, position});
    }
    Mark("EndJob");
    return position;
}

// A schema is found by its position among its job's children, so the job's position follows it in
// the stream. For a null schema only the Null position is written, without a job.
uint32_t GameSerializer::SerializeSchemaRef(Element& schema) {
    Mark("Schema");
    uint32_t position = Null;
    if (IsWriting() && schema)
        position = Require(*this, ReferenceLookups::Get().childPosition, "job children")(*schema);
    SerializeInt(position);
    if (position != Null) {
        Element job = IsWriting() ? schema->GetOwner() : Element();
        uint32_t jobPosition = SerializeJobRef(job);
        if (IsReading()) {
            // SerializeJobRef has just queued the address of the local job, which dies with this
            // block. The entry is removed and only its position kept, as part of the schema's
            // path.
            if (jobPosition != Null) m_jobs.pop_back();
            schema.reset();
            m_schemas.push_back({&schema, jobPosition, position});
        }
    } else if (IsReading()) {
        schema.reset();
    }
    Mark("EndSchema");
    return position;
}

// Stores the task's position, then a schema reference, which holds the job, and then the job once
// more. The repetition is part of the format, so reading has to consume both.
uint32_t GameSerializer::SerializeTaskRef(Element& task) {
    Mark("Task");
    uint32_t position = Null;
    if (IsWriting() && task) position = Require(*this, ReferenceLookups::Get().childPosition, "schema children")(*task);
    SerializeInt(position);
    if (position != Null) {
        Element schema = IsWriting() ? task->GetOwner() : Element();
        Element job = IsWriting() && schema ? schema->GetOwner() : Element();
        uint32_t schemaPosition = SerializeSchemaRef(schema);
        uint32_t jobPosition = SerializeJobRef(job);
        if (IsReading()) {
            // Each nested call left at most one entry pointing at a local variable; those entries
            // must go before the locals do.
            if (schemaPosition != Null) m_schemas.pop_back();
            if (jobPosition != Null) m_jobs.pop_back();
            task.reset();
            m_tasks.push_back({&task, jobPosition, schemaPosition, position});
        }
    } else if (IsReading()) {
        task.reset();
    }
    Mark("EndTask");
    return position;
}

// Nests the same way one level deeper. Sub-task 2 of task 1 of schema 0 of job 5 is written as 2,
// then the task as 1, 0, 5, 5, then the schema as 0, 5, then the job as 5. On reading this leaves
// the single entry with job 5, schema 0, task 1 and sub-task 2.
uint32_t GameSerializer::SerializeSubTaskRef(Element& subTask) {
    Mark("SubTask");
    uint32_t position = Null;
    if (IsWriting() && subTask)
        position = Require(*this, ReferenceLookups::Get().childPosition, "task sub-tasks")(*subTask);
    SerializeInt(position);
    if (position != Null) {
        Element task = IsWriting() ? subTask->GetOwner() : Element();
        Element schema = IsWriting() && task ? task->GetOwner() : Element();
        Element job = IsWriting() && schema ? schema->GetOwner() : Element();
        uint32_t taskPosition = SerializeTaskRef(task);
        uint32_t schemaPosition = SerializeSchemaRef(schema);
        uint32_t jobPosition = SerializeJobRef(job);
        if (IsReading()) {
            if (schemaPosition != Null) m_schemas.pop_back();
            if (jobPosition != Null) m_jobs.pop_back();
            // The task reference has already removed its own nested entries, so one pop per queue
            // is enough.
            if (taskPosition != Null) m_tasks.pop_back();
            subTask.reset();
            m_subTasks.push_back({&subTask, jobPosition, schemaPosition, taskPosition, position});
        }
    } else if (IsReading()) {
        subTask.reset();
    }
    Mark("EndSubTask");
    return position;
}

void GameSerializer::SerializeHandlingTaskRef(std::shared_ptr<HandlingTask>& task) {
    Mark("HandlingTask");
    uint32_t position = Null;
    if (IsWriting() && task)
        position = Require(*this, ReferenceLookups::Get().handlingTaskPosition, "handling-task list")(task);
    SerializeInt(position);
    if (IsReading()) {
        task.reset();
        if (position != Null) m_handlingTasks.push_back({&task, position});
    }
    Mark("EndHandlingTask");
}

void GameSerializer::SerializeSectorRef(std::shared_ptr<Sector>& sector) {
    Mark("Sector_Begin");
    uint32_t key = 0;
    if (IsWriting()) {
        // The key has no reserved value for null, so a missing sector must stop the save.
        if (!sector) throw InvalidStream("A sector reference has no null form");
        key = Require(*this, ReferenceLookups::Get().sectorKey, "sector keys")(*sector);
    }
    SerializeInt(key);
    if (IsReading()) {
        sector.reset();
        // Queued without a test for Null, because each stored key is taken to name a sector.
        m_sectors.push_back({&sector, key});
    }
    Mark("Sector_End");
}

void GameSerializer::SerializeWorkFacilityRef(std::shared_ptr<WorkFacility>& facility) {
    Mark("WorkFacility");
    uint32_t position = Null;
    if (IsWriting() && facility)
        position = Require(*this, ReferenceLookups::Get().facilityPosition, "facility list")(*facility);
    SerializeInt(position);
    if (IsReading()) {
        facility.reset();
        if (position != Null) m_facilities.push_back({&facility, position});
    }
    Mark("EndWorkFacility");
}

// Worker records are found again by a pair of names, not by position, so the lookup needs the same
// two names after loading.
void GameSerializer::SerializeWorkerInfoRef(WorkerInfo*& info) {
    Mark("WorkerInfo_Begin");
    std::pair<std::string, std::string> names;
    if (IsWriting()) {
        if (!info) throw InvalidStream("A worker record reference has no null form");
        names = Require(*this, ReferenceLookups::Get().workerNames, "worker records")(*info);
    }
    ReadWriteString(names.first);
    ReadWriteString(names.second);
    if (IsReading()) {
        info = nullptr;
        m_workerInfos.push_back({&info, names.first, names.second});
    }
    Mark("WorkerInfo_End");
}

// Writes the node's kind first and then the form of reference that suits it. A null node, or a
// kind without a branch here, is stored as the kind alone and read back as null.
void GameSerializer::SerializeHandlingNodeRef(HandlingNode*& node) {
    uint32_t kind = node ? uint32_t(node->GetNodeKind()) : uint32_t(HandlingNode::KindNone);
    SerializeInt(kind);
    if (IsWriting()) {
        if (kind == HandlingNode::KindHandler) {
            // The static_cast relies on GetNodeKind telling the truth about the object's class.
            auto* handler = static_cast<IMaterialHandler*>(node);
            SerializeMaterialHandlerRef(handler);
        } else if (kind == HandlingNode::KindStorage) {
            auto* storage = static_cast<IMaterialStorage*>(node);
            SerializeMaterialStorageRef(storage);
        } else if (kind == HandlingNode::KindSubTask) {
            uint32_t id = Require(*this, ReferenceLookups::Get().handlingNodeId, "handling nodes")(*node);
            SerializeInt(id);
        }
        return;
    }
    node = nullptr;
    if (kind == HandlingNode::KindHandler) {
        // Resolved in two steps: the handler is first loaded into the entry's own field, and
        // ResolveReferences later converts it to a node. The address of that field may be queued
        // in m_handlers, so m_handlerNodes must not move its elements when it grows. The same
        // holds for m_storageNodes below.
        m_handlerNodes.push_back({&node, nullptr});
        SerializeMaterialHandlerRef(m_handlerNodes.back().handler);
    } else if (kind == HandlingNode::KindStorage) {
        m_storageNodes.push_back({&node, nullptr});
        SerializeMaterialStorageRef(m_storageNodes.back().storage);
    } else if (kind == HandlingNode::KindSubTask) {
        uint32_t id = Null;
        SerializeInt(id);
        if (id != Null) m_otherNodes.push_back({&node, id});
    }
}

// The Build:: prefix is needed: inside the class the bare name would find this member and not the
// free function.
void GameSerializer::SerializeSectorInfoRef(ISectorInfo*& type) { Build::SerializeSectorInfoRef(*this, type); }

void GameSerializer::SerializeConstSectorInfoRef(const ISectorInfo*& type) {
    auto* mutableType = const_cast<ISectorInfo*>(type);
    // The pointer passes through a local, so the called function must fill it before returning; an
    // address kept for later would dangle.
    Build::SerializeSectorInfoRef(*this, mutableType);
    type = mutableType;
}

void GameSerializer::SerializeLandscapingTypeRef(const LandscapingInfo*& type) {
    uint8_t none = type ? 0 : 1;
    SerializeByte(none);
    if (none != 0) return;
    std::string name;
    if (IsWriting()) name = Require(*this, ReferenceLookups::Get().landscapingName, "landscaping types")(*type);
    ReadWriteString(name);
    if (IsReading()) {
        // The types must be available before loading begins, since the name is looked up here and
        // an unknown one is refused.
        type = Require(*this, ReferenceLookups::Get().landscapingType, "landscaping types")(name);
        if (!type) Refuse("No landscaping type \"" + name + "\"");
    }
}

void GameSerializer::SerializeCEGUIString(std::string& utf8) { Build::SerializeCEGUIString(*this, utf8); }

void GameSerializer::ResolvePendingPointers() {
    try {
        // The base class resolves its own pointers first; the qualified name keeps this from
        // calling itself.
        Serializer::ResolvePendingPointers();
        ResolveReferences();
    } catch (...) {
        // After a failure no queued address may survive, or a later call could write into objects
        // that the aborted load has destroyed.
        ClearPending();
        throw;
    }
}

void GameSerializer::ResolveReferences() {
    const ReferenceLookups& lookups = ReferenceLookups::Get();
    // Turns an empty lookup result into a refusal that names the kind and position, so a path
    // breaks off at its first missing step.
    auto element = [this](const Element& e, const char* what, uint32_t position) {
        if (!e) Refuse(std::string("No ") + what + " at position " + std::to_string(position));
        return e;
    };
    auto jobAt = [&](uint32_t position) {
        return element(Require(*this, lookups.jobAt, "job list")(position), "job", position);
    };
    auto childAt = [&](const Element& owner, uint32_t position, const char* what) {
        return element(Require(*this, lookups.childAt, what)(owner, position), what, position);
    };

    for (auto& e : m_handlingTasks) *e.target = Require(*this, lookups.handlingTaskAt, "handling-task list")(e.key);
    // Unlike in ActorLike, an exception from FindActor is not caught here: an actor still missing
    // now fails the whole resolution.
    for (auto& e : m_actors) *e.target = FindActor(e.key);
    // A job past the end of the list leaves the reference empty.
    for (auto& e : m_jobs) *e.target = Require(*this, lookups.jobAt, "job list")(e.job);
    for (auto& e : m_schemas) *e.target = childAt(jobAt(e.job), e.schema, "schema");
    for (auto& e : m_tasks) *e.target = childAt(childAt(jobAt(e.job), e.schema, "schema"), e.task, "task");
    // Walks the stored path from the top, job, schema, task and then sub-task, each step searching
    // the children of the one before.
    for (auto& e : m_subTasks)
        *e.target = childAt(childAt(childAt(jobAt(e.job), e.schema, "schema"), e.task, "task"), e.subTask, "sub-task");
    for (auto& e : m_storages) {
        *e.target = Require(*this, lookups.storageById, "storages")(e.key);
        if (!*e.target) Refuse("No storage of id " + std::to_string(e.key));
    }
    for (auto& e : m_sectors) {
        *e.target = Require(*this, lookups.sectorByKey, "sectors")(e.key);
        if (!*e.target) Refuse("No sector of key " + std::to_string(e.key));
    }
    for (auto& e : m_facilities) *e.target = Require(*this, lookups.facilityAt, "facility list")(e.key);
    // An actor whose brain is no handler leaves the reference null without a refusal. This loop
    // must come before the one over m_handlerNodes, whose entries receive their handler here.
    for (auto& e : m_handlers) *e.target = HandlerOf(FindActor(e.key));
    for (auto& e : m_handlerNodes) *e.target = e.handler ? static_cast<HandlingNode*>(e.handler) : nullptr;
    // Needs the m_storages loop to have run, as that is what fills e.storage.
    for (auto& e : m_storageNodes) *e.target = e.storage ? static_cast<HandlingNode*>(e.storage) : nullptr;
    for (auto& e : m_otherNodes) *e.target = Require(*this, lookups.handlingNodeById, "handling nodes")(e.key);
    for (auto& e : m_workerInfos) {
        *e.target = Require(*this, lookups.findWorkerInfo, "worker records")(e.first, e.last);
        if (!*e.target) Refuse("No worker " + e.first + " " + e.last);
    }
    // Empties the queues so that a second call does not write to the same addresses again.
    ClearPending();
}

GameSerializer::PendingCounts GameSerializer::GetPendingCounts() const {
    // Filled by position, so the order must follow that of PendingCounts.
    return {m_jobs.size(),       m_schemas.size(),       m_tasks.size(),        m_subTasks.size(),
            m_storages.size(),   m_handlingTasks.size(), m_actors.size(),       m_handlers.size(),
            m_sectors.size(),    m_facilities.size(),    m_handlerNodes.size(), m_storageNodes.size(),
            m_otherNodes.size(), m_workerInfos.size()};
}

// A new queue has to be added here, in GetPendingCounts and in ResolveReferences; left out here,
// its addresses would outlive a failed load.
void GameSerializer::ClearPending() {
    m_jobs.clear();
    m_schemas.clear();
    m_tasks.clear();
    m_subTasks.clear();
    m_storages.clear();
    m_handlingTasks.clear();
    m_actors.clear();
    m_handlers.clear();
    m_sectors.clear();
    m_facilities.clear();
    m_handlerNodes.clear();
    m_storageNodes.clear();
    m_otherNodes.clear();
    m_workerInfos.clear();
}

} // namespace Build

#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>
#include "Mechanics/Logistics/Handling/HandlingReferences.h"
#include "Serializer.h"

namespace Tarnwick {
class BaseActor;
}

namespace Build {

class HandlingNode;
class HandlingTask;
class IMaterialHandler;
class IMaterialStorage;
class ISectorInfo;
class JobElement;
class LandscapingInfo;
class Sector;
class WorkFacility;
class WorkerInfo;

// The game's save stream: the engine's serializer with one reference transfer
// per kind of game object. A reference is written as what names its object
// (an actor id, a position, a key, names); read back, it is resolved at once
// when it can be, else queued and resolved when the stream is closed, before
// the post-load handlers run.
class GameSerializer : public Tarnwick::Serializer, public HandlingReferences {
public:
    using Element = std::shared_ptr<JobElement>;

    GameSerializer() = default;
    ~GameSerializer() override;

    // Actor-like references: the actor's id, or the null marker.
    void SerializeActorRef(Tarnwick::BaseActor*& actor) { ActorLike(actor, "ActorEx"); }
    void SerializeWorkerRef(Tarnwick::BaseActor*& actor) { ActorLike(actor, "Worker"); }
    void SerializeVehicleRef(Tarnwick::BaseActor*& actor) { ActorLike(actor, "Vehicle"); }
    void SerializeAnimationRef(Tarnwick::BaseActor*& actor) { ActorLike(actor, "Animation"); }
    void SerializeToolRef(Tarnwick::BaseActor*& actor) { ActorLike(actor, "Tool"); }
    // The id of the actor whose brain the handler is.
    void SerializeMaterialHandlerRef(IMaterialHandler*& handler) override;
    void SerializeVerticalHandlerRef(IMaterialHandler*& handler);
    // A byte, 1 for none, then the storage's id.
    void SerializeMaterialStorageRef(IMaterialStorage*& storage);
    // Positions; a schema, task and sub-task are followed by the references of their owners.
    // Each answers the position it transferred (the null marker for none).
    uint32_t SerializeJobRef(Element& job);
    uint32_t SerializeSchemaRef(Element& schema);
    uint32_t SerializeTaskRef(Element& task);
    uint32_t SerializeSubTaskRef(Element& subTask);
    void SerializeHandlingTaskRef(std::shared_ptr<HandlingTask>& task) override;
    // The sector's key; no null form.
    void SerializeSectorRef(std::shared_ptr<Sector>& sector);
    void SerializeWorkFacilityRef(std::shared_ptr<WorkFacility>& facility);
    // First and last names; no null form.
    void SerializeWorkerInfoRef(WorkerInfo*& info);
    // The node's kind (0 handler, 1 storage, 2 other node, 3 none), then its reference.
    void SerializeHandlingNodeRef(HandlingNode*& node) override;
    void SerializeSectorInfoRef(ISectorInfo*& type);
    void SerializeConstSectorInfoRef(const ISectorInfo*& type);
    // A byte, 1 for none, then the type's name; a 1 read leaves the target as it was.
    void SerializeLandscapingTypeRef(const LandscapingInfo*& type);
    void SerializeCEGUIString(std::string& utf8);

    // Runs at Close, after the last read: the engine's references first.
    void ResolvePendingPointers() override;
    void ResolveReferences();

    // What is still queued, for tests of the formats.
    struct PendingCounts {
        size_t jobs, schemas, tasks, subTasks, storages, handlingTasks, actors, handlers, sectors, facilities,
            handlerNodes, storageNodes, otherNodes, workerInfos;
    };
    PendingCounts GetPendingCounts() const;

    // The stream of a serializer as a game serializer; any other is refused as invalid.
    static GameSerializer& Of(Tarnwick::Serializer& serializer);

private:
    void ActorLike(Tarnwick::BaseActor*& actor, const char* mark);
    void HandlerLike(IMaterialHandler*& handler, const char* mark);
    void ClearPending();

    struct JobEntry {
        Element* target;
        uint32_t job;
    };
    struct SchemaEntry {
        Element* target;
        uint32_t job, schema;
    };
    struct TaskEntry {
        Element* target;
        uint32_t job, schema, task;
    };
    struct SubTaskEntry {
        Element* target;
        uint32_t job, schema, task, subTask;
    };
    struct HandlerNodeEntry {
        HandlingNode** target;
        IMaterialHandler* handler;
    };
    struct StorageNodeEntry {
        HandlingNode** target;
        IMaterialStorage* storage;
    };
    template <typename T, typename Key>
    struct Entry {
        T* target;
        Key key;
    };

    std::vector<JobEntry> m_jobs;
    std::vector<SchemaEntry> m_schemas;
    std::vector<TaskEntry> m_tasks;
    std::vector<SubTaskEntry> m_subTasks;
    std::vector<Entry<IMaterialStorage*, int32_t>> m_storages;
    std::vector<Entry<std::shared_ptr<HandlingTask>, uint32_t>> m_handlingTasks;
    std::vector<Entry<Tarnwick::BaseActor*, uint32_t>> m_actors;
    std::vector<Entry<IMaterialHandler*, uint32_t>> m_handlers;
    std::vector<Entry<std::shared_ptr<Sector>, uint32_t>> m_sectors;
    std::vector<Entry<std::shared_ptr<WorkFacility>, uint32_t>> m_facilities;
    // Lists: their entries' handler and storage slots are themselves fix-up targets.
    std::list<HandlerNodeEntry> m_handlerNodes;
    std::list<StorageNodeEntry> m_storageNodes;
    std::vector<Entry<HandlingNode*, uint32_t>> m_otherNodes;
    struct WorkerInfoEntry {
        WorkerInfo** target;
        std::string first, last;
    };
    std::vector<WorkerInfoEntry> m_workerInfos;
};

} // namespace Build

#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "Construction/Geometry/RectZone.h"
#include "Construction/Lego/LegoComponentType.h"
#include "IReceiver.h"
#include "Mechanics/Logistics/Handling/HandlingTransaction.h"
#include "Mechanics/Logistics/Schedule/LogisticsSchedule.h"
#include "Tools/Error.h"
#include "Tools/Vector.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class HandlingNode;
class HandlingTask;
class IMaterialHandler;
class IMaterialStorage;
class GameTime;
class ICommand;
class Material;
class MaterialStocking;
class SubTask;
struct TruckTrip;

// The level's material manager: the material catalogue, the handling graph of
// every handler, storage and sub-task node, linked per handling category, and
// the live handling transactions.
class Logistics : public Tarnwick::IReceiver {
public:
    // A material name outside the table. Written to the exception log when built.
    class UnknownMaterial : public Tarnwick::Error {
    public:
        UnknownMaterial(const std::string& name, unsigned line);
    };

    // A storage id no registered storage has. Written to the exception log when built.
    class UnknownStorage : public Tarnwick::Error {
    public:
        explicit UnknownStorage(unsigned line);
    };

    static constexpr const char* CatalogueFile = "Data/Configuration/Logistics.xml";

    // Subscribes to the messenger; the catalogue is read on first use.
    explicit Logistics(std::string catalogueFile = CatalogueFile);
    // Drops the live transactions without cancelling them and unregisters
    // every storage.
    ~Logistics() override;
    Logistics(const Logistics&) = delete;
    Logistics& operator=(const Logistics&) = delete;

    // The catalogue. These three read it when it has not been read yet; a type
    // without a record throws UnknownMaterial.
    std::shared_ptr<Material> GetMaterial(int32_t type);
    // A new stack of the material: a copy of its record.
    std::shared_ptr<Material> GetMaterialCopy(int32_t type);
    // Copies of every record, in type order.
    std::vector<std::shared_ptr<Material>> GetMaterials();
    // 7 and 6 for a type without a record (also before the catalogue is read).
    int32_t GetMaterialCategory(int32_t type) const;
    int32_t GetHandlingCategory(int32_t type) const;
    void SetPriceFactor(float factor);
    void SetMaterialPerishable(int32_t type, bool perishable);
    bool IsLoaded() const { return m_loaded; }

    // Names and numbers of the fixed tables. A material name outside its table
    // throws UnknownMaterial, a handling category name Toolbox::ConversionError;
    // a number outside its table has the empty name.
    static int32_t GetMaterialTypeFromString(const std::string& name);
    static const std::string& GetStringFromMaterialType(int32_t type);
    static const std::string& GetStringFromMaterialCategory(int32_t category);
    static int32_t GetHandlingCategoryFromString(const std::string& name);

    // The endpoints of the handling graph. Registering links the node with
    // every registered endpoint; unregistering unlinks it and, unless a save
    // is being loaded, posts the node's removal, on which every transaction
    // from or to it is cancelled.
    void RegisterMaterialHandler(IMaterialHandler* handler);
    void UnregisterMaterialHandler(IMaterialHandler* handler);
    bool IsRegisteredHandler(const IMaterialHandler* handler) const;
    void RegisterStorage(IMaterialStorage* storage);
    void UnregisterStorage(IMaterialStorage* storage);
    void RegisterHandlingNode(HandlingNode* node);
    void UnregisterHandlingNode(HandlingNode* node);
    const std::list<IMaterialHandler*>& GetHandlers() const { return m_handlers; }
    const std::list<IMaterialStorage*>& GetStorages() const { return m_storages; }
    const std::list<HandlingNode*>& GetHandlingNodes() const { return m_nodes; }

    // The stock areas the player traces: storages owned here. A zone gives
    // one area per rectangle, over what no area covers yet; an area of kind 1
    // accepts M1 only, of any other kind M2 to M5, never waste.
    void CreateStockAreas(const RectZone& zone, LegoComponentType componentType, int32_t kind);
    // Every stock area loses the zone's units (those whose waste or earth must
    // stay are kept); an area left without units goes.
    void RemoveStockZone(const RectZone& zone);
    // The zones of the stock areas' units that hold one of the materials, added to the zone.
    void GetStockOccupiedZone(RectZone& zone, const std::set<int32_t>& materials) const;
    // The stock areas that take excavated earth best, and that refuse it.
    int32_t CountStockAreasForEarth() const;
    int32_t CountStockAreasRefusingEarth() const;
    const std::list<std::unique_ptr<MaterialStocking>>& GetStockAreas() const { return m_stockAreas; }

    // The live transactions; handlers and tasks refer to them by id.
    int32_t CreateTransaction(int32_t type, int32_t quantity, HandlingNode* source, HandlingNode* destination,
                              std::shared_ptr<HandlingTask> task, int32_t amount);
    int32_t CreateTransaction(int32_t type, int32_t quantity, HandlingNode* source, HandlingNode* destination,
                              std::shared_ptr<HandlingTask> task) {
        return CreateTransaction(type, quantity, source, destination, std::move(task), quantity);
    }
    // Null when the id is not live.
    HandlingTransaction* GetTransaction(int32_t id);
    // These three and the chaining throw a Tarnwick::Error for an id that is not live.
    void StartTransaction(int32_t id);
    void EndTransaction(int32_t id);
    void ChainTransactions(int32_t first, int32_t second);
    // Cancels a live transaction; then, in every case, tells the task master
    // that resources may have become free.
    void CancelTransaction(int32_t id);
    void CancelTransactionsOfNode(const HandlingNode* node);
    // The transactions of the material whose destination is a node of the sub-task.
    void CancelTransactionsOfSubTask(const SubTask* subTask, int32_t type);
    const std::list<HandlingTransaction>& GetTransactions() const { return m_transactions; }
    // The list in the save stream; reading replaces the live transactions
    // without cancelling them.
    void SerializeTransactions(Tarnwick::Serializer& serializer);
    // The manager's block of a game save, between "Logistics" and
    // "EndLogistics": the catalogue's state, the node references, the
    // schedule's day, the transactions, the daily quantities, the schedule,
    // the stock areas and the counts per material. The parts this manager does
    // not keep yet are written empty, and a save that holds any is refused.
    void Serialize(Tarnwick::Serializer& serializer);

    bool IsLoading() const { return m_loading; }

    // The plain nodes as the save stream numbers them: a node's position in
    // the list (0 when it is not there) and the node at a position (null past the end).
    uint32_t GetHandlingNodeIndex(const HandlingNode* node) const;
    HandlingNode* GetHandlingNodeAt(uint32_t index) const;
    // The registered plain node of the sub-task, or null.
    HandlingNode* FindSubTaskNode(const SubTask* subTask) const;
    // Throws UnknownStorage for an id no registered storage has.
    IMaterialStorage& GetStorage(int32_t id) const;
    // What the storages hold of the material (available or reserved for
    // removal) and what the handlers carry of it.
    int32_t GetMaterialQuantityOnSite(int32_t type) const;
    // Empties every storage of every material (a debug command).
    void EmptyAllStorages();

    // The day statistics: material taken off the site and material that
    // arrived to be stored, per working day (messages 75 and 74 follow).
    void AddDailyQuantity(int32_t type, int32_t quantity);
    void AddDailyArrival(int32_t type, int32_t quantity);
    // The sums of the n days before the current one; 0 when n is 0 or more
    // days than have passed.
    int32_t GetRemovedOverDays(int32_t type, int32_t days) const;
    int32_t GetArrivedOverDays(int32_t type, int32_t days) const;
    int32_t GetDay() const { return m_day; }
    int32_t GetWeather() const { return m_weather; }

    // The weekly delivery schedule and its run.
    LogisticsSchedule& GetSchedule() { return m_schedule; }
    const LogisticsSchedule& GetSchedule() const { return m_schedule; }
    bool HasOutputCommand(int32_t material) const { return m_schedule.CountOutputCommands(material) > 0; }
    // Deletes every command; trucks on their way go on.
    void ClearSchedule() { m_schedule.Clear(); }
    // Once per game hour: the command due TRUCK_ADVANCE game minutes later
    // leaves now, the working day moves on, the storages age their stacks.
    // The hour message comes at most once a frame and its mark drifts by a
    // frame each hour, so an hour can pass without one: the slots of the
    // hours skipped since the last message (up to a working day) run too.
    void RunScheduleHour(const GameTime& now);
    // Sends the truck of the command at the day's weekday and the hour's slot;
    // true when there was one. A one-off delivery then leaves the schedule.
    bool RunScheduleSlot(int32_t day, int32_t hour);
    // Plans the command's truck and hands it to the driver of trucks; a
    // removal that finds nothing to take sends none.
    void DispatchTruck(const ICommand& command);
    // Whether the material's delivery commands stay in the schedule once run.
    static bool RepeatsWeekly(int32_t type) { return type != 0 && type != 22; }
    // No command waits and no truck still has its errand to do.
    bool IsDeliveryIdle() const { return m_schedule.IsEmpty() && m_trucksUnderway == 0; }
    // What drives the trucks tells when one has done its errand (a delivery
    // truck unloaded, a removal truck loaded).
    void OnTruckErrandDone() {
        if (m_trucksUnderway > 0) --m_trucksUnderway;
    }
    // The load meshes shown on removal trucks, by truck, with the handle of
    // the mesh shown (null: none is); a truck leaving the world (message 0)
    // takes off and drops the first of its own.
    struct TruckLoad {
        const void* truck;
        std::string mesh;
        void* node = nullptr;
    };
    void AddTruckLoad(const void* truck, const std::string& mesh, void* node = nullptr) {
        m_truckLoads.push_back({truck, mesh, node});
    }
    const std::list<TruckLoad>& GetTruckLoads() const { return m_truckLoads; }

    // The endpoints that can give (taking) or receive the material: the free
    // handlers that carry it, when there are any or only they are asked for,
    // unsorted; else the storages, nearest and best suited first.
    std::vector<HandlingNode*> GetCandidates(int32_t type, int32_t quantity, const Tarnwick::Vector3D<float>& reference,
                                             bool taking, bool handlersOnly);
    // The carrying orders of a handler: to pick the material up at the
    // storage, to put it down into the storage, to put it down at a place,
    // and to hand it from one handler to another where they meet (nothing
    // when they have no meeting point).
    void TakeFromStorage(IMaterialHandler& handler, IMaterialStorage& storage, int32_t type, int32_t quantity);
    void PutIntoStorage(IMaterialHandler& handler, IMaterialStorage& storage, int32_t type, int32_t quantity);
    void PutAtPosition(IMaterialHandler& handler, const Tarnwick::Vector3D<float>& position,
                       const Tarnwick::Vector3D<float>& secondPosition, int32_t type, int32_t quantity);
    void ExchangeBetweenHandlers(IMaterialHandler& giver, IMaterialHandler& receiver, int32_t type, int32_t quantity);

    // Every id, at the default priority; acts on the removal of a node and on
    // the start and end of loading a save.
    void HandleMessage(const Tarnwick::Message& message) override;

private:
    friend class CatalogueReader;

    void ReadCatalogue();
    void SerializeStockAreas(Tarnwick::Serializer& serializer);
    void CreateStockArea(const Rectangle& rectangle, LegoComponentType componentType, int32_t kind);
    // Hands the handler's orders of one carrying action (a function of its
    // model) to the sequence manager, when it gives some.
    static void StartCarrySequence(IMaterialHandler& handler, const Tarnwick::Vector3D<float>& position,
                                   const Tarnwick::Vector3D<float>& secondPosition, int action, int32_t type,
                                   int32_t quantity, bool firstFlag);
    static void SerializeDays(Tarnwick::Serializer& serializer, std::map<std::pair<int32_t, int32_t>, int32_t>& days);
    void OnMaterialRequest(const Tarnwick::Message& message);
    void OnMaterialToStore(const Tarnwick::Message& message);
    void OnTaskStateChanged(const Tarnwick::Message& message);
    IMaterialStorage* FindDeliveryArea() const;
    // The dumpster to empty and the stock area of earth to take from; each
    // adds the drive and the turn to the trip when it finds one.
    IMaterialStorage* FindDumpsterToEmpty(TruckTrip& trip, int32_t capacity, bool& sorted) const;
    IMaterialStorage* FindEarthStock(TruckTrip& trip, int32_t capacity) const;
    void Link(HandlingNode* node);
    void Unlink(HandlingNode* node);
    // A node joins one of the lists, linked to the nodes there are; it leaves
    // it unlinked, with the news of its removal (a node not there is ignored).
    template <class Node>
    void Enlist(std::list<Node*>& list, Node* node);
    template <class Node>
    void Delist(std::list<Node*>& list, Node* node);
    void PostNodeRemoved(HandlingNode* node);
    static void PostResourceAvailable();
    std::list<HandlingTransaction>::iterator FindLive(int32_t id);
    std::list<HandlingTransaction>::iterator RequireLive(int32_t id);
    // Drops a transaction still live; cancels a live one and drops it (an id
    // no longer live is passed over).
    void DropIfLive(int32_t id);
    void CancelLive(int32_t id);

    std::string m_catalogueFile;
    bool m_loaded = false;
    bool m_loading = false;
    std::map<int32_t, std::shared_ptr<Material>> m_catalogue;
    std::list<IMaterialHandler*> m_handlers;
    std::list<IMaterialStorage*> m_storages;
    std::list<std::unique_ptr<MaterialStocking>> m_stockAreas;
    std::list<HandlingNode*> m_nodes;
    std::list<HandlingTransaction> m_transactions;
    LogisticsSchedule m_schedule;
    int32_t m_weather = 2;
    int32_t m_day = 0;
    // The game hour (since the year's start) of the last slot run; -1 before any.
    int64_t m_lastSlotHour = -1;
    std::map<std::pair<int32_t, int32_t>, int32_t> m_removedPerDay; // (day, type)
    std::map<std::pair<int32_t, int32_t>, int32_t> m_arrivedPerDay;
    int32_t m_trucksUnderway = 0;
    std::list<TruckLoad> m_truckLoads;
    // The save stream's look-ups as they were before this manager.
    std::function<IMaterialStorage*(int32_t)> m_previousStorageById;
    std::function<uint32_t(const HandlingNode&)> m_previousNodeId;
    std::function<HandlingNode*(uint32_t)> m_previousNodeById;
};

} // namespace Build

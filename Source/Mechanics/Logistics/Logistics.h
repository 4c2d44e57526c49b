#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Geometry/RectZone.h"
#include "IReceiver.h"
#include "Mechanics/Logistics/Handling/HandlingTransaction.h"
#include "Tools/Error.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class HandlingNode;
class HandlingTask;
class IMaterialHandler;
class IMaterialStorage;
class Material;
class SubTask;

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

    // The stock and ballast areas traced on the site: their zones and lego
    // component; they hold no material yet. A stock area (special area 0) is
    // a storage of kind 19, a ballast area (1) one of kind 20.
    struct StockArea {
        int32_t kind;
        int32_t component;
        RectZone zone;
    };
    static constexpr int32_t StockAreaKind = 19;
    static constexpr int32_t BallastAreaKind = 20;
    // A storage area of the special area's type over the zone.
    void AddStorageAreas(const RectZone& zone, int32_t component, int32_t specialAreaType);
    // Every storage area loses the rectangle; an area left empty goes.
    void RemoveStorageInRect(const Rectangle& rectangle);
    // The zones of the storage areas of those kinds, added to the zone.
    void AddStorageZones(RectZone& zone, const std::vector<int32_t>& kinds) const;
    const std::list<StockArea>& GetStockAreas() const { return m_stockAreas; }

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
    // Whether the weekly schedule holds a removal of the material. There is no
    // schedule yet: never.
    bool HasOutputCommand(int32_t material) const {
        (void)material;
        return false;
    }

    // Every id, at the default priority; acts on the removal of a node and on
    // the start and end of loading a save.
    void HandleMessage(const Tarnwick::Message& message) override;

private:
    friend class CatalogueReader;

    void ReadCatalogue();
    void SerializeStockAreas(Tarnwick::Serializer& serializer);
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
    std::list<StockArea> m_stockAreas;
    std::list<HandlingNode*> m_nodes;
    std::list<HandlingTransaction> m_transactions;
};

} // namespace Build

/*
 * Keeps the site's handlers, storages and sub-task nodes as a graph with separate links per
 * handling category, and books the transactions that move material between them. Registering a
 * node links it to the others; removing it posts a message that comes back to HandleMessage and
 * cancels the transactions touching it. Requests and material to store also arrive as messages and
 * leave as handling tasks given to LogisticsServices. Handlers, storages and nodes are plain
 * pointers owned elsewhere, so each must unregister before it is destroyed, while stock areas and
 * transactions belong to this class.
 */
#include "Mechanics/Logistics/Logistics.h"
#include <algorithm>
#include <array>
#include "ActorMessage.h"
#include "Core/GameTime.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/IntPairMessage.h"
#include "Core/Messages/TaskMessage.h"
#include "Core/Save/ReferenceLookups.h"
#include "Core/Save/SaveVersions.h"
#include "Core/Messages/TimeMessage.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Jobs/SubTask.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Rules/MetaSubTask.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Mechanics/Logistics/Handling/HandlingAssistance.h"
#include "Mechanics/Logistics/Storage/SupplyArea.h"
#include "Mechanics/Logistics/Handling/HandlingUnloadTask.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Core/Messages/MaterialMessage.h"
#include "Core/Messages/ParameterMessage.h"
#include "Core/ParameterMap.h"
#include "Core/Messages/MessageIds.h"
#include "Mechanics/Logistics/Handlers/IMaterialHandler.h"
#include "Mechanics/Logistics/Handling/HandlingNode.h"
#include "Mechanics/Logistics/Handling/ISubTaskNode.h"
#include "Mechanics/Logistics/Materials/CatalogueReader.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Mechanics/Logistics/Materials/MaterialNames.h"
#include "Mechanics/Logistics/Storage/IMaterialStorage.h"
#include "Mechanics/Logistics/Storage/MaterialStocking.h"
#include "Construction/ISiteScene.h"
#include "Messenger.h"
#include "Sequence.h"
#include "SequenceManager.h"
#include "BaseActor.h"
#include "Entities/ActorServices.h"
#include "Entities/IActorEx.h"
#include "Serializer.h"
#include "Tools/Toolbox.h"

namespace Build {

// The error logs itself while it is built, so it is on record even when a caller catches it.
Logistics::UnknownMaterial::UnknownMaterial(const std::string& name, unsigned line)
    : Error("Unknonwn Material in Logistics module : " + name, "Logistics", line, TARNWICK_STAMP) {
    LogNow();
}

Logistics::UnknownStorage::UnknownStorage(unsigned line)
    : Error("Unknonwn Storage in Logistics module", "Logistics", line, TARNWICK_STAMP) {
    LogNow();
}

Logistics::Logistics(std::string catalogueFile) : m_catalogueFile(std::move(catalogueFile)) {
    Tarnwick::Messenger::GetInstance().Subscribe(this);
    // While it lives, a save refers to its storages by id and to its plain
    // nodes by their place in its list.
    ReferenceLookups& lookups = ReferenceLookups::Get();
    // The destructor puts these earlier lookups back. If two managers ever overlap, the later one
    // must go first; otherwise the lookups would end up calling into a destroyed manager.
    m_previousStorageById = lookups.storageById;
    m_previousNodeId = lookups.handlingNodeId;
    m_previousNodeById = lookups.handlingNodeById;
    lookups.storageById = [this](int32_t id) -> IMaterialStorage* {
        for (IMaterialStorage* storage : m_storages)
            if (storage->GetStorageId() == id) return storage;
        return nullptr;
    };
    lookups.handlingNodeId = [this](const HandlingNode& node) { return GetHandlingNodeIndex(&node); };
    lookups.handlingNodeById = [this](uint32_t index) { return GetHandlingNodeAt(index); };
}

Logistics::~Logistics() {
    // Unsubscribing comes first, so the removal messages posted while the storages unregister
    // below no longer reach this object.
    Tarnwick::Messenger::GetInstance().Unsubscribe(this);
    ReferenceLookups& lookups = ReferenceLookups::Get();
    lookups.storageById = m_previousStorageById;
    lookups.handlingNodeId = m_previousNodeId;
    lookups.handlingNodeById = m_previousNodeById;
    // The records are dropped without Cancel, so no node or listener hook runs during teardown.
    // The loop after this ends only because Unregister takes the front storage off m_storages. The
    // stock areas are destroyed last, when no storage is registered any more.
    m_transactions.clear();
    while (!m_storages.empty()) m_storages.front()->Unregister();
    m_stockAreas.clear();
}

// ---- Catalogue ----

void Logistics::ReadCatalogue() {
    CatalogueReader::Catalogue catalogue;
    CatalogueReader(catalogue, m_catalogueFile).Read();
    // A file that fails part-way leaves nothing behind: the next request reads again.
    m_catalogue.swap(catalogue);
    m_loaded = true;
}

// Returns the catalogue's own entry, not a copy: a change made through it, as
// SetMaterialPerishable does, shows in later lookups. Callers that want an object of their own use
// GetMaterialCopy or GetMaterials.
std::shared_ptr<Material> Logistics::GetMaterial(int32_t type) {
    if (!m_loaded) ReadCatalogue();
    auto found = m_catalogue.find(type);
    if (found == m_catalogue.end()) throw UnknownMaterial(std::to_string(type), __LINE__);
    return found->second;
}

std::shared_ptr<Material> Logistics::GetMaterialCopy(int32_t type) {
    return std::make_shared<Material>(*GetMaterial(type));
}

std::vector<std::shared_ptr<Material>> Logistics::GetMaterials() {
    if (!m_loaded) ReadCatalogue();
    std::vector<std::shared_ptr<Material>> copies;
    copies.reserve(m_catalogue.size());
    for (const auto& entry : m_catalogue) copies.push_back(std::make_shared<Material>(*entry.second));
    return copies;
}

// Being const, this does not trigger the catalogue read. Until GetMaterial, GetMaterials or a load
// has filled the map, a valid type gets MaterialCategoryNone just as an unknown one does;
// GetHandlingCategory follows the same rule.
int32_t Logistics::GetMaterialCategory(int32_t type) const {
    auto found = m_catalogue.find(type);
    return found == m_catalogue.end() ? MaterialCategoryNone : found->second->GetMaterialCategory();
}

int32_t Logistics::GetHandlingCategory(int32_t type) const {
    auto found = m_catalogue.find(type);
    return found == m_catalogue.end() ? HandlingCategoryNone : found->second->GetHandlingCategory();
}

void Logistics::SetPriceFactor(float factor) {
    // Reaches the entries present now, so the catalogue must have been read first; on an empty map
    // the loop does nothing.
    for (auto& entry : m_catalogue) entry.second->SetPriceFactor(factor);
}

void Logistics::SetMaterialPerishable(int32_t type, bool perishable) { GetMaterial(type)->SetPerishable(perishable); }

int32_t Logistics::GetMaterialTypeFromString(const std::string& name) {
    int type = 0;
    if (!NameTable::MaterialTypes().Find(name, type)) throw UnknownMaterial(name, __LINE__);
    return type;
}

const std::string& Logistics::GetStringFromMaterialType(int32_t type) {
    return NameTable::MaterialTypes().NameOf(type);
}

const std::string& Logistics::GetStringFromMaterialCategory(int32_t category) {
    return NameTable::MaterialCategories().NameOf(category);
}

int32_t Logistics::GetHandlingCategoryFromString(const std::string& name) {
    int category = 0;
    if (!NameTable::HandlingCategories().Find(name, category))
        throw Toolbox::ConversionError(name, "Logistics", __LINE__, TARNWICK_STAMP);
    return category;
}

// ---- The handling graph ----

void Logistics::Link(HandlingNode* n) {
    // Links are one-way and kept per category, so each pair is tested in both directions: m may
    // pass material to n in category 2 while n may not pass any back. For handlers and storages
    // the giver must be able to exchange and the receiver must also accept.
    for (int c = 0; c < HandlingCategoryCount; ++c) {
        auto both = [&](HandlingNode* m) {
            if (m->CanExchangeWith(n, c) && n->Accepts(m, c)) m->AddLink(n, c);
            if (n->CanExchangeWith(m, c) && m->Accepts(n, c)) n->AddLink(m, c);
        };
        for (IMaterialHandler* handler : m_handlers) both(handler);
        for (IMaterialStorage* storage : m_storages) both(storage);
        // Sub-task nodes take whatever may be exchanged with them.
        for (HandlingNode* m : m_nodes) {
            if (m->CanExchangeWith(n, c)) m->AddLink(n, c);
            if (n->CanExchangeWith(m, c)) n->AddLink(m, c);
        }
    }
}

void Logistics::Unlink(HandlingNode* n) {
    // Drops the links that lead to n and leaves alone those that n itself holds towards others.
    // Links may differ per category, hence the test before each removal.
    for (int c = 0; c < HandlingCategoryCount; ++c) {
        auto drop = [&](HandlingNode* m) {
            if (m->IsLinkedTo(n, c)) m->RemoveLink(n, c);
        };
        for (IMaterialHandler* handler : m_handlers) drop(handler);
        for (IMaterialStorage* storage : m_storages) drop(storage);
        for (HandlingNode* m : m_nodes) drop(m);
    }
}

void Logistics::PostNodeRemoved(HandlingNode* node) {
    // Between the loading and loaded messages a removal stays silent, so nodes that go away during
    // a load do not set off cancellations.
    if (m_loading) return;
    // The material and quantity are fillers: HandleMessage looks only at the node in `first`.
    MaterialMessage message(MSG_MATERIAL_AVAILABLE, MaterialNone, 0);
    message.first = node;
    Tarnwick::PostMessage(message);
}

template <class Node>
void Logistics::Enlist(std::list<Node*>& list, Node* node) {
    // Linking comes before the node joins its list, so the loops in Link do not meet the node
    // itself and it gets no link to itself. For the same reason a node must be registered only
    // once.
    Link(node);
    list.push_back(node);
}

template <class Node>
void Logistics::Delist(std::list<Node*>& list, Node* node) {
    auto found = std::find(list.begin(), list.end(), node);
    // A node that is not listed is left alone: nothing is unlinked and no message goes out, so a
    // second unregistering has no effect.
    if (found == list.end()) return;
    // The order matters. Once the node is off the list Unlink no longer visits it, and when the
    // message goes out no registered node links to it, so cancelled work cannot be routed back to
    // it.
    list.erase(found);
    Unlink(node);
    PostNodeRemoved(node);
}

void Logistics::RegisterMaterialHandler(IMaterialHandler* handler) { Enlist(m_handlers, handler); }

void Logistics::UnregisterMaterialHandler(IMaterialHandler* handler) { Delist(m_handlers, handler); }

bool Logistics::IsRegisteredHandler(const IMaterialHandler* handler) const {
    return std::find(m_handlers.begin(), m_handlers.end(), handler) != m_handlers.end();
}

void Logistics::RegisterStorage(IMaterialStorage* storage) { Enlist(m_storages, storage); }

void Logistics::UnregisterStorage(IMaterialStorage* storage) { Delist(m_storages, storage); }

void Logistics::RegisterHandlingNode(HandlingNode* node) { Enlist(m_nodes, node); }

void Logistics::UnregisterHandlingNode(HandlingNode* node) { Delist(m_nodes, node); }

uint32_t Logistics::GetHandlingNodeIndex(const HandlingNode* node) const {
    // The index is the node's place in registration order, and it shifts when an earlier node is
    // removed. A save that uses it therefore reads back correctly only if the nodes are registered
    // again in the same order.
    uint32_t index = 0;
    for (const HandlingNode* n : m_nodes) {
        if (n == node) return index;
        ++index;
    }
    return 0;
}

HandlingNode* Logistics::GetHandlingNodeAt(uint32_t index) const {
    // With 3 nodes, index 2 gives the last one and index 3 gives null.
    if (index >= m_nodes.size()) return nullptr;
    return *std::next(m_nodes.begin(), long(index));
}

HandlingNode* Logistics::FindSubTaskNode(const SubTask* subTask) const {
    for (HandlingNode* node : m_nodes) {
        auto* subTaskNode = dynamic_cast<ISubTaskNode*>(node);
        if (subTaskNode && subTaskNode->GetSubTask() == subTask) return node;
    }
    return nullptr;
}

IMaterialStorage& Logistics::GetStorage(int32_t id) const {
    for (IMaterialStorage* storage : m_storages)
        if (storage->GetStorageId() == id) return *storage;
    throw UnknownStorage(__LINE__);
}

int32_t Logistics::GetMaterialQuantityOnSite(int32_t type) const {
    // Material booked to leave still lies on the site, so it counts beside what is available, and
    // so do loads in handlers' hands. With 30 available, 10 reserved for removal and a handler
    // carrying 5, the sum is 45.
    int32_t sum = 0;
    for (IMaterialStorage* storage : m_storages)
        sum += storage->GetAvailableQuantity(type, IMaterialStorage::ModeRoute) +
               storage->GetReservedRemoveQuantity(type, IMaterialStorage::ModeRoute);
    for (const IMaterialHandler* handler : m_handlers) sum += handler->GetCarriedQuantityOf(type);
    return sum;
}

void Logistics::EmptyAllStorages() {
    // Walks a copy of the list, so a storage that unregisters while it is being emptied does not
    // invalidate the iteration.
    for (IMaterialStorage* storage : std::list<IMaterialStorage*>(m_storages))
        for (int32_t type = 0; type < MaterialTypeCount; ++type) {
            const int32_t available = storage->GetAvailableQuantity(type, IMaterialStorage::ModeCandidates);
            if (available <= 0) continue;
            // The amount is read once, reserved under both modes and then committed, so the three
            // calls agree on one number. Types with nothing available are skipped above.
            storage->ReserveRemove(type, available, IMaterialStorage::ModeCandidates);
            storage->ReserveRemove(type, available, IMaterialStorage::ModeRoute);
            storage->CommitRemove(type, available);
        }
}

// ---- Candidates ----

namespace {
// The square root is left out because only the order of distances matters here.
float SquaredDistance(const Tarnwick::Vector3D<float>& a, const Tarnwick::Vector3D<float>& b) {
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return x * x + y * y + z * z;
}

// Whether a comes strictly before b for the request. Equal endpoints come
// before one another neither way, so the order is a strict weak one.
struct CandidateOrder {
    int32_t type, quantity;
    Tarnwick::Vector3D<float> reference;
    bool taking;

    // Handlers come before any other kind, and among them the larger load goes first. Storages are
    // compared by rank, then by distance, then by what they can offer. The rank counts in opposite
    // directions: between ranks 1 and 3, taking prefers 1 and putting prefers 3.
    bool operator()(HandlingNode* a, HandlingNode* b) const {
        const int ka = a->GetNodeKind(), kb = b->GetNodeKind();
        if (ka != kb) {
            if (ka == HandlingNode::KindHandler) return true;
            if (kb == HandlingNode::KindHandler) return false;
            // Two different kinds without a handler among them tie. GetCandidates sorts only lists
            // taken from m_storages, so it does not mix kinds here.
            return false;
        }
        if (ka == HandlingNode::KindHandler)
            return static_cast<IMaterialHandler*>(a)->GetCarriedQuantity() >
                   static_cast<IMaterialHandler*>(b)->GetCarriedQuantity();
        if (ka != HandlingNode::KindStorage) return false;
        auto* sa = static_cast<IMaterialStorage*>(a);
        auto* sb = static_cast<IMaterialStorage*>(b);
        const int la = sa->GetPreferenceRank(type), lb = sb->GetPreferenceRank(type);
        if (la != lb) return taking ? la < lb : la > lb;
        const float da = SquaredDistance(Where(*sa), reference), db = SquaredDistance(Where(*sb), reference);
        // Reached only at equal rank: a storage 3 away (9 squared) comes before one 4 away (16),
        // however much more the farther one offers.
        if (da != db) return da < db;
        return Offers(*sa) > Offers(*sb);
    }
    Tarnwick::Vector3D<float> Where(IMaterialStorage& storage) const {
        Tarnwick::Vector3D<float> position, direction;
        // Taking measures to where the goods lie, putting to where the storage would add them.
        // Either place depends on the type and quantity asked for, so one storage can rank
        // differently from one request to the next.
        if (taking)
            storage.GetAvailablePosition(type, quantity, IMaterialStorage::ModeRoute, position, direction);
        else
            storage.GetAddPosition(type, quantity, position, direction, reference);
        return position;
    }
    int32_t Offers(IMaterialStorage& storage) const {
        const int32_t can = taking ? storage.GetAvailableQuantity(type, IMaterialStorage::ModeRoute)
                                   : storage.GetFreeRoomIfAccepted(type);
        // An offer is capped at the request. For a quantity of 10, storages holding 12 and 40 both
        // offer 10 and tie, while one holding 6 comes after them.
        return std::min(can, quantity);
    }
};
} // namespace

std::vector<HandlingNode*> Logistics::GetCandidates(int32_t type, int32_t quantity,
                                                    const Tarnwick::Vector3D<float>& reference, bool taking,
                                                    bool handlersOnly) {
    std::vector<HandlingNode*> candidates;
    if (taking)
        for (IMaterialHandler* handler : m_handlers)
            if (handler->IsCarrying(type) && handler->IsFree() && !handler->IsBusy()) candidates.push_back(handler);
    // One free handler already carrying the material is enough to leave the storages out. Handlers
    // are returned in registration order, since the sort comes later. With handlersOnly the list
    // may be empty, and when putting it always is, because handlers are gathered only for taking.
    if (handlersOnly || !candidates.empty()) return candidates;
    // To be taken from, a storage must give and have something available under ModeCandidates. To
    // be put into, it must both give and take and have room for the type, so one that only takes
    // is not proposed.
    for (IMaterialStorage* storage : m_storages) {
        if (taking) {
            if (storage->Gives() && storage->GetAvailableQuantity(type, IMaterialStorage::ModeCandidates) > 0)
                candidates.push_back(storage);
        } else if (storage->Gives() && storage->Takes() && storage->GetFreeRoomIfAccepted(type) > 0) {
            candidates.push_back(storage);
        }
    }
    std::sort(candidates.begin(), candidates.end(), CandidateOrder{type, quantity, reference, taking});
    return candidates;
}

// ---- Carrying ----

void Logistics::StartCarrySequence(IMaterialHandler& handler, const Tarnwick::Vector3D<float>& position,
                                   const Tarnwick::Vector3D<float>& secondPosition, int action, int32_t type,
                                   int32_t quantity, bool firstFlag) {
    // The sequence is owned here while the handler fills it. If the handler queues nothing, it is
    // destroyed on return; otherwise ownership passes to the SequenceManager.
    auto sequence = std::make_unique<Tarnwick::Sequence>(2);
    handler.QueueHandlingOrder(position, secondPosition, action, type, quantity, *sequence, firstFlag);
    if (!sequence->GetElements().empty()) Tarnwick::SequenceManager::GetInstance().AddSequence(sequence.release());
}

namespace {
// The carrying actions are the handler's functions: take (load), put
// (unload), receive into a vehicle (load it), give from one (unload it).
constexpr int CarryTake = ActorModelEx::Load, CarryPut = ActorModelEx::Unload, CarryReceive = ActorModelEx::LoadVehicle,
              CarryGive = ActorModelEx::UnloadVehicle;

// A crane standing off the place a storage proposes asks again from where it stands.
bool IsCrane(const IMaterialHandler& handler) {
    // A handler without an actor, or with an actor that is no IActorEx, fails the cast and counts
    // as no crane.
    auto* actor = dynamic_cast<const IActorEx*>(handler.GetActor());
    return actor && actor->IsVehicle() && actor->IsCrane();
}
} // namespace

void Logistics::TakeFromStorage(IMaterialHandler& handler, IMaterialStorage& storage, int32_t type, int32_t quantity) {
    Tarnwick::Vector3D<float> position, direction;
    // The first request passes an empty reference point. Only a crane that rejects the answer asks
    // again with its own position; another handler keeps the first answer even if it does not
    // accept it.
    storage.GetRemovePosition(type, quantity, IMaterialStorage::ModeCandidates, position, direction, {});
    if (!handler.AcceptsPosition(position) && IsCrane(handler))
        storage.GetRemovePosition(type, quantity, IMaterialStorage::ModeCandidates, position, direction,
                                  handler.GetPosition());
    StartCarrySequence(handler, position, direction, CarryTake, type, quantity, false);
}

void Logistics::PutIntoStorage(IMaterialHandler& handler, IMaterialStorage& storage, int32_t type, int32_t quantity) {
    Tarnwick::Vector3D<float> position, direction;
    // Follows the same two steps as TakeFromStorage, this time for the place where the load will
    // be added.
    storage.GetAddPosition(type, quantity, position, direction, {});
    if (!handler.AcceptsPosition(position) && IsCrane(handler))
        storage.GetAddPosition(type, quantity, position, direction, handler.GetPosition());
    StartCarrySequence(handler, position, direction, CarryPut, type, quantity, false);
}

void Logistics::PutAtPosition(IMaterialHandler& handler, const Tarnwick::Vector3D<float>& position,
                              const Tarnwick::Vector3D<float>& secondPosition, int32_t type, int32_t quantity) {
    StartCarrySequence(handler, position, secondPosition, CarryPut, type, quantity, true);
}

void Logistics::ExchangeBetweenHandlers(IMaterialHandler& giver, IMaterialHandler& receiver, int32_t type,
                                        int32_t quantity) {
    Tarnwick::Vector3D<float> point, direction;
    // Without a meeting point the exchange does not begin: neither handler gets a partner or an
    // order, and the caller is not told.
    if (!giver.FindMeetPoint(receiver, GetHandlingCategory(type), point, direction)) return;
    // Both partners are set before either order is queued, so each handler already knows the other
    // when its half of the exchange is prepared. Both halves share the same point, type and
    // quantity.
    giver.SetExchangePartner(&receiver);
    receiver.SetExchangePartner(&giver);
    StartCarrySequence(giver, point, direction, CarryGive, type, quantity, false);
    StartCarrySequence(receiver, point, direction, CarryReceive, type, quantity, false);
}

// ---- Transactions ----

std::list<HandlingTransaction>::iterator Logistics::FindLive(int32_t id) {
    return std::find_if(m_transactions.begin(), m_transactions.end(),
                        [id](const HandlingTransaction& t) { return t.GetId() == id; });
}

std::list<HandlingTransaction>::iterator Logistics::RequireLive(int32_t id) {
    // For callers to whom a missing id is an error: starting, ending and chaining throw here.
    // Cancelling goes through FindLive instead and accepts that the transaction may already be
    // gone.
    auto found = FindLive(id);
    if (found == m_transactions.end())
        throw Tarnwick::Error::ConstructLogged("Transaction " + std::to_string(id) + " is not live", "Logistics",
                                               __LINE__, TARNWICK_STAMP);
    return found;
}

int32_t Logistics::CreateTransaction(int32_t type, int32_t quantity, HandlingNode* source, HandlingNode* destination,
                                     std::shared_ptr<HandlingTask> task, int32_t amount) {
    m_transactions.emplace_back(type, quantity, source, destination, std::move(task), amount);
    return m_transactions.back().GetId();
}

// The pointer stays valid until this transaction is dropped, because a std::list does not move its
// elements when others are added or erased. Do not keep it across an end or a cancellation, which
// may drop this one too.
HandlingTransaction* Logistics::GetTransaction(int32_t id) {
    auto found = FindLive(id);
    return found == m_transactions.end() ? nullptr : &*found;
}

void Logistics::StartTransaction(int32_t id) { RequireLive(id)->Start(); }

void Logistics::EndTransaction(int32_t id) {
    // The record stays in the list while End runs, because its hooks work on it; it is erased only
    // afterwards. If End throws, the transaction stays live.
    RequireLive(id)->End();
    DropIfLive(id);
}

void Logistics::DropIfLive(int32_t id) {
    // Looked up again: an end or a cancellation may have cancelled transactions around it.
    auto found = FindLive(id);
    if (found != m_transactions.end()) m_transactions.erase(found);
}

void Logistics::CancelLive(int32_t id) {
    auto found = FindLive(id);
    // An id that is no longer live is passed over quietly. The bulk cancellations depend on this:
    // they gather their ids first, and cancelling one transaction may already have dropped another
    // on the list.
    if (found == m_transactions.end()) return;
    found->Cancel();
    DropIfLive(id);
}

void Logistics::ChainTransactions(int32_t first, int32_t second) {
    // Both ids are looked up before either is marked, so an unknown second id throws and leaves
    // the first unchained. The marks make the two legs share one booking: with legs 7 and 8, the
    // listeners book when 7 starts and get their amounts back when 8 ends or is cancelled. Chain
    // the legs before starting them, or the second start would book again.
    auto head = RequireLive(first);
    auto tail = RequireLive(second);
    head->SetHeadOfChain();
    tail->SetTailOfChain();
}

void Logistics::PostResourceAvailable() {
    BlockMessage message(MSG_RESOURCE_AVAILABLE, 0, 0, 0, 0);
    Tarnwick::PostMessage(message);
}

void Logistics::CancelTransaction(int32_t id) {
    // The availability message follows even when the id was not live and nothing was cancelled.
    CancelLive(id);
    PostResourceAvailable();
}

void Logistics::CancelTransactionsOfNode(const HandlingNode* node) {
    // The ids are gathered first because CancelLive erases from the very list this loop walks. The
    // availability message is then posted once for the whole batch, not once per transaction.
    std::vector<int32_t> ids;
    for (const HandlingTransaction& t : m_transactions)
        if (t.GetSource() == node || t.GetDestination() == node) ids.push_back(t.GetId());
    for (int32_t id : ids) CancelLive(id);
    PostResourceAvailable();
}

void Logistics::CancelTransactionsOfSubTask(const SubTask* subTask, int32_t type) {
    std::vector<int32_t> ids;
    for (const HandlingTransaction& t : m_transactions) {
        const HandlingNode* destination = t.GetDestination();
        // Only transactions of this material that end at a sub-task node qualify. The null test
        // must come before the kind is asked for.
        if (t.GetMaterial() != type || !destination || destination->GetNodeKind() != HandlingNode::KindSubTask)
            continue;
        auto* node = dynamic_cast<const ISubTaskNode*>(destination);
        if (node && node->GetSubTask() == subTask) ids.push_back(t.GetId());
    }
    for (int32_t id : ids) CancelLive(id);
    PostResourceAvailable();
}

void Logistics::SerializeTransactions(Tarnwick::Serializer& serializer) { serializer.ListCollection(m_transactions); }

namespace {
// A count of a block whose entries this manager does not hold yet: written as
// none, and a save that holds some is refused rather than read in part.
void EmptyBlock(Tarnwick::Serializer& s, const char* what) {
    uint32_t count = 0;
    s.SerializeInt(count);
    if (s.IsReading() && count != 0) s.Refuse(std::to_string(count) + " " + what + ", which this game cannot hold,");
}
} // namespace

// ---- Stock areas ----

void Logistics::CreateStockAreas(const RectZone& zone, LegoComponentType componentType, int32_t kind) {
    for (const Rectangle& rectangle : zone.GetRectangles()) CreateStockArea(rectangle, componentType, kind);
}

void Logistics::CreateStockArea(const Rectangle& rectangle, LegoComponentType componentType, int32_t kind) {
    // Only ground that no existing area covers is used, so areas do not overlap. If an area
    // already holds x 0 to 4 of a rectangle running from 0 to 10, the new one gets 4 to 10; a
    // rectangle that is fully covered creates nothing.
    RectZone left(rectangle);
    for (const auto& area : m_stockAreas) left.RemoveZone(area->GetZone());
    left.Normalize();
    if (left.IsEmpty()) return;
    // The bounding box can be larger than what is left, for instance when the remainder is
    // L-shaped. The exact shape is therefore added as a zone right after.
    m_stockAreas.push_back(std::make_unique<MaterialStocking>(*this, componentType, left.GetBoundingBox()));
    MaterialStocking& area = *m_stockAreas.back();
    area.AddZone(left);
    constexpr int32_t M1Only = 1;
    std::array<bool, HandlingCategoryCount> accepted{};
    // Kind 1 accepts category 0 alone. Every other kind accepts categories 1 to 4 and refuses 0
    // and anything above 4.
    for (int category = 0; category < HandlingCategoryCount; ++category)
        accepted[size_t(category)] = kind == M1Only ? category == 0 : category >= 1 && category <= 4;
    area.SetAcceptedCategories(accepted);
}

void Logistics::RemoveStockZone(const RectZone& zone) {
    // The zone is cut out of every area first, and then areas without units are destroyed. This
    // also removes an area that had no units before the call.
    for (const auto& area : m_stockAreas) area->RemoveZone(zone);
    m_stockAreas.remove_if([](const std::unique_ptr<MaterialStocking>& area) { return area->GetUnits().empty(); });
}

void Logistics::GetStockOccupiedZone(RectZone& zone, const std::set<int32_t>& materials) const {
    // Adds to the caller's zone without clearing it, so whatever it already held stays in.
    for (const auto& area : m_stockAreas) zone.AddZone(area->GetUnitsZone(materials));
}

namespace {
constexpr int32_t Engraved = 20;
} // namespace

int32_t Logistics::CountStockAreasForEarth() const {
    // The preference rank alone decides: 4 is counted here and 0 in CountStockAreasRefusingEarth.
    // An area with any other rank is in neither count, so the two need not add up to the number of
    // areas.
    return int32_t(std::count_if(m_stockAreas.begin(), m_stockAreas.end(),
                                 [](const auto& area) { return area->GetPreferenceRank(Engraved) == 4; }));
}

int32_t Logistics::CountStockAreasRefusingEarth() const {
    return int32_t(std::count_if(m_stockAreas.begin(), m_stockAreas.end(),
                                 [](const auto& area) { return area->GetPreferenceRank(Engraved) == 0; }));
}

// A count, then per entry the day, the type and the quantity.
void Logistics::SerializeDays(Tarnwick::Serializer& s, std::map<std::pair<int32_t, int32_t>, int32_t>& days) {
    uint32_t count = uint32_t(days.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (auto& entry : days) {
            // Map keys are const while the serializer takes a variable it can also read into, so
            // the key is copied before it is written.
            std::pair<int32_t, int32_t> key = entry.first;
            s.SerializeInt(key.first);
            s.SerializeInt(key.second);
            s.SerializeInt(entry.second);
        }
        return;
    }
    // The count is checked before the current entries are dropped and before it drives the loop.
    s.RequireCount(count, 12, "days of material");
    days.clear();
    for (uint32_t i = 0; i < count; ++i) {
        std::pair<int32_t, int32_t> key;
        int32_t quantity = 0;
        s.SerializeInt(key.first);
        s.SerializeInt(key.second);
        s.SerializeInt(quantity);
        if (key.first < 0 || key.second < 0 || key.second >= MaterialTypeCount)
            s.Refuse("A day's quantity of material " + std::to_string(key.second) + " on day " +
                     std::to_string(key.first));
        // Entries that repeat a day and type add up: 10 and then 5 for the same key give 15. A
        // save written above holds each key once, since it comes from a map.
        days[key] += quantity;
    }
}

// A count, then each area's unit component, its rectangle and its own data.
// Reading makes each area afresh from the first two before it reads the rest.
void Logistics::SerializeStockAreas(Tarnwick::Serializer& s) {
    uint32_t count = uint32_t(m_stockAreas.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (const auto& area : m_stockAreas) {
            int32_t component = area->GetUnitType();
            Rectangle r = area->GetRectangle();
            s.SerializeInt(component);
            s.ReadWrite16(r.x0);
            s.ReadWrite16(r.z0);
            s.ReadWrite16(r.x1);
            s.ReadWrite16(r.z1);
            area->Serialize(s);
        }
        return;
    }
    s.RequireCount(count, 12, "stock areas");
    m_stockAreas.clear();
    const RectZone* site = ISiteScene::Get().GetSiteZone();
    for (uint32_t i = 0; i < count; ++i) {
        int32_t component = 0;
        Rectangle r;
        s.SerializeInt(component);
        s.ReadWrite16(r.x0);
        s.ReadWrite16(r.z0);
        s.ReadWrite16(r.x1);
        s.ReadWrite16(r.z1);
        // Without a site zone, or with an empty one, any place passes. Otherwise the rectangle
        // must lie wholly inside the site's bounding box: with x from 0 to 100, a rectangle from
        // 90 to 110 is cut to 90 to 100, differs from itself and is refused. Rectangles without
        // width or depth are refused in either case.
        const bool onSite = !site || site->IsEmpty() || site->GetBoundingBox().Intersection(r) == r;
        if (r.x1 <= r.x0 || r.z1 <= r.z0 || !onSite)
            s.Refuse("A stock area over (" + std::to_string(r.x0) + ", " + std::to_string(r.z0) + ", " +
                     std::to_string(r.x1) + ", " + std::to_string(r.z1) + ")");
        m_stockAreas.push_back(std::make_unique<MaterialStocking>(*this, component, r));
        m_stockAreas.back()->Serialize(s);
    }
}

void Logistics::Serialize(Tarnwick::Serializer& s) {
    s.Mark("Logistics");
    int32_t noMaterial = m_loaded ? MaterialNone : 0;
    uint8_t loaded = m_loaded ? 1 : 0;
    s.SerializeInt(noMaterial);
    s.SerializeByte(loaded);
    if (s.IsReading()) {
        // The two fields state the same fact, so only two pairs pass: 0 with 0, and MaterialNone
        // with 1. A 0 with a loaded flag of 1 is refused. A save made without the catalogue does
        // not discard one that is already read here.
        if ((noMaterial != 0 && noMaterial != MaterialNone) || loaded > 1 || (loaded == 1) != (noMaterial != 0))
            s.Refuse("A material catalogue state of " + std::to_string(noMaterial) + " and " + std::to_string(loaded));
        // The catalogue is the game's data: a save made with it read has it read again.
        if (loaded == 1 && !m_loaded) ReadCatalogue();
    }
    // The node references and their site items: no operation adds to them.
    for (const char* what : {"handling-node references", "handling-node items"}) {
        s.Mark("SerializePtrCollection_Begin");
        EmptyBlock(s, what);
        s.Mark("SerializePtrCollection_End");
    }
    s.SerializeInt(m_day);
    if (s.IsReading() && m_day < 0) s.Refuse("The delivery schedule's day " + std::to_string(m_day));
    // A game read back starts its slots again from its first hour message.
    if (s.IsReading()) m_lastSlotHour = -1;
    // The order of these calls is the layout of the save, shared by reading and writing. Moving,
    // adding or removing one breaks existing saves unless it depends on the version, as the truck
    // count below does.
    SerializeTransactions(s);
    SerializeDays(s, m_removedPerDay);
    SerializeDays(s, m_arrivedPerDay);
    m_schedule.Serialize(s);
    SerializeStockAreas(s);
    // The counts per material are 0 after every load, whatever the save holds.
    std::map<int32_t, int32_t> perMaterial;
    // The map is local and discarded: writing stores a 0 for each type, and reading only checks
    // that the keys are known types.
    if (s.IsWriting())
        for (int32_t type = 0; type < MaterialTypeCount; ++type) perMaterial[type] = 0;
    s.MapCollection(perMaterial);
    if (s.IsReading())
        for (const auto& entry : perMaterial)
            if (entry.first < 0 || entry.first >= MaterialTypeCount)
                s.Refuse("A count of material " + std::to_string(entry.first));
    // The saved trucks are the save's actors: their errands still count until done.
    if (s.GetVersion() >= SaveVersion::LogisticsTrucksUnderway) {
        s.SerializeInt(m_trucksUnderway);
        if (s.IsReading() && m_trucksUnderway < 0)
            s.Refuse("A count of " + std::to_string(m_trucksUnderway) + " trucks under way");
    } else if (s.IsReading()) {
        // An older save holds no such count, so nothing may be read for it, and a value left from
        // the game before must not survive the load.
        m_trucksUnderway = 0;
    }
    s.Mark("EndLogistics");
}

// ---- Messages ----

void Logistics::HandleMessage(const Tarnwick::Message& message) {
    switch (message.GetId()) {
    case MSG_MATERIAL_AVAILABLE: {
        // A node went away: cancel what comes from it or goes to it, one by one.
        auto* removal = dynamic_cast<const MaterialMessage*>(&message);
        auto* node = removal ? static_cast<const HandlingNode*>(removal->first) : nullptr;
        // Messages with this id that name no node have nothing to cancel.
        if (!node) return;
        // The search starts afresh after each cancellation, because a cancellation may drop other
        // transactions and leave an iterator dangling. The loop ends because each pass drops at
        // least the transaction it found.
        for (;;) {
            auto found =
                std::find_if(m_transactions.begin(), m_transactions.end(), [node](const HandlingTransaction& t) {
                    return t.GetSource() == node || t.GetDestination() == node;
                });
            if (found == m_transactions.end()) return;
            CancelTransaction(found->GetId());
        }
    }
    case MSG_MATERIAL_REQUEST: OnMaterialRequest(message); return;
    case MSG_STORAGE_CHANGED: OnMaterialToStore(message); return;
    case MSG_TASK_STATE_CHANGED: OnTaskStateChanged(message); return;
    case MSG_TIME_CHANGED:
        if (auto* time = dynamic_cast<const TimeMessage*>(&message)) RunScheduleHour(time->GetTime());
        return;
    case MSG_WEATHER_CHANGED:
        if (auto* weather = dynamic_cast<const IntPairMessage*>(&message)) m_weather = weather->GetFirst();
        return;
    case MSG_ACTOR_REMOVED: {
        auto* removed = dynamic_cast<const Tarnwick::ActorMessage*>(&message);
        if (!removed) return;
        const void* truck = removed->GetActor();
        auto load = std::find_if(m_truckLoads.begin(), m_truckLoads.end(),
                                 [truck](const TruckLoad& l) { return l.truck == truck; });
        // Removals of actors without an entry in m_truckLoads end here.
        if (load == m_truckLoads.end()) return;
        const ActorServices& actors = ActorServices::Get();
        // The mesh is detached before the entry is erased, because the entry holds the node to
        // detach. Without a node or an installed detachMesh service, only the entry goes.
        if (load->node && actors.detachMesh && removed->GetActor()) actors.detachMesh(*removed->GetActor(), load->node);
        m_truckLoads.erase(load);
        return;
    }
    case MSG_SAVEGAME_LOADING: m_loading = true; return;
    case MSG_SAVEGAME_LOADED: m_loading = false; return;
    default: return;
    }
}

void Logistics::OnMaterialRequest(const Tarnwick::Message& message) {
    auto* request = dynamic_cast<const MaterialMessage*>(&message);
    if (!request) return;
    // Priorities of 5 and above all become KindNeed, while lower ones are used as the kind
    // unchanged: 7 gives KindNeed and 2 stays 2. OnTaskStateChanged sends 5 for this reason.
    const int32_t kind = request->priority >= 5 ? HandlingTask::KindNeed : request->priority;
    std::shared_ptr<HandlingTask> task;
    if (auto instance = std::dynamic_pointer_cast<Task>(request->task)) {
        // A task's material goes to the supply area nearest to it on its floor.
        using BuildingConstruction::BuildingManager;
        // Without a building manager, a sector grid for the floor or a supply area, the request is
        // dropped and no task is made.
        if (!BuildingManager::HasInstance()) return;
        std::shared_ptr<SectorGrid> grid = BuildingManager::GetInstance().GetSectorGrid(instance->GetWorkFloor());
        SupplyArea* area = grid ? grid->GetNearestSupplyArea(instance->GetReferenceCell()) : nullptr;
        if (!area) return;
        task = std::make_shared<HandlingTask>(*this, request->material, request->quantity, kind, nullptr,
                                              static_cast<IMaterialStorage*>(area));
    } else if (auto subTask = std::dynamic_pointer_cast<SubTask>(request->task)) {
        // Only the material and the sub-task are handed over; the request's quantity and kind are
        // not used in this case.
        task = std::make_shared<HandlingAssistance>(*this, request->material, subTask);
    } else if (request->first) {
        // A storage that needs material names itself.
        auto* node = static_cast<IMaterialStorage*>(request->first);
        // The source stays null and the storage is the destination, the reverse of the task
        // OnMaterialToStore makes.
        task = std::make_shared<HandlingTask>(*this, request->material, request->quantity, kind, nullptr, node);
    }
    // A request that names no task, sub-task or storage has created nothing and is ignored.
    if (task) LogisticsServices::Get().AddHandling(task);
}

void Logistics::OnTaskStateChanged(const Tarnwick::Message& message) {
    auto* changed = dynamic_cast<const TaskMessage*>(&message);
    // A sub-task reported as done needs no more material, so its message is left unanswered.
    if (!changed || changed->first == SubTask::Done) return;
    auto subTask = std::dynamic_pointer_cast<SubTask>(changed->GetTask());
    // Only what nobody performs is served by logistics alone.
    if (!subTask || subTask->GetMetaSubTask().HasPerformer()) return;
    for (int32_t type = 0; type < MaterialTypeCount; ++type) {
        const int32_t missing = subTask->GetMissingQuantity(type);
        if (missing <= 0) continue;
        MaterialMessage request(MSG_MATERIAL_REQUEST, type, missing);
        request.priority = 5;
        request.task = subTask;
        Tarnwick::PostMessage(request);
        // The amount is booked as provided along with the request, so that the next state change
        // does not ask for the same need again.
        subTask->AddProvidedQuantity(type, missing, nullptr);
    }
    // This is the reply to the sender, written into the message itself. It is set even when no
    // material was missing, because a sub-task without a performer is taken over by logistics
    // either way.
    changed->first = SubTask::Taken;
}

void Logistics::OnMaterialToStore(const Tarnwick::Message& message) {
    auto* stored = dynamic_cast<const MaterialMessage*>(&message);
    if (!stored) return;
    constexpr int32_t UnsortedWaste = 18;
    // This type is only added to the day's arrivals: no handling task is made for it, whatever
    // storage or handler the message names.
    if (stored->material == UnsortedWaste) {
        AddDailyArrival(UnsortedWaste, stored->quantity);
        return;
    }
    if (stored->material == Engraved) {
        // More earth than the site may keep, and no truck to take it away: the logistics advisor warns.
        const LogisticsServices& services = LogisticsServices::Get();
        // Without an earthLimit service the limit is 0, so any positive amount exceeds it.
        const int32_t limit = services.earthLimit ? services.earthLimit() : 0;
        // The arriving quantity is added to what is on site, and only a sum above the limit warns.
        // With a limit of 100, 90 on site and 15 arriving do, while 85 and 15 do not. The warning
        // stops nothing: the earth is still handled below.
        if (GetMaterialQuantityOnSite(Engraved) + stored->quantity > limit && !HasOutputCommand(Engraved)) {
            constexpr int32_t LogisticsAdvisor = 5;
            ParameterMap criteria;
            criteria.Set("material_category", GetStringFromMaterialCategory(GetMaterialCategory(Engraved)));
            criteria.Set("material_type", GetStringFromMaterialType(Engraved));
            criteria.Set("command_type", "output");
            ParameterMessage warning(MSG_ADVISOR_HIGHLIGHT_ON, LogisticsAdvisor, criteria);
            Tarnwick::PostMessage(warning);
        }
    }
    // The storage named in the message is the task's source and the destination is left open. This
    // branch also counts the quantity as arrived today, which the handler branch does not.
    if (stored->first) {
        auto* node = static_cast<IMaterialStorage*>(stored->first);
        auto task = std::make_shared<HandlingTask>(*this, stored->material, stored->quantity, 0, node, nullptr);
        LogisticsServices::Get().AddHandling(task);
        AddDailyArrival(stored->material, stored->quantity);
    } else if (stored->second) {
        auto* handler = static_cast<IMaterialHandler*>(stored->second);
        // The load must be on the handler before the task is made, because the HandlingUnloadTask
        // constructor reads its material and quantity from the handler.
        handler->AddLoad(stored->material, stored->quantity);
        LogisticsServices::Get().AddHandling(std::make_shared<HandlingUnloadTask>(*this, *handler));
    }
}

} // namespace Build

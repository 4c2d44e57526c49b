/*
 * Turns a wanted or surplus quantity of a material into booked transactions. Step picks the
 * direction by which end of the movement is known, asks candidate nodes for routes and books the
 * first hop of each route found. The quantity is split over two counters: booking moves an amount
 * from m_quantityToBook to m_bookedQuantity, unbooking moves it back, and delivery takes it out
 * for good. The loops rely on a booking lowering m_quantityToBook before they test it again. For a
 * need-driven task the step closes by reporting the split to its floor.
 */
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include <algorithm>
#include <deque>
#include <string>
#include "Construction/Building/BuildingManager.h"
#include "Construction/ISiteScene.h"
#include "Construction/Needs/MaterialNeed.h"
#include "Construction/Needs/NeedStates.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Save/SaveVersions.h"
#include "Mechanics/Logistics/Handlers/IMaterialHandler.h"
#include "Mechanics/Logistics/Handling/HandlingNode.h"
#include "Mechanics/Logistics/Handling/HandlingReferences.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Storage/IMaterialStorage.h"
#include "Messenger.h"
#include "Serializer.h"

namespace Build {

namespace {
IMaterialStorage* AsStorage(HandlingNode* node) {
    return node && node->GetNodeKind() == HandlingNode::KindStorage ? static_cast<IMaterialStorage*>(node) : nullptr;
}

int16_t FloorOf(const HandlingNode* node) {
    const ISiteScene& scene = ISiteScene::Get();
    if (!node) return scene.GetGroundFloor();
    return scene.WorldToBlock(node->GetPosition()).floor;
}

void HandToFloor(int16_t floor, const MaterialNeed& need, bool add) {
    using BuildingConstruction::BuildingManager;
    if (!BuildingManager::HasInstance()) return;
    if (add)
        BuildingManager::GetInstance().AddMaterialNeed(floor, need);
    else
        BuildingManager::GetInstance().RemoveMaterialNeed(floor, need);
}
} // namespace

// The handling category is looked up once here and then kept, also in saves. The storage gets a
// bare pointer to this task, so the destructor has to withdraw it.
HandlingTask::HandlingTask(Logistics& logistics, int32_t material, int32_t quantity, int32_t kind, HandlingNode* source,
                           HandlingNode* destination)
    : m_logistics(&logistics), m_material(material), m_handlingCategory(logistics.GetHandlingCategory(material)),
      m_quantityToBook(quantity), m_source(source), m_destination(destination), m_kind(kind) {
    if (IMaterialStorage* storage = AsStorage(m_source)) storage->AddSourceTask(this);
}

// When the storage goes away before the task, ClearSource has to come first, otherwise this would
// call into a destroyed object.
HandlingTask::~HandlingTask() {
    if (IMaterialStorage* storage = AsStorage(m_source)) storage->RemoveSourceTask(this);
}

Logistics& HandlingTask::GetLogistics() const {
    return m_logistics ? *m_logistics : LogisticsServices::Get().RequireLogistics("A handling task");
}

void HandlingTask::OnBooked(int32_t amount) {
    m_quantityToBook -= amount;
    m_bookedQuantity += amount;
}

void HandlingTask::OnUnbooked(int32_t amount) {
    m_bookedQuantity -= amount;
    m_quantityToBook += amount;
}

// Takes the amount from the quantity to book, not from the booked one, so OnUnbooked must have
// given it back first. With 8 to book and 12 booked, unbooking 12 gives 20 and 0, and delivery
// then leaves 8 and 0.
void HandlingTask::OnDelivered(int32_t amount) {
    m_quantityToBook -= amount;
    if (!IsNeedDriven()) return;
    HandToFloor(
        GetDestinationFloor(),
        MaterialNeed(Tarnwick::Vector3D<float>(), NeedStates::IsTransported, m_material, uint32_t(std::max(amount, 0))),
        false);
    if (!m_destination) return;
    const GridPosition block = ISiteScene::Get().WorldToBlock(m_destination->GetPosition());
    BlockMessage dispatch(MSG_DISPATCH_REQUEST, block.x, block.floor, block.z, 1);
    Tarnwick::PostMessage(dispatch);
}

void HandlingTask::LowerQuantityToBook(int32_t amount) {
    m_quantityToBook = amount >= m_quantityToBook ? 0 : m_quantityToBook - amount;
}

bool HandlingTask::TakesAsFinalDestination(const IMaterialStorage* storage) const {
    if (m_destination) return m_destination == storage;
    return storage && !storage->IsDedicated() && storage->Gives() && storage->Takes();
}

int16_t HandlingTask::GetSourceFloor() const { return FloorOf(m_source); }

int16_t HandlingTask::GetDestinationFloor() const {
    if (!m_destination || m_destination->GetPosition().y == 0.0f) return ISiteScene::Get().GetGroundFloor();
    return FloorOf(m_destination);
}

// A need task without a destination doesn't count, while an assistance task always does.
bool HandlingTask::IsNeedDriven() const { return (m_destination && m_kind == KindNeed) || m_kind == KindAssistance; }

bool HandlingTask::IsSameAs(const HandlingTask& other) const {
    return GetTaskType() == other.GetTaskType() && m_kind == other.m_kind && m_material == other.m_material &&
           m_source == other.m_source && m_destination == other.m_destination;
}

// The transaction receives a shared pointer to the task, so the task must already be owned by one;
// calling this from a constructor would throw.
void HandlingTask::Book(HandlingNode* from, HandlingNode* next, int32_t quantity) {
    Logistics& logistics = GetLogistics();
    const int32_t id = logistics.CreateTransaction(m_material, quantity, from, next, shared_from_this());
    logistics.StartTransaction(id);
}

// Case A: no source, a destination. Free handlers that carry the material, or
// else the storages that hold it, each examined until it gives no more.
bool HandlingTask::StepToDestination(int32_t& available, int32_t& level) {
    Logistics& logistics = GetLogistics();
    // Kept in the task because ReportNeeds places the needs there after the step, and saves carry
    // both.
    m_needFloor = GetDestinationFloor();
    m_needPosition = m_destination->GetPosition();
    std::vector<HandlingNode*> candidates =
        logistics.GetCandidates(m_material, m_quantityToBook, m_needPosition, true, false);
    const std::shared_ptr<HandlingTask> self = shared_from_this();
    bool booked = false;
    size_t first = 0;
    while (first < candidates.size() && m_quantityToBook >= 1) {
        HandlingNode* source = candidates[first];
        if (IsNeedDriven()) {
            if (source->GetNodeKind() == HandlingNode::KindHandler)
                available += static_cast<IMaterialHandler*>(source)->GetCarriedQuantity();
            else if (IMaterialStorage* storage = AsStorage(source))
                available += storage->GetAvailableQuantity(m_material, IMaterialStorage::ModeRoute);
        }
        HandlingNode* next = nullptr;
        int32_t quantity = 0, blockLevel = 0;
        // All candidates are excluded as way stations, so a route from one never runs through
        // another, which gets its own turn.
        const HandlingCost cost = source->EvaluateRoute(self, next, candidates, m_destination, quantity, blockLevel);
        level = std::max(level, blockLevel);
        // Only a quantity of 1 or more is booked: a booking of nothing would
        // examine the same storage for ever.
        const bool bookedHere = cost.IsFinite() && next && quantity >= 1;
        if (bookedHere) {
            Book(source, next, quantity);
            booked = true;
        }
        // A handler is tried once, booked or not. A storage keeps its turn after a booking: with
        // 30 to book and routes carrying at most 12, it can book 12, 12 and 6 before the quantity
        // is used up.
        if (!bookedHere || source->GetNodeKind() == HandlingNode::KindHandler) ++first;
    }
    return booked;
}

// Case B: no destination. Free handlers that carry the material, then the
// task's own source, towards the storages with room for it.
bool HandlingTask::StepFromSource(int32_t& level) {
    Logistics& logistics = GetLogistics();
    const Tarnwick::Vector3D<float> where = m_source ? m_source->GetPosition() : Tarnwick::Vector3D<float>();
    std::vector<HandlingNode*> destinations =
        logistics.GetCandidates(m_material, m_quantityToBook, where, false, false);
    std::vector<HandlingNode*> starts = logistics.GetCandidates(m_material, m_quantityToBook, where, true, true);
    // The task's own source is taken out wherever the lookup put it and added last, so the other
    // starts are tried first; when IsValid says no, it is left out altogether.
    starts.erase(std::remove(starts.begin(), starts.end(), m_source), starts.end());
    if (m_source && IsValid()) starts.push_back(m_source);
    const std::shared_ptr<HandlingTask> self = shared_from_this();
    bool booked = false;
    size_t d = 0, x = 0;
    while (d < destinations.size() && x < starts.size() && m_quantityToBook >= 1) {
        HandlingNode* start = starts[x];
        HandlingNode* destination = destinations[d];
        bool bookedHere = false;
        if (start != destination) {
            HandlingNode* next = nullptr;
            int32_t quantity = 0, blockLevel = 0;
            // Only the starts from the current one on are excluded; those already passed may serve
            // as way stations.
            const std::vector<HandlingNode*> exclusions(starts.begin() + long(x), starts.end());
            const HandlingCost cost = start->EvaluateRoute(self, next, exclusions, destination, quantity, blockLevel);
            level = std::max(level, blockLevel);
            if (cost.IsFinite() && next && quantity >= 1) {
                Book(start, next, quantity);
                booked = bookedHere = true;
            }
        }
        IMaterialStorage* storage = AsStorage(destination);
        // A destination is left when it is the start itself or a storage out of room, a start when
        // nothing was booked from it. After a booking with room to spare both stay, so the same
        // pair is tried again for the rest. Neither index ever goes back.
        if (destination == start || (storage && storage->GetFreeRoomIfAccepted(m_material) == 0))
            ++d;
        else if (!bookedHere)
            ++x;
    }
    return booked;
}

// A task with both ends known books nothing here. A block level of 1 still counts as
// transportable, and what earlier tasks claimed is taken off the stock found, down to 0 at the
// lowest.
bool HandlingTask::Step(int32_t claimed) {
    int32_t available = 0, level = 0;
    bool booked = false;
    if (!m_source && m_destination)
        booked = StepToDestination(available, level);
    else if (!m_destination)
        booked = StepFromSource(level);
    if (IsNeedDriven()) ReportNeeds(booked || level == 1, std::max(0, available - claimed));
    return booked;
}

// Works on the quantity left after the step's bookings. With 10 to book, 5 booked and 4 available
// elsewhere, 6 must be ordered and 4 remain. If transportable, they join the 5 to make 9 under
// way; otherwise 5 are under way and 4 can't be carried.
void HandlingTask::ReportNeeds(bool transportable, int32_t availableElsewhere) {
    const int32_t mustOrder = std::max(0, m_quantityToBook - availableElsewhere);
    int32_t transported = m_bookedQuantity;
    int32_t cannotTransport = m_quantityToBook - mustOrder;
    if (transportable) {
        transported += cannotTransport;
        cannotTransport = 0;
    }
    const std::pair<int32_t, int32_t> reports[] = {{NeedStates::MustOrder, mustOrder},
                                                   {NeedStates::IsTransported, transported},
                                                   {NeedStates::CantBeTransported, cannotTransport}};
    for (const auto& [state, quantity] : reports)
        if (quantity != 0)
            HandToFloor(m_needFloor, MaterialNeed(m_needPosition, state, m_material, uint32_t(std::abs(quantity))),
                        true);
}

// One routine both reads and writes, so the order of the calls is the save layout. The range
// checks run only on reading, before the nodes are asked for.
void HandlingTask::Serialize(Tarnwick::Serializer& s) {
    s.Mark("HandlingTask");
    s.SerializeInt(m_material);
    s.SerializeInt(m_handlingCategory);
    s.SerializeInt(m_bookedQuantity);
    s.SerializeInt(m_quantityToBook);
    s.SerializeInt(m_kind);
    if (s.IsReading()) {
        if (m_material < 0 || m_material > MaterialTypeCount)
            s.Refuse("A handling task of material " + std::to_string(m_material));
        if (m_handlingCategory < 0 || m_handlingCategory > HandlingCategoryCount)
            s.Refuse("A handling task of handling category " + std::to_string(m_handlingCategory));
        if (m_kind < KindStored || m_kind > KindNone) s.Refuse("A handling task of kind " + std::to_string(m_kind));
        if (m_bookedQuantity < 0 || m_quantityToBook < 0)
            s.Refuse("A handling task of quantities " + std::to_string(m_quantityToBook) + " and " +
                     std::to_string(m_bookedQuantity));
        // The old map is read only to move the stream past it; without this the node references
        // would be read from its bytes.
        if (s.GetVersion() < SaveVersion::HandlingTaskWithoutMap) {
            std::map<int32_t, int32_t> dropped;
            s.MapCollection(dropped);
        }
    }
    HandlingReferences& references = HandlingReferences::Of(s);
    references.SerializeHandlingNodeRef(m_source);
    references.SerializeHandlingNodeRef(m_destination);
    // Streams from before this version leave the floor and place of a newly made task at their
    // defaults until a step to a destination sets them.
    if (s.IsWriting() || s.GetVersion() >= SaveVersion::HandlingTaskNeedPlace) {
        s.ReadWrite16(m_needFloor);
        s.SerializeVector3(m_needPosition);
    }
    s.Mark("EndHandlingTask");
}

} // namespace Build

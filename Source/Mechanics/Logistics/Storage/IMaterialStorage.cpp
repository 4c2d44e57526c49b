/*
 * Carries out the storage side of a handling transaction: a start reserves, an end commits and a
 * cancel releases, each through virtual methods the subclass implements on its own cells. Every
 * start also notes the transaction's quantity under its id in one of two pending maps, and the
 * matching end or cancel removes it. CancelPending works from those maps to call transactions off
 * through Logistics. The tasks that draw on the storage are kept as plain pointers and are told
 * when its stock shrinks or the storage goes away.
 */
#include "Mechanics/Logistics/Storage/IMaterialStorage.h"
#include <algorithm>
#include <cstdio>
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/Storage/MaterialStorageError.h"
#include "Mechanics/Logistics/Storage/StorageDebugWidget.h"
#include "Serializer.h"

namespace Build {

int32_t IMaterialStorage::s_storageCounter = 0;

// The id is the counter's value before the increment, so storages built one after another get
// consecutive ids.
IMaterialStorage::IMaterialStorage(Logistics& logistics, bool gives, bool takes)
    : m_logistics(logistics), m_gives(gives), m_takes(takes), m_storageId(s_storageCounter++) {}

IMaterialStorage::~IMaterialStorage() {
    m_debugWidget.reset();
    // Unregister has already emptied this list, so the loop finds only tasks added since, or those
    // of a storage that never unregistered.
    for (HandlingTask* task : m_sourceTasks) task->ClearSource();
}

bool IMaterialStorage::CanExchangeWith(HandlingNode* node, int category) {
    return IsAccepted(category) && node && node->GetNodeKind() == KindHandler &&
           HandlingNode::CanExchangeWith(node, category);
}

bool IMaterialStorage::Accepts(HandlingNode*, int category) { return IsAccepted(category); }

// The range check comes before the index, so a category such as -1 counts as not accepted instead
// of reading outside the array.
bool IMaterialStorage::IsAccepted(int category) const {
    return category >= 0 && category < HandlingCategoryCount && m_accepted[size_t(category)];
}

void IMaterialStorage::SetAccepted(int category, bool accepted) {
    if (category >= 0 && category < HandlingCategoryCount) m_accepted[size_t(category)] = accepted;
}

void IMaterialStorage::StartAdd(HandlingTransaction& t, HandlingNode*) {
    ReserveAdd(t.GetMaterial(), t.GetQuantity());
    m_pendingAdditions[t.GetId()] = t.GetQuantity();
}

// The stock is committed and the pending entry dropped before the task hears of the delivery, so a
// task that looks at the storage in response sees the finished state. Only a task that takes this
// storage as its final destination is told.
void IMaterialStorage::EndAdd(HandlingTransaction& t, HandlingNode*) {
    CommitAdd(t.GetMaterial(), t.GetQuantity());
    m_pendingAdditions.erase(t.GetId());
    std::shared_ptr<HandlingTask> task = t.GetFirstListener();
    if (task && task->TakesAsFinalDestination(this)) task->OnDelivered(t.GetQuantity());
}

void IMaterialStorage::CancelAdd(HandlingTransaction& t, HandlingNode*) {
    CancelReservedAdd(t.GetMaterial(), t.GetQuantity());
    m_pendingAdditions.erase(t.GetId());
}

void IMaterialStorage::StartRemove(HandlingTransaction& t, HandlingNode*) {
    ReserveRemove(t.GetMaterial(), t.GetQuantity(), ModeRoute);
    m_pendingRemovals[t.GetId()] = t.GetQuantity();
}

void IMaterialStorage::EndRemove(HandlingTransaction& t, HandlingNode*) {
    CommitRemove(t.GetMaterial(), t.GetQuantity());
    m_pendingRemovals.erase(t.GetId());
    // The other tasks that counted on this material here can count on less.
    std::shared_ptr<HandlingTask> mover = t.GetFirstListener();
    // The mover is left out because the quantity just removed was its own. If it took 20, every
    // other source task for the same material is lowered by 20.
    for (HandlingTask* task : m_sourceTasks)
        if (task != mover.get() && task->GetMaterial() == t.GetMaterial()) task->LowerQuantityToBook(t.GetQuantity());
}

void IMaterialStorage::CancelRemove(HandlingTransaction& t, HandlingNode*) {
    CancelReservedRemove(t.GetMaterial(), t.GetQuantity());
    m_pendingRemovals.erase(t.GetId());
}

// An empty path asks the storage to give, so the limit is its available stock; otherwise it is
// asked to receive, and the limit is its free room. The quantity goes in as the wish and comes out
// as what can be served: a wish of 50 against 30 available becomes 30 at cost 10. A refusal sets
// it to 0 and raises the block level to at least 1, never lowering a higher one.
HandlingCost IMaterialStorage::EvaluateCost(const std::shared_ptr<HandlingTask>& task, HandlingNode* target,
                                            const Path& path, HandlingNode*, int32_t& quantity, int32_t& blockLevel) {
    const int32_t material = task ? task->GetMaterial() : MaterialNone;
    int32_t q = 0;
    bool refused = false;
    if (path.empty())
        q = GetAvailableQuantity(material, ModeRoute);
    else if (target != this && m_gives != m_takes)
        refused = true;
    else
        q = GetFreeRoomIfAccepted(material);
    if (!refused) {
        quantity = std::min(q, quantity);
        if (quantity > 0) return HandlingCost(10.0f);
    }
    if (blockLevel < 1) blockLevel = 1;
    quantity = 0;
    return HandlingCost::Unreachable;
}

void IMaterialStorage::Register() {
    m_logistics.RegisterStorage(this);
    m_registered = true;
}

void IMaterialStorage::Unregister() {
    m_logistics.UnregisterStorage(this);
    m_registered = false;
    std::list<HandlingTask*> tasks;
    // The list is detached before the loop, so a task that calls RemoveSourceTask while clearing
    // its source can't invalidate the iteration.
    tasks.swap(m_sourceTasks);
    for (HandlingTask* task : tasks) task->ClearSource();
}

void IMaterialStorage::RemoveSourceTask(HandlingTask* task) {
    auto found = std::find(m_sourceTasks.begin(), m_sourceTasks.end(), task);
    if (found != m_sourceTasks.end()) m_sourceTasks.erase(found);
}

int32_t IMaterialStorage::GetFreeRoomIfAccepted(int32_t material) {
    return IsAccepted(m_logistics.GetHandlingCategory(material)) ? GetFreeRoom(material) : 0;
}

void IMaterialStorage::CancelPending(int32_t material, int32_t toAdd, int32_t toRemove) {
    CancelPendingOf(m_pendingAdditions, material, toAdd);
    CancelPendingOf(m_pendingRemovals, material, toRemove);
}

// Cancels whole transactions, lowest id first, so more than asked may go: with 20 and 20 pending,
// a request for 30 cancels both. The search restarts from the beginning each round because
// cancelling can erase entries through CancelAdd or CancelRemove.
void IMaterialStorage::CancelPendingOf(std::map<int32_t, int32_t>& pending, int32_t material, int32_t toCancel) {
    while (toCancel > 0) {
        auto entry = pending.begin();
        for (; entry != pending.end(); ++entry) {
            const HandlingTransaction* transaction = m_logistics.GetTransaction(entry->first);
            // Only a damaged save leaves a pending id without its transaction.
            if (!transaction)
                throw TARNWICK_ERROR(MaterialStorageError, "Storage " + std::to_string(m_storageId) +
                                                               " holds transaction " + std::to_string(entry->first) +
                                                               ", which is not live");
            if (transaction->GetMaterial() == material) break;
        }
        if (entry == pending.end()) return;
        // The id and quantity are read before the cancellation, which may erase this entry and
        // leave the iterator invalid.
        const int32_t id = entry->first;
        toCancel -= entry->second;
        m_logistics.CancelTransaction(id);
        pending.erase(id); // a transaction that did not end here leaves its entry
    }
}

// Short ids are padded with spaces on the left, so id 7 gives four spaces and then the 7. The
// longest 32-bit id still fits the buffer.
std::string IMaterialStorage::GetDebugWidgetName() const {
    char name[32];
    std::snprintf(name, sizeof name, "DEBUG_WIDGET_%5d", int(m_storageId));
    return name;
}

// Showing twice keeps the first widget, and with no factory set nothing is shown.
void IMaterialStorage::ShowDebugWidget(bool show) {
    if (!show) {
        m_debugWidget.reset();
        return;
    }
    if (m_debugWidget) return;
    if (const StorageDebugWidget::Factory& factory = StorageDebugWidget::GetFactory())
        m_debugWidget = factory(GetDebugWidgetName(), GetPosition());
}

void IMaterialStorage::Serialize(Tarnwick::Serializer& s) {
    const bool registeredBefore = m_registered;
    bool registered = m_registered;
    s.Mark("IMaterialStorage");
    s.SerializeByte(registered);
    s.SerializeInt(m_storageId);
    // The counter is shared by all storages, so loading any one of them sets the id that the next
    // storage built will take.
    s.SerializeInt(s_storageCounter);
    s.MapCollection(m_pendingAdditions);
    s.MapCollection(m_pendingRemovals);
    s.SerializeByte(m_gives);
    s.SerializeByte(m_takes);
    m_transaction.Serialize(s);
    // One value is stored per handling category, so changing HandlingCategoryCount changes the
    // layout of the save.
    for (bool& accepted : m_accepted) s.SerializeByte(accepted);
    s.Mark("EndIMaterialStorage");
    // A storage saved in the other registration state ends registered.
    if (s.IsReading() && registered != registeredBefore && !m_registered) Register();
}

} // namespace Build

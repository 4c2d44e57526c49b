/*
 * Carries one booked exchange between two nodes from its start to its end or cancellation, passing
 * each event to both nodes and an amount to the listening tasks. Legs of a chain share the
 * bookkeeping: a tail leg doesn't book at its start, and a head leg doesn't unbook at its end or
 * cancellation. An amount of 12 carried over a head and a tail leg is thus booked once and
 * released once. Delivery is a separate call that has to follow End.
 */
#include "Mechanics/Logistics/Handling/HandlingTransaction.h"
#include "Mechanics/Logistics/Handling/HandlingNode.h"
#include "Mechanics/Logistics/Handling/HandlingReferences.h"
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Serializer.h"

namespace Build {

int32_t HandlingTransaction::s_counter = 0;

HandlingTransaction::HandlingTransaction(int32_t material, int32_t quantity, HandlingNode* source,
                                         HandlingNode* destination, std::shared_ptr<HandlingTask> task, int32_t amount)
    : m_id(s_counter + 1), m_material(material), m_quantity(quantity), m_source(source), m_destination(destination) {
    // The counter holds the last id given out. It returns to 0 when LastId is reached, so the next
    // id is 1 and 0 is never given out.
    if (++s_counter >= LastId) s_counter = 0;
    m_listeners.emplace_back(std::move(task), amount);
}

void HandlingTransaction::Start() {
    if (m_source) m_source->StartRemove(*this, m_destination);
    if (m_destination) m_destination->StartAdd(*this, m_source);
    if (!IsTailLeg()) TellListeners(&HandlingTask::OnBooked);
}

void HandlingTransaction::Cancel() {
    if (m_destination) m_destination->CancelAdd(*this, m_source);
    if (m_source) m_source->CancelRemove(*this, m_destination);
    if (!IsHeadLeg()) TellListeners(&HandlingTask::OnUnbooked);
}

// Unbooking comes before the nodes' events, so during EndAdd and EndRemove the tasks already count
// the amount as open again, except on a head leg.
void HandlingTransaction::End() {
    if (!IsHeadLeg()) TellListeners(&HandlingTask::OnUnbooked);
    if (m_destination) m_destination->EndAdd(*this, m_source);
    if (m_source) m_source->EndRemove(*this, m_destination);
}

void HandlingTransaction::DeliverToListeners() { TellListeners(&HandlingTask::OnDelivered); }

// The hooks are virtual, so a derived task's own override runs; a listener without a task is
// passed over.
void HandlingTransaction::TellListeners(void (HandlingTask::*hook)(int32_t)) {
    for (auto& listener : m_listeners)
        if (listener.first) (listener.first.get()->*hook)(listener.second);
}

std::shared_ptr<HandlingTask> HandlingTransaction::GetFirstListener() const {
    return m_listeners.empty() ? nullptr : m_listeners.front().first;
}

int32_t HandlingTransaction::GetHandlingCategory(const Logistics& logistics) const {
    return logistics.GetHandlingCategory(m_material);
}

void HandlingTransaction::Serialize(Tarnwick::Serializer& s) {
    HandlingReferences& references = HandlingReferences::Of(s);
    s.Mark("HandlingTransaction");
    s.SerializeInt(m_id);
    s.SerializeByte(m_headOfChain);
    s.SerializeByte(m_tailOfChain);
    s.SerializeInt(m_material);
    s.SerializeInt(m_quantity);
    uint32_t count = static_cast<uint32_t>(m_listeners.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        // A reference and an amount take at least 8 bytes.
        s.RequireCount(count, 8, "transaction listeners");
        m_listeners.assign(count, Listener(nullptr, 0));
    }
    for (auto& listener : m_listeners) {
        references.SerializeHandlingTaskRef(listener.first);
        s.SerializeInt(listener.second);
        if (s.IsReading() && listener.second < 0)
            s.Refuse("A transaction listener's amount of " + std::to_string(listener.second));
    }
    references.SerializeHandlingNodeRef(m_source);
    references.SerializeHandlingNodeRef(m_destination);
    // Each record carries the shared counter. It goes through a local so that s_counter is set
    // only after the range checks, and the last record read decides its value.
    int32_t counter = s_counter;
    s.SerializeInt(counter);
    if (s.IsReading()) {
        // A storage keeps an empty record (id -1, no material) beside the live ones.
        const bool empty = m_id == -1 && m_material == MaterialNone;
        if ((!empty && (m_id < 1 || m_id > LastId)) || counter < 0 || counter >= LastId)
            s.Refuse("A transaction of id " + std::to_string(m_id) + " and counter " + std::to_string(counter));
        if ((!empty && (m_material < 0 || m_material >= MaterialTypeCount)) || m_quantity < 0)
            s.Refuse("A transaction of " + std::to_string(m_quantity) + " of material " + std::to_string(m_material));
        s_counter = counter;
    }
    s.Mark("EndHandlingTransaction");
}

} // namespace Build

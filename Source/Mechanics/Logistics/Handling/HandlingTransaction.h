#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <utility>
#include "Mechanics/Logistics/Materials/MaterialNames.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class HandlingNode;
class HandlingTask;
class Logistics;

// One booked movement of a quantity of a material from one handling node to
// a linked one, with the tasks whose quantity it carries. Live transactions
// are created and kept by Logistics only.
class HandlingTransaction {
public:
    using Listener = std::pair<std::shared_ptr<HandlingTask>, int32_t>;

    // Ids run from 1 to 65536 and start again at 1.
    static constexpr int32_t LastId = 65536;

    // An empty record (id -1): kept by storages, and built to be read.
    HandlingTransaction() = default;
    // Takes the next id; the task listens for `amount`.
    HandlingTransaction(int32_t material, int32_t quantity, HandlingNode* source, HandlingNode* destination,
                        std::shared_ptr<HandlingTask> task, int32_t amount);

    // Source's start-remove, destination's start-add, then the listeners book
    // their amounts (not on the second leg of a chain).
    void Start();
    // Destination's cancel-add, source's cancel-remove, then the listeners get
    // their amounts back (not on the first leg of a chain).
    void Cancel();
    // The listeners get their amounts back (not on the first leg of a chain),
    // then the destination's end-add and the source's end-remove.
    void End();
    // Every listener is told its amount arrived (a sub-task node's end-add).
    void DeliverToListeners();

    std::shared_ptr<HandlingTask> GetFirstListener() const;
    int32_t GetHandlingCategory(const Logistics& logistics) const;

    int32_t GetId() const { return m_id; }
    int32_t GetMaterial() const { return m_material; }
    int32_t GetQuantity() const { return m_quantity; }
    HandlingNode* GetSource() const { return m_source; }
    HandlingNode* GetDestination() const { return m_destination; }
    bool IsHeadOfChain() const { return m_headOfChain; }
    bool IsTailOfChain() const { return m_tailOfChain; }
    void SetHeadOfChain() { m_headOfChain = true; }
    void SetTailOfChain() { m_tailOfChain = true; }
    const std::list<Listener>& GetListeners() const { return m_listeners; }

    // Written with the game's serializer (handling-task and node references);
    // every record also carries the id counter, which reading restores.
    void Serialize(Tarnwick::Serializer& serializer);

    static int32_t GetCounter() { return s_counter; }
    static void SetCounter(int32_t counter) { s_counter = counter; }

private:
    bool IsHeadLeg() const { return m_headOfChain && !m_tailOfChain; }
    bool IsTailLeg() const { return m_tailOfChain && !m_headOfChain; }
    // Calls one of the task hooks with its amount on every listener there is.
    void TellListeners(void (HandlingTask::*hook)(int32_t));

    static int32_t s_counter;

    int32_t m_id = -1;
    int32_t m_material = MaterialNone;
    int32_t m_quantity = 0;
    HandlingNode* m_source = nullptr;
    HandlingNode* m_destination = nullptr;
    bool m_headOfChain = false;
    bool m_tailOfChain = false;
    std::list<Listener> m_listeners;
};

} // namespace Build

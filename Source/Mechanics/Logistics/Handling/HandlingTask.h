#pragma once
#include <cstdint>
#include <memory>
#include "Mechanics/Logistics/Materials/MaterialNames.h"
#include "Tools/Vector.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class HandlingNode;
class IMaterialStorage;
class Logistics;

// A standing order to move a quantity of a material: from a known source to
// wherever it fits, or from wherever it is to a known destination. The task
// master steps it; each step searches routes over the handling graph and
// books their first hops as transactions, which tell the task how much of its
// quantity they carry. A need-driven task reports what it lacks to its floor.
class HandlingTask : public std::enable_shared_from_this<HandlingTask> {
public:
    // What put the task up; also its rank in the task master's queue (higher first).
    enum Kind {
        KindStored = 0,     // material became available in a storage
        KindBought = 1,     // bought material waits in the purchase storage
        KindNeed = 2,       // a node needs material
        KindUnload = 3,     // a handler carries a load to store
        KindAssistance = 4, // a building sub-task lacks material
        KindNone = 5,       // a task made for loading
    };
    // The codes of the classes in a saved queue.
    enum TaskType { TypeAssistance = 0, TypeTask = 1, TypeUnload = 2 };

    // A task whose source is a storage registers with that storage.
    HandlingTask(Logistics& logistics, int32_t material, int32_t quantity, int32_t kind, HandlingNode* source,
                 HandlingNode* destination);
    // For loading: no material, no nodes, kind 5.
    HandlingTask() = default;
    HandlingTask(const HandlingTask&) = delete;
    HandlingTask& operator=(const HandlingTask&) = delete;
    virtual ~HandlingTask();

    virtual int32_t GetQuantityToBook() const { return m_quantityToBook; }
    virtual int32_t GetBookedQuantity() const { return m_bookedQuantity; }
    virtual int32_t GetQuantity() const { return GetQuantityToBook(); }
    virtual int32_t GetTaskType() const { return TypeTask; }
    // One step of the task master's handling pass, given what need-driven
    // tasks before it claimed of the material in this pass; true when it
    // booked a transaction.
    virtual bool Step(int32_t claimed);
    // A transaction of the task started (or its chain's head leg did).
    virtual void OnBooked(int32_t amount);
    // A transaction ended or was cancelled: its amount is to book again.
    virtual void OnUnbooked(int32_t amount);
    // A transaction ended at the task's final destination: the need shrinks
    // and the destination's block is dispatched again.
    virtual void OnDelivered(int32_t amount);
    bool IsDone() const { return m_quantityToBook == 0 && m_bookedQuantity == 0; }
    // "HandlingTask", its fields and nodes, "EndHandlingTask"; the need's floor
    // and place from version 52, an old map dropped before version 64.
    virtual void Serialize(Tarnwick::Serializer& serializer);
    int16_t GetSourceFloor() const;
    // The ground floor without a destination or at height 0.
    int16_t GetDestinationFloor() const;
    bool IsNeedDriven() const;
    // Same class, kind, material and nodes: the task master merges such tasks.
    bool IsSameAs(const HandlingTask& other) const;
    void Merge(const HandlingTask& other) { m_quantityToBook += other.m_quantityToBook; }
    virtual float GetPriorityValue() const { return 0.0f; }
    virtual bool IsValid() const { return true; }
    // Splits what the need lacks into what must be ordered, what is on its
    // way and what cannot be carried, and hands them to the floor's needs.
    void ReportNeeds(bool transportable, int32_t availableElsewhere);

    // Material the task counted on left its source storage by another task's
    // transaction; never below 0.
    void LowerQuantityToBook(int32_t amount);
    // Whether the storage ends this task's movement: the task's destination
    // when it has one, else any storage that gives and takes and is not dedicated.
    bool TakesAsFinalDestination(const IMaterialStorage* storage) const;

    int32_t GetMaterial() const { return m_material; }
    int32_t GetHandlingCategory() const { return m_handlingCategory; }
    int32_t GetKind() const { return m_kind; }
    HandlingNode* GetSource() const { return m_source; }
    HandlingNode* GetDestination() const { return m_destination; }
    int16_t GetNeedFloor() const { return m_needFloor; }
    const Tarnwick::Vector3D<float>& GetNeedPosition() const { return m_needPosition; }
    // The source storage went away; the task lives on without a source.
    void ClearSource() { m_source = nullptr; }

protected:
    Logistics& GetLogistics() const;
    // A transaction of the quantity from the node to the next, started at once.
    void Book(HandlingNode* from, HandlingNode* next, int32_t quantity);
    bool StepToDestination(int32_t& available, int32_t& level);
    bool StepFromSource(int32_t& level);

    Logistics* m_logistics = nullptr;
    int32_t m_material = MaterialNone;
    int32_t m_handlingCategory = HandlingCategoryNone;
    int32_t m_quantityToBook = 0;
    int32_t m_bookedQuantity = 0;
    HandlingNode* m_source = nullptr;
    HandlingNode* m_destination = nullptr;
    int32_t m_kind = KindNone;
    int16_t m_needFloor = -1;
    Tarnwick::Vector3D<float> m_needPosition;
};

} // namespace Build

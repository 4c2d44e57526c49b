#pragma once
#include <cstdint>
#include <memory>
#include "Mechanics/Logistics/Materials/MaterialNames.h"

namespace Build {

class HandlingNode;
class IMaterialStorage;
class Logistics;

// A standing order to move a quantity of a material: from a known source to
// wherever it fits, or from wherever it is to a known destination. Its
// transactions tell it how much of its quantity they carry. This is the part
// the route search, the transactions and the storages rely on.
class HandlingTask : public std::enable_shared_from_this<HandlingTask> {
public:
    // A task whose source is a storage registers with that storage.
    HandlingTask(const Logistics& logistics, int32_t material, int32_t quantity, int32_t kind, HandlingNode* source,
                 HandlingNode* destination);
    // For loading: no material, no nodes, kind 5.
    HandlingTask() = default;
    HandlingTask(const HandlingTask&) = delete;
    HandlingTask& operator=(const HandlingTask&) = delete;
    virtual ~HandlingTask();

    virtual int32_t GetQuantityToBook() const { return m_quantityToBook; }
    virtual int32_t GetBookedQuantity() const { return m_bookedQuantity; }
    // A transaction of the task started (or its chain's head leg did).
    virtual void OnBooked(int32_t amount);
    // A transaction ended or was cancelled: its amount is to book again.
    virtual void OnUnbooked(int32_t amount);
    // A transaction ended at the task's final destination.
    virtual void OnDelivered(int32_t amount);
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
    // The source storage went away; the task lives on without a source.
    void ClearSource() { m_source = nullptr; }
    // 0 to 4 from their creators; 5 when none was given.
    int32_t GetPriority() const { return m_priority; }
    void SetPriority(int32_t priority) { m_priority = priority; }
    // A request of the same kind, priority, material and nodes is merged into this one.
    void AddQuantity(int32_t quantity) { m_quantityToBook += quantity; }
    // One step of the task master's handling pass, given what requests before it
    // claimed of the material in this pass; true when it booked a handling. The
    // handlers that carry material come with the game's actors: none steps yet.
    virtual bool Step(int32_t claimed) {
        (void)claimed;
        return false;
    }

protected:
    int32_t m_material = MaterialNone;
    int32_t m_handlingCategory = HandlingCategoryNone;
    int32_t m_quantityToBook = 0;
    int32_t m_bookedQuantity = 0;
    HandlingNode* m_source = nullptr;
    HandlingNode* m_destination = nullptr;
    int32_t m_kind = 5;
    int32_t m_priority = 5;
};

} // namespace Build

#pragma once
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include "IReceiver.h"
#include "Mechanics/Logistics/Handling/HandlingNode.h"
#include "Mechanics/Logistics/Handling/HandlingTransaction.h"
#include "Mechanics/Logistics/Materials/MaterialNames.h"

namespace Build {

class GameTime;
class HandlingTask;
class Logistics;
class StorageDebugWidget;

// The handling node that holds material: the base of every storage area and
// of the work facilities. Turns the transaction events into reservations,
// commitments and cancellations that each storage makes on its own cells, and
// keeps the transactions pending on it, the tasks that take from it, the
// handling categories it accepts and its registration with Logistics.
class IMaterialStorage : public HandlingNode, public Tarnwick::IReceiver {
public:
    // How far a storage goes looking for material: 1 in route costs and need
    // reports, 2 in candidate searches.
    enum Mode { ModeRoute = 1, ModeCandidates = 2 };

    // gives: may be the source of a transaction; takes: may receive material
    // as an ordinary destination. Accepts no category until the subclass says.
    IMaterialStorage(Logistics& logistics, bool gives, bool takes);
    // Subclasses hide the debug widget and unregister first.
    ~IMaterialStorage() override;

    int GetNodeKind() const override { return KindStorage; }
    // Only with a material handler, under a category the storage accepts.
    bool CanExchangeWith(HandlingNode* node, int category) override;
    bool Accepts(HandlingNode* node, int category) override;
    void Serialize(Tarnwick::Serializer& serializer) override;

    void StartAdd(HandlingTransaction& transaction, HandlingNode* from) override;
    void EndAdd(HandlingTransaction& transaction, HandlingNode* from) override;
    void CancelAdd(HandlingTransaction& transaction, HandlingNode* from) override;
    void StartRemove(HandlingTransaction& transaction, HandlingNode* to) override;
    void EndRemove(HandlingTransaction& transaction, HandlingNode* to) override;
    void CancelRemove(HandlingTransaction& transaction, HandlingNode* to) override;

    // 10.0 for an exchange the storage can serve; refuses (block level 1) when
    // it has nothing to give, no room, or would be passed through while it
    // only gives or only takes.
    HandlingCost EvaluateCost(const std::shared_ptr<HandlingTask>& task, HandlingNode* target, const Path& path,
                              HandlingNode* neighbour, int32_t& quantity, int32_t& blockLevel) override;

    // A dedicated storage (a supply area) is never the end of a task that names none.
    virtual bool IsDedicated() const { return false; }
    // Candidates are ordered by it: as sources the lower first, as destinations the higher.
    virtual int GetPreferenceRank(int32_t material) const {
        (void)material;
        return 2;
    }

    // What each storage does on its own cells.
    virtual void ReserveAdd(int32_t material, int32_t quantity) = 0;
    virtual void ReserveRemove(int32_t material, int32_t quantity, int mode) = 0;
    virtual void CommitAdd(int32_t material, int32_t quantity) = 0;
    virtual void CancelReservedAdd(int32_t material, int32_t quantity) = 0;
    virtual void CommitRemove(int32_t material, int32_t quantity) = 0;
    virtual void CancelReservedRemove(int32_t material, int32_t quantity) = 0;
    // Where a cell that awaits a reserved addition lies.
    virtual void GetReservedAddPosition(int32_t material, int32_t quantity, Tarnwick::Vector3D<float>& position,
                                        Tarnwick::Vector3D<float>& direction) = 0;
    // Where a handler picks the material up, nearest the reference point.
    virtual void GetRemovePosition(int32_t material, int32_t quantity, int mode, Tarnwick::Vector3D<float>& position,
                                   Tarnwick::Vector3D<float>& direction,
                                   const Tarnwick::Vector3D<float>& reference) = 0;
    // Where a handler puts the material down, nearest the reference point.
    virtual void GetAddPosition(int32_t material, int32_t quantity, Tarnwick::Vector3D<float>& position,
                                Tarnwick::Vector3D<float>& direction, const Tarnwick::Vector3D<float>& reference) = 0;
    // Where a cell with material free of reservations lies.
    virtual void GetAvailablePosition(int32_t material, int32_t quantity, int mode, Tarnwick::Vector3D<float>& position,
                                      Tarnwick::Vector3D<float>& direction) = 0;
    // Stored quantity not reserved for removal.
    virtual int32_t GetAvailableQuantity(int32_t material, int mode) = 0;
    virtual int32_t GetReservedAddQuantity(int32_t material) = 0;
    virtual int32_t GetReservedRemoveQuantity(int32_t material, int mode) = 0;
    virtual int16_t GetFloor() const = 0;
    // The hourly ageing of the stored stacks.
    virtual void Refresh(const GameTime& now, int weather) = 0;
    // Quantity of the material that still fits.
    virtual int32_t GetFreeRoom(int32_t material) = 0;

    // Registers with Logistics (links into the graph); the subclass calls it
    // once its accepted categories are set.
    void Register();
    // Leaves Logistics; the tasks that take from here go on without a source.
    void Unregister();
    void AddSourceTask(HandlingTask* task) { m_sourceTasks.push_back(task); }
    void RemoveSourceTask(HandlingTask* task);
    // The free room when the material's handling category is accepted, else 0.
    int32_t GetFreeRoomIfAccepted(int32_t material);
    // Cancels pending additions of the material until `toAdd` is covered, then
    // pending removals until `toRemove` is; stops when none of it is left.
    void CancelPending(int32_t material, int32_t toAdd, int32_t toRemove);
    void ShowDebugWidget(bool show);
    // "DEBUG_WIDGET_" and the storage id, five places wide.
    std::string GetDebugWidgetName() const;

    bool IsRegistered() const { return m_registered; }
    bool Gives() const { return m_gives; }
    bool Takes() const { return m_takes; }
    bool IsAccepted(int category) const;
    void SetAccepted(int category, bool accepted);
    int32_t GetStorageId() const { return m_storageId; }
    const std::map<int32_t, int32_t>& GetPendingAdditions() const { return m_pendingAdditions; }
    const std::map<int32_t, int32_t>& GetPendingRemovals() const { return m_pendingRemovals; }
    const std::list<HandlingTask*>& GetSourceTasks() const { return m_sourceTasks; }
    bool IsDebugWidgetShown() const { return m_debugWidget != nullptr; }
    Logistics& GetLogistics() const { return m_logistics; }

    // The storage counter: each storage built takes its value as its id.
    static int32_t GetStorageCounter() { return s_storageCounter; }
    static void SetStorageCounter(int32_t counter) { s_storageCounter = counter; }

    // The base receiver handles nothing.
    void HandleMessage(const Tarnwick::Message&) override {}
    bool IsInterestedIn(unsigned) const override { return false; }

private:
    void CancelPendingOf(std::map<int32_t, int32_t>& pending, int32_t material, int32_t toCancel);

    static int32_t s_storageCounter;

    Logistics& m_logistics;
    bool m_registered = false;
    bool m_gives;
    bool m_takes;
    std::array<bool, HandlingCategoryCount> m_accepted{};
    int32_t m_storageId;
    std::map<int32_t, int32_t> m_pendingAdditions;
    std::map<int32_t, int32_t> m_pendingRemovals;
    HandlingTransaction m_transaction; // saved with the storage; nothing changes it
    std::unique_ptr<StorageDebugWidget> m_debugWidget;
    std::list<HandlingTask*> m_sourceTasks;
};

} // namespace Build

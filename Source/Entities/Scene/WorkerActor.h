#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <boost/signals2/connection.hpp>
#include "Entities/Scene/ActorEx.h"
#include "Mechanics/Workforce/Worker.h"

namespace Tarnwick {
class Order;
}

namespace Build {

// The worker's body on the site (actor type "Worker"): the game actor that
// turns the elements the task master, the crews and the handling give him
// into orders with their animations, runs the crew meeting, repair and order
// orders, plays his work at the speed of his quickness, shows the job
// indicator above his head, leaves the site when he must, and writes the
// worker's flags to a save. His record owns the worker; the graphics engine
// deletes the actor once it leaves the world.
class WorkerActor : public ActorEx, public Worker {
public:
    static constexpr const char* TypeName = "Worker";
    // Orders of the worker's own.
    enum OrderKind : int {
        CrewOrder = 11,
        RepairOrder = 13,
        CallCrewOrder = 14,
        MeetingOrder = 15,
        WaitForOrderOrder = 20
    };
    // Sequence-element types the worker builds orders for.
    enum ElementType : int {
        WaitElement = 0,
        MoveElement = 4,
        WorkElement = 9,
        EnterVehicleElement = 10,
        LeaveVehicleElement = 11,
        TakeToolElement = 12,
        PutAwayToolElement = 13,
        DropToolElement = 14,
        UseMaterialElement = 24,
        LeaveMaterialElement = 25,
        StandAroundElement = 26,
        GiveOrderElement = 27,
        CallCrewElement = 28,
        MeetingElement = 29,
        SortWasteElement = 31,
        RepairElement = 44,
        MaintainElement = 45,
        WaitForOrderElement = 47,
        StandWithCrewElement = 48
    };
    // The save's "Worker" block changed at these versions.
    static constexpr uint32_t IndicatorVersion = 48, SpareByteVersion = 60, ToolReturnedVersion = 63,
                              MustLeaveVersion = 65, RejoinVersion = 77;

    WorkerActor(const std::string& model, const std::string& mesh);
    ~WorkerActor() override;

    // ---- the worker as the model sees him
    Tarnwick::BaseActor* GetActor() override { return this; }
    bool IsElementInterruptible() const override {
        return const_cast<WorkerActor*>(this)->ActorEx::IsElementInterruptible();
    }
    void WalkTo(const Tarnwick::Vector3D<float>& point) override;
    bool IsWorker() const override { return true; }
    bool IsAvailable() const override { return Worker::IsAvailable(); }
    void SetAvailable(bool available) override { Worker::SetAvailable(available); }
    bool CanWork() const override { return Worker::CanWork(); }
    std::wstring GetStatusText() const override;
    using ActorEx::GetPosition;
    using Worker::GetPosition;

    // ---- the job indicator
    ActorEx* GetJobIndicator() const { return m_indicator; }
    void ShowJobIndicator(bool shown) override;
    bool IsJobIndicatorShown() const;

    // ---- tools
    // The held tool's mesh hangs at its target on him (12); it comes off (13,
    // 14), and the tool is put down where he stands (14) or leaves the world (13).
    void TakeUpTool();
    void LayDownTool(bool drop, bool release);
    // The handle of the held tool's mesh on him, null when none hangs there.
    void* GetHeldToolMesh() const { return m_toolMesh; }

    // ---- engine operations
    bool UpdateFrame() override;
    float RunOrders() override;
    int ExecuteOrder(int kind, Tarnwick::SequenceElement* element, Tarnwick::Order& order, float& consumed) override;
    void BuildOrders(Tarnwick::SequenceElement* element) override;
    uint16_t GetPostureCodeFor(int elementKind) override;
    // The game actor's section, then "Worker" ... "WorkerEnd".
    void Serialize(Tarnwick::Serializer& serializer) override;

    // The animation speed factor of the current element (1 outside work).
    float GetWorkSpeed() const { return m_workSpeed; }
    float GetRepairTimer() const { return m_repairTimer; }
    // Upright and waiting: the idle animation after loads, tools and vehicles change.
    void RefreshIdleAnimation();

protected:
    void StartRejoinWalk(Crew& crew) override;
    void StartLeaveWalk() override;
    int32_t GetLoadCategory() const override;

private:
    // The animation of the names in the model, 0 when it has none.
    uint32_t AnimationOf(const char* posture, const char* state, const char* action) const;
    uint16_t PostureOf(const char* posture, const char* state) const;
    void AppendAnimation(Tarnwick::SequenceElement* element, const char* posture, const char* state,
                         const char* action, int kind, bool freeRunning);
    Crew* FindCrew() const;
    // Element 24: the storage of property 31 gives up the quantity; element 25:
    // what his cleanliness leaves of the quantity goes to the floor's block.
    void UseMaterial(const Tarnwick::SequenceElement& element);
    void LeaveMaterial(const Tarnwick::SequenceElement& element);

    void AttachHeldTool();
    void DetachHeldTool();

    ActorEx* m_indicator = nullptr;
    // The order of a tool element (12, 13, 14) while it waits to run.
    std::weak_ptr<Tarnwick::Order> m_toolOrder;
    void* m_toolMesh = nullptr;
    float m_repairTimer = 0;
    float m_workSpeed = 1.0f;
    bool m_toolReturned = false;
    // While a rejoin walk is planned, WalkTo records its target.
    bool m_collectingWalk = false;
    std::optional<Tarnwick::Vector3D<float>> m_walkTarget;
    // The machine he drives as a save names it, until every actor is read.
    Tarnwick::BaseActor* m_savedVehicle = nullptr;
    Tarnwick::BaseActor* m_savedTool = nullptr;
    Tarnwick::BaseActor* m_savedCarriedTool = nullptr;
};

} // namespace Build

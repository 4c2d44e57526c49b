#pragma once
#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <list>
#include "Entities/CraneTask.h"
#include "Mechanics/Logistics/Handlers/IMaterialHandler.h"

namespace Tarnwick {
class Sequence;
}

namespace Build {

class Crane;

// The brain of a tower crane: a material handler that relays what reaches it
// on to the next node of the route, one lift per relayed transaction. It
// keeps its lifts in a queue (started lifts, then vehicle lifts, then by the
// handling task's priority and age), runs the front lift as one sequence
// with the compatible lifts it can carry along (carpooling), erects and
// dismantles the crane part by part, and parks the hook out of the swing
// areas it shares with other cranes when it has nothing to do.
class BrainCrane : public IMaterialHandler {
public:
    static constexpr const char* TypeName = "Crane";
    // WaitingState: a rented crane waiting for its truck (the vehicle park's).
    enum State : int { Idle = 0, Lifting = 1, Unfolding = 3, Folding = 4, Folded = 7, WaitingState = 8 };
    // From this many queued lifts on the crane takes no more routes.
    static constexpr size_t FullQueue = 10;
    static constexpr float DefaultCarpoolThreshold = 5.0f;
    static constexpr const char* CarpoolThresholdKey = "SETTINGS/GAMEPLAY/CRANE/CARPOOL_THRESHOLD";
    // The priority of a lift whose handling task is gone.
    static constexpr int32_t DefaultPriority = 5;
    // Handling orders logistics asks for.
    enum OrderKind : int { TakeOrder = 0, PutOrder = 1 };

    // The level's logistics (LogisticsServices).
    explicit BrainCrane(Tarnwick::BaseActor* actor);
    BrainCrane(Tarnwick::BaseActor* actor, Logistics& logistics);
    ~BrainCrane() override;

    // ---- brain
    // Only registers the states; the crane wakes when it is placed (Start).
    void Activate() override;
    void Deactivate() override;
    // Erects the crane, then loads the handling model and registers with logistics.
    void Start() override;
    void LoadModel(bool registerWithLogistics) override;
    void OnElementFinished(Tarnwick::SequenceElement* element) override;
    // "BrainCrane", the active flag, the handler, the queue, the task counter,
    // the return request, a reserved word, the state, "EndBrainCrane".
    void Serialize(Tarnwick::Serializer& serializer) override;
    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    float GetPriority(unsigned) const override { return 0.0f; }

    // ---- lifts
    const std::list<CraneTask>& GetTasks() const { return m_tasks; }
    void AddTask(const CraneTask& task);
    bool HasVehicleTask(const Tarnwick::BaseActor* vehicle) const;
    bool SwapTasks(size_t i, size_t j);
    void SortTasks();
    // Whether a comes before b in the queue.
    static bool ComesBefore(const CraneTask& a, const CraneTask& b, Logistics* logistics);
    // Seconds the crane is busy before its hook could be over the point;
    // unreachable when a lift or the point is beyond the reach.
    HandlingCost QueueTimeTo(const Tarnwick::Vector3D<float>& point) const;
    HandlingCost EvaluateTransportCost(const Point& first, const Point& second, int category,
                                       int32_t quantity) const override;
    // Logistics' take (kind 0: the pick-up point) and put (kind 1: a new lift)
    // orders; the crane queues no order of its own, the sequence stays empty.
    void QueueHandlingOrder(const Point& point, const Point& direction, int32_t function, int32_t material,
                            int32_t quantity, Tarnwick::Sequence& sequence, bool keepPoint) override;
    void QueueHandlingOrder(const Point& position, int kind, int32_t material, int32_t quantity);
    uint32_t GetNextTaskId() const { return m_nextTaskId; }
    uint32_t TakeNextTaskId() { return m_nextTaskId++; }
    bool IsReady() const { return !m_returnRequested; }
    // Erected and not folding: it can lift.
    bool IsStanding() const { return GetState() == Idle || GetState() == Lifting; }
    void SetReturnRequested(bool requested) { m_returnRequested = requested; }
    // The dismantling element: the crane folds up.
    void BeginFolding();
    float GetCarpoolThreshold() const;
    HandlingNode* GetOnwardNode() const { return m_onwardNode; }
    // The pick-up point the last take order gave (shared by every crane).
    static Tarnwick::Vector3D<float>& PendingPickUp();

    // ---- handling node
    bool AcceptsPosition(const Point& position) const override;
    bool CanReach(const Point& point) const override;
    HandlingCost FindRoute(const std::shared_ptr<HandlingTask>& task, HandlingNode*& next, HandlingNode* target,
                           Path& path, int32_t& quantity, HandlingCost accumulated, int32_t& blockLevel) override;
    HandlingCost EvaluateCost(const std::shared_ptr<HandlingTask>& task, HandlingNode* target, const Path& path,
                              HandlingNode* neighbour, int32_t& quantity, int32_t& blockLevel) override;
    void StartAdd(HandlingTransaction& transaction, HandlingNode* from) override;
    void EndAdd(HandlingTransaction&, HandlingNode*) override {}
    void CancelAdd(HandlingTransaction& transaction, HandlingNode* from) override;
    void StartRemove(HandlingTransaction& transaction, HandlingNode* to) override;
    void EndRemove(HandlingTransaction& transaction, HandlingNode* to) override;
    void CancelRemove(HandlingTransaction& transaction, HandlingNode* to) override;
    Tarnwick::Vector3D<float> GetPosition() const override;

private:
    Crane* GetCrane() const;
    void RegisterStates();
    int UpdateIdle();
    void EnterUnfolding();
    int UpdateUnfolding();
    int UpdateFolding();
    void LeaveFolding();
    void StartLift();
    // The companions' pick-up elements, appended to the sequence.
    std::vector<CraneTask*> Carpool(CraneTask& front, Tarnwick::Sequence& sequence);
    int32_t FullLoads(const CraneTask& task) const;
    void MarkStarted(CraneTask& task);
    void PostTasksChanged();
    // Stops the crane when no lift but the cancelled ones had started.
    void StopUnlessOtherStarted(const std::vector<uint32_t>& cancelled);
    CraneTask* FindTask(uint32_t id);

    bool m_returnRequested = false;
    bool m_busyGuard = false;
    std::list<CraneTask> m_tasks;
    int32_t m_reserved = 0;
    uint32_t m_nextTaskId = 0;
    HandlingNode* m_onwardNode = nullptr;
    boost::signals2::scoped_connection m_postLoad;
};

} // namespace Build

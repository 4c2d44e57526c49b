#pragma once
#include <cstdint>
#include <memory>
#include "Mechanics/Logistics/Handlers/IMaterialHandler.h"

namespace Build {

class Crew;
class ITool;
class Worker;

// The brain of a tool pushed by a worker (a carriage): a material handler
// that handles material only while a worker operates it. It finds a crew and
// an operator for the tool, gives the tool to that crew once the handling
// really starts, counts its travel from the storehouse while it is stored,
// and asks its operator, not the tool, whether it is free. Experience it
// earns goes to its user.
class BrainWorkingClassTool : public IMaterialHandler {
public:
    static constexpr const char* TypeName = "WorkingClassTool";
    // The operator's walk to the tool weighs this much more than the tool's own trip.
    static constexpr float OperatorCostFactor = 10.0f;

    BrainWorkingClassTool(Tarnwick::BaseActor* actor, Logistics& logistics);

    // The handler's activation with the model registered.
    void Activate() override;
    // No idle pose.
    void Start() override {}
    // The handler's section, then "BrainWorkingClassHero" "EndBrainWorkingClassHero".
    void Serialize(Tarnwick::Serializer& serializer) override;

    // The worker who uses the tool, else none.
    Worker* GetCarrier() const;
    // The carrier, else the operator found for the last task.
    Worker* GetCarrierOrCandidate() const;
    Worker* GetPendingOperator() const { return m_pendingOperator; }
    bool HasHeldTask() const { return !m_heldTask.expired(); }
    // The experience goes to the user's record.
    void GrantExperience(int32_t amount);

    // ---- the handler's operations
    // From the storehouse the site would take it from while stored, else from the tool.
    HandlingCost EvaluateApproachCost(const Point& point, int category, int32_t quantity) const override;
    // Not while its user performs an element of a sequence of priority 2 or more.
    bool IsFree() const override;
    // The handler's answer, with an operator (the user, else the candidate)
    // who is available when work is checked.
    bool CanBeDispatched(bool checkWork) const override;
    // The task is accepted by the crew that owns the tool, else by the first
    // crew that accepts it and has an operator; the task is held until the
    // handling starts.
    bool CanServeCrew(const HandlingTask& request) const override;
    bool AcceptsPosition(const Point&) const override { return true; }
    bool CanReach(const Point&) const override { return true; }
    // Without a user, a worker of the crew it works for (the operator found
    // for it, else any free one) takes it: the store's at the storehouse's door.
    void PrepareActor(Tarnwick::Sequence& sequence) override;
    // A held task gives the tool to its crew first. Its user performs the
    // steps with it: each of the tool's steps runs together with his own.
    void QueueHandlingOrder(const Point& point, const Point& direction, int32_t function, int32_t material,
                            int32_t quantity, Tarnwick::Sequence& sequence, bool keepPoint) override;
    // Without a user the operator's walk to the tool counts ten times; with
    // neither a user nor a candidate it is unreachable.
    HandlingCost EvaluateCost(const std::shared_ptr<HandlingTask>& task, HandlingNode* target, const Path& path,
                              HandlingNode* neighbour, int32_t& quantity, int32_t& blockLevel) override;
    // Where its user stands while he has it, else where it lies.
    Point GetPosition() const override;
    // A step its user performs with it moves nothing of its own.
    bool WantsDefaultOrders(Tarnwick::SequenceElement* element) override;

protected:
    // The load shows on the user, who carries the tool.
    Tarnwick::BaseActor* GetLoadBearer() const override;

private:
    ITool* GetTool() const;
    // The user's own step of one of the tool's handling steps.
    Tarnwick::SequenceElement* UsersStep(const Tarnwick::SequenceElement& step, Worker& user) const;
    // The first crew that takes the task and has an operator for the tool;
    // the operator is stored either way.
    Crew* FindCrewFor(const HandlingTask& request) const;

    mutable std::weak_ptr<HandlingTask> m_heldTask;
    mutable Worker* m_pendingOperator = nullptr;
};

} // namespace Build

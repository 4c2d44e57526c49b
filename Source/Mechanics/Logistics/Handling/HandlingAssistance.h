#pragma once
#include <memory>
#include "Mechanics/Logistics/Handling/HandlingTask.h"

namespace Build {

class HandlingNodeSubTask;
class JobElement;
class SubTask;

// The material a building sub-task lacks, brought to a handling node of the
// sub-task that this task owns. Delivered material is used up on the place.
class HandlingAssistance : public HandlingTask {
public:
    // The sub-task's missing quantity of the material, to a new node of it.
    HandlingAssistance(Logistics& logistics, int32_t material, const std::shared_ptr<SubTask>& subTask);
    // For loading.
    HandlingAssistance();
    ~HandlingAssistance() override;

    int32_t GetTaskType() const override { return TypeAssistance; }
    // A sub-task done with an engine waits for its engine's driver to be at
    // work; none is yet, so such a sub-task books nothing.
    bool Step(int32_t claimed) override;
    void OnDelivered(int32_t amount) override;
    // The task's form, then "HandlingAssistance", the sub-task and its node,
    // "EndHandlingAssistance".
    void Serialize(Tarnwick::Serializer& serializer) override;

    const SubTask* GetSubTask() const;
    HandlingNodeSubTask* GetNode() const { return m_node.get(); }

private:
    std::unique_ptr<HandlingNodeSubTask> m_node;
    std::shared_ptr<JobElement> m_subTask;
};

} // namespace Build

#pragma once
#include <string>
#include "Mechanics/Logistics/Handling/HandlingNode.h"

namespace Build {

class SubTask;

// The handling node that stands for a building sub-task's material demand:
// where routes end. What logistics needs of it; the sub-task side builds the rest.
class ISubTaskNode : public HandlingNode {
public:
    int GetNodeKind() const override { return KindSubTask; }
    // Ending at a sub-task costs nothing and limits nothing.
    HandlingCost EvaluateCost(const std::shared_ptr<HandlingTask>& task, HandlingNode* target, const Path& path,
                              HandlingNode* neighbour, int32_t& quantity, int32_t& blockLevel) override;
    // A transaction that arrives here delivers to its listeners.
    void EndAdd(HandlingTransaction& transaction, HandlingNode* from) override;

    virtual const SubTask* GetSubTask() const = 0;
    // The text the sub-task's definition keeps for the material; empty when none.
    virtual std::string GetMaterialText(int32_t material) const = 0;
};

// For a sub-task node, the text its definition keeps for the material; for
// any other node, the empty text.
std::string GetNodeMaterialText(const HandlingNode* node, int32_t material);

} // namespace Build

/*
 * Gives sub-task nodes their shared behaviour as the end of a route: no cost, and an arriving
 * transaction passed straight on to its listeners.
 */
#include "Mechanics/Logistics/Handling/ISubTaskNode.h"
#include "Mechanics/Logistics/Handling/HandlingTransaction.h"

namespace Build {

HandlingCost ISubTaskNode::EvaluateCost(const std::shared_ptr<HandlingTask>&, HandlingNode*, const Path&, HandlingNode*,
                                        int32_t&, int32_t&) {
    return HandlingCost(0.0f);
}

void ISubTaskNode::EndAdd(HandlingTransaction& transaction, HandlingNode*) { transaction.DeliverToListeners(); }

std::string GetNodeMaterialText(const HandlingNode* node, int32_t material) {
    // A null node and one of another kind both give the empty text before any cast is tried.
    if (!node || node->GetNodeKind() != HandlingNode::KindSubTask) return std::string();
    auto* subTaskNode = dynamic_cast<const ISubTaskNode*>(node);
    return subTaskNode ? subTaskNode->GetMaterialText(material) : std::string();
}

} // namespace Build

/*
 * Marks, per material, whether a delivery to the sub-task is under way, and answers questions
 * about place and text from that sub-task. StartAdd sets or clears the mark, and EndAdd and
 * CancelAdd clear it, all through SetFlag, which ignores materials out of range. The logistics is
 * looked up once, at construction, and may be missing.
 */
#include "Construction/Jobs/HandlingNodeSubTask.h"
#include "Construction/Jobs/SubTask.h"
#include "Construction/Rules/MetaSubTask.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveVersions.h"
#include "Mechanics/Logistics/Handling/HandlingTransaction.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"

namespace Build {

HandlingNodeSubTask::HandlingNodeSubTask(const std::shared_ptr<SubTask>& subTask)
    : m_logistics(LogisticsServices::Get().logistics), m_subTask(subTask) {
    if (m_logistics) m_logistics->RegisterHandlingNode(this);
}

HandlingNodeSubTask::HandlingNodeSubTask() : m_logistics(LogisticsServices::Get().logistics) {
    if (m_logistics) m_logistics->RegisterHandlingNode(this);
}

HandlingNodeSubTask::~HandlingNodeSubTask() {
    // Uses the pointer kept since construction, so the node leaves the same logistics it joined;
    // that logistics must still exist here.
    if (m_logistics) m_logistics->UnregisterHandlingNode(this);
    m_subTask.reset();
}

bool HandlingNodeSubTask::CanExchangeWith(HandlingNode*, int) { return false; }

bool HandlingNodeSubTask::Accepts(HandlingNode*, int) { return true; }

void HandlingNodeSubTask::SetFlag(int32_t material, bool underway) {
    if (material >= 0 && material < MaterialCount) m_flags[size_t(material)] = underway ? 1 : 0;
}

bool HandlingNodeSubTask::IsDeliveryUnderway(int32_t material) const {
    return material >= 0 && material < MaterialCount && m_flags[size_t(material)] != 0;
}

void HandlingNodeSubTask::StartAdd(HandlingTransaction& transaction, HandlingNode*) {
    // A leg of a chain clears the material's flag rather than leaving it as it was.
    SetFlag(transaction.GetMaterial(), !transaction.IsHeadOfChain() && !transaction.IsTailOfChain());
}

void HandlingNodeSubTask::EndAdd(HandlingTransaction& transaction, HandlingNode* from) {
    // Cleared before the base ends the transaction, so IsDeliveryUnderway already answers false
    // while the base works.
    SetFlag(transaction.GetMaterial(), false);
    ISubTaskNode::EndAdd(transaction, from);
}

void HandlingNodeSubTask::CancelAdd(HandlingTransaction& transaction, HandlingNode*) {
    SetFlag(transaction.GetMaterial(), false);
}

// Null when no sub-task is held or the element held is of another type; GetPosition and
// GetMaterialText both check for it.
const SubTask* HandlingNodeSubTask::GetSubTask() const { return dynamic_cast<const SubTask*>(m_subTask.get()); }

Tarnwick::Vector3D<float> HandlingNodeSubTask::GetPosition() const {
    const SubTask* subTask = GetSubTask();
    if (!subTask) return Tarnwick::Vector3D<float>();
    if (subTask->GetProvidedQuantity(EngravedMaterial) <= 0 || subTask->GetPlaces().empty())
        return subTask->GetTileCentre();
    return subTask->GetPlacePosition(0);
}

std::string HandlingNodeSubTask::GetMaterialText(int32_t material) const {
    const SubTask* subTask = GetSubTask();
    if (!subTask || !subTask->GetMetaSubTask().HasCustomRepresentation(material)) return std::string();
    return subTask->GetMetaSubTask().GetCustomRepresentation(material);
}

void HandlingNodeSubTask::Serialize(Tarnwick::Serializer& serializer) {
    GameSerializer& s = GameSerializer::Of(serializer);
    HandlingNode::Serialize(s);
    s.Mark("HandlingNodeSubTask");
    s.SerializeSubTaskRef(m_subTask);
    if (s.GetVersion() >= SaveVersion::SubTaskNodeDeliveryFlags)
        s.ReadWrite(m_flags.data(), m_flags.size());
    else if (s.IsReading())
        m_flags.fill(0);
    s.Mark("EndHandlingNodeSubTask");
}

} // namespace Build

/*
 * Brings a building sub-task the quantity of one material it lacks, counted once at construction.
 * The base task does the general stepping, delivery and saving; the overrides hold back sub-tasks
 * that use an engine, and on delivery feed the sub-task and withdraw the matching need from the
 * building manager. A task made for loading has neither sub-task nor node until Serialize reads
 * them.
 */
#include "Mechanics/Logistics/Handling/HandlingAssistance.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Jobs/HandlingNodeSubTask.h"
#include "Construction/Jobs/SubTask.h"
#include "Construction/Needs/MaterialNeed.h"
#include "Construction/Needs/NeedStates.h"
#include "Construction/Rules/MetaSubTask.h"
#include "Core/Save/GameSerializer.h"
#include "Serializer.h"

namespace Build {

HandlingAssistance::HandlingAssistance(Logistics& logistics, int32_t material, const std::shared_ptr<SubTask>& subTask)
    : HandlingTask(logistics, material, subTask->GetMissingQuantity(material), KindAssistance, nullptr, nullptr),
      m_node(std::make_unique<HandlingNodeSubTask>(subTask)), m_subTask(subTask) {
    // Set here because m_node is constructed only after the base.
    m_destination = m_node.get();
}

HandlingAssistance::HandlingAssistance() = default;

// The node leaves logistics with its sub-task; the destination goes first.
HandlingAssistance::~HandlingAssistance() { m_destination = nullptr; }

// Null when there is no sub-task or the element is of another type, so callers check.
const SubTask* HandlingAssistance::GetSubTask() const { return dynamic_cast<const SubTask*>(m_subTask.get()); }

bool HandlingAssistance::Step(int32_t claimed) {
    const SubTask* subTask = GetSubTask();
    if (subTask && subTask->GetMetaSubTask().engine != EngineNone) return false;
    return HandlingTask::Step(claimed);
}

void HandlingAssistance::OnDelivered(int32_t amount) {
    if (auto* subTask = const_cast<SubTask*>(GetSubTask())) subTask->ConsumeMaterial(m_material, amount);
    HandlingTask::OnDelivered(amount);
    using BuildingConstruction::BuildingManager;
    // A negative amount counts as 0; cast directly, -1 would become 4294967295.
    if (BuildingManager::HasInstance())
        BuildingManager::GetInstance().RemoveMaterialNeed(
            GetDestinationFloor(), MaterialNeed(Tarnwick::Vector3D<float>(), NeedStates::IsTransported, m_material,
                                                uint32_t(std::max(amount, 0))));
}

void HandlingAssistance::Serialize(Tarnwick::Serializer& serializer) {
    HandlingTask::Serialize(serializer);
    serializer.Mark("HandlingAssistance");
    GameSerializer& s = GameSerializer::Of(serializer);
    s.SerializeSubTaskRef(m_subTask);
    // The node must exist before it is read into below.
    if (s.IsReading()) {
        m_node = std::make_unique<HandlingNodeSubTask>();
        m_destination = m_node.get();
    }
    m_node->Serialize(s);
    serializer.Mark("EndHandlingAssistance");
}

} // namespace Build

#include "Construction/Building/FloorState.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/Sectors/Checks/SectorTypeCheck.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Construction/ISiteScene.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Serializer.h"

namespace Build::BuildingConstruction {

FloorState::FloorState(int16_t floor) : m_floor(floor) {}

FloorState::~FloorState() = default;

bool FloorState::CreateCheckList() {
    m_checkList = std::make_unique<CheckList>(CheckListPrefix + std::to_string(m_floor));
    const Project* project = ProjectManager::GetInstance().GetCurrentProject();
    if (project) {
        const BuildingManager& manager = BuildingManager::GetInstance();
        for (const auto& type : project->GetSectorInfos())
            if (type && !type->IsAlias() && manager.MatchesFloorSelection(m_floor, type->GetDefinition().affectFloor))
                m_checkList->AddItem(type->CreateRuleChecks(m_floor));
    }
    return m_checkList->Update();
}

int32_t FloorState::GetPreviousStep(int32_t step) const {
    if (step == StepNotStarted) return m_step;
    if (step == StepStructure && m_floor >= ISiteScene::Get().GetGroundFloor()) return StepNotStarted;
    return step - 1;
}

float FloorState::GetStepProgress(int32_t step) const {
    if (step < m_step) return 1.0f;
    // No work is counted yet: the current step has made no progress.
    return 0.0f;
}

void FloorState::Serialize(Tarnwick::Serializer& s) {
    s.Mark("FloorState");
    s.ReadWrite16(m_floor);
    s.SerializeInt(m_step);
    s.Mark("EndFloorState");
}

} // namespace Build::BuildingConstruction

#include "Construction/Building/FloorState.h"
#include "Construction/ISiteScene.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Serializer.h"

namespace Build::BuildingConstruction {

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

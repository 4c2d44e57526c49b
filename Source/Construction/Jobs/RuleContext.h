#pragma once
#include "Construction/Architect.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/IArchitectServices.h"
#include "Tools/Error.h"

namespace Build {

class TaskMaster;

// What the work tree reaches of the level around it: the building manager,
// the architect that runs the rules (the building manager's), and the task
// master the architect hands its jobs to.
namespace RuleContext {

inline BuildingConstruction::BuildingManager& Building() {
    return BuildingConstruction::BuildingManager::GetInstance();
}

inline Architect& TheArchitect() {
    Architect* architect = Building().GetArchitect();
    if (!architect) throw TARNWICK_ERROR(Tarnwick::Error, "No architect runs the construction rules of this level");
    return *architect;
}

// Null when the level has none.
inline TaskMaster* TheTaskMaster() {
    Architect* architect = Building().GetArchitect();
    return architect ? architect->GetServices().GetTaskMaster() : nullptr;
}

} // namespace RuleContext

} // namespace Build

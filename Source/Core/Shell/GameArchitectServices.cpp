/*
 * Answers the architect's questions by passing each one to the singleton that knows: start-up
 * values, scene, building manager, current project or game engine. Apart from the task master
 * pointer it holds no state, so an answer reflects the moment of the call. The singletons must be
 * ready for the level before the architect asks.
 */
#include "Core/Shell/GameArchitectServices.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Core/StartUpValues.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"

namespace Build {

bool GameArchitectServices::AreMaterialsEnabled() const { return StartUpValues::Get().materials; }

int16_t GameArchitectServices::GetHardRockDepth() const { return GameScene::GetInstance().GetHardRockDepth(); }

int16_t GameArchitectServices::GetGroundWaterDepth() const { return GameScene::GetInstance().GetGroundWaterDepth(); }

int16_t GameArchitectServices::GetGroundFloor() const { return GameScene::GetInstance().GetGroundFloor(); }

int16_t GameArchitectServices::GetLowestFloor() const {
    return BuildingConstruction::BuildingManager::GetInstance().GetLowestFloor();
}

int16_t GameArchitectServices::GetPlannedTopFloor() const {
    return BuildingConstruction::BuildingManager::GetInstance().GetPlannedTopFloor();
}

ISectorInfo& GameArchitectServices::GetSectorInfo(const std::string& name) {
    // RequireCurrentProject is used here and in the next two methods, so they are meant for a time
    // when a project is current. The returned reference belongs to the project.
    return ProjectManager::GetInstance().RequireCurrentProject().GetSectorInfo(name);
}

ISectorInfo& GameArchitectServices::AddSectorTypeCopy(ISectorInfo& type, const std::string& newName) {
    return ProjectManager::GetInstance().RequireCurrentProject().CreateAliasSectorInfo(type, newName);
}

void GameArchitectServices::RemoveSectorInfo(ISectorInfo& type) {
    // Takes the type out of the project; RemoveSectorTypeFromFloors is the separate step that
    // deals with the building's floors.
    ProjectManager::GetInstance().RequireCurrentProject().RemoveSectorInfo(type);
}

void GameArchitectServices::RemoveSectorTypeFromFloors(ISectorInfo& type) {
    BuildingConstruction::BuildingManager::GetInstance().RemoveSectorType(type);
}

} // namespace Build

namespace Build {

void GameArchitectServices::EnterSectorMode(void* sectorType) { GameEngine::GetInstance().EnterSectorMode(sectorType); }

// The third argument, the direction, has no name because it is dropped: the engine gets the actor
// and the block.
void GameArchitectServices::OnMoveCrane(Tarnwick::BaseActor* actor, const Tarnwick::Vector3D<short>& block,
                                        const Tarnwick::Vector3D<float>&) {
    GameEngine::GetInstance().OnMoveCrane(actor, block);
}

void GameArchitectServices::EnterScouringMode(const std::string& diggingType, int16_t depth, int32_t tool) {
    GameEngine::GetInstance().EnterScouringMode(diggingType, depth, tool);
}

void GameArchitectServices::EnterZoneMode(void* zoneKind) { GameEngine::GetInstance().EnterZoneMode(zoneKind); }

void GameArchitectServices::EnterFacilityPlacement(int32_t type) {
    GameEngine::GetInstance().EnterFacilityPlacement(type);
}

void GameArchitectServices::EnterLandscapingZoneMode(void* type, int32_t flag) {
    // The cast is unchecked, so the caller must pass a pointer that was a LandscapingInfo before
    // it became void.
    GameEngine::GetInstance().EnterLandscapingZoneMode(static_cast<const LandscapingInfo*>(type), flag);
}

void GameArchitectServices::EnterCranePlacement(const std::string& model, const std::string& name, int32_t panelValue) {
    GameEngine::GetInstance().EnterCranePlacement(model, name, panelValue);
}

void GameArchitectServices::EnterItemPlacement(int32_t type, int16_t width) {
    // Items are placed by the engine's linking mode, hence the different name.
    GameEngine::GetInstance().EnterLinkingPlacement(type, width);
}

} // namespace Build

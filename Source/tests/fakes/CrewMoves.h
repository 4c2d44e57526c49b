#pragma once
// A crew's rally point moved as the player moves it (a right click with the
// crew selected, or its icon dropped on a floor's row of the lift), by the
// message those post.
#include <cstdint>
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Geometry/Rectangle.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Scene/GameScene.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Messenger.h"

namespace GameTests {

// The crew's rally point moved to the world point.
inline void MoveCrewTo(uint8_t crew, const Build::GameScene::Point& point) {
    Build::CrewMessage moved(Build::MSG_CREW_MOVED);
    moved.rallyCrew = crew;
    moved.action = 0;
    moved.point = point;
    Tarnwick::Messenger::GetInstance().Post(moved);
}

// Its rally point on the plot's middle, on the building (a crew works where it rallies).
inline void MoveCrewOntoThePlot(uint8_t crew, const Build::Rectangle& plot) {
    Build::GameScene& scene = Build::GameScene::GetInstance();
    MoveCrewTo(crew, scene.GetBlockCentre(Build::GridPosition(int16_t((plot.x0 + plot.x1) / 2), scene.GetGroundFloor(),
                                                              int16_t((plot.z0 + plot.z1) / 2)),
                                          false));
}

// Its rally block taken to the floor.
inline void MoveCrewToFloor(Build::CrewManagement& crews, uint8_t crew, int16_t floor) {
    Build::GridPosition block = crews.GetCrew(crew).GetRallyBlock();
    block.floor = floor;
    MoveCrewTo(crew, Build::GameScene::GetInstance().GetBlockCentre(block, false));
}

} // namespace GameTests

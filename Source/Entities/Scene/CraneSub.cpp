/*
 * Hangs a crane element that has no parent under the ground floor's node, restoring its position
 * after the move.
 */
#include "Entities/Scene/CraneSub.h"
#include "Construction/ISiteScene.h"

namespace Build {

bool CraneSub::UpdateFrame() {
    if (!GetParent()) {
        const Point3 position = GetPosition();
        DetachFromFloors();
        MoveToFloor(ISiteScene::Get().GetGroundFloor());
        SetPosition(position);
    }
    return ActorEx::UpdateFrame();
}

} // namespace Build

#include "Core/Input/SceneLegoPreviewTarget.h"
#include "Construction/Scene/Lego.h"
#include "Core/Scene/GameScene.h"

namespace Build {

// The cells are made where the tracing asks for them; their current and
// preview components come with the building scene's cells.

SceneLegoPreviewTarget& SceneLegoPreviewTarget::Get() {
    static SceneLegoPreviewTarget target;
    return target;
}

void SceneLegoPreviewTarget::SetPreviewComponent(const GridPosition& block, int32_t layer, int32_t, LegoComponentType,
                                                 LegoDirection) {
    GameScene::GetInstance().GetPartitionNode(block, layer);
}

void SceneLegoPreviewTarget::CancelPreview(const GridPosition& block, int32_t layer) {
    GameScene::GetInstance().GetPartitionNode(block, layer);
}

void SceneLegoPreviewTarget::CommitPreview(const GridPosition& block, int32_t layer) {
    GameScene::GetInstance().FindPartitionNode(block, layer);
}

void SceneLegoPreviewTarget::Clear(const GridPosition& block, int32_t layer) {
    GameScene::GetInstance().GetPartitionNode(block, layer);
}

} // namespace Build

/*
 * Passes each preview call on to the lego cell that the game scene holds for the block and layer,
 * keeping no state of its own.
 */
#include "Core/Input/SceneLegoPreviewTarget.h"
#include "Construction/Scene/Lego.h"
#include "Core/Scene/GameScene.h"

namespace Build {

SceneLegoPreviewTarget& SceneLegoPreviewTarget::Get() {
    // Created at the first call and shared by the callers from then on.
    static SceneLegoPreviewTarget target;
    return target;
}

void SceneLegoPreviewTarget::SetPreviewComponent(const GridPosition& block, int32_t layer, int32_t blueprint,
                                                 LegoComponentType type, LegoDirection direction) {
    Lego& lego = GameScene::GetInstance().GetPartitionNode(block, layer);
    // A cell previewed again (strips may share a corner) shows the new preview alone.
    if (lego.GetPreviewComponent()) lego.CancelPreview();
    lego.SetPreviewComponent(blueprint, type, direction);
}

void SceneLegoPreviewTarget::CancelPreview(const GridPosition& block, int32_t layer) {
    GameScene::GetInstance().GetPartitionNode(block, layer).CancelPreview();
}

void SceneLegoPreviewTarget::CommitPreview(const GridPosition& block, int32_t layer) {
    // Unlike the other calls, this one looks the cell up with a search that may find nothing, and
    // then there is nothing to commit.
    if (Lego* lego = GameScene::GetInstance().FindPartitionNode(block, layer)) lego->CommitPreview();
}

void SceneLegoPreviewTarget::Clear(const GridPosition& block, int32_t layer) {
    GameScene::GetInstance().GetPartitionNode(block, layer).Clear();
}

} // namespace Build

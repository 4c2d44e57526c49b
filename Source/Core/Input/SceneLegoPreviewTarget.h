/*
 * Offers the preview interface on top of the game scene's cells. The class holds no data, so
 * callers can share the one instance that Get returns.
 */
#pragma once
#include "Core/Input/ILegoPreviewTarget.h"

namespace Build {

// The previews of the game scene's lego cells.
class SceneLegoPreviewTarget : public ILegoPreviewTarget {
public:
    static SceneLegoPreviewTarget& Get();

    void SetPreviewComponent(const GridPosition& block, int32_t layer, int32_t blueprint, LegoComponentType type,
                             LegoDirection direction) override;
    void CancelPreview(const GridPosition& block, int32_t layer) override;
    void CommitPreview(const GridPosition& block, int32_t layer) override;
    void Clear(const GridPosition& block, int32_t layer) override;
};

} // namespace Build

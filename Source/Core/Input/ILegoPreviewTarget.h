#pragma once
#include <cstdint>
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Lego/LegoDirection.h"

namespace Build {

// The lego cells the tracing modes preview on, by block and room layer.
class ILegoPreviewTarget {
public:
    virtual ~ILegoPreviewTarget() = default;

    // Shows the component over the cell's current one, making the cell when missing.
    virtual void SetPreviewComponent(const GridPosition& block, int32_t layer, int32_t blueprint,
                                     LegoComponentType type, LegoDirection direction) = 0;
    // The preview goes and the current component shows again; a missing cell is made.
    virtual void CancelPreview(const GridPosition& block, int32_t layer) = 0;
    // The preview becomes the current component; nothing on a cell that does not exist.
    virtual void CommitPreview(const GridPosition& block, int32_t layer) = 0;
    // The current component goes and the preview is forgotten; a missing cell is made.
    virtual void Clear(const GridPosition& block, int32_t layer) = 0;
};

} // namespace Build

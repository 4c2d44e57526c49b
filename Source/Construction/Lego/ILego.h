#pragma once
#include <cstdint>
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Lego/LegoDirection.h"

namespace Build {

class ILegoComponent;

// A lego cell of the building scene as the site geometry paints it: one cell
// of one room layer, with its components, its optional current component (the
// cell's main content) and its optional preview. The scene's lego node
// implements it; the protocol behind these calls is the node's.
class ILego {
public:
    virtual ~ILego() = default;

    // What the site code that uses the cell writes into it.
    virtual void SetSubtype(int32_t subtype) = 0;
    virtual void SetSettledTag(int32_t tag) = 0;

    // The component of that kind and direction, created (and shown) when missing.
    virtual ILegoComponent* GetOrCreateComponent(LegoComponentType kind, LegoDirection direction) = 0;
    // Makes that component the current one, shown alone.
    virtual void SetComponent(int32_t tag, LegoComponentType kind, LegoDirection direction) = 0;
    // Shows that component as a preview over the current one.
    virtual void SetPreviewComponent(int32_t tag, LegoComponentType kind, LegoDirection direction) = 0;
    // Null when the cell has none.
    virtual ILegoComponent* GetCurrentComponent() = 0;
    virtual ILegoComponent* GetPreviewComponent() = 0;
};

} // namespace Build

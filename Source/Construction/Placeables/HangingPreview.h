#pragma once
#include <functional>
#include <memory>
#include "Construction/Placeables/IPlacable.h"

namespace Build {

// The one-cell preview of a hoist or a discharge spout that the player hangs
// against the building: where it may go and what its placement does are the
// placing mode's, which it asks through its two hooks.
class HangingPreview : public IPlacable {
public:
    struct Hooks {
        std::function<bool()> isValid;
        std::function<void()> placed;
    };

    // One cell at the corner, with the default plan meshes on the layer.
    HangingPreview(const GridPosition& corner, int32_t layer, Hooks hooks);
    HangingPreview(const HangingPreview& other) = default;

    std::unique_ptr<IPlacable> Clone() const override { return std::make_unique<HangingPreview>(*this); }
    bool IsPlacementValid() override { return m_hooks.isValid && m_hooks.isValid(); }
    void OnPlaced() override {
        if (m_hooks.placed) m_hooks.placed();
    }

private:
    Hooks m_hooks;
};

} // namespace Build

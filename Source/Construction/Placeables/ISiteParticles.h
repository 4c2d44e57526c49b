#pragma once
#include <cstdint>
#include "Construction/Geometry/GridPosition.h"
#include "Tools/Vector.h"

namespace Build {

// A particle system shown over one lego cell of the site, its emitters off
// while it is not shown; the game's scene makes it (ISiteScene::CreateParticles)
// from a template of the graphics engine.
class ISiteParticles {
public:
    virtual ~ISiteParticles() = default;

    // Scaled to the size on every axis and hung beside the lego of the cell on
    // the room layer, half the size before its centre on x and z, emitting.
    virtual void ShowAt(const GridPosition& cell, int32_t roomLayer, float size) = 0;
    // Hung beside the lego of the cell on the room layer, moved from it by the
    // offset (world units), its emitters sized to the box, emitting.
    virtual void ShowOver(const GridPosition& cell, int32_t roomLayer, const Tarnwick::Vector3D<float>& offset,
                          const Tarnwick::Vector3D<float>& box) = 0;
    // Taken off its node, its emitters switched off.
    virtual void Hide() = 0;
    virtual bool IsShown() const = 0;
};

} // namespace Build

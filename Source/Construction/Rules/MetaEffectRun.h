#pragma once
// What one application of a MetaEffect works with; shared by the files of its execution.
#include <memory>
#include <string>
#include "Construction/Rules/BuildingEffects.h"
#include "Construction/Rules/EffectContext.h"
#include "Construction/Rules/MetaEffect.h"

namespace Build {

struct MetaEffect::Run {
    const EffectContext& context;
    BuildingEffects site;
    // The effect floor, the room layer drawn on and the preview flag.
    int16_t floor = 0;
    int32_t layer = 0;
    bool preview = false;
    bool entrance = true;
    std::string material;
    // The owning job's direction code; 8 without one.
    int32_t jobDirection = 8;
    // The meta task places its tiles on internal walls.
    bool internalWalls = false;

    explicit Run(const EffectContext& c) : context(c) {}
    const Tile& tile() const { return context.tile; }
    bool live() const { return !preview; }
};

} // namespace Build

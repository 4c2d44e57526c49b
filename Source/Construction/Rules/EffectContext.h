#pragma once
#include <cstdint>
#include <memory>
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Geometry/Tile.h"

namespace Build {

class SubTask;

// What one application of an effect works on: the finished (or previewed)
// sub-task and its tile, the floor and floor span its job gives, and the run:
// mode 9 changes the building, any other mode draws a preview into that room
// layer. A value type, passed whole to MetaEffect::Apply.
struct EffectContext {
    static constexpr int32_t LiveMode = 9;

    EffectContext() : tile(-1) {}

    std::shared_ptr<SubTask> subTask;
    Tile tile;
    // The task's effect floor (work floor, work and effect modifiers).
    int16_t floor = 0;
    // The job's floor span, in floors.
    int16_t floorSpan = 0;
    int32_t mode = LiveMode;
    int32_t choiceSet = NameRegistry::NoChoiceSet;
    bool preview = false;
};

} // namespace Build

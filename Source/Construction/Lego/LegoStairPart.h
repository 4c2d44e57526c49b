#pragma once

namespace Build {

// A point of a stair's path through a component, relative to it.
struct LegoStairPart {
    float position[3] = {0.f, 0.f, 0.f};
    bool isStair = false;
};

} // namespace Build

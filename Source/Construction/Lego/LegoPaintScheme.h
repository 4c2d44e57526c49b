#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Lego/LegoDirection.h"

namespace Build {

class ILego;

// How a zone's outline is painted with lego components: per orientation group
// (0 inner and none, 1 sides, 2 convex corners, 3 concave corners) which
// component to put where and how, and per orientation code an offset from the
// cell to the lego that is painted. Everything is zero in a new scheme.
struct LegoPaintScheme {
    // How ApplyLegoComponent puts the component.
    enum Mode : int32_t { GetOrCreate = 0, SetAsCurrent = 1, Preview = 2 };

    using GroupTable = std::array<int32_t, 4>;

    GroupTable tag{};
    GroupTable subtype{};
    GroupTable componentType{}; // LegoComponentType
    GroupTable roomLayer{};
    GroupTable mode{};
    std::array<std::string, 4> texture;
    std::array<GridPosition, 13> offset{};
};

// Puts a component of the kind and direction on the lego in the given mode and,
// when a texture is named, textures the whole component. A kind past the last
// one or a direction of 9 or more changes nothing, not even the subtype.
void ApplyLegoComponent(ILego& lego, int32_t mode, int32_t tag, int32_t subtype, LegoComponentType kind,
                        LegoDirection direction, const std::string& texture);

} // namespace Build

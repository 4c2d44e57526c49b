#pragma once
#include <cstdint>
#include <string>

namespace Build {

// The kind of a lego component, 1 to 660; the numbers, not the names, are
// saved and compared.
using LegoComponentType = int32_t;

namespace LegoKind {
constexpr LegoComponentType NoKind = 0;
#define LEGO_KIND(name, number) constexpr LegoComponentType name = number;
#include "Construction/Lego/LegoComponentKinds.def"
#undef LEGO_KIND
constexpr LegoComponentType Last = Wall_Roof;
// One past the last kind: no component at all.
constexpr LegoComponentType NoComponent = Last + 1;
} // namespace LegoKind

// The kind of that exact name (case included); 0 for any other text.
LegoComponentType GetLegoComponentTypeFromString(const std::string& name);

// The kind shown on `floor` for a component of `kind`, `referenceFloor` being
// the site's ground floor: some kinds have a variant away from it.
LegoComponentType GetComponentTypeForFloor(LegoComponentType kind, int16_t floor, int16_t referenceFloor);

} // namespace Build

#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include "Tools/Vector.h"

// Names and numbers fixed for the whole program: text ids of site checks, the
// empty sector type, selection-mark meshes, the vehicle model type, and the
// tables that turn the words of the special-area and landscaping files into
// the numbers a special area holds.
namespace Build {

// Text ids: the digits at the end select the text resource.
// "%number" sectors of a type against its "%required" needed_quantity.
inline constexpr const char* NeededQuantityTextId = "_1632";
// The same for one floor, against needed_quantity_by_floor.
inline constexpr const char* NeededQuantityByFloorTextId = "_2096";
// Title of the root item of the excavation check list, and the default of its items.
inline constexpr const char* ExcavationCheckTitleTextId = "_2088";
// Titles of the external-linking items, by the linking type they ask for.
inline constexpr const char* ExternalLinkingCheckTextIds[2] = {"1915", "1917"};

inline constexpr const char* EmptySectorTypeName = "SectorEmpty";
inline constexpr const char* SelectionMarkMesh = "SelectionMark.mesh";       // at a selected worker
inline constexpr const char* SelectionMarkBigMesh = "SelectionMarkBig.mesh"; // at a selected vehicle
inline constexpr const char* VehicleModelTypeName = "vehicle";

// Ordered by byte-wise comparison of the names; look-ups match the whole name, case included.
using NameTable = std::map<std::string, int32_t>;

// Special-area kinds: the kind of a special area, the key of its catalogue entry.
extern const NameTable SpecialAreaKindByName;
// legoSubType words of SPECIAL_AREA: the special area's lego subtype.
extern const NameTable SpecialAreaSubtypeByName;
// legoComponentType words of SPECIAL_AREA: the special area's lego component type.
extern const NameTable SpecialAreaMarkByName;

std::optional<int32_t> LookUp(const NameTable& table, const std::string& name);

// Scales a vector of positive length to length 1; the zero vector stays as it is.
void NormalizeVector2(Tarnwick::Vector<float>& v);

} // namespace Build

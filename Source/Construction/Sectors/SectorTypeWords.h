#pragma once
#include <cstdint>
#include <string>

// The word tables of a SECTOR element besides its category, each closed by "end".
namespace Build {

// How a sector is made: traced cell by cell, or placed as one item of a fixed size.
using SectorGeometry = int32_t;
namespace SectorGeometries {
constexpr SectorGeometry VariableSize = 0;
constexpr SectorGeometry FixedSize = 1;
extern const char* const Names[]; // "variablesize", "fixedsize", "end"
} // namespace SectorGeometries

// What the floor above gets of a sector of the type.
using StackPolicy = int32_t;
namespace StackPolicies {
constexpr StackPolicy None = 0;
constexpr StackPolicy SideEffect = 1;
constexpr StackPolicy Auto = 2;
constexpr StackPolicy NotErasable = 3;
extern const char* const Names[]; // "none", "side_effect", "auto", "not_erasable", "end"
} // namespace StackPolicies

// The floors a type concerns: each word of affect_floor stands for a bit mask.
namespace FloorSelections {
extern const char* const Names[]; // "lowest", "under_ground", "ground", "above_ground", "highest", "all_floor", "end"
extern const int32_t Masks[];     // 1, 2, 4, 8, 16, 31
// The mask of a word; Toolbox::ConversionError for any other.
int32_t MaskFromWord(const std::string& word);
} // namespace FloorSelections

// The opening a connexion asks for between two sector types.
using ConnexionType = int32_t;
namespace ConnexionTypes {
constexpr ConnexionType Door = 0;
constexpr ConnexionType Window = 1;
extern const char* const Names[]; // "door", "window", "end"
} // namespace ConnexionTypes

} // namespace Build

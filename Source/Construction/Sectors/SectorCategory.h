#pragma once
#include <cstdint>
#include <string>

namespace Build {

// What a sector type is for; written in files by name and kept as the index.
using SectorCategory = int32_t;

namespace SectorCategories {
constexpr SectorCategory Communication = 0;
constexpr SectorCategory Public = 1;
constexpr SectorCategory Employee = 2;
constexpr SectorCategory Service = 3;
constexpr SectorCategory Home = 4;
constexpr SectorCategory Technic = 5;
constexpr SectorCategory Security = 6;
constexpr SectorCategory Roofs = 7;
constexpr SectorCategory Empty = 8;
// No category: the index of the closing "end".
constexpr SectorCategory None = 9;
constexpr int Count = 9;

// "SectorCommunication" ... "SectorEmpty", then "end".
extern const char* const Names[];
} // namespace SectorCategories

// The index of a category name; any other text (and "end") logs a warning and gives None.
SectorCategory GetCategoryFromString(const std::string& name);
// "end" for None and for any index outside the table.
const char* GetCategoryName(SectorCategory category);
// The lego tag of a category's marks: 8, 9, 10, 11, 12, 14, 15 and 0 for the
// categories 0 to 7, and 15 for the empty sectors, as the empty marks of the
// building zones carry; 0 beyond.
int32_t GetSectorCategoryTag(SectorCategory category);

} // namespace Build

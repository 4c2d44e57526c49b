#pragma once
#include <cstdint>

namespace Build {

// Every version of the save format that changed what a record holds, named
// for what it added. A record gates a field on the version it came with:
// `if (s.GetVersion() >= SaveVersion::BudgetHourRemainder)`. Never renumber;
// a new field gets a new version and a new name here.
namespace SaveVersion {

// The version this program writes.
constexpr uint32_t Current = 99;

// A supply area keeps the cells where it may grow.
constexpr uint32_t SupplyAreaGrowthCells = 30;
// The sector mode keeps its zones outside the floor, of the balconies and of the trace,
constexpr uint32_t SectorModeZones = 47;
// the zone where erasing is refused,
constexpr uint32_t SectorModeClearAreaZone = 49;
// and whether the floor shown is the one being designed.
constexpr uint32_t SectorModeEditable = 56;
// A placeable item keeps its size before quarter turns.
constexpr uint32_t PlacableUnrotatedSize = 44;
// The building manager keeps the need for special areas,
constexpr uint32_t BuildingSpecialAreaNeed = 22;
// the state of the clearing of the floors,
constexpr uint32_t BuildingClearingState = 28;
// and the floors the advisors add to the building's allowance.
constexpr uint32_t BuildingBonusFloors = 97;

} // namespace SaveVersion

} // namespace Build

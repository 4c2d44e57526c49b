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

// A storage area unit says whether its stack shows expiry particles.
constexpr uint32_t StorageUnitParticles = 12;
// The delivery area keeps the place of its next arrival,
constexpr uint32_t DeliveryAreaArrivalCounter = 29;
// and the cells of its margins.
constexpr uint32_t DeliveryAreaMarginZone = 55;
// A supply area keeps the cells it may grow on.
constexpr uint32_t SupplyAreaGrowthCells = 30;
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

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

// A placeable item keeps its size before quarter turns.
constexpr uint32_t PlacableUnrotatedSize = 44;
// The building manager keeps the need for special areas,
constexpr uint32_t BuildingSpecialAreaNeed = 22;
// the state of the clearing of the floors,
constexpr uint32_t BuildingClearingState = 28;
// and the floors the advisors add to the building's allowance.
constexpr uint32_t BuildingBonusFloors = 97;

// A sub-task's handling node keeps which materials are on their way to it.
constexpr uint32_t SubTaskNodeDeliveryFlags = 27;
// A schema keeps its work per floor (as reals until whole amounts came),
constexpr uint32_t SchemaFloorWork = 38;
// keeps its done work alone, as a real, in this version only,
constexpr uint32_t SchemaDoneWorkAlone = 57;
// records that its tasks started,
constexpr uint32_t SchemaTasksStarted = 63;
// and that it registered its material needs.
constexpr uint32_t SchemaNeedsRegistered = 64;
// Schemas, tasks and sub-tasks count their work in whole amounts.
constexpr uint32_t WholeWorkAmounts = 58;
// A sub-task keeps the choice set its effects read.
constexpr uint32_t SubTaskChoiceSet = 86;

} // namespace SaveVersion

} // namespace Build

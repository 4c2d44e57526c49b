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

// The in-game interface keeps whether the world-attached widgets are shown,
constexpr uint32_t InterfaceAttachedWidgetsShown = 54;
// whether the window that offers to end the project is open,
constexpr uint32_t InterfaceTerminateWindow = 83;
// and the states of its two display switches.
constexpr uint32_t InterfaceDisplaySwitches = 93;
// The control bar's work bar keeps its size.
constexpr uint32_t WorkBarSize = 62;

} // namespace SaveVersion

} // namespace Build

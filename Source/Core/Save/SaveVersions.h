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

} // namespace SaveVersion

} // namespace Build

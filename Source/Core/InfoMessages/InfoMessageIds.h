#pragma once
#include <cstdint>

namespace Build {

// The info messages the game sends itself, by advisor: id, when it is sent.
// Ids count per advisor; the catalogue (Configuration/InfoMessages.xml) gives
// each its text.
namespace InfoMessageId {

// The project advisor's (AdvisorProject).
constexpr int32_t ProjectNoMoneyLeft = 1; // the budget's money is 0 or less
constexpr int32_t ProjectTimeOver = 2;    // the project's working days have run out

} // namespace InfoMessageId

} // namespace Build

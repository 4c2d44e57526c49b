/*
 * Defines the shared infinite cost, whose 0 value comparisons ignore.
 */
#include "Mechanics/Logistics/Handling/HandlingCost.h"

namespace Build {

const HandlingCost HandlingCost::Unreachable(0.0f, true);

} // namespace Build

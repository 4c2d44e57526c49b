/*
 * Gives info messages their time, from the wallClock hook or else the system clock, through one
 * shared instance.
 */
#include "Core/InfoMessages/InfoMessageServices.h"
#include <ctime>

namespace Build {

int64_t InfoMessageServices::Now() const { return wallClock ? wallClock() : int64_t(std::time(nullptr)); }

InfoMessageServices& InfoMessageServices::Get() {
    static InfoMessageServices services;
    return services;
}

} // namespace Build

/*
 * Keeps one shared set of services, built on first use, and turns an unset logistics pointer into
 * an error carrying the caller's text.
 */
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Tools/Error.h"

namespace Build {

LogisticsServices& LogisticsServices::Get() {
    static LogisticsServices services;
    return services;
}

Logistics& LogisticsServices::RequireLogistics(const char* what) const {
    if (!logistics) throw TARNWICK_ERROR(Tarnwick::Error, std::string(what) + " needs the level's logistics");
    return *logistics;
}

} // namespace Build

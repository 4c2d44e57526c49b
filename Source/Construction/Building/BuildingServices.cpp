/*
 * Keeps one shared set of interface callbacks, created on first use.
 */
#include "Construction/Building/BuildingServices.h"

namespace Build::BuildingConstruction {

BuildingServices& BuildingServices::Get() {
    static BuildingServices services;
    return services;
}

} // namespace Build::BuildingConstruction

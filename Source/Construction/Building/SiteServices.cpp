/*
 * Holds the one set of service callbacks, made on first use.
 */
#include "Construction/Building/SiteServices.h"

namespace Build {

SiteServices& SiteServices::Get() {
    static SiteServices services;
    return services;
}

} // namespace Build

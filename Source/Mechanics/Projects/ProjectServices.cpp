/*
 * Holds the one set of services that all callers share.
 */
#include "Mechanics/Projects/ProjectServices.h"

namespace Build {

ProjectServices& ProjectServices::Get() {
    static ProjectServices services;
    return services;
}

} // namespace Build

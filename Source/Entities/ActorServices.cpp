/*
 * Holds the one shared service table, built on first use.
 */
#include "Entities/ActorServices.h"

namespace Build {

ActorServices& ActorServices::Get() {
    static ActorServices services;
    return services;
}

} // namespace Build

/*
 * Holds the single process-wide look-up table, built on the first call.
 */
#include "Core/Save/ReferenceLookups.h"

namespace Build {

ReferenceLookups& ReferenceLookups::Get() {
    static ReferenceLookups lookups;
    return lookups;
}

} // namespace Build

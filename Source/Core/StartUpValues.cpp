/*
 * Holds the one set of start-up values, made with its defaults on first use.
 */
#include "Core/StartUpValues.h"

namespace Build {

StartUpValues& StartUpValues::Get() {
    static StartUpValues values;
    return values;
}

} // namespace Build

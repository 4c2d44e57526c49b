/*
 * Keeps an unowned pointer to the installed services, with a static do-nothing object as fallback,
 * so Get never dereferences null.
 */
#include "Construction/Sectors/ISectorServices.h"

namespace Build {

namespace {
ISectorServices g_none;
ISectorServices* g_installed = &g_none;
} // namespace

ISectorServices& ISectorServices::Get() { return *g_installed; }

void ISectorServices::Install(ISectorServices* services) { g_installed = services ? services : &g_none; }

} // namespace Build

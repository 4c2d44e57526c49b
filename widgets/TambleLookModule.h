#pragma once
#include <CEGUI/FactoryModule.h>
#include <CEGUI/String.h>

// The entry CEGUI calls for each type name that a scheme lists for this module:
// adds the module's factory of that type to CEGUI's window factory manager.
extern "C" void registerFactory(const CEGUI::String& typeName);

// CEGUI 0.8 reaches a window set through this factory module; each of its
// registerers goes through registerFactory.
extern "C" CEGUI::FactoryModule& getWindowFactoryModule();

namespace CEGUI {
namespace TambleLook {
// The 52 registered type names, in the order registerFactory tests them.
const char* const* GetTypeNames(size_t& count);
} // namespace TambleLook
} // namespace CEGUI

/*
 * Finds a layer number by a word's place in the table, so the words must keep the order of the
 * RoomLayer constants: "markers", at index 2, is Markers.
 */
#include "Construction/Scene/RoomLayer.h"
#include "Tools/Toolbox.h"

namespace Build {

namespace {
const char* const LayerWords[] = {"default", "decoration", "markers", "blueprint",       "building",
                                  "future",  "material",   "actor",   "actorDecoration", "end"};
}

int32_t GetRoomLayerFromString(const std::string& word) { return Toolbox::GetEnumFromString(LayerWords, word); }

} // namespace Build

#pragma once
#include <cstdint>
#include <string>

namespace Build {

// The display layers of a floor of the building scene; the number is the
// room's key and its saved value.
namespace RoomLayer {
constexpr int32_t Default = 0;
constexpr int32_t Decoration = 1;
constexpr int32_t Markers = 2;
constexpr int32_t Blueprint = 3;
constexpr int32_t Building = 4;
constexpr int32_t Future = 5;
constexpr int32_t Material = 6;
constexpr int32_t Actor = 7;
constexpr int32_t ActorDecoration = 8;
} // namespace RoomLayer

// The layer of a configuration word ("default" to "actorDecoration"); any
// other word throws the name table's conversion error.
int32_t GetRoomLayerFromString(const std::string& word);

} // namespace Build

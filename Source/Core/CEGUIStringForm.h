#pragma once
#include <string>

namespace Tarnwick {
class Serializer;
}

namespace Build {

// A player-visible text in the save stream as the interface keeps it: between
// the marks "CEGUIString" and "EndCEGUIString", its length in bytes with the
// terminating zero (4 bytes), then its UTF-8 bytes and the zero.
void SerializeCEGUIString(Tarnwick::Serializer& serializer, std::string& utf8);

} // namespace Build

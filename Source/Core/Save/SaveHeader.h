#pragma once
#include <cstdint>
#include <string>
#include "Core/Save/SaveVersions.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

// The head of a save game or a profile file, after the version: the marks
// switch (from version 73 on), the kind and two texts (the level and the
// project of a game save, empty in a profile file).
struct SaveHeader {
    enum Kind : uint8_t { GameSave = 0, ProfileFile = 1 };
    static constexpr uint32_t Version = SaveVersion::Current;
    // The longest header text a file may hold.
    static constexpr uint32_t MaxTextLength = 1024;

    uint8_t kind = GameSave;
    std::string level;
    std::string project;

    // Writes the marks switch, turns marks on or off, then the header.
    void Write(Tarnwick::Serializer& serializer, bool marks);
    // Reads the switch as the version has it (none before 73: marks on, but for
    // version 72, whose files have none), then the header. A version above
    // this program's, a switch or kind other than 0 and 1, or a text longer
    // than the bound is refused with Serializer::InvalidStream.
    void Read(Tarnwick::Serializer& serializer);
};

} // namespace Build

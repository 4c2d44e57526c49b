#pragma once

namespace Tarnwick {
class Serializer;
}

namespace Build {

class ISectorInfo;

// A reference to a sector type in a save: its index in the current project's
// list between two "SectorInfo" marks, 0xdeadbeef for none. An index the
// project does not hold, or no current project, makes the stream invalid.
void SerializeSectorInfoRef(Tarnwick::Serializer& serializer, ISectorInfo*& type);

} // namespace Build

/*
 * Writes and reads the head of a save or profile file. The version decides whether a marks byte is
 * present, and marks are switched before the kind and texts are read, so that both sides treat the
 * rest alike.
 */
#include "Core/Save/SaveHeader.h"
#include "Core/Save/SaveVersions.h"
#include "Serializer.h"

namespace Build {

namespace {
void Text(Tarnwick::Serializer& s, std::string& text) {
    if (!s.IsReading()) {
        s.ReadWriteString(text);
        return;
    }
    uint32_t length = 0;
    s.SerializeInt(length);
    // The bound is tested before the string is sized from the stream: 1024 passes, 1025 is
    // refused.
    if (length > SaveHeader::MaxTextLength) s.Refuse("A header text of " + std::to_string(length) + " bytes");
    s.RequireCount(length, 1, "header text");
    text.assign(length, '\0');
    if (length) s.ReadWrite(&text[0], length);
}
} // namespace

void SaveHeader::Write(Tarnwick::Serializer& s, bool marks) {
    s.SerializeMarksFlag(marks);
    s.SerializeByte(kind);
    s.ReadWriteString(level);
    s.ReadWriteString(project);
}

void SaveHeader::Read(Tarnwick::Serializer& s) {
    const uint32_t version = s.GetVersion();
    // Older versions go on to the branches below; a newer one stops before any further byte is
    // read.
    if (version > Version) s.Refuse("A header of version " + std::to_string(version));
    if (version >= Tarnwick::Serializer::MarksFlagVersion) {
        uint8_t marks = 0;
        s.SerializeByte(marks);
        if (marks > 1) s.Refuse("A header's marks switch of " + std::to_string(marks));
        s.SetMarksEnabled(marks == 1);
    } else {
        s.SetMarksEnabled(version != SaveVersion::Unmarked);
    }
    s.SerializeByte(kind);
    if (kind > ProfileFile) s.Refuse("A header kind of " + std::to_string(kind));
    Text(s, level);
    Text(s, project);
}

} // namespace Build

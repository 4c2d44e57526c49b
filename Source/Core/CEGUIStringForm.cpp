/*
 * Writes or reads one text, the serializer deciding which way the bytes go.
 */
#include "Core/CEGUIStringForm.h"
#include "Serializer.h"

namespace Build {

void SerializeCEGUIString(Tarnwick::Serializer& serializer, std::string& utf8) {
    serializer.Mark("CEGUIString");
    uint32_t length = uint32_t(utf8.size() + 1);
    serializer.SerializeInt(length);
    if (serializer.IsWriting()) {
        serializer.ReadWrite(const_cast<char*>(utf8.c_str()), length);
    } else {
        // The count is checked before a buffer of that size is allocated. A length of 0 reads no
        // bytes and gives an empty text.
        serializer.RequireCount(length, 1, "interface text");
        std::string bytes(length, '\0');
        if (length) serializer.ReadWrite(&bytes[0], length);
        // The text ends at its terminator.
        utf8.assign(bytes.c_str());
    }
    serializer.Mark("EndCEGUIString");
}

} // namespace Build

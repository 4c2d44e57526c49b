#pragma once
// What the XML readers are measured against: expat alone with callbacks that
// do nothing, on the whole file read into its buffer at once.
#include <expat.h>
#include <string>
#include "Tools/Stream.h"

// False when expat finds the file malformed.
inline bool ParseWithExpatAlone(const std::string& file) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetElementHandler(
        parser, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
    XML_SetCharacterDataHandler(parser, [](void*, const XML_Char*, int) {});
    Tarnwick::Stream stream;
    stream.Open(file, Tarnwick::Stream::ReadMode);
    const long size = stream.GetSize();
    void* buffer = XML_GetBuffer(parser, static_cast<int>(size));
    stream.ReadWrite(buffer, static_cast<size_t>(size));
    stream.Close();
    const bool parsed = XML_ParseBuffer(parser, static_cast<int>(size), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return parsed;
}

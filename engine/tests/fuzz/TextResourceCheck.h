#pragma once
// The text resources on any file: read or refused without harm, and every id
// the file names can be asked for, alone or through a widget's name.
#include <algorithm>
#include <boost/lexical_cast.hpp>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include "FuzzSupport.h"
#include "Text/TextResourceReader.h"
#include "Text/UnicodeString.h"
#include "Tools/Error.h"

namespace FuzzChecks {
namespace TextResourceCase {

using namespace Tarnwick;

// The digits of every id="..." in the input, as the file writes them.
inline std::vector<std::string> NamedIds(const uint8_t* data, size_t size) {
    std::vector<std::string> ids;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (size_t at = text.find("id=\""); at != std::string::npos; at = text.find("id=\"", at + 1)) {
        size_t end = text.find('"', at + 4);
        if (end == std::string::npos) break;
        ids.push_back(text.substr(at + 4, std::min<size_t>(end - at - 4, 24)));
    }
    return ids;
}

inline void Ask(const TextResourceReader& reader, const std::string& id) {
    try {
        reader.GetTextForWidget(UnicodeString("Widget_" + id));
    } catch (const TextResourceReader::BadID&) {}
    uint32_t number = 0;
    if (!boost::conversion::try_lexical_convert(id, number)) return;
    try {
        UnicodeString text = reader.GetText(number);
        const char* utf8 = text.GetUtf8();
        FuzzSupport::Check(!utf8 || std::strlen(utf8) >= text.GetLength(), "a text shorter than its code points");
    } catch (const TextResourceReader::BadID&) {}
}

} // namespace TextResourceCase

inline void CheckTextResource(const uint8_t* data, size_t size) {
    using namespace TextResourceCase;
    const std::string path = FuzzSupport::WriteInput("locatedTexts.xml", data, size);
    TextResourceReader reader;
    try {
        reader.Load(path);
    } catch (const boost::bad_lexical_cast&) {
        // an id that is no number leaves the load, as the start-up expects
        return;
    }
    for (const std::string& id : NamedIds(data, size)) Ask(reader, id);
    try {
        reader.GetDefinedGlyphs();
    } catch (const Error&) {
        FuzzSupport::Check(!reader.IsLoaded(), "loaded texts without glyphs");
    }
}

} // namespace FuzzChecks

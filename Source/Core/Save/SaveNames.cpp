/*
 * Checks the names of save files and builds paths from them. PathOf validates before it joins the
 * folder and the name, while ThumbnailOf and EndsWith work on any text given.
 */
#include "Core/Save/SaveNames.h"
#include <cctype>
#include "Tools/Error.h"

namespace Build {

namespace {
bool IsNameCharacter(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    // The range test comes first, so the locale cannot let bytes from 0x80 up pass as letters.
    return (u < 0x80 && std::isalnum(u)) || c == '_' || c == '+' || c == ',';
}
} // namespace

bool SaveNames::IsValidBaseName(const std::string& base) {
    if (base.empty() || base.size() > MaxBaseLength) return false;
    for (char c : base)
        if (!IsNameCharacter(c)) return false;
    return true;
}

bool SaveNames::IsValidFileName(const std::string& name) {
    // Splits at the first dot, so "a.b.c" has the extension "b.c" and is refused for its second
    // dot; ".." fails the same way.
    size_t dot = name.find('.');
    if (dot == std::string::npos) return IsValidBaseName(name);
    std::string extension = name.substr(dot + 1);
    if (extension.empty() || extension.size() > 8) return false;
    for (char c : extension) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x80 || !std::isalpha(u)) return false;
    }
    return IsValidBaseName(name.substr(0, dot));
}

std::string SaveNames::PathOf(const std::string& name) {
    if (!IsValidFileName(name))
        throw TARNWICK_ERROR(Tarnwick::Error, "The save name \"" + name +
                                                  "\" is refused: a name has at most 20 letters, digits, '_', '+' or "
                                                  "',', and an extension of letters");
    return std::string(Folder) + "/" + name;
}

std::string SaveNames::ThumbnailOf(const std::string& path) {
    if (path.size() < 4) return path + ".png";
    return path.substr(0, path.size() - 4) + ".png";
}

bool SaveNames::EndsWith(const std::string& name, const std::string& suffix) {
    // The size test must come first, since the subtraction would wrap around for a name shorter
    // than the suffix.
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace Build

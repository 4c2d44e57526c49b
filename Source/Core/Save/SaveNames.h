#pragma once
#include <string>

namespace Build {

// Names of the player's files in the save folder. A name is a base name of
// at most 20 letters, digits, '_', '+' or ',' (what the save screen lets the
// player type), optionally followed by a dot and an extension of letters:
// anything else, such as a separator or "..", could reach outside the folder.
struct SaveNames {
    static constexpr const char* Folder = "Data/Savegame";
    static constexpr size_t MaxBaseLength = 20;

    static bool IsValidBaseName(const std::string& base);
    static bool IsValidFileName(const std::string& name);
    // The name in the save folder; throws Tarnwick::Error for a name that is not valid.
    static std::string PathOf(const std::string& name);
    // The path with its last four characters (the extension) replaced by
    // ".png"; a path too short to have one gets ".png" added.
    static std::string ThumbnailOf(const std::string& path);
    // Case-sensitive, as the game compares its file kinds.
    static bool EndsWith(const std::string& name, const std::string& suffix);
};

} // namespace Build

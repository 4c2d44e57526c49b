#pragma once
#include <algorithm>
#include <cctype>
// The settings reader on any file: it is read or refused without harm; every
// node of what it read is found by its path; and what it writes back reads as
// the same tree.
#include <cstdint>
#include <memory>
#include <string>
#include "FuzzSupport.h"
#include "Settings.h"
#include "Tools/Error.h"
#include "XmlNode.h"

namespace FuzzChecks {
namespace SettingsCase {

using namespace Tarnwick;

// Every node is found under its path with its own text.
inline void CheckPaths(Settings& settings, const XmlNode& node, const std::string& path) {
    const std::string text = settings.GetString(path, "\x01missing");
    FuzzSupport::Check(text == node.GetText(), "the node at " + path + " was not found by its path");
    for (const auto& child : node.GetChildren()) CheckPaths(settings, *child.second, path + "/" + child.first);
}

// Names and leaf texts; the text of a node with children is layout and is not written.
inline void CheckSame(const XmlNode& read, const XmlNode& again, const std::string& path) {
    FuzzSupport::Check(read.GetName() == again.GetName(), "a written node came back under another name at " + path);
    FuzzSupport::Check(read.GetChildren().size() == again.GetChildren().size(),
                       "a written node came back with other children at " + path);
    if (read.GetChildren().empty()) {
        FuzzSupport::Check(read.GetText() == again.GetText(), "a written text came back changed at " + path);
        return;
    }
    auto a = read.GetChildren().begin();
    for (auto b = again.GetChildren().begin(); b != again.GetChildren().end(); ++a, ++b)
        CheckSame(*a->second, *b->second, path + "/" + a->first);
}

} // namespace SettingsCase

inline void CheckSettings(const uint8_t* data, size_t size) {
    using namespace SettingsCase;
    const std::string path = FuzzSupport::WriteInput("Settings.xml", data, size);
    Settings settings(path);
    std::shared_ptr<XmlNode> read;
    try {
        settings.Load(path, read);
    } catch (const Error&) {
        // A file of nothing but blanks stands for a missing one: the game starts on defaults.
        const bool blank = std::all_of(data, data + size, [](uint8_t c) { return std::isspace(c) != 0; });
        FuzzSupport::Check(settings.IsLoaded() == blank,
                           blank ? "an empty file did not start on defaults" : "a file that does not parse was taken");
        FuzzSupport::Check(settings.GetInt("/SETTINGS/GFX/FSAA", 2) == 2, "unloaded settings gave a value");
        return;
    }
    FuzzSupport::Check(settings.IsLoaded() && read, "a file that parses was refused");
    CheckPaths(settings, *read, "/" + read->GetName());
    settings.GetInt("/SETTINGS/GFX/FSAA", 0);
    settings.GetFloat("/SETTINGS/SOUND/MUSIC/VOLUME", 0);
    settings.GetBool("/SETTINGS/GFX/BLOOM", false);

    settings.Save();
    std::shared_ptr<XmlNode> again;
    try {
        settings.Load(path, again);
    } catch (const Error& e) {
        FuzzSupport::Finding("written settings do not parse: " + e.GetMessage());
    }
    CheckSame(*read, *again, "/" + read->GetName());
}

} // namespace FuzzChecks

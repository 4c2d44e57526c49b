#pragma once
#include <string>
#include "Graphics/KeyDetail.h"

namespace Build {

// Where the key shortcuts take the display texts of keys from: the texts of
// the player's language and the characters a key types on the keyboard layout.
class IKeyTexts {
public:
    virtual ~IKeyTexts() = default;
    // The localised text of a text id such as "_1885", UTF-8.
    virtual std::string GetText(const std::string& textId) = 0;
    // What the key types on the current layout, with shift applied when set; may be empty.
    virtual std::string GetKeyCharacters(const Tarnwick::Graphics::KeyDetail& detail) = 0;
};

} // namespace Build

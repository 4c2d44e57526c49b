#pragma once
#include <memory>
#include "Core/Keys/IKeyTexts.h"

namespace Tarnwick::Graphics {
class InputListener;
}

namespace Build {

// Key texts in the running game: the texts of the chosen language, and the
// characters of the input listener's keyboard layout while it exists.
class KeyTextSource : public IKeyTexts {
public:
    explicit KeyTextSource(std::weak_ptr<Tarnwick::Graphics::InputListener> listener);

    std::string GetText(const std::string& textId) override;
    std::string GetKeyCharacters(const Tarnwick::Graphics::KeyDetail& detail) override;

private:
    std::weak_ptr<Tarnwick::Graphics::InputListener> m_listener;
};

} // namespace Build

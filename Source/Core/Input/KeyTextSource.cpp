/*
 * Answers requests for key texts from the localised widget texts and from the input listener's key
 * names.
 */
#include "Core/Input/KeyTextSource.h"
#include <CEGUI/String.h>
#include "Graphics/InputListener.h"
#include "Text/LocalizedWidgetManager.h"

namespace Build {

KeyTextSource::KeyTextSource(std::weak_ptr<Tarnwick::Graphics::InputListener> listener)
    : m_listener(std::move(listener)) {}

std::string KeyTextSource::GetText(const std::string& textId) {
    return Tarnwick::LocalizedWidgetManager::GetInstance().GetTextUtf8(textId);
}

std::string KeyTextSource::GetKeyCharacters(const Tarnwick::Graphics::KeyDetail& detail) {
    // The lock keeps the listener alive for the whole call; once it has been destroyed, the result
    // is an empty string.
    std::shared_ptr<Tarnwick::Graphics::InputListener> listener = m_listener.lock();
    if (!listener) return std::string();
    return listener->GetKeyName(detail).c_str();
}

} // namespace Build

#include "TLSoundification.h"
#include <CEGUI/Window.h>

namespace CEGUI {

TLSoundification* TLSoundification::ms_instance = nullptr;

TLSoundification& TLSoundification::GetInstance() {
    if (!ms_instance) ms_instance = new TLSoundification();
    return *ms_instance;
}

void TLSoundification::Destroy() {
    delete ms_instance;
    ms_instance = nullptr;
}

void TLSoundification::PlaySound(const Window* window, const std::string& soundName) const {
    if (window && window->isEffectiveVisible() && m_hook) m_hook(soundName);
}

} // namespace CEGUI

#pragma once
#include <string>

namespace CEGUI {

class Window;

// The module's only way out to the game: widgets name a sound and the game's
// registered hook plays it.
class TLSoundification {
public:
    using SoundHook = void (*)(const std::string& soundName);

    static TLSoundification& GetInstance();
    static void Destroy();

    // Replaces the hook; a null hook silences the module.
    void RegisterHook(SoundHook hook) { m_hook = hook; }
    // Calls the hook only while the asking window (and every ancestor) is visible.
    void PlaySound(const Window* window, const std::string& soundName) const;

    TLSoundification& operator=(const TLSoundification& other) = default;

private:
    TLSoundification() : m_hook(nullptr) {}
    TLSoundification(const TLSoundification&) = default;

    static TLSoundification* ms_instance;
    SoundHook m_hook;
};

} // namespace CEGUI

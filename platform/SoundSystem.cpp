#include "SoundSystem.h"
#include "SoundSystemOpenAL.h"

namespace Platform {

namespace {
SoundSystem* g_installed = nullptr;
}

SoundSystem& GetSoundSystem() {
    if (g_installed) return *g_installed;
    // Never destroyed: sound outlives every static that may still free samples at exit.
    static SoundSystem* openAL = new SoundSystemOpenAL();
    return *openAL;
}

SoundSystem* SetSoundSystem(SoundSystem* system) {
    SoundSystem* previous = g_installed;
    g_installed = system;
    return previous;
}

} // namespace Platform

#include "SoundSystem.h"
#include <cstdlib>
#include "SoundSystemOpenAL.h"

namespace Platform {

namespace {
SoundSystem* g_installed = nullptr;
SoundSystemOpenAL* g_openAL = nullptr;

void StopFeederAtExit() {
    if (g_openAL) g_openAL->StopFeeder();
}
} // namespace

SoundSystem& GetSoundSystem() {
    if (g_installed) return *g_installed;
    // Never destroyed: sound outlives every static that may still free samples at
    // exit. Its feeder thread is stopped at exit, before OpenAL itself goes.
    if (!g_openAL) {
        g_openAL = new SoundSystemOpenAL();
        std::atexit(&StopFeederAtExit);
    }
    return *g_openAL;
}

SoundSystem* SetSoundSystem(SoundSystem* system) {
    SoundSystem* previous = g_installed;
    g_installed = system;
    return previous;
}

} // namespace Platform

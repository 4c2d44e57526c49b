/*
 * Keeps one provider pointer for the whole program, which the static lookups go through; while it
 * is null they fall back to a base provider built on first use. The pointer is not owned, so an
 * installed provider must be replaced before it is destroyed.
 */
#include "EngineProvider.h"

namespace Tarnwick {

namespace {
EngineProvider* g_current = nullptr;
}

IEngine* EngineProvider::GetEngineInterface() { return nullptr; }

float EngineProvider::GetHeight(const Vector3D<float>& point) { return point.y; }

ISoundService* EngineProvider::GetSoundService() { return nullptr; }

EngineProvider& EngineProvider::GetInstance() {
    static EngineProvider provider;
    return provider;
}

EngineProvider* EngineProvider::SetCurrent(EngineProvider* provider) {
    EngineProvider* previous = g_current;
    g_current = provider;
    return previous;
}

EngineProvider& EngineProvider::GetCurrent() { return g_current ? *g_current : GetInstance(); }

IEngine* EngineProvider::GetEngine() { return GetCurrent().GetEngineInterface(); }

} // namespace Tarnwick

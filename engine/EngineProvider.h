#pragma once
#include "Tools/Vector.h"

namespace Tarnwick {

class IEngine;
class ISoundService;

// The indirection through which engine services reach the graphics engine.
// The base provider knows no engine; the graphics engine installs its own
// provider at start-up.
class EngineProvider {
public:
    virtual ~EngineProvider() = default;

    virtual IEngine* GetEngineInterface();
    // The height of a position: its y component.
    virtual float GetHeight(const Vector3D<float>& point);
    // The sounds of actors; none in the base provider.
    virtual ISoundService* GetSoundService();

    // The base provider, created on first use.
    static EngineProvider& GetInstance();
    // Installs the provider that GetEngine asks; null goes back to the base one.
    // Gives back the provider that was installed (null: the base one).
    static EngineProvider* SetCurrent(EngineProvider* provider);
    static EngineProvider& GetCurrent();
    static IEngine* GetEngine();
    static ISoundService* GetSounds() { return GetCurrent().GetSoundService(); }
};

} // namespace Tarnwick

#pragma once
#include "Tools/Vector.h"

namespace Tarnwick {

class IEngine;

// The indirection through which engine services reach the graphics engine.
// The base provider knows no engine; the graphics engine installs its own
// provider at start-up.
class EngineProvider {
public:
    virtual ~EngineProvider() = default;

    virtual IEngine* GetEngineInterface();
    // The height of a position: its y component.
    virtual float GetHeight(const Vector3D<float>& point);

    // The base provider, created on first use.
    static EngineProvider& GetInstance();
    // Installs the provider that GetEngine asks; null goes back to the base one.
    static void SetCurrent(EngineProvider* provider);
    static EngineProvider& GetCurrent();
    static IEngine* GetEngine();
};

} // namespace Tarnwick

#pragma once
#include <string>
#include "Graphics/Point3.h"

namespace Tarnwick {

// What the actors use of the sound manager: loading the sounds their models
// name, and playing them at the actor. Reached through EngineProvider; absent
// without a sound layer.
class ISoundService {
public:
    // Kinds of LoadSound.
    enum Kind { Effect = 0, LoopedEffect = 1 };
    // Volume group of the actors' sounds.
    static constexpr int EffectsGroup = 1;

    virtual ~ISoundService() = default;
    // The id of the loaded sound; may throw when the sound cannot be loaded.
    virtual unsigned LoadSound(const std::string& name, int kind) = 0;
    // A play handle, -1 when nothing plays.
    virtual int PlaySound3D(unsigned id, const Graphics::Point3& position, const Graphics::Point3& velocity,
                            int group) = 0;
    virtual void SetSound3D(int handle, const Graphics::Point3& position, const Graphics::Point3& velocity) = 0;
    virtual void StopSound(int handle) = 0;
};

} // namespace Tarnwick

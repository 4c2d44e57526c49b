#pragma once
#include <string>
#include "Tools/Vector.h"

namespace Build {

// What the weather shows on screen: a particle ring of rain or snow above the
// site, the game camera's fog and the bloom. The generator decides; the scene
// shows. Every call comes from the generator's own operations.
class IWeatherEffects {
public:
    virtual ~IWeatherEffects() = default;

    // A new ring of that particle template ("RainRing", "SnowRing") replaces the
    // old one: a child of the generator's node at (0, 0, 0), emitting, with the
    // particle speed factor given.
    virtual void StartRing(const std::string& particleTemplate, float speedFactor) = 0;
    // The ring, when there is one, stops emitting and stays.
    virtual void StopRing() = 0;
    // The ring's particle speed factor, when there is a ring.
    virtual void SetRingSpeed(float speedFactor) = 0;
    // The game camera's fog: exponential squared (fog type 3), start 0, end 1.
    virtual void SetFog(float red, float green, float blue, float density) = 0;
    // The graphics engine's bloom factor.
    virtual void SetBloom(float factor) = 0;
    // The generator's node.
    virtual void PlaceNode(const Tarnwick::Vector3D<float>& scale, const Tarnwick::Vector3D<float>& position) = 0;
    // Whether the generator's node is shown; the fade runs only then.
    virtual bool IsVisible() const = 0;
};

} // namespace Build

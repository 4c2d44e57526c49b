#pragma once
#include <memory>
#include <string>
#include "Graphics/SceneGraphNode.h"
#include "Mechanics/Weather/IWeatherEffects.h"

namespace Tarnwick::Graphics {
class ParticleSystemNode;
}

namespace Build {

// The weather on screen: the generator's node above the site, which carries
// the rain or snow ring, and the game camera's fog and the bloom.
class WeatherEffects : public Tarnwick::Graphics::SceneGraphNode, public IWeatherEffects {
public:
    WeatherEffects();
    ~WeatherEffects() override;

    void StartRing(const std::string& particleTemplate, float speedFactor) override;
    void StopRing() override;
    void SetRingSpeed(float speedFactor) override;
    void SetFog(float red, float green, float blue, float density) override;
    void SetBloom(float factor) override;
    void PlaceNode(const Tarnwick::Vector3D<float>& scale, const Tarnwick::Vector3D<float>& position) override;
    bool IsVisible() const override { return SceneGraphNode::IsVisible(); }

    std::string GetDescription() override { return "weather generator"; }
    Tarnwick::Graphics::ParticleSystemNode* GetRing() const { return m_ring.get(); }

private:
    void ReleaseRing();

    std::unique_ptr<Tarnwick::Graphics::ParticleSystemNode> m_ring;
};

} // namespace Build
